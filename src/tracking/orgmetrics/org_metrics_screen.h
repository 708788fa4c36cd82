#pragma once

#include "kit/screen.h"
#include "tracking/orgmetrics/org_metrics.h"

#include <memory>

class QTreeWidget;

namespace kit {
class ChartView;
}

namespace Ui {
class frm_org_metrics;
}

namespace orgmetrics {

// "Organizational Metrics": productivity, defect, effort, change and schedule figures
// over every project, one tab each, recomputed whenever a tab is shown, with charts
// beside the lists; "Print Report" stages the lists for the tracking report viewer.
class OrgMetricsScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit OrgMetricsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~OrgMetricsScreen() override;

    // The name of the report template "Print Report" shows.
    static const QString repname;

private:
    // Each computation shows its lists; false when the database failed (its message
    // has been shown and the lists are empty).
    void computeTab(int index);
    bool computeProductivity();
    bool computeDefects();
    bool computeEffort();
    bool computeChanges();
    bool computeSchedule();
    void print();

    // The function points of every project as the estimation data holds them; 0
    // without the report database.
    float functionPoints();

    std::unique_ptr<Ui::frm_org_metrics> m_ui;
    data::AccessClass m_reports;
    kit::ChartView* m_chartDefectCategories = nullptr;
    kit::ChartView* m_chartDefectOrigins = nullptr;
    kit::ChartView* m_chartEffort = nullptr;
    kit::ChartView* m_chartChangeCategories = nullptr;
    // What the lists last showed, as they are printed.
    PrintedLists m_shown;
};

// Fills a metric list: its row number, then the cells of each row.
void fillList(QTreeWidget* list, const QList<QStringList>& rows);

} // namespace orgmetrics
