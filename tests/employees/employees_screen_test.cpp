#include "data/connection.h"
#include "data/query.h"
#include "data/server.h"
#include "employees/employees_screen.h"
#include "support/screen_test.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::Engine;

const QString kOnlyAdministrators =
    QStringLiteral("Only an administrator may change the employees: ask a user of the group "
                   "Administrator. Nothing was changed.");

// The screen opened in an MDI area over fresh databases, on the files and on a team
// database, with a second connection for arranging and checking rows.
class EmployeesScreenTest : public ::testing::TestWithParam<Engine>
{
protected:
    EmployeesScreenTest()
    {
        if (m_t.available())
            m_db.Conopen();
        m_area.resize(1000, 700);
        m_area.show();
        QApplication::setActiveWindow(&m_area);
    }
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
    }

    void open()
    {
        m_screen = new employees::EmployeesScreen(m_t.context());
        testing_support::openInMdi(m_area, m_screen);
    }
    template <class W> W* child(const QString& name)
    {
        return testing_support::child<W>(m_screen, name);
    }
    void type(const QString& userid, const QString& name, const QString& group,
              const QString& designation = {}, const QString& location = {}, int status = 0)
    {
        child<QLineEdit>("txt_userid")->setText(userid);
        child<QLineEdit>("txt_ename")->setText(name);
        child<QComboBox>("cmb_empgroup")->setEditText(group);
        child<QLineEdit>("txt_designation")->setText(designation);
        child<QLineEdit>("txt_location")->setText(location);
        child<QComboBox>("cmb_status")->setCurrentIndex(status);
    }
    void click(const QString& name) { testing_support::click(child<QPushButton>(name)); }
    void choose(int row)
    {
        // Choosing the row that is current already fills the boxes again as well.
        auto* list = child<QTreeWidget>("lvw_employees");
        list->setCurrentItem(nullptr);
        list->setCurrentItem(list->topLevelItem(row));
    }
    // Every employee as empid|userid|name|group|designation|location|status.
    QStringList stored()
    {
        return data::column(db(), "SELECT empid || '|' || userid || '|' || ename || '|' || "
                                  "coalesce(empgroup, '') || '|' || coalesce(designation, '') "
                                  "|| '|' || coalesce(location, '') || '|' || "
                                  "coalesce(status, '') FROM emptable ORDER BY empid");
    }
    QStringList listedIds()
    {
        QStringList out;
        auto* list = child<QTreeWidget>("lvw_employees");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(1);
        return out;
    }
    QSqlDatabase& db() { return m_db.cn(); }
    QStringList messages() { return m_t.recorder().texts(); }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_db{m_t.context()};
    QMdiArea m_area;
    employees::EmployeesScreen* m_screen = nullptr;
};

