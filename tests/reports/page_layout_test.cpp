/*
 * Tests parseHtml, which reads template markup into a BlockDocument of paragraph and table blocks
 * whose text runs point into a shared list of styles, and PagedReport::layOut, which places that
 * document on pages as texts with baselines and widths and as cell boxes. Most tests parse markup,
 * lay it out and compare each page's texts and boxes, skipping the page foot of "Page n of m" and
 * the "Printed on" footer. The last tests write and print the pages to PDF to read the paper size
 * back, and paint a page onto a small image to look for ink.
 */
#include "reports/html_blocks.h"
#include "reports/page_layout.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reports::Align;
using reports::PagedReport;
using reports::PageText;
using reports::Table;

// Returns the first table among the blocks; with none it throws, so the test fails with an
// exception instead of reading past the end.
const Table& onlyTable(const reports::BlockDocument& doc)
{
    for (const reports::Block& b : doc.blocks)
        if (const auto* t = std::get_if<Table>(&b))
            return *t;
    throw std::runtime_error("no table");
}

// Runs are joined with no separator, so a line break inside a cell shows as "\n" in the result.
QString cellText(const reports::TableCell& cell)
{
    QString s;
    for (const reports::TextRun& r : cell.runs)
        s += r.text;
    return s;
}

// One document exercises entity decoding, blank collapsing, CSS rules by element, by class and by
// descendant, attributes on tables and cells, and heading-row detection.
TEST(HtmlBlocks, ReadsTheMarkupTheTemplatesUse)
{
    const reports::BlockDocument doc = reports::parseHtml(R"(<html><head><style>
body { font-size: 9pt; }
h1 { font-size: 16pt; color: #1d3f6e; margin-bottom: 0; }
th { background-color: #dde5ef; }
td.n { text-align: right; }
.total td { font-weight: bold; }
</style></head><body>
<p class="company">Acme &amp; Sons</p>
<h1>Estimation   Summary</h1>
<table width="100%" border="1" cellspacing="0" cellpadding="4" style="border-color: #b8c2cf">
<tr><th width="30%" align="left">Name</th><th>Effort</th></tr>
<tr><td>O&apos;Brien&nbsp;Ltd</td><td class="n">12.50</td></tr>
<tr class="total"><td colspan="1">Total<br>all</td><td class="n">12.50</td></tr>
</table>
<p>after</p></body></html>)");
    // Four blocks: the company paragraph, the heading, the table and the closing paragraph.
    ASSERT_EQ(doc.blocks.size(), 4u);
    const auto& company = std::get<reports::Paragraph>(doc.blocks[0]);
    ASSERT_EQ(company.runs.size(), 1u);
    EXPECT_EQ(company.runs[0].text, QStringLiteral("Acme & Sons"));
    // A run's style is an index into doc.styles; the body's 9pt reaches the paragraph.
    EXPECT_EQ(doc.styles[size_t(company.runs[0].style)].pointSize, 9);
    const auto& heading = std::get<reports::Paragraph>(doc.blocks[1]);
    EXPECT_EQ(heading.runs[0].text, QStringLiteral("Estimation Summary")) << "blanks collapse";
    EXPECT_EQ(doc.styles[size_t(heading.runs[0].style)].pointSize, 16);
    EXPECT_TRUE(doc.styles[size_t(heading.runs[0].style)].bold);
    EXPECT_EQ(doc.styles[size_t(heading.runs[0].style)].color, QColor("#1d3f6e"));
    EXPECT_EQ(heading.marginBottom, 0);

    const Table& t = onlyTable(doc);
    EXPECT_TRUE(t.border);
    EXPECT_EQ(t.borderColor, QColor("#b8c2cf"));
    EXPECT_EQ(t.spacing, 0);
    EXPECT_EQ(t.padding, 3); // 4 px
    // Only the first row holds th cells, so it is the one heading row.
    EXPECT_EQ(t.headingRows, 1);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[0].align, Align::Left) << "align attribute";
    // A th with an align attribute follows it, while one without is centred.
    EXPECT_EQ(t.rows[0].cells[1].align, Align::Center) << "a heading cell is centred";
    EXPECT_EQ(t.rows[0].cells[0].background, QColor("#dde5ef"));
    EXPECT_EQ(t.rows[0].cells[0].width.unit, reports::Length::Unit::Percent);
    // &apos; and &nbsp; are decoded; the no-break space stays U+00A0 inside the cell, while
    // plainText below shows it as an ordinary space.
    EXPECT_EQ(cellText(t.rows[1].cells[0]), QStringLiteral("O'Brien\u00a0Ltd"));
    EXPECT_EQ(t.rows[1].cells[0].align, Align::Left);
    EXPECT_EQ(t.rows[1].cells[1].align, Align::Right) << "td.n";
    EXPECT_FALSE(doc.styles[size_t(t.rows[1].cells[0].runs[0].style)].bold);
    // The ".total td" rule reaches the cells of the row with that class only.
    EXPECT_TRUE(doc.styles[size_t(t.rows[2].cells[0].runs[0].style)].bold) << ".total td";
    EXPECT_EQ(cellText(t.rows[2].cells[0]), QStringLiteral("Total\nall"));
    // plainText ends each block and row with a newline and separates cells with a tab; the <br> in
    // the total cell gives its own newline inside the row.
    EXPECT_EQ(doc.plainText(), QStringLiteral("Acme & Sons\nEstimation Summary\nName\tEffort\n"
                                              "O'Brien Ltd\t12.50\nTotal\nall\t12.50\nafter\n"));
}

// Markup a user's template may get wrong still shows its text, in order.
TEST(HtmlBlocks, MalformedMarkupKeepsItsText)
{
    // Each case pairs broken markup with the plain text it must still yield; each must also lay
    // out to at least one page.
    const struct
    {
        const char* html;
        const char* text;
    } cases[] = {
        {"<table><td>cell</table>after", "cell\nafter\n"},
        {"<tr><td>no table</td></tr>", "no table\n"},
        {"<p>one<p>two</p></p>", "one\ntwo\n"},
        {"<b>bold <i>both</b> plain", "bold both plain\n"},
        {"text <unclosed", "text\n"},
        {"&#xZZ; &bogus; &#65;&lt;", "&#xZZ; &bogus; A<\n"},
        {"<table><tr><td>out<table><tr><td>in</td></tr></table></td><td>x</td></tr></table>",
         "out in\tx\n"},
        {"<!-- note --><p a=1 b='2' c=\"3\" =x>attrs</p>", "attrs\n"},
        {"<style>p { color: red; /* open comment </style><p>styled</p>", "styled\n"},
        {"<ul><li>first<li>second</ul>", "\u2022 first\n\u2022 second\n"},
    };
    for (const auto& c : cases) {
        const reports::BlockDocument doc = reports::parseHtml(QString::fromUtf8(c.html));
        EXPECT_EQ(doc.plainText(), QString::fromUtf8(c.text)) << c.html;
        EXPECT_GE(PagedReport::layOut(doc).pageCount(), 1) << c.html;
    }
}

// A table of widths and texts laid out in a narrow column: each text stays inside
// its own cell, the long name wrapping over lines and the long word, which the page
// has room for, taking its column the width it needs.
TEST(PageLayout, TextLongerThanItsColumnStaysInsideItsCell)
{
    const QString longWords =
        QStringLiteral("a very long project name that cannot fit in one line");
    const QString oneWord = QStringLiteral("Supercalifragilisticexpialidocious-and-then-some");
    const reports::BlockDocument doc = reports::parseHtml(
        "<table width=\"60%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
        "<tr><th width=\"15%\">Name</th><th width=\"15%\">Code</th><th>Effort</th></tr>"
        "<tr><td>" +
        longWords + "</td><td>" + oneWord +
        "</td><td class=\"n\" align=\"right\">12.50</td></tr>"
        "</table>");
    // The table is 60% of the page with two 15% columns, so the long name and the long word both
    // exceed their asked widths.
    const PagedReport report = PagedReport::layOut(doc);
    ASSERT_EQ(report.pageCount(), 1);
    const reports::Page& page = report.page(0);
    // Three heading boxes then three body boxes; the long name's cell is the fourth box.
    ASSERT_EQ(page.boxes.size(), 6u);
    QStringList firstCell;
    int elided = 0;
    bool wordWhole = false;
    for (const PageText& t : page.texts) {
        if (t.text.startsWith("Page "))
            continue;
        // Measured with the report's own font for the text's style, so the check uses the metrics
        // the layout used.
        const double width = QFontMetricsF(report.font(t.style)).horizontalAdvance(t.text);
        const auto box = std::find_if(page.boxes.begin(), page.boxes.end(), [&](const auto& b) {
            // A point one dot right of and one dot above the baseline lies inside the box that
            // holds the text.
            return b.rect.contains(t.baseline + QPointF(1, -1));
        });
        ASSERT_NE(box, page.boxes.end()) << t.text.toStdString();
        EXPECT_GE(t.baseline.x(), box->rect.left()) << t.text.toStdString();
        EXPECT_LE(t.baseline.x() + width, box->rect.right() + 0.5) << t.text.toStdString();
        if (box == page.boxes.begin() + 3)
            firstCell << t.text.trimmed();
        if (t.text.contains(QChar(0x2026)))
            ++elided;
        wordWhole = wordWhole || t.text == oneWord;
        if (t.text == "12.50") { // right-aligned: ends at the padding
            // Cellpadding 2 comes out as 1.5 points, just as cellpadding 4 came out as 3 above, so
            // the right-aligned figure must end that far inside the box, within 2 dots.
            EXPECT_NEAR(t.baseline.x() + width,
                        box->rect.right() - 1.5 * PagedReport::kDotsPerPoint, 2);
        }
    }
    // At least three lines, and joining them with spaces must give the name back, so wrapping
    // neither drops nor reorders a word.
    EXPECT_GE(firstCell.size(), 3) << "the long name wraps";
    EXPECT_EQ(firstCell.join(' '), longWords) << "and loses no word";
    EXPECT_EQ(elided, 0) << "nothing is cut short";
    EXPECT_TRUE(wordWhole) << "the long word keeps its line";
}

// The texts of a page as laid out, without its foot.
QStringList textsOf(const PagedReport& report, int page)
{
    QStringList texts;
    for (const PageText& t : report.page(page).texts)
        if (!t.text.startsWith(QLatin1String("Page ")) &&
            !t.text.startsWith(QLatin1String("Printed on")))
            texts << t.text;
    return texts;
}

// Columns planned from their contents: every column gets at least its longest word
// while the page has room, taken from columns with room to spare and from columns
// whose texts wrap; a word wider than all the page can give is broken over lines,
// never cut short, and every letter of it is on the page.
TEST(PageLayout, ColumnsGetTheirLongestWordAndNoTextIsLost)
{
    const QString prose = QStringLiteral(
        "a description of many short words that wraps over as many lines as it needs "
        "to show every one of them");
    const QString wide = QString("W").repeated(200);
    // Each case lists words that must appear whole on one line, words that may be broken as long
    // as every letter stays in order, and how many lines the prose must take at least.
    const struct
    {
        const char* what;
        QString html;
        QStringList whole;  // each shown whole on one line
        QStringList broken; // broken over lines, every letter kept in order
        int minLines;       // lines the prose takes at least
    } cases[] = {
        {"an identifier in a narrow column of the summary's widths",
         "<style>body { font-size: 9pt; }</style>"
         "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
         "<tr><th width=\"5%\">#</th><th width=\"24%\">Project</th><th width=\"12%\">"
         "Identifier</th><th width=\"23%\">Technique</th><th width=\"10%\">Size</th>"
         "<th width=\"12%\">Effort (PD)</th><th width=\"14%\">Equivalent FP</th></tr>"
         "<tr><td>1</td><td>Sample Clinic Appointments (Use Case Points)</td>"
         "<td>SAMPLE-UCP-CLINIC-APPOINTMENTS</td><td>Use Case Points</td><td>12</td>"
         "<td>1.00</td><td>2.00</td></tr></table>",
         {"SAMPLE-UCP-CLINIC-APPOINTMENTS", "Equivalent"},
         {},
         0},
        {"no room to spare: the column of prose wraps for the long word",
         "<table width=\"100%\" border=\"1\"><tr><td width=\"70%\">" + prose +
             "</td><td width=\"30%\">ISO-3166-2:GB-ENG/LONDON/WESTMINSTER/ABBEY-ROAD-"
             "STUDIOS</td></tr></table>",
         {"ISO-3166-2:GB-ENG/LONDON/WESTMINSTER/ABBEY-ROAD-STUDIOS"},
         {},
         3},
        {"columns without widths",
         "<table width=\"100%\" border=\"1\"><tr><th>Text</th><th>Code</th></tr><tr><td>" + prose +
             " " + prose +
             "</td><td>REFERENCE-0000000000-0000000000-00</td></tr>"
             "</table>",
         {"REFERENCE-0000000000-0000000000-00"},
         {},
         2},
        {"a word wider than the page is broken over lines",
         "<table width=\"50%\" border=\"1\"><tr><td>1</td><td>" + wide + "</td></tr></table>",
         {"1"},
         {wide},
         0},
        {"two words too wide together: both broken, the short column whole",
         "<table width=\"100%\" border=\"1\"><tr><td>No.</td><td>" + QString("A").repeated(60) +
             "</td><td>" + QString("B").repeated(60) + "</td></tr></table>",
         {"No."},
         {QString("A").repeated(60), QString("B").repeated(60)},
         0},
        {"a word wider than the page in a paragraph",
         "<p>before " + wide + " after</p>",
         {"before"},
         {wide},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const reports::BlockDocument doc = reports::parseHtml(c.html);
        const PagedReport report = PagedReport::layOut(doc);
        ASSERT_EQ(report.pageCount(), 1);
        const QStringList texts = textsOf(report, 0);
        for (const QString& t : texts)
            EXPECT_FALSE(t.contains(QChar(0x2026))) << "cut short: " << t.toStdString();
        for (const QString& word : c.whole)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const QString& t) { return t.split(' ').contains(word); }))
                << "not whole on a line: " << word.toStdString() << "\n"
                << texts.join('|').toStdString();
        // All lines are joined and the blanks removed, so the pieces of a broken word meet again;
        // the 200 W's must appear as one run of letters though no line holds them all.
        const QString letters = texts.join(QString()).remove(' ');
        for (const QString& word : c.broken) {
            EXPECT_TRUE(letters.contains(word)) << "letters lost: " << word.size();
            EXPECT_FALSE(texts.contains(word)) << "a word wider than its line is broken";
        }
        if (c.minLines > 0) {
            int lines = 0;
            // Lines that are pieces of the prose are counted to check that the prose column
            // wrapped to give the long word room.
            for (const QString& t : texts)
                lines += prose.contains(t.trimmed()) && !t.trimmed().isEmpty();
            EXPECT_GE(lines, c.minLines) << texts.join('|').toStdString();
            EXPECT_TRUE(letters.contains(QString(prose).remove(' ')));
        }
        // Every text stays within the page's margins and inside its cell.
        const reports::Page& page = report.page(0);
        for (const PageText& t : page.texts) {
            EXPECT_LE(t.baseline.x() + t.width, report.pageSize().width()) << t.text.size();
            const auto box = std::find_if(page.boxes.begin(), page.boxes.end(), [&](const auto& b) {
                return b.rect.contains(t.baseline + QPointF(1, -1));
            });
            // A text outside every box, such as a paragraph's, is checked against the page's width
            // only.
            if (box != page.boxes.end()) {
                EXPECT_LE(t.baseline.x() + t.width, box->rect.right() + 0.5) << t.text.size();
            }
        }
    }
}

