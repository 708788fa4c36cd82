#pragma once

#include "employees/employee_store.h"
#include "kit/screen.h"

#include <memory>

namespace Ui {
class Frm_Employees;
}

namespace employees {

// Keeps the employees table: the people who sign in, by user id. Choosing an
// employee in the list puts them in the boxes; Add stores what the boxes hold as a
// new employee, Change stores it over the chosen one, Delete removes the chosen one.
// A user id is required and belongs to one employee (letter case ignored). On the
// files only an administrator changes the table, but anyone may add the first
// employee; on a team database the server's roles decide.
class EmployeesScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit EmployeesScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~EmployeesScreen() override;

private:
    void load();
    void fillList();
    void fillGroups();
    void choose();
    void clearBoxes();
    Employee typed() const;
    bool acceptable(const Employee& employee, const QVariant& exceptKey);
    bool mayChange(bool adding);
    bool keepsAnAdministrator(const Employee* replacement);
    void add();
    void change();
    void remove();
    void afterChange();

    std::unique_ptr<Ui::Frm_Employees> m_ui;
    QList<Employee> m_shown;
    int m_chosen = -1; // the list row in the boxes
};

} // namespace employees
