#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/taskbased/taskbased.h"
#include "estimation/taskbased/taskbased_store.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class TaskBased;
}

namespace taskbased {

// The task-based screen: tasks picked from the phase and task master with three
// estimates in person-days each, their totals per phase and over the project, and the
// equivalent function points of the total.
class TaskBasedScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit TaskBasedScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~TaskBasedScreen() override;

    // Maximizes, shows the summary, puts "0" in the three estimates and applies the
    // label customisation.
    void windowActivated() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpControls();
    void connectControls();
    void load();
    void fillModules();
    void fillTasks();
    void taskLeft();
    void tabChanged(int index);
    void fillTaskList();
    void rowDoubleClicked(QTreeWidgetItem* item);
    void moduleTyped(const QString& text);
    bool validateTask();
    void saveTask();
    void deleteTask();
    // Rebuilds the phase list and the total from the stored tasks.
    // The likely range of the total, from the history or the tasks' three estimates.
    void rangeInputsChanged() override;
    void showTotals(const QList<TaskEffort>& efforts);
    void pdPerFpLeft();
    void saveProject() override;
    void showEquivalentFp(double value);
    void setTyping(bool on);

    std::unique_ptr<Ui::TaskBased> m_ui;
    // The figures as last shown.
    Figures m_figures;
    bool m_typing = false;
};

} // namespace taskbased
