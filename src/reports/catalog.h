#pragma once

#include "base/context.h"
#include "reports/report.h"

#include <QList>
#include <QString>

// Which template serves which request, which database each of its tables reads,
// and what its parameters receive.
namespace reports {

enum class Database { Main, Report };
enum class Value { CompanyName, ProjectId, ProjectName };

struct SubreportSpec
{
    QString name;
    QList<Database> tables;
    QList<Value> parameters;
};

struct ReportSpec
{
    QString request;
    QString file;
    QList<Database> tables;  // table 1, 2, ...
    QList<Value> parameters; // parameter 1, 2, ...
    QList<SubreportSpec> subreports;
};

// The definition of a request ("Function Points", ..., "Estimation Summary"); null when no
// report serves it.
const ReportSpec* findReport(const QString& request);

// The values a report is given.
struct ReportValues
{
    QString companyName;
    QString projectId;
    QString projectName;
};

// Opens the template of `definition` from `appDir` and sets its tables and parameters.
Report prepareReport(const ReportSpec& definition, const QString& appDir, const ReportValues& values);

} // namespace reports
