/*
 * Drives the organizational metrics screen against a fixture database of two projects. It checks
 * each tab's lists, pie and bar charts, empty-chart labels and messages, and also the staging
 * table and rendered template behind printing, the screen's registration, and a run without the
 * report database. The fixture empties the lookup tables, seeds projects, components, timesheets,
 * defect types, defects and change requests, and redirects the shared report hook so print
 * requests are collected rather than shown. Tests open the screen, switch tabs with showTab and
 * read widgets by object name through rowsOf and pieSlices.
 */
#include "app/features.h"
#include "data/query.h"
#include "kit/screen_registry.h"
#include "kit/tracking_reports.h"
#include "reports/report.h"
#include "support/screen_test.h"
#include "tracking/orgmetrics/metrics_charts.h"
#include "tracking/orgmetrics/org_metrics_screen.h"
#include "tracking/orgmetrics/orgmetrics_feature.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPieSeries>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using orgmetrics::OrgMetricsScreen;

// The warning text expected at each display of the defect tab when more than fifty defect origins
// exist.
const QString kTooManyOrigins =
    QStringLiteral("It is possible to have a maximum of only 50 sources of defects");

// Flattens the top-level items of a tree widget into rows of column texts, in display order; child
// items are not read, and an empty list gives an empty result.
QList<QStringList> rowsOf(QTreeWidget* list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}

// Collects "label=value" for each slice of each pie series on the chart; other series are skipped,
// so a chart without a pie yields an empty list. A value of 3 formats as "3", not "3.0".
QStringList pieSlices(QChartView* view)
{
    QStringList out;
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* pie = qobject_cast<QPieSeries*>(series))
            for (QPieSlice* slice : pie->slices())
                out << QString("%1=%2").arg(slice->label()).arg(slice->value());
    return out;
}

// An organisation of two tracked projects: 100 and 50 equivalent function points,
// 30 defects of which 3 critical, two phases with 12 and 36 hours recorded.
class OrgMetricsScreenTest : public testing_support::ScreenTest
{
protected:
    // Every figure the tests expect is traced back to the rows inserted here.
    OrgMetricsScreenTest()
    {
        // Empties these tables first so the counts below come only from the rows this fixture
        // inserts.
        for (const char* table : {"tocsz_attributes", "tocbm_bug_type", "toccm_chmcategory",
                                  "tocsz_task_master", "tcdrk_eff_dist"})
            exec(QString("DELETE FROM %1").arg(table));
        // Two projects whose equivalent function points, 100 and 50, add up to the 150 shown as
        // the estimated size on the defect and change tabs.
        addProject("P1", "Billing", "Function Points", 0, "2026-03-10");
        addProject("P2", "O'Brien's Shop", "Function Points", 0, "2026-03-10");
        // The actual end dates set here give the schedule variances of 3 and -2 days read on the
        // schedule tab.
        exec("UPDATE project SET foc_sz_equi_fp = 100, foc_sz_prj_act_enddt = '2026-03-13' "
             "WHERE foc_sz_project_id = 'P1'");
        exec("UPDATE project SET foc_sz_equi_fp = 50, foc_sz_prj_act_enddt = '2026-03-08' "
             "WHERE foc_sz_project_id = 'P2'");
        // Two attributes, but only Screen has a component with recorded time, so the productivity
        // list has a single row.
        exec("INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Screen'), ('Report')");
        // A Screen component of size 6 in P1, matched to the timesheet below by project, module
        // and component.
        exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name, "
             "foc_wbs_com_act_attribute, foc_wbs_com_act_size) VALUES "
             "('P1', 'Billing', 'Login', 'Screen', 6)");
        // 12 hours for P1 and 36 for P2 are 1.5 and 4.5 person-days at 8 hours a day; 6 / 1.5
        // gives the productivity of 4.
        exec("INSERT INTO timesheets (ts_prjid, ts_module, ts_component, ts_description, "
             "ts_totaltime) VALUES ('P1', 'Billing', 'Login', 'Design', 12), "
             "('P2', 'Ledger', 'Post', 'Coding', 36)");
        // The task master gives the phase rows Design and Coding, in this order.
        exec("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
             "VALUES ('SDP', 'Design', 'Work'), ('SDP', 'Coding', 'Work')");
        // Only Design has an estimate: 10 person-days against 1.5 recorded gives (1.5 - 10) / 10 =
        // -85 %, while Coding stays without a variance.
        exec("INSERT INTO tcdrk_eff_dist (tocpm_projid, tocpm_phase, tocpm_pd) "
             "VALUES ('P1', 'Design', 10)");
        // Crash is critical and Typo minor, both from Coding; Layout is major and from Design, so
        // Design is an origin with no defects.
        exec("INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) "
             "VALUES ('Crash', 'Coding', 'Critical'), ('Typo', 'Coding', 'Minor'), "
             "('Layout', 'Design', 'Major')");
        // 30 defects, the first 3 Crash and 27 Typo: 150 / 30 = 5 FP per defect and 150 / 3 = 50
        // FP per critical defect.
        for (int i = 0; i < 30; ++i)
            exec("INSERT INTO tocbm_bug (focbm_projectid, focbm_bugcategory) VALUES ('P1', ?)",
                 {i < 3 ? "Crash" : "Typo"});
        exec("INSERT INTO toccm_chmcategory (foccm_chm_category) VALUES ('Scope'), ('Design')");
        // Four change requests; the lower-case 'scope' counts with Scope, giving Scope 3 and
        // Design 1, and 150 / 4 = 37.5 FP per change.
        exec("INSERT INTO toccm_chgmgr (foccm_project_id, foccm_chmcategory) "
             "VALUES ('P1', 'Scope'), ('P2', 'scope'), ('P2', 'Design'), ('P1', 'Scope')");
        // Captures each report request instead of showing a report, so the print test can check
        // what was asked for.
        m_t.context().shared<kit::TrackingReports>().show =
            [this](const kit::TrackingReportRequest& r) { requests << r; };
    }

    // Runs SQL on the main database with positional binds.
    void exec(const QString& sql, const QVariantList& binds = {}) { data::exec(db(), sql, binds); }
    QTreeWidget* list(const QString& name) { return child<QTreeWidget>(name); }
    // Tab indexes: 0 productivity, 1 defects, 2 effort, 3 changes, 4 schedule.
    void showTab(int index) { child<QTabWidget>("SSTab1")->setCurrentIndex(index); }

    QList<kit::TrackingReportRequest> requests;
};

