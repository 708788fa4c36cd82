#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

// Software test units: the composite weightage factor of the tests, application,
// language and tools, the STU size of a development size, and the testing effort;
// the editing rules of the test list and the lines of the printed summary. No
// widgets, no SQL.
namespace testunits {

// The list holds ten rows, one per stored slot.
inline constexpr int kSlots = 10;
// Productivity shown for a stored record that has none.
inline constexpr double kDefaultProductivity = 5;
inline const QString kTools = QStringLiteral("Tools");

// "Unit Testing", "Integration Testing", "System Testing", "Acceptance Testing": a row
// with one of these names (trimmed, exact compare) keeps its name and cannot be deleted.
bool isFixedTest(const QString& name);

// One row of the test list, as shown: the weight is kept as typed ("0.50").
struct TestRow
{
    QString name;
    QString weight;
    bool operator==(const TestRow&) const = default;
};

// What the recalculation reads from the screen.
struct Inputs
{
    std::array<float, kSlots> weights{}; // list rows 1 to 10; a missing row is 0
    float applicationWeight = 0;
    float languageWeight = 0;
    bool tools = false;
    float toolsWeight = 0;
    float size = 0;
    float conversionFactor = 0; // 0 or less is taken as 1
    float productivity = 0;     // 0 or less is taken as 1
};

// What the recalculation shows.
struct Figures
{
    double composite = 0;       // rounded to 4 decimals, halves to even
    float conversionFactor = 1; // as used (1 in place of 0 or less)
    float unadjusted = 0;       // size x conversion factor, unrounded
    float stuSize = 0;          // composite as shown x unadjusted, unrounded
    float productivity = 1;     // as used (1 in place of 0 or less)
    double effort = 0;          // STU size / productivity, 2 decimals, halves to even
    bool conversionReplaced = false;
    bool productivityReplaced = false;
};

// The weights of list rows 1 to 10 as the recalculation reads them (leading numeric
// part; a blank or missing row is 0).
std::array<float, kSlots> rowWeights(const QList<TestRow>& rows);

// The composite weightage factor: the sum of the row weights above 0, times the
// application weight, times the tools weight when tools are used, times the language
// weight only while row 1 (unit testing) has a weight above 0. Products in single
// precision, rounded to 4 decimals as shown.
double compositeFactor(const Inputs& in);

// The whole recalculation.
Figures recalculate(const Inputs& in);

// Steps that follow a change of productivity alone: the effort of the STU size last
// shown. Fills productivity, productivityReplaced and effort of `figures`.
void recalculateEffort(Figures& figures, float productivity);

// The message that refuses an edited test, checked in this order: blank name
// (trimmed), blank weight (trimmed), weight above 1. Empty when it is accepted.
inline const QString kNameBlank = QStringLiteral("Name of testing type is blank");
inline const QString kWeightBlank = QStringLiteral("Testing Weight is blank");
inline const QString kWeightTooHigh = QStringLiteral("Testing Weight can not be more than 1");
QString editError(const QString& name, const QString& weight);

// Applies an accepted edit to row `row`: a fixed test keeps its name; the weight is
// taken as typed. Nothing happens for a row outside the list.
void applyEdit(QList<TestRow>& rows, int row, const QString& name, const QString& weight);

// Deletes row `row`: the rows after it, up to row 10, move up by one and the last of
// them is cleared. The list keeps its length.
void deleteRow(QList<TestRow>& rows, int row);

// A stored STU record. Values read as stored: Null stays an invalid QVariant.
struct Record
{
    QVariant size;
    QVariant tech;
    QVariant aptype;
    QVariant apwt;
    QVariant lang;
    QVariant langwt;
    QVariant convfactor;
    QVariant vaf;
    QVariant tstpts;
    std::array<QVariant, kSlots> names;
    std::array<QVariant, kSlots> weights;
    bool tools = false;
    QVariant toolswt;
    QVariant productivity;
    QVariant effort;
};

// The list rows of a stored record: a Null name shows a blank in both cells, a name
// with a Null weight shows no weight.
QList<TestRow> rowsOfRecord(const Record& record);

// One staged line of the printed summary.
struct ReportLine
{
    QVariant field1;
    QVariant field2;
    QVariant field3;
};

// The lines of the printed summary of a record, in order: size, conversion factor,
// unadjusted STU, application, language (only while the unit testing weight is above
// 0), the "Tests Included" heading, every test whose trimmed name is not empty
// (whatever its weight), tools (when used), composite factor, STU size,
// productivity and effort.
QList<ReportLine> reportLines(const Record& record);

} // namespace testunits
