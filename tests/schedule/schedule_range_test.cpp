// "Schedule a Project" beside the planned end shows the ends at P50, P80 and P90 of
// the effort's range, on the plan's calendar, and says where the spread comes from;
// its printed report carries the same. On both engines.
#include "schedule/schedule_screen.h"

#include "base/dates.h"
#include "data/query.h"
#include "estimation/common/actual_effort.h"
#include "estimation/history/history_store.h"
#include "estimation/shipped_report.h"
#include "reports/report_viewer.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::EngineScreenTest;

QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

class ScheduleRangeTest : public EngineScreenTest
{
protected:
    // A task-based project whose one task takes `effort` person-days.
    void taskProject(const QString& id, const QString& name, double effort)
    {
        addProject(id, name, "Task Based Estimation");
        data::exec(db(),
                   "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_task_name, "
                   "foc_sz_phase_name, foc_sz_average) VALUES (?, 'Code', 'Construction', ?)",
                   {id, effort});
    }
    void holidays(const QStringList& days)
    {
        for (const QString& day : days)
            data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES (?)", {day});
    }
    // Shows the project of that name with one analyst and one programmer from Monday
    // 2 March 2026, as a user types them.
    void show(const QString& name)
    {
        auto* projects = child<QComboBox>("cmb_proj_name");
        projects->setCurrentIndex(projects->findText(name));
        for (const char* team : {"txt_analysts", "txt_pgmrs"}) {
            auto* box = child<QLineEdit>(team);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, "1");
        }
        auto* start = child<QDateEdit>("dt_prj_stdt");
        start->setFocus();
        start->setDate(d("2026-03-02"));
        projects->setFocus();
    }
    QStringList ends()
    {
        QStringList out;
        for (const char* box : {"txt_plan_end", "txt_fin_p50", "txt_fin_p80", "txt_fin_p90"})
            out << child<QLineEdit>(box)->text();
        return out;
    }
    QString spread() { return child<QLabel>("lbl_spread")->text(); }
};

