#pragma once

#include "kit/screen.h"
#include "tracking/wbs/wbs.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frm_wbs_summary;
}

namespace wbs {

class WbsStore;

// The work breakdown summary: defines the elements of a project allocated to the
// user, lists them (all, or those flagged for a kind of work), shows the progress of
// each kind of work and prints the work breakdown register.
class WbsScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit WbsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~WbsScreen() override;

    // The project chosen, as the screen keeps it (empty before one is chosen).
    const QString& projectId() const { return m_projectId; }

private:
    void setUpControls();
    void connectControls();
    void load();
    void projectChosen(int index);
    void fillModules(const WbsStore& store);
    void fillPhases();
    void fillTasks();
    void fill_element_list();
    void show_progress();
    void saveElement();
    void editElement(QTreeWidgetItem* item);
    void printRegister();
    QWidget* boxOf(Box box) const;

    std::unique_ptr<Ui::frm_wbs_summary> m_ui;
    qint64 m_empid = 0;
    QString m_projectId;
    QString m_technique;
    QString m_projectType;
};

} // namespace wbs
