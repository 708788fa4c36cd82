#include "employees/employees_screen.h"

#include "data/query.h"
#include "data/server.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "tracking/people.h"
#include "ui_employees_screen.h"

#include <QSignalBlocker>

namespace employees {

namespace {

const QString kAdministrator = QStringLiteral("Administrator");

// The groups the program knows: an administrator keeps the employees, the holidays
// and the cost items; the project screens offer the leaders and managers.
const QStringList kGroups = {kAdministrator, QStringLiteral("Project Manager"),
                             QStringLiteral("Project Leader"), QStringLiteral("Group Leader"),
                             QStringLiteral("Developer")};

bool administratorGroup(const QString& group)
{
    base::CurrentUser someone;
    someone.empgroup = group;
    return someone.isAdministrator();
}

} // namespace

EmployeesScreen::EmployeesScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_Employees>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frm_employees"));
    m_ui->cmb_status->addItem(QStringLiteral("A - active"), QStringLiteral("A"));
    m_ui->cmb_status->addItem(QStringLiteral("D - left the organisation"), QStringLiteral("D"));
    for (QLineEdit* box :
         {m_ui->txt_userid, m_ui->txt_ename, m_ui->txt_designation, m_ui->txt_location})
        kit::selectAllOnFocus(box, false);
    connect(m_ui->lvw_employees, &QTreeWidget::currentItemChanged, this, &EmployeesScreen::choose);
    connect(m_ui->cmd_add, &QPushButton::clicked, this, &EmployeesScreen::add);
    connect(m_ui->cmd_change, &QPushButton::clicked, this, &EmployeesScreen::change);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &EmployeesScreen::remove);
    connect(m_ui->cmd_clear, &QPushButton::clicked, this, &EmployeesScreen::clearBoxes);
    load();
}

EmployeesScreen::~EmployeesScreen() = default;

void EmployeesScreen::load()
{
    openConnection();
    fillList();
    clearBoxes();
    kit::setlbls(m_context, this, QStringLiteral("employees"));
}

void EmployeesScreen::fillList()
{
    const auto rows = guarded([&] { return EmployeeStore(db()).all(); });
    m_shown = rows.value_or(QList<Employee>());
    const QSignalBlocker quiet(m_ui->lvw_employees);
    m_ui->lvw_employees->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_shown.size());
    for (const Employee& e : m_shown)
        items << new QTreeWidgetItem(QStringList{QString::number(e.empid), e.userid, e.ename,
                                                 e.empgroup, e.designation, e.location, e.status});
    m_ui->lvw_employees->addTopLevelItems(items);
    m_chosen = -1;
    fillGroups();
}

// The known groups, then any other group an employee has.
void EmployeesScreen::fillGroups()
{
    QStringList groups = kGroups;
    for (const Employee& e : m_shown)
        if (!e.empgroup.trimmed().isEmpty() && !groups.contains(e.empgroup, Qt::CaseInsensitive))
            groups << e.empgroup;
    // Plain entries: a group of the employee's own, typed in the box, is kept.
    const QString typed = m_ui->cmb_empgroup->currentText();
    m_ui->cmb_empgroup->clear();
    m_ui->cmb_empgroup->addItems(groups);
    m_ui->cmb_empgroup->setCurrentIndex(-1);
    m_ui->cmb_empgroup->setEditText(typed);
}

void EmployeesScreen::choose()
{
    QTreeWidget* list = m_ui->lvw_employees;
    m_chosen = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    if (m_chosen < 0 || m_chosen >= m_shown.size())
        return;
    const Employee& e = m_shown[m_chosen];
    m_ui->txt_userid->setText(e.userid);
    m_ui->txt_ename->setText(e.ename);
    m_ui->cmb_empgroup->setEditText(e.empgroup);
    m_ui->txt_designation->setText(e.designation);
    m_ui->txt_location->setText(e.location);
    const int status = m_ui->cmb_status->findData(e.status.trimmed().toUpper());
    m_ui->cmb_status->setCurrentIndex(status < 0 ? 0 : status);
}

void EmployeesScreen::clearBoxes()
{
    {
        const QSignalBlocker quiet(m_ui->lvw_employees);
        m_ui->lvw_employees->setCurrentItem(nullptr);
        m_ui->lvw_employees->clearSelection();
    }
    m_chosen = -1;
    for (QLineEdit* box :
         {m_ui->txt_userid, m_ui->txt_ename, m_ui->txt_designation, m_ui->txt_location})
        box->clear();
    m_ui->cmb_empgroup->setEditText(QString());
    m_ui->cmb_status->setCurrentIndex(0);
    // The first employee is usually whoever sets the program up: offered as the
    // administrator under the user id they work with.
    if (m_shown.isEmpty()) {
        m_ui->txt_userid->setText(m_context.user.userid);
        m_ui->cmb_empgroup->setEditText(kAdministrator);
    }
    m_ui->txt_userid->setFocus();
}

Employee EmployeesScreen::typed() const
{
    Employee e;
    e.userid = m_ui->txt_userid->text().trimmed();
    e.ename = m_ui->txt_ename->text().trimmed();
    e.empgroup = m_ui->cmb_empgroup->currentText().trimmed();
    e.designation = m_ui->txt_designation->text().trimmed();
    e.location = m_ui->txt_location->text().trimmed();
    e.status = m_ui->cmb_status->currentData().toString();
    return e;
}

