#include "reports/page_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace reports {
namespace {

constexpr double kDotsPerMm = PagedReport::kDotsPerInch / 25.4;
constexpr double kLineWidth = 0.5 * PagedReport::kDotsPerPoint;
// What a text may pass its width by and still fit: the rounding of the sums that
// place the columns, far less than any device shows.
constexpr double kTolerance = 0.01;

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

// The rows of a table that are not streamed, with the prototype of the streamed ones
// in its place: every cell shape and width the template gives.
template <typename F> void forEachShape(const Table& t, F&& f)
{
    for (size_t r = 0; r <= t.rows.size(); ++r) {
        if (t.stream && int(r) == t.streamAt)
            f(t.stream->prototype);
        if (r < t.rows.size())
            f(t.rows[r]);
    }
}

// The widths the template gives the columns: for each, that of the first cell of that
// column alone that gives one.
std::vector<Length> givenWidths(const Table& t, int n)
{
    std::vector<Length> given(static_cast<size_t>(n));
    forEachShape(t, [&](const TableRow& row) {
        int col = 0;
        for (const TableCell& c : row.cells) {
            if (c.colspan == 1 && col < n && c.width.isSet() && !given[size_t(col)].isSet())
                given[size_t(col)] = c.width;
            col += c.colspan;
        }
    });
    return given;
}

bool sameLength(const Length& a, const Length& b)
{
    return a.unit == b.unit && a.value == b.value;
}

// Whether a letter takes the same width wherever it stands: the letters of the scripts
// whose text is not shaped (Latin, Greek, Cyrillic, Armenian, Chinese, Japanese,
// Korean) and the punctuation and symbols beside them. Not marks that join the letter
// before them, controls of the direction of text, nor the halves of a letter outside
// the basic plane.
bool standsAlone(char16_t u)
{
    if (u < 0x0300)
        return u >= 0x20;
    if (u < 0x0370)
        return false; // combining marks
    if (u < 0x0590)
        return u < 0x0483 || u > 0x0489;
    if (u < 0x2000)
        return false; // Hebrew, Arabic, the Indic scripts and others that join or combine
    if (u < 0x2070)
        return !(u >= 0x200B && u <= 0x200F) && !(u >= 0x2028 && u <= 0x202E) && u < 0x2060;
    if (u < 0x20D0)
        return true;
    if (u < 0x2100)
        return false; // combining marks for symbols
    if (u < 0x2C00)
        return true;
    if (u >= 0x3000 && u < 0xA000)
        return !(u >= 0x302A && u <= 0x302F) && u != 0x3099 && u != 0x309A;
    return u >= 0xAC00 && u < 0xD7A4;
}

// What a text needs of a column: its widest line (on one line unless it breaks its
// lines itself) and its longest word, which no line break divides.
struct Extent
{
    double line = 0; // of the line so far
    double word = 0; // of the word so far
    double natural = 0;
    double longest = 0;

    void breakLine()
    {
        line = 0;
        word = 0;
    }
    void add(const Extent& o)
    {
        natural = std::max(natural, o.natural);
        longest = std::max(longest, o.longest);
    }
};

// Widths of text in one style as the pages paint it: each letter its own glyph beside
// the one before (the fonts neither join nor kern letters; see PagedReport::paint).
// The width of a letter that stands alone is kept once measured, so that a column of
// a hundred thousand cells is measured at the cost of a sum per letter; other text is
// measured whole by the font.
class TextMeasure
{
public:
    explicit TextMeasure(const QFont& font) : m_metrics(font) { m_kept.fill(-1); }

    const QFontMetricsF& metrics() const { return m_metrics; }

    double width(QStringView text) const
    {
        double w = 0;
        for (const QChar c : text) {
            const double a = advance(c.unicode());
            if (a < 0)
                return m_metrics.horizontalAdvance(text.toString());
            w += a;
        }
        return w;
    }

