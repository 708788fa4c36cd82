/*
 * Draws organisation metrics on kit::ChartView: a pie of named counts, and horizontal bars of
 * estimated against actual effort for at most kChartedProjects projects. Each draw builds a new
 * QChart, which the view puts in place of the one it showed. It also sets the view's empty-reason
 * text, and passes an empty string when there is data to show.
 */
#include "tracking/orgmetrics/metrics_charts.h"

#include "kit/charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>
#include <numeric>

namespace orgmetrics {
namespace {

// The legend starts at the right. showEffort moves it to the bottom.
QChart* freshChart(kit::ChartView* view, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignRight);
    view->replaceChart(chart);
    return chart;
}

} // namespace

kit::ChartView* addChartView(QWidget* frame, const QString& name, const QString& description)
{
    return new kit::ChartView(frame, name, description);
}

// Counts of zero or below get no slice; for example, {A: 3, B: 0} draws one slice, for A. When no
// slice remains, " (nothing recorded)" is added to the title and emptyReason is shown.
void showCounts(kit::ChartView* view, const QString& title, const QList<Count>& counts,
                const QString& emptyReason)
{
    QChart* chart = freshChart(view, title);
    auto* series = new QPieSeries;
    for (const Count& count : counts)
        if (count.count > 0)
            series->append(count.name, double(count.count));
    // An empty pie is an empty box: the title and the note say there is nothing to count.
    const bool empty = series->count() == 0;
    if (empty)
        chart->setTitle(title + QStringLiteral(" (nothing recorded)"));
    chart->addSeries(series);
    view->setEmptyReason(empty ? emptyReason : QString());
}

// Picks the projects with the most actual effort and returns their row indexes in list order. With
// a limit of 2, actual values 5, 9, 5, 1 sort stably to rows 1, 0, 2, 3. The first two are kept,
// and the result is returned as 0, 1.
QList<int> chartedProjects(const QList<ProjectEffortRow>& rows)
{
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Most recorded time first; equal ones in list order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rows[a].actual > rows[b].actual; });
    order.resize(std::min<qsizetype>(order.size(), kChartedProjects));
    std::sort(order.begin(), order.end());
    return order;
}

QString effortChartEmptyReason(const QList<ProjectEffortRow>& rows)
{
    if (rows.isEmpty())
        return QStringLiteral("No project has been estimated yet");
    // A row counts as having effort only when its estimate or its actual value is nonzero.
    const bool anyEffort = std::any_of(rows.cbegin(), rows.cend(), [](const ProjectEffortRow& r) {
        return r.estimated != 0 || r.actual != 0;
    });
    if (!anyEffort)
        return QStringLiteral(
            "Neither an estimated effort nor timesheet hours have been recorded for these "
            "projects");
    return {};
}

void showEffort(kit::ChartView* view, const QList<ProjectEffortRow>& rows)
{
    QChart* chart = freshChart(view, QStringLiteral("Estimated and Actual Effort (person-days)"));
    QList<qreal> estimates;
    QList<qreal> actuals;
    QStringList names;
    // The values and names are taken in list order, from the indexes that chartedProjects returns.
    for (int i : chartedProjects(rows)) {
        estimates << rows[i].estimated;
        actuals << rows[i].actual;
        // The axis needs each category once: a blank or repeated name gets its row number.
        QString name = rows[i].name;
        // A repeated "Alpha" at index 3 becomes "Alpha (4)". A blank name at index 0 gives " (1)",
        // which trims to "(1)".
        if (name.isEmpty() || names.contains(name))
            name = QStringLiteral("%1 (%2)").arg(name).arg(i + 1).trimmed();
        names << name;
    }
    // Bars run across, so that each project's name reads whole beside its bars, the
    // first project at the top as in the list.
    auto* estimated = new QBarSet(QStringLiteral("Estimated"));
    estimated->append(kit::bottomUp(estimates));
    auto* actual = new QBarSet(QStringLiteral("Actual"));
    actual->append(kit::bottomUp(actuals));
    auto* series = new QHorizontalBarSeries;
    series->append(estimated);
    series->append(actual);
    chart->addSeries(series);
    auto* projects = new QBarCategoryAxis;
    chart->addAxis(projects, Qt::AlignLeft);
    series->attachAxis(projects);
    auto* personDays = new QValueAxis;
    personDays->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(personDays, Qt::AlignBottom);
    series->attachAxis(personDays);
    // The axis is rounded to nice numbers after it is attached, so the rounding starts from the
    // range the series gave it.
    personDays->applyNiceNumbers();
    chart->legend()->setAlignment(Qt::AlignBottom);
    view->setCategoryNames(projects, names);
    // The empty reason looks at all the rows, not only the ones charted.
    view->setEmptyReason(effortChartEmptyReason(rows));
}

} // namespace orgmetrics
