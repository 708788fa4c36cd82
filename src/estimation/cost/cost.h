#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// Project costing: the cost of the effort (person-days times a cost per person-day)
// plus up to ten cost lines, each a cost item with a quantity and a unit cost.
namespace cost {

inline constexpr int kLineCount = 10;
// The cost per person-day offered when a project has none.
inline constexpr double kDefaultCostPerPd = 2500;
// The highest unit cost the cost item master accepts.
inline constexpr double kMaxUnitCost = 99999;

// A value as stored: nothing stands for Null.
using Stored = std::optional<double>;

// A cost line as the project row stores it.
struct StoredLine
{
    std::optional<QString> description;
    Stored quantity;
    Stored unitCost;
};
using StoredLines = std::array<StoredLine, kLineCount>;

// A project's costing as stored in its row.
struct StoredCosting
{
    Stored costPerPd;
    StoredLines lines;
};

// A cost line as the screen holds it: the texts of its description, quantity and unit
// cost columns, an empty text for a missing value.
struct Line
{
    QString description;
    QString quantity;
    QString unitCost;
    friend bool operator==(const Line&, const Line&) = default;
};
using Lines = std::array<Line, kLineCount>;

// A line is free when its description is empty or "0" (the mark of an unused line).
bool isFree(const Line& line);

// True when the trimmed text is a complete decimal number without sign or exponent,
// with at least one digit: "12", "1.", ".5"; not "", ".", "1.2.3", "-1" or "2e3".
bool isDecimal(QStringView text);

// The effort the screen shows: the person-days rounded to 2 decimals (halves to even),
// 0 when the project has no effort.
double effortShown(std::optional<double> personDays);

// The cost per person-day a project opens with: its own, or the default when it has
// none or 0.
double costPerPdShown(Stored stored);

// The lines as the screen holds them after loading a project. Each value sits in its
// own column, empty when it is missing or 0, so that saving them again stores every
// value in its place; a line without any value shows "0" as its description.
Lines loadedLines(const StoredLines& stored);

// The amount of a line when both its quantity and its unit cost are given.
std::optional<double> amount(const Line& line);

// The columns of a list line (description, quantity, unit cost, amount). After a load
// the amount is shown as computed, or "0" when it cannot be; after the list is rebuilt
// it is shown in the "#####.00" form, or empty. A line holding no value at all shows
// only its "0" under the description.
enum class View
{
    Loaded,
    Rebuilt
};
QStringList columns(const Line& line, View view);

// The sum of the amounts of the lines.
double linesTotal(const Lines& lines);

// The figures the screen shows beside the lines.
struct Figures
{
    double costOfEffort = 0;
    double projectCost = 0;
};
Figures figures(double effort, double costPerPd, const Lines& lines);

// Project Cost after the cost per person-day changed: the old cost of effort is
// taken out of it and the new one added, the lines staying as they were.
Figures withCostPerPd(const Figures& shown, double effort, double costPerPd);

// Why a cost line cannot be placed.
enum class Refusal
{
    None,
    NoItem,
    QuantityBlank,
    QuantityNotNumeric,
    UnitCostBlank,
    NoFreeLine
};
QString message(Refusal refusal);

// Places an item on the lines: the first line of that item takes the quantity and
// unit cost, otherwise the first free line takes all three. The checks run in the
// order of the refusals above; a full list refuses even an item already on it.
Refusal placeLine(Lines& lines, const QString& item, const QString& quantity,
                  const QString& unitCost);

// Clears every line of that description.
void clearItem(Lines& lines, const QString& description);

// One pass over the lines in order: a line without description takes the next line's
// content, which is then cleared. Two empty lines in a row leave one gap.
void compact(Lines& lines);

// The costing as "Save Project Costing" stores it: the cost per person-day and each
// line's texts, an empty number stored as 0.
struct SavedLine
{
    QString description;
    double quantity = 0;
    double unitCost = 0;
};
struct SavedCosting
{
    double costPerPd = 0;
    std::array<SavedLine, kLineCount> lines;
};
SavedCosting toSave(const QString& costPerPdText, const Lines& lines);

// The row the cost report reads. Arithmetic on stored values keeps database Null
// rules: a product or sum with a missing operand is missing.
struct ReportRow
{
    StoredLines lines;
    std::array<Stored, kLineCount> amounts;
    Stored costPerPd;
    Stored effort;
    Stored effortCost;
    Stored totalCost;
};
ReportRow reportRow(const StoredCosting& costing, double effort);

} // namespace cost
