/*
 * Tests team database selection. The server address comes from --server on the command line, is
 * remembered per user in QSettings under "teamDatabase/server" until forgotten, and is named for
 * display by placeName. Server tests skip when no ServerDatabase is available; otherwise they
 * check addresses against a live server and move a MainWindow from local files to the server and
 * back, signing the user in again on each move.
 */
#include "app/main_window.h"
#include "app/team_database.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/server.h"
#include "kit/screen_registry.h"
#include "support/screen_test.h"
#include "support/test_context.h"
#include "support/test_server.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using testing_support::child;

namespace {

TEST(TeamDatabase, TheCommandLineNamesTheServer)
{
    // Both "--server X" and "--server=X" are accepted, other options are skipped, and a trailing
    // "--server" with no address yields an empty string.
    const struct
    {
        QStringList arguments;
        const char* server;
    } cases[] = {
        {{"veltrano"}, ""},
        {{"veltrano", "--server", "postgresql://db/office"}, "postgresql://db/office"},
        {{"veltrano", "--server=postgresql://db/office"}, "postgresql://db/office"},
        {{"veltrano", "--check-start", "--server", "postgresql://db/x"}, "postgresql://db/x"},
        {{"veltrano", "--server"}, ""}, // no address follows
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::serverArgument(c.arguments), QString::fromUtf8(c.server))
            << c.arguments.join(' ').toStdString();
}

TEST(TeamDatabase, TheChoiceIsRememberedPerUserUntilForgotten)
{
    {
        // The address is remembered through one QSettings object and read through a new one, so
        // the value must be stored in the settings rather than held in the object. An empty
        // address is named "Local files"; a URL is named from its database and host.
        QSettings settings;
        app::TeamDatabaseSetting(settings).remember("postgresql://db/office");
    }
    QSettings settings;
    app::TeamDatabaseSetting setting(settings);
    EXPECT_EQ(setting.server(), "postgresql://db/office");
    setting.forget();
    EXPECT_TRUE(QSettings().value("teamDatabase/server").toString().isEmpty());
    EXPECT_EQ(app::placeName(""), "Local files");
    EXPECT_EQ(app::placeName("postgresql://db.example.org/office"),
              "Team database office on db.example.org");
}

class TeamDatabaseServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test in this fixture is skipped, with the reason, when the server cannot be
        // reached.
        if (!m_server.available())
            GTEST_SKIP() << m_server.whyNot().toStdString();
    }
    QString url() const { return m_server.address().toUrl(); }

    testing_support::ServerDatabase m_server;
};

// An address is used only once it names a server that answers and a database that
// holds Veltrano's data; each refusal says why.
TEST_F(TeamDatabaseServerTest, AnAddressIsCheckedBeforeItIsUsed)
{
    EXPECT_TRUE(app::checkServer("db/office").contains("postgresql://"));
    data::ServerAddress nowhere = m_server.address();
    nowhere.host += QStringLiteral("-missing");
    EXPECT_FALSE(app::checkServer(nowhere.toUrl()).isEmpty());
    EXPECT_TRUE(app::checkServer(url()).contains("veltrano-db create --server"))
        << app::checkServer(url()).toStdString();
    data::ensureServerSchema(m_server.db());
    EXPECT_EQ(app::checkServer(url()), QString());
}

