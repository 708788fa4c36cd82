#include "tracking/orgmetrics/metrics_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLayout>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>
#include <numeric>

namespace orgmetrics {
namespace {

QChart* freshChart(QChartView* view, const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    QChart* old = view->chart();
    view->setChart(chart); // the view owns the new chart; the old one is ours to delete
    delete old;
    return chart;
}

} // namespace

QChartView* addChartView(QWidget* frame, const QString& name, const QString& description)
{
    auto* view = new QChartView(frame);
    view->setObjectName(name);
    view->setAccessibleName(description);
    view->setFocusPolicy(Qt::NoFocus);
    view->setRenderHint(QPainter::Antialiasing);
    frame->layout()->addWidget(view);
    return view;
}

void showCounts(QChartView* view, const QString& title, const QList<Count>& counts)
{
    QChart* chart = freshChart(view, title);
    auto* series = new QPieSeries;
    for (const Count& count : counts)
        if (count.count > 0)
            series->append(count.name, double(count.count));
    // An empty pie is an empty box: the title says there is nothing to count.
    if (series->count() == 0)
        chart->setTitle(title + QStringLiteral(" (nothing recorded)"));
    chart->addSeries(series);
}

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

void showEffort(QChartView* view, const QList<ProjectEffortRow>& rows)
{
    QChart* chart = freshChart(view, QStringLiteral("Estimated and Actual Effort (person-days)"));
    auto* estimated = new QBarSet(QStringLiteral("Estimated"));
    auto* actual = new QBarSet(QStringLiteral("Actual"));
    QStringList names;
    for (int i : chartedProjects(rows)) {
        *estimated << rows[i].estimated;
        *actual << rows[i].actual;
        // The axis needs each category once: a blank or repeated name gets its row number.
        QString name = rows[i].name;
        if (name.isEmpty() || names.contains(name))
            name = QStringLiteral("%1 (%2)").arg(name).arg(i + 1).trimmed();
        names << name;
    }
    auto* series = new QBarSeries;
    series->append(estimated);
    series->append(actual);
    chart->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(names);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

} // namespace orgmetrics
