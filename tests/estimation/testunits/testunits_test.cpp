/*
 * Tests the testunits calculations and row editing without any database. recalculate turns Inputs
 * into Figures, and recalculateEffort redoes only the effort. rowWeights, isFixedTest, editError,
 * applyEdit and deleteRow act on the ten test slots as the screen edits them, and reportLines and
 * rowsOfRecord turn a stored Record into report lines and screen rows. Figures are compared as the
 * text that base::plainText and base::plainTextSingle produce, so rounding and number format are
 * checked along with the values.
 */
#include "base/numbers.h"
#include "estimation/testunits/testunits.h"

#include <gtest/gtest.h>

namespace {

using testunits::Inputs;
using testunits::TestRow;

// The given weights fill the slots in order from slot 0, and later slots keep their default. Every
// other input is set from the arguments.
Inputs inputs(std::initializer_list<float> weights, float ap, float lang, bool tools,
              float toolsWeight, float size, float conv, float prod)
{
    Inputs in;
    size_t i = 0;
    for (float w : weights)
        in.weights[i++] = w;
    in.applicationWeight = ap;
    in.languageWeight = lang;
    in.tools = tools;
    in.toolsWeight = toolsWeight;
    in.size = size;
    in.conversionFactor = conv;
    in.productivity = prod;
    return in;
}

// The composite factor, unadjusted STU, STU size and effort of a set of inputs, as the
// screen shows them.
TEST(TestUnits, RecalculationShowsTheFiguresOfTheInputs)
{
    // In the worked example, 0.5 + 0.25 + 0.25 = 1, and 1 × 1.2 × 1.1 = 1.32 for the composite.
    // 100 × 1.5 = 150, 150 × 1.32 = 198, and 198 / 4 = 49.5. Ticking tools gives 1.32 × 0.8 =
    // 1.056, then 158.4, then 39.6. With unit testing at 0, (0.25 + 0.25) × 1.2 = 0.6, then 90,
    // then 22.5. A size of 99999999 becomes 100000000 as a float, and times 99999 that gives
    // 9999900000000.
    const struct
    {
        const char* what;
        Inputs in;
        const char* composite;
        const char* unadjusted;
        const char* stu;
        const char* effort;
    } cases[] = {
        {"worked example: 0.5+0.25+0.25, application 1.2, language 1.1, productivity 4",
         inputs({0.5f, 0.25f, 0.25f}, 1.2f, 1.1f, false, 0.8f, 100, 1.5f, 4), "1.32", "150", "198",
         "49.5"},
        {"tools weight applies only when ticked",
         inputs({0.5f, 0.25f, 0.25f}, 1.2f, 1.1f, true, 0.8f, 100, 1.5f, 4), "1.056", "150",
         "158.4", "39.6"},
        {"language ignored while unit testing weighs 0",
         inputs({0, 0.25f, 0.25f}, 1.2f, 1.1f, false, 0, 100, 1.5f, 4), "0.6", "150", "90", "22.5"},
        {"negative weights are not counted",
         inputs({0.5f, -0.25f, 0.25f}, 1, 1, false, 0, 10, 1, 1), "0.75", "10", "7.5", "7.5"},
        {"empty application weight makes everything 0",
         inputs({0.5f, 0.25f, 0.25f}, 0, 1.1f, false, 0, 100, 1.5f, 4), "0", "150", "0", "0"},
        {"conversion factor 0 is taken as 1", inputs({1}, 1, 1, false, 0, 100, 0, 4), "1", "100",
         "100", "25"},
        {"conversion factor -1 is taken as 1", inputs({1}, 1, 1, false, 0, 100, -1, 4), "1", "100",
         "100", "25"},
        {"productivity 0 is taken as 1", inputs({1}, 1, 1, false, 0, 100, 2, 0), "1", "200", "200",
         "200"},
        {"negative size gives negative figures", inputs({1}, 1, 1, false, 0, -100, 1, 4), "1",
         "-100", "-100", "-25"},
        {"STU size uses the composite factor as shown (4 decimals)",
         inputs({0.33333f}, 1, 1, false, 0, 1000, 1, 3), "0.3333", "1000", "333.3", "111.1"},
        {"composite half at 4 decimals goes to even",
         inputs({0.00005f}, 1, 1, false, 0, 10000, 1, 1), "0", "10000", "0", "0"},
        {"composite half rounding up to even", inputs({0.00015f}, 1, 1, false, 0, 10000, 1, 1),
         "0.0002", "10000", "2", "2"},
        {"effort rounds halves to even at 2 decimals", inputs({1}, 1, 1, false, 0, 0.125f, 1, 1),
         "1", "0.125", "0.125", "0.12"},
        {"a very large size prints without an exponent",
         inputs({1}, 1, 1, false, 0, 99999999, 99999, 1), "1", "9999900000000", "9999900000000",
         "9999900000000"},
    };
    // Each figure is compared as formatted text. The composite and effort use plainText, and the
    // unadjusted STU and STU size use plainTextSingle.
    for (const auto& c : cases) {
        const testunits::Figures f = testunits::recalculate(c.in);
        EXPECT_EQ(base::plainText(f.composite).toStdString(), c.composite) << c.what;
        EXPECT_EQ(base::plainTextSingle(f.unadjusted).toStdString(), c.unadjusted) << c.what;
        EXPECT_EQ(base::plainTextSingle(f.stuSize).toStdString(), c.stu) << c.what;
        EXPECT_EQ(base::plainText(f.effort).toStdString(), c.effort) << c.what;
    }
}

TEST(TestUnits, ReplacedFactorsAreReported)
{
    const struct
    {
        float conv;
        float prod;
        bool convReplaced;
        bool prodReplaced;
    } cases[] = {{0, 0, true, true},
                 {-1, 5, true, false},
                 {1.5f, -2, false, true},
                 {0.5f, 0.1f, false, false}};
    for (const auto& c : cases) {
        // A factor of 0 or less is replaced by 1 and flagged as replaced. A positive factor is
        // kept as given, even one below 1 such as 0.1.
        const auto f = testunits::recalculate(inputs({1}, 1, 1, false, 0, 10, c.conv, c.prod));
        EXPECT_EQ(f.conversionReplaced, c.convReplaced) << c.conv;
        EXPECT_EQ(f.productivityReplaced, c.prodReplaced) << c.prod;
        EXPECT_FLOAT_EQ(f.conversionFactor, c.convReplaced ? 1 : c.conv);
        EXPECT_FLOAT_EQ(f.productivity, c.prodReplaced ? 1 : c.prod);
    }
}

TEST(TestUnits, AChangeOfProductivityRecomputesOnlyTheEffort)
{
    testunits::Figures f =
        testunits::recalculate(inputs({0.5f, 0.25f, 0.25f}, 1.2f, 1.1f, false, 0, 100, 1.5f, 4));
    // 198 / 8 = 24.75, and the STU size of 198 is left as it was.
    testunits::recalculateEffort(f, 8);
    EXPECT_EQ(base::plainText(f.effort), "24.75");
    EXPECT_EQ(base::plainTextSingle(f.stuSize), "198");
    // Productivity 0 is replaced by 1 and flagged, so the effort equals the STU size of 198.
    testunits::recalculateEffort(f, 0);
    EXPECT_TRUE(f.productivityReplaced);
    EXPECT_EQ(base::plainText(f.effort), "198");
}

TEST(TestUnits, RowWeightsReadTheLeadingNumberOfTheFirstTenRows)
{
    // The weights cover several cases: "0.50" reads as 0.5, a blank or non-numeric weight reads as
    // 0, and "0.2x" yields its leading number, 0.2. The seven rows added below bring the list to
    // twelve rows.
    QList<TestRow> rows{
        {"Unit Testing", "0.50"}, {" ", " "}, {"Load", ""}, {"X", "abc"}, {"Y", "0.2x"}};
    for (int i = 0; i < 7; ++i)
        rows << TestRow{"Z", "0.1"};
    const auto w = testunits::rowWeights(rows);
    EXPECT_FLOAT_EQ(w[0], 0.5f);
    EXPECT_FLOAT_EQ(w[1], 0);
    EXPECT_FLOAT_EQ(w[2], 0);
    EXPECT_FLOAT_EQ(w[3], 0);
    EXPECT_FLOAT_EQ(w[4], 0.2f);
    EXPECT_FLOAT_EQ(w[9], 0.1f);
    // rows 11 and 12 are beyond the ten slots and not counted
    EXPECT_EQ(w.size(), 10u);
}

TEST(TestUnits, FixedTestsAreKnownByTheirTrimmedExactName)
{
    const struct
    {
        const char* name;
        bool fixed;
    } cases[] = {{"Unit Testing", true},        {"  System Testing ", true},
                 {"Integration Testing", true}, {"Acceptance Testing", true},
                 {"unit testing", false},       {"Load Testing", false},
                 {"Unit  Testing", false},      {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(testunits::isFixedTest(QString::fromUtf8(c.name)), c.fixed) << c.name;
}

TEST(TestUnits, EditChecksRunInOrder)
{
    const struct
    {
        const char* name;
        const char* weight;
        QString error;
    } cases[] = {
        {"", "", testunits::kNameBlank},
        {"   ", "2", testunits::kNameBlank},
        {"Load", "", testunits::kWeightBlank},
        {"Load", " ", testunits::kWeightBlank},
        {"Load", "1.01", testunits::kWeightTooHigh},
        {"Load", "2", testunits::kWeightTooHigh},
        {"Load", "1", QString()},
        {"Load", "0", QString()},
        {"Load", "0.50", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testunits::editError(QString::fromUtf8(c.name), QString::fromUtf8(c.weight)),
                  c.error)
            << c.name << "/" << c.weight;
}

TEST(TestUnits, AnEditKeepsAFixedNameAndTakesTheWeightAsTyped)
{
    QList<TestRow> rows{{"Unit Testing", "0.2"}, {"Load Testing", "0.05"}};
    // Row 0 holds a fixed test, so its name stays while the weight changes. The weight text is
    // kept as typed, "0.50" and not "0.5".
    testunits::applyEdit(rows, 0, "Renamed", "0.50");
    testunits::applyEdit(rows, 1, "Soak Testing", "0.10");
    testunits::applyEdit(rows, 5, "Nowhere", "1"); // outside the list: nothing
    EXPECT_EQ(rows, (QList<TestRow>{{"Unit Testing", "0.50"}, {"Soak Testing", "0.10"}}));
}

QList<TestRow> numbered(int n)
{
    QList<TestRow> rows;
    for (int i = 1; i <= n; ++i)
        rows << TestRow{QStringLiteral("T%1").arg(i), QStringLiteral("0.0%1").arg(i % 10)};
    return rows;
}

TEST(TestUnits, DeletingARowMovesTheRestUpAndClearsTheLast)
{
    const struct
    {
        const char* what;
        int count;
        int row;
        QStringList names;
    } cases[] = {
        {"row 3 of 10", 10, 2, {"T1", "T2", "T4", "T5", "T6", "T7", "T8", "T9", "T10", ""}},
        {"row 1 of 10", 10, 0, {"T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", ""}},
        {"row 10 of 10", 10, 9, {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", ""}},
        {"row 2 of 3", 3, 1, {"T1", "T3", ""}},
        {"outside the list", 3, 3, {"T1", "T2", "T3"}},
        {"no row", 3, -1, {"T1", "T2", "T3"}},
        {"rows beyond ten stay",
         11,
         0,
         {"T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "", "T11"}},
    };
    for (const auto& c : cases) {
        QList<TestRow> rows = numbered(c.count);
        testunits::deleteRow(rows, c.row);
        QStringList names;
        for (const TestRow& r : rows)
            names << r.name;
        EXPECT_EQ(names, c.names) << c.what;
    }
    QList<TestRow> rows = numbered(10);
    testunits::deleteRow(rows, 2);
    // Row 2 is now T4, and its weight "0.04" moved with it.
    EXPECT_EQ(rows[2].weight, "0.04"); // the weight moves with its name
    EXPECT_EQ(rows[9], TestRow{});
}

// This record has six named tests, a slot 6 holding only spaces, and slots 7 to 9 left null.
testunits::Record exampleRecord()
{
    testunits::Record r;
    r.size = 100.0;
    r.tech = QStringLiteral("Function Points");
    r.aptype = QStringLiteral("Web application");
    r.apwt = 1.2;
    r.lang = QStringLiteral("Java");
    r.langwt = 1.1;
    r.convfactor = 1.5;
    r.vaf = 1.32;
    r.tstpts = 198.0;
    const char* names[] = {"Unit Testing",       "Integration Testing", "System Testing",
                           "Acceptance Testing", "Load Testing",        "Parallel Testing"};
    const double weights[] = {0.5, 0.25, 0.25, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i) {
        r.names[i] = QString::fromLatin1(names[i]);
        r.weights[i] = weights[i];
    }
    r.names[6] = QStringLiteral("  ");
    r.weights[6] = 0.0;
    r.productivity = 4.0;
    r.effort = 49.5;
    return r;
}

// Each line becomes "field1|field2|field3", with a null field shown as "-" and field3 formatted by
// plainText.
QStringList describe(const QList<testunits::ReportLine>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QStringLiteral("%1|%2|%3")
                   .arg(l.field1.isNull() ? "-" : l.field1.toString(),
                        l.field2.isNull() ? "-" : l.field2.toString(),
                        l.field3.isNull() ? "-" : base::plainText(l.field3.toDouble()));
    return out;
}

TEST(TestUnits, ReportLinesFollowTheRecord)
{
    // The lines run as follows: the head, a language line, the "Tests Included" heading, each
    // named test, an optional Tools line, then the tail. Slot 6 (spaces only) and the null slots
    // are left out.
    const QStringList head{"Development Size|Function Points|100", "Conversion Factor|-|1.5",
                           "unadjusted STU|-|150", "Application Type|Web application|1.2"};
    const QStringList tests{"-|Tests Included|-",         "Unit Testing|-|0.5",
                            "Integration Testing|-|0.25", "System Testing|-|0.25",
                            "Acceptance Testing|-|0",     "Load Testing|-|0",
                            "Parallel Testing|-|0"};
    const QStringList tail{"Composite Weightage Factor|-|1.32", "STU size|-|198",
                           "Productivity - TP/PD|-|4", "Testing Effort in PD|-|49.5"};

    testunits::Record r = exampleRecord();
    EXPECT_EQ(describe(testunits::reportLines(r)),
              head + QStringList{"Programming Language|Java|1.1"} + tests + tail);

    // Unit testing at 0: no language line, but the test is still listed.
    r.weights[0] = 0.0;
    // Only the Unit Testing line changes, and the language line drops out of the expected lines.
    QStringList zeroTests = tests;
    zeroTests[1] = "Unit Testing|-|0";
    EXPECT_EQ(describe(testunits::reportLines(r)), head + zeroTests + tail);

    // Tools used: their line comes before the composite factor.
    r = exampleRecord();
    r.tools = true;
    r.toolswt = 0.8;
    EXPECT_EQ(describe(testunits::reportLines(r)),
              head + QStringList{"Programming Language|Java|1.1"} + tests +
                  QStringList{"Tools Usage|-|0.8"} + tail);

    // Null values stay Null; the unadjusted STU of a Null size is Null.
    testunits::Record empty;
    // In a default Record, every field3 stays null and no test lines appear, but the heading and
    // all fixed labels are still produced.
    const QStringList nulls = describe(testunits::reportLines(empty));
    EXPECT_EQ(
        nulls,
        (QStringList{"Development Size|-|-", "Conversion Factor|-|-", "unadjusted STU|-|-",
                     "Application Type|-|-", "-|Tests Included|-", "Composite Weightage Factor|-|-",
                     "STU size|-|-", "Productivity - TP/PD|-|-", "Testing Effort in PD|-|-"}));
}

TEST(TestUnits, RowsOfARecordShowNullSlots)
{
    testunits::Record r;
    r.names[0] = QStringLiteral("Unit Testing");
    r.weights[0] = 0.5;
    r.names[1] = QStringLiteral("Load Testing"); // weight Null
    // rowsOfRecord gives exactly ten rows. A null weight next to a name becomes "", and a slot
    // with no name becomes a single space for both name and weight.
    const QList<TestRow> rows = testunits::rowsOfRecord(r);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0], (TestRow{"Unit Testing", "0.5"}));
    EXPECT_EQ(rows[1], (TestRow{"Load Testing", ""}));
    EXPECT_EQ(rows[2], (TestRow{" ", " "}));
    EXPECT_EQ(rows[9], (TestRow{" ", " "}));
}

} // namespace
