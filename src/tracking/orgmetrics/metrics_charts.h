#pragma once

#include "tracking/orgmetrics/org_metrics.h"

#include <QString>

class QWidget;

namespace kit {
class ChartView;
}

// The charts beside the metric lists: the same figures as the lists, drawn.
namespace orgmetrics {

// The most projects the effort chart draws: beyond a few dozen bars nobody reads it.
constexpr int kChartedProjects = 20;

// A chart view named `name`, placed in `frame`, which the Tab key passes by (the list
// beside it holds the same figures for the keyboard and screen readers).
kit::ChartView* addChartView(QWidget* frame, const QString& name, const QString& description);

// A pie of counts by name (defects by category or origin, changes by category);
// names with 0 are left out. Without a count above 0 the chart says `emptyReason`.
void showCounts(kit::ChartView* view, const QString& title, const QList<Count>& counts,
                const QString& emptyReason);

// Estimated against actual effort, for the projects with the most recorded time (at
// most kChartedProjects, in the order of the list), one row of bars a project with
// its name whole beside it.
void showEffort(kit::ChartView* view, const QList<ProjectEffortRow>& rows);

// Why the effort chart of `rows` has nothing to draw; empty when it has.
QString effortChartEmptyReason(const QList<ProjectEffortRow>& rows);

// The projects the effort chart draws: the indexes of `rows`, in list order.
QList<int> chartedProjects(const QList<ProjectEffortRow>& rows);

} // namespace orgmetrics
