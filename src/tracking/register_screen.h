#pragma once

#include "kit/screen.h"
#include "tracking/register_description.h"

#include <QList>

#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class Frm_Register;
}

namespace tracking {

class RegisterStore;

// The screen of a register of the tracking screens (the defect manager, the change
// manager): the entries of a project allocated to the user, how far each stage of
// their resolution has come, correction of an entry opened from the list, and the
// printed register. The description sets the boxes of an entry, the captions, the
// checks and the tables. An entry opened for correction is found by its key, so that
// Save rewrites exactly that entry.
class RegisterScreen : public kit::Screen
{
    Q_OBJECT

public:
    RegisterScreen(base::AppContext& context, const RegisterDescription& description,
                   QWidget* parent = nullptr);
    ~RegisterScreen() override;

    // The key of the entry opened for correction; 0 while a new entry is made.
    qint64 openedEntry() const { return m_opened; }

private:
    void buildForm();
    void placeFields();
    void addListFilter();
    void orderTabs();
    QComboBox* listOf(Choices choices) const;

    void selectProject();
    void fillChoicesOfProject();
    void fillPhases();
    void fillTasks();
    void fillList();
    void showSummary();
    void save();
    void openForCorrection(qint64 id);
    void print();

    RegisterEntry entry() const;
    void show(int field, const std::optional<QString>& value);
    QString shown(int field, const std::optional<QString>& value) const;
    RegisterStore store();

    const RegisterDescription& m_description;
    std::unique_ptr<Ui::Frm_Register> m_ui;
    QList<QWidget*> m_boxes; // by field
    QString m_projectId;
    QString m_projectType;
    qint64 m_opened = 0;
};

// The screen of the register that `describe` returns, made from the context alone as
// the screen registry makes screens.
template <const RegisterDescription& (*describe)()> class RegisterScreenOf : public RegisterScreen
{
public:
    explicit RegisterScreenOf(base::AppContext& context, QWidget* parent = nullptr)
        : RegisterScreen(context, describe(), parent)
    {
    }
};

} // namespace tracking
