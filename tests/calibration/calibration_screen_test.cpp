/*
 * Drives the calibration screen on each database engine: completed projects are stored with an
 * estimate and an actual effort, the screen is opened, and its accuracy list,
 * estimate-against-actual scatter chart and model evaluation are compared with expected rows. The
 * fixture's completed() writes what one project needs, row() reads a list item's columns as text,
 * and plotted() returns the scatter points. Projects added after the screen opens are read only
 * after the test clicks Refresh.
 */
#include "calibration/calibration_screen.h"
#include "data/query.h"
#include "estimation/common/actual_effort.h"
#include "estimation/history/history_store.h"
#include "kit/charts.h"
#include "support/screen_test.h"

#include <QChart>
#include <QLabel>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::EngineScreenTest;

// Each instance runs against the engine given by the test parameter, through the EngineScreenTest
// base.
class CalibrationScreenTest : public EngineScreenTest
{
protected:
    // A completed function point project: its stored estimate and actual effort in
    // person-days.
    void completed(const QString& id, double size, double estimate, double actual,
                   const QDate& on = QDate(2026, 1, 31))
    {
        addProject(id, id, QStringLiteral("Function Points"));
        // The estimate goes in as PerDays with unit 'Person Days' and the size as T_AdjFP; the
        // estimate is what the chart plots on the x axis against the actual effort.
        data::exec(db(),
                   QStringLiteral("INSERT INTO report_fp (projectid, T_AdjFP, PerDays, "
                                  "foc_sz_prod_type) VALUES (?, ?, ?, 'Person Days')"),
                   {id, size, estimate});
        // The project row must already exist, since this UPDATE matches it by foc_sz_project_id.
        data::exec(db(),
                   QStringLiteral("UPDATE project SET foc_sz_equi_fp = ? WHERE "
                                  "foc_sz_project_id = ?"),
                   {size, id});
        // A failed fatal assertion here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(estimation::writeActualEffort(db(), id, {actual, on}));
    }

    // Returns the column texts of the index-th top-level item, or an empty list when there is no
    // such item, because the loop tests item before reading it.
    QStringList row(int index, const char* list = "Lvw_accuracy")
    {
        QTreeWidgetItem* item = child<QTreeWidget>(QString::fromLatin1(list))->topLevelItem(index);
        QStringList out;
        for (int c = 0; item && c < item->columnCount(); ++c)
            out << item->text(c);
        return out;
    }

    kit::ChartView* chart()
    {
        return child<kit::ChartView>(QStringLiteral("cht_estimated_actual"));
    }

    // Takes the points of the first scatter series on the chart; with no scatter series the result
    // is empty.
    QList<QPointF> plotted()
    {
        for (QAbstractSeries* s : chart()->chart()->series())
            if (auto* scatter = qobject_cast<QScatterSeries*>(s))
                return scatter->points();
        return {};
    }
};

TEST_P(CalibrationScreenTest, ShowsTheAccuracyOfEachTechniqueAndPlotsEstimatesAgainstActuals)
{
    // MREs 0.2 and 0.25: MMRE and MdMRE 0.225, shown to 2 decimals with halves to even;
    // both within 25 %.
    completed(QStringLiteral("F1"), 100, 80, 100);
    completed(QStringLiteral("F2"), 100, 150, 200);
    // A project with an actual effort but no completion date is not counted.
    addProject(QStringLiteral("OPEN"), QStringLiteral("OPEN"), QStringLiteral("Function Points"));
    // The effort record has no completion date, so OPEN must be left out of the counts below.
    estimation::writeActualEffort(db(), QStringLiteral("OPEN"), {500, {}});
    open<calibration::CalibrationScreen>();

    // One row, for the one technique that has completed projects.
    EXPECT_EQ(child<QTreeWidget>(QStringLiteral("Lvw_accuracy"))->topLevelItemCount(), 1);
    // 1.5 matches total actual 300 over total size 200; with 2 of the 5 needed projects the row
    // gives the shortfall text in place of a calibration figure.
    EXPECT_EQ(row(0),
              QStringList({"Function Points", "2", "1.5", "PD per FP",
                           "Needs 5 completed projects, has 2.", "2", "0.22", "0.22", "100%"}));
    // Each point is (estimate, actual): F1 is (80, 100), F2 is (150, 200).
    EXPECT_EQ(plotted(), QList<QPointF>({{80, 100}, {150, 200}}));
    const auto axes = chart()->chart()->axes();
    ASSERT_EQ(axes.size(), 2);
    // Both axes must be logarithmic; a linear axis fails the check.
    for (QAbstractAxis* axis : axes)
        EXPECT_NE(qobject_cast<QLogValueAxis*>(axis), nullptr);
    EXPECT_TRUE(chart()->emptyReason().isEmpty());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("cmd_evaluate"))->isEnabled());

    // Three more projects make five: the calibration has a figure (median ratio 1).
    completed(QStringLiteral("F3"), 50, 50, 50);
    completed(QStringLiteral("F4"), 40, 40, 40);
    completed(QStringLiteral("F5"), 10, 10, 10);
    click(QStringLiteral("cmd_refresh"));
    // 1.333 matches total actual 400 over total size 300; the per-project ratios of actual to size
    // are 1, 2, 1, 1, 1.
    EXPECT_EQ(row(0).mid(0, 6),
              QStringList({"Function Points", "5", "1.333", "PD per FP", "1", "5"}));
    EXPECT_EQ(plotted().size(), 5);
}

