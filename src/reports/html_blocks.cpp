/*
 * Reads a limited subset of HTML and CSS into a BlockDocument of paragraphs and tables, whose text
 * runs refer to styles stored once in the document. HtmlReader walks the text in one pass,
 * alternating text and tags, with a stack of Frames for the open elements. Each new frame inherits
 * its parent's style and alignment, then applies, in order: tag defaults, rules from <style>
 * blocks by rising specificity, presentational attributes and the inline style attribute. Block
 * tags open and close paragraphs outside table cells. Only the outermost table becomes a Table,
 * and text of nested tables runs into the outer cell. RowStream and Table::row let a table produce
 * a range of rows from one prototype row and a flat array of texts.
 */
#include "reports/html_blocks.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace reports {
namespace {

// HTML pixels are 1/96 inch; the layout works in points (1/72 inch).
constexpr double kPointsPerPixel = 0.75;

// Only these five ASCII characters count as blank. The non-breaking space (0xA0) is not blank, so
// text from &nbsp; survives whitespace collapsing.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// An entity is recognised only when a ';' follows within 10 characters of '&'. For "a &amp; b",
// '&' is at 2 and ';' at 6, so the name is "amp", giving '&'. Numeric forms work too: "&#65;" and
// "&#x41;" both give 'A'. An unknown name, or a numeric code of 0 or unreadable digits, keeps the
// '&' as text and carries on from the next character.
QString decodeEntities(const QString& s)
{
    if (!s.contains(QLatin1Char('&')))
        return s;
    static const QHash<QString, QChar> named{
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},    {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("mdash"), QChar(0x2014)},    {QStringLiteral("ndash"), QChar(0x2013)},
        {QStringLiteral("hellip"), QChar(0x2026)},   {QStringLiteral("copy"), QChar(0xA9)},
        {QStringLiteral("euro"), QChar(0x20AC)},     {QStringLiteral("times"), QChar(0xD7)},
    };
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype end = s[i] == QLatin1Char('&') ? s.indexOf(QLatin1Char(';'), i) : -1;
        if (end < 0 || end - i > 10) {
            out += s[i];
            continue;
        }
        const QString name = s.mid(i + 1, end - i - 1);
        bool ok = false;
        uint code = 0;
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0) {
            // Builds the single character for the code point read above.
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (named.contains(name)) {
            out += named.value(name);
        } else {
            out += s[i];
            continue;
        }
        // Moves to the ';' so the loop's ++i resumes just after the entity.
        i = end;
    }
    return out;
}

// A CSS length in points; `em` is relative to `fontSize`. No unit means pixels.
std::optional<double> cssLength(QString v, double fontSize)
{
    v = v.trimmed().toLower();
    double factor = kPointsPerPixel;
    if (v.endsWith(QLatin1String("pt"))) {
        factor = 1;
        v.chop(2);
    } else if (v.endsWith(QLatin1String("px"))) {
        v.chop(2);
    } else if (v.endsWith(QLatin1String("em"))) {
        factor = fontSize;
        v.chop(2);
    }
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok ? std::optional<double>(n * factor) : std::nullopt;
}

// "50%" gives Percent 50, while "200" or "200px" gives 150 points. Empty or unreadable text gives
// a default-constructed Length.
Length htmlWidth(const QString& attr)
{
    QString v = attr.trimmed();
    bool ok = false;
    if (v.endsWith(QLatin1Char('%'))) {
        v.chop(1);
        const double n = v.toDouble(&ok);
        return ok ? Length{Length::Unit::Percent, n} : Length{};
    }
    if (v.endsWith(QLatin1String("px")))
        v.chop(2);
    const double n = v.toDouble(&ok);
    return ok ? Length{Length::Unit::Points, n * kPointsPerPixel} : Length{};
}

// "justify" is read as left and "middle" as center. Any other value gives nullopt, so callers keep
// the alignment they already have.
std::optional<Align> alignOf(const QString& v)
{
    const QString a = v.trimmed().toLower();
    if (a == QLatin1String("right"))
        return Align::Right;
    if (a == QLatin1String("center") || a == QLatin1String("middle"))
        return Align::Center;
    if (a == QLatin1String("left") || a == QLatin1String("justify"))
        return Align::Left;
    return std::nullopt;
}

using Declarations = std::vector<std::pair<QString, QString>>;

// Parts with no colon, or with the colon first, are dropped. Names are lowercased, but values keep
// their case for colours and font names, and everything after the first colon is the value.
Declarations parseDeclarations(const QString& text)
{
    Declarations out;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon > 0)
            out.emplace_back(part.left(colon).trimmed().toLower(), part.mid(colon + 1).trimmed());
    }
    return out;
}

