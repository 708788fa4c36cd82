/*
 * Turns the rows the store reads into the figures and cell texts of the organisational metrics
 * lists, then stages those texts as printed register lines. Names from different tables meet
 * through nocaseKey, so every grouping hash here is keyed by it. Figures go to person-days at 8
 * hours a day and are rounded to 2 decimals. Single-precision function points are first turned
 * into the value their text shows, so each derived figure agrees with the figure printed beside
 * it. The texts overloads then flatten each row kind for the lists, and printedLines lays those
 * lists out as numbered blocks.
 */
#include "tracking/orgmetrics/org_metrics.h"

#include "base/dates.h"
#include "base/numbers.h"

namespace orgmetrics {
namespace {

double round2(double value)
{
    return base::roundHalfEven(value, 2);
}

// A single-precision figure as its text shows it, for the arithmetic that follows.
double shown(float value)
{
    return base::singleAsShown(value);
}

QString text(double value)
{
    return base::plainText(value);
}

QString text(const std::optional<double>& value)
{
    return value ? base::plainText(*value) : QString();
}

// Function points per item; nothing when there is no item to count.
std::optional<double> density(float fp, qint64 count)
{
    // Zero or a negative count gives no figure, and its cell is left empty, so there is never a
    // division by 0. With 100 FP and 8 defects the result is 12.5.
    if (count <= 0)
        return std::nullopt;
    return round2(shown(fp) / double(count));
}

// Recorded hours as person-days, to 2 decimals.
double personDays(double hours)
{
    // For example, 20 recorded hours give 2.5 person-days and 96 hours give 12.
    return round2(hours / 8);
}

} // namespace

QString nocaseKey(const QString& name)
{
    // Only ASCII A to Z are lowered, so a non-ASCII capital keeps its case. Blanks are kept, so
    // "Design " and "Design" stay different keys.
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

QList<ProductivityRow> productivity(const QStringList& attributes,
                                    const QList<Component>& components)
{
    struct Totals
    {
        double size = 0;
        double hours = 0;
    };
    // Components are summed under the key of their attribute, so attributes that differ only in
    // ASCII case share one total. Components without an attribute are skipped entirely, their
    // hours included.
    QHash<QString, Totals> byAttribute;
    for (const Component& component : components) {
        if (!component.attribute)
            continue;
        Totals& totals = byAttribute[nocaseKey(*component.attribute)];
        if (component.size)
            totals.size += *component.size;
        totals.hours += component.hours;
    }
    QList<ProductivityRow> rows;
    for (const QString& attribute : attributes) {
        const Totals totals = byAttribute.value(nocaseKey(attribute));
        // Attributes whose components recorded under 0.005 person-days round to 0 and get no row.
        // This also keeps the division below away from 0.
        const double effort = personDays(totals.hours);
        if (effort == 0)
            continue;
        // A size of 0 counts as 1. For example, 20 hours give 2.5 person-days, and with size 0 the
        // productivity is 1 / 2.5 = 0.4.
        const double size = totals.size == 0 ? 1 : totals.size;
        rows << ProductivityRow{attribute, size, effort, round2(size / effort)};
    }
    return rows;
}

float functionPoints(const QList<std::optional<double>>& equivalentFp)
{
    // The sum is built in float, in the given order, so that order can change the last digits of
    // the total.
    float fp = 0;
    for (const std::optional<double>& value : equivalentFp)
        if (value)
            fp += float(*value);
    return fp;
}

DefectMetrics defectMetrics(const DefectInput& input)
{
    // The first type of a category is the one a defect of that category is read
    // against.
    QHash<QString, const BugType*> typeOf;
    // The contains check keeps only the first type of each category key, so a later type of the
    // same category never changes the severity or origin read.
    for (const BugType& type : input.types)
        if (type.category && !typeOf.contains(nocaseKey(*type.category)))
            typeOf.insert(nocaseKey(*type.category), &type);

    DefectMetrics out;
    // The flag is only set here; every origin is still listed with a starting count of 0.
    out.tooManyOrigins = input.origins.size() > kMaxOrigins;
    for (const QString& origin : input.origins)
        out.byOrigin << Count{origin, 0};

    qint64 total = 0;
    qint64 critical = 0;
    qint64 major = 0;
    qint64 minor = 0;
    QHash<QString, qint64> byCategory;
    for (const CategoryCount& defects : input.defects) {
        // Every defect counts in the total, including those without a category or whose category
        // matches no type.
        total += defects.count;
        if (!defects.category)
            continue;
        const QString key = nocaseKey(*defects.category);
        byCategory[key] += defects.count;
        const BugType* type = typeOf.value(key);
        if (!type)
            continue;
        // Severities are compared exactly, case included. A type with any other severity adds to
        // the total and its origin, but to no severity count.
        if (type->severity == u"Critical")
            critical += defects.count;
        else if (type->severity == u"Major")
            major += defects.count;
        else if (type->severity == u"Minor")
            minor += defects.count;
        // Origins are matched to the type's source by exact text, case included. Only the first
        // equal origin gets the count.
        for (Count& origin : out.byOrigin)
            if (origin.name == type->source) {
                origin.count += defects.count;
                break;
            }
    }

    // Each density divides the shown FP by the count of its kind. The size, total and severity
    // counts fill the nine rows in a fixed order.
    const float fp = input.fp;
    out.metrics = {
        {QStringLiteral("Estimated Size in FP"), text(round2(shown(fp)))},
        {QStringLiteral("Total Defects Uncovered"), QString::number(total)},
        {QStringLiteral("FP per Defects(Defect Density)"), text(density(fp, total))},
        {QStringLiteral("Total Critical Defects Uncovered"), QString::number(critical)},
        {QStringLiteral("FP per Critical Defects (Critical Defect Density )"),
         text(density(fp, critical))},
        {QStringLiteral("Total Major Defects Uncovered"), QString::number(major)},
        {QStringLiteral("Major Defects per FP(Major Defect Density)"), text(density(fp, major))},
        {QStringLiteral("Total MinorDefects Uncovered"), QString::number(minor)},
        {QStringLiteral("Minor Defects per FP(Minor Defect Density)"), text(density(fp, minor))},
    };
    // Categories are listed in the order of the types, with the type's own spelling. A category
    // shared by two types is listed once for each of them.
    for (const BugType& type : input.types) {
        if (!type.category)
            continue;
        const qint64 count = byCategory.value(nocaseKey(*type.category));
        if (count > 0)
            out.byCategory << Count{*type.category, count};
    }
    return out;
}

QList<ProjectEffortRow> projectEffort(const QList<Estimate>& estimates,
                                      const QHash<QString, QString>& names,
                                      const QHash<QString, double>& hours)
{
    QList<ProjectEffortRow> rows;
    rows.reserve(estimates.size());
    for (const Estimate& estimate : estimates) {
        const QString key = nocaseKey(estimate.projectId);
        ProjectEffortRow row;
        row.name = names.value(key);
        // A missing estimate counts as 0 person-days. That leaves the variance empty.
        row.estimated = estimate.personDays ? round2(*estimate.personDays) : 0;
        row.actual = personDays(hours.value(key));
        if (row.estimated > 0 && row.actual > 0)
            row.variance = round2(100 * (row.actual - row.estimated) / row.estimated);
        rows << row;
    }
    return rows;
}

QList<PhaseEffortRow> phaseEffort(const QStringList& phases,
                                  const QList<Distribution>& distribution,
                                  const QHash<QString, double>& hours)
{
    // Shares are summed per phase key in float, in stored order, to match the single-precision
    // figure the list shows.
    QHash<QString, float> estimated;
    for (const Distribution& share : distribution)
        if (share.personDays)
            estimated[nocaseKey(share.phase)] += float(*share.personDays);

    QList<PhaseEffortRow> rows;
    // Each entry lines up with the row at the same index. It is needed later for the spent share,
    // which is computed from raw hours, not rounded person-days.
    QList<double> recorded; // hours of each row: the shares are of the time as recorded
    double total = 0;
    for (const QString& phase : phases) {
        PhaseEffortRow row;
        row.phase = phase;
        recorded << hours.value(nocaseKey(phase));
        row.actual = personDays(recorded.last());
        row.estimated = estimated.value(nocaseKey(phase));
        if (row.estimated > 0)
            row.variance = round2(100 * (row.actual - shown(row.estimated)) / shown(row.estimated));
        total += recorded.last();
        rows << row;
    }
    // When no hours are recorded under any phase, every spent share stays empty rather than
    // dividing by 0. For example, 30 and 10 hours give 75 and 25 percent.
    if (total != 0)
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i].spent = round2(100 * recorded[i] / total);
    return rows;
}

ChangeMetrics changeMetrics(float fp, qint64 changes, const QStringList& categories,
                            const QHash<QString, qint64>& counts)
{
    ChangeMetrics out;
    out.metrics = {
        {QStringLiteral("Estimated Size in FP"), text(round2(shown(fp)))},
        {QStringLiteral("Number of Changes"), QString::number(changes)},
        {QStringLiteral("FP (Estimated) per Change"),
         changes > 0 ? text(round2(shown(fp) / double(changes))) : QString()},
    };
    for (const QString& category : categories) {
        const qint64 count = counts.value(nocaseKey(category));
        if (count > 0)
            out.byCategory << Count{category, count};
    }
    return out;
}

ScheduleRow scheduleRow(const QString& name, const QDate& planned, const QDate& actual)
{
    ScheduleRow row{name, planned, actual, std::nullopt};
    if (planned.isValid() && actual.isValid())
        row.varianceDays = planned.daysTo(actual);
    return row;
}

QStringList texts(const ProductivityRow& row)
{
    return {row.attribute, text(row.size), text(row.effort), text(row.productivity)};
}

QStringList texts(const Metric& row)
{
    return {row.caption, row.value};
}

QStringList texts(const Count& row)
{
    return {row.name, QString::number(row.count)};
}

QStringList texts(const ProjectEffortRow& row)
{
    return {row.name, text(row.estimated), text(row.actual), text(row.variance)};
}

QStringList texts(const PhaseEffortRow& row)
{
    return {row.phase, base::plainTextSingle(row.estimated), text(row.actual), text(row.variance),
            text(row.spent)};
}

QStringList texts(const ScheduleRow& row)
{
    return {row.name, row.planned.isValid() ? base::shortDate(row.planned) : QString(),
            row.actual.isValid() ? base::shortDate(row.actual) : QString(),
            row.varianceDays ? QString::number(*row.varianceDays) : QString()};
}

namespace {

tracking::RegisterLine line(const QStringList& fields)
{
    tracking::RegisterLine out;
    // At most out.size() fields are copied. Any more are dropped, and missing ones keep their
    // default.
    for (int i = 0; i < fields.size() && i < int(out.size()); ++i)
        out[i] = fields[i];
    return out;
}

tracking::RegisterLine separator()
{
    const QString short9 = QStringLiteral("=========");
    // The separator has seven fields: two long ones for the number and name columns, then five
    // short ones.
    return line({QStringLiteral("================="), QStringLiteral("==============="), short9,
                 short9, short9, short9, short9});
}

// A heading of the given texts, then empty texts up to field7.
QStringList heading(QStringList texts)
{
    // Pads the heading with empty texts up to seven fields, so the columns a heading does not name
    // print blank.
    while (texts.size() < 7)
        texts << QString(QLatin1String(""));
    return texts;
}

void addBlock(QList<tracking::RegisterLine>& out, const QString& title, const QStringList& head,
              const QList<QStringList>& rows)
{
    out << line({title}) << separator() << line(head) << separator();
    int number = 0;
    for (const QStringList& row : rows)
        out << line(QStringList{QString::number(++number)} + row);
    out << separator();
}

} // namespace

QList<tracking::RegisterLine> printedLines(const PrintedLists& lists)
{
    const QString slNo = QStringLiteral("Sl. No");
    QList<tracking::RegisterLine> out;
    // This heading already names all seven fields, so it is passed without being padded.
    addBlock(out, QStringLiteral("Productivity Metrics"),
             {QStringLiteral("Sl No"), QStringLiteral("Attribute"), QStringLiteral("Size"),
              QStringLiteral("Effort in PD"), QStringLiteral("Productivity"),
              QStringLiteral("Project Productivity"), QStringLiteral("Org Productivity")},
             lists.productivity);
    addBlock(out, QStringLiteral("Defect Metrics"),
             heading({slNo, QStringLiteral("Attribute"), QStringLiteral("Metric")}), lists.defects);
    addBlock(out, QStringLiteral("Defect by Origin"),
             heading({slNo, QStringLiteral("Cause"), QStringLiteral("No of Defects")}),
             lists.origins);
    addBlock(out, QStringLiteral("Defects by Category"),
             heading({slNo, QStringLiteral("Category"), QStringLiteral("No of Defects")}),
             lists.defectCategories);
    addBlock(out, QStringLiteral("Effort Variance Metrics"),
             heading({slNo, QStringLiteral("Atribute"), QStringLiteral("Estimated (person-days)"),
                      QStringLiteral("Actual (person-days)"), QStringLiteral("%Variance")}),
             lists.projects);
    addBlock(out, QStringLiteral("Phase-wise Effort Metrics"),
             heading({slNo, QStringLiteral("Phase"), QStringLiteral("Estimated (person-days)"),
                      QStringLiteral("Actual (person-days)"), QStringLiteral("%Variance"),
                      QStringLiteral("%Spent on Phase")}),
             lists.phases);
    addBlock(out, QStringLiteral("Change Metrics"),
             heading({slNo, QStringLiteral("Attribute"), QStringLiteral("Metric")}), lists.changes);
    addBlock(out, QStringLiteral("Category-wise Changes"),
             heading({slNo, QStringLiteral("Category"), QStringLiteral("No of changes")}),
             lists.changeCategories);
    return out;
}

} // namespace orgmetrics
