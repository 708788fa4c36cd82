#include "data/connection.h"
#include "data/query.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

const QString kMainMessage = QStringLiteral(
    "Database Server may not be Running or Wrong Parameters for UserId,PassWord or Service");
const QString kReportMessage = QStringLiteral(
    "Data base server may be not running or wrong parameters for user id,password or service");

QStringList items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

void addProject(QSqlDatabase& db, const QString& id, const QVariant& name)
{
    data::exec(db, QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name) "
                                  "VALUES (?, ?)"),
               {id, name});
}

TEST(Timeconnectionclass, OpensTheMainDatabaseAndReopensWhenOpen)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    EXPECT_FALSE(holder.isOpen());
    holder.Conopen();
    ASSERT_TRUE(holder.isOpen());
    addProject(holder.cn(), QStringLiteral("P1"), QStringLiteral("One"));
    holder.Conopen(); // reopening an open connection says nothing
    EXPECT_TRUE(holder.isOpen());
    EXPECT_TRUE(t.recorder().messages.isEmpty());
    EXPECT_EQ(t.endRequests, 0);
    EXPECT_EQ(data::scalar(holder.cn(), QStringLiteral("SELECT count(*) FROM project")).toInt(), 1);
}

// A file that cannot serve as the main database shows the message, ends the program
// and is left exactly as it was (a missing file is not created).
TEST(Timeconnectionclass, UnusableMainDatabaseEndsTheProgramAndLeavesTheFileAlone)
{
    const struct
    {
        const char* name;
        QByteArray content; // null: no file at all
    } cases[] = {
        {"missing", QByteArray()},
        {"empty", QByteArray("")},
        {"not a database", QByteArray("this is a plain text file, not a database\n")},
    };
    for (const auto& c : cases) {
        TestContext t(TestContext::Databases::None);
        const QString path = t.context().mainDatabasePath();
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        data::Timeconnectionclass holder(t.context());
        holder.Conopen();
        EXPECT_FALSE(holder.isOpen()) << c.name;
        ASSERT_EQ(t.recorder().messages.size(), 1) << c.name;
        EXPECT_EQ(t.recorder().messages[0].text, kMainMessage);
        EXPECT_EQ(t.recorder().messages[0].title, QStringLiteral("Information"));
        EXPECT_EQ(t.endRequests, 1) << c.name;
        EXPECT_NE(t.lastEndStatus, 0);
        if (c.content.isNull()) {
            EXPECT_FALSE(QFileInfo::exists(path)) << "a missing database must not be created";
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.content) << c.name;
        }
    }
}

TEST(AccessClass, MissingReportDatabaseSaysSoEachTimeButDoesNotEndTheProgram)
{
    TestContext t(TestContext::Databases::MainOnly);
    data::AccessClass holder(t.context());
    holder.Conopen();
    holder.Conopen();
    EXPECT_FALSE(holder.isOpen());
    EXPECT_EQ(t.recorder().texts(), QStringList({kReportMessage, kReportMessage}));
    EXPECT_EQ(t.recorder().messages[0].title, QStringLiteral("Information"));
    EXPECT_EQ(t.endRequests, 0);
    EXPECT_FALSE(QFileInfo::exists(t.context().reportDatabasePath()));
}

TEST(AccessClass, OpensTheReportDatabase)
{
    TestContext t;
    data::AccessClass holder(t.context());
    holder.Conopen();
    ASSERT_TRUE(holder.isOpen());
    EXPECT_EQ(data::scalar(holder.acn(), QStringLiteral("SELECT count(*) FROM "
                                                        "report_estimationdata"))
                  .toInt(),
              0);
}

