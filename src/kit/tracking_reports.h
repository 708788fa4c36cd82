#pragma once

#include "base/context.h"

#include <QString>

#include <functional>
#include <optional>

// How the tracking screens (work breakdown, timesheets, defects, changes, metrics)
// reach their own report viewer, the one captioned "Reports".
namespace kit {

namespace screen {
// The tracking report viewer (label key "sql reps").
inline const QString trackingReports = QStringLiteral("tracking_reports");
} // namespace screen

// A tracking report: the template file beside the executable (for example
// "rpt_wbs_all.rpt"), whose table 1 is the report database; parameter 1 is the
// company name and parameter 2 the project's name, given for the registers of one
// project and left out for the reports of the whole organisation.
struct TrackingReportRequest
{
    QString templateFile;
    std::optional<QString> projectName;
};

// A screen that shows tracking reports handed to it (the tracking report viewer).
class TrackingReportTarget
{
public:
    virtual ~TrackingReportTarget() = default;
    virtual void showTrackingReport(const TrackingReportRequest& request) = 0;
};

// Held by the application context (context.shared<TrackingReports>()): `show` opens
// the tracking report viewer, or brings it to the front, and has it render the
// request afresh. The main window sets it; tests replace it to see the requests.
struct TrackingReports
{
    explicit TrackingReports(base::AppContext&) {}
    std::function<void(const TrackingReportRequest&)> show = [](const TrackingReportRequest&) {};
};

// Shows a tracking report through the context's TrackingReports.
inline void showTrackingReport(base::AppContext& context, const TrackingReportRequest& request)
{
    context.shared<TrackingReports>().show(request);
}

} // namespace kit