// The first user registers as administrator; employees are then added, changed and
// deleted through the boxes and the list, each user id once whatever its letter case.
TEST_P(EmployeesScreenTest, EmployeesAreAddedChangedAndDeletedWithUniqueUserIds)
{
    // Two projects of the single estimator, employee 0, allocated as they are added.
    data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                     "foc_sz_project_start_date) VALUES ('P1', 'Billing', '2026-01-05'), "
                     "('P2', 'Payroll', '2026-02-02')");
    m_t.context().user.userid = "asha";
    open();
    // An empty table offers the signed-in user id as the first administrator.
    EXPECT_EQ(child<QLineEdit>("txt_userid")->text(), "asha");
    EXPECT_EQ(child<QComboBox>("cmb_empgroup")->currentText(), "Administrator");
    child<QLineEdit>("txt_ename")->setText("Asha Rao");
    click("cmd_add");
    EXPECT_EQ(stored(), QStringList{"1|asha|Asha Rao|Administrator|||A"});
    EXPECT_EQ(m_t.context().user.empid, 1) << "the signed-in user is registered at once";
    EXPECT_EQ(m_t.context().user.empgroup, "Administrator");
    const auto allocated = [&](int empid) {
        return data::column(db(),
                            "SELECT foc_sz_project_id || '|' || foc_sz_allocated_date FROM "
                            "allocation WHERE foc_sz_empid = ? AND foc_sz_de_allocated_date IS "
                            "NULL ORDER BY foc_sz_project_id",
                            {empid});
    };
    EXPECT_EQ(allocated(1), QStringList({"P1|2026-03-15", "P2|2026-03-15"}))
        << "the first employee takes over the single estimator's projects";
    EXPECT_EQ(allocated(0), QStringList({"P1|2026-01-05", "P2|2026-02-02"}));

    type("ravi", "Ravi Kumar", "Developer", "Analyst", "Pune");
    click("cmd_add");
    EXPECT_TRUE(allocated(2).isEmpty()) << "only the first employee takes them over";
    type("RAVI", "Another Ravi", "Developer");
    click("cmd_add");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), "Another employee has the user id \"RAVI\" (letter case does "
                                  "not count). Nothing was saved.");
    EXPECT_EQ(child<QLineEdit>("txt_ename")->text(), "Another Ravi") << "what was typed is kept";

    const struct
    {
        const char* userid;
        const char* name;
        const char* message;
    } refused[] = {
        {"  ", "Nobody", "Type the employee's user id: the name they sign in with."},
        {"new", " ", "Type the employee's name."},
        {"two words", "Tw O", "A user id has no blanks: \"two words\" cannot be signed in with."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.userid);
        m_t.recorder().clear();
        type(r.userid, r.name, "Developer");
        click("cmd_add");
        EXPECT_EQ(messages(), QStringList{r.message});
    }
    EXPECT_EQ(stored(), QStringList({"1|asha|Asha Rao|Administrator|||A",
                                     "2|ravi|Ravi Kumar|Developer|Analyst|Pune|A"}));
    EXPECT_EQ(listedIds(), QStringList({"asha", "ravi"}));

    // Choosing a row fills the boxes; Change keeps the employee number, and the row's
    // own user id in another case is no clash.
    m_t.recorder().clear();
    choose(1);
    EXPECT_EQ(child<QLineEdit>("txt_ename")->text(), "Ravi Kumar");
    EXPECT_EQ(child<QLineEdit>("txt_location")->text(), "Pune");
    child<QLineEdit>("txt_userid")->setText("Ravi");
    child<QComboBox>("cmb_status")->setCurrentIndex(1);
    click("cmd_change");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(stored().last(), "2|Ravi|Ravi Kumar|Developer|Analyst|Pune|D");
    // Changing to another employee's id is refused, and so is adding the chosen
    // employee's own id a second time.
    choose(1);
    child<QLineEdit>("txt_userid")->setText("ASHA");
    click("cmd_change");
    EXPECT_EQ(messages().size(), 1);
    choose(1);
    click("cmd_add");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().value(1), "Another employee has the user id \"Ravi\" (letter case does "
                                   "not count). Nothing was saved.");
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(stored().last(), "2|Ravi|Ravi Kumar|Developer|Analyst|Pune|D");

    // Delete asks first; Cancel keeps the row.
    m_t.recorder().clear();
    choose(1);
    m_t.recorder().answers = {base::MessageService::Answer::Cancel};
    click("cmd_delete");
    EXPECT_EQ(messages(), QStringList{"Delete the employee Ravi (Ravi Kumar)?"});
    EXPECT_EQ(stored().size(), 2);
    choose(1);
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("cmd_delete");
    EXPECT_EQ(stored(), QStringList{"1|asha|Asha Rao|Administrator|||A"});
    EXPECT_EQ(listedIds(), QStringList{"asha"});
}

// The only administrator is neither deleted nor moved to another group while other
// employees remain: nobody could change the employees again. The last employee of all
// may go, which leaves the single estimator of the files.
TEST_P(EmployeesScreenTest, TheOnlyAdministratorStaysUntilTheLastEmployeeGoes)
{
    const QString refusal = "boss is the only administrator: without one nobody could change "
                            "the employees any more. Make someone else an administrator first. "
                            "Nothing was changed.";
    data::exec(db(), "INSERT INTO emptable (empid, userid, ename, empgroup, status) VALUES "
                     "(1, 'boss', 'Boss', 'Administrator', 'A'), (2, 'kai', 'Kai', 'Developer', "
                     "'A')");
    m_t.context().user = {"boss", "Boss", "Administrator", "A", 1};
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    open();
    choose(0);
    child<QComboBox>("cmb_empgroup")->setEditText("Developer");
    click("cmd_change");
    choose(0);
    click("cmd_delete");
    // Leaving the organisation is no way out either: someone who left administers nothing.
    choose(0);
    auto* status = child<QComboBox>("cmb_status");
    status->setCurrentIndex(status->findData("D"));
    ASSERT_EQ(status->currentText(), QStringLiteral("D - left the organisation"));
    click("cmd_change");
    EXPECT_EQ(messages(), QStringList({refusal, refusal, refusal}));
    EXPECT_EQ(stored(), QStringList({"1|boss|Boss|Administrator|||A", "2|kai|Kai|Developer|||A"}));
    // With a second administrator, the first may step down.
    m_t.recorder().clear();
    choose(1);
    child<QComboBox>("cmb_empgroup")->setEditText("ADMINISTRATOR");
    click("cmd_change");
    choose(0);
    child<QComboBox>("cmb_empgroup")->setEditText("Developer");
    click("cmd_change");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(stored(), QStringList({"1|boss|Boss|Developer|||A", "2|kai|Kai|ADMINISTRATOR|||A"}));
    // The last employee of all may be deleted.
    data::exec(db(), "DELETE FROM emptable WHERE empid = 1");
    m_t.context().user = {"kai", "Kai", "ADMINISTRATOR", "A", 2};
    m_area.closeAllSubWindows();
    open();
    choose(0);
    m_t.recorder().answers = {base::MessageService::Answer::Ok};
    click("cmd_delete");
    EXPECT_EQ(messages(), QStringList{"Delete the employee kai (Kai)?"});
    EXPECT_TRUE(stored().isEmpty());
}

