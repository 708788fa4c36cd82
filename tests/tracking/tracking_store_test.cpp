/*
 * Runs each store check once per engine, on the files and on a team database, skipping an engine
 * that is not available. The checks cover the trigger that allocates new projects to employee 0,
 * the allocated-project list, user look-up, reads of projects, work breakdown, the task master and
 * employee names, filling the project combo, and staging register lines for the tracking viewer.
 * The report connection opened by the print tests reads the same staging rows that printRegister
 * writes.
 */
#include "data/connection.h"
#include "data/query.h"
#include "kit/tracking_reports.h"
#include "support/test_context.h"
#include "tracking/tracking_store.h"
#include "tracking/user_projects.h"

#include <QComboBox>
#include <QCompleter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

const QString kUserNotFound = QStringLiteral("User Id not found - contact Administrator");
const QString kWrongIds =
    QStringLiteral("Allocation table contains wrong Project ids. Please contact Administrator");

// Each case runs on the files and on a team database.
class TrackingStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // An unavailable engine skips the test instead of failing it; otherwise the tracking
        // connection is opened before the body runs.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
    }

    QSqlDatabase& db() { return m_cn.cn(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { data::exec(db(), sql, binds); }
    void addProject(const QString& id, const QString& name)
    {
        exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
             "foc_sz_project_start_date) VALUES (?, ?, '2026-01-05')",
             {id, name});
    }
    QStringList allocationsOf0()
    {
        // Lists only current allocations of employee 0, in insertion order, each as project,
        // allocating employee and allocation date, with a dash for a missing date.
        return data::column(db(), "SELECT foc_sz_project_id || '|' || foc_sz_allocated_by || '|' "
                                  "|| coalesce(foc_sz_allocated_date, '-') FROM allocation "
                                  "WHERE foc_sz_empid = 0 AND foc_sz_de_allocated_date IS NULL "
                                  "ORDER BY rowid");
    }

    // m_t is declared before m_cn because m_cn is built from m_t's context; reversing the two
    // would build the connection from an unconstructed context.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

// Every new project is allocated to employee 0, the one user of this product, in
// the statement that adds it.
TEST_P(TrackingStoreTest, ANewProjectIsAllocatedToEmployee0)
{
    addProject("P1", "Billing");
    addProject("P2", "O'Brien's Shop");
    // The trigger uses the project's start date as the allocation date and 0 as the allocating
    // employee.
    EXPECT_EQ(allocationsOf0(), QStringList({"P1|0|2026-01-05", "P2|0|2026-01-05"}));
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM allocation").toInt(), 2);
    // A project whose current allocation is already there does not get a second one.
    exec("DELETE FROM project WHERE foc_sz_project_id = 'P1'");
    // P1's allocation outlives its project, and the new id differs only in case, so no second
    // allocation is made.
    addProject("p1", "Billing again");
    EXPECT_EQ(allocationsOf0(), QStringList({"P1|0|2026-01-05", "P2|0|2026-01-05"}));
}

TEST_P(TrackingStoreTest, AllocatedProjectsComeOnceEachInStoredOrderWithMissingOnesMarked)
{
    addProject("P2", "Payroll");
    addProject("P1", "Billing");
    // GONE is allocated but has no project row, and p2 repeats P2 in another case; P3 has a
    // de-allocated row before the trigger adds a current one.
    exec("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid) VALUES ('GONE', 0)");
    exec("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid) VALUES ('p2', 0)");
    exec("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid, foc_sz_de_allocated_date) "
         "VALUES ('P3', 0, '2026-02-01')");
    addProject("P3", "Closed for 0"); // allocated again by the trigger: current
    exec("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid) VALUES ('P4', 5)");
    addProject("P4", "Someone else's");
    const QList<tracking::AllocatedProject> projects =
        tracking::TrackingStore(db()).allocatedProjects(0);
    QStringList shown;
    for (const auto& p : projects)
        shown << p.id + "=" + p.name.value_or("(missing)");
    // Projects come in allocation order, each once ignoring case, a missing one has no name, and
    // the de-allocated P3 row does not add a second entry.
    EXPECT_EQ(shown, QStringList({"P2=Payroll", "P1=Billing", "GONE=(missing)", "P3=Closed for 0",
                                  "P4=Someone else's"}));
    exec("DELETE FROM allocation WHERE foc_sz_project_id IN ('P3', 'P4') AND "
         "foc_sz_de_allocated_date IS NULL AND foc_sz_empid = 0");
    QStringList ids;
    for (const auto& p : tracking::TrackingStore(db()).allocatedProjects(0))
        ids << p.id;
    // With their current allocations deleted, P3 and P4 drop out for employee 0, while employee 5
    // still has P4.
    EXPECT_EQ(ids, QStringList({"P2", "P1", "GONE"}));
    ASSERT_EQ(tracking::TrackingStore(db()).allocatedProjects(5).size(), 1);
}

TEST_P(TrackingStoreTest, TheUserIsFoundByIdentifierIgnoringCaseOrIsEmployee0)
{
    // With no employees at all the single estimator is employee 0 and told nothing.
    EXPECT_EQ(tracking::lookUpUser(m_t.context(), db()), 0);
    EXPECT_TRUE(m_t.recorder().texts().isEmpty());
    EXPECT_FALSE(tracking::TrackingStore(db()).hasEmployees());
    exec("INSERT INTO emptable (empid, ename, userid) VALUES (9, 'Nina', 'NINA')");
    EXPECT_TRUE(tracking::TrackingStore(db()).hasEmployees());
    // The user id is matched ignoring case, but neither an empty nor a partial id matches.
    const auto nina = tracking::TrackingStore(db()).employeeOfUser("nina");
    ASSERT_TRUE(nina);
    EXPECT_EQ(nina->empid, 9);
    EXPECT_EQ(nina->username, "Nina");
    EXPECT_FALSE(tracking::TrackingStore(db()).employeeOfUser(""));
    EXPECT_FALSE(tracking::TrackingStore(db()).employeeOfUser("nin"));
    // Now that employees are kept, the empty user id is not registered and is told so.
    EXPECT_EQ(tracking::lookUpUser(m_t.context(), db()), 0);
    EXPECT_EQ(m_t.recorder().texts().size(), 1);
    // Once any employee exists, an unmatched user still gets employee 0 but is told, in one
    // message that starts with the not-found text followed by a line break.
    EXPECT_TRUE(m_t.recorder().texts().value(0).startsWith(kUserNotFound + "\n"));
}

TEST_P(TrackingStoreTest, AProjectItsWorkBreakdownAndTheTaskMasterAreReadByKey)
{
    exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, "
         "foc_et_est_tech) VALUES ('P1', 'Cust''mer', 'QMP', 'LOC')");
    const tracking::TrackingStore store(db());
    // Projects are found by id ignoring case, and the fields come back as stored.
    const auto project = store.project("p1");
    ASSERT_TRUE(project);
    EXPECT_EQ(QStringList({project->technique, project->id, project->name, project->type}),
              QStringList({"LOC", "P1", "Cust'mer", "QMP"}));
    EXPECT_FALSE(store.project("P9"));
    const char* elements[][3] = {{"P1", "Billing", "Invoice"},       {"P1", "", "Blank module"},
                                 {"P2", "Other", "Theirs"},          {"P1", "billing", "invoice"},
                                 {"P1", "O'Brien", "Cust'mer form"}, {"P1", nullptr, "Print"}};
    for (const auto& e : elements)
        exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name) "
             "VALUES (?, ?, ?)",
             {e[0], e[1] ? QVariant(e[1]) : QVariant(), e[2]});
    // Modules of P1 are distinct ignoring case, keep their first spelling and stored order, and
    // skip blank and null modules.
    EXPECT_EQ(store.wbsModules("P1"), QStringList({"Billing", "O'Brien"}));
    // Components are listed even when their module is blank or null; only the lower-case duplicate
    // of Invoice is dropped.
    EXPECT_EQ(store.wbsComponents("P1"),
              QStringList({"Invoice", "Blank module", "Cust'mer form", "Print"}));
    exec("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES "
         "('QAT', 'Audit', 'Plan'), ('QAT', 'Close', 'Sign'), ('OTHER', 'audit', 'Report'), "
         "('QAT', 'Audit', 'plan')");
    // Phases are read by project type ignoring case and without repeats; tasks are read by phase
    // alone, so the Report task of another type is included and the lower-case plan is dropped.
    EXPECT_EQ(store.phases("qat"), QStringList({"Audit", "Close"}));
    EXPECT_EQ(store.tasks("Audit"), QStringList({"Plan", "Report"}));
    EXPECT_TRUE(store.phases("None").isEmpty());
}

