#pragma once

#include "reports/html_blocks.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

// A report laid out once on pages: every text fragment and box with its place on its
// page. The preview, the PDF and the printer all paint from it, so they show the same
// pages, and none of them lays the report out again.
namespace reports {

struct PageText
{
    QPointF baseline; // start of the text's base line
    QString text;
    int style = 0;    // index into PagedReport::fonts() / colors
    double width = 0; // as measured when laid out
};

struct PageBox
{
    QRectF rect;
    QColor fill;   // invalid: not filled
    QColor stroke; // invalid: no outline
};

struct Page
{
    std::vector<PageBox> boxes;
    std::vector<PageText> texts;
};

struct PageOptions
{
    QPageSize size = QPageSize(QPageSize::A4);
    // Landscape turns the paper: the pages are as wide as the paper is long.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 15;
    // Shown at the left of each page's foot (the date of printing); the right holds
    // "Page n of N".
    QString footer;
};

class Layouter;

class PagedReport
{
public:
    // Layout coordinates are dots of 1/1200 inch, the resolution of the PDF written.
    static constexpr double kDotsPerInch = 1200;
    static constexpr double kDotsPerPoint = kDotsPerInch / 72;

    // Lays the whole document out.
    static PagedReport layOut(const BlockDocument& document, const PageOptions& options = {});
    // Lays out no page yet: layOutPages() and finishLayout() go on as far as pages are
    // needed, so the first page of a long report shows before the last is placed.
    static std::shared_ptr<PagedReport> start(std::shared_ptr<const BlockDocument> document,
                                              const PageOptions& options = {});

    PagedReport();
    PagedReport(PagedReport&&) noexcept;
    PagedReport& operator=(PagedReport&&) noexcept;
    ~PagedReport();

    // Goes on until `pages` pages are whole or the document ends; true at the end.
    bool layOutPages(int pages);
    void finishLayout();
    // Whether every page is laid out; until then the foot of a page says "Page n of …".
    bool isComplete() const { return !m_layouter; }

    // The pages laid out so far (every page once complete).
    int pageCount() const;
    QSizeF pageSize() const { return m_pageSize; } // in dots, as the page is turned
    QPageLayout::Orientation orientation() const { return m_orientation; }
    const Page& page(int index) const { return m_pages[size_t(index)]; }
    const QFont& font(int style) const { return m_fonts[size_t(style)]; }
    // The document as plain text, for screen readers and searching.
    const QString& text() const;

    // Paints one page onto a painter whose coordinates are dots.
    void paint(QPainter& painter, int index) const;
    // Writes every page as PDF to `device` (open for writing). After each page,
    // `pageDone(pages written)` may say false to stop; false when stopped or when the
    // device cannot be written. Reads only this laid-out report, so it may run on
    // another thread while this one shows the same pages. The layout must be complete.
    bool writePdf(QIODevice* device, const QString& title,
                  const std::function<bool(int)>& pageDone = {}) const;
    // Writes every page to a PDF file; false when the file cannot be written. An
    // existing file of that name is replaced only by a whole new one.
    bool writePdf(const QString& path, const QString& title) const;
    // Prints the pages the printer's range asks for (all when it names none), the
    // paper turned as the pages are.
    bool print(QPrinter& printer) const;

private:
    friend class Layouter;

    // Where the foot of every page goes: the footer text at the left, the page
    // number at the right.
    struct Foot
    {
        QString text;
        int style = 0;
        double left = 0;
        double right = 0;
        double baseline = 0;
    };
    PageText pageNumber(int index, const QString& total) const;

    QSizeF m_pageSize;
    QPageSize m_paper;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    std::vector<QFont> m_fonts;
    std::vector<QColor> m_colors;
    std::vector<Page> m_pages;
    Foot m_foot;
    std::shared_ptr<const BlockDocument> m_document; // kept for text() until it is read
    std::unique_ptr<Layouter> m_layouter;            // while pages remain to be laid out
    mutable QString m_text;
};

} // namespace reports
