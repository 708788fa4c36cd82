#pragma once

#include <QString>

#include <array>
#include <optional>

// The ISBSG benchmark: regression equations that predict, from a function point count
// and the maximum team size, the effort in person-months that projects of eight kinds
// took in the ISBSG repository.
namespace isbsg {

// Effort = c * size^sizeExponent * team^teamExponent, in person-months.
struct Equation
{
    const char* projectType;
    double c;
    double sizeExponent;
    double teamExponent;
};

constexpr int kEquationCount = 8;

// The equations in the order the screen lists them and the record stores them.
constexpr std::array<Equation, kEquationCount> kEquations{{
    {"General", 0.512, 0.392, 0.791},
    {"Main Frame", 0.685, 0.507, 0.464},
    {"Mid-Range", 0.472, 0.375, 0.882},
    {"Desktop", 0.157, 0.591, 0.81},
    {"Third Generation Language", 0.425, 0.488, 0.697},
    {"Fourth Generation Language", 0.317, 0.472, 0.784},
    {"Enhancement Project", 0.669, 0.338, 0.758},
    {"New Development", 0.52, 0.385, 0.866},
}};

using Efforts = std::array<double, kEquationCount>;

// The effort one equation predicts, rounded to 2 decimals (halves to even). A size or
// team of 0 or less predicts 0: no effort without software or without people, and a
// negative figure (from a damaged record) never yields a number that is not one.
double effort(const Equation& equation, double size, double team);

// The effort of every equation, in the order of kEquations.
Efforts efforts(double size, double team);

// An effort as the list shows it and the record stores it: the plain text of the
// rounded value, so 5.1 shows "5.1".
QString effortText(double effort);

// Whether the size box holds another size than the one it had when it got the focus;
// sizes are compared as single-precision values, so a retyped "131.610" is no change.
bool sizeChanged(double before, double after);

// The size a project starts with when it has no record yet: its adjusted function
// point count, or 1 when it has never been counted. An existing count without a value
// reads 0.
double initialSize(std::optional<double> adjustedCount, bool counted);

// The team size of a stored record: the stored value when above 0, otherwise 1.
double storedTeam(double team);

} // namespace isbsg
