/*
 * A Qt screen for one day's timesheet of the signed-in employee. The constructor builds the form,
 * connects the controls and loads the frozen date, today's date, the user's projects and the
 * stored periods. Adding, replacing and deleting rows only changes m_rows, which is kept in start
 * order and redrawn into the tree after each change. saveDay then rewrites the whole day in one
 * transaction. Choosing a project fills the module, component and phase lists, and choosing a
 * phase fills the tasks. m_editing holds the 1-based number of the row opened by a double-click,
 * or 0.
 */
#include "tracking/timesheet/timesheet_screen.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "tracking/timesheet/timesheet.h"
#include "tracking/timesheet/timesheet_store.h"
#include "tracking/tracking_store.h"
#include "tracking/user_projects.h"
#include "ui_timesheet_screen.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

namespace timesheet {
namespace {

const QString kTimeFormat = QStringLiteral("HH:mm");
const QString kFrozenMessage =
    QStringLiteral("Selected date is before frozen date. Select another date");

// Whole minutes only: a picker set from code may carry seconds.
QTime wholeMinutes(const QTime& t)
{
    // The seconds and milliseconds are dropped, so 09:15:42 becomes 09:15 and times compare and
    // print by the minute.
    return QTime(t.hour(), t.minute());
}

QTime readTime(const QString& text)
{
    // Stored times may or may not be zero-padded and may carry seconds. The formats are tried in
    // turn and the first that parses wins. A text none can read gives an invalid time, which
    // callers check.
    for (const char* format : {"HH:mm", "H:mm", "HH:mm:ss"}) {
        const QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(format));
        if (t.isValid())
            return wholeMinutes(t);
    }
    return {};
}

// The lists of this screen are sorted without regard to letter case.
void insertSorted(QComboBox* box, const QString& text)
{
    // This is a linear scan to the first item that sorts after `text`, so ties go after the
    // existing item. Inserting "alpha" into [Alpha, beta] compares equal to "Alpha", stops at
    // "beta" and gives [Alpha, alpha, beta].
    int at = 0;
    while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    box->insertItem(at, text);
}

// Adds the entries no entry equals yet; the list keeps what it held.
void addMissing(QComboBox* box, const QStringList& items)
{
    // Signals are blocked so that inserting and reselecting fire no selection handlers.
    const QSignalBlocker quiet(box);
    const int selected = box->currentIndex();
    const QString current = box->currentText();
    for (const QString& item : items)
        if (box->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            insertSorted(box, item);
    // Insertions shift the indexes, so the earlier selection is found again by its text. A list
    // with no selection before has none after.
    box->setCurrentIndex(
        selected < 0 ? -1 : box->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void refill(QComboBox* box, QStringList items)
{
    // The items are sorted first and added in one go. The index is left at -1 so that the caller
    // chooses what to select. The blocker keeps the clear and the fill from reaching handlers such
    // as fillTasks.
    items = kit::sortedCaseInsensitive(std::move(items));
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
}

} // namespace

TimesheetScreen::TimesheetScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_timesheet>())
{
    // setupUi must run first because every later step works on the widgets it creates.
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

TimesheetScreen::~TimesheetScreen() = default;

void TimesheetScreen::setUpControls()
{
    m_ui->dt_fromtime->setTime(QTime(9, 0));
    m_ui->dt_totime->setTime(QTime(10, 0));
    QTreeWidget* list = m_ui->Lsw_Timesheet;
    // The list stays in the order of the start times: the overlap check compares
    // neighbours, and the row numbers of its messages are the list's.
    list->setSortingEnabled(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setUniformRowHeights(true);
    // Inert header sections keep the user from changing how the list is shown while it stays in
    // start order.
    list->header()->setSectionsClickable(false);
    list->setColumnWidth(0, 50);
    for (int c = 1; c <= 5; ++c)
        list->setColumnWidth(c, 150);
}

void TimesheetScreen::connectControls()
{
    connect(m_ui->dt_seldt, &QDateEdit::dateChanged, this, [this] { load_day(); });
    // The index is -1 when the list is cleared or loses its selection. Only a real choice loads
    // the project's lists.
    connect(m_ui->cmbprojectname, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            projectChosen();
    });
    // A change of phase, whether made by the user or by code, refills the task list.
    connect(m_ui->cmbactivitytm, &QComboBox::currentIndexChanged, this, [this] { fillTasks(); });
    connect(m_ui->cmdsavetime, &QPushButton::clicked, this, &TimesheetScreen::addOrReplace);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &TimesheetScreen::deleteRow);
    connect(m_ui->cmd_savets, &QPushButton::clicked, this, &TimesheetScreen::saveDay);
    connect(m_ui->Lsw_Timesheet, &QTreeWidget::itemClicked, this, &TimesheetScreen::rowClicked);
    connect(m_ui->Lsw_Timesheet, &QTreeWidget::itemDoubleClicked, this,
            &TimesheetScreen::rowDoubleClicked);
}

void TimesheetScreen::load()
{
    openConnection();
    showFrozenDate();
    {
        // The date is set with signals blocked because m_empid is not yet known at this point.
        // load_day runs explicitly further down, once it is.
        const QSignalBlocker quiet(m_ui->dt_seldt);
        m_ui->dt_seldt->setDate(m_context.clock().today());
    }
    // This screen works for the user's employee id directly (no look-up, no message).
    m_empid = m_context.user.empid;
    guarded([&] {
        tracking::fill_user_projects(m_ui->cmbprojectname, db(), m_empid, messages(), true);
    });
    load_day();
    kit::setlbls(m_context, this, QStringLiteral("timesheet"));
}

void TimesheetScreen::showFrozenDate()
{
    guarded([&] {
        TimesheetStore store(db());
        const std::optional<QDate> stored = store.frozenDate();
        // An unreadable stored date makes m_frozen invalid. In that case no day counts as frozen
        // and the label stays blank.
        if (stored) {
            m_frozen = *stored;
        } else {
            // The first opening fixes the frozen date; it never moves afterwards.
            m_frozen = defaultFrozenDate(m_context.clock().today());
            store.addFrozenDate(m_frozen);
        }
    });
    m_ui->lblfrozen->setText(frozenText(m_frozen));
}

void TimesheetScreen::projectChosen()
{
    guarded([&] {
        const tracking::TrackingStore store(db());
        // A project missing from the project table stops here, and the lists filled for the
        // previous project stay as they were.
        const auto project = store.project(tracking::projectIdOf(m_ui->cmbprojectname));
        if (!project) {
            messages().info(
                QStringLiteral("Allocation Data integrity affected. contact Administrator"));
            return;
        }
        m_projectId = project->id;
        m_projectType = project->type;
        // Modules and components of earlier projects stay in their lists.
        addMissing(m_ui->cmb_module, store.wbsModules(m_projectId));
        // The first entry is picked only when nothing is selected, so a module chosen earlier
        // stays chosen.
        if (m_ui->cmb_module->currentIndex() < 0 && m_ui->cmb_module->count() > 0)
            m_ui->cmb_module->setCurrentIndex(0);
        // Phases depend on the project type, so they are replaced rather than merged.
        refill(m_ui->cmbactivitytm, store.phases(m_projectType));
        // refill left the index at -1, so selecting 0 is a real change and reaches fillTasks. With
        // no phases, fillTasks is called directly so the old tasks are cleared.
        if (m_ui->cmbactivitytm->count() > 0)
            m_ui->cmbactivitytm->setCurrentIndex(0); // fills the tasks
        else
            fillTasks();
        addMissing(m_ui->cmb_component, store.wbsComponents(m_projectId));
        if (m_ui->cmb_component->currentIndex() < 0 && m_ui->cmb_component->count() > 0)
            m_ui->cmb_component->setCurrentIndex(0);
    });
}

void TimesheetScreen::fillTasks()
{
    guarded([&] {
        const QString phase = m_ui->cmbactivitytm->currentText();
        // An empty phase gives an empty task list without running a query.
        refill(m_ui->cmb_task,
               phase.isEmpty() ? QStringList() : tracking::TrackingStore(db()).tasks(phase));
        if (m_ui->cmb_task->count() > 0)
            m_ui->cmb_task->setCurrentIndex(0);
    });
}

void TimesheetScreen::load_day()
{
    // Unsaved rows go without a question; whatever was being edited ends with them.
    m_rows.clear();
    m_editing = 0;
    // Delete stays off until a row is clicked again.
    m_ui->cmd_delete->setEnabled(false);
    guarded([&] {
        // Readable stored times are normalised to "HH:mm". An unreadable one is shown as stored,
        // with a blank duration.
        for (const StoredPeriod& p : TimesheetStore(db()).day(m_empid, m_ui->dt_seldt->date())) {
            const QTime from = readTime(p.from);
            const QTime to = readTime(p.to);
            Row row{p.projectId,
                    p.projectName,
                    p.module,
                    p.component,
                    p.phase,
                    p.task,
                    from.isValid() ? from.toString(kTimeFormat) : p.from,
                    to.isValid() ? to.toString(kTimeFormat) : p.to,
                    from.isValid() && to.isValid() ? durationText(from, to) : QString()};
            m_rows << row;
        }
    });
    showRows();
    show_total_time();
}

void TimesheetScreen::showRows()
{
    // Sorting the texts works because "HH:mm" is zero-padded, so "09:30" < "10:00". stable_sort
    // keeps rows with the same start in their current order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.from < b.from; });
    QTreeWidget* list = m_ui->Lsw_Timesheet;
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        // The first column is the 1-based position, the same number the overlap messages and
        // m_editing use.
        items << new QTreeWidgetItem(QStringList{QString::number(i + 1), r.projectName, r.module,
                                                 r.component, r.phase, r.task, r.from, r.to,
                                                 r.duration});
    }
    // The items are built first and added in one call, and the tree takes ownership of them.
    list->addTopLevelItems(items);
}

void TimesheetScreen::show_total_time()
{
    QStringList cells;
    for (const Row& r : m_rows)
        cells << r.duration;
    m_ui->lbltotaltime->setText(totalText(cells));
}

// Each overlapping pair gets its own message. The result is true when any pair was found.
bool TimesheetScreen::check_overlaps()
{
    QList<Period> periods;
    for (const Row& r : m_rows)
        periods << Period{r.from, r.to};
    const QList<int> found = overlaps(periods);
    for (int row : found)
        messages().info(overlapMessage(row));
    m_overlapping = !found.isEmpty();
    return m_overlapping;
}

int TimesheetScreen::selectedRow() const
{
    // A current item that is not selected counts as no selection, so nothing is deleted.
    QTreeWidgetItem* item = m_ui->Lsw_Timesheet->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return m_ui->Lsw_Timesheet->indexOfTopLevelItem(item);
}

bool TimesheetScreen::refuseFrozenDay()
{
    if (!isFrozen(m_ui->dt_seldt->date(), m_frozen))
        return false;
    messages().info(kFrozenMessage);
    return true;
}

void TimesheetScreen::addOrReplace()
{
    if (refuseFrozenDay())
        return;
    // The lists are checked in this order, so the first blank one gets the message and the focus.
    const std::pair<QComboBox*, const char*> required[] = {
        {m_ui->cmbprojectname, "Project Name is blank"},
        {m_ui->cmb_module, "Module Name is blank"},
        {m_ui->cmb_component, "Component Name is blank"},
        {m_ui->cmbactivitytm, "Phase Name is blank"},
        {m_ui->cmb_task, "Task Name is blank"}};
    for (const auto& [box, message] : required)
        if (box->currentText().trimmed().isEmpty()) {
            messages().info(QString::fromLatin1(message));
            box->setFocus();
            return;
        }
    const QTime from = wholeMinutes(m_ui->dt_fromtime->time());
    const QTime to = wholeMinutes(m_ui->dt_totime->time());
    // Both times are already cut to whole minutes, so 10:00:10 to 10:00:50 counts as equal and is
    // refused.
    if (to <= from) {
        messages().info(QStringLiteral("To Time should be greater than From Time"));
        m_ui->dt_totime->setFocus();
        return;
    }
    const Row row{tracking::projectIdOf(m_ui->cmbprojectname),
                  m_ui->cmbprojectname->currentText(),
                  m_ui->cmb_module->currentText(),
                  m_ui->cmb_component->currentText(),
                  m_ui->cmbactivitytm->currentText(),
                  m_ui->cmb_task->currentText(),
                  from.toString(kTimeFormat),
                  to.toString(kTimeFormat),
                  durationText(from, to)};
    // The row opened by a double-click is replaced, whichever row was clicked since;
    // with none opened the period is added.
    const qsizetype opened = m_editing - 1;
    // Every path that changes or reorders m_rows resets m_editing: adding, replacing, deleting and
    // loading a day. The stored index therefore still names the row that was opened.
    if (opened >= 0 && opened < m_rows.size())
        m_rows[opened] = row;
    else
        m_rows << row;
    // Re-sorting first puts a new or changed row in its start position, which the neighbour-based
    // overlap check depends on.
    showRows();
    m_editing = 0;
    show_total_time();
    // Overlaps are only reported here and the row stays; they stop the save, not the edit.
    check_overlaps();
}

void TimesheetScreen::rowClicked(QTreeWidgetItem* item)
{
    // Delete is enabled only for a clicked row that shows a project name.
    m_ui->cmd_delete->setEnabled(item && !m_rows.isEmpty() && !item->text(1).trimmed().isEmpty());
}

void TimesheetScreen::rowDoubleClicked(QTreeWidgetItem* item)
{
    const int index = item ? m_ui->Lsw_Timesheet->indexOfTopLevelItem(item) : -1;
    // The tree's index matches m_rows because showRows builds the tree from m_rows in the same
    // order.
    if (index < 0 || m_rows.isEmpty() || m_rows[index].projectName.trimmed().isEmpty())
        return;
    const Row row = m_rows[index];
    m_editing = index + 1;
    // The entry of the row's project (by id when two projects share the name); the
    // project selection runs also when that entry is already the current one.
    QComboBox* projects = m_ui->cmbprojectname;
    int entry = projects->findData(row.projectId);
    if (entry < 0 || projects->itemText(entry) != row.projectName)
        entry = projects->findText(row.projectName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0) {
        {
            // With signals blocked, projectChosen runs exactly once, called directly below, and
            // never a second time through the signal.
            const QSignalBlocker quiet(projects);
            projects->setCurrentIndex(entry);
        }
        projectChosen();
    }
    // These come after projectChosen, which adds the project's modules and components and refills
    // its phases, so the row's values can be found.
    kit::selectIfListed(m_ui->cmb_module, row.module);
    kit::selectIfListed(m_ui->cmb_component, row.component);
    kit::selectIfListed(m_ui->cmbactivitytm, row.phase); // refills the tasks
    // The task is chosen after the phase, because changing the phase refills the task list.
    kit::selectIfListed(m_ui->cmb_task, row.task);
    m_ui->dt_fromtime->setTime(readTime(row.from));
    m_ui->dt_totime->setTime(readTime(row.to));
}

void TimesheetScreen::deleteRow()
{
    if (refuseFrozenDay() || m_rows.isEmpty())
        return;
    const bool yes =
        messages().ask(QStringLiteral("Are You sure to delete the selected Item?"),
                       base::MessageService::Buttons::YesNo) == base::MessageService::Answer::Yes;
    // Whatever the answer, delete is turned off and the opened row is forgotten, so a later add
    // appends.
    m_ui->cmd_delete->setEnabled(false);
    m_editing = 0;
    if (!yes)
        return;
    // The removed row is the selected one, which may differ from a row opened by a double-click.
    // With nothing selected, nothing is removed.
    const int selected = selectedRow();
    if (selected < 0)
        return;
    m_rows.removeAt(selected);
    showRows();
    show_total_time();
}

void TimesheetScreen::saveDay()
{
    // Overlaps are checked first and reported even on a frozen day. A frozen day then returns
    // without a message.
    if (check_overlaps())
        return;
    // A frozen day is never rewritten.
    const QDate day = m_ui->dt_seldt->date();
    if (isFrozen(day, m_frozen))
        return;
    QList<NewPeriod> periods;
    // Rows without a project name are left out. The hours are read back from the duration text and
    // so carry its 2-decimal rounding.
    for (const Row& r : m_rows)
        if (!r.projectName.trimmed().isEmpty())
            periods << NewPeriod{r.projectId, r.module, r.component, r.phase,
                                 r.task,      r.from,   r.to,        base::val(r.duration)};
    // The delete and the inserts share one transaction, and an exception skips the commit. The
    // confirmation follows only when guarded returns true.
    const bool saved = guarded([&] {
        data::Transaction transaction(db());
        TimesheetStore(db()).replaceDay(m_empid, day, periods);
        transaction.commit();
    });
    if (saved)
        confirmSaved(QStringLiteral("the timesheet of %1").arg(base::shortDate(day)));
}

} // namespace timesheet
