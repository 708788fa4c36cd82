#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/ucp/ucp.h"
#include "estimation/ucp/ucp_store.h"

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class Frm_Use_Case;
}

namespace ucp {

// The use case points screen: the project's use cases with their actors, the
// technical and environmental factor ratings, the adjusted use case points, the
// effort at a productivity per point and the equivalent function points.
class UcpScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit UcpScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~UcpScreen() override;

    // Shows the summary, puts "0" in the three actor boxes, applies the label
    // customisation and names the window after the project the screen loaded.
    void windowActivated() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of a factor tab: caption, weight, rating and calculated factor.
    struct FactorRow
    {
        QLabel* caption;
        QLineEdit* weight;
        QLineEdit* rating;
        QLineEdit* calculated;
    };
    std::array<FactorRow, kTechnicalFactorCount> technicalRows() const;
    std::array<FactorRow, kEnvironmentalFactorCount> environmentalRows() const;

    void setUpControls();
    void connectControls();
    void load();
    void selectProject();
    void showProjectHeader();
    void fillModules(const QString& select = {});

    void loadEnvironmentalFactors();
    void loadTechnicalFactors();
    void showTechnicalFactors();
    void showEnvironmentalFactors();
    void refreshSummary();
    void showFigures(const Figures& figures);

    void tabChanged(int index);
    void showFactorTable(bool technical);
    void fillUseCaseList();
    void rowDoubleClicked(QTreeWidgetItem* item);

    bool validateUseCase();
    void saveUseCase();
    void clearEntry();
    void deleteUseCase();

    void ratingLeft(QLineEdit* box, bool oneBlank, double weight, QLineEdit* calculated);
    void saveTechnicalFactors();
    void saveEnvironmentalFactors();
    void cancelEnvironmentalFactors();

    void unitChanged();
    void productivityLeft();
    void pdPerFpLeft();
    void showEquivalentFp();
    std::optional<Unit> selectedUnit() const;
    void saveProject() override;
    void rangeInputsChanged() override;
    void productivityUsed() override;

    // False, after telling the user, when the screen has no project to write to.
    bool haveProject();
    void resetActors();
    void setFactorCaption(const FactorRow& row, const QString& caption);

    std::unique_ptr<Ui::Frm_Use_Case> m_ui;
    // The weights in the weight boxes: the defaults until a factor tab is opened.
    std::array<double, kTechnicalFactorCount> m_technicalWeights = defaultTechnicalWeights();
    std::array<double, kEnvironmentalFactorCount> m_environmentalWeights =
        defaultEnvironmentalWeights();
    double m_tcf = 0;
    double m_ecf = 0;          // single precision, as shown
    Figures m_figures;         // as last shown
    double m_effort = 0;       // as the effort box shows it
    double m_equivalentFp = 0; // as its box shows it
};

} // namespace ucp
