#include "reports/report_viewer.h"

#include "app/labels.h"
#include "base/dates.h"
#include "data/query.h"
#include "reports/catalog.h"
#include "ui_report_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace reports {

ReportViewer::ReportViewer(base::AppContext& context, QWidget* parent)
    : app::Screen(context, parent), m_ui(std::make_unique<Ui::frm_est_reps>()),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)), m_acn(context)
{
    m_ui->setupUi(this);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_preview = new QPrintPreviewWidget(m_printer.get(), m_ui->previewHost);
    m_preview->setObjectName(QStringLiteral("reportPreview"));
    auto* layout = new QVBoxLayout(m_ui->previewHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { m_document.print(printer); });
    connect(m_ui->cmd_print, &QPushButton::clicked, this, &ReportViewer::print);
    connect(m_ui->cmd_pdf, &QPushButton::clicked, this, &ReportViewer::exportChosenPdf);
    connect(m_ui->cmd_zoomin, &QPushButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(m_ui->cmd_zoomout, &QPushButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    connect(m_ui->cmd_fit, &QPushButton::clicked, m_preview, &QPrintPreviewWidget::fitToWidth);

    openConnection();
    if (!m_acn.isOpen())
        m_acn.Conopen();
    app::setlbls(m_context, this, QStringLiteral("est reps"));
}

ReportViewer::~ReportViewer() = default;

QString ReportViewer::companyName()
{
    try {
        return data::scalar(db(), QStringLiteral("SELECT foc_sz_companyname FROM "
                                                 "tocsz_companydetails ORDER BY rowid LIMIT 1"))
            .toString();
    } catch (const data::DbError&) {
        return {};
    }
}

void ReportViewer::showReport(const base::ReportRequest& request)
{
    const ReportDefinition* definition = findReport(request.request);
    if (!definition) {
        m_error = QStringLiteral("There is no report for \"%1\".").arg(request.request);
        m_html = errorPage(QStringLiteral("Estimation Reports"), m_error);
    } else {
        if (request.request == QLatin1String("FPAII"))
            m_context.handOver.Project_Id = request.projectId;
        const Report report = prepareReport(
            *definition, m_context.appDir(), {companyName(), request.projectId, request.projectName});
        const RenderResult result = report.render(base::shortDate(m_context.clock().today()));
        m_html = result.html;
        m_error = result.error;
    }
    m_ui->lbl_report->setText(definition ? request.request : QString());
    m_document.setHtml(m_html);
    m_preview->updatePreview();
    m_preview->fitToWidth();
}

bool ReportViewer::exportPdf(const QString& path)
{
    // An older file of that name must go first: otherwise a write that fails would
    // leave it looking like the new export.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(path);
    pdf.setDocName(m_ui->lbl_report->text());
    m_document.print(&pdf);
    return pdf.printerState() != QPrinter::Error && QFileInfo(path).isFile() &&
           QFileInfo(path).size() > 0;
}

void ReportViewer::exportChosenPdf()
{
    QString path = m_context.files().saveFile(QStringLiteral("Export to PDF"), QString(),
                                              QStringLiteral("PDF documents (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (!exportPdf(path))
        messages().notify(QStringLiteral("The PDF file %1 cannot be written.").arg(path),
                          base::MessageService::Icon::Warning);
}

void ReportViewer::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_document.print(m_printer.get());
}

} // namespace reports