// An employee with booked time is not deleted: their hours would lose their person.
TEST_P(EmployeesScreenTest, AnEmployeeWithBookedTimeIsNotDeleted)
{
    data::exec(db(), "INSERT INTO emptable (empid, userid, ename, empgroup, status) VALUES "
                     "(1, 'boss', 'Boss', 'Administrator', 'A'), (2, 'kai', 'Kai', 'Developer', "
                     "'A')");
    data::exec(db(), "INSERT INTO timesheets (ts_empid, ts_prjid, ts_fordate, ts_totaltime) "
                     "VALUES (2, 'P1', '2026-03-02', 4)");
    m_t.context().user = {"boss", "Boss", "Administrator", "A", 1};
    open();
    choose(1);
    click("cmd_delete");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("Nothing was deleted"))
        << messages().first().toStdString();
    EXPECT_EQ(stored().size(), 2);
}

// On the files only an administrator changes the employees once there are any. On a
// team database the server's roles decide: a member of veltrano_user is refused by the
// server, whatever group the employees table gives them, and told so plainly.
TEST_P(EmployeesScreenTest, OnlyAnAdministratorChangesTheEmployees)
{
    data::exec(db(), "INSERT INTO emptable (empid, userid, ename, empgroup, status) VALUES "
                     "(1, 'boss', 'Boss', 'Administrator', 'A'), (2, 'kai', 'Kai', 'Developer', "
                     "'A')");
    if (GetParam() == Engine::Server) {
        // The screen connects as a clerk of the team, registered as an administrator.
        std::optional<data::ServerAddress> address =
            data::ServerAddress::parse(m_t.context().server());
        ASSERT_TRUE(address);
        const QString clerk = "empclerk_" + address->database.section('_', 2);
        data::exec(db(), QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE veltrano_user").arg(clerk));
        address->user = clerk;
        m_t.context().setServer(address->toUrl());
        m_t.context().user = {clerk, "Clerk", "Administrator", "A", 3};
        open();
        type("lee", "Lee", "Developer");
        click("cmd_add");
        choose(1);
        m_t.recorder().answers = {base::MessageService::Answer::Ok};
        click("cmd_delete");
        ASSERT_EQ(messages().size(), 3) << messages().join('|').toStdString();
        EXPECT_TRUE(messages()[0].contains("only members of veltrano_admin"))
            << messages()[0].toStdString();
        EXPECT_EQ(messages()[1], "Delete the employee kai (Kai)?");
        EXPECT_TRUE(messages()[2].contains("only members of veltrano_admin"));
        EXPECT_EQ(stored(),
                  QStringList({"1|boss|Boss|Administrator|||A", "2|kai|Kai|Developer|||A"}));
        m_area.closeAllSubWindows();
        return;
    }
    m_t.context().user = {"kai", "Kai", "Developer", "A", 2};
    open();
    EXPECT_TRUE(child<QLineEdit>("txt_userid")->text().isEmpty())
        << "no one is offered once there are employees";
    type("lee", "Lee", "Developer");
    click("cmd_add");
    choose(0);
    child<QLineEdit>("txt_ename")->setText("Changed");
    click("cmd_change");
    choose(0);
    click("cmd_delete");
    EXPECT_EQ(messages(),
              QStringList({kOnlyAdministrators, kOnlyAdministrators, kOnlyAdministrators}));
    EXPECT_EQ(stored(), QStringList({"1|boss|Boss|Administrator|||A", "2|kai|Kai|Developer|||A"}));
    // The same user in the group Administrator may.
    m_t.recorder().clear();
    m_t.context().user.empgroup = "administrator";
    type("lee", "Lee", "Developer");
    click("cmd_add");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_EQ(stored().size(), 3);
}

// A refusal from the database (a failing write) is shown and changes nothing.
TEST_P(EmployeesScreenTest, AWriteTheDatabaseRefusesIsShownAndChangesNothing)
{
    open();
    testing_support::refuseWrites(db(), "INSERT", "emptable",
                                  "permission denied for table emptable");
    type("ann", "Ann", "Administrator");
    click("cmd_add");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("veltrano_admin")) << messages().first().toStdString();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(child<QLineEdit>("txt_ename")->text(), "Ann");
}

INSTANTIATE_TEST_SUITE_P(Engines, EmployeesScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