// A list shown as tables one after the other (a template's groups of a hundred rows)
// keeps the same columns from one table to the next, whatever each group holds.
TEST(PageLayout, TablesOfTheSameColumnsOneAfterTheOtherLineUp)
{
    // Both tables ask for the same 20% and 80% columns; only the second holds an identifier wider
    // than a fifth of the page.
    const QString head = "<table width=\"100%\" border=\"1\"><tr><th width=\"20%\">Id</th>"
                         "<th width=\"80%\">Name</th></tr>";
    const PagedReport report = PagedReport::layOut(reports::parseHtml(
        head + "<tr><td>1</td><td>short</td></tr></table>" + head +
        "<tr><td>IDENTIFIER-LONGER-THAN-A-FIFTH-OF-THE-PAGE-0001</td><td>name</td></tr>"
        "</table>"));
    const auto& boxes = report.page(0).boxes;
    // Two cells by two rows by two tables; boxes 0 and 1 head the first table and boxes 4 and 5
    // the second.
    ASSERT_EQ(boxes.size(), 8u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(boxes[i].rect.left(), boxes[4 + i].rect.left());
        EXPECT_DOUBLE_EQ(boxes[i].rect.width(), boxes[4 + i].rect.width());
    }
    // Asked widths of 20% and 80% would make the first column a quarter of the second; it must be
    // wider than that, and the check of the left edges above carries that width to the first table
    // too.
    EXPECT_GT(boxes[0].rect.width(), boxes[1].rect.width() / 4) << "the identifier's width";
}