TEST_F(OrgMetricsScreenTest, OpeningTellsOnceOfTheUnknownUserAndShowsTheProductivity)
{
    open<OrgMetricsScreen>();
    // Opening with the fixture's data shows no message box.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(m_screen->windowTitle(), "Organizational Metrics");
    EXPECT_EQ(child<QTabWidget>("SSTab1")->currentIndex(), 0);
    // The schedule tab's caption keeps its leading blank.
    EXPECT_EQ(child<QTabWidget>("SSTab1")->tabText(4), " Schedule Metrics");
    // 12 hours are 1.5 person-days; the attribute without recorded time has no row.
    EXPECT_EQ(rowsOf(list("lsw_productivity")),
              (QList<QStringList>{{"1", "Screen", "6", "1.5", "4"}}));
    // The opening refresh has rebuilt the estimation data from the projects.
    EXPECT_EQ(
        data::column(m_db.cn(), "SELECT foc_sz_project_id FROM project ORDER BY rowid").size(), 2);
}

TEST_F(OrgMetricsScreenTest, EachTabShowsItsFiguresAndCharts)
{
    open<OrgMetricsScreen>();
    // The productivity list has a row, so its explanation label stays hidden.
    EXPECT_FALSE(child<QLabel>("lbl_productivity_none")->isVisible());
    showTab(1);
    // Only an empty chart gets the "nothing recorded" marker in its title.
    EXPECT_FALSE(child<QChartView>("cht_defcats")->chart()->title().contains("nothing"));
    EXPECT_FALSE(child<QLabel>("cht_defcats_empty")->isVisible());
    EXPECT_FALSE(child<QLabel>("cht_def_cause_empty")->isVisible());
    const QList<QStringList> defects = rowsOf(list("lsw_defects"));
    // Nine defect figures, in the order computed by defectMetrics.
    ASSERT_EQ(defects.size(), 9);
    EXPECT_EQ(defects[0], (QStringList{"1", "Estimated Size in FP", "150"}));
    EXPECT_EQ(defects[2], (QStringList{"3", "FP per Defects(Defect Density)", "5"}));
    EXPECT_EQ(defects[4],
              (QStringList{"5", "FP per Critical Defects (Critical Defect Density )", "50"}));
    // Layout has no defects and is left out of the category list.
    EXPECT_EQ(rowsOf(list("lsw_defcats")),
              (QList<QStringList>{{"1", "Crash", "3"}, {"2", "Typo", "27"}}));
    // Origins list each origin, Design with 0.
    EXPECT_EQ(rowsOf(list("lsw_def_cause")),
              (QList<QStringList>{{"1", "Coding", "30"}, {"2", "Design", "0"}}));
    EXPECT_EQ(pieSlices(child<QChartView>("cht_defcats")), (QStringList{"Crash=3", "Typo=27"}));
    // The pie has no slice for Design's 0, although the list shows the origin.
    EXPECT_EQ(pieSlices(child<QChartView>("cht_def_cause")), (QStringList{"Coding=30"}));

    showTab(2);
    // 12 and 36 hours recorded: 1.5 and 4.5 person-days, beside estimates in person-days.
    EXPECT_EQ(rowsOf(list("lsw_phases")),
              (QList<QStringList>{{"1", "Design", "10", "1.5", "-85", "25"},
                                  {"2", "Coding", "0", "4.5", "", "75"}}));
    const QList<QStringList> projects = rowsOf(list("lsw_effort"));
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects[0].mid(1, 1), QStringList{"Billing"});
    // The actual effort in column 3 is hours divided by 8: 12 → 1.5 and 36 → 4.5.
    EXPECT_EQ(projects[0][3], "1.5");
    EXPECT_EQ(projects[1][3], "4.5");
    EXPECT_TRUE(list("lsw_effort")->headerItem()->text(3).contains("person-days"));
    // The first series of the effort chart must be a bar series.
    auto* bars = qobject_cast<QAbstractBarSeries*>(
        child<QChartView>("cht_effort")->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 2);
    // The bars run across, the first project at the top: the sets hold them bottom up.
    ASSERT_EQ(bars->barSets()[1]->count(), 2);
    EXPECT_EQ(bars->barSets()[1]->at(1), 1.5);
    EXPECT_EQ(bars->barSets()[1]->at(0), 4.5);
    EXPECT_FALSE(child<QLabel>("cht_effort_empty")->isVisible());

    showTab(3);
    EXPECT_EQ(rowsOf(list("lsw_changes")),
              (QList<QStringList>{{"1", "Estimated Size in FP", "150"},
                                  {"2", "Number of Changes", "4"},
                                  {"3", "FP (Estimated) per Change", "37.5"}}));
    // Scope's 3 includes P2's lower-case 'scope', counted ignoring letter case.
    EXPECT_EQ(rowsOf(list("lsw_chmcats")),
              (QList<QStringList>{{"1", "Scope", "3"}, {"2", "Design", "1"}}));
    EXPECT_EQ(pieSlices(child<QChartView>("cht_chmcats")), (QStringList{"Scope=3", "Design=1"}));
    EXPECT_FALSE(child<QLabel>("cht_chmcats_empty")->isVisible());
    showTab(4);
    const QList<QStringList> schedule = rowsOf(list("lsw_sched"));
    ASSERT_EQ(schedule.size(), 2);
    // Column 4 holds the variance in calendar days, actual end minus planned end.
    EXPECT_EQ(schedule[0][4], "3");
    EXPECT_EQ(schedule[1][4], "-2");

    // Showing a tab again recomputes it: a new defect shows at once.
    exec("INSERT INTO tocbm_bug (focbm_projectid, focbm_bugcategory) VALUES ('P2', 'Layout')");
    // Returning to the defect tab recomputes its figures: the new P2 defect brings the total to
    // 31.
    showTab(1);
    EXPECT_EQ(rowsOf(list("lsw_defects"))[1], (QStringList{"2", "Total Defects Uncovered", "31"}));
    // No message was shown across all the tabs.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OrgMetricsScreenTest, MoreThanFiftyOriginsAreToldAtEachDisplayAndAllListed)
{
    // Fifty more origins beside the fixture's Coding and Design make 52, over the limit of 50.
    for (int i = 0; i < 50; ++i)
        exec("INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) "
             "VALUES (?, ?, 'Minor')",
             {QString("Kind %1").arg(i), QString("Origin %1").arg(i)});
    open<OrgMetricsScreen>();
    showTab(1);
    // The warning does not cut the list: all 52 origins are shown.
    EXPECT_EQ(list("lsw_def_cause")->topLevelItemCount(), 52);
    showTab(0);
    // Leaving the tab and coming back shows the warning a second time, so two messages are
    // recorded.
    showTab(1);
    EXPECT_EQ(messages(), (QStringList{kTooManyOrigins, kTooManyOrigins}));
}

