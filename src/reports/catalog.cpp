#include "reports/catalog.h"

#include "data/schema.h"

#include <QDir>

namespace reports {
namespace {

using D = Database;
using V = Value;

const QList<ReportSpec>& catalog()
{
    static const QList<ReportSpec> specs{
        {QStringLiteral("Function Points"), QStringLiteral("rpt_fpa.rpt"), {D::Main},
         {V::CompanyName, V::ProjectId}, {}},
        {QStringLiteral("Object Points"), QStringLiteral("rpt_obj.rpt"), {D::Main},
         {V::CompanyName, V::ProjectId}, {}},
        {QStringLiteral("Use Case Points"), QStringLiteral("rpt_ucp.rpt"), {D::Main},
         {V::CompanyName, V::ProjectId}, {}},
        {QStringLiteral("Task Based Estimation"), QStringLiteral("rpt_task.rpt"),
         {D::Main, D::Main}, {V::CompanyName, V::ProjectId},
         {{QStringLiteral("task_summary"), {D::Main, D::Main}, {V::ProjectId}}}},
        {QStringLiteral("LOC"), QStringLiteral("rpt_loc.rpt"), {D::Main, D::Main},
         {V::CompanyName, V::ProjectId},
         {{QStringLiteral("Project Summary"), {D::Main}, {V::ProjectId}}}},
        {QStringLiteral("FPAII"), QStringLiteral("rpt_fpa2.rpt"), {D::Main, D::Main, D::Main},
         {V::ProjectId, V::CompanyName}, {}},
        {QStringLiteral("COCOMO-I"), QStringLiteral("rpt_cocomo.rpt"), {D::Main},
         {V::CompanyName, V::ProjectId}, {}},
        {QStringLiteral("Test Points Estimation"), QStringLiteral("rpt_tstpts.rpt"), {D::Report},
         {V::CompanyName, V::ProjectName}, {}},
        {QStringLiteral("SSU"), QStringLiteral("rpt_ssu_estimate.rpt"), {D::Main},
         {V::CompanyName, V::ProjectName},
         {{QStringLiteral("ssu_summary"), {D::Main}, {V::ProjectName}}}},
        // The summary is headed by the company name like every other estimate.
        {QStringLiteral("Estimation Summary"), QStringLiteral("rpt_est_summary.rpt"),
         {D::Report}, {V::CompanyName}, {}},
    };
    return specs;
}

QString valueOf(Value v, const ReportValues& values)
{
    switch (v) {
    case Value::CompanyName: return values.companyName;
    case Value::ProjectId: return values.projectId;
    case Value::ProjectName: return values.projectName;
    }
    return {};
}

QString databasePath(Database d, const QString& appDir)
{
    return QDir(appDir).filePath(data::databaseFileName(
        d == Database::Main ? data::DatabaseKind::Main : data::DatabaseKind::Report));
}

void configure(Report& report, const QList<Database>& tables, const QList<Value>& parameters,
               const QString& appDir, const ReportValues& values)
{
    for (int i = 0; i < tables.size(); ++i)
        report.setTableLocation(i + 1, databasePath(tables[i], appDir));
    report.setPromptingOff();
    for (int i = 0; i < parameters.size(); ++i) {
        report.clearParameter(i + 1);
        report.setParameter(i + 1, valueOf(parameters[i], values));
    }
}

} // namespace

const ReportSpec* findReport(const QString& request)
{
    for (const ReportSpec& definition : catalog())
        if (definition.request == request)
            return &definition;
    return nullptr;
}

Report prepareReport(const ReportSpec& definition, const QString& appDir, const ReportValues& values)
{
    Report report = Report::open(QDir(appDir).filePath(definition.file));
    report.discardSavedData();
    configure(report, definition.tables, definition.parameters, appDir, values);
    for (const SubreportSpec& sub : definition.subreports) {
        if (Report* subreport = report.subreport(sub.name)) {
            subreport->discardSavedData();
            configure(*subreport, sub.tables, sub.parameters, appDir, values);
        }
    }
    return report;
}

} // namespace reports
