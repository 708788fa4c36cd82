#pragma once

#include "app/screen.h"

#include <memory>

namespace Ui {
class Frm_Chm_Summary;
}

namespace tracking {

struct ChangeEntry;

// The change manager: the change requests of a project allocated to the user, how
// far their analysis, fixing and testing have come, editing a request opened from
// the list, and the printed change request register. A request opened for editing is
// found by its key, so that Save rewrites exactly that request even when another
// request carries the same identifier.
class ChangesScreen : public app::Screen
{
    Q_OBJECT

public:
    explicit ChangesScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~ChangesScreen() override;

    // The key of the request opened for editing; 0 while a new request is defined.
    qint64 openedRequest() const { return m_opened; }

private:
    void selectProject();
    void fillChangeList();
    void showChangeSummary();
    void save();
    void openForEditing(qint64 id);
    void print();
    ChangeEntry entry() const;

    std::unique_ptr<Ui::Frm_Chm_Summary> m_ui;
    QString m_projectId;
    qint64 m_opened = 0;
};

} // namespace tracking
