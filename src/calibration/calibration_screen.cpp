/*
 * Fills the calibration screen from the stored history of completed projects. refresh reads the
 * projects under guarded(), shows the per-technique accuracy rows and the estimated-against-actual
 * chart, and keeps the projects in m_projects. evaluate works only on that kept list and only when
 * its button is pressed, so every refresh clears its results. refresh runs on construction, on
 * activation, on the Refresh button and on each HistoryEvents::changed signal.
 */
#include "calibration/calibration_screen.h"

#include "base/numbers.h"
#include "kit/charts.h"
#include "kit/history_events.h"
#include "kit/labels.h"
#include "ui_calibration_screen.h"

#include <QChart>
#include <QGuiApplication>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

namespace calibration {
namespace {

// A figure that cannot be worked out (none, or not finite) shows "-", never 0.
QString figure(std::optional<double> value, int decimals)
{
    // Rounds half to even before writing plain text: 0.4567 at 3 decimals gives "0.457". An empty
    // optional, NaN or an infinity shows "-".
    return value && std::isfinite(*value) ? base::plainText(base::roundHalfEven(*value, decimals))
                                          : QStringLiteral("-");
}

QLogValueAxis* logAxis(const QString& title)
{
    auto* axis = new QLogValueAxis;
    axis->setBase(10);
    // The %g format keeps the tick labels short at every decade of the log scale.
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setTitleText(title);
    return axis;
}

} // namespace

QStringList accuracyCells(const history::TechniqueAccuracy& r)
{
    // The error figures exist only when at least one project had a stored estimate; otherwise
    // MMRE, MdMRE and PRED(25) show "-" rather than zeros.
    const bool estimated = r.accuracy.projects > 0;
    const auto shown = [&](double value) {
        return estimated ? figure(value, 2) : QStringLiteral("-");
    };
    // The cell order must follow the list's columns, since showAccuracy aligns by column index.
    // PRED(25) is a fraction turned into a rounded percentage: 0.634 shows "63%".
    return {r.technique,
            QString::number(r.projects),
            figure(r.productivityReached, 3),
            r.perEquivalentFp ? QStringLiteral("PD per FP") : QStringLiteral("PD per size unit"),
            r.calibration.value ? figure(r.calibration.value, 3) : r.calibration.note,
            QString::number(r.accuracy.projects),
            shown(r.accuracy.mmre),
            shown(r.accuracy.mdmre),
            estimated ? QString::number(qRound(r.accuracy.pred25 * 100)) + u'%'
                      : QStringLiteral("-")};
}

CalibrationScreen::CalibrationScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_calibration>())
{
    m_ui->setupUi(this);
    // The chart view sits in the fra_chart frame; showChart hands it a new chart at each refresh.
    m_chart = new kit::ChartView(m_ui->fra_chart, QStringLiteral("cht_estimated_actual"),
                                 QStringLiteral("Estimated against actual effort of the "
                                                "completed projects, in person-days on log "
                                                "scales"));
    connect(m_ui->cmd_refresh, &QPushButton::clicked, this, &CalibrationScreen::refresh);
    connect(m_ui->cmd_evaluate, &QPushButton::clicked, this, &CalibrationScreen::evaluate);
    m_ui->Lvw_models->setHeaderLabels(history::modelAccuracyHeadings());
    connect(m_ui->cmd_close, &QPushButton::clicked, this, &CalibrationScreen::closeScreen);
    // The import screen emits this signal after storing, so this screen follows new history
    // without being reopened.
    connect(&context.shared<kit::HistoryEvents>(), &kit::HistoryEvents::changed, this,
            &CalibrationScreen::refresh);
    // The connection is opened before the first refresh, which reads through db().
    openConnection();
    kit::setlbls(m_context, this, QStringLiteral("calibration"));
    refresh();
}

CalibrationScreen::~CalibrationScreen() = default;

void CalibrationScreen::refresh()
{
    QList<history::CompletedProject> projects;
    // On a failed read the list is emptied, so the lists and chart show nothing rather than part
    // of a result.
    if (!guarded([&] { projects = history::completedProjects(db()); }))
        projects.clear();
    showAccuracy(history::accuracyByTechnique(projects));
    showChart(projects);
    // The evaluation refits the model once a project: it runs when asked, and what it
    // showed is cleared when the history may have changed.
    m_ui->Lvw_models->clear();
    m_ui->lbl_model_basis->setText(
        projects.isEmpty() ? QStringLiteral("No completed projects to evaluate.")
                           : QStringLiteral("Evaluate predicts each of the %1 completed projects "
                                            "from the others.")
                                 .arg(projects.size()));
    // evaluate works on this copy, so it always matches what the accuracy list and chart show.
    // Evaluate is enabled only when there is a project to predict.
    m_projects = projects;
    m_ui->cmd_evaluate->setEnabled(!projects.isEmpty());
}