// A table that goes on over a page break repeats its heading rows (the rows of <th>
// cells at its top) at the top of each new page, before the next row of its body.
TEST(PageLayout, HeadingRowsRepeatOnEveryPageATableGoesOnTo)
{
    // Each case gives the heading markup, the texts it shows in order and the number of columns in
    // each body row.
    const struct
    {
        const char* what;
        QString heading;
        QStringList texts; // of the heading, in order
        int columns;
    } cases[] = {
        {"one heading row", "<tr><th>No.</th><th>Name</th></tr>", {"No.", "Name"}, 2},
        {"two heading rows",
         "<tr><th></th><th colspan=\"2\">Done</th></tr><tr><th>No.</th><th>By</th><th>On</th>"
         "</tr>",
         {"Done", "No.", "By", "On"},
         3},
        {"a title and rules with the column headings",
         "<tr><th colspan=\"2\" class=\"title\">Effort Variance</th></tr>"
         "<tr><th colspan=\"2\" class=\"rule\"></th></tr><tr><th>Sl. No</th>"
         "<th>Attribute</th></tr><tr><th colspan=\"2\" class=\"rule\"></th></tr>",
         {"Effort Variance", "Sl. No", "Attribute"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The .rule class makes thin, empty heading rows; the h1 appears on the first page only
        // and is dropped from that page's texts below.
        QString html = "<style>.rule { font-size: 2pt; background-color: #1d3f6e; }</style>"
                       "<h1>Long</h1><table width=\"100%\" border=\"1\">" +
                       c.heading;
        // 300 rows make the table run over at least three pages.
        for (int i = 1; i <= 300; ++i) {
            html += QStringLiteral("<tr><td>row%1</td>").arg(i);
            for (int k = 1; k < c.columns; ++k)
                html += QStringLiteral("<td>v%1</td>").arg(i);
            html += "</tr>";
        }
        html += "</table>";
        const PagedReport report = PagedReport::layOut(reports::parseHtml(html));
        ASSERT_GE(report.pageCount(), 3);
        int rows = 0;
        for (int p = 0; p < report.pageCount(); ++p) {
            QStringList texts = textsOf(report, p);
            if (p == 0)
                texts.removeFirst(); // the report's heading
            // Each page must begin with the heading texts followed by a body row; empty th cells
            // give no text, which is why two heading rows list only four texts.
            ASSERT_GT(texts.size(), c.texts.size()) << "page " << p + 1;
            EXPECT_EQ(texts.mid(0, c.texts.size()), c.texts) << "page " << p + 1;
            EXPECT_TRUE(texts[c.texts.size()].startsWith("row")) << "page " << p + 1;
            // Only the first cell of each body row matches, so the sum of 300 shows that no row
            // was lost or printed twice where the heading repeats.
            rows += int(texts.filter(QRegularExpression("^row\\d+$")).size());
        }
        EXPECT_EQ(rows, 300);
    }
}

// A row taller than a page (a name of ten thousand characters, pasted or imported)
// goes on over the pages it needs: every character, the row's figures and the rows
// after it are printed, and nothing runs into the foot of a page.
TEST(PageLayout, ARowTallerThanAPageGoesOnOverPages)
{
    // The count is of the letter N: 10,000 for the single word, and 2,000 for "Name" repeated
    // 2,000 times, one N in each.
    const struct
    {
        const char* what;
        QString name;
        qsizetype capitals; // letters N in the name
    } cases[] = {
        {"one word of 10,000 letters", QString(10000, QLatin1Char('N')), 10000},
        {"2,000 words of 10,000 characters", QString("Name ").repeated(2000).trimmed(), 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString html = "<table border=\"1\"><tr><th>Project</th><th>Effort</th></tr>";
        for (int i = 1; i <= 3; ++i)
            html += QStringLiteral("<tr><td>before%1</td><td>1%1.5</td></tr>").arg(i);
        // The tall row sits between three rows before it and three after it.
        html += "<tr><td>" + c.name + "</td><td>28.66</td></tr>";
        for (int i = 1; i <= 3; ++i)
            html += QStringLiteral("<tr><td>after%1</td><td>2%1.5</td></tr>").arg(i);
        html += "</table>";
        reports::PageOptions options;
        options.footer = QStringLiteral("Printed on 15/03/2026");
        const PagedReport report = PagedReport::layOut(reports::parseHtml(html), options);
        ASSERT_GE(report.pageCount(), 2);
        // The bottom margin in millimetres divided by 25.4 gives inches, and times dots per inch
        // gives dots above the page's lower edge.
        const double footTop =
            report.pageSize().height() - options.marginMm / 25.4 * PagedReport::kDotsPerInch;
        qsizetype nameLetters = 0;
        QStringList all;
        for (int p = 0; p < report.pageCount(); ++p) {
            for (const PageText& t : report.page(p).texts) {
                all << t.text;
                const bool foot = t.text == options.footer || t.text.startsWith("Page ");
                if (!foot) {
                    EXPECT_LE(t.baseline.y(), footTop) << t.text.left(20).toStdString();
                }
                // A line such as "Name Name Name" counts three, so the sum over all pages must
                // equal the capitals of the name.
                if (t.text.startsWith('N'))
                    nameLetters += t.text.count('N');
            }
            for (const reports::PageBox& b : report.page(p).boxes)
                EXPECT_LE(b.rect.bottom(), footTop + 1) << "page " << p + 1;
            const QStringList texts = textsOf(report, p);
            // Even pages holding only part of the tall row begin with the repeated heading.
            EXPECT_EQ(texts.value(0), "Project") << "the heading repeats on page " << p + 1;
        }
        EXPECT_EQ(nameLetters, c.capitals);
        // The after rows print "2%1.5", so the third one's figure is "23.5".
        for (const char* figure : {"28.66", "after1", "23.5", "after3", "before3"})
            EXPECT_TRUE(all.contains(figure)) << figure;
    }
}

// A template may turn the paper: the pages, the PDF and the printed pages are
// landscape.
TEST(PageLayout, LandscapePagesAreTurnedInThePdfAndOnThePrinter)
{
    const reports::BlockDocument doc = reports::parseHtml("<h1>Wide</h1><p>register</p>");
    reports::PageOptions options;
    options.orientation = QPageLayout::Landscape;
    const PagedReport report = PagedReport::layOut(doc, options);
    EXPECT_EQ(report.orientation(), QPageLayout::Landscape);
    // A4 in points times dots per point is the portrait page; landscape swaps its width and
    // height.
    const QSizeF a4 = QSizeF(QPageSize(QPageSize::A4).sizePoints()) * PagedReport::kDotsPerPoint;
    EXPECT_DOUBLE_EQ(report.pageSize().width(), a4.height());
    EXPECT_DOUBLE_EQ(report.pageSize().height(), a4.width());
    EXPECT_EQ(PagedReport::layOut(doc).pageSize(), a4) << "portrait unless asked";

    // Reads the first "/MediaBox [0 0 w h]" in the PDF bytes as a size in points, or an empty size
    // when none is found.
    const auto mediaBox = [](const QByteArray& pdf) {
        const QRegularExpressionMatch m =
            QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])")
                .match(QString::fromLatin1(pdf));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    };
    QByteArray pdf;
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(report.writePdf(&buffer, "wide"));
    const QSizeF written = mediaBox(pdf);
    // A4 is 595 by 842 points, so landscape paper is 842 wide and 595 high.
    EXPECT_NEAR(written.width(), 842, 1) << pdf.left(2000).toStdString();
    EXPECT_NEAR(written.height(), 595, 1);

    QTemporaryDir dir;
    // The printer writes a PDF file, so the printed page's size can be read back the same way.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(report.print(printer));
    QFile printed(dir.filePath("printed.pdf"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QSizeF paper = mediaBox(printed.readAll());
    EXPECT_NEAR(paper.width(), 842, 1);
    EXPECT_NEAR(paper.height(), 595, 1);
}

// A row of empty cells is as high as a row of text in the same style, whatever
// style the document starts with.
TEST(PageLayout, EmptyCellsTakeTheHeightOfTheirOwnStyle)
{
    // The heading makes the document start in a larger style; the second row is wholly empty and
    // the third is half empty.
    const PagedReport report = PagedReport::layOut(reports::parseHtml(
        "<h1>Big heading</h1><table border=\"1\" width=\"50%\"><tr><td>text</td><td>1</td></tr>"
        "<tr><td></td><td></td></tr><tr><td>more</td><td></td></tr></table>"));
    const auto& boxes = report.page(0).boxes;
    // Two cells in each of three rows; boxes 2 and 4 are the first cells of the second and third
    // rows.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_DOUBLE_EQ(boxes[2].rect.height(), boxes[0].rect.height());
    EXPECT_DOUBLE_EQ(boxes[4].rect.height(), boxes[0].rect.height());
}

// 200 short paragraphs run over several pages, and each page must carry its own "Page n of m" and
// the footer.
TEST(PageLayout, ParagraphsFlowOntoNewPagesWithNumbersAndTheFooter)
{
    QString html;
    for (int i = 1; i <= 200; ++i)
        html += QStringLiteral("<p>Paragraph %1</p>").arg(i);
    reports::PageOptions options;
    options.footer = QStringLiteral("Printed on 15/03/2026");
    const PagedReport report = PagedReport::layOut(reports::parseHtml(html), options);
    ASSERT_GT(report.pageCount(), 2);
    int paragraphs = 0;
    for (int p = 0; p < report.pageCount(); ++p) {
        QStringList texts;
        for (const PageText& t : report.page(p).texts) {
            texts << t.text;
            EXPECT_LE(t.baseline.y(), report.pageSize().height());
        }
        paragraphs += int(texts.filter(QRegularExpression("^Paragraph \\d+$")).size());
        EXPECT_TRUE(texts.contains(QString("Page %1 of %2").arg(p + 1).arg(report.pageCount())));
        EXPECT_TRUE(texts.contains(options.footer));
    }
    EXPECT_EQ(paragraphs, 200);
}

// The same pages paint at any scale: a page painted small shows ink where the table is.
TEST(PageLayout, PaintsAPageAtAnyScale)
{
    const PagedReport report = PagedReport::layOut(reports::parseHtml(
        "<h1>Title</h1><table width=\"100%\" border=\"1\"><tr><th bgcolor=\"#000000\">X</th></tr>"
        "<tr><td>1</td></tr></table>"));
    // 210 by 297 pixels keeps A4's proportions; the scale maps the page's dots onto the image.
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(210 / report.pageSize().width(), 297 / report.pageSize().height());
    report.paint(painter, 0);
    painter.end();
    int dark = 0;
    for (int y = 0; y < 297; ++y)
        for (int x = 0; x < 210; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
}

} // namespace
