#pragma once

#include "kit/screen.h"

#include <memory>

class QModelIndex;

namespace Ui {
class MainForm;
}

namespace reg {

struct ProjectHeader;
class ProjectListModel;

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
    void fillProjectIds();
    void fillProjectTypes();
    void fillHiddenLists();
    void idActivated(int index);
    void addNewChosen();
    void existingChosen(const QString& id);
    void rowClicked(const QModelIndex& index);
    void showProject(const ProjectHeader& project);
    void checkLength(QWidget* box, const QString& text, const QString& title);
    void save();
    bool validate();
    void clearAfterSave();

    std::unique_ptr<Ui::MainForm> m_ui;
    ProjectListModel* m_projects = nullptr;
    bool m_newProject = true;
};

} // namespace reg
