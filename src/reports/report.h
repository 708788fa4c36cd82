#pragma once

#include "data/server.h"

#include "reports/html_blocks.h"

#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The report engine. A template file (rpt_*.rpt) names its data queries, each
// against table n of the report, whose database file the caller sets; its numbered
// parameters; optional named subreports with their own queries and parameters; and
// an HTML body in Mustache syntax. See the user guide page "Report templates".
namespace reports {

struct ReportQuery
{
    QString name;
    int table = 1;
    QString sql;
    // A query shown within each row of an earlier one (`@query NAME table=N in=PARENT
    // by=COLUMN`): each row of `parent` gets the rows whose `key` column matches its own.
    QString parent;
    QString key;
};

struct ReportTemplate
{
    QString title;
    QMap<int, QString> parameters; // number -> name
    // How the paper is turned for the pages (@orientation): upright unless asked.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<ReportQuery> queries;
    std::vector<std::pair<QString, std::shared_ptr<ReportTemplate>>> subreports;
    QString body;
};

// Reads the template text; false with a message naming the line on a format error.
bool parseTemplate(const QString& text, ReportTemplate& out, QString* error);

struct RenderResult
{
    bool ok = false;
    QString html;  // the document, or a page that states the error
    QString error; // empty when ok
};

// A report read straight into blocks: what render() gives, read as the layout takes it.
struct RenderedDocument
{
    bool ok = false;
    std::shared_ptr<BlockDocument> document; // the report, or a page that states the error
    QString error;                           // empty when ok
};

// Where a report reads a table: a database file, or the team database, where the
// template's names find this run's staging rows first, then the main tables. The
// password is the one typed for this run, if any.
struct TableSource
{
    QString path;
    std::optional<data::ServerAddress> server = std::nullopt;
    QString password = {};
};

// One report opened from a template file, with its table locations and parameter
// values: the operations the screens use to print.
class Report
{
public:
    // Opens the template file; a missing or malformed file gives a report whose
    // render() explains the problem.
    static Report open(const QString& path);
    // The same from a template's text; `source` names it in messages.
    static Report fromText(const QString& text, const QString& source);

    bool isValid() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& title() const;
    // How the paper is turned for the report's pages (`@orientation`).
    QPageLayout::Orientation orientation() const;

    // Forgets data kept from an earlier rendering (templates keep none).
    void discardSavedData();
    // The database file that table n (from 1) of this report reads.
    void setTableLocation(int table, const QString& databasePath);
    // The database that table n reads, a file or the team database.
    void setTableSource(int table, const TableSource& source);
    // A subreport by its name; null when the template has none of that name.
    Report* subreport(const QString& name);
    void clearParameter(int number);
    void setParameter(int number, const QString& value);
    // A report never asks the user for values: a parameter without one is an error
    // of the rendering. Kept as an operation for the screens that switch it off.
    void setPromptingOff() {}

    // Runs the queries and fills the body. `printedOn` is the date text shown as the
    // date of printing.
    RenderResult render(const QString& printedOn = {}) const;
    // The same report as blocks. The rows of a query whose section in the body is one
    // table row go straight into the table (see "Report templates" in the user guide),
    // so a report of a hundred thousand rows is never written out as HTML.
    RenderedDocument renderDocument(const QString& printedOn = {}) const;

private:
    Report() = default;
    static Report fromTemplate(std::shared_ptr<ReportTemplate> tmpl, const QString& source);

    std::shared_ptr<ReportTemplate> m_template;
    QString m_source; // file name, for messages
    QString m_error;
    QMap<int, TableSource> m_tables;
    QMap<int, QString> m_values;
    std::map<QString, std::unique_ptr<Report>> m_subreports;

    friend struct RenderContext;
};

// An HTML page stating why a report cannot be shown.
QString errorPage(const QString& title, const QString& message);

} // namespace reports
