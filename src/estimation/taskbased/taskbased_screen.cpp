/*
 * Runs the task-based estimation screen: an entry tab where a module, phase and task get three
 * estimates in person-days, a list tab of the stored tasks, and a per-phase summary with the total
 * and its equivalent function points. Construction sets up the controls and wires them. load then
 * reads the master phases, the modules, the project header and the stored efforts. Saving and
 * deleting a task write through TaskStore inside a transaction, then showTotals rebuilds the
 * summary and caches m_figures, which the range and pdPerFpLeft read. Where guarded reports
 * failure, callers stop before changing the controls.
 */
#include "estimation/taskbased/taskbased_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "kit/input_helpers.h"
#include "kit/list_fillers.h"
#include "kit/report_list.h"
#include "ui_taskbased_screen.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>

namespace taskbased {
namespace {

// Longest module name: moduleTyped cuts typing back to it and validateTask refuses a longer name.
constexpr int kModuleLength = 50;
const QString kInformation = QStringLiteral("Information");
const QString kInformationUpper = QStringLiteral("INFORMATION");
// Leaving the task box with this entry chosen turns the phase and task boxes into free typing for
// a new task.
const QString kAddNew = QStringLiteral("Add New");
const QString kLabelKey = QStringLiteral("task based est");

} // namespace

TaskBasedScreen::TaskBasedScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("Task Based Estimation"), parent),
      m_ui(std::make_unique<Ui::TaskBased>())
{
    m_ui->setupUi(this);
    setUpControls();
    // Signals are connected before load, so filling the phase box in load already refills the task
    // list through currentTextChanged.
    connectControls();
    load();
}

TaskBasedScreen::~TaskBasedScreen() = default;

void TaskBasedScreen::setUpControls()
{
    // The range takes its sizes from the tasks' optimistic and pessimistic days.
    m_ui->summaryLayout->insertWidget(m_ui->summaryLayout->indexOf(m_ui->buttonLayout),
                                      addRange(m_ui->TxtEqFps, false));
    for (QLineEdit* box : {m_ui->txt_optimistic, m_ui->txt_mostlikely, m_ui->txt_pessimistic}) {
        kit::attachSinglePointFilter(box);
        kit::limitTyping(box, 3);
        kit::selectAllOnFocus(box);
    }
    kit::attachKeyFilter(m_ui->TxtPdFp, kit::filter_decimal);
    kit::limitTyping(m_ui->TxtPdFp, 6);
    m_ui->cmb_task_name->installEventFilter(this);
    m_ui->lvw_tsk_summary->setAccessibleName(QStringLiteral("Summary"));
    m_ui->Lvw_taskbased->setAccessibleName(QStringLiteral("Task Based Estimation List"));
    for (QTreeWidget* list : {m_ui->lvw_tsk_summary, m_ui->Lvw_taskbased}) {
        kit::makeReportList(list);
        list->header()->setStretchLastSection(true);
    }
    m_ui->lvw_tsk_summary->setColumnWidth(1, 260);
    m_ui->Lvw_taskbased->setColumnWidth(1, 160);
    m_ui->Lvw_taskbased->setColumnWidth(2, 220);
    m_ui->Lvw_taskbased->setColumnWidth(3, 180);
    kit::setDefaultButton(this, m_ui->cmd_task_save);
}

void TaskBasedScreen::connectControls()
{
    connect(m_ui->cmd_task_save, &QPushButton::clicked, this, &TaskBasedScreen::saveTask);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &TaskBasedScreen::deleteTask);
    connectProjectButtons(m_ui->cmd_svprj, m_ui->cmd_rep, m_ui->cmd_cancel);
    connect(m_ui->cmb_phase, &QComboBox::currentTextChanged, this, [this] { fillTasks(); });
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, &TaskBasedScreen::tabChanged);
    connect(m_ui->Lvw_taskbased, &QTreeWidget::itemDoubleClicked, this,
            &TaskBasedScreen::rowDoubleClicked);
    connect(m_ui->cmb_module->lineEdit(), &QLineEdit::textEdited, this,
            &TaskBasedScreen::moduleTyped);
    // Leaving the task box decides between updating a picked task and typing a new one; leaving
    // the days-per-FP box recomputes the equivalent FP.
    kit::onLeave(m_ui->cmb_task_name, [this] { taskLeft(); });
    kit::onLeave(m_ui->TxtPdFp, [this] { pdPerFpLeft(); });
}

