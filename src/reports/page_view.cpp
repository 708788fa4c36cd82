/*
 * Shows a PagedReport, which may still be growing, as a column of pages scaled by a zoom factor.
 * Every change to the report, the zoom, the viewport size or the page count ends in
 * updateScrollBars(), which sizes the scroll ranges from the page count and the on-screen page
 * size. paintEvent() turns the scroll position and paint area into a range of page indices and
 * paints only those. While fit-to-width is on, each resize recomputes the zoom; an explicit
 * setZoom() turns it off.
 */
#include "reports/page_view.h"

#include "reports/page_layout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

// Used as the margin above the first page and below the last, as the space between pages, and as
// the least margin at either side.
constexpr int kGap = 12; // pixels around and between pages

} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Focus from both tab and click lets the scroll area's keyboard scrolling reach the view.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Report pages"));
    // The pages are painted white over this dark role.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PageView::setReport(std::shared_ptr<const PagedReport> report)
{
    m_report = std::move(report);
    // The text of a report still being laid out is given when its layout ends.
    setAccessibleDescription(m_report && m_report->isComplete() ? m_report->text() : QString());
    // Refitting first sizes the zoom to the new report's page width before the ranges are set.
    if (m_fitWidth)
        fitToWidth();
    updateScrollBars();
    // A new report is always shown from its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void PageView::pagesAdded()
{
    updateScrollBars();
    if (m_report && m_report->isComplete()) {
        setAccessibleDescription(m_report->text());
        viewport()->update(); // the feet now name the last page
    }
}

double PageView::scale() const
{
    // At zoom 1 on a 96 dpi screen this is 96 / 1200 = 0.08, so an A4 page of about 9921 dots
    // shows about 794 pixels wide.
    return m_zoom * logicalDpiX() / PagedReport::kDotsPerInch;
}

QSizeF PageView::pageSizeOnScreen() const
{
    return m_report ? m_report->pageSize() * scale() : QSizeF();
}

void PageView::setZoom(double zoom)
{
    m_fitWidth = false;
    // The position is kept as a fraction of the old range: at 300 of 600 it is 0.5, and with a new
    // maximum of 1400 the view moves to 700. The floor of 1 avoids dividing by zero when
    // everything fits.
    const int oldMax = std::max(1, verticalScrollBar()->maximum());
    const double at = double(verticalScrollBar()->value()) / oldMax;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateScrollBars();
    verticalScrollBar()->setValue(int(std::lround(at * verticalScrollBar()->maximum())));
    viewport()->update();
}

void PageView::fitToWidth()
{
    if (!m_report)
        return;
    const double pageWidth =
        m_report->pageSize().width() * logicalDpiX() / PagedReport::kDotsPerInch;
    // At least 50 pixels, so a very narrow view still gives a positive zoom; with a view 818
    // pixels wide the room is 794 and an A4 page fits at about zoom 1.
    const double room = std::max(50, viewport()->width() - 2 * kGap);
    setZoom(room / pageWidth);
    // Set after setZoom(), which clears it.
    m_fitWidth = true;
}

void PageView::updateScrollBars()
{
    const QSizeF page = pageSizeOnScreen();
    const int pages = m_report ? m_report->pageCount() : 0;
    // Each page takes its height plus one gap, with one more gap at the top: three pages of 1123
    // pixels need 3 × 1135 + 12 = 3417.
    const int height = int(std::ceil(pages * (page.height() + kGap) + kGap));
    const int width = int(std::ceil(page.width() + 2 * kGap));
    // Zero when the pages fit in the view, so there is nothing to scroll.
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, int(page.height() / 20)));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // fitToWidth() updates the scroll bars itself through setZoom().
    if (m_fitWidth)
        fitToWidth();
    else
        updateScrollBars();
}

void PageView::paintEvent(QPaintEvent* event)
{
    // Cleared first, so an empty or missing report leaves no pages listed.
    m_painted.clear();
    if (!m_report || m_report->pageCount() == 0)
        return;
    QPainter painter(viewport());
    const QSizeF page = pageSizeOnScreen();
    const double stride = page.height() + kGap;
    const double top = verticalScrollBar()->value();
    // Centred when the view is wider than the page, otherwise kept one gap from the left edge, and
    // shifted by the horizontal scroll.
    const double left = std::max(double(kGap), (viewport()->width() - page.width()) / 2) -
                        horizontalScrollBar()->value();
    const QRect area = event->rect();
    // With a stride of 1135, a scroll of 2000 and an area from the top, (2000 − 12) / 1135 gives
    // page 1; the floor keeps a negative result at page 0.
    const int first = std::max(0, int((top + area.top() - kGap) / stride));
    const int last = std::min(m_report->pageCount() - 1, int((top + area.bottom()) / stride));
    for (int i = first; i <= last; ++i) {
        const QRectF rect(left, kGap + i * stride - top, page.width(), page.height());
        // Pages in range whose rect still misses the area, as when the area lies in a gap, are
        // skipped.
        if (!rect.intersects(area))
            continue;
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        // From here the painter works in layout dots, as PagedReport::paint() needs, clipped to
        // this page; restore() undoes it before the next page.
        painter.scale(scale(), scale());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_report->paint(painter, i);
        painter.restore();
        m_painted.push_back(i);
    }
}

} // namespace reports
