/*
 * Exercises the cost rules that need no database. It covers effort and cost-per-person-day display
 * values, project cost as the cost of effort plus the line amounts, and how stored lines load into
 * text columns and save back. It also covers placing a line with its ordered refusals, deleting
 * and compacting lines, building a report row under the null rules, and the decimal text check. A
 * Lines value holds cost::kLineCount text lines indexed from 0. The lines() and descriptions()
 * helpers build one and read its descriptions back, so whole lists can be compared.
 */
#include "estimation/cost/cost.h"

#include "base/numbers.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using cost::Line;
using cost::Lines;
using cost::Refusal;
using cost::StoredLine;
using cost::StoredLines;

// Lines from their descriptions, quantities and unit costs; missing ones are free.
Lines lines(std::initializer_list<Line> given)
{
    // Slots after the given lines keep their default-constructed value.
    Lines out;
    int i = 0;
    for (const Line& line : given)
        out[i++] = line;
    return out;
}

QStringList descriptions(const Lines& lines)
{
    QStringList out;
    // The descriptions are collected in line order, including empty ones, so that gaps show in the
    // compared list.
    for (const Line& line : lines)
        out << line.description;
    return out;
}

TEST(CostFigures, EffortAndCostPerPdAsTheScreenOpensThem)
{
    EXPECT_DOUBLE_EQ(cost::effortShown(12.125), 12.12); // halves to even
    EXPECT_DOUBLE_EQ(cost::effortShown(12.135), 12.14);
    // With no effort, the screen opens at 0.
    EXPECT_DOUBLE_EQ(cost::effortShown(std::nullopt), 0);
    // A Null or zero cost per person-day opens as 2500, while any other value is kept.
    EXPECT_DOUBLE_EQ(cost::costPerPdShown(std::nullopt), 2500);
    EXPECT_DOUBLE_EQ(cost::costPerPdShown(0.0), 2500);
    EXPECT_DOUBLE_EQ(cost::costPerPdShown(3100.5), 3100.5);
    // The worked example: 12.12 person-days at 2500 shows a cost of effort of 30300.
    const cost::Figures f = cost::figures(cost::effortShown(12.125), 2500, Lines());
    // The printed form is compared, so 12.12 × 2500 must come out as 30300 with no stray fraction
    // digits.
    EXPECT_EQ(base::plainText(f.costOfEffort), QStringLiteral("30300"));
    EXPECT_EQ(base::plainText(f.projectCost), QStringLiteral("30300"));
}

TEST(CostFigures, ProjectCostAddsTheLinesWithQuantityAndUnitCost)
{
    // The amounts are 2 × 55000 = 110000 and 1.5 × 8000 = 12000, for a total of 122000. Hosting
    // has no unit cost and adds nothing, and the "0" line is free.
    const Lines l = lines({{"Laptop computer", "2", "55000"},
                           {"Travel (per trip)", "1.5", "8000"},
                           {"Hosting (per month)", "3", ""}, // no unit cost: no amount
                           {"0", "", ""}});
    EXPECT_DOUBLE_EQ(cost::linesTotal(l), 122000);
    // At 10 person-days and 2500 each, the cost of effort is 25000. Adding the 122000 of lines
    // gives 147000.
    const cost::Figures f = cost::figures(10, 2500, l);
    EXPECT_DOUBLE_EQ(f.costOfEffort, 25000);
    EXPECT_DOUBLE_EQ(f.projectCost, 147000);
    // A new cost per person-day replaces the cost of effort inside Project Cost.
    const cost::Figures changed = cost::withCostPerPd(f, 10, 3000);
    EXPECT_DOUBLE_EQ(changed.costOfEffort, 30000);
    EXPECT_DOUBLE_EQ(changed.projectCost, 152000);
    const cost::Figures none = cost::withCostPerPd(f, 10, 0);
    EXPECT_DOUBLE_EQ(none.projectCost, 122000);
}

