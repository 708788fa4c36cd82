#include "reports/page_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace reports {
namespace {

constexpr double kDotsPerMm = PagedReport::kDotsPerInch / 25.4;
constexpr double kLineWidth = 0.5 * PagedReport::kDotsPerPoint;

struct Fragment
{
    QString text;
    int style = 0;
    double x = 0;
    double width = 0;
};

struct Line
{
    std::vector<Fragment> fragments;
    double width = 0;
    double ascent = 0;
    double height = 0;
};

struct CellBox
{
    double x = 0;
    double width = 0;
    double contentHeight = 0;
    std::vector<Line> lines;
    const TableCell* cell = nullptr;
};

struct RowBox
{
    std::vector<CellBox> cells;
    double height = 0;
};

struct Columns
{
    double tableX = 0;
    double tableWidth = 0;
    std::vector<double> x;
    std::vector<double> width;
};

int columnCount(const Table& table)
{
    // Streamed rows all have the cells of their prototype.
    const auto span = [](const TableRow& row) {
        int n = 0;
        for (const TableCell& c : row.cells)
            n += c.colspan;
        return n;
    };
    int n = table.stream ? span(table.stream->prototype) : 0;
    for (const TableRow& row : table.rows)
        n = std::max(n, span(row));
    return n;
}

} // namespace

// Places the blocks of a document on pages, top to bottom, as far as it is asked to
// go: it keeps its place between calls.
class Layouter
{
public:
    Layouter(std::shared_ptr<const BlockDocument> doc, const PageOptions& options, PagedReport& out)
        : m_doc(std::move(doc))
    {
        m_out = &out;
        const QSizeF points = options.size.sizePoints();
        out.m_paper = options.size;
        out.m_orientation = options.orientation;
        out.m_pageSize =
            (options.orientation == QPageLayout::Landscape ? points.transposed() : points) *
            PagedReport::kDotsPerPoint;
        m_margin = options.marginMm * kDotsPerMm;
        m_left = m_margin;
        m_contentWidth = out.m_pageSize.width() - 2 * m_margin;
        m_top = m_margin;
        m_bottom = out.m_pageSize.height() - m_margin;
        std::vector<TextStyle> styles = m_doc->styles;
        TextStyle foot;
        foot.pointSize = 8;
        foot.color = QColor(0x66, 0x66, 0x66);
        styles.push_back(foot);
        m_footStyle = int(styles.size() - 1);
        for (const TextStyle& s : styles) {
            QFont font(s.family);
            if (s.family.compare(QLatin1String("sans-serif"), Qt::CaseInsensitive) == 0)
                font.setStyleHint(QFont::SansSerif);
            else if (s.family.compare(QLatin1String("serif"), Qt::CaseInsensitive) == 0)
                font.setStyleHint(QFont::Serif);
            else if (s.family.compare(QLatin1String("monospace"), Qt::CaseInsensitive) == 0)
                font.setStyleHint(QFont::Monospace);
            // Pixels of the layout are dots: the sizes hold on every device.
            font.setPixelSize(std::max(1, qRound(s.pointSize * PagedReport::kDotsPerPoint)));
            font.setBold(s.bold);
            font.setItalic(s.italic);
            font.setHintingPreference(QFont::PreferNoHinting);
            // No ligatures: "fi" stays two letters that a search of the PDF finds.
            font.setStyleStrategy(QFont::PreferNoShaping);
            out.m_fonts.push_back(font);
            out.m_colors.push_back(s.color);
            m_metrics.emplace_back(font);
            m_spaceWidth.push_back(m_metrics.back().horizontalAdvance(QLatin1Char(' ')));
        }
        out.m_foot = {options.footer, m_footStyle, m_left, m_left + m_contentWidth,
                      out.m_pageSize.height() - m_margin / 2};
    }

