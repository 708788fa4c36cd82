/*
 * Shows and saves the organisation's name and address through ProjectStore. load fills both boxes
 * from the stored record when there is one and leaves them blank otherwise. save refuses an empty
 * name, writes inside a transaction, and confirms only when the write went through.
 */
#include "register/company_details.h"

#include "data/query.h"
#include "kit/keyboard.h"
#include "kit/labels.h"
#include "register/project_store.h"
#include "ui_company_details.h"

namespace reg {

CompanyDetails::CompanyDetails(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_CompanyDetails>())
{
    m_ui->setupUi(this);
    connect(m_ui->cmd_save, &QPushButton::clicked, this, &CompanyDetails::save);
    connect(m_ui->cmd_close, &QPushButton::clicked, this, &CompanyDetails::closeScreen);
    // The close button doubles as the cancel button, so the cancel key closes the screen.
    kit::setCancelButton(this, m_ui->cmd_close);
    load();
}

CompanyDetails::~CompanyDetails() = default;

void CompanyDetails::load()
{
    openConnection();
    guarded([&] {
        if (const auto record = ProjectStore(db()).company()) {
            m_ui->txt_companyname->setText(record->name);
            m_ui->txt_address->setPlainText(record->address);
        }
    });
    kit::setlbls(m_context, this, QStringLiteral("setup"));
}

void CompanyDetails::save()
{
    // Only a completely empty name is refused; the text is not trimmed first.
    if (m_ui->txt_companyname->text().isEmpty()) {
        messages().info(QStringLiteral("Company Name Can not be blank"),
                        QStringLiteral("Information"));
        m_ui->txt_companyname->setFocus();
        return;
    }
    const bool saved = guarded([&] {
        // commit is reached only after saveCompany has returned.
        data::Transaction transaction(db());
        ProjectStore(db()).saveCompany(
            {m_ui->txt_companyname->text(), m_ui->txt_address->toPlainText()});
        transaction.commit();
    });
    // A failed write is reported through guarded, and the boxes keep what was typed.
    if (saved)
        confirmSaved(QStringLiteral("the company details"));
}

} // namespace reg
