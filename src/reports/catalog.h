#pragma once

#include "base/context.h"
#include "reports/report.h"
#include "reports/report_definition.h"

#include <QString>

// Which template serves which request, which database each of its tables reads,
// and what its parameters receive.
namespace reports {

// The definition of a request: a technique's name ("Function Points", ...), "Test
// Points Estimation", "Project Costing", "Estimation Summary", "ISBSG Metrics" or
// "Project Schedule"; null when no report serves it.
const ReportDefinition* findReport(const QString& request);

// The values a report is given.
struct ReportValues
{
    QString companyName;
    QString projectId;
    QString projectName;
};

// The template `file` to open: the one in `appDir` when there is one there (an adapted
// template the user keeps beside the databases), otherwise the shipped one in
// `sharedDir` (the installed application's read-only folder; empty when the
// application runs from its build directory, where the templates lie in `appDir`).
QString templateFile(const QString& appDir, const QString& sharedDir, const QString& file);

// Opens the template of `definition` (see templateFile) and sets its tables, in the
// databases of `appDir`, and its parameters.
Report prepareReport(const ReportDefinition& definition, const QString& appDir,
                     const ReportValues& values, const QString& sharedDir = {});

// Where the running application keeps `database`: its file in the application
// directory, or the team database the context is connected to.
TableSource tableSource(const base::AppContext& context, Database database);

// The same, for the databases the running application uses (see tableSource()), and
// the template chosen as templateFile() chooses it.
Report prepareReport(const ReportDefinition& definition, const base::AppContext& context,
                     const ReportValues& values);

} // namespace reports