// One word of a selector, split at its first '.': "td.num" gives tag "td" and class "num", and
// ".num" gives an empty tag.
struct SimpleSelector
{
    QString tag; // empty: any
    QString cls; // empty: any
};

// specificity counts 1 per tag and 10 per class. order breaks ties, so among equal specificities
// the later rule is applied later and wins.
struct Rule
{
    std::vector<SimpleSelector> parts; // outermost first
    int specificity = 0;
    int order = 0;
    Declarations declarations;
};

std::vector<Rule> parseCss(QString css)
{
    std::vector<Rule> rules;
    for (qsizetype c = css.indexOf(QLatin1String("/*")); c >= 0;
         c = css.indexOf(QLatin1String("/*"))) {
        const qsizetype end = css.indexOf(QLatin1String("*/"), c + 2);
        css.remove(c, end < 0 ? css.size() - c : end + 2 - c);
    }
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = css.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        // Without a closing brace, the declarations run to the end of the text and parsing stops
        // after this block.
        const qsizetype close = css.indexOf(QLatin1Char('}'), open);
        const Declarations declarations =
            parseDeclarations(css.mid(open + 1, (close < 0 ? css.size() : close) - open - 1));
        for (const QString& selector : css.mid(pos, open - pos).split(QLatin1Char(','))) {
            Rule rule;
            for (const QString& word :
                 selector.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                SimpleSelector s;
                s.tag = word.section(QLatin1Char('.'), 0, 0).toLower();
                s.cls = word.section(QLatin1Char('.'), 1);
                rule.specificity += (s.tag.isEmpty() ? 0 : 1) + (s.cls.isEmpty() ? 0 : 10);
                rule.parts.push_back(s);
            }
            // An empty selector, such as one after a trailing comma, makes no rule.
            if (rule.parts.empty())
                continue;
            // order is local to this text; readTag offsets it by the rules already read.
            rule.order = int(rules.size());
            rule.declarations = declarations;
            rules.push_back(rule);
        }
        if (close < 0)
            break;
        pos = close + 1;
    }
    std::stable_sort(rules.begin(), rules.end(),
                     [](const Rule& a, const Rule& b) { return a.specificity < b.specificity; });
    return rules;
}

// One open element with the style it gives its content.
struct Frame
{
    QString tag;
    QStringList classes;
    TextStyle style;
    Align align = Align::Left;
    QColor background;
    // Margins are in points, as cssLength returns them.
    double marginTop = 0;
    double marginBottom = 0;
    QColor borderColor;
    // Set by "border-collapse: collapse"; openTable then zeroes the table's spacing.
    bool collapse = false;
    int styleIndex = -1; // of `style` in the document
};

// An empty tag or class matches anything. Tags are lowercased on both sides, but the class is
// compared case-sensitively against the element's class list.
bool matches(const SimpleSelector& s, const Frame& f)
{
    return (s.tag.isEmpty() || s.tag == f.tag) && (s.cls.isEmpty() || f.classes.contains(s.cls));
}

using Attributes = QHash<QString, QString>;

// Void tags close as soon as they open, so a "<br>" with no "</br>" never stays on the stack.
bool isVoid(const QString& tag)
{
    static const QStringList tags{"br",    "hr",  "img",  "meta", "link",
                                  "input", "col", "area", "base"};
    return tags.contains(tag);
}

bool isHeading(const QString& tag)
{
    return tag.size() == 2 && tag[0] == QLatin1Char('h') && tag[1] >= QLatin1Char('1') &&
           tag[1] <= QLatin1Char('6');
}

// Outside a cell, these tags end the current paragraph when they open and when they close.
bool isParagraphLike(const QString& tag)
{
    return tag == QLatin1String("p") || isHeading(tag) || tag == QLatin1String("li") ||
           tag == QLatin1String("div") || tag == QLatin1String("ul") ||
           tag == QLatin1String("ol") || tag == QLatin1String("body") ||
           tag == QLatin1String("pre") || tag == QLatin1String("blockquote");
}

class HtmlReader
{
    // The stack holds the root plus at most this many elements: startElement ignores tags once the
    // stack exceeds 256 frames.
    static constexpr size_t kMaxDepth = 256;
    static constexpr int kMaxColumnSpan = 64;

public:
    // The root frame's tag "#root" cannot be produced by readTag, which keeps only letters and
    // digits. So endElement never pops it, and m_stack.back() is always valid.
    explicit HtmlReader(const QString& html) : m_html(html)
    {
        m_stack.push_back(Frame{});
        m_stack.back().tag = QStringLiteral("#root");
    }