    // Lays out until `pages` pages are whole (a page is whole once the next one has
    // begun) or the document ends; true at the end, when the feet of the pages
    // are written.
    bool run(PagedReport& out, int pages)
    {
        m_out = &out;
        if (m_out->m_pages.empty())
            newPage();
        const auto whole = [&] { return int(m_out->m_pages.size()) - 1 >= pages; };
        while (m_block < m_doc->blocks.size()) {
            if (whole())
                return false;
            const Block& block = m_doc->blocks[m_block];
            if (const auto* p = std::get_if<Paragraph>(&block)) {
                advance(std::max(m_gapBelow, p->marginTop));
                placeParagraph(*p);
                m_gapBelow = p->marginBottom;
                ++m_block;
                continue;
            }
            const Table& t = std::get<Table>(block);
            if (m_row < 0) {
                advance(m_gapBelow);
                beginTable(t);
            }
            while (m_row < t.rowCount()) {
                if (whole())
                    return false;
                placeRow(t, m_row++);
            }
            m_y += t.spacing * PagedReport::kDotsPerPoint;
            m_gapBelow = 0;
            m_row = -1;
            ++m_block;
        }
        addFooters();
        return true;
    }

private:
    const QFontMetricsF& metrics(int style) const { return m_metrics[size_t(style)]; }

    void newPage()
    {
        m_out->m_pages.emplace_back();
        m_y = m_top;
    }
    Page& page() { return m_out->m_pages.back(); }
    bool pageIsEmpty() const { return m_y <= m_top; }

    void advance(double gapPoints)
    {
        if (!pageIsEmpty())
            m_y += gapPoints * PagedReport::kDotsPerPoint;
    }

    // Breaks runs of text into lines no wider than `width`. A word wider than a
    // whole line is cut short with an ellipsis, so that text never runs past its box.
    std::vector<Line> flow(const std::vector<TextRun>& runs, double width, Align align,
                           int emptyStyle) const
    {
        std::vector<Line> lines;
        if (runs.size() == 1 && !runs[0].text.contains(QLatin1Char('\n'))) {
            const QFontMetricsF& fm = metrics(runs[0].style);
            const double w = fm.horizontalAdvance(runs[0].text);
            if (w <= width) {
                Line line;
                line.fragments.push_back({runs[0].text, runs[0].style, 0, w});
                line.width = w;
                line.ascent = fm.ascent();
                line.height = fm.lineSpacing();
                lines.push_back(std::move(line));
                alignLines(lines, width, align);
                return lines;
            }
        }
        Line line;
        auto finish = [&](int style) {
            if (line.fragments.empty()) {
                line.ascent = metrics(style).ascent();
                line.height = metrics(style).lineSpacing();
            }
            lines.push_back(std::move(line));
            line = Line();
        };
        for (const TextRun& run : runs) {
            if (run.text == QLatin1String("\n")) {
                finish(run.style);
                continue;
            }
            const QFontMetricsF& fm = metrics(run.style);
            const QStringList words = run.text.split(QLatin1Char(' '));
            for (qsizetype i = 0; i < words.size(); ++i) {
                if (words[i].isEmpty())
                    continue;
                const double w = fm.horizontalAdvance(words[i]);
                double gap = i > 0 && line.width > 0 ? m_spaceWidth[size_t(run.style)] : 0;
                if (line.width > 0 && line.width + gap + w > width) {
                    finish(run.style);
                    gap = 0;
                }
                append(line, words[i], w, gap, run.style, width);
            }
        }
        if (!line.fragments.empty() || lines.empty())
            finish(runs.empty() ? emptyStyle : runs.back().style);
        alignLines(lines, width, align);
        return lines;
    }

    void append(Line& line, QString word, double w, double gap, int style, double width) const
    {
        const QFontMetricsF& fm = metrics(style);
        if (line.width == 0 && w > width) {
            word = fm.elidedText(word, Qt::ElideRight, width);
            w = fm.horizontalAdvance(word);
        }
        if (!line.fragments.empty() && line.fragments.back().style == style) {
            Fragment& f = line.fragments.back();
            if (gap > 0)
                f.text += QLatin1Char(' ');
            f.text += word;
            f.width += gap + w;
        } else {
            line.fragments.push_back(
                {(gap > 0 ? QStringLiteral(" ") : QString()) + word, style, line.width, gap + w});
        }
        line.width += gap + w;
        line.ascent = std::max(line.ascent, fm.ascent());
        line.height = std::max(line.height, fm.lineSpacing());
    }

    static void alignLines(std::vector<Line>& lines, double width, Align align)
    {
        if (align == Align::Left)
            return;
        for (Line& line : lines) {
            const double shift =
                std::max(0.0, width - line.width) / (align == Align::Right ? 1 : 2);
            for (Fragment& f : line.fragments)
                f.x += shift;
        }
    }

    void emitLines(const std::vector<Line>& lines, double x, double y)
    {
        for (const Line& line : lines) {
            for (const Fragment& f : line.fragments)
                page().texts.push_back(
                    {QPointF(x + f.x, y + line.ascent), f.text, f.style, f.width});
            y += line.height;
        }
    }

