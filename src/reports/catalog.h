#pragma once

#include "base/context.h"
#include "reports/report.h"
#include "reports/report_definition.h"

#include <QString>

// Which template serves which request, which database each of its tables reads,
// and what its parameters receive.
namespace reports {

// The definition of a request: a technique's name ("Function Points", ...), "Test
// Points Estimation", "Project Costing", "Estimation Summary" or "ISBSG Metrics"; null
// when no report
// serves it.
const ReportDefinition* findReport(const QString& request);

// The values a report is given.
struct ReportValues
{
    QString companyName;
    QString projectId;
    QString projectName;
};

// Opens the template of `definition` from `appDir` and sets its tables and parameters.
Report prepareReport(const ReportDefinition& definition, const QString& appDir,
                     const ReportValues& values);

} // namespace reports