// File > Connect to a Team Database asks for the address, refuses one it cannot use
// (the dialog stays open), and once connected the window says where the data lives,
// the choice is remembered, and "Use Local Files" goes back.
TEST_F(TeamDatabaseServerTest, TheMainWindowMovesToTheTeamDatabaseAndBack)
{
    data::ensureServerSchema(m_server.db());
    testing_support::TestContext t;
    kit::ScreenRegistry registry;
    app::MainWindow window(t.context(), registry);
    window.load();
    window.show();
    auto* place = child<QLabel>(&window, "sbPlace");
    EXPECT_EQ(place->text(), "Local files");
    EXPECT_FALSE(child<QAction>(&window, "mnuLocalFiles")->isEnabled());

    child<QAction>(&window, "mnuConnect")->trigger();
    auto* dialog = child<QDialog>(&window, "frmConnect");
    child<QLineEdit>(dialog, "txtServer")->setText("postgresql://");
    child<QPushButton>(dialog, "cmdConnect")->click();
    ASSERT_EQ(t.recorder().messages.size(), 1);
    EXPECT_TRUE(t.recorder().texts().first().startsWith("Veltrano cannot use the team database"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(t.context().server().isEmpty());

    child<QLineEdit>(dialog, "txtServer")->setText(url());
    child<QPushButton>(dialog, "cmdConnect")->click();
    EXPECT_EQ(t.recorder().messages.size(), 1);
    EXPECT_EQ(t.context().server(), url());
    EXPECT_EQ(place->text(), app::placeName(url()));
    EXPECT_TRUE(window.windowTitle().contains(app::placeName(url())));
    EXPECT_EQ(QSettings().value("teamDatabase/server").toString(), url());
    // The window shows confirmations in its status bar.
    EXPECT_EQ(child<QLabel>(&window, "sbStatus")->text(), "Connected: " + app::placeName(url()));
    EXPECT_TRUE(child<QAction>(&window, "mnuLocalFiles")->isEnabled());

    child<QAction>(&window, "mnuLocalFiles")->trigger();
    EXPECT_TRUE(t.context().server().isEmpty());
    EXPECT_EQ(place->text(), "Local files");
    EXPECT_EQ(window.windowTitle(), "Veltrano");
    EXPECT_TRUE(QSettings().value("teamDatabase/server").toString().isEmpty());
    EXPECT_EQ(t.endRequests, 0);
}

// The main window signs in whoever works on the place it opens: the login name on
// the files, the session user on the team database, each looked up among that place's
// own employees when the window starts and each time it moves.
TEST_F(TeamDatabaseServerTest, TheUserIsSignedInAgainOnEachPlace)
{
    data::ensureServerSchema(m_server.db());
    const QString sessionUser = data::signedInUser(m_server.db());
    // The server row stores the session user upper-cased, and the test still expects that employee
    // (21) to be signed in on the server.
    data::exec(m_server.db(),
               "INSERT INTO emptable (empid, userid, ename, empgroup) VALUES (21, ?, 'On the "
               "server', 'Developer')",
               {sessionUser.toUpper()});
    testing_support::TestContext t;
    QString login;
    {
        data::Timeconnectionclass cn(t.context());
        cn.Conopen();
        login = data::signedInUser(cn.cn());
        data::exec(cn.cn(),
                   "INSERT INTO emptable (empid, userid, ename, empgroup) VALUES (4, ?, 'On the "
                   "files', 'Administrator')",
                   {login});
    }
    kit::ScreenRegistry registry;
    app::MainWindow window(t.context(), registry);
    window.load();
    window.show();
    // On local files, the login name matches employee 4, whose Administrator group makes
    // isAdministrator true. On the server, employee 21's Developer group makes it false. Going
    // back to local files signs employee 4 in again, and no message is shown at any point.
    EXPECT_EQ(t.context().user.empid, 4);
    EXPECT_EQ(t.context().user.username, "On the files");
    EXPECT_TRUE(t.context().user.isAdministrator());

    child<QAction>(&window, "mnuConnect")->trigger();
    auto* dialog = child<QDialog>(&window, "frmConnect");
    child<QLineEdit>(dialog, "txtServer")->setText(url());
    child<QPushButton>(dialog, "cmdConnect")->click();
    ASSERT_EQ(t.context().server(), url());
    EXPECT_EQ(t.context().user.empid, 21);
    EXPECT_EQ(t.context().user.username, "On the server");
    EXPECT_FALSE(t.context().user.isAdministrator());

    child<QAction>(&window, "mnuLocalFiles")->trigger();
    EXPECT_EQ(t.context().user.empid, 4);
    EXPECT_EQ(t.context().user.userid, login);
    EXPECT_TRUE(t.recorder().texts().isEmpty()) << t.recorder().texts().join('|').toStdString();
}

} // namespace