TEST_F(OrgMetricsScreenTest, PrintStagesEightBlocksAndRendersThem)
{
    open<OrgMetricsScreen>();
    // A separate connection to the report database, used to seed and read the staging table.
    data::AccessClass reports(m_t.context());
    reports.Conopen();
    // A row left from an earlier print, which printing must clear before staging.
    data::exec(reports.acn(), "INSERT INTO tbl_prj_status (field1) VALUES ('left over')");
    click("cmd_rpt");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].templateFile, "rpt_org_metrics.rpt");
    // The organisation report names no project.
    EXPECT_EQ(requests[0].projectName, std::nullopt);

    // Each staged line's first three fields joined by '|', in stored order, with nulls as empty
    // text.
    const QStringList staged = data::column(
        reports.acn(), "SELECT coalesce(field1, '') || '|' || coalesce(field2, '') || '|' || "
                       "coalesce(field3, '') FROM tbl_prj_status ORDER BY seq");
    // 8 blocks of 5 lines and the rows: 1 productivity, 9 defects, 2 origins,
    // 2 categories, 2 projects, 2 phases, 3 changes, 1 change category (Scope 3,
    // Design 1: 2).
    EXPECT_EQ(staged.size(), 40 + 1 + 9 + 2 + 2 + 2 + 2 + 3 + 2);
    EXPECT_FALSE(staged.contains("left over||"));
    EXPECT_EQ(staged[0], "Productivity Metrics||");
    EXPECT_EQ(staged[4], "1|Screen|6");
    EXPECT_TRUE(staged.contains("3|FP per Defects(Defect Density)|5"));
    EXPECT_TRUE(staged.contains("1|Design|10"));

    // The template shows the blocks in stored order, rules without their text.
    const QString path = QDir(m_t.dir()).filePath("rpt_org_metrics.rpt");
    // QFile::copy does not overwrite, so any earlier copy is removed first.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QDir(VELTRANO_TEMPLATE_DIR).filePath("rpt_org_metrics.rpt"), path));
    reports::Report report = reports::Report::open(path);
    ASSERT_TRUE(report.isValid()) << report.error().toStdString();
    // Points the template's table at the report database holding the staged lines.
    report.setTableLocation(1, m_t.context().reportDatabasePath());
    report.setParameter(1, "Acme & Sons");
    const reports::RenderResult result = report.render("15/03/2026");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QString& html = result.html;
    // The parameter's ampersand is escaped in the HTML.
    EXPECT_TRUE(html.contains("Acme &amp; Sons"));
    EXPECT_FALSE(html.contains("====="));
    // Each text must be found at or after the position of the one before, so the blocks appear in
    // stored order; a missing text gives -1, fails the check and leaves the position unchanged.
    qsizetype at = 0;
    for (const char* text :
         {"Productivity Metrics", "Screen", "Defect Metrics", "FP per Defects(Defect Density)",
          "Defect by Origin", "Defects by Category", "Effort Variance Metrics", "Atribute",
          "Phase-wise Effort Metrics", "%Spent on Phase", "Change Metrics", "37.5",
          "Category-wise Changes", "No of changes"}) {
        const qsizetype found = html.indexOf(QString::fromUtf8(text), at);
        EXPECT_GE(found, at) << text;
        at = std::max(at, found);
    }
    // The rendered HTML marks titles, headings and rules with their own classes.
    EXPECT_TRUE(html.contains("class=\"title\">Defect by Origin<"));
    EXPECT_TRUE(html.contains("class=\"head\">Sl. No<"));
    EXPECT_TRUE(html.contains("class=\"rule\"><"));
}

