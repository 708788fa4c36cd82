/*
 * Computes intermediate COCOMO figures from a mode, a size and fifteen driver ratings held as
 * display texts. drivers() holds one static table in screen order; ratings() and multiplier() both
 * read it and treat a 0 slot as a rating not offered, so the texts the screen lists and the texts
 * it passes back resolve through the same table. effort() and adjustmentFactor() walk the drivers
 * in kMultiplyOrder rather than screen order, and equivalentFp() turns the rounded effort into
 * function points through the shared productivity helpers. Nothing here keeps state beyond that
 * constant table.
 */
#include "estimation/cocomo/cocomo.h"

#include "base/numbers.h"
#include "estimation/common/productivity.h"

#include <cmath>

namespace cocomo {
namespace {

// Indexed like Driver::multipliers: the name at position i is the rating whose multiplier sits at
// position i, so both must keep the same six-slot order.
const char* const kRatingNames[6] = {"VERY LOW", "LOW",       "NOMINAL",
                                     "HIGH",     "VERY HIGH", "EXTRA HIGH"};

// Positions in drivers() of RELY, DATA, CPLX, TIME, STOR, VIRT, TURN, ACAP, AEXP,
// VEXP, PCAP, LEXP, MODP, TOOL, SCED.
constexpr std::array<int, kDriverCount> kMultiplyOrder{0, 1,  2, 3,  4,  5,  6, 7,
                                                       8, 10, 9, 11, 12, 13, 14};

} // namespace

// A value outside the three enumerators falls out of the switch and gets an empty name, which
// modeFromName never matches.
QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::Organic:
        return QStringLiteral("ORGANIC");
    case Mode::SemiDetached:
        return QStringLiteral("SEMI-DETACHED");
    case Mode::Embedded:
        return QStringLiteral("EMBEDDED");
    }
    return {};
}

// Compares against modeName, so only the exact upper-case texts parse; "organic" or a text with a
// trailing blank yields none.
std::optional<Mode> modeFromName(const QString& name)
{
    for (Mode m : kModes)
        if (modeName(m) == name)
            return m;
    return std::nullopt;
}

// A value outside the enum gets 0 here, and so does exponent() below.
double coefficient(Mode mode)
{
    switch (mode) {
    case Mode::Organic:
        return 3.2;
    case Mode::SemiDetached:
        return 3;
    case Mode::Embedded:
        return 2.8;
    }
    return 0;
}

double exponent(Mode mode)
{
    switch (mode) {
    case Mode::Organic:
        return 1.05;
    case Mode::SemiDetached:
        return 1.12;
    case Mode::Embedded:
        return 1.2;
    }
    return 0;
}

// Built once on the first call and returned by reference; its order matches
// CocomoScreen::driverLists(), which pairs list i with entry i.
const std::array<Driver, kDriverCount>& drivers()
{
    // Multipliers: VERY LOW, LOW, NOMINAL, HIGH, VERY HIGH, EXTRA HIGH.
    // clang-format off
    static const std::array<Driver, kDriverCount> all{{
        {"RELY", "cmb_rsr", "foc_sz_rsr", "Required software Reliability", "Product",
         {0.75, 0.88, 1, 1.15, 1.40, 0}},
        {"DATA", "cmb_ds", "foc_sz_ds", "Database Size", "Product",
         {0,    0.94, 1, 1.08, 1.16, 0}},
        {"CPLX", "cmb_pc", "foc_sz_pc", "Product Complexity", "Product",
         {0.70, 0.85, 1, 1.15, 1.30, 1.65}},
        {"TIME", "cmb_etc", "foc_sz_etc", "Execution Time Constraint", "Computer",
         {0,    0,    1, 1.11, 1.30, 1.66}},
        {"STOR", "cmb_msc", "foc_sz_msc", "Main Storage Constraint", "Computer",
         {0,    0,    1, 1.06, 1.21, 1.56}},
        {"VIRT", "cmb_vmv", "foc_sz_vmv", "Virtual Machine Volatility", "Computer",
         {0,    0.87, 1, 1.15, 1.30, 0}},
        {"TURN", "cmb_ctt", "foc_sz_ctt", "Computer Turnaround Time", "Computer",
         {0,    0.87, 1, 1.07, 1.15, 0}},
        {"ACAP", "cmb_ac", "foc_sz_ac", "Analyst Capability", "Personnel",
         {1.46, 1.19, 1, 0.86, 0.71, 0}},
        {"AEXP", "cmb_ae", "foc_sz_ae", "Application Experience", "Personnel",
         {1.29, 1.13, 1, 0.91, 0.82, 0}},
        {"PCAP", "cmb_prc", "foc_sz_prc", "Programmer Capability", "Personnel",
         {1.42, 1.17, 1, 0.86, 0.70, 0}},
        {"VEXP", "cmb_vmc", "foc_sz_vmc", "Virtual Machine Experience", "Personnel",
         {1.21, 1.10, 1, 0.90, 0,    0}},
        {"LEXP", "cmb_le", "foc_sz_le", "Language Experience", "Personnel",
         {1.14, 1.07, 1, 0.95, 0,    0}},
        {"MODP", "cmb_mpp", "foc_sz_mpp", "Modern Programming Practices", "Project",
         {1.24, 1.10, 1, 0.91, 0.82, 0}},
        {"TOOL", "cmb_st", "foc_sz_st", "Software Tools", "Project",
         {1.24, 1.10, 1, 0.91, 0.83, 0}},
        {"SCED", "cmb_dc", "foc_sz_dc", "Development Schedule", "Project",
         {1.23, 1.08, 1, 1.04, 1.10, 0}},
    }};
    // clang-format on
    return all;
}

