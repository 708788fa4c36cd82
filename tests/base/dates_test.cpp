/*
 * Checks the date helpers: ISO text is written as yyyy-MM-dd and read back, an invalid date gives
 * empty text, and the short date and time forms match the system locale's short format.
 */
#include "base/dates.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(Dates, IsoTextRoundTrips)
{
    const QDate date(2009, 3, 15);
    EXPECT_EQ(base::isoDate(date), QStringLiteral("2009-03-15"));
    EXPECT_EQ(base::fromIsoDate(QStringLiteral("2009-03-15")), date);
    // Text with a time part after the date still yields just its date.
    EXPECT_EQ(base::fromIsoDate(QStringLiteral("2009-03-15T10:24:00")), date);
    EXPECT_FALSE(base::fromIsoDate(QStringLiteral("15/03/2009")).isValid());
    EXPECT_TRUE(base::isoDate(QDate()).isEmpty());
}

TEST(Dates, ShortFormsFollowTheSystemLocale)
{
    const QDate date(2009, 3, 15);
    EXPECT_EQ(base::shortDate(date), QLocale::system().toString(date, QLocale::ShortFormat));
    EXPECT_TRUE(base::shortDate(QDate()).isEmpty());
    const QTime time(10, 24);
    EXPECT_EQ(base::shortTime(time), QLocale::system().toString(time, QLocale::ShortFormat));
}

} // namespace
