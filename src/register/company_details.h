#pragma once

#include "kit/screen.h"

#include <memory>

namespace Ui {
class Frm_CompanyDetails;
}

namespace reg {

// Edits the organisation's name and address that reports print.
class CompanyDetails : public kit::Screen
{
    Q_OBJECT

public:
    explicit CompanyDetails(base::AppContext& context, QWidget* parent = nullptr);
    ~CompanyDetails() override;

private:
    void load();
    void save();

    std::unique_ptr<Ui::Frm_CompanyDetails> m_ui;
};

} // namespace reg
