#pragma once

#include "reports/html_blocks.h"

#include <QFont>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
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
    double marginMm = 15;
    // Shown at the left of each page's foot (the date of printing); the right holds
    // "Page n of N".
    QString footer;
};

class PagedReport
{
public:
    // Layout coordinates are dots of 1/1200 inch, the resolution of the PDF written.
    static constexpr double kDotsPerInch = 1200;
    static constexpr double kDotsPerPoint = kDotsPerInch / 72;

    static PagedReport layOut(const BlockDocument& document, const PageOptions& options = {});

    int pageCount() const { return int(m_pages.size()); }
    QSizeF pageSize() const { return m_pageSize; } // in dots
    const Page& page(int index) const { return m_pages[size_t(index)]; }
    const QFont& font(int style) const { return m_fonts[size_t(style)]; }
    // The document as plain text, for screen readers and searching.
    const QString& text() const { return m_text; }

    // Paints one page onto a painter whose coordinates are dots.
    void paint(QPainter& painter, int index) const;
    // Writes every page as PDF to `device` (open for writing). After each page,
    // `pageDone(pages written)` may say false to stop; false when stopped or when the
    // device cannot be written. Reads only this laid-out report, so it may run on
    // another thread while this one shows the same pages.
    bool writePdf(QIODevice* device, const QString& title,
                  const std::function<bool(int)>& pageDone = {}) const;
    // Writes every page to a PDF file; false when the file cannot be written. An
    // existing file of that name is replaced only by a whole new one.
    bool writePdf(const QString& path, const QString& title) const;
    // Prints the pages the printer's range asks for (all when it names none).
    bool print(QPrinter& printer) const;

private:
    friend class Layouter;

    QSizeF m_pageSize;
    QPageSize m_paper;
    std::vector<QFont> m_fonts;
    std::vector<QColor> m_colors;
    std::vector<Page> m_pages;
    QString m_text;
};

} // namespace reports