TEST(ProjectNamesList, FillsNamesInStorageOrderWithOptionalAddNew)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    QComboBox box;
    holder.projectnames_list(&box, QString());
    EXPECT_EQ(items(box), QStringList{QStringLiteral("Add New")});
    holder.projectnames_list(&box, QStringLiteral("N"));
    EXPECT_TRUE(items(box).isEmpty());

    // Identifiers sort differently from storage order; names keep storage order.
    addProject(holder.cn(), QStringLiteral("Z9"), QStringLiteral("O'Brien's Café 50%"));
    addProject(holder.cn(), QStringLiteral("A1"), QStringLiteral("Alpha"));
    addProject(holder.cn(), QStringLiteral("M5"), QStringLiteral("Alpha"));
    holder.projectnames_list(&box, QString());
    EXPECT_EQ(items(box), QStringList({QStringLiteral("Add New"),
                                       QStringLiteral("O'Brien's Café 50%"),
                                       QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
    QListWidget list;
    holder.projectnames_list(&list, QStringLiteral("N"));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("O'Brien's Café 50%"));
}

TEST(ProjectNamesList, ErrorShowsTheDescriptionAndKeepsTheList)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    QComboBox box;
    box.addItem(QStringLiteral("kept"));
    holder.projectnames_list(&box, QString()); // connection never opened
    EXPECT_EQ(items(box), QStringList{QStringLiteral("kept")});
    ASSERT_EQ(t.recorder().messages.size(), 1);
    EXPECT_FALSE(t.recorder().messages[0].text.isEmpty());
}

TEST(Phasenames, ListsEachPhaseOfTheStandardTypeOnceWithoutBlanks)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    QSqlDatabase& db = holder.cn();
    data::exec(db, QStringLiteral("DELETE FROM tocsz_task_master"));
    const QVariantList rows[] = {
        {QStringLiteral("SDP"), QStringLiteral("Design"), QStringLiteral("t1")},
        {QStringLiteral("SDP"), QStringLiteral("Analysis"), QStringLiteral("t2")},
        {QStringLiteral("SDP"), QVariant(), QStringLiteral("t3")},
        {QStringLiteral("SDP"), QString(""), QStringLiteral("t4")},
        {QStringLiteral("sdp"), QStringLiteral("design"), QStringLiteral("t5")},
        {QStringLiteral("QMP"), QStringLiteral("Audit"), QStringLiteral("t6")},
        {QStringLiteral("SDP"), QStringLiteral("Analysis"), QStringLiteral("t7")},
        {QStringLiteral("SDP"), QStringLiteral("Testing"), QStringLiteral("t8")},
    };
    for (const QVariantList& r : rows)
        data::exec(db, QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype, "
                                      "foc_sz_phase, foc_sz_task) VALUES (?, ?, ?)"),
                   r);
    QComboBox box;
    box.addItem(QStringLiteral("old"));
    holder.Phasenames(&box, QStringLiteral("ignored"));
    EXPECT_EQ(items(box), QStringList({QStringLiteral("Design"), QStringLiteral("Analysis"),
                                       QStringLiteral("Testing")}));
}

TEST(Phasenames, ShippedPhasesComeInProcessOrder)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    QComboBox box;
    holder.Phasenames(&box);
    const QStringList phases = items(box);
    ASSERT_GE(phases.size(), 5);
    EXPECT_EQ(phases.mid(0, 5),
              QStringList({QStringLiteral("Requirements analysis"), QStringLiteral("Design"),
                           QStringLiteral("Construction"), QStringLiteral("Testing"),
                           QStringLiteral("Deployment")}));
}

TEST(CurrentUser, IsAlwaysEmpty)
{
    TestContext t;
    const base::CurrentUser& user = t.context().user;
    EXPECT_TRUE(user.userid.isEmpty());
    EXPECT_TRUE(user.username.isEmpty());
    EXPECT_TRUE(user.empgroup.isEmpty());
    EXPECT_TRUE(user.status.isEmpty());
    EXPECT_EQ(user.empid, 0);
}

TEST(ConnectionHolder, SeveralHoldersSeeEachOthersWrites)
{
    TestContext t;
    data::Timeconnectionclass a(t.context());
    data::Timeconnectionclass b(t.context());
    a.Conopen();
    b.Conopen();
    addProject(a.cn(), QStringLiteral("P1"), QStringLiteral("One"));
    EXPECT_EQ(data::scalar(b.cn(), QStringLiteral("SELECT foc_sz_project_name FROM project "
                                                  "WHERE foc_sz_project_id = ?"),
                           {QStringLiteral("p1")})
                  .toString(),
              QStringLiteral("One"));
}

} // namespace
