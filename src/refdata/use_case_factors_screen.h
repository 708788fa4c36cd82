#pragma once

#include "kit/screen.h"
#include "refdata/ucwts_store.h"

#include <memory>

namespace Ui {
class Frm_Ucwts;
}

namespace refdata {

// Maintains the descriptions and weights of the thirteen technical and eight
// environmental use case factors. A double-click opens a factor for editing; Save
// writes to that factor, and only to it.
class UseCaseFactorsScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit UseCaseFactorsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~UseCaseFactorsScreen() override;

private:
    void fillList();
    void edit(int row);
    void save();
    // The row that fills an empty box on Save: the factor opened for editing, or
    // before any, the selected row; -1 when there is neither.
    int fillingRow() const;

    std::unique_ptr<Ui::Frm_Ucwts> m_ui;
    QList<FactorRow> m_factors; // as the list shows them
    QString m_editedId;         // the factor last opened by a double-click
};

} // namespace refdata
