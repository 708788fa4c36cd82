#pragma once

#include "kit/screen.h"
#include "refdata/task_master_store.h"

#include <memory>

namespace Ui {
class Frm_Maintenance;
}

namespace refdata {

// What sets the three maintenance screens apart.
struct MaintenanceKind
{
    Level level;
    const char* objectName;
    const char* windowCaption;
    const char* frameCaption;
    const char* entryLabel;
    int typingLimit;
    int saveLimit;
    const char* listCaption;
    const char* listColumn;
    const char* blankMessage;
    const char* tooLongMessage;
    const char* duplicateMessage;
    const char* saveToolTip;
    const char* labelKey;
    bool selectTrimmedOnFocus;
};

const MaintenanceKind& maintenanceKind(Level level);

// Keeps one level of the catalogue of project types, phases and tasks: lists what
// exists under the chosen type (and phase), adds a new entry with its seed row.
// Nothing is renamed or removed.
class MaintenanceScreen : public kit::Screen
{
    Q_OBJECT

public:
    MaintenanceScreen(base::AppContext& context, Level level, QWidget* parent = nullptr);
    ~MaintenanceScreen() override;

private:
    void setUpControls();
    void removeUnusedSelectors();
    void load();
    void fillTypes();
    void fillPhases();
    void fillList();
    void checkLength();
    void save();
    QString selectedType() const;
    QString selectedPhase() const;

    const MaintenanceKind& m_kind;
    std::unique_ptr<Ui::Frm_Maintenance> m_ui;
};

} // namespace refdata