// What a stored line becomes on the screen: every value in its own column, so that
// storing the lines again keeps a quantity a quantity and a unit cost a unit cost.
TEST(CostLines, LoadKeepsEachValueInItsColumn)
{
    // Each case stores one line at index 3. Loaded shows the amount as a plain number. Rebuilt
    // shows it with two decimals, or blank when it is zero. A zero figure loads as blank text. A
    // Null, empty or "0" description with no figures loads as "0", while a "0" description with
    // figures loads as empty.
    const struct
    {
        const char* description; // null: Null
        cost::Stored quantity;
        cost::Stored unitCost;
        QStringList loaded; // description, quantity, unit cost, amount
        QStringList rebuilt;
    } cases[] = {
        {"Laptop computer",
         2,
         55000,
         {"Laptop computer", "2", "55000", "110000"},
         {"Laptop computer", "2", "55000", "110000.00"}},
        {"Laptop computer",
         0,
         45000,
         {"Laptop computer", "", "45000", "0"},
         {"Laptop computer", "", "45000", ""}},
        {"Travel (per trip)",
         1.5,
         0,
         {"Travel (per trip)", "1.5", "", "0"},
         {"Travel (per trip)", "1.5", "", ""}},
        {"Men's kit", 0.5, 3, {"Men's kit", "0.5", "3", "1.5"}, {"Men's kit", "0.5", "3", "1.50"}},
        {nullptr, std::nullopt, std::nullopt, {"0", "", "", ""}, {"0", "", "", ""}},
        {"0", 0, 0, {"0", "", "", ""}, {"0", "", "", ""}},
        {"", std::nullopt, std::nullopt, {"0", "", "", ""}, {"0", "", "", ""}},
        {"Laptop computer",
         std::nullopt,
         std::nullopt,
         {"Laptop computer", "", "", "0"},
         {"Laptop computer", "", "", ""}},
        {"0", 4, 2, {"", "4", "2", "8"}, {"", "4", "2", "8.00"}},
    };
    for (const auto& c : cases) {
        StoredLines stored;
        if (c.description)
            stored[3].description = QString::fromUtf8(c.description);
        stored[3].quantity = c.quantity;
        stored[3].unitCost = c.unitCost;
        const Lines held = cost::loadedLines(stored);
        EXPECT_EQ(cost::columns(held[3], cost::View::Loaded), c.loaded)
            << c.loaded.join('|').toStdString();
        EXPECT_EQ(cost::columns(held[3], cost::View::Rebuilt), c.rebuilt)
            << c.loaded.join('|').toStdString();
        // Lines never set are loaded as the "0" placeholder with blank figures.
        EXPECT_EQ(held[0], (Line{"0", "", ""})) << "a never-costed line";
        // Saved again, the line keeps its values in their places.
        const cost::SavedLine saved = cost::toSave("2500", held).lines[3];
        EXPECT_DOUBLE_EQ(saved.quantity, c.quantity.value_or(0))
            << c.loaded.join('|').toStdString();
        EXPECT_DOUBLE_EQ(saved.unitCost, c.unitCost.value_or(0))
            << c.loaded.join('|').toStdString();
    }
}

