#pragma once

#include "reports/catalog.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testing_support {

// Copies the shipped template `file` into `dir`, where the catalog's requests open it.
inline void installTemplate(const QString& dir, const QString& file)
{
    QFile::copy(QDir(QStringLiteral(VELTRANO_TEMPLATE_DIR)).filePath(file),
                QDir(dir).filePath(file));
}

// The catalog's request `request` prepared by `prepare` from its definition and
// rendered on 15/03/2026; a request without a report or an invalid template fails the
// test.
template <class Prepare>
reports::RenderResult renderPrepared(const QString& request, const Prepare& prepare)
{
    const reports::ReportDefinition* definition = reports::findReport(request);
    EXPECT_NE(definition, nullptr) << request.toStdString();
    if (!definition)
        return {};
    const reports::Report report = prepare(*definition);
    EXPECT_TRUE(report.isValid()) << report.error().toStdString();
    return report.render(QStringLiteral("15/03/2026"));
}

// The request prepared from the templates and database files in `dir` with `values`.
inline reports::RenderResult renderRequest(const QString& dir, const QString& request,
                                           const reports::ReportValues& values)
{
    return renderPrepared(request, [&](const reports::ReportDefinition& definition) {
        return reports::prepareReport(definition, dir, values);
    });
}

// The same from the databases `context` uses: its files, or its team database.
inline reports::RenderResult renderRequest(const base::AppContext& context, const QString& request,
                                           const reports::ReportValues& values)
{
    return renderPrepared(request, [&](const reports::ReportDefinition& definition) {
        return reports::prepareReport(definition, context, values);
    });
}

} // namespace testing_support