    // A paragraph or outermost table still open at the end is emitted anyway, so unclosed markup
    // still yields blocks. m_doc is moved out, so each reader is read once.
    BlockDocument read()
    {
        qsizetype pos = 0;
        while (pos < m_html.size()) {
            const qsizetype lt = m_html.indexOf(QLatin1Char('<'), pos);
            const qsizetype textEnd = lt < 0 ? m_html.size() : lt;
            if (textEnd > pos)
                addText(decodeEntities(m_html.mid(pos, textEnd - pos)));
            if (lt < 0)
                break;
            pos = readTag(lt);
        }
        flushParagraph();
        closeTable();
        return std::move(m_doc);
    }

private:
    // Reads the tag at `lt`; returns the position after it.
    qsizetype readTag(qsizetype lt)
    {
        // Comments are skipped whole; an unclosed "<!--" consumes the rest of the input.
        if (m_html.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype end = m_html.indexOf(QLatin1String("-->"), lt + 4);
            return end < 0 ? m_html.size() : end + 3;
        }
        qsizetype i = lt + 1;
        QChar quote;
        // A '>' inside a quoted attribute value does not end the tag, as in <td title="a>b">.
        while (i < m_html.size() && (m_html[i] != QLatin1Char('>') || !quote.isNull())) {
            if (quote.isNull() && (m_html[i] == QLatin1Char('"') || m_html[i] == QLatin1Char('\'')))
                quote = m_html[i];
            else if (m_html[i] == quote)
                quote = QChar();
            ++i;
        }
        const QString inside = m_html.mid(lt + 1, i - lt - 1);
        // Clamped so a tag with no closing '>' ends the scan instead of stepping past the input.
        const qsizetype next = std::min(i + 1, m_html.size());
        // Doctype declarations and processing instructions are skipped without effect.
        if (inside.startsWith(QLatin1Char('!')) || inside.startsWith(QLatin1Char('?')))
            return next;
        const bool closing = inside.startsWith(QLatin1Char('/'));
        qsizetype p = closing ? 1 : 0;
        while (p < inside.size() && (inside[p].isLetterOrNumber()))
            ++p;
        const QString tag = inside.mid(closing ? 1 : 0, p - (closing ? 1 : 0)).toLower();
        if (tag.isEmpty())
            return next;
        if (closing) {
            endElement(tag);
            return next;
        }
        const Attributes attrs = parseAttributes(inside.mid(p));
        // These elements hold raw text up to the next "</tag", matched without regard to case.
        // Only the content of style is used; script and title content is dropped.
        if (tag == QLatin1String("style") || tag == QLatin1String("script") ||
            tag == QLatin1String("title")) {
            const qsizetype end =
                m_html.indexOf(QStringLiteral("</") + tag, next, Qt::CaseInsensitive);
            const QString content = m_html.mid(next, (end < 0 ? m_html.size() : end) - next);
            if (tag == QLatin1String("style")) {
                std::vector<Rule> more = parseCss(content);
                // The offset keeps rules from later <style> blocks after earlier ones when
                // specificities are equal, and the sort restores the order frameFor applies them
                // in.
                for (Rule& r : more)
                    r.order += int(m_rules.size());
                m_rules.insert(m_rules.end(), more.begin(), more.end());
                std::stable_sort(m_rules.begin(), m_rules.end(), [](const Rule& a, const Rule& b) {
                    return a.specificity != b.specificity ? a.specificity < b.specificity
                                                          : a.order < b.order;
                });
            }
            const qsizetype gt = end < 0 ? -1 : m_html.indexOf(QLatin1Char('>'), end);
            return gt < 0 ? m_html.size() : gt + 1;
        }
        startElement(tag, attrs);
        // Void tags and self-closed tags like "<p/>" are closed right away.
        if (isVoid(tag) || inside.endsWith(QLatin1Char('/')))
            endElement(tag);
        return next;
    }

