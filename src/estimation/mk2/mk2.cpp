#include "estimation/mk2/mk2.h"

#include "base/numbers.h"

namespace mk2 {

float tcaf(const std::optional<Ratings>& ratings)
{
    if (!ratings)
        return float(kTcafBase);
    int sum = 0;
    for (int r : *ratings)
        sum += r;
    return float(base::roundHalfEven(kTcafBase + kTcafStep * sum, 3));
}

float functionPointIndex(float tcaf, const Totals& t)
{
    const double unadjusted =
        t.etrs * kEtrWeight + t.inputDets * kInputDetWeight + t.outputDets * kOutputDetWeight;
    return float(base::singleAsShown(tcaf) * unadjusted);
}

ReportFigures reportFigures(const Totals& totals, const std::optional<Ratings>& ratings,
                            const QVariant& storedProductivity)
{
    ReportFigures f;
    f.totals = totals;
    f.storedProductivity = storedProductivity;
    f.tcaf = tcaf(ratings);
    f.fpi = functionPointIndex(f.tcaf, totals);
    const bool none = storedProductivity.isNull() || storedProductivity.toString().isEmpty();
    const float productivity = none ? float(kReportDefaultProductivity)
                                    : float(storedProductivity.toDouble());
    f.effort = base::roundHalfEven(base::singleAsShown(f.fpi) * base::singleAsShown(productivity), 2);
    return f;
}

} // namespace mk2
