#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/loc/loc.h"
#include "estimation/loc/loc_store.h"

#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace Ui {
class Loc;
}

namespace loc {

// The LOC screen: lists a project's components with their three-point line counts,
// totals the expected lines and turns them into effort and equivalent function points.
class LocScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit LocScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~LocScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpControls();
    void connectControls();
    void load();
    void fillModules(const LocStore& store);
    // Rebuilds the list from the stored components and shows the total; the effort
    // follows when there is a productivity above 0.
    void showComponents(const QList<Component>& components);
    void showEffort(std::optional<double> effort);
    void showEquivalentFp(double equivalentFp);
    void refillComponentNames();
    // Warns while a typed name is longer than 50 characters; the text is kept.
    void nameTyped(QWidget* box, const QString& text);
    void rowClicked(QTreeWidgetItem* item);
    void rowDoubleClicked(QTreeWidgetItem* item);
    void saveComponent();
    bool validateComponent();
    void deleteComponent();
    void productivityLeft();
    void productivityUsed() override;
    // "Save": the productivity and the function point figures.
    void saveProject() override;
    void printReport() override;
    // The list's total over the productivity, to 2 decimals; none without a
    // productivity above 0.
    std::optional<double> effortOfTotal() const;
    double locPerDay() const;
    // The likely range of the effort shown, from the history or the list's three sizes.
    void rangeInputsChanged() override;

    std::unique_ptr<Ui::Loc> m_ui;
    // The figures as last shown.
    long long m_totalLoc = 0;
    double m_lowLoc = 0; // the list's minimum and maximum lines
    double m_highLoc = 0;
    std::optional<double> m_effort; // none while the effort box is empty
    double m_equivalentFp = 0;
    int m_position = 0; // 1-based list position last clicked; 0 before the first click
};

} // namespace loc