TEST(CostLines, PlacingALineChecksInOrder)
{
    // Ten filled lines leave no free line for a new item.
    const Lines full = lines({{"A", "1", "1"},
                              {"B", "1", "1"},
                              {"C", "1", "1"},
                              {"D", "1", "1"},
                              {"E", "1", "1"},
                              {"F", "1", "1"},
                              {"G", "1", "1"},
                              {"H", "1", "1"},
                              {"I", "1", "1"},
                              {"J", "1", "1"}});
    const struct
    {
        const char* item;
        const char* quantity;
        const char* unitCost;
        bool full;
        Refusal refusal;
    } cases[] = {
        {"", "1", "5", false, Refusal::NoItem},
        {"  ", "", "", false, Refusal::NoItem},
        {"A", "", "5", false, Refusal::QuantityBlank},
        {"A", " ", "5", false, Refusal::QuantityBlank},
        {"A", ".", "5", false, Refusal::QuantityNotNumeric},
        {"A", "1.2.3", "5", false, Refusal::QuantityNotNumeric},
        {"A", "-1", "5", false, Refusal::QuantityNotNumeric},
        {"A", "2e3", "5", false, Refusal::QuantityNotNumeric},
        {"A", "1", "", false, Refusal::UnitCostBlank},
        {"K", "1", "5", true, Refusal::NoFreeLine},
        // The ten-line check comes first: with ten lines, even an item on the list is
        // refused.
        {"A", "3", "5", true, Refusal::NoFreeLine},
        {"A", "0", "5", false, Refusal::None},
        {"A", "1.", "5", false, Refusal::None},
        {"A", ".5", "5", false, Refusal::None},
        {"A", "99999", "5", false, Refusal::None},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the cases do not affect one another.
        Lines l = c.full ? full : lines({{"A", "1", "1"}});
        const Lines before = l;
        EXPECT_EQ(cost::placeLine(l, c.item, c.quantity, c.unitCost), c.refusal)
            << c.item << "/" << c.quantity << "/" << c.unitCost;
        if (c.refusal != Refusal::None) {
            // A refusal leaves every line unchanged.
            EXPECT_EQ(l, before) << "a refused line changes nothing";
        }
    }
    EXPECT_EQ(cost::message(Refusal::NoFreeLine),
              QStringLiteral("You can enter maximum of only ten materials per Category Item"));
    EXPECT_EQ(cost::message(Refusal::QuantityNotNumeric),
              QStringLiteral("Quantity should be numeric only"));
}

TEST(CostLines, AnItemOnTheListIsReplacedAndANewOneTakesTheFirstFreeLine)
{
    Lines l = lines({{"Laptop computer", "2", "55000"}, {"0", "", ""}, {"Travel", "1", "8000"}});
    // An exact description match overwrites that line in place.
    ASSERT_EQ(cost::placeLine(l, "Laptop computer", "3", "50000"), Refusal::None);
    EXPECT_EQ(l[0], (Line{"Laptop computer", "3", "50000"}));
    // The quantity " 4 " is stored trimmed as "4". The line goes to index 1 because a "0" line
    // counts as free.
    ASSERT_EQ(cost::placeLine(l, "Hosting", " 4 ", "5000"), Refusal::None);
    EXPECT_EQ(l[1], (Line{"Hosting", "4", "5000"})) << "a \"0\" line is free";
    // Index 2 is in use, so Server goes to index 3, the next free line.
    ASSERT_EQ(cost::placeLine(l, "Server", "1", "95000"), Refusal::None);
    EXPECT_EQ(l[3], (Line{"Server", "1", "95000"}));
    // Descriptions are compared exactly: another spelling is another line.
    ASSERT_EQ(cost::placeLine(l, "laptop computer", "1", "1"), Refusal::None);
    EXPECT_EQ(l[4].description, QStringLiteral("laptop computer"));
}

