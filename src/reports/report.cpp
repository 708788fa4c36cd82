/*
 * Reads report templates and renders them, either as HTML or as a BlockDocument. parseTemplate()
 * bounds the text and hands it to Parser, which fills a ReportTemplate with directives, queries,
 * nested subreports and a body; Report::fromTemplate() builds a matching tree of Report objects,
 * each given its own table sources and parameter values. Rendering goes through RenderContext,
 * which opens read-only connections per database, runs each level's queries into Mustache data,
 * renders subreports to strings and then the body. renderDocument() also lets simple table-row
 * sections stream their rows past the HTML, joined to the parsed tables by attachStreams(), or
 * else renders the whole report again through HTML.
 */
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
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace reports {
namespace {

namespace mu = kainjow::mustache;

// toStdString() gives UTF-8, the encoding the Mustache renderer is given.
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
    // The lines are held by reference and must outlive the parser; m_pos is shared by the
    // recursive calls for subreports, so a nested parse consumes lines up to its @end.
    explicit Parser(const QStringList& lines) : m_lines(lines) {}

    bool parse(ReportTemplate& out, bool nested, QString* error)
    {
        // Points at the last @query while its SQL lines follow; every directive resets it.
        ReportQuery* query = nullptr;
        while (m_pos < m_lines.size()) {
            const QString line = m_lines[m_pos++];
            // Lines that are not directives join the open query's SQL; outside a query only blank
            // lines and lines starting with # are allowed.
            if (!line.startsWith(QLatin1Char('@'))) {
                if (query)
                    query->sql += line + QLatin1Char('\n');
                else if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
                    return fail(error, QStringLiteral("text outside a query or body"));
                continue;
            }
            // "@query sales table=2" gives the directive "@query" and the rest "sales table=2".
            const QString directive = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
            query = nullptr;
            if (directive == QLatin1String("@title")) {
                out.title = rest;
            } else if (directive == QLatin1String("@orientation")) {
                if (nested)
                    return fail(error, QStringLiteral("a subreport is printed on the pages of "
                                                      "its report: no @orientation"));
                if (rest == QLatin1String("portrait"))
                    out.orientation = QPageLayout::Portrait;
                else if (rest == QLatin1String("landscape"))
                    out.orientation = QPageLayout::Landscape;
                else
                    return fail(error, QStringLiteral("write @orientation portrait or "
                                                      "@orientation landscape"));
            } else if (directive == QLatin1String("@parameter")) {
                bool ok = false;
                // "@parameter 1 Year" gives number 1 and name "Year"; a repeated number keeps the
                // last name.
                const int number = rest.section(QLatin1Char(' '), 0, 0).toInt(&ok);
                const QString name = rest.section(QLatin1Char(' '), 1).trimmed();
                if (!ok || number < 1 || name.isEmpty())
                    return fail(error, QStringLiteral("write @parameter NUMBER NAME"));
                out.parameters.insert(number, name);
            } else if (directive == QLatin1String("@query")) {
                // Accepts "sales table=2" or "lines table=3 in=sales by=invoice"; names are word
                // characters only.
                static const QRegularExpression form(
                    QStringLiteral(R"(^(\w+)\s+table=(\d+)(?:\s+in=(\w+)\s+by=(\w+))?$)"));
                const auto m = form.match(rest);
                if (!m.hasMatch())
                    return fail(error, QStringLiteral("write @query NAME table=N, or @query "
                                                      "NAME table=N in=QUERY by=COLUMN"));
                const QString parent = m.captured(3);
                // The parent must be a query written earlier at this level and not itself nested,
                // so nesting is one level deep and a parent always runs before its child when
                // rendering.
                if (!parent.isEmpty() &&
                    std::none_of(out.queries.begin(), out.queries.end(), [&](const ReportQuery& q) {
                        return q.name == parent && q.parent.isEmpty();
                    }))
                    return fail(error, QStringLiteral("in=%1 names no query above this one "
                                                      "(that is not itself within another)")
                                           .arg(parent));
                // Fields in order: name, table, SQL (filled by the lines that follow), parent and
                // key column.
                out.queries.push_back(
                    {m.captured(1), m.captured(2).toInt(), QString(), parent, m.captured(4)});
                query = &out.queries.back();
            } else if (directive == QLatin1String("@subreport")) {
                // Subreports nest one level only; a top-level @subreport with no name is refused
                // too.
                if (nested || rest.isEmpty())
                    return fail(error, QStringLiteral("a subreport needs a name and cannot "
                                                      "hold another"));
                auto sub = std::make_shared<ReportTemplate>();
                if (!parse(*sub, true, error))
                    return false;
                out.subreports.emplace_back(rest, sub);
            } else if (directive == QLatin1String("@body")) {
                // The body takes every remaining line as text (in a subreport, up to its @end), so
                // no directive is read after it.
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
            // Only a line that is @end once trimmed ends a subreport's body.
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
QString valueText(const QVariant& value)
{
    // Nulls show as nothing, reals go through base::plainText(), and every other type uses its
    // QVariant text.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return base::plainText(value.toDouble());
    default:
        return value.toString();
    }
}

std::string cellText(const QVariant& value)
{
    return utf8(valueText(value));
}

// Fixed decimals, halves to even; text that is not a number is left as it is.
QString withDecimals(const QString& text, int decimals)
{
    // Text that base::isNumeric() refuses, such as "n/a", comes back trimmed and unchanged.
    const QString shown = text.trimmed();
    if (!base::isNumeric(shown))
        return shown;
    return QString::number(base::roundHalfEven(base::val(shown), decimals), 'f', decimals);
}

// An ISO date as a short date; other text is left as it is.
QString asDate(const QString& text)
{
    const QString iso = text.trimmed();
    const QDate date = base::fromIsoDate(iso);
    // Text that gives no valid ISO date is returned trimmed.
    return date.isValid() ? base::shortDate(date) : iso;
}

mu::data fixedDecimals(int decimals)
{
    // The section's inner text is rendered first and the result formatted, so
    // {{#n2}}{{amount}}{{/n2}} formats the amount's text.
    return mu::lambda2{[decimals](const std::string& text, const mu::renderer& render) {
        return utf8(withDecimals(fromUtf8(render(text, false)), decimals));
    }};
}

// Rows in groups of kChunkRows, for templates that show a list as a series of
// short tables; made only for a template whose body asks for them.
constexpr size_t kChunkRows = 100;

// 250 rows give three chunks of 100, 100 and 50 rows, each an object holding them as "rows"; no
// rows give an empty list.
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

// Streamed rows. A query whose one section in the body is one table row, with tags
// that name its columns (alone or inside a number or date format) or values of the
// whole report, has its rows read straight into the table: the row is rendered once,
// with a slot mark where each column goes, read as the prototype of every row, and
// each row's texts fill its slots. This gives the blocks the HTML would give, without
// writing and reading the HTML of every row.
constexpr char16_t kSlotOpen = 0xE000;
constexpr char16_t kSlotClose = 0xE001;

enum class SlotFormat
{
    Plain,
    Decimals0,
    Decimals1,
    Decimals2,
    Date
};

struct Slot
{
    int column = -1; // in the query's record; -1: the row number
    SlotFormat format = SlotFormat::Plain;
};

struct StreamPlan
{
    qsizetype begin = 0; // the section in the body, tags included
    qsizetype end = 0;
    QString section; // what replaces it: the row with slot marks
    std::vector<Slot> slots;
};

using Streams = std::map<QString, std::shared_ptr<RowStream>>;

// Slot 3 gives the open mark, the text "3" and the close mark.
QString slotMark(int slot)
{
    return QChar(kSlotOpen) + QString::number(slot) + QChar(kSlotClose);
}

// Gives no plan, so that the query takes the HTML path, unless the body holds the section exactly
// once, uses the name nowhere else but in {{^name}}, and the section is a single table row whose
// tags can all be read.
std::optional<StreamPlan> planStream(const QString& body, const QString& name,
                                     const QStringList& columns)
{
    const QString open = QStringLiteral("{{#") + name + QStringLiteral("}}");
    const QString close = QStringLiteral("{{/") + name + QStringLiteral("}}");
    const qsizetype begin = body.indexOf(open);
    const qsizetype closeAt = begin < 0 ? -1 : body.indexOf(close, begin);
    // A second open or close tag of the same name means the section shows twice or nests.
    if (closeAt < 0 || body.indexOf(open, begin + 1) >= 0 || body.indexOf(close, closeAt + 1) >= 0)
        return std::nullopt;
    // Any other use of the name than "no rows" ({{^name}}) needs the rows themselves.
    const QRegularExpression otherUse(
        QStringLiteral(R"(\{\{\s*[&{]?\s*%1\s*\})").arg(QRegularExpression::escape(name)));
    // The pattern matches {{name}}, {{&name}} and {{{name}}, spaces allowed, but not #, ^ or /;
    // once streamed, the name holds a single empty object instead of the rows, so such a use would
    // show the wrong thing.
    if (body.contains(otherUse))
        return std::nullopt;
    const QString row = body.mid(begin + open.size(), closeAt - begin - open.size()).trimmed();
    // "<tr" must be followed by ">" or a space, which turns away tags such as "<track"; the row
    // must close with "</tr>" and hold no second row.
    if (!row.startsWith(QLatin1String("<tr")) || row.size() < 4 ||
        !(row[3] == u'>' || row[3].isSpace()) || !row.endsWith(QLatin1String("</tr>")) ||
        row.indexOf(QLatin1String("<tr"), 1) >= 0)
        return std::nullopt;

    // Matches {{#n2}}{{amount}}{{/n2}}; the back-reference makes the closing helper name the
    // opening one.
    static const QRegularExpression formatted(
        QStringLiteral(R"(\{\{#(n0|n1|n2|date)\}\}\{\{\s*(\w+)\s*\}\}\{\{/\1\}\})"));
    static const QRegularExpression plain(QStringLiteral(R"(\{\{\s*(\w+)\s*\}\})"));
    StreamPlan plan;
    plan.begin = begin;
    plan.end = closeAt + close.size();
    // The prototype row carries the query's name in a data-stream attribute; copying from position
    // 3 skips the "<tr" written here.
    QString out = QStringLiteral("<tr data-stream=\"%1\"").arg(name);
    qsizetype pos = 3;
    // Each "{{" must begin a match anchored at it; the text between tags is copied as it stands.
    for (qsizetype tag = row.indexOf(QLatin1String("{{"), pos); tag >= 0;
         tag = row.indexOf(QLatin1String("{{"), pos)) {
        out += row.mid(pos, tag - pos);
        QRegularExpressionMatch m = formatted.match(row, tag, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
        QString column;
        SlotFormat format = SlotFormat::Plain;
        if (m.hasMatch()) {
            column = m.captured(2);
            const QString f = m.captured(1);
            format = f == QLatin1String("n0")   ? SlotFormat::Decimals0
                     : f == QLatin1String("n1") ? SlotFormat::Decimals1
                     : f == QLatin1String("n2") ? SlotFormat::Decimals2
                                                : SlotFormat::Date;
        } else {
            m = plain.match(row, tag, QRegularExpression::NormalMatch,
                            QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                return std::nullopt; // sections, raw values, comments: the HTML way
            column = m.captured(1);
        }
        const int index = int(columns.indexOf(column));
        // With columns name and amount, {{amount}} becomes slot 0 for column 1; row_number, unless
        // it is also a column, gets column −1.
        if (index >= 0 || column == QLatin1String("row_number")) {
            out += slotMark(int(plan.slots.size()));
            plan.slots.push_back({index, format});
        } else {
            out += m.captured(0); // a value of the whole report, the same in every row
        }
        // Reading goes on after the whole matched tag, formatted or plain.
        pos = m.capturedEnd(0);
    }
    out += row.mid(pos);
    // Wrapped in the section's own tags, so Mustache renders the row once for the single object it
    // is given.
    plan.section = open + out + close;
    return plan;
}

// A slot's value as its helper shows it: what the helper makes of valueText().
QString slotText(const QVariant& value, SlotFormat format)
{
    int decimals = -1;
    switch (format) {
    case SlotFormat::Plain:
        return valueText(value);
    case SlotFormat::Date:
        return asDate(valueText(value));
    case SlotFormat::Decimals0:
        decimals = 0;
        break;
    case SlotFormat::Decimals1:
        decimals = 1;
        break;
    case SlotFormat::Decimals2:
        decimals = 2;
        break;
    }
    // A stored number is rounded as it is: its plain text holds the same 15 digits
    // that the rounding reads, so the trip through text gives the same figure.
    const int type = value.typeId();
    // Integers are rounded through the same double path; a non-finite or non-numeric value falls
    // back to the text path.
    if (!value.isNull() &&
        (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)) {
        const double v = value.toDouble();
        if (std::isfinite(v))
            return QString::number(base::roundHalfEven(v, decimals), 'f', decimals);
    }
    return withDecimals(valueText(value), decimals);
}

// Texts that repeat down a column (techniques, units, round figures) are kept once;
// a column of texts that rarely repeat (names, identifiers) is soon left alone.
class SharedTexts
{
public:
    // An equal text already kept is replaced by the kept copy, so the QString data is shared
    // instead of held once per row.
    void share(QString& text)
    {
        if (m_off)
            return;
        if (const auto it = m_texts.constFind(text); it != m_texts.constEnd()) {
            text = it.value();
            ++m_hits;
        } else if (m_texts.size() < kMaxShared) {
            m_texts.insert(text, text);
        }
        // The check runs once, at the 8192nd look: with fewer than 4096 hits, sharing stops for
        // good and the table is freed, so 4000 hits out of 8192 stops it.
        if (++m_looks == kTrial && m_hits * 2 < m_looks) {
            m_off = true;
            m_texts.clear();
        }
    }

private:
    static constexpr qsizetype kMaxShared = 4096;
    static constexpr int kTrial = 8192;
    QHash<QString, QString> m_texts;
    int m_looks = 0;
    int m_hits = 0;
    bool m_off = false;
};

// The query must be freshly executed; values are kept flat in slot order, so row r's slot s is at
// r × slots + s.
void readStream(QSqlQuery& q, const StreamPlan& plan, RowStream& stream)
{
    stream.slots = int(plan.slots.size());
    // Each slot has its own shared texts, so a column that rarely repeats turns off only its own
    // sharing.
    std::vector<SharedTexts> shared(plan.slots.size());
    int number = 0;
    while (q.next()) {
        ++number;
        for (size_t i = 0; i < plan.slots.size(); ++i) {
            const Slot& slot = plan.slots[i];
            // Slots with no column get the row number, counted from 1.
            QString text =
                textAsReadInCell(slot.column < 0 ? QString::number(number)
                                                 : slotText(q.value(slot.column), slot.format));
            shared[i].share(text);
            stream.values.push_back(std::move(text));
        }
        ++stream.rows;
    }
}

bool hasSlotMark(const std::vector<TextRun>& runs)
{
    return std::any_of(runs.begin(), runs.end(),
                       [](const TextRun& r) { return r.text.contains(QChar(kSlotOpen)); });
}

// The slot a cell shows: its whole text is one slot mark. -1: no mark; -2: a mark
// with other text, which a stream cannot fill.
int cellSlot(const TableCell& cell)
{
    // A mark as the cell's whole text, such as open mark + "2" + close mark, gives 2; a cell of
    // two runs, or with text around the mark, gives −2.
    if (!hasSlotMark(cell.runs))
        return -1;
    if (cell.runs.size() != 1)
        return -2;
    const QString& t = cell.runs[0].text;
    // Three characters at the least: both marks and one digit.
    if (t.size() < 3 || t.front() != QChar(kSlotOpen) || t.back() != QChar(kSlotClose))
        return -2;
    bool ok = false;
    const int slot = t.mid(1, t.size() - 2).toInt(&ok);
    return ok ? slot : -2;
}

// Puts each stream in the table that holds its prototype row. False when a stream
// does not fit: a slot outside its own cell, or a prototype outside a table.
bool attachStreams(BlockDocument& doc, const Streams& streams)
{
    // Records each stream joined, so two tables naming the same stream fail.
    std::set<QString> attached;
    for (Block& block : doc.blocks) {
        Table* t = std::get_if<Table>(&block);
        // Only tables that name a stream are joined; the name is cleared so the table is not
        // joined twice.
        if (!t || t->streamName.isEmpty())
            continue;
        const auto it = streams.find(t->streamName);
        t->streamName.clear();
        if (it == streams.end() || !attached.insert(it->first).second)
            return false;
        RowStream& stream = *it->second;
        // The prototype row leaves the table's rows and is kept in the stream, whose values give
        // every row.
        TableRow prototype = std::move(t->rows[size_t(t->streamAt)]);
        t->rows.erase(t->rows.begin() + t->streamAt);
        std::vector<int> uses(size_t(stream.slots), 0);
        for (const TableCell& cell : prototype.cells) {
            const int slot = cellSlot(cell);
            // A cell with a mark amid other text (−2) or a slot number beyond the stream's fails
            // the whole join.
            if (slot < -1 || slot >= stream.slots)
                return false;
            if (slot >= 0)
                ++uses[size_t(slot)];
            stream.slotOfCell.push_back(slot);
        }
        // Each slot must be shown by exactly one cell of the prototype.
        if (std::any_of(uses.begin(), uses.end(), [](int n) { return n != 1; }))
            return false;
        stream.prototype = std::move(prototype);
        t->stream = it->second;
        // Heading rows can only be those above the prototype.
        t->headingRows = std::min(t->headingRows, t->streamAt);
    }
    // A stream with no rows had its section rendered empty, so no table names it; one with rows
    // must have been joined.
    for (const auto& [name, stream] : streams)
        if (stream->rows > 0 && !attached.count(name))
            return false;
    // No mark may be left where no stream fills it.
    for (const Block& block : doc.blocks) {
        if (const auto* p = std::get_if<Paragraph>(&block)) {
            if (hasSlotMark(p->runs))
                return false;
            continue;
        }
        // Each block that is not a Paragraph is read as a Table.
        for (const TableRow& row : std::get<Table>(block).rows)
            for (const TableCell& cell : row.cells)
                if (hasSlotMark(cell.runs))
                    return false;
    }
    return true;
}

QString subreportKey(const QString& name)
{
    // "Sales by month" gives "sub_Sales_by_month".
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
    // With no title the heading reads "Report"; the message is escaped and each newline becomes a
    // line break.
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
        // Further braces and spaces after "{{" are skipped, so "{{ #a}}" opens a section too;
        // "{{#a}}{{#b}}{{/b}}{{/a}}" gives 2, and closes never take the depth below 0. The scan
        // covers the whole template, SQL lines included.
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
    // Both limits are checked before the text is split into lines.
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
    // Without this, a line "@end\r" would give the directive word "@end\r" and be refused as
    // unknown.
    const QStringList lines = QString(text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(QLatin1Char('\n'));
    // The top level is parsed as not nested, so an @end there is refused.
    return Parser(lines).parse(out, false, error);
}

Report Report::fromTemplate(std::shared_ptr<ReportTemplate> tmpl, const QString& source)
{
    Report report;
    report.m_template = std::move(tmpl);
    report.m_source = source;
    // Each subreport gets its own Report built the same way, with no table sources or parameter
    // values until they are set through subreport().
    for (const auto& [name, sub] : report.m_template->subreports)
        report.m_subreports[name] = std::make_unique<Report>(fromTemplate(sub, source));
    return report;
}

Report Report::open(const QString& path)
{
    QFile file(path);
    const QString shortName = QFileInfo(path).fileName();
    // A template that cannot be opened gives a Report with no template, only a source name and an
    // error.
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
    // A static empty string lets a Report with no template still return a reference.
    static const QString none;
    return m_template ? m_template->title : none;
}

QPageLayout::Orientation Report::orientation() const
{
    return m_template ? m_template->orientation : QPageLayout::Portrait;
}

void Report::discardSavedData()
{
    // Each rendering reads the databases afresh; nothing is kept between them.
}

void Report::setTableLocation(int table, const QString& databasePath)
{
    // Keyed by the number that @query table=N names; setting a table again replaces its source.
    m_tables[table] = TableSource{databasePath};
}

void Report::setTableSource(int table, const TableSource& source)
{
    m_tables[table] = source;
}

Report* Report::subreport(const QString& name)
{
    const auto it = m_subreports.find(name);
    return it == m_subreports.end() ? nullptr : it->second.get();
}

void Report::clearParameter(int number)
{
    // A cleared parameter that the template declares makes rendering fail with "needs parameter".
    m_values.remove(number);
}

void Report::setParameter(int number, const QString& value)
{
    m_values[number] = value;
}

// Connections opened read-only for one rendering, one per database file.
struct RenderContext
{
    // Each connection is closed and removed by name; the queries of a rendering are gone by then,
    // as they live only inside render().
    ~RenderContext()
    {
        for (const QString& name : names) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

    QSqlDatabase connection(const TableSource& source, QString* error)
    {
        // The key is the server's URL or the file path, so tables in one database share one
        // connection for the rendering.
        const QString key = source.server ? source.server->toUrl() : source.path;
        const QString name = byPath.value(key);
        if (!name.isEmpty())
            return QSqlDatabase::database(name, false);
        // Atomic, so renderings on different threads never pick the same connection name.
        static QAtomicInt counter;
        const QString fresh =
            QStringLiteral("veltrano-report-%1").arg(counter.fetchAndAddRelaxed(1));
        // Recorded before opening, so a connection that fails to open is still removed by the
        // destructor; a later table with the same key gets the same connection back.
        names << fresh;
        byPath.insert(key, fresh);
        if (source.server) {
            QString why;
            QSqlDatabase db =
                data::openServerForReports(*source.server, fresh, &why, source.password);
            if (!db.isOpen())
                *error = QStringLiteral("The team database %1 cannot be opened: %2")
                             .arg(source.server->toUrl(), why);
            return db;
        }
        const QString& path = source.path;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fresh);
        // The file is opened through a URI with mode=ro and the read-only flag, so the rendering
        // cannot write to it.
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        // A path that is not an existing file is reported as an error.
        if (!QFileInfo(path).isFile() || !db.open())
            *error = QStringLiteral("The database %1 cannot be opened.").arg(path);
        return db;
    }

    // Renders one level: runs its queries, then its subreports, then its body.
    // `streams`, when given, takes the rows of the queries that can stream.
    bool render(const Report& report, const mu::data& shared, std::string& html, QString* error,
                Streams* streams = nullptr)
    {
        const ReportTemplate& t = *report.m_template;
        // A copy, because streaming replaces sections of it; the checks for "_chunks" read the
        // template's own body.
        QString bodyText = t.body;
        mu::data data = shared;
        QMap<QString, QString> named;
        // Every declared parameter needs a value; each is given to Mustache under its name and
        // kept in named for binding to :name in the SQL.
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
        // The queries that others are shown within, with their columns once read.
        QHash<QString, QStringList> parents;
        // Parents are known before any query runs, so a parent's columns can be stored as it runs.
        for (const ReportQuery& query : t.queries)
            if (!query.parent.isEmpty())
                parents.insert(query.parent, {});
        QStringList inGroups;
        for (const ReportQuery& query : t.queries) {
            const QString chunks = query.name + QStringLiteral("_chunks");
            QSqlQuery q;
            QSqlDatabase db;
            if (!execQuery(report, query, named, q, db, error))
                return false;
            const QStringList columns = data::namesAsWritten(db, q.record(), query.sql);
            // A query shown within another adds no rows of its own to the data.
            if (!query.parent.isEmpty()) {
                if (!readWithin(query, q, columns, parents.value(query.parent), data, error))
                    return false;
                continue;
            }
            // A parent is never streamed: its rows must be in the data for its children to join.
            if (parents.contains(query.name))
                parents[query.name] = columns;
            else if (streams && !t.body.contains(chunks)) {
                // Streaming needs a caller that takes streams (the top level of renderDocument();
                // subreports are rendered without) and a body that does not ask for the query in
                // groups.
                if (const auto plan = planStream(bodyText, query.name, columns)) {
                    auto stream = std::make_shared<RowStream>();
                    readStream(q, *plan, *stream);
                    // The section shows once, as the prototype, when there are rows.
                    mu::data once{mu::data::type::list};
                    // Zero rows give an empty list, so {{^name}} still shows its text.
                    if (stream->rows > 0)
                        once.push_back(mu::data{mu::data::type::object});
                    data.set(utf8(query.name), once);
                    // The plan's offsets were found in bodyText as it is now, so each streamed
                    // query edits the current text.
                    bodyText.replace(plan->begin, plan->end - plan->begin, plan->section);
                    (*streams)[query.name] = std::move(stream);
                    continue;
                }
            }
            // The rows go straight into the data: a copy of ten thousand rows would
            // double the memory a long report needs.
            data.set(utf8(query.name), mu::data{mu::data::type::list});
            // data.get() gives only a const pointer; the list is filled in place through it.
            auto& rows = const_cast<mu::data&>(*data.get(utf8(query.name)));
            readRows(q, columns, rows);
            if (t.body.contains(chunks))
                inGroups << query.name;
        }
        // In groups once the rows shown within them are in place.
        for (const QString& name : inGroups)
            data.set(utf8(name + QStringLiteral("_chunks")), chunked(*data.get(utf8(name))));
        // Subreports see only the shared data (title, printed_on, helpers), not this level's rows
        // or parameters; each result is set as a string under its sub_ key, which a double-brace
        // tag would show HTML-escaped.
        for (const auto& [name, sub] : report.m_subreports) {
            std::string inner;
            if (!render(*sub, shared, inner, error)) {
                *error = QStringLiteral("Subreport %1: %2").arg(name, *error);
                return false;
            }
            data.set(utf8(subreportKey(name)), inner);
        }
        mu::mustache body{utf8(bodyText)};
        if (!body.is_valid()) {
            *error = QStringLiteral("The body of %1 is not valid: %2")
                         .arg(report.m_source, fromUtf8(body.error_message()));
            return false;
        }
        // Checked again after this, as the rendering itself can set an error.
        html = body.render(data);
        if (!body.is_valid()) {
            *error = fromUtf8(body.error_message());
            return false;
        }
        return true;
    }

    bool execQuery(const Report& report, const ReportQuery& query,
                   const QMap<QString, QString>& named, QSqlQuery& q, QSqlDatabase& db,
                   QString* error)
    {
        // A table with no source set reads as an empty TableSource and is refused.
        const TableSource source = report.m_tables.value(query.table);
        if (source.path.isEmpty() && !source.server) {
            *error =
                QStringLiteral("Table %1 of the report has no database file.").arg(query.table);
            return false;
        }
        db = connection(source, error);
        // Relies on error being empty on entry: connection() writes it only on failure.
        if (!error->isEmpty())
            return false;
        q = QSqlQuery(db);
        // Forward-only, as each row is read once.
        q.setForwardOnly(true);
        if (!q.prepare(data::withStoredOrder(query.sql))) {
            *error = QStringLiteral("Query %1: %2").arg(query.name, q.lastError().text());
            return false;
        }
        // A colon after another colon or a word character is not a placeholder, so "x::text" and
        // "a:b" are left alone, while "year = :Year" binds the parameter Year. The scan reads the
        // raw SQL, quoted text included.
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
            // Bound as the parameter's text value.
            q.bindValue(QLatin1Char(':') + name, named.value(name));
        }
        if (!q.exec()) {
            *error = QStringLiteral("Query %1: %2").arg(query.name, q.lastError().text());
            return false;
        }
        return true;
    }

    // The rows of a query shown within each row of its parent: each parent row gets,
    // under the query's name, the rows whose key column holds its own key, numbered
    // from 1 in each.
    static bool readWithin(const ReportQuery& query, QSqlQuery& q, const QStringList& columns,
                           const QStringList& parentColumns, mu::data& data, QString* error)
    {
        // Both queries need the by= column: the child to group its rows, the parent to pick its
        // group.
        const int key = int(columns.indexOf(query.key));
        if (key < 0 || !parentColumns.contains(query.key)) {
            *error = QStringLiteral("Query %1: it and query %2 both need the column %3 that "
                                    "by=%3 matches their rows by.")
                         .arg(query.name, query.parent, query.key);
            return false;
        }
        std::map<std::string, mu::data> groups;
        while (q.next()) {
            // Grouped by the key's text, with row numbers restarting at 1 in each group.
            auto& rows =
                groups.try_emplace(cellText(q.value(key)), mu::data::type::list).first->second;
            mu::data row{mu::data::type::object};
            row.set("row_number", std::to_string(rows.list_value().size() + 1));
            for (int i = 0; i < columns.size(); ++i)
                row.set(utf8(columns[i]), cellText(q.value(i)));
            rows.push_back(row);
        }
        const std::string name = utf8(query.name);
        const std::string keyName = utf8(query.key);
        const mu::data none{mu::data::type::list};
        // The parent's rows are already in the data, as the parser puts parents first; each parent
        // row gets its group, or an empty list when no child row has its key.
        for (const mu::data& parentRow : data.get(utf8(query.parent))->list_value()) {
            const mu::data* value = parentRow.get(keyName);
            const auto it =
                value && value->is_string() ? groups.find(value->string_value()) : groups.end();
            const_cast<mu::data&>(parentRow).set(name, it == groups.end() ? none : it->second);
        }
        return true;
    }

    static void readRows(QSqlQuery& q, const QStringList& columns, mu::data& rows)
    {
        int number = 0;
        while (q.next()) {
            mu::data row{mu::data::type::object};
            row.set("row_number", std::to_string(++number));
            for (int i = 0; i < columns.size(); ++i)
                row.set(utf8(columns[i]), cellText(q.value(i)));
            rows.push_back(row);
        }
    }

    QStringList names;
    QHash<QString, QString> byPath;
};

namespace {

// Values and helpers every level can use: n0, n1 and n2 are fixed-decimal sections and date shows
// an ISO date as a short date.
mu::data sharedData(const QString& title, const QString& printedOn)
{
    mu::data shared{mu::data::type::object};
    shared.set("title", utf8(title));
    shared.set("printed_on", utf8(printedOn));
    shared.set("n0", fixedDecimals(0));
    shared.set("n1", fixedDecimals(1));
    shared.set("n2", fixedDecimals(2));
    shared.set("date", mu::lambda2{[](const std::string& text, const mu::renderer& render) {
                   return utf8(asDate(fromUtf8(render(text, false))));
               }});
    return shared;
}

} // namespace

RenderResult Report::render(const QString& printedOn) const
{
    RenderResult result;
    // A template that failed to load or parse renders as an error page titled by its source.
    if (!isValid()) {
        result.error = m_error;
        result.html = errorPage(m_source, m_error);
        return result;
    }
    RenderContext context;
    std::string html;
    QString error;
    // The connections close when context leaves this function.
    if (!context.render(*this, sharedData(m_template->title, printedOn), html, &error)) {
        result.error = error;
        result.html = errorPage(m_template->title, error);
        return result;
    }
    result.ok = true;
    result.html = fromUtf8(html);
    return result;
}

RenderedDocument Report::renderDocument(const QString& printedOn) const
{
    RenderedDocument result;
    if (!isValid()) {
        result.error = m_error;
        result.document = std::make_shared<BlockDocument>(parseHtml(errorPage(m_source, m_error)));
        return result;
    }
    Streams streams;
    std::string html;
    QString error;
    {
        // The braces close this rendering's connections before the HTML is parsed and before a
        // fallback rendering opens its own.
        RenderContext context;
        if (!context.render(*this, sharedData(m_template->title, printedOn), html, &error,
                            &streams)) {
            result.error = error;
            result.document =
                std::make_shared<BlockDocument>(parseHtml(errorPage(m_template->title, error)));
            return result;
        }
    }
    auto document = std::make_shared<BlockDocument>(parseHtml(fromUtf8(html)));
    // The fallback runs every query again through render(), without streaming.
    if (!attachStreams(*document, streams)) {
        // A row the blocks cannot take as it stands: read the report through its HTML.
        streams.clear();
        const RenderResult whole = render(printedOn);
        result.ok = whole.ok;
        result.error = whole.error;
        result.document = std::make_shared<BlockDocument>(parseHtml(whole.html));
        return result;
    }
    result.ok = true;
    result.document = std::move(document);
    return result;
}

} // namespace reports