    // For `colspan=2 class="num big" nowrap`, this gives colspan "2", class "num big" and nowrap
    // "". Names are lowercased and values entity-decoded. A repeated name keeps its last value,
    // because QHash::insert replaces.
    static Attributes parseAttributes(const QString& s)
    {
        Attributes attrs;
        qsizetype i = 0;
        while (i < s.size()) {
            while (i < s.size() && (isBlank(s[i]) || s[i] == QLatin1Char('/')))
                ++i;
            const qsizetype nameStart = i;
            while (i < s.size() && !isBlank(s[i]) && s[i] != QLatin1Char('=') &&
                   s[i] != QLatin1Char('/'))
                ++i;
            const QString name = s.mid(nameStart, i - nameStart).toLower();
            while (i < s.size() && isBlank(s[i]))
                ++i;
            QString value;
            if (i < s.size() && s[i] == QLatin1Char('=')) {
                ++i;
                while (i < s.size() && isBlank(s[i]))
                    ++i;
                if (i < s.size() && (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\''))) {
                    const QChar q = s[i];
                    const qsizetype end = s.indexOf(q, i + 1);
                    value = s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
                    i = end < 0 ? s.size() : end + 1;
                } else {
                    const qsizetype start = i;
                    while (i < s.size() && !isBlank(s[i]))
                        ++i;
                    value = s.mid(start, i - start);
                }
            }
            if (!name.isEmpty())
                attrs.insert(name, decodeEntities(value));
            else if (i == nameStart)
                ++i;
        }
        return attrs;
    }

    // font-size in em is relative to the parent's size, and a zero or negative size is ignored.
    // Any font-weight other than "bold", "bolder" or a number of 600 or more clears bold, so
    // "normal" undoes a <b>. Margins in em use this frame's size, which an earlier font-size here
    // may already have changed. Colours go through QColor, and invalid ones are ignored.
    // "background" is honoured only when its whole value is a colour.
    static void applyDeclarations(Frame& f, const Declarations& declarations, double parentSize)
    {
        for (const auto& [name, value] : declarations) {
            const QString v = value.toLower();
            if (name == QLatin1String("font-size")) {
                if (const auto size = cssLength(value, parentSize); size && *size > 0)
                    f.style.pointSize = *size;
            } else if (name == QLatin1String("font-weight")) {
                f.style.bold =
                    v == QLatin1String("bold") || v == QLatin1String("bolder") || v.toInt() >= 600;
            } else if (name == QLatin1String("font-style")) {
                f.style.italic = v == QLatin1String("italic") || v == QLatin1String("oblique");
            } else if (name == QLatin1String("font-family")) {
                // Only the first family is kept, unquoted: "'Body Font', serif" gives Body Font.
                QString family = value.section(QLatin1Char(','), 0, 0).trimmed();
                family.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
                if (!family.isEmpty())
                    f.style.family = family;
            } else if (name == QLatin1String("color")) {
                if (const QColor c(value); c.isValid())
                    f.style.color = c;
            } else if (name == QLatin1String("background-color") ||
                       name == QLatin1String("background")) {
                if (const QColor c(value); c.isValid())
                    f.background = c;
            } else if (name == QLatin1String("text-align")) {
                if (const auto a = alignOf(value))
                    f.align = *a;
            } else if (name == QLatin1String("margin-top")) {
                if (const auto m = cssLength(value, f.style.pointSize))
                    f.marginTop = *m;
            } else if (name == QLatin1String("margin-bottom")) {
                if (const auto m = cssLength(value, f.style.pointSize))
                    f.marginBottom = *m;
            } else if (name == QLatin1String("border-color")) {
                if (const QColor c(value); c.isValid())
                    f.borderColor = c;
            } else if (name == QLatin1String("border-collapse")) {
                f.collapse = v == QLatin1String("collapse");
            }
        }
    }

    // Only style and alignment are inherited; background, margins and border colour start fresh
    // for each element. Later steps override earlier ones, so the inline style attribute wins over
    // everything. For h2, level is 1, giving 16 points, bold, 10 above and 5 below. <small> under
    // a 10-point parent gives 8.5.
    Frame frameFor(const QString& tag, const Attributes& attrs)
    {
        const Frame& parent = m_stack.back();
        Frame f;
        f.tag = tag;
        f.classes =
            attrs.value(QStringLiteral("class")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        f.style = parent.style;
        f.align = parent.align;
        if (isHeading(tag)) {
            static const double sizes[] = {20, 16, 13, 11, 10, 9};
            static const double above[] = {12, 10, 8, 8, 6, 6};
            const int level = tag[1].digitValue() - 1;
            f.style.pointSize = sizes[level];
            f.style.bold = true;
            f.marginTop = above[level];
            f.marginBottom = above[level] / 2;
        } else if (tag == QLatin1String("p")) {
            f.marginTop = f.marginBottom = 6;
        } else if (tag == QLatin1String("li")) {
            f.marginTop = f.marginBottom = 1;
        } else if (tag == QLatin1String("ul") || tag == QLatin1String("ol")) {
            f.marginTop = f.marginBottom = 4;
        } else if (tag == QLatin1String("b") || tag == QLatin1String("strong") ||
                   tag == QLatin1String("th")) {
            f.style.bold = true;
        } else if (tag == QLatin1String("i") || tag == QLatin1String("em")) {
            f.style.italic = true;
        } else if (tag == QLatin1String("small")) {
            f.style.pointSize *= 0.85;
        } else if (tag == QLatin1String("big")) {
            f.style.pointSize *= 1.2;
        }
        if (tag == QLatin1String("th"))
            f.align = Align::Center;
        else if (tag == QLatin1String("td") || tag == QLatin1String("table"))
            f.align = Align::Left;
        for (const Rule& rule : m_rules)
            if (ruleMatches(rule, f))
                applyDeclarations(f, rule.declarations, parent.style.pointSize);
        for (auto it = attrs.constBegin(); it != attrs.constEnd(); ++it) {
            const QString& name = it.key();
            // On a table, align places the table itself (openTable reads it), so it does not set
            // the alignment of its content.
            if (name == QLatin1String("align") && tag != QLatin1String("table")) {
                if (const auto a = alignOf(it.value()))
                    f.align = *a;
            } else if (name == QLatin1String("bgcolor")) {
                if (const QColor c(it.value()); c.isValid())
                    f.background = c;
            } else if (name == QLatin1String("color") && tag == QLatin1String("font")) {
                if (const QColor c(it.value()); c.isValid())
                    f.style.color = c;
            } else if (name == QLatin1String("bordercolor")) {
                if (const QColor c(it.value()); c.isValid())
                    f.borderColor = c;
            }
        }
        if (attrs.contains(QStringLiteral("style")))
            applyDeclarations(f, parseDeclarations(attrs.value(QStringLiteral("style"))),
                              parent.style.pointSize);
        f.styleIndex = styleIndex(f.style);
        return f;
    }

    // The last part must match the element itself. Earlier parts are matched from the inside out
    // against ancestors, each consuming one. The element is not yet on the stack, so the search
    // starts at its parent. For "table td", a td matches when any open ancestor is a table.
    bool ruleMatches(const Rule& rule, const Frame& f) const
    {
        if (!matches(rule.parts.back(), f))
            return false;
        qsizetype ancestor = qsizetype(m_stack.size()) - 1;
        for (auto part = rule.parts.rbegin() + 1; part != rule.parts.rend(); ++part) {
            while (ancestor >= 0 && !matches(*part, m_stack[size_t(ancestor)]))
                --ancestor;
            if (ancestor < 0)
                return false;
            --ancestor;
        }
        return true;
    }

    void startElement(const QString& tag, const Attributes& attrs)
    {
        // Elements nested past any sensible report are read as if they were not there
        // (their text stays): every open element costs the style rules a walk.
        if (m_stack.size() > kMaxDepth)
            return;
        // Elements that cannot nest close the open one first, as browsers do.
        if (tag == QLatin1String("p") || isHeading(tag) || tag == QLatin1String("table") ||
            tag == QLatin1String("li") || tag == QLatin1String("div"))
            closeOpen({QStringLiteral("p")});
        // A new li closes the previous item, so "<li>a<li>b" gives two items.
        if (tag == QLatin1String("li"))
            closeOpen({QStringLiteral("li")});
        // A new row closes the open cell and row, so HTML without end tags still builds rows.
        if (tag == QLatin1String("tr"))
            closeOpen({QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("tr")});
        if (tag == QLatin1String("td") || tag == QLatin1String("th"))
            closeOpen({QStringLiteral("td"), QStringLiteral("th")});

        // The frame is built before the push, so ruleMatches sees the parent on top of the stack.
        const Frame frame = frameFor(tag, attrs);
        m_stack.push_back(frame);

        // Only the outermost table opens a Table. Deeper tables only raise the depth and keep
        // their frames for style.
        if (tag == QLatin1String("table")) {
            ++m_tableDepth;
            if (m_tableDepth == 1)
                openTable(frame, attrs);
            return;
        }
        if (m_tableDepth > 1) {
            // A table inside a cell reads as the cell's text, its cells apart.
            if (tag == QLatin1String("td") || tag == QLatin1String("th"))
                addText(QStringLiteral(" "));
            return;
        }
        if (tag == QLatin1String("tr") && m_table) {
            m_table->rows.emplace_back();
            m_inCell = false;
            // Only the first row marked with data-stream in a table is kept as the stream's
            // prototype. streamAt counts rows before empty ones are dropped; closeTable remaps it.
            if (const QString name = attrs.value(QStringLiteral("data-stream"));
                !name.isEmpty() && m_table->streamName.isEmpty()) {
                m_table->streamName = name;
                m_table->streamAt = int(m_table->rows.size() - 1);
            }
        } else if ((tag == QLatin1String("td") || tag == QLatin1String("th")) && m_table) {
            // A cell before any <tr> gets an implicit row.
            if (m_table->rows.empty())
                m_table->rows.emplace_back();
            TableCell cell;
            cell.heading = tag == QLatin1String("th");
            cell.style = frame.styleIndex;
            cell.align = frame.align;
            cell.background = frame.background;
            // No page holds more columns than this: a larger span is clamped to it.
            cell.colspan =
                std::clamp(attrs.value(QStringLiteral("colspan"), QStringLiteral("1")).toInt(), 1,
                           kMaxColumnSpan);
            cell.width = htmlWidth(attrs.value(QStringLiteral("width")));
            m_table->rows.back().cells.push_back(cell);
            m_inCell = true;
        } else if (tag == QLatin1String("br")) {
            // Between cells of a table, target gives nullptr and the break is dropped.
            if (std::vector<TextRun>* runs = target(true))
                runs->push_back({QStringLiteral("\n"), frame.styleIndex});
        } else if (isParagraphLike(tag) && !m_inCell) {
            flushParagraph();
            if (tag != QLatin1String("body") && tag != QLatin1String("ul") &&
                tag != QLatin1String("ol"))
                openParagraph(frame);
            if (tag == QLatin1String("li"))
                m_para->runs.push_back({QStringLiteral("\u2022 "), frame.styleIndex});
        }
    }

    // A closing tag with no open element of that name is ignored. Otherwise every frame above the
    // match is popped with it, so "<b><i>x</b>" closes both.
    void endElement(const QString& tag)
    {
        const auto open = std::find_if(m_stack.rbegin(), m_stack.rend(),
                                       [&](const Frame& f) { return f.tag == tag; });
        if (open == m_stack.rend())
            return;
        while (m_stack.back().tag != tag)
            popFrame();
        popFrame();
    }

    // Stops at the nearest table frame, so a <td> inside a nested table cannot close a cell of the
    // outer one.
    void closeOpen(const QStringList& tags)
    {
        // Only within the innermost table or block: never closes across a table.
        for (auto f = m_stack.rbegin(); f != m_stack.rend(); ++f) {
            if (tags.contains(f->tag)) {
                endElement(f->tag);
                return;
            }
            if (f->tag == QLatin1String("table"))
                return;
        }
    }

    void popFrame()
    {
        const Frame f = m_stack.back();
        m_stack.pop_back();
        if (f.tag == QLatin1String("table")) {
            if (--m_tableDepth == 0)
                closeTable();
            return;
        }
        if (m_tableDepth > 1)
            return;
        if (f.tag == QLatin1String("td") || f.tag == QLatin1String("th")) {
            // Trailing spaces are trimmed from a cell once it ends.
            if (m_inCell && m_table && !m_table->rows.empty() &&
                !m_table->rows.back().cells.empty())
                trimEnd(m_table->rows.back().cells.back().runs);
            m_inCell = false;
        } else if (isParagraphLike(f.tag) && !m_inCell) {
            if (m_para) {
                // The paragraph keeps the larger bottom margin. In "<ul><li>a</li>b</ul>", "b"
                // opens an anonymous paragraph with margin 0, and closing ul raises it to 4.
                m_para->marginBottom = std::max(m_para->marginBottom, f.marginBottom);
                flushParagraph();
            }
            // Text after the block continues in an anonymous paragraph.
        }
    }

    void openTable(const Frame& frame, const Attributes& attrs)
    {
        flushParagraph();
        m_table.emplace();
        m_table->width = htmlWidth(attrs.value(QStringLiteral("width")));
        if (const auto a = alignOf(attrs.value(QStringLiteral("align"))))
            m_table->align = *a;
        // Any border value above 0 turns borders on; its size is not kept.
        m_table->border = attrs.value(QStringLiteral("border"), QStringLiteral("0")).toInt() > 0;
        if (frame.borderColor.isValid())
            m_table->borderColor = frame.borderColor;
        if (attrs.contains(QStringLiteral("cellpadding")))
            m_table->padding =
                attrs.value(QStringLiteral("cellpadding")).toDouble() * kPointsPerPixel;
        if (attrs.contains(QStringLiteral("cellspacing")))
            m_table->spacing =
                attrs.value(QStringLiteral("cellspacing")).toDouble() * kPointsPerPixel;
        // border-collapse overrides any cellspacing given as an attribute.
        if (frame.collapse)
            m_table->spacing = 0;
    }

    void closeTable()
    {
        if (!m_table)
            return;
        Table& t = *m_table;
        // Empty rows go; the prototype of streamed rows keeps its place among the rest.
        std::vector<TableRow> kept;
        kept.reserve(t.rows.size());
        // Example: rows [empty, A, P] with P marked at streamAt 2 leave [A, P] with streamAt 1. If
        // the prototype row is empty, the stream is dropped.
        for (size_t r = 0; r < t.rows.size(); ++r) {
            if (!t.streamName.isEmpty() && int(r) == t.streamAt) {
                if (t.rows[r].cells.empty())
                    t.streamName.clear();
                else
                    t.streamAt = int(kept.size());
            }
            if (!t.rows[r].cells.empty())
                kept.push_back(std::move(t.rows[r]));
        }
        t.rows = std::move(kept);
        // Heading rows are the leading rows made only of th cells; rows after the first ordinary
        // row are not counted.
        while (t.headingRows < int(t.rows.size()) &&
               std::all_of(t.rows[size_t(t.headingRows)].cells.begin(),
                           t.rows[size_t(t.headingRows)].cells.end(),
                           [](const TableCell& c) { return c.heading; }))
            ++t.headingRows;
        if (t.headingRows == int(t.rows.size()))
            t.headingRows = 0; // a table of headings only has no body to repeat them over
        // A table with no cells in any row produces no block.
        if (!t.rows.empty())
            m_doc.blocks.emplace_back(std::move(t));
        m_table.reset();
        m_inCell = false;
    }

    void openParagraph(const Frame& frame)
    {
        m_para.emplace();
        m_para->align = frame.align;
        m_para->marginTop = frame.marginTop;
        m_para->marginBottom = frame.marginBottom;
    }

    // A paragraph that is empty after trimming produces no block.
    void flushParagraph()
    {
        if (!m_para)
            return;
        trimEnd(m_para->runs);
        if (!m_para->runs.empty())
            m_doc.blocks.emplace_back(std::move(*m_para));
        m_para.reset();
    }

    // Trailing spaces are removed across runs, dropping runs that become empty: ["a ", " "]
    // becomes ["a"]. A trailing "\n" run is kept, since it ends in no space.
    static void trimEnd(std::vector<TextRun>& runs)
    {
        while (!runs.empty()) {
            QString& t = runs.back().text;
            while (!t.isEmpty() && t.back() == QLatin1Char(' '))
                t.chop(1);
            if (!t.isEmpty())
                return;
            runs.pop_back();
        }
    }

    // Where text goes now; opens an anonymous paragraph when `open`.
    std::vector<TextRun>* target(bool open)
    {
        if (m_tableDepth > 0 && m_table) {
            if (!m_inCell || m_table->rows.empty() || m_table->rows.back().cells.empty())
                return nullptr;
            return &m_table->rows.back().cells.back().runs;
        }
        if (!m_para && open) {
            Frame anonymous;
            anonymous.align = m_stack.back().align;
            openParagraph(anonymous);
        }
        return m_para ? &m_para->runs : nullptr;
    }

    // Each run of blank characters becomes one space: "  a \n b " becomes " a b ". Text that is
    // only a space never opens a paragraph.
    void addText(const QString& raw)
    {
        QString text;
        text.reserve(raw.size());
        for (const QChar c : raw) {
            if (!isBlank(c))
                text += c;
            else if (text.isEmpty() || text.back() != QLatin1Char(' '))
                text += QLatin1Char(' ');
        }
        const bool blank = text == QLatin1String(" ");
        std::vector<TextRun>* runs = target(!blank && !text.isEmpty());
        if (!runs || text.isEmpty())
            return;
        // A leading space is dropped at the start of a line, after a break, or after text that
        // already ends in a space, so spaces never double across tags.
        const bool atLineStart = runs->empty() || runs->back().text == QLatin1String("\n") ||
                                 runs->back().text.endsWith(QLatin1Char(' '));
        if (atLineStart && text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        if (text.isEmpty())
            return;
        // The root frame has styleIndex -1, so text outside any element registers the root's style
        // here.
        const int style = m_stack.back().styleIndex >= 0 ? m_stack.back().styleIndex
                                                         : styleIndex(m_stack.back().style);
        // Text joins the previous run when the style is the same. A "\n" run always stays on its
        // own, which trimEnd and the line checks above rely on.
        if (!runs->empty() && runs->back().style == style &&
            runs->back().text != QLatin1String("\n"))
            runs->back().text += text;
        else
            runs->push_back({text, style});
    }

    // Equal styles share one index through a linear search, so each distinct TextStyle is stored
    // once.
    int styleIndex(const TextStyle& style)
    {
        for (size_t i = 0; i < m_doc.styles.size(); ++i)
            if (m_doc.styles[i] == style)
                return int(i);
        m_doc.styles.push_back(style);
        return int(m_doc.styles.size() - 1);
    }

    // Only a reference: parseHtml builds and reads the reader within one expression, while the
    // caller's string is alive.
    const QString& m_html;
    std::vector<Rule> m_rules;
    std::vector<Frame> m_stack;
    BlockDocument m_doc;
    std::optional<Paragraph> m_para;
    std::optional<Table> m_table;
    int m_tableDepth = 0;
    bool m_inCell = false;
};

QString runsText(const std::vector<TextRun>& runs)
{
    QString s;
    for (const TextRun& r : runs)
        s += r.text;
    // Non-breaking spaces become plain spaces in the plain-text form.
    return s.replace(QChar(0xA0), QLatin1Char(' '));
}

} // namespace

