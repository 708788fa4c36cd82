#pragma once

#include "base/context.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace app {

// Identifiers of the screens the main window opens.
namespace screen {
inline const QString administration = QStringLiteral("administration");
inline const QString openEstimate = QStringLiteral("open_estimate");
inline const QString copyEstimate = QStringLiteral("copy_estimate");
inline const QString testUnits = QStringLiteral("test_units");
inline const QString costEstimation = QStringLiteral("cost_estimation");
inline const QString schedule = QStringLiteral("schedule");
inline const QString isbsg = QStringLiteral("isbsg");
inline const QString effortDistribution = QStringLiteral("eff_dist");
inline const QString companyDetails = QStringLiteral("company_details");
inline const QString costItems = QStringLiteral("cost_items");
inline const QString projectTypes = QStringLiteral("project_types");
inline const QString projectPhases = QStringLiteral("project_phases");
inline const QString tasks = QStringLiteral("tasks");
inline const QString useCaseFactors = QStringLiteral("use_case_factors");
inline const QString holidays = QStringLiteral("holidays");
inline const QString estimationReports = QStringLiteral("estimation_reports");
inline const QString reportViewer = QStringLiteral("report_viewer");
inline const QString timesheet = QStringLiteral("timesheet");
inline const QString defects = QStringLiteral("defects");
inline const QString workBreakdown = QStringLiteral("work_breakdown");
inline const QString changes = QStringLiteral("changes");
inline const QString orgMetrics = QStringLiteral("org_metrics");
} // namespace screen

// A screen that shows reports handed to it (the report viewer).
class ReportTarget
{
public:
    virtual ~ReportTarget() = default;
    virtual void showReport(const base::ReportRequest& request) = 0;
};

// Knows how to create each screen that has been built. The main window asks it;
// entries that lead to a screen without a factory are shown disabled.
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget*(base::AppContext&)>;

    // How the child window of a screen is shown: most open maximized; dialog-like
    // screens at their own size; a fixed one cannot be resized, minimized or maximized.
    enum class Placement
    {
        Maximized,
        Normal,
        Fixed
    };

    struct Entry
    {
        Factory create;
        Placement placement = Placement::Maximized;
    };

    void add(const QString& id, Factory create, Placement placement = Placement::Maximized)
    {
        m_entries.insert(id, Entry{std::move(create), placement});
    }
    bool has(const QString& id) const { return m_entries.contains(id); }
    // The identifiers of every screen that has a factory, sorted.
    QStringList ids() const
    {
        QStringList out = m_entries.keys();
        out.sort();
        return out;
    }
    const Entry* find(const QString& id) const
    {
        const auto it = m_entries.constFind(id);
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, Entry> m_entries;
};

} // namespace app
