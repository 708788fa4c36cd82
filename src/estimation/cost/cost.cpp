/*
 * Converts a project's stored costing into the texts the screen holds and back, and works out the
 * figures shown beside the lines. loadedLines turns stored lines into texts. placeLine, clearItem
 * and compact then edit those texts, amount, linesTotal and figures derive money from them, and
 * toSave converts them for storing. reportRow works on stored values instead, so a missing value
 * stays missing in the report even though the screen counts it as 0.
 */
#include "estimation/cost/cost.h"

#include "base/numbers.h"

namespace cost {
namespace {

// A stored number as a line shows it: empty when missing or 0.
QString shownValue(Stored value)
{
    // Zero and missing both give an empty text, so a stored 0 and a Null look alike on the screen.
    return value && *value != 0 ? base::plainText(*value) : QString();
}

bool given(const QString& text)
{
    return !text.trimmed().isEmpty();
}

// A line that holds neither an item nor a number.
bool holdsNothing(const Line& line)
{
    return isFree(line) && line.quantity.isEmpty() && line.unitCost.isEmpty();
}

Stored product(Stored a, Stored b)
{
    if (!a || !b)
        return std::nullopt;
    return *a * *b;
}

Stored sum(Stored a, Stored b)
{
    if (!a || !b)
        return std::nullopt;
    return *a + *b;
}

} // namespace

bool isFree(const Line& line)
{
    return line.description.isEmpty() || line.description == QLatin1String("0");
}

bool isDecimal(QStringView text)
{
    const QStringView t = text.trimmed();
    int digits = 0;
    int points = 0;
    for (const QChar c : t) {
        // Only ASCII digits count, so digits of other scripts make the text refused. Example:
        // "1.2.3" counts two points, so the result is false.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

double effortShown(std::optional<double> personDays)
{
    return personDays ? base::roundHalfEven(*personDays, 2) : 0.0;
}

double costPerPdShown(Stored stored)
{
    // A stored 0 is treated like none, so a project priced at 0 opens at kDefaultCostPerPd.
    return stored && *stored != 0 ? *stored : kDefaultCostPerPd;
}

Lines loadedLines(const StoredLines& stored)
{
    Lines lines;
    for (int i = 0; i < kLineCount; ++i) {
        const StoredLine& s = stored[i];
        Line& line = lines[i];
        const QString description = s.description.value_or(QString());
        // A stored "0" description is dropped first, so a line that has values but carries that
        // mark shows an empty description. The mark returns below only when no value is left.
        // Example: description null, quantity 0 and unit cost null give three empty texts, so the
        // line shows "0".
        line.description = description == QLatin1String("0") ? QString() : description;
        line.quantity = shownValue(s.quantity);
        line.unitCost = shownValue(s.unitCost);
        if (holdsNothing(line))
            line.description = QStringLiteral("0");
    }
    return lines;
}

std::optional<double> amount(const Line& line)
{
    if (!given(line.quantity) || !given(line.unitCost))
        return std::nullopt;
    return base::val(line.quantity) * base::val(line.unitCost);
}

QStringList columns(const Line& line, View view)
{
    // After a load such a line shows "0". Once clearItem has emptied it, it shows an empty
    // description.
    if (holdsNothing(line))
        return {line.description, QString(), QString(), QString()};
    const std::optional<double> a = amount(line);
    QString shown;
    if (view == View::Loaded)
        shown = a ? base::plainText(*a) : QStringLiteral("0");
    else if (a)
        shown = base::amountText(*a);
    return {line.description, line.quantity, line.unitCost, shown};
}

double linesTotal(const Lines& lines)
{
    double total = 0;
    for (const Line& line : lines)
        total += amount(line).value_or(0.0);
    return total;
}

Figures figures(double effort, double costPerPd, const Lines& lines)
{
    // Example: 10 person-days at 2500 give a cost of effort of 25000, and lines totalling 6000
    // make the project cost 31000.
    const double costOfEffort = effort * costPerPd;
    return {costOfEffort, costOfEffort + linesTotal(lines)};
}

Figures withCostPerPd(const Figures& shown, double effort, double costPerPd)
{
    const double costOfEffort = effort * costPerPd;
    // The lines are not summed again; their part is whatever the shown project cost held. Example:
    // {25000, 31000} with 10 person-days moved to 3000 gives {30000, 36000}.
    return {costOfEffort, shown.projectCost - shown.costOfEffort + costOfEffort};
}

QString message(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::NoItem:
        return QStringLiteral("Cost item Description is blank");
    case Refusal::QuantityBlank:
        return QStringLiteral("Quantity is blank");
    case Refusal::QuantityNotNumeric:
        return QStringLiteral("Quantity should be numeric only");
    case Refusal::UnitCostBlank:
        return QStringLiteral("Unit cost is blank");
    case Refusal::NoFreeLine:
        return QStringLiteral("You can enter maximum of only ten materials per Category Item");
    }
    return {};
}

Refusal placeLine(Lines& lines, const QString& item, const QString& quantity,
                  const QString& unitCost)
{
    if (!given(item))
        return Refusal::NoItem;
    if (!given(quantity))
        return Refusal::QuantityBlank;
    if (!isDecimal(quantity))
        return Refusal::QuantityNotNumeric;
    // Unit cost is only checked for being given; isDecimal applies to quantity alone.
    if (!given(unitCost))
        return Refusal::UnitCostBlank;
    Line* free = nullptr;
    for (Line& line : lines)
        if (!free && isFree(line))
            free = &line;
    if (!free)
        return Refusal::NoFreeLine;
    for (Line& line : lines) {
        // The item is compared untrimmed against each held description. The first equal line is
        // updated and any later duplicate is left alone.
        if (line.description == item) {
            line.quantity = quantity.trimmed();
            line.unitCost = unitCost.trimmed();
            return Refusal::None;
        }
    }
    *free = {item, quantity.trimmed(), unitCost.trimmed()};
    return Refusal::None;
}

void clearItem(Lines& lines, const QString& description)
{
    for (Line& line : lines)
        if (line.description == description)
            line = {};
}

void compact(Lines& lines)
{
    for (int i = 0; i < kLineCount; ++i) {
        // Only an empty description is a gap, so a line marked "0" stays where it is. Example: A,
        // gap, B, C becomes A, B, gap, C at the second line and A, B, C, gap at the third.
        if (!lines[i].description.isEmpty())
            continue;
        if (i + 1 < kLineCount) {
            lines[i] = lines[i + 1];
            lines[i + 1] = {};
        } else {
            lines[i] = {};
        }
    }
}

SavedCosting toSave(const QString& costPerPdText, const Lines& lines)
{
    SavedCosting saved;
    saved.costPerPd = base::val(costPerPdText);
    for (int i = 0; i < kLineCount; ++i)
        saved.lines[i] = {lines[i].description, base::val(lines[i].quantity),
                          base::val(lines[i].unitCost)};
    return saved;
}

ReportRow reportRow(const StoredCosting& costing, double effort)
{
    ReportRow row;
    row.lines = costing.lines;
    row.costPerPd = costing.costPerPd;
    row.effort = effort;
    row.effortCost = product(row.effort, row.costPerPd);
    // The total starts from the effort cost, and each sum carries a missing value forward. A
    // missing cost per person-day, or any line without both stored values, leaves the whole total
    // missing.
    Stored total = row.effortCost;
    for (int i = 0; i < kLineCount; ++i) {
        row.amounts[i] = product(costing.lines[i].unitCost, costing.lines[i].quantity);
        total = sum(total, row.amounts[i]);
    }
    row.totalCost = total;
    return row;
}

} // namespace cost
