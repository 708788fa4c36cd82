#include "reports/report.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "data/row.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <kainjow/mustache.hpp>

#include <algorithm>

namespace reports {
namespace {

namespace mu = kainjow::mustache;

std::string utf8(const QString& s)
{
    return s.toStdString();
}
QString fromUtf8(const std::string& s)
{
    return QString::fromStdString(s);
}

// Parses the directives of one report level until `@end` (subreports) or the end.
class Parser
{
public:
    explicit Parser(const QStringList& lines) : m_lines(lines) {}

    bool parse(ReportTemplate& out, bool nested, QString* error)
    {
        ReportQuery* query = nullptr;
        while (m_pos < m_lines.size()) {
            const QString line = m_lines[m_pos++];
            if (!line.startsWith(QLatin1Char('@'))) {
                if (query)
                    query->sql += line + QLatin1Char('\n');
                else if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
                    return fail(error, QStringLiteral("text outside a query or body"));
                continue;
            }
            const QString directive = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
            query = nullptr;
            if (directive == QLatin1String("@title")) {
                out.title = rest;
            } else if (directive == QLatin1String("@parameter")) {
                bool ok = false;
                const int number = rest.section(QLatin1Char(' '), 0, 0).toInt(&ok);
                const QString name = rest.section(QLatin1Char(' '), 1).trimmed();
                if (!ok || number < 1 || name.isEmpty())
                    return fail(error, QStringLiteral("write @parameter NUMBER NAME"));
                out.parameters.insert(number, name);
            } else if (directive == QLatin1String("@query")) {
                static const QRegularExpression form(QStringLiteral(R"(^(\w+)\s+table=(\d+)$)"));
                const auto m = form.match(rest);
                if (!m.hasMatch())
                    return fail(error, QStringLiteral("write @query NAME table=N"));
                out.queries.push_back({m.captured(1), m.captured(2).toInt(), QString()});
                query = &out.queries.back();
            } else if (directive == QLatin1String("@subreport")) {
                if (nested || rest.isEmpty())
                    return fail(error, QStringLiteral("a subreport needs a name and cannot "
                                                      "hold another"));
                auto sub = std::make_shared<ReportTemplate>();
                if (!parse(*sub, true, error))
                    return false;
                out.subreports.emplace_back(rest, sub);
            } else if (directive == QLatin1String("@body")) {
                return readBody(out, nested, error);
            } else if (directive == QLatin1String("@end") && nested) {
                return true;
            } else {
                return fail(error, QStringLiteral("unknown directive ") + directive);
            }
        }
        return nested ? fail(error, QStringLiteral("subreport without @end")) : true;
    }

private:
    bool readBody(ReportTemplate& out, bool nested, QString* error)
    {
        QStringList body;
        while (m_pos < m_lines.size()) {
            const QString line = m_lines[m_pos++];
            if (nested && line.trimmed() == QLatin1String("@end")) {
                out.body = body.join(QLatin1Char('\n'));
                return true;
            }
            body << line;
        }
        out.body = body.join(QLatin1Char('\n'));
        return nested ? fail(error, QStringLiteral("subreport without @end")) : true;
    }

    bool fail(QString* error, const QString& what) const
    {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(m_pos).arg(what);
        return false;
    }

    const QStringList& m_lines;
    int m_pos = 0;
};

// A value as a report shows it: numbers as plain decimal text, nothing for Null.
std::string cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return utf8(base::plainText(value.toDouble()));
    default:
        return utf8(value.toString());
    }
}

// Fixed decimals, halves to even; text that is not a number is left as it is.
mu::data fixedDecimals(int decimals)
{
    return mu::lambda2{[decimals](const std::string& text, const mu::renderer& render) {
        const QString shown = fromUtf8(render(text, false)).trimmed();
        if (!base::isNumeric(shown))
            return utf8(shown);
        const double v = base::roundHalfEven(base::val(shown), decimals);
        return utf8(QString::number(v, 'f', decimals));
    }};
}

// Rows in groups of kChunkRows, for templates that show a list as a series of
// short tables; made only for a template whose body asks for them.
constexpr size_t kChunkRows = 100;

mu::data chunked(const mu::data& rows)
{
    mu::data chunks{mu::data::type::list};
    const auto& all = rows.list_value();
    for (size_t start = 0; start < all.size(); start += kChunkRows) {
        mu::data part{mu::data::type::list};
        for (size_t i = start; i < std::min(all.size(), start + kChunkRows); ++i)
            part.push_back(all[i]);
        mu::data chunk{mu::data::type::object};
        chunk.set("rows", part);
        chunks.push_back(chunk);
    }
    return chunks;
}

