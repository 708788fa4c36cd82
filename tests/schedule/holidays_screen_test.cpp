// "Maintain Holidays" driven through its controls.
#include "schedule/holidays_screen.h"

#include "base/dates.h"
#include "data/query.h"
#include "support/screen_test.h"

#include <QDateEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

class HolidaysScreenTest : public testing_support::ScreenTest
{
protected:
    // The widgets are found by their object names as the screen sets them.
    QTreeWidget* list() { return child<QTreeWidget>("matlist1"); }
    // Reads column `c` of every top-level row, in display order.
    QStringList column(int c)
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(c);
        return out;
    }
    // Adds a holiday the way a user does: set the date editor, then press the add button.
    void add(const char* day)
    {
        child<QDateEdit>("dt_hols")->setDate(d(day));
        click("savematl");
    }
};

TEST_F(HolidaysScreenTest, AddsEachDateOnceAndListsThemInDateOrder)
{
    // Written straight to the table before the screen opens, so the list must load it on opening.
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('2026-12-25')");
    open<schedule::HolidaysScreen>();
    // The date editor starts on the test clock's today, not on the real date.
    EXPECT_EQ(child<QDateEdit>("dt_hols")->date(), m_t.clock().today());
    EXPECT_EQ(column(1), QStringList{base::shortDate(d("2026-12-25"))});

    // Added out of order and including 29 February of a leap year. The list comes back sorted by
    // date, with column 0 renumbered 1 to 5 from the top.
    for (const char* day : {"2026-12-31", "2028-02-29", "2026-03-14", "2026-03-16"})
        add(day);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(1),
              (QStringList{base::shortDate(d("2026-03-14")), base::shortDate(d("2026-03-16")),
                           base::shortDate(d("2026-12-25")), base::shortDate(d("2026-12-31")),
                           base::shortDate(d("2028-02-29"))}));
    // The row stored last by rowid is the last date added. Storage order is therefore insertion
    // order, and the sorting happens only in the list; the stored text is ISO.
    EXPECT_EQ(value("SELECT foc_sz_holiday FROM tocsz_holidays WHERE rowid = "
                    "(SELECT max(rowid) FROM tocsz_holidays)")
                  .toString(),
              "2026-03-16");

    // Adding an existing date only raises "Already a holiday" and inserts nothing, leaving five
    // rows.
    add("2028-02-29");
    EXPECT_EQ(messages(), QStringList{"Already a holiday"});
    EXPECT_EQ(count("tocsz_holidays"), 5);
}

TEST_F(HolidaysScreenTest, NobodySignedInMayDelete)
{
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('2026-12-25')");
    open<schedule::HolidaysScreen>();
    auto* remove = child<QToolButton>("matlcancel");
    // With no signed-in user set in the context, delete stays disabled, even after a row is
    // selected by a real mouse click.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->toolTip(), "Delete a Holiday");
    EXPECT_EQ(child<QToolButton>("savematl")->toolTip(), "Add a Holiday");
    const QPoint at = list()->visualItemRect(list()->topLevelItem(0)).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_FALSE(remove->isEnabled());
    // Clicking the disabled button deletes nothing and asks nothing.
    click("matlcancel");
    EXPECT_EQ(count("tocsz_holidays"), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The delete button follows the signed-in user's group: only an administrator (the
// group's letter case does not count) may delete, and the deletion asks first.
TEST_F(HolidaysScreenTest, AnAdministratorMayDeleteAHoliday)
{
    // Cases: the group must equal the word exactly, ignoring case. A plural form or an empty group
    // is refused.
    const struct
    {
        const char* group;
        bool mayDelete;
    } cases[] = {{"Administrator", true},
                 {"ADMINISTRATOR", true},
                 {"Developer", false},
                 {"Administrators", false},
                 {"", false}};
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('2026-12-25'), "
                     "('2026-12-26')");
    open<schedule::HolidaysScreen>();
    auto* remove = child<QToolButton>("matlcancel");
    const QPoint at = list()->visualItemRect(list()->topLevelItem(0)).center();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        // The user is replaced between clicks; the test relies on the next click on the row to
        // bring the button up to date.
        m_t.context().user = {"me", "Me", c.group, "A", 3};
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(remove->isEnabled(), c.mayDelete);
    }
    m_t.context().user.empgroup = "Administrator";
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    // The recorder is primed to answer Ok to the confirmation, which is then recorded as a message
    // naming the date in short form.
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("matlcancel");
    EXPECT_EQ(messages(), QStringList{"You are Deleting : " + base::shortDate(d("2026-12-25"))});
    // After confirming, only the other holiday remains in the list and in the table.
    EXPECT_EQ(column(1), QStringList{base::shortDate(d("2026-12-26"))});
    EXPECT_EQ(count("tocsz_holidays"), 1);
}

} // namespace