TEST_P(TrackingStoreTest, EmployeeNamesAreReadOnceWithTheFirstNameOfAnId)
{
    exec("INSERT INTO emptable (empid, ename) VALUES (3, 'Asha'), (4, 'Ravi'), (3, 'Second'), "
         "(NULL, 'No id')");
    const tracking::EmployeeNames names = tracking::TrackingStore(db()).employeeNames();
    // The first name stored for id 3 wins over the later Second, an id given as text finds the
    // same employee, and a null or unknown id gives Not Allocated.
    EXPECT_EQ(names.nameOf(3), QStringLiteral("Asha"));
    EXPECT_EQ(names.nameOf("4"), QStringLiteral("Ravi"));
    EXPECT_EQ(names.nameOf(QVariant()), QStringLiteral("Not Allocated"));
    EXPECT_EQ(names.nameOf(5), QStringLiteral("Not Allocated"));
}

TEST_P(TrackingStoreTest, TheProjectListShowsNamesWithIdsAndSelectsTheFirstOnce)
{
    addProject("P2", "payroll");
    addProject("P1", "Billing");
    addProject("P3", "Billing"); // the same name: the id keeps them apart
    exec("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid) VALUES ('GONE', 0), "
         "('ALSO GONE', 0)");
    // Each pass starts from a combo holding a leftover item, which must be replaced, not kept.
    for (const bool sorted : {false, true}) {
        m_t.recorder().clear();
        QComboBox box;
        box.addItem("left from before");
        QStringList selections;
        QObject::connect(&box, &QComboBox::currentIndexChanged, [&](int i) {
            selections << (i < 0 ? QString("-")
                                 : box.itemText(i) + "/" + tracking::projectIdOf(&box));
        });
        tracking::fill_user_projects(&box, db(), 0, m_t.recorder(), sorted);
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i) + "/" + box.itemData(i).toString();
        // Unsorted keeps allocation order, sorted orders by name ignoring case; the two Billing
        // entries differ only by the id in their item data.
        EXPECT_EQ(items, sorted ? QStringList({"Billing/P1", "Billing/P3", "payroll/P2"})
                                : QStringList({"payroll/P2", "Billing/P1", "Billing/P3"}));
        // The selection of the first entry is the one change the screen sees.
        EXPECT_EQ(selections, QStringList{items[0]});
        // The two allocated ids without a project give two wrong-id messages and no entries.
        EXPECT_EQ(m_t.recorder().texts(), QStringList({kWrongIds, kWrongIds}));
    }
}