bool TaskBasedScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The task list starts again at the phase's first task whenever the user moves
    // into it; not when its own drop-down closes or the window is activated again.
    if (watched == m_ui->cmb_task_name && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            fillTasks();
    }
    // The base filter still sees every event, including the focus events handled here.
    return kit::Screen::eventFilter(watched, event);
}

void TaskBasedScreen::load()
{
    // The hand-over must be copied before its project id and name are read, and the connection
    // opened before any db() call.
    copyHandOver();
    m_projectId = m_handOver.Project_Id;
    openConnection();
    m_ui->SSTab1->setCurrentIndex(0);
    m_ui->txt_prjname->setText(m_handOver.nameproject);
    if (const auto phases = guarded([&] { return TaskStore(db()).standardPhases(); }))
        kit::Phasenames(m_ui->cmb_phase, *phases);
    m_ui->cmb_phase->setCurrentIndex(m_ui->cmb_phase->count() > 0 ? 0 : -1);
    fillTasks();
    m_ui->cmd_task_save->setText(QStringLiteral("Save"));
    std::optional<estimation::ProjectHeader> header;
    QList<TaskEffort> efforts;
    // If this block fails, header and efforts stay empty: the days-per-FP and equivalent FP boxes
    // are left as they are and the totals show zero.
    guarded([&] {
        fillModules();
        header = estimation::readProjectHeader(db(), m_projectId);
        efforts = TaskStore(db()).efforts(m_projectId);
    });
    if (header) {
        // A project with no stored figure shows the 0.66 default and an equivalent FP of 0.
        m_ui->TxtPdFp->setText(base::plainText(
            header->perDaysPerFp.isNull() ? kDefaultPdPerFp : header->perDaysPerFp.toDouble()));
        showEquivalentFp(header->equivalentFp.isNull() ? 0 : header->equivalentFp.toDouble());
    }
    showTotals(efforts);
    // Run last, so the estimates start at 0 after the totals are shown.
    windowActivated();
}

void TaskBasedScreen::windowActivated()
{
    if (QWidget* frame = parentWidget())
        frame->showMaximized();
    m_ui->SSTab1->setCurrentIndex(0);
    for (QLineEdit* box : {m_ui->txt_optimistic, m_ui->txt_mostlikely, m_ui->txt_pessimistic})
        box->setText(QStringLiteral("0"));
    setLabelsAndCaption(kLabelKey);
}

void TaskBasedScreen::fillModules()
{
    const QStringList modules = TaskStore(db()).modules(m_projectId);
    m_ui->cmb_module->clear();
    m_ui->cmb_module->addItems(modules);
    m_ui->cmb_module->setCurrentIndex(modules.isEmpty() ? -1 : 0);
}

void TaskBasedScreen::fillTasks()
{
    const QString phase = m_ui->cmb_phase->currentText();
    QStringList tasks;
    // On a failed read the task box keeps its previous entries.
    if (!guarded([&] { tasks = TaskStore(db()).masterTasks(phase); }))
        return;
    m_ui->cmb_task_name->clear();
    m_ui->cmb_task_name->addItems(tasks);
    m_ui->cmb_task_name->setCurrentIndex(tasks.isEmpty() ? -1 : 0);
}

void TaskBasedScreen::setTyping(bool on)
{
    m_typing = on;
    m_ui->cmb_phase->setEditable(on);
    m_ui->cmb_task_name->setEditable(on);
    if (on) {
        // NoInsert keeps a typed name from being added as an item of the drop-down list.
        m_ui->cmb_phase->setInsertPolicy(QComboBox::NoInsert);
        m_ui->cmb_task_name->setInsertPolicy(QComboBox::NoInsert);
    }
}

void TaskBasedScreen::taskLeft()
{
    // Any entry other than "Add New", including typed text, is treated as an existing task to
    // update.
    if (m_ui->cmb_task_name->currentText() != kAddNew) {
        setTyping(false);
        m_ui->cmd_task_save->setText(QStringLiteral("U&pdate"));
        return;
    }
    setTyping(true);
    m_ui->cmd_task_save->setText(QStringLiteral("S&ave"));
    // findChildren is recursive, so this empties every line edit on the screen. That includes the
    // ones inside editable combo boxes, such as the phase and task boxes just made editable, as
    // well as the figure boxes.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
}