    // Adds the text to what `e` has seen so far of its line.
    void scan(QStringView text, Extent& e) const
    {
        Extent s = e;
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            const double a = advance(u);
            if (a < 0)
                break;
            s.line += a;
            if (u == u' ') {
                s.word = 0;
                continue;
            }
            s.word += a;
            s.longest = std::max(s.longest, s.word);
        }
        if (i < text.size()) {
            // Word by word, each measured by the font.
            s = e;
            for (qsizetype start = 0;;) {
                const qsizetype blank = text.indexOf(u' ', start);
                const QStringView word = text.mid(start, (blank < 0 ? text.size() : blank) - start);
                if (!word.isEmpty()) {
                    const double w = m_metrics.horizontalAdvance(word.toString());
                    s.word += w;
                    s.line += w;
                    s.longest = std::max(s.longest, s.word);
                }
                if (blank < 0)
                    break;
                s.word = 0;
                s.line += advance(u' ');
                start = blank + 1;
            }
        }
        s.natural = std::max(s.natural, s.line);
        e = s;
    }

    // How many letters of `text` from its start fit in `width`: at least one, and
    // never half a letter outside the basic plane.
    qsizetype fit(QStringView text, double width) const
    {
        qsizetype lo = 1, hi = text.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (this->width(text.left(mid)) <= width)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo < text.size() && text[lo - 1].isHighSurrogate())
            lo = lo > 1 ? lo - 1 : lo + 1;
        return lo;
    }

private:
    double advance(char16_t u) const
    {
        if (!standsAlone(u))
            return -1;
        if (u < kKept) {
            double& a = m_kept[u];
            if (a < 0)
                a = m_metrics.horizontalAdvance(QChar(u));
            return a;
        }
        const auto it = m_more.find(u);
        if (it != m_more.end())
            return it->second;
        return m_more[u] = m_metrics.horizontalAdvance(QChar(u));
    }

    static constexpr char16_t kKept = 0x0590;
    QFontMetricsF m_metrics;
    mutable std::array<double, kKept> m_kept;
    mutable std::unordered_map<char16_t, double> m_more;
};

// Where a word too long for its line is broken: after the last hyphen, slash or
// other joining mark that leaves the first part within `fits` letters, otherwise
// after the letters that fit.
qsizetype breakPoint(QStringView word, qsizetype fits)
{
    for (qsizetype i = fits - 1; i >= 1; --i) {
        const QChar c = word[i - 1];
        if (c == u'-' || c == u'/' || c == u'_' || c == u'.' || c == u',' || c == u':' ||
            c == u';' || c == u'\\' || c == u'\u2013' || c == u'\u2014')
            return i;
    }
    return fits;
}

// Takes `excess` from the widths in proportion to what each can give; returns what
// was taken.
double takeFrom(std::vector<double>& width, const std::vector<double>& canGive, double excess)
{
    const double available = std::accumulate(canGive.begin(), canGive.end(), 0.0);
    if (available <= 0 || excess <= 0)
        return 0;
    const double share = std::min(1.0, excess / available);
    for (size_t c = 0; c < width.size(); ++c)
        width[c] -= canGive[c] * share;
    return available * share;
}

