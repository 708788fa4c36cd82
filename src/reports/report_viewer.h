#pragma once

#include "kit/screen.h"
#include "kit/screen_registry.h"
#include "kit/tracking_reports.h"

#include <QPageLayout>

#include <functional>
#include <memory>

class QPrinter;
class QThread;
class QTimer;

namespace Ui {
class frm_est_reps;
}

namespace reports {

struct BlockDocument;
class PagedReport;
class PageView;

// Shows a report page by page: print, export to PDF, zoom. The report is laid out
// once, its first pages when it is shown and the rest in slices while the screen
// waits for the user; the preview, the PDF and the printer all paint those pages.
// Two instances serve the application: the estimation viewer ("Estimation Reports",
// label key "est reps") and the tracking viewer ("Reports", label key "sql reps").
class ReportViewer : public kit::Screen, public kit::ReportTarget, public kit::TrackingReportTarget
{
    Q_OBJECT

public:
    enum class Kind
    {
        Estimation,
        Tracking
    };

    explicit ReportViewer(base::AppContext& context, Kind kind = Kind::Estimation,
                          QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Renders the report of the request afresh and shows it.
    void showReport(const base::ReportRequest& request) override;
    // Renders the tracking template of the request afresh and shows it.
    void showTrackingReport(const kit::TrackingReportRequest& request) override;

    const QString& error() const { return m_error; }
    // The pages, laid out to the end, and their text as a reader takes it in.
    const PagedReport& pages();
    const QString& text();
    // Whether the pages are laid out to the end. A long report shows its first pages
    // at once and lays out the rest while the user reads them.
    bool layoutComplete() const;

    // Writes the pages to a PDF file; false when the file cannot be written.
    bool exportPdf(const QString& path);
    // Writes the pages to a PDF file on a thread of its own, with a progress dialog
    // whose Cancel stops it; the screen stays responsive meanwhile. The file is written
    // whole or not at all: cancelled, it is not written and an older file of that name
    // stays. Says whether it was written through exportFinished().
    void exportPdfInBackground(const QString& path);
    bool exporting() const { return m_exporting; }

Q_SIGNALS:
    void exportFinished(bool written);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void display(const QString& caption, const QString& printedOn,
                 std::shared_ptr<const BlockDocument> document,
                 QPageLayout::Orientation orientation);
    void layOutMore();
    void exportChosenPdf();
    void print();
    QString companyName();

    std::unique_ptr<Ui::frm_est_reps> m_ui;
    std::unique_ptr<QPrinter> m_printer;
    PageView* m_view = nullptr;
    data::AccessClass m_acn;
    std::shared_ptr<PagedReport> m_pages;
    QString m_error;
    QTimer* m_layoutTimer = nullptr; // lays out the pages after those shown first
    bool m_watchingClose = false;
    bool m_exporting = false;
    // The thread of an export under way, and its Cancel: a screen closed meanwhile
    // cancels it and waits for it to stop.
    QThread* m_exportThread = nullptr;
    std::function<void()> m_cancelExport;
};

} // namespace reports