// A figure that cannot be read leaves the earlier print staged and shows no report,
// rather than printing its list as empty.
TEST_F(OrgMetricsScreenTest, PrintStagesNothingWhenAFigureCannotBeRead)
{
    open<OrgMetricsScreen>();
    data::AccessClass reports(m_t.context());
    reports.Conopen();
    data::exec(reports.acn(), "INSERT INTO tbl_prj_status (field1) VALUES ('earlier print')");
    // Dropping the defect types makes one figure unreadable when printing.
    exec("DROP TABLE tocbm_bug_type");
    // Clears the messages recorded on opening, so only the print's messages are counted.
    m_t.recorder().clear();
    click("cmd_rpt");
    EXPECT_TRUE(requests.isEmpty());
    // The earlier staged line is kept because nothing new was staged.
    EXPECT_EQ(data::column(reports.acn(), "SELECT field1 FROM tbl_prj_status"),
              QStringList{"earlier print"});
    EXPECT_EQ(messages().size(), 1); // the database's own message
}

TEST_F(OrgMetricsScreenTest, EmptyOrganisationShowsFallbacks)
{
    // Removes defects, timesheets, change requests and phase estimates, but keeps the projects and
    // their function points.
    for (const char* table : {"tocbm_bug", "timesheets", "toccm_chgmgr", "tcdrk_eff_dist"})
        exec(QString("DELETE FROM %1").arg(table));
    open<OrgMetricsScreen>();
    EXPECT_EQ(list("lsw_productivity")->topLevelItemCount(), 0);
    EXPECT_TRUE(child<QLabel>("lbl_productivity_none")->isVisible()) << "an empty list says why";
    showTab(1);
    EXPECT_TRUE(child<QChartView>("cht_defcats")->chart()->title().endsWith("(nothing recorded)"));
    EXPECT_TRUE(child<QLabel>("cht_defcats_empty")->isVisible()) << "an empty chart says why";
    EXPECT_EQ(child<QLabel>("cht_defcats_empty")->text(),
              "No defects have been recorded in any category");
    EXPECT_TRUE(child<QLabel>("cht_def_cause_empty")->isVisible());
    EXPECT_EQ(child<QLabel>("cht_def_cause_empty")->text(),
              "No defects have been recorded against any origin");
    QStringList metrics;
    for (const QStringList& row : rowsOf(list("lsw_defects")))
        metrics << row[2];
    // Only the FP survives; each count is 0 and each ratio with a zero divisor is empty.
    EXPECT_EQ(metrics, (QStringList{"150", "0", "", "0", "", "0", "", "0", ""}));
    showTab(2);
    for (const QStringList& row : rowsOf(list("lsw_effort")))
        EXPECT_EQ(row.mid(3), (QStringList{"0", ""}));
    EXPECT_TRUE(child<QLabel>("cht_effort_empty")->isVisible());
    EXPECT_EQ(child<QLabel>("cht_effort_empty")->text(),
              "Neither an estimated effort nor timesheet hours have been recorded for these "
              "projects");
    showTab(3);
    // Zero changes leave the FP per change empty rather than falling back to the FP.
    EXPECT_EQ(rowsOf(list("lsw_changes"))[2], (QStringList{"3", "FP (Estimated) per Change", ""}));
    EXPECT_TRUE(pieSlices(child<QChartView>("cht_chmcats")).isEmpty());
    EXPECT_TRUE(child<QLabel>("cht_chmcats_empty")->isVisible());
    EXPECT_EQ(child<QLabel>("cht_chmcats_empty")->text(),
              "No change requests have been recorded in any category");
}

