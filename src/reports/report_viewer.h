#pragma once

#include "app/screen.h"
#include "app/screen_registry.h"

#include <QTextDocument>

#include <memory>

class QPrintPreviewWidget;
class QPrinter;

namespace Ui {
class frm_est_reps;
}

namespace reports {

// Shows an estimation report page by page: print, export to PDF, zoom.
class ReportViewer : public app::Screen, public app::ReportTarget
{
    Q_OBJECT

public:
    explicit ReportViewer(base::AppContext& context, QWidget* parent = nullptr);
    ~ReportViewer() override;

    // Renders the report of the request afresh and shows it.
    void showReport(const base::ReportRequest& request) override;

    // The document as last rendered (an error page when it could not be).
    const QString& html() const { return m_html; }
    const QString& error() const { return m_error; }
    QTextDocument& document() { return m_document; }

    // Writes the document to a PDF file; false when the file cannot be written.
    bool exportPdf(const QString& path);

private:
    void exportChosenPdf();
    void print();
    QString companyName();

    std::unique_ptr<Ui::frm_est_reps> m_ui;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    data::AccessClass m_acn;
    QTextDocument m_document;
    QString m_html;
    QString m_error;
};

} // namespace reports
