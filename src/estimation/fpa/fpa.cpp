/*
 * Computes function point figures. Each component is classified Low, Average or High from its file
 * reference and data element counts, weighted by type and complexity, and summed in a CountTable
 * to give the unadjusted count. The fourteen general system characteristic ratings give the value
 * adjustment factor, which scales that count into the adjusted count. Effort is the adjusted count
 * times the productivity. figures() runs these steps in order and keeps every intermediate value,
 * and all the tables are indexed by the enums' integer values.
 */
#include "estimation/fpa/fpa.h"

#include "estimation/common/named_values.h"

namespace fpa {
namespace {

int typeIndex(ComponentType t)
{
    // The enum value is used directly as an array index, so the rows of weights and m_counts
    // follow the enum's order.
    return static_cast<int>(t);
}
int complexityIndex(Complexity c)
{
    return static_cast<int>(c);
}

// Which band a count falls in: 0 below `first`, 1 up to `second`, 2 above.
int band(int value, int lowUpTo, int averageUpTo)
{
    // Both limits are inclusive: band(2, 1, 2) gives 1, and band(3, 1, 2) gives 2.
    return value <= lowUpTo ? 0 : value <= averageUpTo ? 1 : 2;
}

// Low/Average/High by the band of the file count and the band of the data elements:
// the two diagonals below and above the middle are Low and High.
Complexity fromBands(int fileBand, int detBand)
{
    static constexpr Complexity matrix[3][3] = {
        {Complexity::Low, Complexity::Low, Complexity::Average},
        {Complexity::Low, Complexity::Average, Complexity::High},
        {Complexity::Average, Complexity::High, Complexity::High},
    };
    // Rows are the file band and columns the data element band. For example, an External Input
    // with 2 file references and 10 data elements is in bands 1 and 1, so it is Average.
    return matrix[fileBand][detBand];
}

} // namespace

const std::array<Gsc, 14> kGscs{{
    {"Data Communications", "foc_sz_data_comm"},
    {"Distributed Data Processing", "foc_sz_distri_data_proc"},
    {"Performance", "foc_sz_performance"},
    {"Heavily Used Configuration", "foc_sz_config"},
    {"Transaction Rate", "foc_sz_trans_rate"},
    {"Online Data Entry", "foc_sz_old"},
    {"End-User Efficiency", "foc_sz_eue"},
    {"Online Update", "foc_sz_ou"},
    {"Complex Processing", "foc_sz_complex_proc"},
    {"Reusability", "foc_sz_reuse"},
    {"Installation Ease", "foc_sz_inst_ease"},
    {"Operational Ease", "foc_sz_ops_ease"},
    {"Multiple Sites", "foc_sz_multi_sites"},
    {"Facilitate Change", "foc_sz_facil_chng"},
}};

QString typeName(ComponentType type)
{
    switch (type) {
    case ComponentType::ExternalInput:
        return QStringLiteral("External Input");
    case ComponentType::ExternalOutput:
        return QStringLiteral("External Output");
    case ComponentType::ExternalQuery:
        return QStringLiteral("External Query");
    case ComponentType::InternalLogicalFile:
        return QStringLiteral("Internal Logical File");
    case ComponentType::ExternalInterfaceFile:
        return QStringLiteral("External Interface File");
    }
    // This is reached only for a value outside the enum, and gives the empty name.
    return {};
}

QString complexityName(Complexity complexity)
{
    switch (complexity) {
    case Complexity::Low:
        return QStringLiteral("Low");
    case Complexity::Average:
        return QStringLiteral("Average");
    case Complexity::High:
        return QStringLiteral("High");
    }
    return {};
}

std::optional<ComponentType> typeFromName(const QString& name)
{
    return estimation::valueFromName(kTypes, typeName, name);
}

std::optional<Complexity> complexityFromName(const QString& name)
{
    return estimation::valueFromName(kComplexities, complexityName, name);
}

bool isFileType(ComponentType type)
{
    return type == ComponentType::InternalLogicalFile ||
           type == ComponentType::ExternalInterfaceFile;
}

Complexity classify_component(ComponentType type, int ftrs, int dets)
{
    switch (type) {
    case ComponentType::ExternalInput:
        return fromBands(band(ftrs, 1, 2), band(dets, 4, 15));
    case ComponentType::ExternalOutput:
    case ComponentType::ExternalQuery:
        return fromBands(band(ftrs, 1, 3), band(dets, 5, 19));
    case ComponentType::InternalLogicalFile:
    case ComponentType::ExternalInterfaceFile:
        return fromBands(band(ftrs, 1, 5), band(dets, 19, 50));
    }
    // A value outside the enum falls back to Low.
    return Complexity::Low;
}

int weight(ComponentType type, Complexity complexity)
{
    // There is one row per component type and one column per complexity, both indexed by enum
    // value.
    static constexpr int weights[kTypeCount][kComplexityCount] = {
        {3, 4, 6}, {4, 5, 7}, {3, 4, 6}, {7, 10, 15}, {5, 7, 10}};
    return weights[typeIndex(type)][complexityIndex(complexity)];
}

void CountTable::add(ComponentType type, Complexity complexity, int n)
{
    // Counts accumulate, so adding the same type and complexity twice sums the two n values.
    m_counts[typeIndex(type)][complexityIndex(complexity)] += n;
}

int CountTable::count(ComponentType type, Complexity complexity) const
{
    return m_counts[typeIndex(type)][complexityIndex(complexity)];
}

int CountTable::rowTotal(ComponentType type) const
{
    int total = 0;
    for (Complexity c : kComplexities)
        total += count(type, c) * weight(type, c);
    return total;
}

int CountTable::unadjusted() const
{
    int total = 0;
    for (ComponentType t : kTypes)
        total += rowTotal(t);
    return total;
}

std::optional<int> gscIndex(const QString& name)
{
    // A linear search that compares names exactly, letter case included. An unknown name gives
    // nothing.
    for (int i = 0; i < int(kGscs.size()); ++i)
        if (name == QLatin1String(kGscs[i].name))
            return i;
    return std::nullopt;
}

double valueAdjustmentFactor(const Ratings& ratings)
{
    int sum = 0;
    for (int r : ratings)
        sum += r;
    // The factor is 65 plus the summed ratings, divided by 100: a sum of 0 gives 0.65, and a sum
    // of 42 gives 1.07.
    return (65 + sum) / 100.0;
}

double effort(double adjustedFp, double productivity)
{
    return adjustedFp * productivity;
}

Figures figures(const CountTable& counts, const std::optional<Ratings>& ratings,
                double productivity, Unit unit)
{
    Figures f;
    f.counts = counts;
    f.unadjustedFp = counts.unadjusted();
    // Without ratings, a value-initialised Ratings is used, so the factor comes from that default.
    f.ratings = ratings.value_or(Ratings{});
    f.vaf = valueAdjustmentFactor(f.ratings);
    f.adjustedFp = f.unadjustedFp * f.vaf;
    // The equivalent count is the adjusted count unchanged.
    f.equivalentFp = f.adjustedFp;
    f.productivity = productivity;
    f.unit = unit;
    // Effort is the adjusted count times the productivity: 120 × 0.5 gives 60. The unit is only
    // recorded and does not change the result.
    f.effort = effort(f.adjustedFp, productivity);
    return f;
}

} // namespace fpa
