/*
 * Turns the data element counts of process elements into normalized elements and software size
 * units, and turns a size into phase efforts and productivity figures. normalized feeds peSize,
 * which projectSize sums over a project and listFigures rounds for each row. phaseEfforts,
 * daysPerSsu, productivityText and scaledProductivities all branch on isPersonDays: with person
 * days they divide by a productivity, with person hours they multiply by it. Rounding is to 2
 * decimals with halves to even.
 */
#include "estimation/ssu/ssu.h"

#include "base/numbers.h"

namespace ssu {
namespace {

double count(const std::optional<int>& c)
{
    return c ? double(*c) : 0.0;
}

double r2(double value)
{
    return base::roundHalfEven(value, 2);
}

} // namespace

QStringList natures()
{
    return {QStringLiteral("Associated"), QStringLiteral("Input"), QStringLiteral("Output")};
}

double natureFactor(const QString& nature)
{
    if (nature == QLatin1String("Associated"))
        return 1.25;
    if (nature == QLatin1String("Input"))
        return 1;
    if (nature == QLatin1String("Output"))
        return 0.75;
    // An unknown nature gives factor 0, so that element adds 0 SSU to the size.
    return 0;
}

// Example: nde 10, ade 4 and cde 2 at the default weights give 10 + 4×0.35f + 2×1.25, just under
// 13.9 because 0.35f is slightly below 0.35.
double normalized(const Counts& counts, const Weights& weights)
{
    // The counts are whole numbers; the weights enter with their single-precision value.
    return count(counts.nde) + count(counts.ade) * double(weights.ade) +
           count(counts.cde) * double(weights.cde);
}

double peSize(double normalizedElements, const QString& nature)
{
    return normalizedElements * natureFactor(nature) / kSsuDivisor;
}

double projectSize(const QList<ProcessElement>& pes, const Weights& weights)
{
    // Each step of the sum is rounded back to single precision, so the sum can drift from one
    // added up in double.
    float sum = 0;
    for (const ProcessElement& pe : pes)
        sum = float(double(sum) + peSize(normalized(pe.counts, weights), pe.nature));
    return r2(double(sum));
}

ListFigures listFigures(const ProcessElement& pe, const Weights& weights)
{
    ListFigures f;
    f.normalized = r2(normalized(pe.counts, weights));
    // The SSU is taken from the rounded ND. For example, ND 13.9 with Input gives 13.9×1/5 = 2.78.
    f.ssu = r2(peSize(f.normalized, pe.nature));
    return f;
}

bool isPersonDays(const QString& timeUnit)
{
    return timeUnit.contains(QLatin1String("PD"));
}

estimation::Effort totalEffort(double total, const QString& timeUnit)
{
    return isPersonDays(timeUnit) ? estimation::Effort::days(total)
                                  : estimation::Effort::hours(total);
}

QString defaultPdPerFp(const QString& timeUnit)
{
    return isPersonDays(timeUnit) ? QStringLiteral("0.6") : QStringLiteral("10");
}

QStringList defaultPhaseNames()
{
    return {QStringLiteral("Requirements Analysis"), QStringLiteral("Design"),
            QStringLiteral("Construction"), QStringLiteral("Testing")};
}

QStringList defaultProductivities()
{
    return {QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("3")};
}

Efforts phaseEfforts(double size, const std::array<double, kPhases>& productivities,
                     const QString& timeUnit, double pdPerFp)
{
    Efforts e;
    const bool days = isPersonDays(timeUnit);
    double sum = 0;
    for (int i = 0; i < kPhases; ++i) {
        const double p = productivities[size_t(i)];
        double effort = 0;
        // Example in hours: size 10 at productivities 4, 6, 7 and 3 gives 40, 60, 70 and 30. In
        // days, a productivity of 0 leaves that phase at 0.
        if (!days)
            effort = size * p;
        else if (p != 0)
            effort = size / p;
        e.phase[size_t(i)] = r2(effort);
        // The rounded phase values are summed, so the total agrees with the phases as shown.
        sum += e.phase[size_t(i)];
    }
    e.total = r2(sum);
    e.equivalentFp = pdPerFp != 0 ? r2(e.total / pdPerFp) : 0;
    return e;
}

double daysPerSsu(const std::array<double, kPhases>& productivities, const QString& timeUnit)
{
    const bool days = isPersonDays(timeUnit);
    double total = 0;
    for (double p : productivities) {
        // Hours per SSU are divided by kHoursPerDay to get days; an SSU-per-day figure p
        // contributes 1/p days.
        if (!days)
            total += p / estimation::kHoursPerDay;
        else if (p != 0)
            total += 1 / p;
    }
    // Writing the test as total > 0 also maps a negative or NaN total to 0.
    return total > 0 ? total : 0;
}

QString productivityText(double daysPerSsu, const QString& timeUnit)
{
    // The negated comparison also rejects NaN.
    if (!(daysPerSsu > 0))
        return {};
    const double figure =
        isPersonDays(timeUnit) ? 1 / daysPerSsu : daysPerSsu * estimation::kHoursPerDay;
    return base::plainText(r2(figure));
}

std::optional<std::array<double, kPhases>>
scaledProductivities(const std::array<double, kPhases>& productivities, const QString& timeUnit,
                     double target)
{
    const double now = daysPerSsu(productivities, timeUnit);
    if (now <= 0 || !(target > 0))
        return std::nullopt;
    // Hours scale directly with days per SSU. Days per SSU is a sum of 1/p, so in days the factor
    // is inverted: reaching twice the current figure halves each productivity.
    const double factor = isPersonDays(timeUnit) ? now / target : target / now;
    std::array<double, kPhases> out{};
    for (int i = 0; i < kPhases; ++i) {
        const double p = productivities[size_t(i)] * factor;
        const double shown = r2(p);
        // When 2 decimals would round a nonzero value to 0, 4 decimals are kept instead, so the
        // phase does not lose its share.
        out[size_t(i)] = shown != 0 || p == 0 ? shown : base::roundHalfEven(p, 4);
    }
    return out;
}

} // namespace ssu
