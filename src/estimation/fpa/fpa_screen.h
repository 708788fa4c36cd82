#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/fpa/fpa.h"
#include "estimation/fpa/fpa_store.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class Frm_Estimators;
}

namespace fpa {

// The function point screen: counts the components of one project, rates its
// general system characteristics, and turns the adjusted function points into effort.
class FpaScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit FpaScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~FpaScreen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The lists of the five component types, in type order (tabs 1 to 5).
    std::array<QTreeWidget*, kTypeCount> componentLists() const;
    void setUpControls();
    void connectControls();
    void load();
    void select_project();
    void projectSelected();
    void typeChanged();
    void tabShown(int index);
    void showSummaryTab();
    void refreshFigures();
    void show_summary();
    // The figures with the screen's productivity and unit: of the components and
    // ratings stored now, and of the counts and ratings last shown.
    Figures storedFigures(const FpaStore& store) const;
    Figures currentFigures() const;
    void showFigures(const Figures& figures);
    // Both saves, Delete and "Save project" leave the project row and the report
    // row with the figures of what is stored.
    void writeResults(FpaStore& store, const Figures& figures);
    // Applies `change` to the project in one transaction and rewrites its results;
    // the figures stored, or nothing when the project is gone or the database failed
    // (the user has been told).
    // `claim`: a save of the estimate (see claimEstimate).
    std::optional<Figures> changeAndRewrite(const std::function<void(FpaStore&)>& change,
                                            bool claim = false);
    void fill_component_list(int tab);
    void showNotes(QTreeWidgetItem* item);
    void openForEditing(QTreeWidget* list, QTreeWidgetItem* item);
    void saveComponent();
    bool validateComponent();
    void clearEntry();
    void deleteComponent();
    void hideDelete();
    void Sz_VAF_Display();
    void gscChanged();
    void fill_vaf_list(const Ratings& ratings);
    void SZ_VAF_Save();
    void unitChanged();
    void productivityLeft();
    void saveProject() override;
    void rangeInputsChanged() override;
    void productivityUsed() override;
    // False, after telling the user, when the project row is gone.
    bool projectStillThere(FpaStore& store);
    QString moduleText() const;
    ComponentType selectedType() const;

    std::unique_ptr<Ui::Frm_Estimators> m_ui;
    QString m_listType; // type of the component list last shown
    Figures m_figures;  // as last shown
};

} // namespace fpa
