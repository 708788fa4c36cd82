#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Intermediate COCOMO: nominal effort from the size in lines of code and the
// development mode, times the effort multipliers of fifteen cost drivers; then the
// equivalent function points. No widgets, no SQL.
namespace cocomo {

enum class Mode
{
    Organic,
    SemiDetached,
    Embedded
};
inline constexpr std::array kModes{Mode::Organic, Mode::SemiDetached, Mode::Embedded};

QString modeName(Mode mode); // "ORGANIC", "SEMI-DETACHED", "EMBEDDED"
// Exact match of the stored or listed text.
std::optional<Mode> modeFromName(const QString& name);
double coefficient(Mode mode); // a of a × KLOC^b
double exponent(Mode mode);    // b

constexpr int kDriverCount = 15;

// A cost driver as the screen shows it (in screen order, which is not the order of
// multiplication): its list, its column, its caption, its group and its ratings.
struct Driver
{
    const char* code;   // RELY, DATA, ...
    const char* list;   // cmb_rsr, ...
    const char* column; // foc_sz_rsr, ...
    const char* caption;
    const char* group; // "Product", "Computer", "Personnel", "Project"
    // Multipliers by rating, from "VERY LOW" to "EXTRA HIGH"; 0 where the rating is
    // not offered.
    std::array<double, 6> multipliers;
};

// The fifteen drivers in screen order.
const std::array<Driver, kDriverCount>& drivers();
// The ratings a driver offers, in list order.
QStringList ratings(const Driver& driver);
// The multiplier of a rating text (exact match); none for an empty or unknown text.
std::optional<double> multiplier(const Driver& driver, const QString& rating);

// What the effort is computed from: the size as typed, the mode if any and the
// rating text of each driver in screen order ("" when none is selected).
struct Inputs
{
    double loc = 0;
    std::optional<Mode> mode;
    std::array<QString, kDriverCount> ratings;
    // The constant a to use instead of the mode's published one (an organisation's
    // own, fitted to its completed projects); none for the published one.
    std::optional<double> coefficient;
};

// The product of the multipliers of the ratings (screen order), a driver without a
// rating counting 1: the effort adjustment factor.
double adjustmentFactor(const std::array<QString, kDriverCount>& ratings);

// a × KLOC^b times the multipliers (RELY, DATA, CPLX, TIME, STOR, VIRT, TURN, ACAP,
// AEXP, VEXP, PCAP, LEXP, MODP, TOOL, SCED, a driver without a rating counting 1),
// in person-months to 2 decimals; 0 without a mode or a size above 0. The constant a
// is the one given when it is above 0, else the mode's published one.
double effort(const Inputs& inputs);

// (2000 / 12) × effort / 8 / person-days per function point, to 2 decimals, when
// both are above 0; none otherwise (the effort text is shown instead).
std::optional<double> equivalentFp(double effort, double pdPerFp);

} // namespace cocomo
