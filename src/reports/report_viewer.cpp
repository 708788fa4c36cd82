#include "reports/report_viewer.h"

#include "base/dates.h"
#include "data/query.h"
#include "kit/db_failure.h"
#include "kit/labels.h"
#include "reports/catalog.h"
#include "reports/html_blocks.h"
#include "reports/page_layout.h"
#include "reports/page_view.h"
#include "reports/report_store.h"
#include "ui_report_viewer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace reports {

ReportViewer::ReportViewer(base::AppContext& context, Kind kind, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_est_reps>()),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_acn(context),
      m_pages(std::make_shared<PagedReport>())
{
    m_ui->setupUi(this);
    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setInterval(0);
    connect(m_layoutTimer, &QTimer::timeout, this, &ReportViewer::layOutMore);
    if (kind == Kind::Tracking)
        setWindowTitle(QStringLiteral("Reports"));
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_view = new PageView(m_ui->previewHost);
    m_view->setObjectName(QStringLiteral("reportPreview"));
    auto* layout = new QVBoxLayout(m_ui->previewHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setTabOrder(m_ui->cmd_fit, m_view);
    connect(m_ui->cmd_print, &QPushButton::clicked, this, &ReportViewer::print);
    connect(m_ui->cmd_pdf, &QPushButton::clicked, this, &ReportViewer::exportChosenPdf);
    connect(m_ui->cmd_zoomin, &QPushButton::clicked, m_view, &PageView::zoomIn);
    connect(m_ui->cmd_zoomout, &QPushButton::clicked, m_view, &PageView::zoomOut);
    connect(m_ui->cmd_fit, &QPushButton::clicked, m_view, &PageView::fitToWidth);

    openConnection();
    if (!m_acn.isOpen())
        m_acn.Conopen();
    kit::setlbls(m_context, this,
                 kind == Kind::Tracking ? QStringLiteral("sql reps") : QStringLiteral("est reps"));
}

ReportViewer::~ReportViewer()
{
    if (m_exportThread) {
        m_cancelExport();
        m_exportThread->wait();
        delete m_exportThread;
    }
}

const PagedReport& ReportViewer::pages()
{
    if (!m_pages->isComplete()) {
        m_pages->finishLayout();
        layOutMore();
    }
    return *m_pages;
}

const QString& ReportViewer::text()
{
    return pages().text();
}

bool ReportViewer::layoutComplete() const
{
    return m_pages->isComplete();
}

void ReportViewer::layOutMore()
{
    // A slice of pages per turn of the event loop: some milliseconds of work, so the
    // screen answers the user between slices.
    constexpr int kPagesPerSlice = 40;
    const bool done =
        m_pages->isComplete() || m_pages->layOutPages(m_pages->pageCount() + kPagesPerSlice);
    if (done)
        m_layoutTimer->stop();
    m_view->pagesAdded();
}

void ReportViewer::showEvent(QShowEvent* event)
{
    kit::Screen::showEvent(event);
    // When the viewer closes, the screen that opened it (now the active child window)
    // is maximized again.
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!window || m_watchingClose || !window->mdiArea())
        return;
    m_watchingClose = true;
    // The area drops its own connections to a child window as it lets it go, so the
    // watch is held by its viewport. The window also goes when the area itself is taken
    // apart: the work is therefore posted to the area, and runs once the closing is
    // over, or not at all when the area goes with it (its posted events go too).
    QObject* const area = window->mdiArea();
    connect(window, &QObject::destroyed, window->mdiArea()->viewport(), [area] {
        QMetaObject::invokeMethod(
            area,
            [area] {
                if (auto* mdi = qobject_cast<QMdiArea*>(area))
                    if (QMdiSubWindow* next = mdi->activeSubWindow())
                        next->showMaximized();
            },
            Qt::QueuedConnection);
    });
}

QString ReportViewer::companyName()
{
    try {
        return ReportStore(db()).companyName();
    } catch (const data::DbError& failure) {
        // A report without its heading is still worth showing.
        kit::logFailure(QStringLiteral("Reading the company name"), failure);
        return {};
    }
}

void ReportViewer::showReport(const base::ReportRequest& request)
{
    const ReportDefinition* definition = findReport(request.request);
    QString printedOn = base::shortDate(m_context.clock().today());
    std::shared_ptr<const BlockDocument> document;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (!definition) {
        m_error = QStringLiteral("There is no report for \"%1\".").arg(request.request);
        document = std::make_shared<BlockDocument>(
            parseHtml(errorPage(QStringLiteral("Estimation Reports"), m_error)));
    } else {
        const Report report = prepareReport(
            *definition, m_context, {companyName(), request.projectId, request.projectName});
        RenderedDocument result = report.renderDocument(printedOn);
        m_error = result.error;
        document = std::move(result.document);
        orientation = report.orientation();
    }
    display(definition ? request.request : QString(), printedOn, std::move(document), orientation);
}