// Skips slots holding 0, so TIME offers NOMINAL, HIGH, VERY HIGH and EXTRA HIGH, while VEXP stops
// at HIGH.
QStringList ratings(const Driver& driver)
{
    QStringList out;
    for (int i = 0; i < 6; ++i)
        if (driver.multipliers[size_t(i)] > 0)
            out << QString::fromLatin1(kRatingNames[i]);
    return out;
}

// Only offered ratings match, so an empty text, an unknown one or a rating whose slot is 0 gives
// none, which the callers count as a factor of 1.
std::optional<double> multiplier(const Driver& driver, const QString& rating)
{
    for (int i = 0; i < 6; ++i)
        if (driver.multipliers[size_t(i)] > 0 && rating == QLatin1String(kRatingNames[i]))
            return driver.multipliers[size_t(i)];
    return std::nullopt;
}

// Uses the same order as effort() so the factor equals what effort() multiplies in before its
// rounding.
double adjustmentFactor(const std::array<QString, kDriverCount>& ratings)
{
    double eaf = 1;
    for (int i : kMultiplyOrder)
        if (const auto m = multiplier(drivers()[size_t(i)], ratings[size_t(i)]))
            eaf *= *m;
    return eaf;
}

double effort(const Inputs& in)
{
    // Example: 10000 lines give 10 KLOC; a size of 0 or below gives 0, and pow(0, b) then makes
    // the effort 0.
    const double kloc = in.loc > 0 ? in.loc / 1000 : 0;
    if (!in.mode)
        return 0;
    // A given constant of 0 or below falls back to the mode's own.
    const double a =
        in.coefficient && *in.coefficient > 0 ? *in.coefficient : coefficient(*in.mode);
    // Example: ORGANIC at 10 KLOC gives 3.2 × 10^1.05 ≈ 3.2 × 11.22 ≈ 35.90 person-months; with
    // every driver NOMINAL each multiplier is 1 and it stays 35.90.
    double e = a * std::pow(kloc, exponent(*in.mode));
    for (int i : kMultiplyOrder)
        if (const auto m = multiplier(drivers()[size_t(i)], in.ratings[size_t(i)]))
            e *= *m;
    // Rounding happens only once, after all fifteen factors, so intermediate products keep full
    // precision.
    return base::roundHalfEven(e, 2);
}

std::optional<double> equivalentFp(double effort, double pdPerFp)
{
    // Only the effort is checked here; pdPerFp is passed on to estimation::equivalentFp as given.
    if (effort <= 0)
        return std::nullopt;
    // Person-months as hours at 2000 / 12 hours a month, then as days.
    const double days = (2000.0 / 12) * effort / estimation::kHoursPerDay;
    return estimation::equivalentFp(days, estimation::Unit::PersonDays, pdPerFp);
}

} // namespace cocomo
