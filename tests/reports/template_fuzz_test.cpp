// Templates are files users edit: whatever they hold, the renderer and the HTML reader
// end with a page or a clear message, never a crash. The fuzz target runs here on the
// shipped templates and on mutations of them made from a fixed seed, so every run
// tries the same inputs; longer runs are made by hand (fuzz/template_fuzz.cpp).
#include "fuzz/template_fuzz.h"
#include "reports/html_blocks.h"
#include "reports/page_layout.h"
#include "reports/report.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QList<QByteArray> shippedTemplates()
{
    QList<QByteArray> out;
    const QDir dir(QStringLiteral(VELTRANO_TEMPLATE_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out << f.readAll();
    }
    return out;
}

// Pieces that matter to the reader: sections, tables, spans, entities, directives.
const char* const kPieces[] = {"{{#rows}}",
                               "{{/rows}}",
                               "{{^x}}",
                               "{{{a}}}",
                               "{{",
                               "}}",
                               "<table>",
                               "</table>",
                               "<tr>",
                               "<td colspan=\"2147483647\">",
                               "<td colspan=\"-5\">",
                               "<th width=\"999999%\">",
                               "</td>",
                               "<p>",
                               "&amp;",
                               "&#1114112;",
                               "<style>td{}</style>",
                               "@query q table=1\n",
                               "@subreport s\n",
                               "@end\n",
                               "@body\n",
                               "\n",
                               "\xff\xfe",
                               "<br>"};

QByteArray mutated(const QByteArray& seed, QRandomGenerator& random)
{
    QByteArray out = seed;
    const int edits = 1 + int(random.bounded(8));
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = out.isEmpty() ? 0 : qsizetype(random.bounded(int(out.size())));
        switch (random.bounded(4)) {
        case 0:
            out.insert(at, kPieces[random.bounded(int(std::size(kPieces)))]);
            break;
        case 1:
            out.remove(at, random.bounded(64));
            break;
        case 2:
            if (!out.isEmpty())
                out[at] = char(random.bounded(256));
            break;
        default:
            out.insert(at, out.mid(at, random.bounded(200)));
            break;
        }
    }
    return out;
}

TEST(TemplateFuzz, ShippedTemplatesAndTheirMutationsNeverCrash)
{
    const QList<QByteArray> seeds = shippedTemplates();
    ASSERT_GE(seeds.size(), 10);
    QRandomGenerator random(20261213);
    int runs = 0;
    for (const QByteArray& seed : seeds)
        runs += testing_support::fuzzTemplate(reinterpret_cast<const uint8_t*>(seed.data()),
                                              size_t(seed.size())) == 0;
    for (int i = 0; i < 300; ++i) {
        const QByteArray input = mutated(seeds[i % seeds.size()], random);
        runs += testing_support::fuzzTemplate(reinterpret_cast<const uint8_t*>(input.data()),
                                              size_t(input.size())) == 0;
    }
    EXPECT_EQ(runs, seeds.size() + 300);
}

// 20,000 nested sections once made the renderer's memory grow with the square of the
// depth: the template is refused with a message that names it.
TEST(TemplateLimits, DeeplyNestedSectionsAreRefusedByName)
{
    QString body = QStringLiteral("@title Deep\n@body\n");
    for (int i = 0; i < 20000; ++i)
        body += QStringLiteral("{{#a}}");
    for (int i = 0; i < 20000; ++i)
        body += QStringLiteral("{{/a}}");
    body += QStringLiteral("\n@end\n");
    const reports::RenderResult r = reports::Report::fromText(body, "rpt_deep.rpt").render();
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.error.contains(QLatin1String("rpt_deep.rpt"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QLatin1String("nested"))) << r.error.toStdString();

    // A depth a report may use is fine.
    QString fine = QStringLiteral("@title Fine\n@body\n");
    for (int i = 0; i < 10; ++i)
        fine += QStringLiteral("{{#a}}");
    fine += QStringLiteral("x");
    for (int i = 0; i < 10; ++i)
        fine += QStringLiteral("{{/a}}");
    fine += QStringLiteral("\n@end\n");
    EXPECT_TRUE(reports::Report::fromText(fine, "rpt_fine.rpt").render().error.isEmpty());
}

TEST(TemplateLimits, ATemplateLargerThanAMegabyteIsRefused)
{
    const QString big = QStringLiteral("@title Big\n@body\n") + QString(1100 * 1024, u'x') +
                        QStringLiteral("\n@end\n");
    const reports::RenderResult r = reports::Report::fromText(big, "rpt_big.rpt").render();
    EXPECT_TRUE(r.error.contains(QLatin1String("rpt_big.rpt"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QLatin1String("larger"))) << r.error.toStdString();
}

// Spans are held to what a page can hold; a table with one is laid out, not aborted.
TEST(TemplateLimits, HugeSpansAreClampedToWhatAPageHolds)
{
    for (const char* span : {"2147483647", "99999999999", "-2147483648", "64", "0"}) {
        const QString html = QStringLiteral("<table border=\"1\"><tr><td colspan=\"%1\">wide</td>"
                                            "<td colspan=\"%1\">again</td></tr><tr><td>a</td>"
                                            "<td>b</td></tr></table>")
                                 .arg(QLatin1String(span));
        const reports::PagedReport paged = reports::PagedReport::layOut(reports::parseHtml(html));
        EXPECT_GE(paged.pageCount(), 1) << span;
        EXPECT_TRUE(paged.text().contains(QLatin1String("wide"))) << span;
    }
}

// Elements nested past any report are read without their markup; the text stays.
TEST(TemplateLimits, DeeplyNestedElementsKeepTheirText)
{
    QString html;
    for (int i = 0; i < 5000; ++i)
        html += QStringLiteral("<div><b>");
    html += QStringLiteral("deep text");
    const reports::PagedReport paged = reports::PagedReport::layOut(reports::parseHtml(html));
    EXPECT_TRUE(paged.text().contains(QLatin1String("deep text")));
}

} // namespace