void ReportViewer::showTrackingReport(const kit::TrackingReportRequest& request)
{
    const QString printedOn = base::shortDate(m_context.clock().today());
    Report report = Report::open(QDir(m_context.appDir()).filePath(request.templateFile));
    report.discardSavedData();
    report.setTableSource(1, tableSource(m_context, Database::Report));
    report.setPromptingOff();
    report.clearParameter(1);
    report.setParameter(1, companyName());
    if (request.projectName) {
        report.clearParameter(2);
        report.setParameter(2, *request.projectName);
    }
    RenderedDocument result = report.renderDocument(printedOn);
    m_error = result.error;
    display(report.isValid() ? report.title() : QString(), printedOn, std::move(result.document),
            report.orientation());
}

void ReportViewer::display(const QString& caption, const QString& printedOn,
                           std::shared_ptr<const BlockDocument> document,
                           QPageLayout::Orientation orientation)
{
    m_ui->lbl_report->setText(caption);
    PageOptions options;
    options.footer = QStringLiteral("Printed on %1").arg(printedOn);
    options.orientation = orientation;
    m_pages = PagedReport::start(std::move(document), options);
    // The pages a screen shows at once; the rest follow while the user reads them.
    constexpr int kFirstPages = 2;
    m_pages->layOutPages(kFirstPages);
    m_view->setReport(m_pages);
    if (m_pages->isComplete())
        m_layoutTimer->stop();
    else
        m_layoutTimer->start();
}

bool ReportViewer::exportPdf(const QString& path)
{
    return pages().writePdf(path, m_ui->lbl_report->text()) && QFileInfo(path).isFile() &&
           QFileInfo(path).size() > 0;
}

void ReportViewer::exportPdfInBackground(const QString& path)
{
    if (m_exporting)
        return;
    pages(); // the PDF holds every page
    m_exporting = true;
    m_ui->cmd_pdf->setEnabled(false);
    // What the thread shares with this screen: the laid-out pages (read only), the
    // PDF as it is written, whether it was written, and the user's Cancel.
    struct Export
    {
        std::shared_ptr<const PagedReport> pages;
        QString title;
        QByteArray pdf;
        bool written = false;
        std::atomic_bool cancelled = false;
    };
    auto job = std::make_shared<Export>();
    job->pages = m_pages;
    job->title = m_ui->lbl_report->text();

    auto* progress = new QProgressDialog(QStringLiteral("Exporting to PDF..."),
                                         QStringLiteral("Cancel"), 0, m_pages->pageCount(), this);
    progress->setObjectName(QStringLiteral("dlg_pdf_progress"));
    progress->setWindowTitle(QStringLiteral("Export to PDF"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(400); // a short export shows no dialog
    progress->setValue(0);
    m_cancelExport = [job] { job->cancelled = true; };
    connect(progress, &QProgressDialog::canceled, this, m_cancelExport);

    QThread* worker = QThread::create([job, progress] {
        QBuffer buffer(&job->pdf);
        buffer.open(QIODevice::WriteOnly);
        job->written = job->pages->writePdf(&buffer, job->title, [&](int pages) {
            QMetaObject::invokeMethod(
                progress, [progress, pages] { progress->setValue(pages); }, Qt::QueuedConnection);
            return !job->cancelled;
        });
    });
    connect(worker, &QThread::finished, this, [this, worker, progress, job, path] {
        worker->deleteLater();
        progress->deleteLater();
        m_exportThread = nullptr;
        m_exporting = false;
        m_ui->cmd_pdf->setEnabled(true);
        // Decided here, after every Cancel the user gave has arrived: a cancelled
        // export writes nothing.
        if (job->cancelled || progress->wasCanceled()) {
            Q_EMIT exportFinished(false);
            return;
        }
        QSaveFile file(path);
        const bool written = job->written && file.open(QIODevice::WriteOnly) &&
                             file.write(job->pdf) == job->pdf.size() && file.commit();
        if (!written)
            messages().notify(QStringLiteral("The PDF file %1 cannot be written.").arg(path),
                              base::MessageService::Icon::Warning);
        Q_EMIT exportFinished(written);
    });
    m_exportThread = worker;
    worker->start();
}

void ReportViewer::exportChosenPdf()
{
    QString path = m_context.files().saveFile(QStringLiteral("Export to PDF"), QString(),
                                              QStringLiteral("PDF documents (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    exportPdfInBackground(path);
}

void ReportViewer::print()
{
    m_printer->setFromTo(0, 0);
    // The dialog offers the paper turned as the pages are laid out.
    m_printer->setPageOrientation(pages().orientation());
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setMinMax(1, std::max(1, pages().pageCount()));
    if (dialog.exec() == QDialog::Accepted)
        m_pages->print(*m_printer);
}

} // namespace reports
