#pragma once

#include "app/screen.h"

#include <memory>

namespace Ui {
class Frm_Def_Summary;
}

namespace tracking {

struct DefectEntry;

// The defect manager: the defects of a project allocated to the user, reported
// against a module and component of its work breakdown, how far their analysis,
// fixing, review and testing have come, correction of a defect opened from the list,
// and the printed defect register. A defect opened for correction is found by its key,
// so that Save rewrites exactly that defect.
class DefectsScreen : public app::Screen
{
    Q_OBJECT

public:
    explicit DefectsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~DefectsScreen() override;

    // The key of the defect opened for correction; 0 while a new defect is entered.
    qint64 openedDefect() const { return m_opened; }

private:
    void selectProject();
    void fillPhases();
    void fillTasks();
    void fillDefectList();
    void showDefectSummary();
    void save();
    void openForCorrection(qint64 id);
    void print();
    DefectEntry entry() const;

    std::unique_ptr<Ui::Frm_Def_Summary> m_ui;
    QString m_projectId;
    QString m_projectType;
    qint64 m_opened = 0;
};

} // namespace tracking