void TaskBasedScreen::tabChanged(int index)
{
    // Returning to the entry tab restores Save as the default button; any other tab reloads the
    // stored tasks.
    if (index == 0)
        kit::setDefaultButton(this, m_ui->cmd_task_save);
    else
        fillTaskList();
}

void TaskBasedScreen::fillTaskList()
{
    QList<Task> tasks;
    if (!guarded([&] { tasks = TaskStore(db()).tasks(m_projectId); }))
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(tasks.size());
    int number = 0;
    // Column order matters: rowDoubleClicked reads module, task, phase and the three estimates
    // back from columns 1 to 6.
    for (const Task& t : tasks)
        rows << new kit::ListRow(QStringList{
            QString::number(++number), t.module, t.name, t.phase,
            base::plainText(t.estimates.optimistic), base::plainText(t.estimates.likely),
            base::plainText(t.estimates.pessimistic), base::plainText(t.average)});
    m_ui->Lvw_taskbased->clear();
    m_ui->Lvw_taskbased->addTopLevelItems(rows);
}

void TaskBasedScreen::rowDoubleClicked(QTreeWidgetItem* item)
{
    if (!item || m_ui->Lvw_taskbased->topLevelItemCount() == 0)
        return;
    m_ui->cmd_delete->setEnabled(true);
    m_ui->cmb_module->setEditText(item->text(1));
    // The phase first: choosing it refills the tasks.
    const auto pick = [](QComboBox* box, const QString& text) {
        // MatchFixedString matches the whole text ignoring case, so a stored "design" selects
        // "Design".
        const int index = box->findText(text, Qt::MatchFixedString);
        if (index >= 0)
            box->setCurrentIndex(index);
        else if (box->isEditable())
            box->setEditText(text);
        else {
            box->addItem(text);
            box->setCurrentIndex(box->count() - 1);
        }
    };
    // Picking the task before the phase would be undone, since the refill resets the task box to
    // its first entry.
    pick(m_ui->cmb_phase, item->text(3));
    pick(m_ui->cmb_task_name, item->text(2));
    m_ui->txt_optimistic->setText(item->text(4));
    m_ui->txt_mostlikely->setText(item->text(5));
    m_ui->txt_pessimistic->setText(item->text(6));
    m_ui->SSTab1->setCurrentIndex(0);
}

void TaskBasedScreen::moduleTyped(const QString& text)
{
    // The trimmed length decides, but the cut keeps the first 50 characters of the untrimmed text:
    // typing a 51st letter shows the message and drops that letter.
    if (text.trimmed().size() <= kModuleLength)
        return;
    messages().info(QStringLiteral("max 50 characters only!"));
    m_ui->cmb_module->setEditText(text.left(kModuleLength));
}

bool TaskBasedScreen::validateTask()
{
    const auto refuse = [this](const QString& text, const QString& title, QWidget* focus) {
        messages().info(text, title);
        focus->setFocus();
        return false;
    };
    const QString module = m_ui->cmb_module->currentText();
    // The untrimmed length is checked here; emptiness is checked below on the trimmed text.
    if (module.size() > kModuleLength)
        return refuse(QStringLiteral("Module name can not be more than 50 characters"),
                      base::MessageService::applicationTitle(), m_ui->cmb_module);
    if (module.trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Module name"), kInformationUpper,
                      m_ui->cmb_module);
    if (m_ui->cmb_task_name->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Task name"), kInformationUpper,
                      m_ui->cmb_task_name);
    if (m_ui->cmb_phase->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the Phase name"), kInformationUpper,
                      m_ui->cmb_phase);
    const struct
    {
        QLineEdit* box;
        const char* message;
    } estimates[] = {
        {m_ui->txt_optimistic, "Optimistic PD can not be Blank or Zero!!"},
        {m_ui->txt_mostlikely, " Most Likely PD can not be Blank or Zero!!"},
        {m_ui->txt_pessimistic, "Pessimistic can not be Blank or Zero!!"},
    };
    // All three boxes pass the blank-or-zero check before any is checked as numeric, and the first
    // box that fails is the one focused.
    for (const auto& e : estimates)
        if (e.box->text().isEmpty() || base::val(e.box->text()) == 0)
            return refuse(QString::fromLatin1(e.message), kInformation, e.box);
    for (const auto& e : estimates)
        if (!base::isNumeric(e.box->text()))
            return refuse(QStringLiteral("Please Enter Integers"), kInformation, e.box);
    return true;
}

