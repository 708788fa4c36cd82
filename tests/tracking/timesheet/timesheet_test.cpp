/*
 * Checks the pure functions behind the timesheet screen: the duration and total texts, the default
 * frozen date and its label, the frozen-day test, and overlap detection with its message. Each
 * table-driven test prints the failing case's inputs beside the expectation.
 */
#include "tracking/timesheet/timesheet.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using timesheet::Period;

TEST(Timesheet, DurationIsWholeMinutesInHoursToTwoDecimals)
{
    // Seconds are dropped before the minutes are divided by 60: 09:59:59 to 10:00:00 becomes 09:59
    // to 10:00, one minute, 0.0167, shown as 0.02; 00:00 to 23:59 is 1439 minutes, 23.98; a
    // reversed period gives -1.
    const struct
    {
        QTime from;
        QTime to;
        const char* text;
    } cases[] = {
        {QTime(9, 0), QTime(12, 0), "3"},
        {QTime(13, 0), QTime(13, 45), "0.75"},
        {QTime(9, 0), QTime(9, 10), "0.17"},
        {QTime(9, 0), QTime(9, 20), "0.33"},
        {QTime(9, 0), QTime(10, 30), "1.5"},
        {QTime(9, 0), QTime(9, 5), "0.08"},
        {QTime(0, 0), QTime(23, 59), "23.98"},
        {QTime(9, 0, 30), QTime(9, 0, 45), "0"}, // seconds do not count
        {QTime(9, 59, 59), QTime(10, 0, 0), "0.02"},
        {QTime(10, 0), QTime(9, 0), "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timesheet::durationText(c.from, c.to), QString::fromLatin1(c.text))
            << c.from.toString().toStdString() << "-" << c.to.toString().toStdString();
}

// The total adds the rounded cells in single precision, as the list shows them.
TEST(Timesheet, TotalAddsTheCellsInSinglePrecision)
{
    // Each cell is parsed and added as a float: twelve 0.08 make 0.9599999 rather than 0.96, a
    // blank cell adds nothing, and 23.98 + 0.02 is shown as 24 with no decimals.
    const struct
    {
        QStringList cells;
        const char* total;
    } cases[] = {
        {{"3", "0.75"}, "3.75"},
        {{}, "0"},
        {QStringList(12, "0.08"), "0.9599999"},
        {{"0.17", "0.33"}, "0.5"},
        {{"1.5", "", "2"}, "3.5"},
        {{"23.98", "0.02"}, "24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timesheet::totalText(c.cells), QString::fromLatin1(c.total))
            << c.cells.join(' ').toStdString();
}

TEST(Timesheet, TheFrozenDateStarts365DaysBackAndIncludesItsOwnDay)
{
    // 365 days before 2024-12-31 is 2024-01-01 because 2024 is a leap year; before 2024-03-01 it
    // is 2023-03-02 since that span holds 29 February.
    const struct
    {
        QDate today;
        QDate frozen;
        const char* shown;
    } cases[] = {
        {QDate(2026, 3, 15), QDate(2025, 3, 15), "15-Mar-2025"},
        {QDate(2024, 12, 31), QDate(2024, 1, 1), "01-Jan-2024"}, // 2024 has 366 days
        {QDate(2024, 3, 1), QDate(2023, 3, 2), "02-Mar-2023"},
        {QDate(2025, 1, 1), QDate(2024, 1, 2), "02-Jan-2024"},
    };
    const QLocale saved;
    // A French default locale checks that the label keeps English month abbreviations whatever the
    // default locale is; the saved locale is restored afterwards so later tests do not run in
    // French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const auto& c : cases) {
        EXPECT_EQ(timesheet::defaultFrozenDate(c.today), c.frozen) << c.shown;
        EXPECT_EQ(timesheet::frozenText(c.frozen), QString::fromLatin1(c.shown));
    }
    QLocale::setDefault(saved);
    const QDate frozen(2025, 3, 15);
    // The frozen date and every earlier day are frozen, the day after is not, and a null frozen
    // date freezes nothing and is shown as an empty label.
    EXPECT_TRUE(timesheet::isFrozen(frozen, frozen));
    EXPECT_TRUE(timesheet::isFrozen(frozen.addDays(-1), frozen));
    EXPECT_FALSE(timesheet::isFrozen(frozen.addDays(1), frozen));
    EXPECT_FALSE(timesheet::isFrozen(QDate(1990, 1, 1), QDate()));
    EXPECT_EQ(timesheet::frozenText(QDate()), QString());
}

TEST(Timesheet, OverlapsAreFoundBetweenNeighboursInStartOrder)
{
    // Periods are compared only with their neighbour in start order, and each overlap gives the
    // index of the later period: in the long-period case 09:00-17:00 overlaps 10:00-11:00 (index
    // 1), but 10:00-11:00 does not reach 12:00-13:00. Touching ends and a blank start are not
    // overlaps.
    const struct
    {
        const char* name;
        QList<Period> periods;
        QList<int> rows;
    } cases[] = {
        {"none", {}, {}},
        {"one period", {{"09:00", "10:00"}}, {}},
        {"overlapping", {{"09:00", "10:30"}, {"10:00", "11:00"}}, {1}},
        {"touching", {{"09:00", "10:00"}, {"10:00", "11:00"}}, {}},
        {"two pairs",
         {{"08:00", "09:15"}, {"09:00", "09:30"}, {"09:30", "12:00"}, {"11:00", "13:00"}},
         {1, 3}},
        {"a long one over two", {{"09:00", "17:00"}, {"10:00", "11:00"}, {"12:00", "13:00"}}, {1}},
        {"blank start", {{"09:00", "10:30"}, {"", "11:00"}}, {}},
        {"same start", {{"09:00", "09:30"}, {"09:00", "10:00"}}, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timesheet::overlaps(c.periods), c.rows) << c.name;
    // The argument is the index of the later row of a pair, read as rows n and n+1, so 1 gives
    // rows 1 and 2.
    EXPECT_EQ(timesheet::overlapMessage(1),
              QStringLiteral("Times are overlapping in rows :1 and 2"));
}

} // namespace
