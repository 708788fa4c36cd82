/*
 * Tests the kit list fillers against a test database: projectnames_list puts project names into a
 * combo box or a list view, Phasenames puts phase names into a combo box, and guarded runs a store
 * read and reports a failure through the message service. Each test opens a Timeconnectionclass on
 * a fresh TestContext, shapes the tables with data::exec, reads through reg::ProjectStore or
 * taskbased::TaskStore and checks the resulting items or recorded messages. The failure test calls
 * a filler only after guarded returned a value, as the screens do, so a failed read never reaches
 * the list.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/taskbased/taskbased_store.h"
#include "kit/db_failure.h"
#include "kit/list_fillers.h"
#include "register/project_store.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QListView>

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// Collects every item text in row order, so a whole box can be compared with one EXPECT_EQ.
QStringList items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// Positional insert of the identifier then the name; the name is bound as the QVariant given.
void addProject(QSqlDatabase& db, const QString& id, const QVariant& name)
{
    data::exec(db,
               QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name) "
                              "VALUES (?, ?)"),
               {id, name});
}

TEST(ProjectNamesList, FillsNamesInStorageOrderWithOptionalAddNew)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    const reg::ProjectStore store(holder.cn());
    QComboBox box;
    // On an empty table an empty third argument gives just Add New, while N gives nothing, so the
    // third argument alone decides the leading entry.
    kit::projectnames_list(&box, store.names(), QString());
    EXPECT_EQ(items(box), QStringList{QStringLiteral("Add New")});
    kit::projectnames_list(&box, store.names(), QStringLiteral("N"));
    EXPECT_TRUE(items(box).isEmpty());

    // Identifiers sort differently from storage order; names keep storage order.
    addProject(holder.cn(), QStringLiteral("Z9"), QStringLiteral("O'Brien's Café 50%"));
    addProject(holder.cn(), QStringLiteral("A1"), QStringLiteral("Alpha"));
    // A second Alpha under another identifier; both appear in the list, so names are not made
    // unique.
    addProject(holder.cn(), QStringLiteral("M5"), QStringLiteral("Alpha"));
    kit::projectnames_list(&box, store.names(), QString());
    EXPECT_EQ(items(box),
              QStringList({QStringLiteral("Add New"), QStringLiteral("O'Brien's Café 50%"),
                           QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
    // A list view gets the names as one model; filling it again replaces them.
    QListView list;
    // A first fill with a stale one-row model, then a second whose three rows replace it; N leaves
    // out Add New, so row 0 is the first project.
    kit::projectnames_list(&list, {QStringLiteral("old")}, QStringLiteral("N"));
    kit::projectnames_list(&list, store.names(), QStringLiteral("N"));
    ASSERT_EQ(list.model()->rowCount(), 3);
    EXPECT_EQ(list.model()->index(0, 0).data().toString(), QStringLiteral("O'Brien's Café 50%"));
    EXPECT_EQ(list.model()->index(2, 0).data().toString(), QStringLiteral("Alpha"));
}

// A failed read, run as the screens run it (guarded, then filled only when it
// succeeded), shows the database's description alone (critical icon, OK, the
// application's title) and leaves the list as it was, for either list and whether
// the connection is closed or the statement fails.
TEST(ListFillers, AFailureShowsTheDescriptionAndKeepsTheList)
{
    using Fill = void (*)(data::Timeconnectionclass&, QComboBox*);
    // Captureless lambdas are needed to convert to the Fill function pointer, so they reach the
    // current message service through this static, set for each case before its fill runs.
    static base::MessageService* messages = nullptr;
    const struct
    {
        const char* name;
        Fill fill;
        const char* droppedTable; // null: the connection is never opened
        const char* description;
    } cases[] = {
        {"project names, closed",
         [](data::Timeconnectionclass& cn, QComboBox* box) {
             if (const auto names =
                     kit::guarded(*messages, [&] { return reg::ProjectStore(cn.cn()).names(); }))
                 kit::projectnames_list(box, *names, QString());
         },
         nullptr, "The database connection is not open."},
        {"project names, no table",
         [](data::Timeconnectionclass& cn, QComboBox* box) {
             if (const auto names =
                     kit::guarded(*messages, [&] { return reg::ProjectStore(cn.cn()).names(); }))
                 kit::projectnames_list(box, *names, QStringLiteral("N"));
         },
         "project", "no such table: project"},
        {"phases, closed",
         [](data::Timeconnectionclass& cn, QComboBox* box) {
             if (const auto phases = kit::guarded(
                     *messages, [&] { return taskbased::TaskStore(cn.cn()).standardPhases(); }))
                 kit::Phasenames(box, *phases);
         },
         nullptr, "The database connection is not open."},
        {"phases, no table",
         [](data::Timeconnectionclass& cn, QComboBox* box) {
             if (const auto phases = kit::guarded(
                     *messages, [&] { return taskbased::TaskStore(cn.cn()).standardPhases(); }))
                 kit::Phasenames(box, *phases);
         },
         "tocsz_task_master", "no such table: tocsz_task_master"},
    };
    // A new TestContext per case, so the recorder holds only the messages of that case.
    for (const auto& c : cases) {
        TestContext t;
        messages = &t.context().messages();
        data::Timeconnectionclass holder(t.context());
        // With no table named, Conopen is skipped and the read meets a closed connection;
        // otherwise the connection opens and the table is dropped so the statement fails.
        if (c.droppedTable) {
            holder.Conopen();
            data::exec(holder.cn(), QStringLiteral("DROP TABLE ") + QLatin1String(c.droppedTable));
        }
        QComboBox box;
        // Items placed before the fill; they must survive, showing that a failed read leaves the
        // box as it was.
        box.addItems({QStringLiteral("kept"), QStringLiteral("too")});
        c.fill(holder, &box);
        EXPECT_EQ(items(box), QStringList({QStringLiteral("kept"), QStringLiteral("too")}))
            << c.name;
        // Exactly one message: guarded reports the failure once and the filler never runs.
        ASSERT_EQ(t.recorder().messages.size(), 1) << c.name;
        const base::MessageService::Message& shown = t.recorder().messages[0];
        EXPECT_TRUE(shown.text.contains(QLatin1String(c.description)))
            << c.name << ": " << shown.text.toStdString();
        EXPECT_TRUE(shown.title.isEmpty()) << c.name;
        EXPECT_EQ(shown.icon, base::MessageService::Icon::Critical) << c.name;
        EXPECT_EQ(shown.buttons, base::MessageService::Buttons::Ok) << c.name;
    }
}

TEST(StandardPhases, ListsEachPhaseOfTheStandardTypeOnceWithoutBlanks)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    QSqlDatabase& db = holder.cn();
    // Clears the shipped rows so that only the eight below are seen.
    data::exec(db, QStringLiteral("DELETE FROM tocsz_task_master"));
    // Rows are type, phase and task. Only SDP rows count: QMP adds nothing, the lowercase sdp row
    // adds no entry, the null and empty phases are dropped, and the repeated Analysis appears
    // once, leaving Design, Analysis, Testing in the order their rows were inserted.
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
        data::exec(db,
                   QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype, "
                                  "foc_sz_phase, foc_sz_task) VALUES (?, ?, ?)"),
                   r);
    QComboBox box;
    // Must be replaced rather than kept ahead of the phases.
    box.addItem(QStringLiteral("old"));
    kit::Phasenames(&box, taskbased::TaskStore(db).standardPhases());
    EXPECT_EQ(items(box), QStringList({QStringLiteral("Design"), QStringLiteral("Analysis"),
                                       QStringLiteral("Testing")}));
}

TEST(StandardPhases, ShippedPhasesComeInProcessOrder)
{
    TestContext t;
    data::Timeconnectionclass holder(t.context());
    holder.Conopen();
    // Reads the shipped task master without clearing it; only the first five phases are compared,
    // so phases after Deployment do not affect the result.
    const QStringList phases = taskbased::TaskStore(holder.cn()).standardPhases();
    ASSERT_GE(phases.size(), 5);
    EXPECT_EQ(phases.mid(0, 5),
              QStringList({QStringLiteral("Requirements analysis"), QStringLiteral("Design"),
                           QStringLiteral("Construction"), QStringLiteral("Testing"),
                           QStringLiteral("Deployment")}));
}

} // namespace
