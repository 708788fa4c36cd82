#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// Mk II function point analysis: the index from entity references and data
// elements, the technical complexity adjustment and the effort. No widgets, no SQL.
namespace mk2 {

constexpr double kEtrWeight = 1.66;
constexpr double kInputDetWeight = 0.58;
constexpr double kOutputDetWeight = 0.26;
constexpr double kTcafBase = 0.65;
constexpr double kTcafStep = 0.005;
// The productivity the report row assumes when the project has none.
constexpr double kReportDefaultProductivity = 0.65;
// The screen's productivity and person days per function point when none is given.
constexpr double kDefaultProductivity = 0.66;
constexpr double kDefaultPerDaysPerFp = 0.66;
constexpr int kMaxEtrs = 10;
constexpr int kMaxDets = 999;
constexpr int kMaxRating = 5;

// The twenty characteristic ratings, in the order of the tocsz_tcaf columns.
constexpr int kRatingCount = 20;
using Ratings = std::array<int, kRatingCount>;

// Totals of a project's logical transactions: plain 64-bit sums, nothing overflows.
struct Totals
{
    long long etrs = 0;
    long long inputDets = 0;
    long long outputDets = 0;
};

// The TCAF the rating boxes show: 0.65 + 0.005 × (sum of the ratings), to 3 decimals.
double screenTcaf(const Ratings& ratings);

// The function point index the summary shows (not rounded): TCAF × (ETRs × 1.66 +
// input DETs × 0.58 + output DETs × 0.26).
double screenFpi(double tcaf, const Totals& totals);

// The figures of the summary tab.
struct Summary
{
    Totals totals;
    double tcaf = kTcafBase;
    double fpi = 0;
    double effort = 0; // fpi × productivity, in the productivity's unit
};

// How the effort is rounded: to 3 decimals when the summary is rebuilt from the
// database, not at all when the productivity box is left, to 2 decimals on
// "Save project" (the figure stored).
enum class EffortRounding
{
    Summary,
    Unrounded,
    Saved
};
Summary summary(const Totals& totals, double tcaf, double productivity, EffortRounding rounding);

// The table position of the first rating above 5, checking the boxes in the order
// the TCAF tab walks them (which is not quite the table order); none when all are
// valid. A rating of 5 is valid.
std::optional<int> firstRatingAboveFive(const Ratings& ratings);

// The ten ETR slots of the transaction being entered: used slots first, an empty
// text marks a free slot.
class EtrSlots
{
public:
    using Slots = std::array<QString, kMaxEtrs>;
    enum class Added
    {
        Yes,
        Blank,
        Full
    };

    // Puts the name into the first free slot: Blank when it is blank after trimming,
    // Full when all ten are used. The same name may be added twice.
    Added add(const QString& name);
    // Empties the first slot holding the name and moves the later names up one slot;
    // false when no slot holds it.
    bool remove(const QString& name);
    void clear() { m_slots = {}; }
    // Copies the non-empty names of stored columns into the slots of the same number.
    void load(const Slots& stored);
    int used() const;
    const Slots& slots() const { return m_slots; }

private:
    Slots m_slots;
};

// Why a transaction cannot be saved, in the order of the checks; None when it can.
enum class TransactionFault
{
    None,
    NoName,
    NoEtrs,
    NoOutputDets,
    NoInputDets,
    OutputDetsAbove999,
    InputDetsAbove999
};
TransactionFault checkTransaction(const QString& name, int etrsUsed, const QString& inputDets,
                                  const QString& outputDets);
// The message that tells the user of the fault.
QString faultMessage(TransactionFault fault);

// 0.65 + 0.005 × (sum of the twenty ratings), to 3 decimals; 0.65 without ratings.
float tcaf(const std::optional<Ratings>& ratings);

// The adjusted function point index: TCAF × (ETRs × 1.66 + input DETs × 0.58 +
// output DETs × 0.26), at single precision.
float functionPointIndex(float tcaf, const Totals& totals);

// The figures of the report row of a project.
struct ReportFigures
{
    Totals totals;
    QVariant storedProductivity; // as stored with the project, possibly Null
    float tcaf = 0;
    float fpi = 0;
    double effort = 0; // fpi × productivity, to 2 decimals
};

ReportFigures reportFigures(const Totals& totals, const std::optional<Ratings>& ratings,
                            const QVariant& storedProductivity);

} // namespace mk2