// values holds slots texts per streamed row, one row after another. With slots 3, index 2 reads
// values[6..8]. out is reset to the prototype only when its cell count differs, so a reused
// scratch row is copied once. A cell whose slot is negative keeps the prototype's content. A
// non-empty text takes the style of the prototype cell's first run, so a cell with a slot relies
// on its prototype having at least one run.
void RowStream::fill(int index, TableRow& out) const
{
    if (out.cells.size() != prototype.cells.size())
        out = prototype;
    const QString* texts = values.data() + size_t(index) * size_t(slots);
    for (size_t c = 0; c < prototype.cells.size(); ++c) {
        const int slot = slotOfCell[c];
        if (slot < 0)
            continue;
        std::vector<TextRun>& runs = out.cells[c].runs;
        const QString& text = texts[slot];
        if (text.isEmpty()) {
            runs.clear();
        } else {
            runs.resize(1);
            runs[0].text = text;
            runs[0].style = prototype.cells[c].runs[0].style;
        }
    }
}

// Row indices run through the stored rows before streamAt, then stream->rows generated rows, then
// the remaining stored rows. With streamAt 2 and 5 streamed rows, index 4 is generated and index 8
// reads rows[3]. A generated row is returned in scratch, so it is valid only until scratch is
// filled again.
const TableRow& Table::row(int index, TableRow& scratch) const
{
    if (!stream || index < streamAt)
        return rows[size_t(index)];
    if (index < streamAt + stream->rows) {
        stream->fill(index - streamAt, scratch);
        return scratch;
    }
    return rows[size_t(index - stream->rows)];
}