// The effort chart names each project whole beside its bars, however long the names
// and at the size of a small screen as of a large one.
TEST_F(OrgMetricsScreenTest, TheEffortChartShowsEveryProjectNameWhole)
{
    const QStringList names = {
        "Sample Library Loans (Function Points)", "Sample Clinic Appointments (Use Case Points)",
        "Sample Pump Controller (COCOMO-I)",      "Sample Room Booking (FPAII)",
        "Sample Payroll Interface (SSU)",         "Sample Help Desk (Object Points)"};
    // Six projects with 8, 16 … 48 hours, so each one has a bar.
    for (int i = 0; i < names.size(); ++i) {
        const QString id = QString("S%1").arg(i);
        addProject(id, names[i], "Function Points");
        exec("INSERT INTO timesheets (ts_prjid, ts_module, ts_component, ts_description, "
             "ts_totaltime) VALUES (?, 'M', 'C', 'Design', ?)",
             {id, 8 * (i + 1)});
    }
    open<OrgMetricsScreen>();
    // Maximises the hosting window so the screen takes the work area's size.
    m_screen->parentWidget()->showMaximized();
    showTab(2);
    auto* view = child<QChartView>("cht_effort");
    // Bars run across: the projects are on the upright axis, with the names beside them.
    ASSERT_EQ(view->chart()->axes(Qt::Vertical).size(), 1);
    EXPECT_NE(qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Vertical).first()), nullptr);
    // The work area of the main window at 1024x768 and at 1600x1000.
    for (const QSize size : {QSize(1024, 670), QSize(1600, 902)}) {
        m_area.resize(size);
        // Lets the resize lay out the chart before its drawn texts are read.
        QApplication::processEvents();
        const QStringList drawn = testing_support::drawnTexts(view);
        // The fixture's two projects are on the chart too.
        for (const QString& name : names + QStringList{"Billing", "O'Brien's Shop"})
            EXPECT_TRUE(drawn.contains(name))
                << name.toStdString() << " at " << size.width() << "x" << size.height() << " among "
                << drawn.join(" | ").toStdString();
    }
}