// Every project is allocated to the local user: a register of thousands of projects
// gives a project list that is one model, findable by typing, with each entry's id.
TEST_P(TrackingStoreTest, ALongProjectListIsFindableByTyping)
{
    {
        // The 1500 inserts share one transaction, and names are padded to four digits, so P713 is
        // named Project 0713.
        data::Transaction rows(db());
        QSqlQuery insert = data::prepare(
            db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name) VALUES (?, ?)");
        for (int i = 1; i <= 1500; ++i)
            data::run(insert, {QStringLiteral("P%1").arg(i),
                               QStringLiteral("Project %1").arg(i, 4, 10, QLatin1Char('0'))});
        rows.commit();
    }
    for (const bool sorted : {false, true}) {
        QComboBox box;
        // Employee 0 has all 1500 projects through the trigger, and in both orders P1 comes first.
        tracking::fill_user_projects(&box, db(), 0, m_t.recorder(), sorted);
        ASSERT_EQ(box.count(), 1500);
        EXPECT_EQ(tracking::projectIdOf(&box), QStringLiteral("P1")) << "the first is chosen";
        ASSERT_TRUE(box.isEditable()) << "findable by typing";
        QCompleter* completer = box.completer();
        ASSERT_NE(completer, nullptr);
        completer->setCompletionPrefix(QStringLiteral("ject 071"));
        // The completer matches inside the text, so ject 071 finds Project 0710 to Project 0719,
        // ten entries.
        EXPECT_EQ(completer->completionCount(), 10) << "Project 0710 to Project 0719";
        box.setCurrentIndex(box.findText(QStringLiteral("Project 0713")));
        EXPECT_EQ(tracking::projectIdOf(&box), QStringLiteral("P713"));
    }
}

