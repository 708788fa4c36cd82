/*
 * Tests the company-details screen and the store behind it. The screen shows the table's first row
 * by rowid, and a save replaces only that row, inserting one when the table is empty. An exactly
 * empty name is refused with an information box, and a database error leaves the old row in place.
 * The store's write joins any transaction its caller already holds. The fixture helpers fill both
 * fields and click save, then read the first row back so each test can compare what was stored.
 */
#include "register/company_details.h"
#include "register/project_store.h"
#include "register_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CompanyDetailsTest : public RegisterTest
{
protected:
    // Stays null until a test opens the screen; the helpers below look up its fields by the names
    // given, so they are only usable after open().
    reg::CompanyDetails* screen = nullptr;
    QLineEdit* name() { return child<QLineEdit>("txt_companyname"); }
    QPlainTextEdit* address() { return child<QPlainTextEdit>("txt_address"); }
    void save(const QString& n, const QString& a)
    {
        name()->setText(n);
        address()->setPlainText(a);
        click("cmd_save");
    }
    QStringList firstRow()
    {
        // Ordered by rowid because the screen treats the earliest-inserted row as the record. An
        // empty table gives an empty list, so comparing it with a two-item list fails instead of
        // reading past the query.
        QSqlQuery q = data::exec(db(), "SELECT foc_sz_companyname, foc_sz_address FROM "
                                       "tocsz_companydetails ORDER BY rowid LIMIT 1");
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()} : QStringList{};
    }
};

TEST_F(CompanyDetailsTest, EmptyTableOpensEmptyAndTwoSavesLeaveOneRow)
{
    screen = open<reg::CompanyDetails>();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Company Details"));
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_TRUE(address()->toPlainText().isEmpty());
    save("Acme", "1 Road\nTown");
    // The second save holds an apostrophe, an accented letter and a percent sign, which must be
    // stored as typed. It must update the row the first save inserted rather than add a second
    // one.
    save("O'Brien's Café 50%", "2 Street\nCity");
    EXPECT_EQ(count("tocsz_companydetails"), 1);
    EXPECT_EQ(firstRow(), QStringList({"O'Brien's Café 50%", "2 Street\nCity"}));
    EXPECT_TRUE(messages().isEmpty());
}

// A save says so in the status bar, without a box; Escape closes the screen.
TEST_F(CompanyDetailsTest, ASaveIsConfirmedBrieflyAndEscapeCloses)
{
    screen = open<reg::CompanyDetails>();
    save("Acme", "1 Road");
    EXPECT_EQ(m_t.recorder().confirmed, QStringList{"Saved: the company details"});
    EXPECT_TRUE(messages().isEmpty());
    // A refused save: the confirmation list must still hold only the first entry.
    save("", "1 Road");
    EXPECT_EQ(m_t.recorder().confirmed.size(), 1) << "a refused save confirms nothing";
    m_t.recorder().clear();
    name()->setFocus();
    QTest::keyClick(name(), Qt::Key_Escape);
    // Closing deletes the subwindow later, so deferred deletions are flushed before the subwindow
    // list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_area.subWindowList().isEmpty());
}

TEST_F(CompanyDetailsTest, ShowsTheFirstRowAndReplacesOnlyItKeepingItFirst)
{
    // Three rows in insertion order; the screen must pick the first by rowid, not any other.
    for (const char* n : {"First", "Second", "Third"})
        data::exec(db(), "INSERT INTO tocsz_companydetails VALUES (?, 'addr')", {QString(n)});
    screen = open<reg::CompanyDetails>();
    EXPECT_EQ(name()->text(), QStringLiteral("First"));
    save("Replaced", "new");
    // Still three rows: the save updates "First" in place, so it keeps its rowid and stays first.
    EXPECT_EQ(count("tocsz_companydetails"), 3);
    EXPECT_EQ(firstRow(), QStringList({"Replaced", "new"}));
    EXPECT_EQ(
        data::column(db(), "SELECT foc_sz_companyname FROM tocsz_companydetails ORDER BY rowid"),
        QStringList({"Replaced", "Second", "Third"}));
}

TEST_F(CompanyDetailsTest, OnlyTheExactlyEmptyNameIsRefused)
{
    screen = open<reg::CompanyDetails>();
    save("", "somewhere");
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("Company Name Can not be blank"));
    EXPECT_EQ(m_t.recorder().messages[0].title, QStringLiteral("Information"));
    // After the refusal the cursor is put back in the name field so the user can type one.
    EXPECT_TRUE(name()->hasFocus());
    EXPECT_EQ(count("tocsz_companydetails"), 0);
    // Names of blanks only are accepted and stored untrimmed; only the empty string is refused.
    save("   ", "blanks");
    EXPECT_EQ(firstRow(), QStringList({"   ", "blanks"}));
}

TEST_F(CompanyDetailsTest, AFailedSaveKeepsTheOldRecord)
{
    data::exec(db(), "INSERT INTO tocsz_companydetails VALUES ('Old', 'addr')");
    screen = open<reg::CompanyDetails>();
    // Triggers stand in for a failing disk, whichever statement the save writes with.
    for (const char* event : {"INSERT", "UPDATE"})
        data::exec(db(), QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON "
                                        "tocsz_companydetails BEGIN SELECT RAISE(ABORT, "
                                        "'disk full'); END")
                             .arg(QLatin1String(event)));
    // Both triggers abort, so the save fails whether it updates or inserts. The database's text
    // must reach the one message, and the old row must be unchanged.
    save("New", "x");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("disk full"));
    EXPECT_EQ(firstRow(), QStringList({"Old", "addr"}));
}

// The store writes inside whatever transaction its caller holds: rolled back, the
// outer transaction takes the new record with it.
TEST_F(CompanyDetailsTest, TheStoreSavesInsideTheCallersTransaction)
{
    data::exec(db(), "INSERT INTO tocsz_companydetails VALUES ('Old', 'addr')");
    {
        // Leaving this block without commit() must undo the save, as the check after the block
        // shows.
        data::Transaction outer(db());
        reg::ProjectStore(db()).saveCompany({"New", "elsewhere"});
        EXPECT_EQ(firstRow(), QStringList({"New", "elsewhere"}));
    }
    EXPECT_EQ(firstRow(), QStringList({"Old", "addr"}));
    {
        data::Transaction outer(db());
        reg::ProjectStore(db()).saveCompany({"New", "elsewhere"});
        outer.commit();
    }
    EXPECT_EQ(firstRow(), QStringList({"New", "elsewhere"}));
    // One row: the committed save replaced "Old" instead of adding beside it.
    EXPECT_EQ(count("tocsz_companydetails"), 1);
}

} // namespace