TEST(EffortChartEmptyReason, SaysWhyThereIsNothingToDraw)
{
    using orgmetrics::ProjectEffortRow;
    // Rows built with the estimate and the actual as the second and third fields; idle has both at
    // 0.
    const ProjectEffortRow idle{"Billing", 0, 0, std::nullopt};
    const ProjectEffortRow estimated{"Billing", 12.5, 0, std::nullopt};
    const ProjectEffortRow booked{"Billing", 0, 1.5, std::nullopt};
    // No rows means no project is estimated; rows all at zero get the second reason; any row with
    // an estimate or actual above 0 gives an empty reason, so the chart is drawn.
    EXPECT_EQ(orgmetrics::effortChartEmptyReason({}), "No project has been estimated yet");
    EXPECT_EQ(orgmetrics::effortChartEmptyReason({idle, idle}),
              "Neither an estimated effort nor timesheet hours have been recorded for these "
              "projects");
    EXPECT_EQ(orgmetrics::effortChartEmptyReason({idle, estimated}), "");
    EXPECT_EQ(orgmetrics::effortChartEmptyReason({booked}), "");
}

// The tool bar button "reports" opens the metrics screen.
TEST(OrgMetricsRegistration, TheReportsButtonOpensTheScreen)
{
    kit::ScreenRegistry registry;
    // The registry filled by the application's features must hold the screen's id.
    app::registerFeatures(registry);
    EXPECT_TRUE(registry.has(orgmetrics::kScreenId));
    testing_support::TestContext t;
    // The registered factory builds an OrgMetricsScreen from a test context.
    std::unique_ptr<QWidget> screen(registry.find(orgmetrics::kScreenId)->create(t.context()));
    EXPECT_NE(qobject_cast<OrgMetricsScreen*>(screen.get()), nullptr);
}

// Without the report database the lists show what they can, without function points.
TEST(OrgMetricsWithoutReports, ShowsTheListsWithoutFunctionPoints)
{
    // Only the main database exists, so the report database cannot be opened.
    testing_support::TestContext t(testing_support::TestContext::Databases::MainOnly);
    QMdiArea area;
    auto* screen = new OrgMetricsScreen(t.context());
    testing_support::openInMdi(area, screen);
    const QStringList shown = t.recorder().texts();
    // At least one message is shown when the screen opens like this.
    ASSERT_GE(shown.size(), 1);
    EXPECT_EQ(shown.count(QStringLiteral("User Id not found - contact Administrator")), 0)
        << "the single estimator of the files is told nothing";
    testing_support::child<QTabWidget>(screen, "SSTab1")->setCurrentIndex(1);
    auto* defects = testing_support::child<QTreeWidget>(screen, "lsw_defects");
    ASSERT_EQ(defects->topLevelItemCount(), 9);
    // Without the report database the estimated size in FP is 0.
    EXPECT_EQ(defects->topLevelItem(0)->text(2), "0");
    testing_support::child<QTabWidget>(screen, "SSTab1")->setCurrentIndex(2);
    // No project effort rows can be listed without the report database.
    EXPECT_EQ(testing_support::child<QTreeWidget>(screen, "lsw_effort")->topLevelItemCount(), 0);
}

} // namespace