TEST(CostLines, DeletingClearsTheItemAndClosesUpInOnePass)
{
    const struct
    {
        QStringList before;
        const char* deleted;
        QStringList after;
    } cases[] = {
        // Lines 1 to 4 used: deleting line 2 moves 3 and 4 up and frees line 4.
        {{"A", "B", "C", "D", "", "", "", "", "", ""},
         "B",
         {"A", "C", "D", "", "", "", "", "", "", ""}},
        // Two empty lines in a row leave a gap.
        {{"A", "", "", "B", "", "", "", "", "", ""},
         "X",
         {"A", "", "B", "", "", "", "", "", "", ""}},
        // Every line of the item goes.
        {{"A", "B", "A", "C", "", "", "", "", "", ""},
         "A",
         {"B", "", "C", "", "", "", "", "", "", ""}},
        // A full list losing its last line.
        {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
         "J",
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", ""}},
        // Unused lines loaded as "0" move up like any other.
        {{"A", "B", "0", "0", "0", "0", "0", "0", "0", "0"},
         "A",
         {"B", "0", "0", "0", "0", "0", "0", "0", "0", ""}},
    };
    for (const auto& c : cases) {
        Lines l;
        // Named lines get the quantity "1" and unit cost "2". Empty lines get blank figures.
        for (int i = 0; i < cost::kLineCount; ++i)
            l[i] = {c.before[i], c.before[i].isEmpty() ? "" : "1",
                    c.before[i].isEmpty() ? "" : "2"};
        // clearItem empties every line with that description. compact then shifts later lines up
        // one place in a single pass. Because of that single pass, two adjacent empty lines close
        // by only one, as in the second case.
        cost::clearItem(l, c.deleted);
        cost::compact(l);
        EXPECT_EQ(descriptions(l), c.after) << c.before.join(',').toStdString();
        // An emptied line must not keep a quantity or unit cost.
        for (const Line& line : l) {
            if (line.description.isEmpty()) {
                EXPECT_TRUE(line.quantity.isEmpty() && line.unitCost.isEmpty());
            }
        }
    }
}

TEST(CostReport, FollowsNullRules)
{
    cost::StoredCosting costing;
    costing.costPerPd = 2500;
    for (StoredLine& line : costing.lines)
        line = {"0", 0.0, 0.0};
    costing.lines[0] = {"Laptop computer", 2, 55000};
    costing.lines[1] = {"Travel", 1.5, 8000};
    // The amounts are 110000 and 1.5 × 8000 = 12000. A "0" line with zero figures gives 0, not
    // Null. The cost of effort is 12.12 × 2500 = 30300, and the total is 110000 + 12000 + 30300 =
    // 152300.
    cost::ReportRow row = cost::reportRow(costing, 12.12);
    EXPECT_EQ(row.amounts[0], 110000);
    EXPECT_EQ(row.amounts[1], 12000);
    EXPECT_EQ(row.amounts[2], 0);
    EXPECT_EQ(row.effort, 12.12);
    ASSERT_TRUE(row.effortCost.has_value());
    EXPECT_EQ(base::plainText(*row.effortCost), QStringLiteral("30300"));
    ASSERT_TRUE(row.totalCost.has_value());
    EXPECT_EQ(base::plainText(*row.totalCost), QStringLiteral("152300"));

    // A missing quantity empties that amount and the total, not the other amounts.
    costing.lines[2] = {"Hosting", std::nullopt, 5000};
    row = cost::reportRow(costing, 12.12);
    EXPECT_FALSE(row.amounts[2].has_value());
    EXPECT_EQ(row.amounts[0], 110000);
    EXPECT_FALSE(row.totalCost.has_value());

    // A costing never saved has no cost per person-day: no cost of effort, no total.
    const cost::ReportRow never = cost::reportRow(cost::StoredCosting(), 4);
    EXPECT_EQ(never.effort, 4);
    EXPECT_FALSE(never.effortCost.has_value());
    EXPECT_FALSE(never.totalCost.has_value());
    EXPECT_FALSE(never.amounts[0].has_value());
}

TEST(CostNumbers, DecimalTextsAreCompleteUnsignedNumbers)
{
    // Surrounding spaces are ignored, and a point may lead or trail. Signs, exponents, inner
    // spaces, letters, a lone point, two points and empty text are rejected.
    for (const char* yes : {"0", "12", "1.", ".5", " 3.25 ", "99999"})
        EXPECT_TRUE(cost::isDecimal(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", " ", ".", "1.2.3", "-1", "+1", "2e3", "12abc", "1 2"})
        EXPECT_FALSE(cost::isDecimal(QString::fromLatin1(no))) << no;
}

} // namespace
