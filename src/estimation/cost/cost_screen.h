#pragma once

#include "estimation/cost/cost.h"
#include "kit/screen.h"

#include <memory>

namespace Ui {
class frm_cost_estimation;
}

namespace reports {
class ReportViewer;
}

namespace cost {

// "Project Cost Estimation": prices a project's effort at a cost per person-day, adds
// up to ten cost lines of the cost item master, stores the costing in the project row
// and shows the cost report in place of its input frame.
class CostScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit CostScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~CostScreen() override;

    // Coming back from another window (the cost item master, say) brings the cost item
    // list and the chosen item's unit cost up to date; the lines stay as they are.
    void windowActivated() override;

    // The report view, once a report has been shown.
    reports::ReportViewer* reportView() const { return m_viewer; }

private:
    void setUpControls();
    void fillProjects();
    void fillItems();
    void selectProject();
    void selectItem();
    void costPerPdLeft();
    void saveLine();
    void deleteLine();
    void saveCosting();
    void print();
    void closeReport();

    void rebuild();
    void showFigures();
    void showLines(View view);

    std::unique_ptr<Ui::frm_cost_estimation> m_ui;
    reports::ReportViewer* m_viewer = nullptr;
    // The chosen project, and what the screen last showed for it.
    QString m_projectId;
    QString m_projectName;
    double m_effort = 0;
    Figures m_figures;
    Lines m_lines;
};

} // namespace cost
