#pragma once

#include "kit/screen.h"

#include <memory>

namespace Ui {
class Frm_estimationdialog;
}

namespace reg {

// The screen of a technique, by the technique name stored with a project (exact
// compare); empty for a name that is no technique.
QString techniqueScreen(const QString& technique);

// Lists the projects and opens the chosen one with the screen of its technique,
// handing it over through the context's hand-over values; or leads to the copy screen.
class EstimationDialog : public kit::Screen
{
    Q_OBJECT

public:
    explicit EstimationDialog(base::AppContext& context, QWidget* parent = nullptr);
    ~EstimationDialog() override;

private:
    void load();
    void optionChanged();
    void ok();

    std::unique_ptr<Ui::Frm_estimationdialog> m_ui;
};

} // namespace reg
