#include "data/connection.h"
#include "data/query.h"
#include "data/server.h"
#include "support/test_context.h"
#include "tracking/people.h"
#include "tracking/user_projects.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

using testing_support::Engine;
using tracking::Standing;

const QString kNotFound = QStringLiteral("User Id not found - contact Administrator");

class PeopleTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    void addEmployee(qint64 empid, const QString& userid, const QString& name, const QString& group,
                     const QVariant& status)
    {
        data::exec(db(),
                   "INSERT INTO emptable (empid, userid, ename, empgroup, status) VALUES (?, ?, "
                   "?, ?, ?)",
                   {empid, userid, name, group, status});
    }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

// A user id is looked up in the employees table: the standing, and what the context's
// user then holds.
TEST_P(PeopleTest, AUserIdIsLookedUpIgnoringLetterCase)
{
    const struct
    {
        const char* name;
        bool withEmployees;
        QString userid;
        Standing standing;
        QString user; // userid|username|empgroup|status|empid
    } cases[] = {
        {"no employees at all: the single estimator", false, "ann", Standing::NoEmployees,
         "ann||||0"},
        {"registered, same case", true, "ann", Standing::Registered,
         "ann|Ann Lee|Administrator|A|3"},
        {"registered, other case", true, "ANN", Standing::Registered,
         "ann|Ann Lee|Administrator|A|3"},
        {"registered in capitals", true, "bob", Standing::Registered, "BOB|Bob Ray|Developer|I|4"},
        {"status carried as stored, even blank", true, "cy", Standing::Registered,
         "cy|Cy Po|Project Manager||9"},
        // Someone who left is nobody in particular: employee 0, no group.
        {"left the organisation", true, "Lee", Standing::Left, "lee||||0"},
        {"not registered", true, "dee", Standing::NotRegistered, "dee||||0"},
        {"a part of an id is not the id", true, "an", Standing::NotRegistered, "an||||0"},
        {"the empty id finds nobody", true, "", Standing::NotRegistered, "||||0"},
    };
    bool added = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withEmployees && !added) {
            addEmployee(3, "ann", "Ann Lee", "Administrator", "A");
            addEmployee(4, "BOB", "Bob Ray", "Developer", "I");
            addEmployee(9, "cy", "Cy Po", "Project Manager", QVariant());
            addEmployee(8, "lee", "Lee Sun", "Administrator", " d");
            addEmployee(5, "ANN", "A second row of the id", "Developer", "A");
            added = true;
        }
        const tracking::Person p = tracking::lookUpPerson(db(), c.userid);
        EXPECT_EQ(p.standing, c.standing);
        const base::CurrentUser& u = p.user;
        EXPECT_EQ(
            QStringList({u.userid, u.username, u.empgroup, u.status, QString::number(u.empid)})
                .join('|'),
            c.user);
    }
}

// The tracking screens' lookup: silent for the single estimator and for a registered
// user, who gets their own employee number; a user the employees do not know is told
// how to be registered and works as employee 0.
TEST_P(PeopleTest, OnlyAnUnregisteredUserIsToldHowToRegister)
{
    base::AppContext& context = m_t.context();
    context.user.userid = "nina";
    EXPECT_EQ(tracking::lookUpUser(context, db()), 0);
    EXPECT_TRUE(m_t.recorder().texts().isEmpty());

    addEmployee(2, "raj", "Raj", "Developer", "A");
    EXPECT_EQ(tracking::lookUpUser(context, db()), 0);
    ASSERT_EQ(m_t.recorder().texts().size(), 1);
    const QString shown = m_t.recorder().texts().first();
    EXPECT_TRUE(shown.startsWith(kNotFound + "\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"nina\"")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Tools > Maintain Employees")) << shown.toStdString();
    EXPECT_EQ(shown, tracking::notRegisteredMessage("nina"));

    // Registered while the program runs: found at the next lookup, by any case.
    m_t.recorder().clear();
    addEmployee(7, "NINA", "Nina", "Administrator", "A");
    EXPECT_EQ(tracking::lookUpUser(context, db()), 7);
    EXPECT_TRUE(m_t.recorder().texts().isEmpty());
    EXPECT_EQ(context.user.username, "Nina");
    EXPECT_EQ(context.user.empgroup, "Administrator");

    // Once she has left the organisation she is told so, and works as employee 0.
    m_t.recorder().clear();
    data::exec(db(), "UPDATE emptable SET status = 'D' WHERE empid = 7");
    EXPECT_EQ(tracking::lookUpUser(context, db()), 0);
    EXPECT_EQ(m_t.recorder().texts(), QStringList{tracking::leftMessage("NINA")});
    EXPECT_TRUE(tracking::leftMessage("NINA").startsWith(kNotFound + "\n"));
    EXPECT_FALSE(context.user.isAdministrator());
}

// Signing in takes the user id the database sees: the operating-system login name on
// the files, the server's session user on a team database.
TEST_P(PeopleTest, SigningInTakesTheUserTheDatabaseSees)
{
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const QString expected = GetParam() == Engine::Files
                                 ? QString::fromLocal8Bit(entry->pw_name)
                                 : data::scalar(db(), "SELECT session_user").toString();
    EXPECT_EQ(data::signedInUser(db()), expected);
    addEmployee(12, expected.toUpper(), "Me", "Administrator", "A");
    base::AppContext& context = m_t.context();
    EXPECT_EQ(tracking::signIn(context, db()), Standing::Registered);
    EXPECT_EQ(context.user.empid, 12);
    EXPECT_EQ(context.user.userid, expected.toUpper());
    data::exec(db(), "DELETE FROM emptable");
    addEmployee(13, "someone-else", "Other", "Developer", "A");
    EXPECT_EQ(tracking::signIn(context, db()), Standing::NotRegistered);
    EXPECT_EQ(context.user.empid, 0);
    EXPECT_EQ(context.user.userid, expected);
    EXPECT_TRUE(context.user.empgroup.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, PeopleTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