// Each paragraph becomes one line. Each table row, streamed ones included via row(), becomes one
// line with its cells separated by tabs.
QString BlockDocument::plainText() const
{
    QString out;
    for (const Block& block : blocks) {
        if (const auto* p = std::get_if<Paragraph>(&block)) {
            out += runsText(p->runs);
            out += QLatin1Char('\n');
            continue;
        }
        const Table& table = std::get<Table>(block);
        TableRow scratch;
        for (int r = 0; r < table.rowCount(); ++r) {
            const TableRow& row = table.row(r, scratch);
            for (size_t i = 0; i < row.cells.size(); ++i) {
                if (i > 0)
                    out += QLatin1Char('\t');
                out += runsText(row.cells[i].runs);
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

BlockDocument parseHtml(const QString& html)
{
    return HtmlReader(html).read();
}

// Gives text as a table cell would hold it after addText and trimming: blanks collapsed to single
// spaces, none at either end. Text with no blank at its ends, whose every inner blank is one ' '
// followed by a non-blank, is returned unchanged. "a b" comes back as is, while "a \tb" becomes "a
// b".
QString textAsReadInCell(const QString& text)
{
    bool plain = text.isEmpty() || (!isBlank(text.front()) && !isBlank(text.back()));
    for (qsizetype i = 1; plain && i + 1 < text.size(); ++i)
        plain = !isBlank(text[i]) || (text[i] == u' ' && !isBlank(text[i + 1]));
    if (plain)
        return text; // shared, not copied
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!isBlank(c))
            out += c;
        else if (!out.isEmpty() && out.back() != u' ')
            out += u' ';
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

} // namespace reports