TEST_P(ScheduleRangeTest, ShowsTheEndsAtP50P80AndP90BesideThePlannedEnd)
{
    // Good Friday, Easter Monday, 1 May and a Wednesday in March are not worked.
    holidays({"2026-03-11", "2026-04-03", "2026-04-06", "2026-05-01"});
    taskProject("T1", "Alpha", 20);
    addProject("T2", "Beta", "Task Based Estimation"); // no tasks: no effort
    open<schedule::ScheduleScreen>();

    // No history: the default spread about 20 PD. Phases of 3, 3, 5, 7, 4, (1), 5 and
    // 5 PD take 32 working days; at P80 (x 1.5232) 51, at P90 (x 1.8980) 60.
    show("Alpha");
    EXPECT_EQ(ends(),
              QStringList({base::shortDate(d("2026-04-17")), base::shortDate(d("2026-04-17")),
                           base::shortDate(d("2026-05-18")), base::shortDate(d("2026-05-29"))}));
    EXPECT_TRUE(spread().contains("Default spread")) << spread().toStdString();
    EXPECT_TRUE(spread().contains("30.46")) << "P80 in person-days: " << spread().toStdString();

    // Without an effort: the plan's end, no finish dates, and nothing goes wrong.
    show("Beta");
    EXPECT_EQ(ends(), QStringList({child<QLineEdit>("txt_plan_end")->text(), "", "", ""}));
    EXPECT_FALSE(ends()[0].isEmpty());
    EXPECT_TRUE(spread().contains("no estimated effort")) << spread().toStdString();

    // Five completed task-based projects that all took 1.5 times their estimate: the
    // spread comes from them and the ends move with it.
    for (int i = 1; i <= 5; ++i) {
        const QString id = QStringLiteral("H%1").arg(i);
        taskProject(id, "Done " + id, 10 * i);
        ASSERT_TRUE(estimation::writeActualEffort(db(), id, {15.0 * i, d("2025-12-31")}));
    }
    show("Beta");
    show("Alpha");
    const auto range = history::storedProjectRange(db(), "T1");
    ASSERT_TRUE(range && range->fromHistory);
    EXPECT_DOUBLE_EQ(range->range.p50, 30);
    EXPECT_TRUE(spread().contains("From 5 completed projects")) << spread().toStdString();
    // Every ratio the same: P50, P80 and P90 are all 30 PD, the plan scaled by 1.5.
    const auto planned = schedule::defaultEfforts(20);
    const QString at30 = base::shortDate(schedule::finishFor(
        30, 20, planned, 1, 1, d("2026-03-02"),
        schedule::Holidays({d("2026-03-11"), d("2026-04-03"), d("2026-04-06"), d("2026-05-01")})));
    EXPECT_EQ(ends().mid(1), QStringList({at30, at30, at30}));
    EXPECT_NE(at30, ends()[0]);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// The cell after the one captioned `caption` on the line of the report's text that
// holds it, or "(none)" when no line has that caption.
QString cellAfter(const QString& text, const QString& caption)
{
    for (const QString& line : text.split(u'\n')) {
        const QStringList cells = line.split(u'\t');
        for (qsizetype i = 0; i + 1 < cells.size(); ++i)
            if (cells[i].trimmed() == caption)
                return cells[i + 1].trimmed();
    }
    return QStringLiteral("(none)");
}

// Printed, the schedule carries beside the planned end the three ends the screen shows
// and the line under them; without an effort the dates are empty there too.
TEST_P(ScheduleRangeTest, ThePrintedScheduleCarriesTheEndsTheScreenShows)
{
    testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_schedule.rpt"));
    holidays({"2026-03-11", "2026-04-03", "2026-04-06", "2026-05-01"});
    taskProject("T1", "Alpha", 20);
    addProject("T2", "Beta", "Task Based Estimation"); // no effort
    // Five completed task-based projects that took 1.2 to 1.8 times their estimate: P50,
    // P80 and P90 come from them and differ.
    const double factors[] = {1.2, 1.5, 1.1, 1.8, 1.4};
    for (int i = 1; i <= 5; ++i) {
        const QString id = QStringLiteral("H%1").arg(i);
        taskProject(id, "Done " + id, 10 * i);
        ASSERT_TRUE(
            estimation::writeActualEffort(db(), id, {10 * i * factors[i - 1], d("2025-12-31")}));
    }
    auto* viewer = new reports::ReportViewer(m_t.context());
    testing_support::openInMdi(m_area, viewer);
    int printed = 0;
    m_t.context().showReport = [&](const base::ReportRequest& r) {
        viewer->showReport(r);
        ++printed;
    };
    open<schedule::ScheduleScreen>();

    const struct
    {
        const char* project;
        bool dated;
        const char* said;
    } cases[] = {
        {"Alpha", true, "From 5 completed projects"},
        {"Beta", false, "no estimated effort"},
    };
    for (const auto& c : cases) {
        show(c.project);
        click("cmd_print_sch");
        ASSERT_EQ(printed, &c - cases + 1) << c.project;
        ASSERT_TRUE(viewer->error().isEmpty()) << viewer->error().toStdString();
        const QString text = viewer->text();
        const QStringList onScreen = ends();
        const QStringList printedEnds{
            cellAfter(text, "Planned End"), cellAfter(text, "Finish at P50"),
            cellAfter(text, "Finish at P80"), cellAfter(text, "Finish at P90")};
        EXPECT_EQ(printedEnds, onScreen) << c.project << "\n" << text.toStdString();
        EXPECT_FALSE(onScreen[0].isEmpty()) << c.project;
        if (c.dated) {
            // Three different days: a mix-up of the figures would show.
            EXPECT_EQ(QSet<QString>(onScreen.begin() + 1, onScreen.end()).size(), 3) << c.project;
        } else {
            EXPECT_EQ(onScreen.mid(1), QStringList({"", "", ""})) << c.project;
        }
        // The line under the dates, as the screen says it.
        EXPECT_TRUE(spread().contains(QString::fromLatin1(c.said))) << spread().toStdString();
        EXPECT_TRUE(text.simplified().contains(spread())) << c.project << "\n"
                                                          << text.toStdString();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ScheduleRangeTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