void TaskBasedScreen::saveTask()
{
    if (!validateTask())
        return;
    m_ui->cmd_delete->setEnabled(false);
    Task task;
    task.module = m_ui->cmb_module->currentText();
    task.name = m_ui->cmb_task_name->currentText();
    task.phase = m_ui->cmb_phase->currentText();
    task.estimates = {base::val(m_ui->txt_optimistic->text()),
                      base::val(m_ui->txt_mostlikely->text()),
                      base::val(m_ui->txt_pessimistic->text())};
    // A divisor of 0 or less is replaced by the default, shown and stored.
    const bool pdPerFpEmpty = m_ui->TxtPdFp->text().isEmpty();
    const double pdPerFp = pdPerFpOrDefault(base::val(m_ui->TxtPdFp->text()));
    const bool eqFpEmpty = m_ui->TxtEqFps->text().isEmpty();
    QList<TaskEffort> efforts;
    double eq = 0;
    bool written = false;
    if (!guarded([&] {
            TaskStore store(db());
            data::Transaction transaction(db());
            store.saveTask(m_projectId, task);
            store.refreshReport(m_projectId);
            efforts = store.efforts(m_projectId);
            const float total = figures(efforts).total;
            // An empty equivalent-FP box takes the total itself; otherwise it is total / days per
            // FP, e.g. 33 / 0.66 = 50.
            eq = eqFpEmpty ? double(total) : equivalentFp(double(total), pdPerFp);
            written = store.writeProjectFigures(m_projectId, double(total), pdPerFp, eq);
            // Commit is the last step of the block, so a step that fails never reaches it, and
            // guarded's failure returns before the controls change.
            transaction.commit();
        }))
        return;
    for (QLineEdit* box : {m_ui->txt_optimistic, m_ui->txt_mostlikely, m_ui->txt_pessimistic})
        box->setText(QStringLiteral("0"));
    // After a save the task box falls back to its first entry when nothing is selected.
    if (m_ui->cmb_task_name->currentIndex() < 0 && m_ui->cmb_task_name->count() > 0)
        m_ui->cmb_task_name->setCurrentIndex(0);
    const QString module = m_ui->cmb_module->currentText();
    guarded([&] { fillModules(); });
    // The saved module is found again in the refilled list; MatchFixedString ignores case, so the
    // upper-case form matches however it is stored.
    const int again = m_ui->cmb_module->findText(module.toUpper(), Qt::MatchFixedString);
    if (again >= 0)
        m_ui->cmb_module->setCurrentIndex(again);
    showTotals(efforts);
    if (written) {
        // Only a blank or non-positive figure is replaced on screen, by the default that was
        // stored.
        if (pdPerFpEmpty || base::val(m_ui->TxtPdFp->text()) <= 0)
            m_ui->TxtPdFp->setText(base::plainText(pdPerFp));
        showEquivalentFp(eq);
    }
}

