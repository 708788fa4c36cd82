/*
 * Computes the Mk II figures from plain values: the TCAF from twenty ratings, the function point
 * index from transaction totals, and the effort from the index and a productivity. There are two
 * variants. The screen functions and summary() work in double and round as the summary tab needs,
 * while tcaf(), functionPointIndex() and reportFigures() go through float for the report row.
 * EtrSlots holds the ETR names of the transaction being entered; checkTransaction() and
 * faultMessage() decide whether it can be saved and what the user is told.
 */
#include "estimation/mk2/mk2.h"

#include "base/numbers.h"

namespace mk2 {

float tcaf(const std::optional<Ratings>& ratings)
{
    // Missing ratings give the base 0.65 unrounded; otherwise, for example, ratings summing to 40
    // give 0.65 + 0.005 × 40 = 0.85.
    if (!ratings)
        return float(kTcafBase);
    int sum = 0;
    for (int r : *ratings)
        sum += r;
    return float(base::roundHalfEven(kTcafBase + kTcafStep * sum, 3));
}

float functionPointIndex(float tcaf, const Totals& t)
{
    // Example: 3 ETRs, 10 input DETs and 5 output DETs give 4.98 + 5.8 + 1.3 = 12.08 unadjusted
    // points.
    const double unadjusted = double(t.etrs) * kEtrWeight + double(t.inputDets) * kInputDetWeight +
                              double(t.outputDets) * kOutputDetWeight;
    // The float TCAF goes through base::singleAsShown before the product is taken in double; the
    // result is narrowed back to float.
    return float(base::singleAsShown(tcaf) * unadjusted);
}

double screenTcaf(const Ratings& ratings)
{
    long long sum = 0;
    for (int r : ratings)
        sum += r;
    return base::roundHalfEven(kTcafBase + kTcafStep * double(sum), 3);
}

double screenFpi(double tcaf, const Totals& t)
{
    return tcaf * (double(t.etrs) * kEtrWeight + double(t.inputDets) * kInputDetWeight +
                   double(t.outputDets) * kOutputDetWeight);
}

Summary summary(const Totals& totals, double tcaf, double productivity, EffortRounding rounding)
{
    Summary s;
    s.totals = totals;
    s.tcaf = tcaf;
    s.fpi = screenFpi(tcaf, totals);
    // Example: an index of 12.08 at productivity 0.66 gives 7.9728, kept as 7.973 for Summary,
    // 7.97 for Saved and 7.9728 for Unrounded.
    const double effort = s.fpi * productivity;
    switch (rounding) {
    case EffortRounding::Summary:
        s.effort = base::roundHalfEven(effort, 3);
        break;
    case EffortRounding::Unrounded:
        s.effort = effort;
        break;
    case EffortRounding::Saved:
        s.effort = base::roundHalfEven(effort, 2);
        break;
    }
    return s;
}

std::optional<int> firstRatingAboveFive(const Ratings& ratings)
{
    // The last six are walked as Security, Documentation, User Defined, Third
    // parties, Training Needs, Other Apps.
    static constexpr std::array<int, kRatingCount> order{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                         10, 11, 12, 13, 15, 18, 19, 17, 16, 14};
    // Positions 14 to 19 are visited as 15, 18, 19, 17, 16, 14, so when several ratings are too
    // high the one reported, and then focused, follows the tab's walk rather than the array order.
    for (int i : order)
        if (ratings[size_t(i)] > kMaxRating)
            return i;
    return std::nullopt;
}

EtrSlots::Added EtrSlots::add(const QString& name)
{
    // A name of only spaces is refused, but an accepted name is stored untrimmed.
    if (name.trimmed().isEmpty())
        return Added::Blank;
    for (QString& slot : m_slots)
        if (slot.isEmpty()) {
            slot = name;
            return Added::Yes;
        }
    return Added::Full;
}

bool EtrSlots::remove(const QString& name)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i] != name)
            continue;
        // Every later slot moves up one and the last is emptied; for example, removing B from A,
        // B, C leaves A, C and a free slot.
        for (size_t j = i; j + 1 < m_slots.size(); ++j)
            m_slots[j] = m_slots[j + 1];
        m_slots.back().clear();
        return true;
    }
    return false;
}

void EtrSlots::load(const Slots& stored)
{
    // All slots are emptied first, so each name keeps its stored position and a stored empty
    // column leaves its slot free.
    m_slots = {};
    for (size_t i = 0; i < stored.size(); ++i)
        if (!stored[i].isEmpty())
            m_slots[i] = stored[i];
}

int EtrSlots::used() const
{
    int n = 0;
    for (const QString& slot : m_slots)
        n += slot.isEmpty() ? 0 : 1;
    return n;
}

TransactionFault checkTransaction(const QString& name, int etrsUsed, const QString& inputDets,
                                  const QString& outputDets)
{
    // Checks run in a fixed order and only the first fault is returned; output DETs are checked
    // before input DETs, and a DET text that is present passes unless its value exceeds 999.
    if (name.isEmpty())
        return TransactionFault::NoName;
    if (etrsUsed == 0)
        return TransactionFault::NoEtrs;
    if (outputDets.isEmpty())
        return TransactionFault::NoOutputDets;
    if (inputDets.isEmpty())
        return TransactionFault::NoInputDets;
    if (base::val(outputDets) > kMaxDets)
        return TransactionFault::OutputDetsAbove999;
    if (base::val(inputDets) > kMaxDets)
        return TransactionFault::InputDetsAbove999;
    return TransactionFault::None;
}

QString faultMessage(TransactionFault fault)
{
    switch (fault) {
    case TransactionFault::None:
        return {};
    case TransactionFault::NoName:
        return QStringLiteral("Please enter Logical Transaction Description");
    case TransactionFault::NoEtrs:
        return QStringLiteral("No ETRs entered");
    case TransactionFault::NoOutputDets:
        return QStringLiteral("Please enter Output DET quantity");
    case TransactionFault::NoInputDets:
        return QStringLiteral("Please enter Input DET quantity");
    case TransactionFault::OutputDetsAbove999:
        return QStringLiteral("Output DET quantity can not be greater than 999");
    case TransactionFault::InputDetsAbove999:
        return QStringLiteral("Input DET quantity can not be greater than 999");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

ReportFigures reportFigures(const Totals& totals, const std::optional<Ratings>& ratings,
                            const QVariant& storedProductivity)
{
    ReportFigures f;
    f.totals = totals;
    f.storedProductivity = storedProductivity;
    f.tcaf = tcaf(ratings);
    f.fpi = functionPointIndex(f.tcaf, totals);
    // A Null or empty stored productivity falls back to 0.65 for the report row, not to the
    // screen's 0.66.
    const bool none = storedProductivity.isNull() || storedProductivity.toString().isEmpty();
    const float productivity =
        none ? float(kReportDefaultProductivity) : float(storedProductivity.toDouble());
    // Both factors pass through singleAsShown before the product is rounded half-even to 2
    // decimals; for example, an index of 10 at 0.65 gives 6.5.
    f.effort =
        base::roundHalfEven(base::singleAsShown(f.fpi) * base::singleAsShown(productivity), 2);
    return f;
}

} // namespace mk2
