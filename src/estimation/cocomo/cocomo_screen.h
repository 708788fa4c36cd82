#pragma once

#include "estimation/cocomo/cocomo.h"
#include "estimation/common/technique_screen.h"

#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class frm_cocomo1;
}

namespace cocomo {

// The Intermediate COCOMO screen: size, development mode and the ratings of the
// fifteen cost drivers give the effort in person-months and the equivalent
// function points.
class CocomoScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit CocomoScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~CocomoScreen() override;

private:
    // The driver lists in screen order.
    std::array<QComboBox*, kDriverCount> driverLists() const;
    void setUpControls();
    void load();
    Inputs inputs() const;
    void recalculate();
    void showEquivalentFp(double equivalentFp);
    void pdPerFpLeft();
    // Stores the record with the effort recalculated; false when nothing was saved.
    bool saveRecord();
    // "Save": the record and the project's figures.
    void saveProject() override;
    void rangeInputsChanged() override;
    void historyChanged() override;
    void productivityUsed() override;
    // The constant a typed: none when blank; a text that is not a number above 0 is
    // refused on leaving the box and on saving.
    std::optional<double> typedCoefficient() const;
    bool coefficientAccepted();
    // The published constant of the chosen type as the box's hint, and the constant
    // fitted to the completed projects of that type as the offer.
    void showModeCalibration();
    void printReport() override;

    std::unique_ptr<Ui::frm_cocomo1> m_ui;
    // The figures as last shown.
    double m_effort = 0;
    double m_equivalentFp = 0;
    // The constants fitted to the completed projects, read once.
    std::optional<QList<history::ModeCalibration>> m_calibration;
};

} // namespace cocomo