void TaskBasedScreen::deleteTask()
{
    const QString module = m_ui->cmb_module->currentText();
    const QString phase = m_ui->cmb_phase->currentText();
    const QString task = m_ui->cmb_task_name->currentText();
    const QString question = QStringLiteral("Delete :") + module + QStringLiteral(" - ") +
                             QStringLiteral(" - ") + phase + QStringLiteral(" - ") + task +
                             QStringLiteral("?");
    // Only an explicit Yes goes on.
    if (messages().ask(question, base::MessageService::Buttons::YesNo,
                       base::MessageService::applicationTitle()) !=
        base::MessageService::Answer::Yes)
        return;
    bool deleted = false;
    QList<TaskEffort> efforts;
    if (!guarded([&] {
            TaskStore store(db());
            data::Transaction transaction(db());
            // The result tells whether a stored task matched the module, phase and task named.
            deleted = store.deleteTask(m_projectId, module, phase, task);
            // The printed phase summary follows the deletion.
            if (deleted)
                store.refreshReport(m_projectId);
            // Efforts are read again even when nothing was deleted, so the totals shown match
            // storage.
            efforts = store.efforts(m_projectId);
            transaction.commit();
        }))
        return;
    // Found or not, the entry is over: the totals are shown afresh, "Delete" waits for
    // the next double-click and the estimates are emptied.
    if (!deleted)
        messages().info(QStringLiteral("Information insufficient for deletion. Not deleted"),
                        base::MessageService::applicationTitle());
    showTotals(efforts);
    m_ui->cmd_delete->setEnabled(false);
    for (QLineEdit* box : {m_ui->txt_optimistic, m_ui->txt_mostlikely, m_ui->txt_pessimistic})
        box->clear();
}

void TaskBasedScreen::showTotals(const QList<TaskEffort>& efforts)
{
    // m_figures is the cache that the range and pdPerFpLeft read, so it must be set before
    // rangeInputsChanged below.
    m_figures = figures(efforts);
    QList<QTreeWidgetItem*> rows;
    int number = 0;
    for (const PhaseTotal& p : m_figures.phases)
        rows << new kit::ListRow(QStringList{QString::number(++number), p.phase,
                                             QString::number(p.tasks),
                                             base::plainText(base::roundHalfEven(p.expected, 2))});
    m_ui->lvw_tsk_summary->clear();
    m_ui->lvw_tsk_summary->addTopLevelItems(rows);
    // The total is shown in single precision, as it was accumulated.
    m_ui->txt_totpd->setText(base::plainTextSingle(m_figures.total));
    rangeInputsChanged();
}

void TaskBasedScreen::rangeInputsChanged()
{
    QList<Task> tasks;
    // With no project id, no tasks are read and the low and high ends stay 0; a failed read leaves
    // the range as it was.
    if (!m_projectId.isEmpty() && !guarded([&] { tasks = TaskStore(db()).tasks(m_projectId); }))
        return;
    // The effort is itself the size: a person-day a unit.
    history::ThreePoint days{0, double(m_figures.total), 0};
    // Example: tasks of 1, 2, 6 and 2, 3, 5 days give a low of 3 and a high of 11 around the total
    // of their averages.
    for (const Task& t : tasks) {
        days.low += t.estimates.optimistic;
        days.high += t.estimates.pessimistic;
    }
    showRange(double(m_figures.total), estimation::Unit::PersonDays, days, 1);
}

void TaskBasedScreen::pdPerFpLeft()
{
    double pdPerFp = base::val(m_ui->TxtPdFp->text());
    // Only exactly 0 is replaced in the box; a negative figure stays shown while equivalentFp
    // divides by the default.
    if (pdPerFp == 0) {
        pdPerFp = kDefaultPdPerFp;
        m_ui->TxtPdFp->setText(base::plainText(pdPerFp));
    }
    const double eq = equivalentFp(double(m_figures.total), pdPerFp);
    showEquivalentFp(eq);
    // The figure and its result are written as soon as the box is left.
    guarded([&] { TaskStore(db()).writeFpFigures(m_projectId, pdPerFp, eq); });
}

void TaskBasedScreen::saveProject()
{
    // The figures are taken as the boxes show them, not recomputed from the tasks.
    const double eq = base::val(m_ui->TxtEqFps->text());
    const double pdPerFp = base::val(m_ui->TxtPdFp->text());
    const double effort = base::val(m_ui->txt_totpd->text());
    bool claimed = true;
    if (!guarded([&] {
            data::Transaction transaction(db());
            // If the estimate cannot be claimed, the block returns before commit, and a false
            // claimed stops the save before the confirmation.
            if (!(claimed = claimEstimate()))
                return;
            TaskStore(db()).writeProjectFigures(m_projectId, effort, pdPerFp, eq);
            transaction.commit();
        }) ||
        !claimed)
        return;
    confirmProjectSaved();
    enablePrint(true);
}

void TaskBasedScreen::showEquivalentFp(double value)
{
    m_ui->TxtEqFps->setText(base::plainText(value));
}

} // namespace taskbased
