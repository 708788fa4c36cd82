#pragma once

#include <array>

// The thirteen technical and eight environmental factors of use case points, with the
// descriptions and weights a new database starts from. The one row of tocsz_ucwts is
// shipped equal to these; the use case points screen falls back on them.
namespace ucp {

struct FactorDefault
{
    const char* id;          // "T1" ... "T13", "E1" ... "E8"
    const char* description; // at most 35 characters
    double weight;
};

inline constexpr int kTechnicalFactorCount = 13;
inline constexpr int kEnvironmentalFactorCount = 8;

inline constexpr std::array<FactorDefault, kTechnicalFactorCount> kTechnicalFactors{{
    {"T1", "Distributed System", 2},
    {"T2", "Response Adjectives", 1},
    {"T3", "End User Efficiency", 1},
    {"T4", "Complex Processing", 1},
    {"T5", "Reusable Code", 1},
    {"T6", "Easy to Install", 0.5},
    {"T7", "Easy To Use", 0.5},
    {"T8", "Portable", 2},
    {"T9", "Easy To Change", 1},
    {"T10", "Concurrent", 1},
    {"T11", "Security Features", 1},
    {"T12", "Access for Third Parties", 1},
    {"T13", "Special Training", 1},
}};

inline constexpr std::array<FactorDefault, kEnvironmentalFactorCount> kEnvironmentalFactors{{
    {"E1", "Familiar With RUP", 1.5},
    {"E2", "Application Experience", 0.5},
    {"E3", "Object Oriented Experience", 1},
    {"E4", "Lead Analyst Capability", 0.5},
    {"E5", "Motivation", 1},
    {"E6", "Stable Requirements", 2},
    {"E7", "Part Time Workers", -1},
    {"E8", "Difficult Programming Language", -1},
}};

} // namespace ucp
