#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/objpoints/objpoints.h"
#include "estimation/objpoints/objpoints_store.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class Frm_Obj_Points;
}

namespace objpoints {

// The object points screen: counts the screens, reports and 3GL components of one
// project, removes the reused share and turns the new object points into effort.
class ObjPointsScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit ObjPointsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~ObjPointsScreen() override;

private:
    // The lists of the three object types, in type order (tabs 1 to 3).
    std::array<QTreeWidget*, kTypeCount> objectLists() const;
    void setUpControls();
    void connectControls();
    void load();
    // Puts the project's stored productivity, modules, person days and unit into their
    // boxes; false when the project cannot be found.
    bool loadProject();
    void fillModules(const ObjStore& store);
    void typeChanged();
    void tabShown(int index);
    void resetEntry();
    // Recounts the stored objects and rewrites the report row, after `change`, in one
    // transaction; the figures stored, or nothing when the database failed.
    std::optional<Figures> Obj_Summary(const std::function<void(ObjStore&)>& change = {});
    // The figures of `counts` with what the boxes hold now.
    Figures figuresOf(const Counts& counts, bool roundNop) const;
    void showFigures(const Figures& figures);
    void fillList(int tab);
    void openForEditing(QTreeWidget* list, QTreeWidgetItem* item);
    void saveObject();
    bool validateObject();
    void deleteObject();
    void clearEntry();
    // Refuses a key typed into a module already past its length, and says so.
    bool moduleKeyPressed();
    void reuseLeft();
    void productivityLeft();
    void unitChanged();
    void perDaysLeft();
    // The equivalent function points of the effort shown, with the unit and person days
    // the boxes hold now.
    void showEquivalentFp();
    void saveProject() override;
    void rangeInputsChanged() override;
    void productivityUsed() override;
    // Writes the report row with the figures shown; with `also` run first in the same
    // transaction. False when the database failed.
    bool storeShown(const std::function<void(ObjStore&)>& also = {});
    double reuse() const;
    double perDaysFp() const;
    ObjectType selectedType() const;

    std::unique_ptr<Ui::Frm_Obj_Points> m_ui;
    Figures m_figures; // as last shown
    // Whether the NOP shown was rounded to 2 decimals (leaving the reuse box rounds it,
    // a recount does not).
    bool m_nopRounded = false;
};

} // namespace objpoints
