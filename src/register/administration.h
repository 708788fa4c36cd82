#pragma once

#include "kit/screen.h"

#include <memory>
#include <optional>

class QModelIndex;
class QTimer;

namespace Ui {
class MainForm;
}

namespace estimation {
struct ActualEffort;
}

namespace reg {

struct ProjectHeader;
class ProjectListModel;
class ProjectListReader;

// The project register: lists every project; creates a project or changes the
// header of an existing one.
class Administration : public kit::Screen
{
    Q_OBJECT

public:
    explicit Administration(base::AppContext& context, QWidget* parent = nullptr);
    ~Administration() override;

    bool isNewProject() const { return m_newProject; }

    // The description of a project type code shown as the type list's tool tip.
    static QString typeDescription(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void setUpProjectList();
    void fillProjectList();
    void readMoreProjects();
    void finishProjectList();
    void fillProjectIds();
    void fillProjectTypes();
    void fillHiddenLists();
    void idActivated(int index);
    void addNewChosen();
    void existingChosen(const QString& id);
    void rowClicked(const QModelIndex& index);
    void showProject(const ProjectHeader& project);
    void showActualEffort(const estimation::ActualEffort& actual);
    // The actual effort and completion date as typed; none when the effort is not a
    // number above 0.
    std::optional<estimation::ActualEffort> typedActualEffort() const;
    void checkLength(QWidget* box, const QString& text, const QString& title);
    void save();
    bool validate();
    void clearAfterSave();

    std::unique_ptr<Ui::MainForm> m_ui;
    ProjectListModel* m_projects = nullptr;
    // The list shows its first rows at once and reads the others a slice at a time
    // while the screen waits for the user; sorting and saving read them all first.
    std::unique_ptr<ProjectListReader> m_reader;
    QTimer* m_listTimer = nullptr;
    bool m_newProject = true;
};

} // namespace reg
