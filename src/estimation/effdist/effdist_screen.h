#pragma once

#include "estimation/effdist/effdist.h"
#include "kit/screen.h"

#include <memory>

namespace Ui {
class Frm_Eff_Dist;
}

class QBarCategoryAxis;
class QAbstractBarSeries;
class QValueAxis;

namespace kit {
class ChartView;
}

namespace effdist {

// "Distribution of Estimated Effort across Project Phases": spreads a project's
// estimated person-days over the phases of its type, lets the user change a phase's
// share and stores the distribution. A bar chart beside the list shows the
// person-days of each phase as the list holds them, or says why it has none to show.
class EffDistScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit EffDistScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~EffDistScreen() override;

private:
    void buildChart();
    void selectProject();
    void forgetProject();
    // False when the rows could not be read (the failure has been shown).
    bool loadDistribution();
    void showRows();
    void showRow(int row);
    void fitScale(const QList<qreal>& values);
    void showEmptyReason(const QList<qreal>& values);
    void showTotals();
    void edit(int row);
    void savePhase();
    void saveDistribution();

    std::unique_ptr<Ui::Frm_Eff_Dist> m_ui;
    kit::ChartView* m_chartView = nullptr;
    QAbstractBarSeries* m_series = nullptr;
    QBarCategoryAxis* m_phaseAxis = nullptr;
    QValueAxis* m_pdAxis = nullptr;

    QString m_projectId;    // empty while no project is selected
    QString m_projectType;  // kept from an earlier project when a type is Null
    double m_effort = 0;    // the effort the box shows; an empty box is 0
    QList<PhaseRow> m_rows; // as the list shows them
    int m_editedRow = -1;   // the row last opened by a double-click
};

} // namespace effdist