// A user id and a name are required; the user id must be the only one of its kind
// but for the row at `exceptKey` (the one being changed).
bool EmployeesScreen::acceptable(const Employee& e, const QVariant& exceptKey)
{
    QWidget* box = nullptr;
    QString refusal;
    if (e.userid.isEmpty()) {
        refusal = QStringLiteral("Type the employee's user id: the name they sign in with.");
        box = m_ui->txt_userid;
    } else if (e.userid.contains(QLatin1Char(' '))) {
        refusal = QStringLiteral("A user id has no blanks: \"%1\" cannot be signed in with.")
                      .arg(e.userid);
        box = m_ui->txt_userid;
    } else if (e.ename.isEmpty()) {
        refusal = QStringLiteral("Type the employee's name.");
        box = m_ui->txt_ename;
    }
    if (refusal.isEmpty()) {
        const auto taken =
            guarded([&] { return EmployeeStore(db()).userIdTaken(e.userid, exceptKey); });
        if (!taken)
            return false;
        if (*taken) {
            refusal = QStringLiteral("Another employee has the user id \"%1\" (letter case does "
                                     "not count). Nothing was saved.")
                          .arg(e.userid);
            box = m_ui->txt_userid;
        }
    }
    if (refusal.isEmpty())
        return true;
    messages().info(refusal);
    box->setFocus();
    return false;
}

// On the files the program keeps the rule; on a team database the server's roles do,
// and its refusal is shown as the failure of the change.
bool EmployeesScreen::mayChange(bool adding)
{
    if (data::engineOf(db()) != data::Engine::SQLite || m_context.user.isAdministrator())
        return true;
    if (adding) {
        const auto empty = guarded([&] { return EmployeeStore(db()).isEmpty(); });
        if (!empty)
            return false;
        if (*empty)
            return true;
    }
    messages().info(QStringLiteral("Only an administrator may change the employees: ask a user of "
                                   "the group Administrator. Nothing was changed."));
    return false;
}

void EmployeesScreen::add()
{
    const Employee e = typed();
    if (!mayChange(true) || !acceptable(e, {}))
        return;
    const auto added = guarded([&] {
        data::Transaction transaction(db());
        EmployeeStore store(db());
        // The first employee takes over the projects of the single estimator, who
        // worked as employee 0 until now, so their tracking screens keep listing them.
        const bool first = store.isEmpty();
        const qint64 empid = store.add(e);
        if (first)
            store.takeOverSingleEstimatorsProjects(empid, m_context.clock().today());
        transaction.commit();
        return empid;
    });
    if (!added)
        return; // the boxes keep what was typed
    confirmSaved(QStringLiteral("employee %1 (%2)").arg(e.userid).arg(*added));
    afterChange();
}

// The employees keep an administrator, or are none at all, once the chosen one is
// deleted (no `replacement`) or changed to `replacement`: otherwise nobody could
// change them again on the files, nor delete holidays and cost items. Says so when not.
bool EmployeesScreen::keepsAnAdministrator(const Employee* replacement)
{
    // Someone who has left administers nothing.
    const auto administers = [](const Employee& e) {
        return administratorGroup(e.empgroup) && !tracking::hasLeft(e.status);
    };
    const Employee& chosen = m_shown[m_chosen];
    if (!administers(chosen) || (replacement && administers(*replacement)))
        return true;
    bool others = false;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (i == m_chosen)
            continue;
        if (administers(m_shown[i]))
            return true;
        others = true;
    }
    if (!replacement && !others)
        return true;
    messages().info(QStringLiteral("%1 is the only administrator: without one nobody could "
                                   "change the employees any more. Make someone else an "
                                   "administrator first. Nothing was changed.")
                        .arg(chosen.userid));
    return false;
}

void EmployeesScreen::change()
{
    if (m_chosen < 0 || m_chosen >= m_shown.size()) {
        messages().info(QStringLiteral("Choose the employee to change in the list first."));
        return;
    }
    const Employee e = typed();
    const QVariant key = m_shown[m_chosen].key;
    if (!mayChange(false) || !acceptable(e, key) || !keepsAnAdministrator(&e))
        return;
    if (!guarded([&] { EmployeeStore(db()).change(key, e); }))
        return;
    confirmSaved(QStringLiteral("employee %1").arg(e.userid));
    afterChange();
}

void EmployeesScreen::remove()
{
    if (m_chosen < 0 || m_chosen >= m_shown.size()) {
        messages().info(QStringLiteral("Choose the employee to delete in the list first."));
        return;
    }
    if (!mayChange(false) || !keepsAnAdministrator(nullptr))
        return;
    const Employee chosen = m_shown[m_chosen];
    const auto busy = guarded([&] { return EmployeeStore(db()).hasWork(chosen.empid); });
    if (!busy)
        return;
    if (*busy) {
        messages().info(QStringLiteral("%1 has booked time or is allocated to a project, which "
                                       "would be left without a person. Set the status to "
                                       "D - left the organisation instead. Nothing was "
                                       "deleted.")
                            .arg(chosen.userid));
        return;
    }
    if (messages().ask(
            QStringLiteral("Delete the employee %1 (%2)?").arg(chosen.userid, chosen.ename),
            base::MessageService::Buttons::OkCancel) != base::MessageService::Answer::Ok)
        return;
    if (!guarded([&] { EmployeeStore(db()).remove(chosen.key); }))
        return;
    messages().confirm(QStringLiteral("Deleted: employee ") + chosen.userid);
    afterChange();
}

// The list as stored now, and the signed-in user as the table now has them (their
// own group may have changed).
void EmployeesScreen::afterChange()
{
    guarded([&] { tracking::refreshUser(m_context, db()); });
    fillList();
    clearBoxes();
}

} // namespace employees