QString subreportKey(const QString& name)
{
    QString key = QStringLiteral("sub_") + name;
    for (QChar& c : key)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return key;
}

QString htmlEscape(const QString& s)
{
    return s.toHtmlEscaped();
}

} // namespace

QString errorPage(const QString& title, const QString& message)
{
    return QStringLiteral("<html><body><h2>%1</h2><p style=\"color:#a00000\">%2</p></body></html>")
        .arg(htmlEscape(title.isEmpty() ? QStringLiteral("Report") : title),
             htmlEscape(message).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

namespace {

// Templates are files users edit: a size and a depth of sections far past what a
// report needs are refused before they can exhaust the memory of the renderer.
constexpr qsizetype kMaxTemplateBytes = 1024 * 1024;
constexpr int kMaxSectionDepth = 64;

// The deepest nesting of Mustache sections ({{#...}} and {{^...}} open one, {{/...}}
// closes it).
int sectionDepth(const QString& text)
{
    int depth = 0;
    int deepest = 0;
    for (qsizetype i = text.indexOf(QLatin1String("{{")); i >= 0;
         i = text.indexOf(QLatin1String("{{"), i + 2)) {
        qsizetype j = i + 2;
        while (j < text.size() && (text[j] == u'{' || text[j].isSpace()))
            ++j;
        if (j >= text.size())
            break;
        if (text[j] == u'#' || text[j] == u'^')
            deepest = std::max(deepest, ++depth);
        else if (text[j] == u'/')
            depth = std::max(0, depth - 1);
    }
    return deepest;
}

} // namespace

bool parseTemplate(const QString& text, ReportTemplate& out, QString* error)
{
    if (text.size() > kMaxTemplateBytes) {
        if (error)
            *error =
                QStringLiteral("the template is larger than %1 KB").arg(kMaxTemplateBytes / 1024);
        return false;
    }
    if (sectionDepth(text) > kMaxSectionDepth) {
        if (error)
            *error = QStringLiteral("sections are nested more than %1 deep").arg(kMaxSectionDepth);
        return false;
    }
    const QStringList lines = QString(text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(QLatin1Char('\n'));
    return Parser(lines).parse(out, false, error);
}

Report Report::fromTemplate(std::shared_ptr<ReportTemplate> tmpl, const QString& source)
{
    Report report;
    report.m_template = std::move(tmpl);
    report.m_source = source;
    for (const auto& [name, sub] : report.m_template->subreports)
        report.m_subreports[name] = std::make_unique<Report>(fromTemplate(sub, source));
    return report;
}

Report Report::open(const QString& path)
{
    QFile file(path);
    const QString shortName = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        Report broken;
        broken.m_source = shortName;
        broken.m_error = QStringLiteral("The report template %1 cannot be found or read.")
                             .arg(QDir::toNativeSeparators(path));
        return broken;
    }
    // Read no more than the largest template allowed, and one byte to tell it is more.
    return fromText(QString::fromUtf8(file.read(kMaxTemplateBytes + 1)), shortName);
}

Report Report::fromText(const QString& text, const QString& source)
{
    auto tmpl = std::make_shared<ReportTemplate>();
    QString error;
    if (!parseTemplate(text, *tmpl, &error)) {
        Report broken;
        broken.m_source = source;
        broken.m_error =
            QStringLiteral("The report template %1 is not valid: %2").arg(source, error);
        return broken;
    }
    return fromTemplate(tmpl, source);
}

const QString& Report::title() const
{
    static const QString none;
    return m_template ? m_template->title : none;
}

void Report::discardSavedData()
{
    // Each rendering reads the databases afresh; nothing is kept between them.
}

void Report::setTableLocation(int table, const QString& databasePath)
{
    m_tables[table] = databasePath;
}

Report* Report::subreport(const QString& name)
{
    const auto it = m_subreports.find(name);
    return it == m_subreports.end() ? nullptr : it->second.get();
}

void Report::clearParameter(int number)
{
    m_values.remove(number);
}

void Report::setParameter(int number, const QString& value)
{
    m_values[number] = value;
}

// Connections opened read-only for one rendering, one per database file.
struct RenderContext
{
    ~RenderContext()
    {
        for (const QString& name : names) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

    QSqlDatabase connection(const QString& path, QString* error)
    {
        const QString name = byPath.value(path);
        if (!name.isEmpty())
            return QSqlDatabase::database(name, false);
        static QAtomicInt counter;
        const QString fresh =
            QStringLiteral("veltrano-report-%1").arg(counter.fetchAndAddRelaxed(1));
        names << fresh;
        byPath.insert(path, fresh);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fresh);
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        if (!QFileInfo(path).isFile() || !db.open())
            *error = QStringLiteral("The database %1 cannot be opened.").arg(path);
        return db;
    }

    // Renders one level: runs its queries, then its subreports, then its body.
    bool render(const Report& report, const mu::data& shared, std::string& html, QString* error)
    {
        const ReportTemplate& t = *report.m_template;
        mu::data data = shared;
        QMap<QString, QString> named;
        for (auto it = t.parameters.constBegin(); it != t.parameters.constEnd(); ++it) {
            if (!report.m_values.contains(it.key())) {
                *error = QStringLiteral("The report needs parameter %1 (%2), which has no value.")
                             .arg(it.key())
                             .arg(it.value());
                return false;
            }
            named.insert(it.value(), report.m_values.value(it.key()));
            data.set(utf8(it.value()), utf8(report.m_values.value(it.key())));
        }
        for (const ReportQuery& query : t.queries) {
            // The rows go straight into the data: a copy of ten thousand rows would
            // double the memory a long report needs.
            data.set(utf8(query.name), mu::data{mu::data::type::list});
            auto& rows = const_cast<mu::data&>(*data.get(utf8(query.name)));
            if (!runQuery(report, query, named, rows, error))
                return false;
            const QString chunks = query.name + QStringLiteral("_chunks");
            if (t.body.contains(chunks))
                data.set(utf8(chunks), chunked(rows));
        }
        for (const auto& [name, sub] : report.m_subreports) {
            std::string inner;
            if (!render(*sub, shared, inner, error)) {
                *error = QStringLiteral("Subreport %1: %2").arg(name, *error);
                return false;
            }
            data.set(utf8(subreportKey(name)), inner);
        }
        mu::mustache body{utf8(t.body)};
        if (!body.is_valid()) {
            *error = QStringLiteral("The body of %1 is not valid: %2")
                         .arg(report.m_source, fromUtf8(body.error_message()));
            return false;
        }
        html = body.render(data);
        if (!body.is_valid()) {
            *error = fromUtf8(body.error_message());
            return false;
        }
        return true;
    }

    bool runQuery(const Report& report, const ReportQuery& query,
                  const QMap<QString, QString>& named, mu::data& rows, QString* error)
    {
        const QString path = report.m_tables.value(query.table);
        if (path.isEmpty()) {
            *error =
                QStringLiteral("Table %1 of the report has no database file.").arg(query.table);
            return false;
        }
        QSqlDatabase db = connection(path, error);
        if (!error->isEmpty())
            return false;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(data::withStoredOrder(query.sql))) {
            *error = QStringLiteral("Query %1: %2").arg(query.name, q.lastError().text());
            return false;
        }
        static const QRegularExpression placeholder(QStringLiteral(R"((?<![:\w]):(\w+))"));
        auto it = placeholder.globalMatch(query.sql);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (!named.contains(name)) {
                *error = QStringLiteral("Query %1 uses :%2, which is not a parameter of the "
                                        "report.")
                             .arg(query.name, name);
                return false;
            }
            q.bindValue(QLatin1Char(':') + name, named.value(name));
        }
        if (!q.exec()) {
            *error = QStringLiteral("Query %1: %2").arg(query.name, q.lastError().text());
            return false;
        }
        const QSqlRecord record = q.record();
        int number = 0;
        while (q.next()) {
            mu::data row{mu::data::type::object};
            row.set("row_number", std::to_string(++number));
            for (int i = 0; i < record.count(); ++i)
                row.set(utf8(record.fieldName(i)), cellText(q.value(i)));
            rows.push_back(row);
        }
        return true;
    }

    QStringList names;
    QHash<QString, QString> byPath;
};

RenderResult Report::render(const QString& printedOn) const
{
    RenderResult result;
    if (!isValid()) {
        result.error = m_error;
        result.html = errorPage(m_source, m_error);
        return result;
    }
    mu::data shared{mu::data::type::object};
    shared.set("title", utf8(m_template->title));
    shared.set("printed_on", utf8(printedOn));
    shared.set("n0", fixedDecimals(0));
    shared.set("n1", fixedDecimals(1));
    shared.set("n2", fixedDecimals(2));
    shared.set("date", mu::lambda2{[](const std::string& text, const mu::renderer& render) {
                   const QString iso = fromUtf8(render(text, false)).trimmed();
                   const QDate date = base::fromIsoDate(iso);
                   return utf8(date.isValid() ? base::shortDate(date) : iso);
               }});
    RenderContext context;
    std::string html;
    QString error;
    if (!context.render(*this, shared, html, &error)) {
        result.error = error;
        result.html = errorPage(m_template->title, error);
        return result;
    }
    result.ok = true;
    result.html = fromUtf8(html);
    return result;
}

} // namespace reports
