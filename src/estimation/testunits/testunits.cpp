/*
 * Pure calculations for software test units. Typed row weights become Inputs, and the composite
 * factor and STU size then lead to the effort. recalculateEffort can be run alone after a
 * productivity change. Edits and deletions keep the test list at its ten stored slots. A stored
 * Record is turned back into list rows and into the lines of the printed summary.
 */
#include "estimation/testunits/testunits.h"

#include "base/numbers.h"

#include <algorithm>

namespace testunits {

bool isFixedTest(const QString& name)
{
    static const QStringList fixed{
        QStringLiteral("Unit Testing"), QStringLiteral("Integration Testing"),
        QStringLiteral("System Testing"), QStringLiteral("Acceptance Testing")};
    return fixed.contains(name.trimmed(), Qt::CaseSensitive);
}

std::array<float, kSlots> rowWeights(const QList<TestRow>& rows)
{
    // The array starts zeroed, so slots beyond the list's rows stay 0; each weight is parsed from
    // its typed text.
    std::array<float, kSlots> out{};
    for (int i = 0; i < kSlots && i < rows.size(); ++i)
        out[static_cast<size_t>(i)] = static_cast<float>(base::val(rows[i].weight));
    return out;
}

double compositeFactor(const Inputs& in)
{
    // Only weights above 0 are summed. For example, weights 0.5 and 0.25 with application weight
    // 2, no tools and language 1.5 give 0.75 × 2 = 1.5, then × 1.5 = 2.25, because slot 1 is above
    // 0.
    float sum = 0;
    for (const float w : in.weights)
        if (w > 0)
            sum += w;
    float c = sum * in.applicationWeight;
    if (in.tools)
        c *= in.toolsWeight;
    // The language counts only while unit testing is among the tests.
    if (in.weights[0] > 0)
        c *= in.languageWeight;
    // Rounded as the single-precision figure reads, so 0.00005 is a half.
    return base::roundHalfEven(base::singleAsShown(c), 4);
}

void recalculateEffort(Figures& figures, float productivity)
{
    // Written as !(p > 0) so that NaN is replaced as well. A stuSize of 45 with productivity 0
    // gives productivity 1 and effort 45.00; productivity 4 gives 11.25.
    figures.productivityReplaced = !(productivity > 0);
    figures.productivity = figures.productivityReplaced ? 1.0f : productivity;
    figures.effort =
        base::roundHalfEven(base::singleAsShown(figures.stuSize / figures.productivity), 2);
}

Figures recalculate(const Inputs& in)
{
    Figures f;
    f.composite = compositeFactor(in);
    // The same negated test as for productivity, so 0, negative values and NaN all become 1.
    f.conversionReplaced = !(in.conversionFactor > 0);
    f.conversionFactor = f.conversionReplaced ? 1.0f : in.conversionFactor;
    f.unadjusted = in.size * f.conversionFactor;
    // The STU size is taken from the composite factor as shown, not the unrounded one.
    f.stuSize = static_cast<float>(f.composite) * f.unadjusted;
    recalculateEffort(f, in.productivity);
    return f;
}

QString editError(const QString& name, const QString& weight)
{
    // For a blank name this message wins even when the weight is also blank or too high.
    if (name.trimmed().isEmpty())
        return kNameBlank;
    if (weight.trimmed().isEmpty())
        return kWeightBlank;
    // Only a value above 1 is refused, so exactly 1 is accepted.
    if (base::val(weight) > 1)
        return kWeightTooHigh;
    return {};
}

void applyEdit(QList<TestRow>& rows, int row, const QString& name, const QString& weight)
{
    // An index outside the list changes nothing.
    if (row < 0 || row >= rows.size())
        return;
    TestRow& r = rows[row];
    // The check uses the row's current name, so a fixed test keeps its name whatever name was
    // typed.
    if (!isFixedTest(r.name))
        r.name = name;
    r.weight = weight;
}

void deleteRow(QList<TestRow>& rows, int row)
{
    // last is the final slot within both the list and the ten slots, and it is -1 for an empty
    // list, so every row is refused. With ten rows, deleting row 2 moves rows 3 to 9 up and clears
    // row 9; rows past the tenth are never touched.
    const int last = std::min<int>(static_cast<int>(rows.size()), kSlots) - 1;
    if (row < 0 || row > last)
        return;
    for (int i = row; i < last; ++i)
        rows[i] = rows[i + 1];
    rows[last] = TestRow{};
}

QList<TestRow> rowsOfRecord(const Record& record)
{
    QList<TestRow> rows;
    // Ten rows are always produced, one per slot, whether or not a slot holds a name.
    for (int i = 0; i < kSlots; ++i) {
        const QVariant& name = record.names[static_cast<size_t>(i)];
        const QVariant& weight = record.weights[static_cast<size_t>(i)];
        if (name.isNull())
            rows << TestRow{QStringLiteral(" "), QStringLiteral(" ")};
        else
            rows << TestRow{name.toString(),
                            weight.isNull() ? QString() : base::plainText(weight.toDouble())};
    }
    return rows;
}

QList<ReportLine> reportLines(const Record& r)
{
    const QVariant none;
    QList<ReportLine> lines;
    // A null f1 becomes an invalid QVariant, which is how the heading line gets no first field.
    auto add = [&](const QString& f1, const QVariant& f2, const QVariant& f3) {
        lines << ReportLine{f1.isNull() ? none : QVariant(f1), f2, f3};
    };
    add(QStringLiteral("Development Size"), r.tech, r.size);
    add(QStringLiteral("Conversion Factor"), none, r.convfactor);
    // The unadjusted STU is worked out in double only when both values are stored; otherwise it
    // stays Null.
    const QVariant unadjusted = r.convfactor.isNull() || r.size.isNull()
                                    ? none
                                    : QVariant(r.convfactor.toDouble() * r.size.toDouble());
    add(QStringLiteral("unadjusted STU"), none, unadjusted);
    add(QStringLiteral("Application Type"), r.aptype, r.apwt);
    // The language line appears under the same condition that makes compositeFactor apply the
    // language weight: slot 1 weight above 0.
    if (!r.weights[0].isNull() && r.weights[0].toDouble() > 0)
        add(QStringLiteral("Programming Language"), r.lang, r.langwt);
    add(QString(), QStringLiteral("Tests Included"), none);
    for (size_t i = 0; i < kSlots; ++i)
        if (!r.names[i].toString().trimmed().isEmpty())
            add(r.names[i].toString(), none, r.weights[i]);
    if (r.tools)
        add(QStringLiteral("Tools Usage"), none, r.toolswt);
    add(QStringLiteral("Composite Weightage Factor"), none, r.vaf);
    add(QStringLiteral("STU size"), none, r.tstpts);
    add(QStringLiteral("Productivity - TP/PD"), none, r.productivity);
    add(QStringLiteral("Testing Effort in PD"), none, r.effort);
    return lines;
}

} // namespace testunits
