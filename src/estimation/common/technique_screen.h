#pragma once

#include "estimation/common/estimate_range.h"
#include "estimation/common/project_results.h"
#include "estimation/technique.h"
#include "kit/screen.h"
#include "kit/screen_registry.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace estimation {

// Base of a technique screen: what each of them repeats around its own counting.
// - the project header: the hand-over values copied at load (other screens change the
//   shared ones while this one stays open), the project identifier taken from them,
//   the label key and the caption;
// - the unit list beside the productivity box, with its defaults and the effort caption;
// - "Save project", "Print Report" and "Close Project";
// - the project-results writer;
// - the likely range of the effort and the calibrated productivity (EstimateRange).
class TechniqueScreen : public kit::Screen
{
    Q_OBJECT

public:
    const QString& projectId() const { return m_projectId; }

protected:
    TechniqueScreen(base::AppContext& context, const QString& technique, QWidget* parent);

    // Copies the hand-over values. The screen sets m_projectId once it has found its
    // project's row, and uses only its copies from then on.
    void copyHandOver();
    // Applies the label customisation of `labelKey`, then sets the caption to the
    // project's name.
    void setLabelsAndCaption(const QString& labelKey);

    // The unit list ("PH per FP", "PD per FP", nothing selected), the productivity box
    // and the label that names the effort's unit.
    void setUpProductivity(QComboBox* units, QLineEdit* productivity, QLabel* effortCaption);
    void selectUnit(Unit unit);
    bool unitSelected() const;
    Unit unit() const;
    double productivity() const;
    // Offers the unit's default productivity when the box is blank, and names the
    // effort's unit.
    void applyUnit();

    // Makes the range box, its controls next after `after` in the tab order; the screen
    // puts it in its layout. `sizeBoxes` offers low and high size boxes (for a technique
    // without three sizes of its own); the calibrated productivity is offered for the
    // productivity box of setUpProductivity.
    EstimateRange* addRange(QWidget* after, bool sizeBoxes,
                            EstimateRange::Shape shape = EstimateRange::Shape::Wide);
    // Shows the range of `estimate`, an effort in `unit`, in that unit: from the
    // technique's history, else from the three sizes at `daysPerUnit` person-days per
    // size unit. Without an estimate above 0 the range is cleared.
    void showRange(double estimate, Unit unit, const history::ThreePoint& size, double daysPerUnit);
    // An effort in person-months (COCOMO-I), shown in person-months.
    void showRange(const Effort& estimate, const history::ThreePoint& size, double daysPerUnit);
    // The same, with the size counted and the low and high size boxes.
    void showRange(double estimate, Unit unit, double size, double daysPerUnit);
    void showRange(const Effort& estimate, double size, double daysPerUnit);
    // Offers the productivity calibrated to the technique's completed projects, as the
    // screen's offer writes it (by default in the unit selected, for the productivity
    // box of setUpProductivity).
    void showCalibration();
    // How a screen offers the calibrated figure: `write` gives it as the box holds it,
    // with the text of its unit, from person-days per size unit; "Use it" calls `use`
    // with the figure and that text. Called before addRange; setUpProductivity makes
    // the offer for its productivity box.
    struct CalibratedText
    {
        QString value;
        QString unit;
    };
    void offerCalibration(std::function<CalibratedText(double)> write,
                          std::function<void(double, const QString&)> use);
    // The offer for a productivity box of the screen's own: "Use it" puts the text in
    // `box` and runs productivityUsed.
    void offerCalibrationIn(QLineEdit* box, std::function<CalibratedText(double)> write);
    // Shows a calibration the screen worked out itself (COCOMO-I's constant of a mode).
    void showCalibration(const history::Calibration& calibration, const CalibratedText& text);
    // The range's inputs of the screen changed (a size box was left): show it again.
    virtual void rangeInputsChanged() {}
    // "Use it" put the calibrated productivity in the box: recompute what depends on it.
    virtual void productivityUsed() {}
    // The completed projects changed while the screen is open (an import): they are
    // read again and the range and the calibrated figure shown anew.
    virtual void historyChanged();
    // The technique's completed projects, read once.
    const QList<history::CompletedProject>& completedProjects();

    // "Save project", "Print Report" and "Close Project" run saveProject, printReport
    // and close the screen.
    void connectProjectButtons(QPushButton* save, QPushButton* print, QPushButton* close);
    virtual void saveProject() = 0;
    // Shows the technique's report of the project in the report viewer and disables
    // "Print Report" until the next "Save project". The screen's own connection stays
    // open.
    virtual void printReport();
    void enablePrint(bool enabled);
    // Says in the status bar that the project's estimate was saved.
    void confirmProjectSaved();

    // Writes the results into the project row inside the caller's transaction.
    bool writeResults(const ProjectResults& results);

    // Called inside the transaction of "Save project", before anything is written:
    // true when the save may go on. When someone else saved the estimate since this
    // screen read it, the user is told who and when and chooses: reload their
    // estimate (this screen's changes are dropped; the screen opens afresh), save
    // this one over it, or keep editing without saving. False means nothing is to be
    // written (the caller lets its transaction roll back).
    bool claimEstimate();

    void showEvent(QShowEvent* event) override;

    base::HandOver m_handOver;
    QString m_projectId;

private:
    void noteOpenedVersion();
    // Opens the screen afresh on the same project, in place of this one.
    void reopen();

    QString m_technique;
    std::optional<qint64> m_openedVersion;
    std::optional<qint64> m_claimedVersion;
    QComboBox* m_units = nullptr;
    QLineEdit* m_productivity = nullptr;
    QLabel* m_effortCaption = nullptr;
    QPushButton* m_print = nullptr;
    EstimateRange* m_range = nullptr;
    std::function<CalibratedText(double)> m_writeCalibrated;
    std::function<void(double, const QString&)> m_useCalibrated; // none: no offer
    double m_calibrated = 0; // the figure last offered, in person-days per size unit
    std::optional<QList<history::CompletedProject>> m_history;
};

// What a technique's feature registers: its screen (opened from the open-estimate
// dialog, under the technique's screen id), its report template and its guide page.
template <class Screen>
void registerTechniqueScreen(kit::ScreenRegistry& registry, const Technique& technique,
                             const QString& guidePage)
{
    registry.add(technique.screen, [](base::AppContext& context) { return new Screen(context); });
    registry.addTemplates({technique.report.file});
    registry.addGuidePages({guidePage});
}

} // namespace estimation
