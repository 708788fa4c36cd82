#pragma once

#include "app/screen.h"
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
class ObjPointsScreen : public app::Screen
{
    Q_OBJECT

public:
    explicit ObjPointsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~ObjPointsScreen() override;

    const QString& projectId() const { return m_projectId; }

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
    void moduleKeyPressed();
    void reuseLeft();
    void productivityLeft();
    void unitChanged();
    void perDaysLeft();
    void saveProject();
    void printReport();
    // Writes the report row with the figures shown; with `also` run first in the same
    // transaction. False when the database failed.
    bool storeShown(const std::function<void(ObjStore&)>& also = {});
    Unit unit() const;
    double productivity() const;
    double reuse() const;
    double perDaysFp() const;
    ObjectType selectedType() const;

    std::unique_ptr<Ui::Frm_Obj_Points> m_ui;
    // The hand-over values as they were when the screen opened: other screens change
    // the shared ones while this one stays open.
    base::HandOver m_handOver;
    QString m_projectId;
    QString m_projectName;
    Figures m_figures; // as last shown
    // Whether the NOP shown was rounded to 2 decimals (leaving the reuse box rounds it,
    // a recount does not).
    bool m_nopRounded = false;
};

} // namespace objpoints
