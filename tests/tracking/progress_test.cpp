/*
 * Checks the progress arithmetic, the register's date text and the employee-name lookup.
 * ProgressCounts is filled one item at a time through add() and then passed to percentCompleted(),
 * which turns it into text. registerDate and EmployeeNames::nameOf map stored values to what a
 * register line shows: Null for anything unreadable, and "Not Allocated" for any id that is
 * unknown.
 */
#include "tracking/progress.h"
#include "tracking/register_print.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// Each item is (scheduled start set, actual end set).
TEST(Progress, CountsEachItemByItsStartAndEnd)
{
    // By position, the four expected counts are all items, ended items, items scheduled but not
    // ended, and items without a scheduled start; an empty pair {} is an item with neither flag
    // set.
    const struct
    {
        const char* name;
        std::vector<std::pair<bool, bool>> items;
        tracking::ProgressCounts expected;
        const char* percent;
    } cases[] = {
        {"nothing counted", {}, {0, 0, 0, 0}, ""},
        {"not scheduled", {{false, false}}, {1, 0, 0, 1}, "0"},
        {"scheduled, not ended", {{true, false}}, {1, 0, 1, 0}, "0"},
        {"scheduled and ended", {{true, true}}, {1, 1, 0, 0}, "100"},
        // An end without a start is completed and also still to be allocated.
        {"ended, never scheduled", {{false, true}}, {1, 1, 0, 1}, "100"},
        {"3 elements, 1 completed",
         {{true, true}, {true, false}, {false, false}},
         {3, 1, 1, 1},
         "33.33"},
        {"2 of 3 completed", {{true, true}, {true, true}, {false, false}}, {3, 2, 0, 1}, "66.67"},
        {"1 of 8 completed", {{true, true}, {}, {}, {}, {}, {}, {}, {}}, {8, 1, 0, 7}, "12.5"},
        {"1 of 6 completed", {{true, true}, {}, {}, {}, {}, {}}, {6, 1, 0, 5}, "16.67"},
    };
    for (const auto& c : cases) {
        tracking::ProgressCounts counts;
        for (const auto& [scheduled, ended] : c.items)
            counts.add(scheduled, ended);
        EXPECT_EQ(counts, c.expected) << c.name;
        // The percentage is ended items over all items, with at most two decimals and no trailing
        // zeros: 1 of 8 gives 12.5, 1 of 6 gives 16.666… shown as 16.67, and an empty count gives
        // empty text.
        EXPECT_EQ(tracking::percentCompleted(counts), QString::fromLatin1(c.percent)) << c.name;
    }
}

TEST(Progress, APercentageOfNothingShowsTheScreensBlank)
{
    // With no items there is nothing to divide by, so a given placeholder is returned as it is,
    // and without one the result is a null string.
    EXPECT_EQ(tracking::percentCompleted({}, QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(tracking::percentCompleted({}), QString());
    // Counts set directly, as an aggregate query gives them.
    EXPECT_EQ(tracking::percentCompleted({200000, 1, 0, 0}), QStringLiteral("0"));
    // 1 of 40000 is 0.0025 percent, below the second decimal, so it shows as 0 just as 1 of 200000
    // does.
    EXPECT_EQ(tracking::percentCompleted({40000, 1, 0, 0}), QStringLiteral("0")); // 0.0025
    // 0.125: halves go to the even neighbour, as everywhere in the system.
    EXPECT_EQ(tracking::percentCompleted({800, 1, 0, 0}), QStringLiteral("0.12"));
}

TEST(RegisterDate, IsDayMonthNameAndTwoDigitYearWhateverTheLocale)
{
    // The default locale is switched to German so that a locale-dependent month name would show up
    // as a failure; it is process-wide, so it is put back at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        QVariant stored;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("1999-12-31"), QStringLiteral("31-Dec-99")},
        {QStringLiteral("2000-01-01"), QStringLiteral("01-Jan-00")},
        {QStringLiteral("2026-03-05"), QStringLiteral("05-Mar-26")},
        {QStringLiteral("2026-05-15T10:00:00"), QStringLiteral("15-May-26")},
        {QDate(2024, 2, 29), QStringLiteral("29-Feb-24")},
        {QVariant(), QVariant()},
        {QString(), QVariant()},
        {QStringLiteral("31/12/1999"), QVariant()},
        {QStringLiteral("not a date"), QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant shown = tracking::registerDate(c.stored);
        // Null is compared on its own because a Null result and an empty text give the same
        // toString().
        EXPECT_EQ(shown.isNull(), c.expected.isNull()) << c.stored.toString().toStdString();
        EXPECT_EQ(shown.toString(), c.expected.toString()) << c.stored.toString().toStdString();
    }
    QLocale::setDefault(saved);
}

TEST(EmployeeNames, NameOrNotAllocated)
{
    const tracking::EmployeeNames names(
        {{7, QStringLiteral("Asha O'Neil")}, {12, QStringLiteral("Ravi")}});
    const struct
    {
        QVariant id;
        const char* expected;
    } cases[] = {
        {7, "Asha O'Neil"},
        {QStringLiteral("12"), "Ravi"},
        {QStringLiteral(" 12 "), "Ravi"},
        {qint64(12), "Ravi"},
        {8, "Not Allocated"},
        {0, "Not Allocated"},
        {QStringLiteral("0"), "Not Allocated"},
        {QVariant(), "Not Allocated"},
        {QString(), "Not Allocated"},
        {QStringLiteral("Ravi"), "Not Allocated"},
        {QStringLiteral("7x"), "Not Allocated"},
    };
    // Ids match as numbers whatever the variant type, and surrounding spaces are ignored; anything
    // that is not wholly a known number, such as "7x", falls back to the fixed text.
    for (const auto& c : cases)
        EXPECT_EQ(names.nameOf(c.id), QString::fromUtf8(c.expected))
            << c.id.toString().toStdString();
}

} // namespace
