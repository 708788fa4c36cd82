/*
 * Checks how an effort is spread over phases and read back. An equal split's rows feed the total,
 * which is shown as text and as a percentage of the effort. A phase's person-days are formatted
 * for the edit box, and typed values are refused when blank or not a number. Each case traces its
 * figures through the same helpers the screen uses.
 */
#include "estimation/effdist/effdist.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using effdist::PhaseRow;

// Every row gets the phase name "Phase", so a test can total plain strings without naming phases.
QList<PhaseRow> rowsOf(const QStringList& texts)
{
    QList<PhaseRow> rows;
    for (const QString& text : texts)
        rows.append({QStringLiteral("Phase"), text});
    return rows;
}

// Each phase gets effort / n rounded to 2 decimals, halves to even; the total is
// the single-precision sum of the shares as shown.
TEST(EffDist, EqualSplitGivesEveryPhaseTheRoundedShare)
{
    const struct
    {
        double effort;
        int phases;
        const char* share;
        const char* total;
    } cases[] = {
        {100, 3, "33.33", "99.99"}, {100, 4, "25", "100"},           {10, 3, "3.33", "9.99"},
        {0.25, 2, "0.12", "0.24"},  {0.75, 2, "0.38", "0.76"},       {0, 5, "0", "0"},
        {-9, 3, "-3", "-9"},        {1234.5, 1, "1234.5", "1234.5"},
    };
    // Traced cases: 100 / 3 = 33.333 gives 33.33 per phase and a total of 99.99. 0.25 / 2 = 0.125
    // is a half and goes to the even 0.12, while 0.375 goes to 0.38. -9 / 3 keeps its sign as -3.
    for (const auto& c : cases) {
        QStringList phases;
        for (int i = 0; i < c.phases; ++i)
            phases << QStringLiteral("P%1").arg(i + 1);
        const QList<PhaseRow> rows = effdist::equalSplit(phases, c.effort);
        ASSERT_EQ(rows.size(), c.phases) << c.effort;
        for (int i = 0; i < c.phases; ++i)
            EXPECT_EQ(rows[i], (PhaseRow{phases[i], QString::fromLatin1(c.share)})) << c.effort;
        EXPECT_EQ(effdist::totalText(effdist::totalAssigned(rows)), QString::fromLatin1(c.total))
            << c.effort << " over " << c.phases;
    }
    // No phases give no rows, whatever the effort.
    EXPECT_TRUE(effdist::equalSplit({}, 100).isEmpty());
}

// The totals of the worked example: 100 PD over three phases gives 99.99 and 99.99 %;
// one phase set to 40 gives 106.66 PD and 106.66 % (more than 100 is allowed). Rows
// read their leading number; blank and non-numeric rows count 0.
TEST(EffDist, TotalsAndPercentageOfTheListedRows)
{
    const struct
    {
        QStringList rows;
        double effort;
        const char* total;
        std::optional<double> percent;
    } cases[] = {
        {{"33.33", "33.33", "33.33"}, 100, "99.99", 99.99},
        {{"40", "33.33", "33.33"}, 100, "106.66", 106.66},
        {{"40.00", "33.33", "33.33"}, 100, "106.66", 106.66},
        {{"26.67", "33.33", "40"}, 100, "100", 100},
        {{"0.1", "0.2"}, 1, "0.3", 30},
        {{"", "abc", "5"}, 20, "5", 25},
        {{"12.5"}, 0, "12.5", std::nullopt},
        {{"12.5"}, -4, "12.5", std::nullopt},
        {{"1"}, 3, "1", 33.33},
        // Held as a single: seven significant digits.
        {{"123456.78"}, 0, "123456.8", std::nullopt},
        {{"100000.25", "0.01"}, 200000.5, "100000.3", 50},
        {{"2"}, 3, "2", 66.67},
        {{}, 10, "0", 0},
    };
    // A zero or negative effort gives no percentage, while a total above the effort still gives
    // one above 100.
    for (const auto& c : cases) {
        const float total = effdist::totalAssigned(rowsOf(c.rows));
        EXPECT_EQ(effdist::totalText(total), QString::fromLatin1(c.total))
            << c.rows.join(',').toStdString();
        // The percentage is compared after rounding to two decimals: 1 of 3 is 33.33 and 2 of 3 is
        // 66.67. 100000.26 held as a single shows as 100000.3, and against 200000.5 it makes 50.
        const std::optional<double> percent = effdist::percentage(total, c.effort);
        ASSERT_EQ(percent.has_value(), c.percent.has_value()) << c.rows.join(',').toStdString();
        if (percent) {
            EXPECT_DOUBLE_EQ(*percent, *c.percent) << c.rows.join(',').toStdString();
        }
    }
}

// A phase's person-days in the edit box: "#####.00", two decimals, no leading zero.
TEST(EffDist, EditTextHasTwoDecimals)
{
    const struct
    {
        const char* pd;
        const char* shown;
    } cases[] = {
        {"33.33", "33.33"}, {"40", "40.00"},   {"0.5", ".50"}, {"0", ".00"}, {"1234.5", "1234.50"},
        {"100", "100.00"},  {"-0.25", "-.25"}, {"", ""},       {"  ", ""},   {"2.345", "2.34"},
        {"2.355", "2.36"}};
    // Blank or space-only text gives an empty box, not ".00". 2.345 gives 2.34 and 2.355 gives
    // 2.36, the even digit each time.
    for (const auto& c : cases)
        EXPECT_EQ(effdist::editText(QString::fromLatin1(c.pd)), QString::fromLatin1(c.shown))
            << c.pd;
}

TEST(EffDist, TypedPersonDaysMustBeANumber)
{
    const QString blank = QStringLiteral("Assigned PD is blank");
    const QString numeric = QStringLiteral("Assigned PD should be numeric only");
    const struct
    {
        const char* text;
        std::optional<QString> refusal;
    } cases[] = {{"", blank},
                 {"   ", blank},
                 {".", numeric},
                 {"1.2.3", numeric},
                 {"12a", numeric},
                 {"12", std::nullopt},
                 {"12.5", std::nullopt},
                 {".5", std::nullopt},
                 {"40.00", std::nullopt}};
    // An accepted number gives nullopt. Spaces alone count as blank, while a lone dot, a second
    // dot or a letter is not numeric.
    for (const auto& c : cases)
        EXPECT_EQ(effdist::pdRefusal(QString::fromLatin1(c.text)), c.refusal) << c.text;
}

} // namespace
