#pragma once

#include "estimation/history/history_store.h"
#include "kit/screen.h"

#include <memory>

namespace kit {
class ChartView;
}

namespace Ui {
class frm_calibration;
}

namespace calibration {

// "Calibration": for each technique with completed projects, how many there are, the
// productivity the organisation reached, the calibrated productivity and how close the
// stored estimates came (MMRE, MdMRE, PRED(25)); beside it a chart of estimated against
// actual effort on log scales, and on demand how the history model predicts the
// completed projects beside the simple baselines. Read afresh when the screen opens, when the user
// comes back to it and on "Refresh".
class CalibrationScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit CalibrationScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~CalibrationScreen() override;

    void windowActivated() override { refresh(); }

private:
    void refresh();
    // Fills the history model's list: each technique's model beside the baselines.
    void evaluate();
    void showAccuracy(const QList<history::TechniqueAccuracy>& rows);
    void showChart(const QList<history::CompletedProject>& projects);

    std::unique_ptr<Ui::frm_calibration> m_ui;
    kit::ChartView* m_chart = nullptr;
    QList<history::CompletedProject> m_projects; // as the last refresh read them
};

// A row of the accuracy list: technique, projects, productivity reached, its unit, the
// calibrated productivity (or why there is none), estimated projects, MMRE, MdMRE and
// PRED(25); a figure that cannot be worked out shows "-".
QStringList accuracyCells(const history::TechniqueAccuracy& row);

} // namespace calibration