TEST_P(CalibrationScreenTest, WithoutCompletedProjectsTheChartSaysWhy)
{
    addProject(QStringLiteral("P1"), QStringLiteral("P1"), QStringLiteral("LOC"));
    open<calibration::CalibrationScreen>();
    // A LOC project with no estimate or actual effort gives no accuracy row.
    EXPECT_EQ(child<QTreeWidget>(QStringLiteral("Lvw_accuracy"))->topLevelItemCount(), 0);
    EXPECT_EQ(chart()->emptyReason(),
              QStringLiteral("No completed project has both a stored estimate and an actual "
                             "effort."));
    EXPECT_TRUE(plotted().isEmpty());
    // Nothing to evaluate either.
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmd_evaluate"))->isEnabled());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lbl_model_basis"))->text(),
              QStringLiteral("No completed projects to evaluate."));
}

// The history model's evaluation is the one the accuracy command prints: the same rows
// for the same history, each project predicted from all the others and, in time order,
// only from those completed before it. It runs on Evaluate, and Refresh clears it.
TEST_P(CalibrationScreenTest, EvaluateShowsTheModelBesideTheBaselinesAsTheToolDoes)
{
    // Sizes and estimates run 10, 20, ..., 80, and each project completes a month after the one
    // before, which gives the time-order evaluation its order.
    const double actual[] = {12, 30, 41, 55, 70, 62, 90, 130};
    for (int i = 0; i < 8; ++i)
        completed(QStringLiteral("H%1").arg(i), 10.0 * (i + 1), 10.0 * (i + 1), actual[i],
                  QDate(2025, 1, 1).addMonths(i));
    open<calibration::CalibrationScreen>();
    auto* models = child<QTreeWidget>(QStringLiteral("Lvw_models"));
    // Before Evaluate the model list is empty and the basis label only counts the completed
    // projects.
    EXPECT_EQ(models->topLevelItemCount(), 0);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lbl_model_basis"))->text(),
              QStringLiteral("Evaluate predicts each of the 8 completed projects from the "
                             "others."));

    click(QStringLiteral("cmd_evaluate"));
    // The expected rows come from the history functions run on the same database, so the test
    // checks that the screen shows them unchanged, not fixed numbers.
    const auto evaluations = history::evaluateTechniques(history::completedProjects(db()));
    const QList<QStringList> expected = history::modelAccuracyRows(evaluations);
    ASSERT_EQ(expected.size(), 2);
    ASSERT_EQ(models->topLevelItemCount(), 2);
    EXPECT_EQ(row(0, "Lvw_models"), expected[0]);
    EXPECT_EQ(row(1, "Lvw_models"), expected[1]);
    // Leave-one-out predicts every one of the 8 projects.
    EXPECT_EQ(row(0, "Lvw_models").mid(0, 3),
              QStringList({"Function Points", "leave-one-out", "8"}));
    // Completed a month apart: the sixth is the first with five before it.
    EXPECT_EQ(row(1, "Lvw_models").mid(0, 3), QStringList({"Function Points", "time order", "3"}));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("lbl_model_basis"))
                    ->text()
                    .startsWith(QStringLiteral("Function Points: From 8 completed projects")))
        << child<QLabel>(QStringLiteral("lbl_model_basis"))->text().toStdString();
    QStringList headings;
    for (int c = 0; c < models->columnCount(); ++c)
        headings << models->headerItem()->text(c);
    // The column headings must match the history module's list as well.
    EXPECT_EQ(headings, history::modelAccuracyHeadings());

    click(QStringLiteral("cmd_refresh"));
    EXPECT_EQ(models->topLevelItemCount(), 0);
}

// Runs every test of the fixture once for each engine in kEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CalibrationScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
