/*
 * Finds the report definition for a request name, chooses its template file and prepares a Report
 * for printing. findReport tries the techniques first and then the reports listed here. prepare
 * opens the template, drops the data saved in it, points each table at a database, turns prompting
 * off and sets the parameters; it does the same for each named subreport. The two prepareReport
 * overloads differ only in where tables read. The first uses the database files in a given folder.
 * The second uses tableSource, which follows the running context: local files, or the server it is
 * connected to.
 */
#include "reports/catalog.h"

#include "data/schema.h"
#include "estimation/technique.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace reports {
namespace {

using D = Database;
using V = Value;

// The reports that belong to no technique; each technique brings its own.
const ReportDefinition* ownReport(const QString& request)
{
    // Lookup is a linear, case-sensitive match on the request name. A name absent here and from
    // every technique gives nullptr.
    static const QList<std::pair<QString, ReportDefinition>> reports{
        {QStringLiteral("Test Points Estimation"),
         {QStringLiteral("rpt_tstpts.rpt"), {D::Report}, {V::CompanyName, V::ProjectName}, {}}},
        {QStringLiteral("Project Costing"),
         {QStringLiteral("rpt_costing.rpt"), {D::Main}, {V::CompanyName, V::ProjectId}, {}}},
        // The summary is headed by the company name like every other estimate.
        {QStringLiteral("Estimation Summary"),
         {QStringLiteral("rpt_est_summary.rpt"), {D::Report}, {V::CompanyName}, {}}},
        // The benchmark comparison reads the project's record as its last print stored it.
        {QStringLiteral("ISBSG Metrics"),
         {QStringLiteral("rpt_isbsg.rpt"), {D::Main}, {V::CompanyName, V::ProjectId}, {}}},
        // The schedule reads what its screen staged in the report database for the print.
        {QStringLiteral("Project Schedule"),
         {QStringLiteral("rpt_schedule.rpt"), {D::Report}, {V::CompanyName, V::ProjectId}, {}}},
    };
    // The pointer returned refers into the function-static list, so it stays valid for the rest of
    // the program.
    for (const auto& [name, definition] : reports)
        if (name == request)
            return &definition;
    return nullptr;
}

// The switch covers each Value enumerator; the trailing empty return is reached only for a value
// outside them.
QString valueOf(Value v, const ReportValues& values)
{
    switch (v) {
    case Value::CompanyName:
        return values.companyName;
    case Value::ProjectId:
        return values.projectId;
    case Value::ProjectName:
        return values.projectName;
    }
    return {};
}

// Only Database::Main maps to the main file; every other value maps to the report database's file,
// named by data::databaseFileName.
QString databasePath(Database d, const QString& appDir)
{
    return QDir(appDir).filePath(data::databaseFileName(
        d == Database::Main ? data::DatabaseKind::Main : data::DatabaseKind::Report));
}

// Report tables and parameters are numbered from 1. tables[0] becomes table 1, and parameters[2]
// becomes parameter 3. Prompting is switched off before the values are set, so printing never asks
// the user for them. Each parameter is cleared before it is set.
void configure(Report& report, const QList<Database>& tables, const QList<Value>& parameters,
               const std::function<TableSource(Database)>& sourceOf, const ReportValues& values)
{
    for (int i = 0; i < tables.size(); ++i)
        report.setTableSource(i + 1, sourceOf(tables[i]));
    report.setPromptingOff();
    for (int i = 0; i < parameters.size(); ++i) {
        report.clearParameter(i + 1);
        report.setParameter(i + 1, valueOf(parameters[i], values));
    }
}

} // namespace

// A technique's own report wins. A technique named like one of the reports above would shadow it.
const ReportDefinition* findReport(const QString& request)
{
    if (const estimation::Technique* technique = estimation::findTechnique(request))
        return &technique->report;
    return ownReport(request);
}

// For example, appDir "/d" and file "rpt_costing.rpt" give "/d/rpt_costing.rpt" when that file
// exists; otherwise the path is sharedDir plus the file name. With an empty sharedDir, the appDir
// path is returned even when no file is there.
QString templateFile(const QString& appDir, const QString& sharedDir, const QString& file)
{
    const QString adapted = QDir(appDir).filePath(file);
    if (sharedDir.isEmpty() || QFileInfo::exists(adapted))
        return adapted;
    return QDir(sharedDir).filePath(file);
}

namespace {

// Saved data is discarded so the print reads the tables as they are now. A subreport named in the
// definition but absent from the template is skipped without error.
Report prepare(const ReportDefinition& definition, const QString& file,
               const std::function<TableSource(Database)>& sourceOf, const ReportValues& values)
{
    Report report = Report::open(file);
    report.discardSavedData();
    configure(report, definition.tables, definition.parameters, sourceOf, values);
    for (const SubreportDefinition& sub : definition.subreports) {
        if (Report* subreport = report.subreport(sub.name)) {
            subreport->discardSavedData();
            configure(*subreport, sub.tables, sub.parameters, sourceOf, values);
        }
    }
    return report;
}

} // namespace

// The lambda captures appDir by reference; it is only called inside prepare, before this function
// returns.
Report prepareReport(const ReportDefinition& definition, const QString& appDir,
                     const ReportValues& values, const QString& sharedDir)
{
    return prepare(
        definition, templateFile(appDir, sharedDir, definition.file),
        [&](Database d) { return TableSource{databasePath(d, appDir)}; }, values);
}

// With a server configured, the Database argument is ignored: main and report tables read the same
// server source.
TableSource tableSource(const base::AppContext& context, Database database)
{
    if (!context.server().isEmpty()) {
        // Both databases are one on the server; an address that does not read gives a
        // source whose rendering says so.
        return TableSource{context.server(), data::ServerAddress::parse(context.server()),
                           context.serverPassword()};
    }
    return TableSource{databasePath(database, context.appDir())};
}

Report prepareReport(const ReportDefinition& definition, const base::AppContext& context,
                     const ReportValues& values)
{
    return prepare(
        definition, templateFile(context.appDir(), context.sharedDir(), definition.file),
        [&](Database d) { return tableSource(context, d); }, values);
}

} // namespace reports
