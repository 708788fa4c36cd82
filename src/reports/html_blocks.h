#pragma once

#include <QColor>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// The HTML a report body produces, read into blocks the page layout places: headings
// and paragraphs of styled text runs, and tables of rows and cells. Only the small
// part of HTML and CSS the templates use is understood (see the user guide page
// "Report templates"); anything else is read as plain text or ignored.
namespace reports {

struct TextStyle
{
    QString family = QStringLiteral("sans-serif");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;

    bool operator==(const TextStyle& o) const
    {
        return family == o.family && pointSize == o.pointSize && bold == o.bold &&
               italic == o.italic && color == o.color;
    }
};

// A stretch of text in one style; "\n" alone is a line break.
struct TextRun
{
    QString text;
    int style = 0; // index into BlockDocument::styles
};

enum class Align
{
    Left,
    Center,
    Right
};

// A width given in the template: nothing, a share of the available width, or points.
struct Length
{
    enum class Unit
    {
        None,
        Percent,
        Points
    };
    Unit unit = Unit::None;
    double value = 0;

    bool isSet() const { return unit != Unit::None; }
    double resolve(double available) const
    {
        return unit == Unit::Percent ? available * value / 100 : value;
    }
};

struct Paragraph
{
    std::vector<TextRun> runs;
    Align align = Align::Left;
    double marginTop = 0; // points
    double marginBottom = 0;
};

struct TableCell
{
    std::vector<TextRun> runs;
    Align align = Align::Left;
    int colspan = 1;
    QColor background; // invalid: none
    Length width;
    bool heading = false; // a <th>
    int style = 0;        // of the cell itself: the height of an empty cell
};

struct TableRow
{
    std::vector<TableCell> cells;
};

// Rows of one shape read straight from a query, without a round trip through HTML:
// the cells of `prototype`, each either the same in every row or showing one slot
// of the row. A hundred thousand rows keep one text per slot and nothing else.
struct RowStream
{
    TableRow prototype;
    std::vector<int> slotOfCell; // per cell of the prototype: its slot, or -1
    int slots = 0;
    int rows = 0;
    std::vector<QString> values; // row after row, `slots` texts each

    // Row `index` into `out`, which keeps its storage from one row to the next.
    void fill(int index, TableRow& out) const;
};

struct Table
{
    Length width;
    Align align = Align::Left;
    bool border = false;
    QColor borderColor = QColor(0x80, 0x80, 0x80);
    double padding = 1;   // points
    double spacing = 1.5; // points
    int headingRows = 0;  // rows at the top made of <th> cells only: repeated on each page
    std::vector<TableRow> rows;
    // Streamed rows, standing between rows[streamAt - 1] and rows[streamAt].
    std::shared_ptr<const RowStream> stream;
    int streamAt = 0;
    // While the document is read: the query whose rows stream in place of the row
    // rows[streamAt] (that row being their prototype).
    QString streamName;

    int rowCount() const { return int(rows.size()) + (stream ? stream->rows : 0); }
    // Row `index`, counting the streamed rows; `scratch` holds a streamed one.
    const TableRow& row(int index, TableRow& scratch) const;
};

using Block = std::variant<Paragraph, Table>;

struct BlockDocument
{
    std::vector<TextStyle> styles;
    std::vector<Block> blocks;

    // The text as a reader takes it in: one line per paragraph and table row, cells
    // separated by tabs.
    QString plainText() const;
};

BlockDocument parseHtml(const QString& html);

// A text (not markup) as the reader leaves it alone in a table cell: runs of blanks
// made one space, none at either end.
QString textAsReadInCell(const QString& text);

} // namespace reports