// Gives each column at least its longest word (`least`). What that takes comes first
// from the columns wider than their widest line (`natural`), which lose only empty
// room, then from the columns whose texts wrap, which take a line more. Only when the
// longest words together are wider than `room` are words broken: each column then
// gets its longest word or, the widest of them, an equal share of what is left.
void fitLongestWords(std::vector<double>& width, const std::vector<double>& least,
                     const std::vector<double>& natural, double room)
{
    const size_t n = width.size();
    if (n == 0)
        return;
    const double planned = std::accumulate(width.begin(), width.end(), 0.0);
    if (std::accumulate(least.begin(), least.end(), 0.0) > room) {
        std::vector<double> sorted = least;
        std::sort(sorted.begin(), sorted.end());
        double cap = sorted.back();
        double left = room;
        for (size_t i = 0; i < n; ++i) {
            const double share = left / double(n - i);
            if (sorted[i] > share) {
                cap = share;
                break;
            }
            left -= sorted[i];
        }
        for (size_t c = 0; c < n; ++c)
            width[c] = std::max(1.0, std::min(least[c], cap));
        return;
    }
    std::vector<double> spare(n, 0), wrap(n, 0);
    for (size_t c = 0; c < n; ++c) {
        width[c] = std::max(width[c], least[c]);
        spare[c] = std::max(0.0, width[c] - natural[c]);
        wrap[c] = std::max(0.0, std::min(width[c], natural[c]) - least[c]);
    }
    double excess = std::accumulate(width.begin(), width.end(), 0.0) - planned;
    excess -= takeFrom(width, spare, excess);
    takeFrom(width, wrap, excess);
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
            m_measures.emplace_back(font);
            m_spaceWidth.push_back(m_measures.back().width(u" "));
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
    const TextMeasure& measure(int style) const { return m_measures[size_t(style)]; }
    const QFontMetricsF& metrics(int style) const { return measure(style).metrics(); }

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

    // Breaks runs of text into lines no wider than `width`, between words. A word
    // wider than a whole line is broken over as many lines as it needs, so that text
    // never runs past its box and no letter of it is lost.
    std::vector<Line> flow(const std::vector<TextRun>& runs, double width, Align align,
                           int emptyStyle) const
    {
        std::vector<Line> lines;
        if (runs.size() == 1 && !runs[0].text.contains(QLatin1Char('\n'))) {
            const TextMeasure& m = measure(runs[0].style);
            const double w = m.width(runs[0].text);
            if (w <= width + kTolerance) {
                Line line;
                line.fragments.push_back({runs[0].text, runs[0].style, 0, w});
                line.width = w;
                line.ascent = m.metrics().ascent();
                line.height = m.metrics().lineSpacing();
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
        // Whether the text so far ends with a blank: the next word stands apart.
        bool blank = false;
        for (const TextRun& run : runs) {
            if (run.text == QLatin1String("\n")) {
                finish(run.style);
                blank = false;
                continue;
            }
            const TextMeasure& m = measure(run.style);
            const QStringList words = run.text.split(QLatin1Char(' '));
            for (qsizetype i = 0; i < words.size(); ++i) {
                if (words[i].isEmpty())
                    continue;
                QString word = words[i];
                double w = m.width(word);
                double gap =
                    (i > 0 || blank) && line.width > 0 ? m_spaceWidth[size_t(run.style)] : 0;
                if (line.width > 0 && line.width + gap + w > width + kTolerance) {
                    finish(run.style);
                    gap = 0;
                }
                while (w > width + kTolerance && word.size() > 1) {
                    const qsizetype at = breakPoint(word, m.fit(word, width + kTolerance));
                    const QString part = word.left(at);
                    append(line, part, m.width(part), gap, run.style);
                    finish(run.style);
                    gap = 0;
                    word.remove(0, at);
                    w = m.width(word);
                }
                append(line, word, w, gap, run.style);
            }
            blank = run.text.endsWith(QLatin1Char(' '));
        }
        if (!line.fragments.empty() || lines.empty())
            finish(runs.empty() ? emptyStyle : runs.back().style);
        alignLines(lines, width, align);
        return lines;
    }

    void append(Line& line, const QString& word, double w, double gap, int style) const
    {
        const QFontMetricsF& fm = metrics(style);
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

    void measureRuns(const std::vector<TextRun>& runs, Extent& e) const
    {
        for (const TextRun& run : runs) {
            if (run.text == QLatin1String("\n"))
                e.breakLine();
            else
                measure(run.style).scan(run.text, e);
        }
    }

    // A cell over several columns, and what it needs of them together.
    struct Spanning
    {
        int column = 0;
        int span = 1;
        double longest = 0;
    };

    // What the cells of a table need of its `n` columns: the contents of each column
    // (`needs`), and the cells over several columns.
    void measureTable(const Table& t, int n, std::vector<Extent>& needs,
                      std::vector<Spanning>& spanning) const
    {
        const auto place = [&](int column, const TableCell& cell, const Extent& e) {
            if (cell.colspan == 1)
                needs[size_t(column)].add(e);
            else
                spanning.push_back({column, std::min(cell.colspan, n - column), e.longest});
        };
        for (const TableRow& row : t.rows) {
            int col = 0;
            for (const TableCell& cell : row.cells) {
                if (col >= n)
                    break;
                Extent e;
                measureRuns(cell.runs, e);
                place(col, cell, e);
                col += cell.colspan;
            }
        }
        if (!t.stream)
            return;
        const RowStream& s = *t.stream;
        int col = 0;
        for (size_t c = 0; c < s.prototype.cells.size() && col < n; ++c) {
            const TableCell& cell = s.prototype.cells[c];
            Extent e;
            if (s.slotOfCell[c] < 0) {
                measureRuns(cell.runs, e);
            } else {
                const TextMeasure& m = measure(cell.runs[0].style);
                const QString* text = s.values.data() + s.slotOfCell[c];
                const QChar* last = nullptr;
                for (int r = 0; r < s.rows; ++r, text += s.slots) {
                    // A text that repeats down the column is kept once: measured once.
                    if (text->constData() == last)
                        continue;
                    last = text->constData();
                    Extent one;
                    m.scan(*text, one);
                    e.add(one);
                }
            }
            place(col, cell, e);
            col += cell.colspan;
        }
    }

    // The end of the run of tables from block `first` that share their columns: tables
    // one right after the other, with as many columns and the same widths asked for
    // (as a list shown in groups of a hundred rows gives), line up.
    size_t sharingColumns(size_t first) const
    {
        const Table& t = std::get<Table>(m_doc->blocks[first]);
        const int n = columnCount(t);
        const std::vector<Length> given = givenWidths(t, n);
        size_t last = first + 1;
        for (; last < m_doc->blocks.size(); ++last) {
            const Table* next = std::get_if<Table>(&m_doc->blocks[last]);
            if (!next || columnCount(*next) != n || !sameLength(next->width, t.width) ||
                next->align != t.align || next->padding != t.padding || next->spacing != t.spacing)
                break;
            const std::vector<Length> nextGiven = givenWidths(*next, n);
            if (!std::equal(given.begin(), given.end(), nextGiven.begin(), sameLength))
                break;
        }
        return last;
    }

    // Column widths for the tables of blocks [first, last): the widths the template
    // gives and, for columns without one, the widths of their contents; then each
    // column widened to its longest word (see fitLongestWords). A table may grow past
    // the width the template gives it for its words, never past the page.
    Columns planColumns(size_t first, size_t last) const
    {
        const Table& t = std::get<Table>(m_doc->blocks[first]);
        const int n = columnCount(t);
        const double pad = t.padding * PagedReport::kDotsPerPoint;
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        const double room = m_contentWidth - spacing * (n + 1);
        const std::vector<Length> given = givenWidths(t, n);
        const double tableRoom =
            t.width.isSet()
                ? std::min(t.width.resolve(m_contentWidth), m_contentWidth) - spacing * (n + 1)
                : room;
        std::vector<Extent> needs(static_cast<size_t>(n));
        std::vector<Spanning> spanning;
        for (size_t b = first; b < last; ++b)
            measureTable(std::get<Table>(m_doc->blocks[b]), n, needs, spanning);
        std::vector<double> least(static_cast<size_t>(n)), natural(static_cast<size_t>(n));
        for (size_t c = 0; c < size_t(n); ++c) {
            least[c] = std::max(needs[c].longest, 1.0) + 2 * pad;
            natural[c] = std::max(needs[c].natural + 2 * pad, least[c]);
        }
        // A cell over several columns needs its longest word across them.
        for (const Spanning& s : spanning) {
            double across = spacing * (s.span - 1);
            for (int k = 0; k < s.span; ++k)
                across += least[size_t(s.column + k)];
            const double lacking = s.longest + 2 * pad - across;
            for (int k = 0; lacking > 0 && k < s.span; ++k) {
                const size_t c = size_t(s.column + k);
                least[c] += lacking / s.span;
                natural[c] = std::max(natural[c], least[c]);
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
                cols.width[size_t(c)] = natural[size_t(c)];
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
        fitLongestWords(cols.width, least, natural, room);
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
        if (m_block >= m_columnsUntil) {
            m_columnsUntil = sharingColumns(m_block);
            m_cols = planColumns(m_block, m_columnsUntil);
        }
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        m_heading.clear();
        m_headingHeight = 0;
        for (int r = 0; r < t.headingRows; ++r) {
            m_heading.push_back(layRow(t, t.rows[size_t(r)], m_cols));
            m_headingHeight += m_heading.back().height + spacing;
        }
        m_row = t.headingRows;
    }

    // Places a row of the table's body, below the heading rows when it is the first
    // row of the table or of a page: a table that goes on over a page break shows its
    // heading again at the top of the new page.
    void placeRow(const Table& t, int r)
    {
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        auto emitHeading = [&] {
            for (const RowBox& h : m_heading) {
                emitRow(t, h, m_y + spacing);
                m_y += spacing + h.height;
            }
        };
        RowBox row = layRow(t, t.row(r, m_scratch), m_cols);
        const bool first = r == t.headingRows;
        const double needed = spacing + row.height + (first ? m_headingHeight : 0);
        // A row taller than a whole page below the heading goes on over pages.
        const bool tall = m_top + m_headingHeight + spacing + row.height > m_bottom;
        if (m_y + needed > m_bottom && !pageIsEmpty() && !tall) {
            newPage();
            emitHeading();
        } else if (first) {
            emitHeading();
        }
        if (tall) {
            placeTallRow(t, row, emitHeading);
            return;
        }
        emitRow(t, row, m_y + spacing);
        m_y += spacing + row.height;
    }

    // Places a row that no page can hold: each page takes as many lines of each cell
    // as fit above the foot, the cells' tops aligned, and the row goes on below the
    // heading of the next page. No line is lost and nothing runs into the foot.
    template <typename EmitHeading>
    void placeTallRow(const Table& t, RowBox& row, EmitHeading emitHeading)
    {
        const double pad = t.padding * PagedReport::kDotsPerPoint;
        const double spacing = t.spacing * PagedReport::kDotsPerPoint;
        std::vector<size_t> next(row.cells.size(), 0);
        const auto remaining = [&] {
            for (size_t c = 0; c < row.cells.size(); ++c)
                if (next[c] < row.cells[c].lines.size())
                    return true;
            return false;
        };
        bool firstPiece = true;
        bool freshPage = pageIsEmpty();
        while (firstPiece || remaining()) {
            const double room = m_bottom - m_y - spacing - 2 * pad;
            // The lines of each cell that fit; on a page that holds nothing yet at least
            // one, so that the row always moves on.
            std::vector<size_t> until(row.cells.size());
            double height = 0;
            bool any = false;
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const std::vector<Line>& lines = row.cells[c].lines;
                size_t k = next[c];
                double h = 0;
                while (k < lines.size() &&
                       (h + lines[k].height <= room || (h == 0 && freshPage && !any)))
                    h += lines[k++].height;
                until[c] = k;
                any = any || k > next[c];
                height = std::max(height, h);
            }
            if (!any && remaining() && !freshPage) {
                newPage();
                emitHeading();
                freshPage = true;
                continue;
            }
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const CellBox& cell = row.cells[c];
                const QColor stroke = t.border ? t.borderColor : QColor();
                if (cell.cell->background.isValid() || stroke.isValid())
                    page().boxes.push_back(
                        {QRectF(cell.x, m_y + spacing, cell.width, height + 2 * pad),
                         cell.cell->background, stroke});
                const std::vector<Line> part(cell.lines.begin() + long(next[c]),
                                             cell.lines.begin() + long(until[c]));
                emitLines(part, cell.x + pad, m_y + spacing + pad);
                next[c] = until[c];
            }
            m_y += spacing + height + 2 * pad;
            firstPiece = false;
            freshPage = false;
            if (remaining()) {
                newPage();
                emitHeading();
                freshPage = true;
            }
        }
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
                                   measure(foot.style).width(foot.text)});
            p.texts.push_back(m_out->pageNumber(i, totalText));
        }
    }

    std::shared_ptr<const BlockDocument> m_doc;
    PagedReport* m_out = nullptr;
    std::vector<TextMeasure> m_measures;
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
    size_t m_columnsUntil = 0; // the block after the last table that shares m_cols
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
