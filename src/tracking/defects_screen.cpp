/*
 * Drives the defect manager form. Choosing a project loads its modules, phases, the list of its
 * defects and a four-row progress summary. The phases depend on the project's type and the tasks
 * on the chosen phase. Component types are read once, at construction, and sorted without regard
 * to case. Save checks the typed defect, then either adds it or rewrites the defect opened by a
 * double click in the list, and Print sends the register lines to a report. Every database call
 * runs through guarded, and an empty result stops the method. m_projectId gates listing, saving
 * and printing, and m_opened holds the defect being corrected, with 0 or less meaning a new one.
 */
#include "tracking/defects_screen.h"

#include "app/input_helpers.h"
#include "app/labels.h"
#include "base/dates.h"
#include "data/query.h"
#include "tracking/defects_store.h"
#include "tracking/user_projects.h"
#include "ui_defects_screen.h"

#include <QSignalBlocker>

#include <algorithm>

namespace tracking {
namespace {

// Row names of the summary, indexed like the four ProgressCounts that summary() returns.
const char* const kActivities[] = {"Analysis", "Fixing", "Review", "Testing"};

} // namespace

// The signals are connected before the project box is filled, so adding the first project runs
// selectProject. That already fills the phases, but fillPhases runs again below so the phases and
// tasks are filled even when there is no project.
DefectsScreen::DefectsScreen(base::AppContext& context, QWidget* parent)
    : app::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_Def_Summary>())
{
    m_ui->setupUi(this);
    app::limitTyping(m_ui->cmb_mod_name, 50);
    app::limitTyping(m_ui->txt_comp_name, 50);
    app::limitTyping(m_ui->txt_bug_desc, 150);
    app::limitTyping(m_ui->txt_reportedby, 50);
    app::selectAllOnFocus(m_ui->txt_comp_name);
    m_ui->dt_repdt->setDate(m_context.clock().today());
    m_ui->cmd_delete->setEnabled(false);

    connect(m_ui->cmb_projname, &QComboBox::currentIndexChanged, this,
            &DefectsScreen::selectProject);
    connect(m_ui->cmb_phase, &QComboBox::currentIndexChanged, this, &DefectsScreen::fillTasks);
    connect(m_ui->cmd_save_def, &QToolButton::clicked, this, &DefectsScreen::save);
    connect(m_ui->cmd_wbs_rep, &QPushButton::clicked, this, &DefectsScreen::print);
    connect(m_ui->wbslist, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        openForCorrection(item->data(0, Qt::UserRole).toLongLong());
    });

    openConnection();
    const auto empid = guarded([&] { return lookUpUser(m_context, db()); });
    guarded([&] { fill_user_projects(m_ui->cmb_projname, db(), empid ? *empid : 0, messages()); });
    guarded([&] {
        app::fillCombo(m_ui->cmb_comp_type,
                       app::sortedCaseInsensitive(data::column(
                           db(), QStringLiteral("SELECT foc_pm_comp_type FROM tocsz_comp_types"))));
    });
    // The first component type is selected so a new defect never starts with the type blank.
    if (m_ui->cmb_comp_type->count() > 0)
        m_ui->cmb_comp_type->setCurrentIndex(0);
    fillPhases();
    if (m_ui->cmb_projname->count() == 0)
        showDefectSummary();
    app::setlbls(m_context, this, QStringLiteral("def summary"));
}

DefectsScreen::~DefectsScreen() = default;

void DefectsScreen::selectProject()
{
    const QString id = projectIdOf(m_ui->cmb_projname);
    const auto project = guarded([&] { return TrackingStore(db()).project(id); });
    if (!project)
        return;
    // An unknown project only shows the message. m_projectId and m_projectType keep the previous
    // project's values, which are used below.
    if (!*project) {
        messages().info(
            QStringLiteral("Allocation Data integrity affected. contact Administrator"));
    } else {
        m_projectId = (*project)->id;
        m_projectType = (*project)->type;
    }
    const auto modules = guarded([&] { return TrackingStore(db()).wbsModules(m_projectId); });
    // Unlike the change manager, the module list is replaced on each project. If reading the
    // modules fails, the list is emptied.
    app::fillCombo(m_ui->cmb_mod_name, modules ? *modules : QStringList());
    fillPhases();
    fillDefectList();
    showDefectSummary();
}

