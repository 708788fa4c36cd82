#pragma once

#include <QList>
#include <QString>

// What a report template needs to be shown: its file, which database each of its
// tables reads, and what its parameters receive.
namespace reports {

enum class Database
{
    Main,
    Report
};
enum class Value
{
    CompanyName,
    ProjectId,
    ProjectName
};

struct SubreportDefinition
{
    QString name;
    QList<Database> tables;
    QList<Value> parameters;
};

struct ReportDefinition
{
    QString file;
    QList<Database> tables;  // table 1, 2, ...
    QList<Value> parameters; // parameter 1, 2, ...
    QList<SubreportDefinition> subreports;
};

} // namespace reports