TEST_P(TrackingStoreTest, AnEmptyProjectListSelectsNothing)
{
    QComboBox box;
    int changes = 0;
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // With no allocations the combo stays empty with no current index, no signal and no message,
    // and the id read from it is empty.
    tracking::fill_user_projects(&box, db(), 0, m_t.recorder());
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(tracking::projectIdOf(&box), QString());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
}

tracking::RegisterLine line(const QString& first, const QVariant& rest = {})
{
    // A register line has ten fields, index 0 to 9; the first is the one tests compare, the rest
    // all get the same value.
    tracking::RegisterLine l;
    l[0] = first;
    for (int i = 1; i < 10; ++i)
        l[i] = rest;
    return l;
}

QStringList firstFields(const QList<tracking::RegisterLine>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << l[0].toString();
    return out;
}

// A register replaces the previous print's lines and keeps the order it gave them;
// the request reaches the tracking viewer with the template and the project.
TEST_P(TrackingStoreTest, PrintingStagesTheLinesInOrderAndAsksTheTrackingViewer)
{
    QList<kit::TrackingReportRequest> requests;
    // The tracking viewer is replaced by a capture so each request can be checked instead of
    // shown.
    m_t.context().shared<kit::TrackingReports>().show = [&](const kit::TrackingReportRequest& r) {
        requests << r;
    };
    // A separate report connection reads the staging rows that printRegister wrote through its own
    // connection.
    data::AccessClass reports(m_t.context());
    reports.Conopen();
    QList<tracking::RegisterLine> lines;
    for (const char* name : {"zeta", "Alpha", "mid", "O'Brien"})
        lines << line(QString::fromUtf8(name), QStringLiteral("x"));
    lines[1][3] = QVariant(); // a Null field stays Null
    // The first print stages a single line that the next print must replace.
    ASSERT_TRUE(tracking::printRegister(m_t.context(), {line("old one")}, "rpt_a.rpt", "P"));
    ASSERT_TRUE(tracking::printRegister(m_t.context(), lines, "rpt_wbs_all.rpt", "Billing"));
    const QList<tracking::RegisterLine> staged = tracking::StagingStore(reports.acn()).lines();
    // Staged lines keep the order given, not sorted, and a null field stays null beside the other
    // fields' values.
    EXPECT_EQ(firstFields(staged), QStringList({"zeta", "Alpha", "mid", "O'Brien"}));
    EXPECT_TRUE(staged[1][3].isNull());
    EXPECT_EQ(staged[1][9].toString(), QStringLiteral("x"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].templateFile, QStringLiteral("rpt_wbs_all.rpt"));
    EXPECT_EQ(requests[1].projectName, std::optional<QString>("Billing"));
    // An empty print clears the staging rows and asks the viewer with no project name.
    ASSERT_TRUE(tracking::printRegister(m_t.context(), {}, "rpt_org.rpt", std::nullopt));
    EXPECT_TRUE(tracking::StagingStore(reports.acn()).lines().isEmpty());
    EXPECT_EQ(requests[2].projectName, std::nullopt);
    EXPECT_TRUE(m_t.recorder().messages.isEmpty());
}

// A print that fails half-way leaves the previous print's lines whole, says why, and
// shows no report.
TEST_P(TrackingStoreTest, APrintThatFailsLeavesThePreviousLinesAndShowsNoReport)
{
    int shown = 0;
    m_t.context().shared<kit::TrackingReports>().show = [&](const kit::TrackingReportRequest&) {
        ++shown;
    };
    ASSERT_TRUE(tracking::printRegister(m_t.context(), {line("kept 1"), line("kept 2")},
                                        "rpt_wbs_all.rpt", "Billing"));
    data::AccessClass reports(m_t.context());
    reports.Conopen();
    // Inserting a staging line whose first field is breaks fails with disk full, so the second
    // print fails after staging part of its lines.
    testing_support::refuseWrites(reports.acn(), "INSERT", "tbl_prj_status", "disk full",
                                  "NEW.field1 = 'breaks'");
    EXPECT_FALSE(tracking::printRegister(m_t.context(), {line("new 1"), line("breaks")},
                                         "rpt_wbs_all.rpt", "Billing"));
    // The earlier lines are still staged, so the clearing and the partial append were undone
    // together; only the first print reached the viewer, and one message carries the database's
    // reason.
    EXPECT_EQ(firstFields(tracking::StagingStore(reports.acn()).lines()),
              QStringList({"kept 1", "kept 2"}));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains("disk full"));
}

// Each test of the suite runs once for every engine in kEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TrackingStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