void CalibrationScreen::evaluate()
{
    // The wait cursor covers the evaluation, which refits the model once for each project.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<history::TechniqueEvaluation> evaluations = history::evaluateTechniques(m_projects);
    QGuiApplication::restoreOverrideCursor();
    QTreeWidget* list = m_ui->Lvw_models;
    list->clear();
    for (const QStringList& cells : history::modelAccuracyRows(evaluations)) {
        auto* item = new QTreeWidgetItem(list, cells);
        // Every column from index 2 on is right-aligned as a figure.
        for (int column = 2; column < list->columnCount(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    // Each technique's basis goes on its own line of the label, followed by the definition of SA.
    QStringList bases;
    for (const history::TechniqueEvaluation& e : evaluations)
        bases << e.technique + QStringLiteral(": ") + e.basis;
    m_ui->lbl_model_basis->setText(
        bases.isEmpty() ? QStringLiteral("No completed projects to evaluate.")
                        : bases.join(u'\n') +
                              QStringLiteral("\nSA: 1 - MAE / the MAE of guessing each effort as "
                                             "another project's. A project with fewer than 5 "
                                             "others to learn from is not predicted."));
}

void CalibrationScreen::showAccuracy(const QList<history::TechniqueAccuracy>& rows)
{
    QTreeWidget* list = m_ui->Lvw_accuracy;
    list->clear();
    for (const history::TechniqueAccuracy& row : rows) {
        auto* item = new QTreeWidgetItem(list, accuracyCells(row));
        // Columns 0, 3 and 4 (technique, unit and the calibration, which may be a note) stay
        // left-aligned; the counts and figures are right-aligned.
        for (int column = 1; column < list->columnCount(); ++column)
            if (column != 3 && column != 4)
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
}

void CalibrationScreen::showChart(const QList<history::CompletedProject>& projects)
{
    // A new chart is built at each call and handed to the view by replaceChart below.
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Estimated and actual effort (person-days)"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("Completed projects"));
    points->setMarkerSize(8);
    double least = 0;
    double most = 0;
    for (const history::CompletedProject& p : projects) {
        // Only projects with a stored estimate can be plotted.
        if (!p.estimateDays)
            continue;
        points->append(*p.estimateDays, p.actualDays);
        const double low = std::min(*p.estimateDays, p.actualDays);
        const double high = std::max(*p.estimateDays, p.actualDays);
        // least starts from the first point's low value, because starting at 0 would break a log
        // axis. For example, points (10, 20) and (40, 5) give least 5 and most 40.
        least = points->count() == 1 ? low : std::min(least, low);
        most = std::max(most, high);
    }
    m_chart->replaceChart(chart);
    if (points->count() == 0) {
        // With no points the series was never added to the chart, so it is deleted here. The view
        // shows the reason instead.
        delete points;
        m_chart->setEmptyReason(QStringLiteral("No completed project has both a stored estimate "
                                               "and an actual effort."));
        return;
    }
    // The diagonal: where an estimate equals what the project took.
    auto* exact = new QLineSeries;
    exact->setName(QStringLiteral("Estimate = actual"));
    // The diagonal runs from (least, least) to (most, most), spanning every plotted figure.
    exact->append(least, least);
    exact->append(most, most);
    chart->addSeries(exact);
    chart->addSeries(points);
    QLogValueAxis* x = logAxis(QStringLiteral("Estimated (person-days)"));
    QLogValueAxis* y = logAxis(QStringLiteral("Actual (person-days)"));
    // A decade either side at most of the figures, so that a single project still
    // shows on a scale.
    x->setRange(least / 2, most * 2);
    // Both axes take the same range, halving least and doubling most: least 5 and most 40 give 2.5
    // to 80 on each.
    y->setRange(least / 2, most * 2);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Every series, the diagonal and the points, is attached to both axes after the axes have
    // joined the chart.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    // The empty reason is set once points are shown, replacing any earlier notice that there were
    // none.
    m_chart->setEmptyReason(QString());
}

} // namespace calibration