// Signals from the phase box are blocked while it is refilled, so fillTasks does not run for each
// change of index. It runs once afterwards, for the phase left selected.
void DefectsScreen::fillPhases()
{
    const auto phases = guarded([&] { return TrackingStore(db()).phases(m_projectType); });
    {
        const QSignalBlocker quiet(m_ui->cmb_phase);
        app::fillCombo(m_ui->cmb_phase, phases ? *phases : QStringList());
        if (m_ui->cmb_phase->count() > 0)
            m_ui->cmb_phase->setCurrentIndex(0);
    }
    fillTasks();
}

void DefectsScreen::fillTasks()
{
    const QString phase = m_ui->cmb_phase->currentText();
    const auto tasks = guarded([&] { return TrackingStore(db()).tasks(phase); });
    // The tasks are read even for an empty phase, but the task box is emptied when the phase is
    // empty or the read fails.
    app::fillCombo(m_ui->cmb_task, tasks && !phase.isEmpty() ? *tasks : QStringList());
    if (m_ui->cmb_task->count() > 0)
        m_ui->cmb_task->setCurrentIndex(0);
}

// Rows are numbered from 1 in the store's order, in nine columns. Column 0 carries the stored key
// under Qt::UserRole for the double-click handler, and an invalid date shows as a blank cell.
void DefectsScreen::fillDefectList()
{
    m_ui->wbslist->clear();
    if (m_projectId.isEmpty())
        return;
    const auto defects = guarded([&] { return DefectStore(db()).defects(m_projectId); });
    if (!defects)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(defects->size());
    qint64 number = 0;
    for (const StoredDefect& d : *defects) {
        const DefectEntry& e = d.entry;
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(++number), e.module, e.component, e.type, e.description, e.reportedBy,
            e.reportedOn.isValid() ? base::shortDate(e.reportedOn) : QString(), e.phase, e.task});
        item->setData(0, Qt::UserRole, d.id);
        items << item;
    }
    m_ui->wbslist->addTopLevelItems(items);
}

// If reading the summary fails, the list is left empty. With no project chosen, four rows of zero
// counts are shown.
void DefectsScreen::showDefectSummary()
{
    m_ui->summarylist->clear();
    std::array<ProgressCounts, 4> counts{};
    if (!m_projectId.isEmpty()) {
        const auto summary = guarded([&] { return DefectStore(db()).summary(m_projectId); });
        if (!summary)
            return;
        counts = *summary;
    }
    for (int i = 0; i < 4; ++i) {
        const ProgressCounts& c = counts[i];
        m_ui->summarylist->addTopLevelItem(new QTreeWidgetItem(QStringList{
            QString::number(i + 1), QString::fromLatin1(kActivities[i]), QString::number(c.counted),
            QString::number(c.completed), QString::number(c.underProgress),
            QString::number(c.toBeAllocated), percentCompleted(c)}));
    }
}

// Aggregate initialization: the values must follow DefectEntry's member order, which is module,
// component, type, description, phase, task, reportedBy, reportedOn.
DefectEntry DefectsScreen::entry() const
{
    return {m_ui->cmb_mod_name->currentText(),  m_ui->txt_comp_name->text(),
            m_ui->cmb_comp_type->currentText(), m_ui->txt_bug_desc->text(),
            m_ui->cmb_phase->currentText(),     m_ui->cmb_task->currentText(),
            m_ui->txt_reportedby->text(),       m_ui->dt_repdt->date()};
}

