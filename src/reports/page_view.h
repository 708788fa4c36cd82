#pragma once

#include <QAbstractScrollArea>

#include <memory>
#include <vector>

namespace reports {

class PagedReport;

// Shows laid-out report pages one below the other and paints only the pages in
// view, so a report of hundreds of pages scrolls as lightly as one of a page. The
// report's text is the view's accessible description, for screen readers.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const PagedReport> report);
    // More pages of the report are laid out: the scroll range grows with them.
    void pagesAdded();

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }
    // The zoom at which a page fills the width of the view.
    void fitToWidth();

    // The pages the last paint drew, for checking that hidden pages are not drawn.
    const std::vector<int>& paintedPages() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double scale() const; // screen pixels per layout dot
    QSizeF pageSizeOnScreen() const;
    void updateScrollBars();

    std::shared_ptr<const PagedReport> m_report;
    double m_zoom = 1;
    bool m_fitWidth = true;
    std::vector<int> m_painted;
};

} // namespace reports