    void placeParagraph(const Paragraph& p)
    {
        for (const Line& line : flow(p.runs, m_contentWidth, p.align, 0)) {
            if (m_y + line.height > m_bottom && !pageIsEmpty())
                newPage();
            emitLines({line}, m_left, m_y);
            m_y += line.height;
        }
    }

    // Single-line widths of a cell: the whole text, and its longest word.
    std::pair<double, double> cellWidths(const TableCell& cell) const
    {
        double natural = 0, minimum = 0, line = 0;
        for (const TextRun& run : cell.runs) {
            if (run.text == QLatin1String("\n")) {
                line = 0;
                continue;
            }
            const QFontMetricsF& fm = metrics(run.style);
            line += fm.horizontalAdvance(run.text);
            natural = std::max(natural, line);
            for (const QString& word : run.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                minimum = std::max(minimum, fm.horizontalAdvance(word));
        }
        return {natural, minimum};
    }

    // Column widths from the widths the template gives and, for columns without
    // one, from the widths of their contents.
    Columns planColumns(const Table& t) const
    {
        const int n = columnCount(t);
        const double pad = t.padding * PagedReport::kDotsPerPoint;
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        const double room = m_contentWidth - spacing * (n + 1);
        std::vector<Length> given(static_cast<size_t>(n), Length{});
        std::vector<double> natural(size_t(n), 0), minimum(size_t(n), 0);
        TableRow scratch;
        for (int r = 0; r < t.rowCount(); ++r) {
            const TableRow& row = t.row(r, scratch);
            int col = 0;
            for (const TableCell& c : row.cells) {
                if (c.colspan == 1 && col < n && c.width.isSet() && !given[size_t(col)].isSet())
                    given[size_t(col)] = c.width;
                col += c.colspan;
            }
        }
        const bool allGiven =
            std::all_of(given.begin(), given.end(), [](const Length& l) { return l.isSet(); });
        const double tableRoom =
            t.width.isSet()
                ? std::min(t.width.resolve(m_contentWidth), m_contentWidth) - spacing * (n + 1)
                : room;
        if (!allGiven || !t.width.isSet()) {
            for (int r = 0; r < t.rowCount(); ++r) {
                const TableRow& row = t.row(r, scratch);
                int col = 0;
                for (const TableCell& c : row.cells) {
                    if (c.colspan == 1 && col < n && !given[size_t(col)].isSet()) {
                        const auto [nat, min] = cellWidths(c);
                        natural[size_t(col)] = std::max(natural[size_t(col)], nat + 2 * pad);
                        minimum[size_t(col)] = std::max(minimum[size_t(col)], min + 2 * pad);
                    }
                    col += c.colspan;
                }
            }
        }
        Columns cols;
        cols.width.assign(size_t(n), 0);
        double fixed = 0, free = 0;
        for (int c = 0; c < n; ++c) {
            if (given[size_t(c)].isSet()) {
                cols.width[size_t(c)] = given[size_t(c)].resolve(tableRoom);
                fixed += cols.width[size_t(c)];
            } else {
                cols.width[size_t(c)] = std::max(natural[size_t(c)], 2 * pad + 1);
                free += cols.width[size_t(c)];
            }
        }
        const double target = t.width.isSet() ? tableRoom : std::min(room, fixed + free);
        if (free > 0 && (t.width.isSet() || fixed + free > room)) {
            // The columns without a width share what the others leave.
            const double left = std::max(0.0, target - fixed);
            for (int c = 0; c < n; ++c)
                if (!given[size_t(c)].isSet())
                    cols.width[size_t(c)] *= left / free;
        }
        const double sum = std::accumulate(cols.width.begin(), cols.width.end(), 0.0);
        if (sum > 0 && (sum > room || (t.width.isSet() && std::abs(sum - target) > 1)))
            for (double& w : cols.width)
                w *= target / sum;
        cols.tableWidth =
            std::accumulate(cols.width.begin(), cols.width.end(), 0.0) + spacing * (n + 1);
        cols.tableX = m_left;
        if (t.align == Align::Center)
            cols.tableX += (m_contentWidth - cols.tableWidth) / 2;
        else if (t.align == Align::Right)
            cols.tableX += m_contentWidth - cols.tableWidth;
        double x = cols.tableX + spacing;
        for (double w : cols.width) {
            cols.x.push_back(x);
            x += w + spacing;
        }
        return cols;
    }

    RowBox layRow(const Table& t, const TableRow& row, const Columns& cols) const
    {
        const double pad = t.padding * PagedReport::kDotsPerPoint;
        const int n = int(cols.width.size());
        RowBox box;
        int col = 0;
        for (const TableCell& cell : row.cells) {
            if (col >= n)
                break;
            const int last = std::min(n, col + cell.colspan) - 1;
            CellBox c;
            c.cell = &cell;
            c.x = cols.x[size_t(col)];
            c.width = cols.x[size_t(last)] + cols.width[size_t(last)] - c.x;
            c.lines = flow(cell.runs, std::max(1.0, c.width - 2 * pad), cell.align, cell.style);
            for (const Line& l : c.lines)
                c.contentHeight += l.height;
            box.height = std::max(box.height, c.contentHeight + 2 * pad);
            box.cells.push_back(std::move(c));
            col = last + 1;
        }
        return box;
    }

    void emitRow(const Table& t, const RowBox& row, double y)
    {
        const double pad = t.padding * PagedReport::kDotsPerPoint;
        for (const CellBox& c : row.cells) {
            const QColor stroke = t.border ? t.borderColor : QColor();
            if (c.cell->background.isValid() || stroke.isValid())
                page().boxes.push_back(
                    {QRectF(c.x, y, c.width, row.height), c.cell->background, stroke});
            // Cells are centred vertically, as in HTML.
            const double top = y + pad + (row.height - 2 * pad - c.contentHeight) / 2;
            emitLines(c.lines, c.x + pad, top);
        }
    }

    void beginTable(const Table& t)
    {
        m_cols = planColumns(t);
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        m_heading.clear();
        m_headingHeight = 0;
        for (int r = 0; r < t.headingRows; ++r) {
            m_heading.push_back(layRow(t, t.rows[size_t(r)], m_cols));
            m_headingHeight += m_heading.back().height + spacing;
        }
        m_row = t.headingRows;
    }

    void placeRow(const Table& t, int r)
    {
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        auto emitHeading = [&] {
            for (const RowBox& h : m_heading) {
                emitRow(t, h, m_y + spacing);
                m_y += spacing + h.height;
            }
        };
        const RowBox row = layRow(t, t.row(r, m_scratch), m_cols);
        const bool first = r == t.headingRows;
        const double needed = spacing + row.height + (first ? m_headingHeight : 0);
        if (m_y + needed > m_bottom && !pageIsEmpty()) {
            newPage();
            emitHeading();
        } else if (first) {
            emitHeading();
        }
        emitRow(t, row, m_y + spacing);
        m_y += spacing + row.height;
    }

    void addFooters()
    {
        const int total = int(m_out->m_pages.size());
        const QString totalText = QString::number(total);
        const PagedReport::Foot& foot = m_out->m_foot;
        for (int i = 0; i < total; ++i) {
            Page& p = m_out->m_pages[size_t(i)];
            if (!foot.text.isEmpty())
                p.texts.push_back({QPointF(foot.left, foot.baseline), foot.text, foot.style,
                                   metrics(foot.style).horizontalAdvance(foot.text)});
            p.texts.push_back(m_out->pageNumber(i, totalText));
        }
    }

    std::shared_ptr<const BlockDocument> m_doc;
    PagedReport* m_out = nullptr;
    std::vector<QFontMetricsF> m_metrics;
    std::vector<double> m_spaceWidth;
    int m_footStyle = 0;
    double m_margin = 0;
    double m_left = 0;
    double m_contentWidth = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
    // Where the layout stands: the block, and within a table the next row (-1
    // outside one) with the table's columns and its heading rows.
    size_t m_block = 0;
    int m_row = -1;
    double m_gapBelow = 0;
    Columns m_cols;
    std::vector<RowBox> m_heading;
    double m_headingHeight = 0;
    TableRow m_scratch;
};

PagedReport::PagedReport() = default;
PagedReport::PagedReport(PagedReport&&) noexcept = default;
PagedReport& PagedReport::operator=(PagedReport&&) noexcept = default;
PagedReport::~PagedReport() = default;

PagedReport PagedReport::layOut(const BlockDocument& document, const PageOptions& options)
{
    PagedReport report;
    // The document is read only while this call lasts: it is lent, not kept.
    const std::shared_ptr<const BlockDocument> lent(&document, [](const BlockDocument*) {});
    Layouter(lent, options, report).run(report, std::numeric_limits<int>::max());
    report.m_text = document.plainText();
    return report;
}

std::shared_ptr<PagedReport> PagedReport::start(std::shared_ptr<const BlockDocument> document,
                                                const PageOptions& options)
{
    auto report = std::make_shared<PagedReport>();
    report->m_document = document;
    report->m_layouter = std::make_unique<Layouter>(std::move(document), options, *report);
    return report;
}

bool PagedReport::layOutPages(int pages)
{
    if (m_layouter && m_layouter->run(*this, pages))
        m_layouter.reset();
    return isComplete();
}

void PagedReport::finishLayout()
{
    layOutPages(std::numeric_limits<int>::max());
}

int PagedReport::pageCount() const
{
    // The last page stays open to more rows until the layout ends.
    return isComplete() ? int(m_pages.size()) : std::max(0, int(m_pages.size()) - 1);
}

const QString& PagedReport::text() const
{
    if (m_text.isEmpty() && m_document)
        m_text = m_document->plainText();
    return m_text;
}

PageText PagedReport::pageNumber(int index, const QString& total) const
{
    const QString number = QStringLiteral("Page %1 of %2").arg(index + 1).arg(total);
    const double w = QFontMetricsF(m_fonts[size_t(m_foot.style)]).horizontalAdvance(number);
    return {QPointF(m_foot.right - w, m_foot.baseline), number, m_foot.style, w};
}

void PagedReport::paint(QPainter& painter, int index) const
{
    const Page& p = page(index);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QColor pen;
    for (const PageBox& box : p.boxes) {
        if (box.fill.isValid())
            painter.fillRect(box.rect, box.fill);
        if (box.stroke.isValid()) {
            // Changing the pen costs the PDF a new graphics state: only when it changes.
            if (box.stroke != pen) {
                pen = box.stroke;
                painter.setPen(QPen(pen, kLineWidth));
            }
            painter.drawRect(box.rect);
        }
    }
    int style = -1;
    // The layout measured every text in fonts whose letters do not join or change
    // shape: each letter is its own glyph, found in the font's table, so the text is
    // not shaped again here. Text the font has no glyph for is drawn as text, for
    // the fallback fonts to supply it. The fonts are made per call: a raw font is
    // not to be shared between the threads that paint one report.
    std::vector<QRawFont> raw(m_fonts.size());
    QGlyphRun run;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const auto draw = [&](const PageText& t) {
        if (t.style != style) {
            style = t.style;
            painter.setFont(m_fonts[size_t(style)]);
            painter.setPen(m_colors[size_t(style)]);
            if (!raw[size_t(style)].isValid())
                raw[size_t(style)] = QRawFont::fromFont(m_fonts[size_t(style)]);
            run.setRawFont(raw[size_t(style)]);
        }
        const QRawFont& font = raw[size_t(style)];
        glyphs = font.glyphIndexesForString(t.text);
        if (!font.isValid() || glyphs.size() != t.text.size() || glyphs.contains(0u)) {
            painter.drawText(t.baseline, t.text);
            return;
        }
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        positions.resize(glyphs.size());
        QPointF at(0, 0);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            positions[i] = at;
            at += advances[i];
        }
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(t.baseline, run);
    };
    for (const PageText& t : p.texts)
        draw(t);
    if (!isComplete()) {
        // The feet are written when the last page is known; until then they are drawn.
        if (!m_foot.text.isEmpty())
            draw({QPointF(m_foot.left, m_foot.baseline), m_foot.text, m_foot.style, 0});
        draw(pageNumber(index, QStringLiteral("\u2026")));
    }
    painter.restore();
}

bool PagedReport::writePdf(const QString& path, const QString& title) const
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && writePdf(&file, title) && file.commit();
}

bool PagedReport::writePdf(QIODevice* device, const QString& title,
                           const std::function<bool(int)>& pageDone) const
{
    QPdfWriter writer(device);
    writer.setResolution(int(kDotsPerInch));
    writer.setPageLayout(QPageLayout(m_paper, m_orientation, QMarginsF()));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Veltrano"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paint(painter, i);
        if (pageDone && !pageDone(i + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool PagedReport::print(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageOrientation(m_orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / kDotsPerInch;
    painter.scale(scale, scale);
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount()) : pageCount();
    for (int i = from; i < to; ++i) {
        if (i > from)
            printer.newPage();
        paint(painter, i);
    }
    return painter.end();
}

} // namespace reports