// The first check that fails shows its message and focuses its box, so the order decides which
// message appears. Blank module comes first, then a module over 50 code units, component,
// description, reporter and last the component type.
void DefectsScreen::save()
{
    if (m_ui->cmb_projname->currentText().trimmed().isEmpty() || m_projectId.isEmpty())
        return;
    const DefectEntry e = entry();
    const auto refuse = [this](const char* message, QWidget* box) {
        messages().info(QString::fromLatin1(message));
        box->setFocus();
    };
    if (e.module.trimmed().isEmpty())
        return refuse("Module Name is blank", m_ui->cmb_mod_name);
    if (e.module.size() > 50)
        return refuse("Module Name can not have more than 50 characters", m_ui->cmb_mod_name);
    if (e.component.trimmed().isEmpty())
        return refuse("Component Name is blank", m_ui->txt_comp_name);
    if (e.description.trimmed().isEmpty())
        return refuse("Defect Description is blank", m_ui->txt_bug_desc);
    if (e.reportedBy.trimmed().isEmpty())
        return refuse("Reported By is blank", m_ui->txt_reportedby);
    if (e.type.trimmed().isEmpty())
        return refuse("Component Type is blank", m_ui->cmb_comp_type);

    // An m_opened of 0 or less adds a new defect. Otherwise rewrite returns false when the row it
    // names is gone.
    const qint64 opened = m_opened;
    const auto stored = guarded([&] {
        DefectStore store(db());
        if (opened <= 0) {
            store.add(m_projectId, e);
            return true;
        }
        return store.rewrite(opened, e);
    });
    if (!stored)
        return; // the failure was shown; the boxes keep what was typed
    // The list and summary are refreshed before the rewrite result is checked, so a defect deleted
    // elsewhere also drops out of the list.
    fillDefectList();
    showDefectSummary();
    if (!*stored) {
        // The defect was deleted since it was opened: nothing is stored, the boxes keep
        // what was typed, and the next Save adds it as a new defect.
        m_opened = 0;
        messages().info(QStringLiteral(
            "The defect opened for correction no longer exists. Nothing was stored."));
        return;
    }
    // Only the component, the description and the reporter are cleared. The module, type, phase,
    // task and date stay for the next defect.
    m_ui->txt_comp_name->clear();
    m_ui->txt_bug_desc->clear();
    m_ui->txt_reportedby->clear();
    m_opened = 0;
}

// An id that is not found changes nothing. The phase is set before the task because changing the
// phase index runs fillTasks through the connected signal, so the task is then sought among that
// phase's tasks. The description and date are replaced only when they were stored.
void DefectsScreen::openForCorrection(qint64 id)
{
    const auto found = guarded([&] { return DefectStore(db()).defect(id); });
    if (!found || !*found)
        return;
    const StoredDefect& d = **found;
    m_ui->cmb_mod_name->setEditText(d.entry.module);
    m_ui->txt_comp_name->setText(d.entry.component);
    app::selectIfListed(m_ui->cmb_comp_type, d.entry.type);
    if (d.hasDescription)
        m_ui->txt_bug_desc->setText(d.entry.description);
    if (d.entry.reportedOn.isValid())
        m_ui->dt_repdt->setDate(d.entry.reportedOn);
    app::selectIfListed(m_ui->cmb_phase, d.entry.phase);
    app::selectIfListed(m_ui->cmb_task, d.entry.task);
    m_ui->txt_reportedby->setText(d.entry.reportedBy);
    m_opened = d.id;
}

// The employee names read through TrackingStore are passed with the project to registerLines. The
// report file name matches reportTemplate in the defect register's description.
void DefectsScreen::print()
{
    if (m_projectId.isEmpty())
        return;
    const auto lines = guarded([&] {
        const TrackingStore tracking(db());
        return DefectStore(db()).registerLines(m_projectId, tracking.employeeNames());
    });
    if (!lines)
        return;
    printRegister(m_context, *lines, QStringLiteral("rpt_def_all.rpt"),
                  m_ui->cmb_projname->currentText());
}

} // namespace tracking
