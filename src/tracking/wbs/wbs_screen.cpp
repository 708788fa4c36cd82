/*
 * Runs the work breakdown screen. It fills the project, phase, task, attribute and component type
 * lists, saves element definitions, lists the chosen project's elements and its progress per kind
 * of work, and prints the register. The constructor builds the controls, connects them and then
 * loads, so selecting the opening project during load already reaches projectChosen. projectChosen
 * sets m_projectId, m_technique and m_projectType, which the list, progress, save, edit and print
 * steps read; while m_projectId is empty those steps do nothing. Lists are refilled under signal
 * blockers and then selected explicitly when a dependent list must follow.
 */
#include "tracking/wbs/wbs_screen.h"

#include "base/numbers.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "kit/report_list.h"
#include "tracking/tracking_store.h"
#include "tracking/user_projects.h"
#include "tracking/wbs/wbs_store.h"
#include "ui_wbs_screen.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

namespace wbs {
namespace {

// Size and effort accept at most 6 typed characters.
constexpr int kNumberLength = 6;
const QString kTemplate = QStringLiteral("rpt_wbs_all.rpt");

// Fills a list without letting it report the selections it makes while filling.
void fillQuietly(QComboBox* box, const QStringList& items)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    // With index -1 the box has no selection, so a later setCurrentIndex(0) is a real change and
    // emits currentIndexChanged.
    box->setCurrentIndex(-1);
}

QString numberText(double value)
{
    return base::plainText(value);
}

} // namespace

WbsScreen::WbsScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_wbs_summary>())
{
    m_ui->setupUi(this);
    setUpControls();
    // Connections come before load so that the selections load makes run projectChosen and
    // fillTasks.
    connectControls();
    load();
}

WbsScreen::~WbsScreen() = default;

void WbsScreen::setUpControls()
{
    for (QLineEdit* box : {m_ui->txt_size, m_ui->txt_effort}) {
        kit::attachSinglePointFilter(box);
        kit::limitTyping(box, kNumberLength);
    }
    kit::limitTyping(m_ui->txt_comp_name, kModuleLength);
    // The filter entries follow kWorks, so an entry's index is the kWorks index fill_element_list
    // uses.
    for (Work work : kWorks)
        m_ui->cmb_filter->addItem(workName(work));
    m_ui->cmb_filter->setCurrentIndex(-1);
    for (QTreeWidget* list : {m_ui->summarylist, m_ui->wbslist}) {
        kit::makeReportList(list);
        list->header()->setStretchLastSection(true);
        list->setColumnWidth(0, 64);
    }
    // The progress list keeps the kWorks row order that show_progress writes.
    m_ui->summarylist->setSortingEnabled(false);
    m_ui->summarylist->setColumnWidth(1, 120);
    for (int c : {1, 2})
        m_ui->wbslist->setColumnWidth(c, 160);
}

void WbsScreen::connectControls()
{
    connect(m_ui->cmb_projname, &QComboBox::currentIndexChanged, this, &WbsScreen::projectChosen);
    connect(m_ui->cmb_phase, &QComboBox::currentIndexChanged, this, [this] { fillTasks(); });
    // fill_element_list queries the database, hence the guarded call here; fillTasks guards
    // itself.
    connect(m_ui->cmb_filter, &QComboBox::currentIndexChanged, this,
            [this] { guarded([&] { fill_element_list(); }); });
    connect(m_ui->cmd_save_def, &QPushButton::clicked, this, &WbsScreen::saveElement);
    connect(m_ui->wbslist, &QTreeWidget::itemDoubleClicked, this, &WbsScreen::editElement);
    connect(m_ui->cmd_wbs_rep, &QPushButton::clicked, this, &WbsScreen::printRegister);
}

void WbsScreen::load()
{
    openConnection();
    // m_empid keeps its initial 0 unless the lookup completes.
    guarded([&] { m_empid = tracking::lookUpUser(m_context, db()); });
    m_ui->cmd_delete->setEnabled(false);
    guarded([&] {
        const QString opening = tracking::openingProject(m_context, db(), m_empid,
                                                         QStringLiteral("tocsz_pro_component"),
                                                         QStringLiteral("foc_wbs_id"));
        // The opening project is selected when listed, and that selection emits the change that
        // runs projectChosen.
        tracking::fill_user_projects(m_ui->cmb_projname, db(), m_empid, messages(), false, opening);
    });
    guarded([&] {
        const WbsStore store(db());
        for (auto [box, items] : {std::pair{m_ui->cmb_attr, store.attributes()},
                                  std::pair{m_ui->cmb_comp_type, store.componentTypes()}}) {
            // Attribute and component type lists are sorted ignoring case and start on their first
            // entry when not empty.
            fillQuietly(box, kit::sortedCaseInsensitive(items));
            if (box->count() > 0)
                box->setCurrentIndex(0);
        }
        // fillPhases reads m_projectType, which projectChosen has set if a project was selected
        // above.
        fillPhases();
    });
    kit::setlbls(m_context, this, QStringLiteral("wbs summary"));
}

void WbsScreen::projectChosen(int index)
{
    // A box without selection gives index -1, and nothing is loaded then.
    if (index < 0)
        return;
    // The project is remembered before it is read, so the next tracking screen opens on it even if
    // the read fails.
    tracking::rememberProject(m_context, tracking::projectIdOf(m_ui->cmb_projname));
    guarded([&] {
        const WbsStore store(db());
        const std::optional<tracking::TrackingStore::Project> project =
            tracking::TrackingStore(db()).project(tracking::projectIdOf(m_ui->cmb_projname));
        // An allocated id with no project row leaves the previous project's fields and lists as
        // they were.
        if (!project) {
            messages().info(
                QStringLiteral("Allocation Data integrity affected. contact Administrator"));
            return;
        }
        // These fields are set before the fills below because each of those fills reads them.
        m_technique = project->technique;
        m_projectId = project->id;
        m_projectType = project->type;
        fillModules(store);
        fillPhases();
        fill_element_list();
        show_progress();
    });
}

void WbsScreen::fillModules(const WbsStore& store)
{
    // Emptied first, so that no other project's modules are offered.
    QStringList modules = store.estimateModules(m_technique, m_projectId);
    // Modules of the WBS table not already offered by the estimate are appended. Estimate modules
    // A, B and WBS modules B, C give A, B, C.
    for (const QString& module : tracking::TrackingStore(db()).wbsModules(m_projectId))
        if (!modules.contains(module))
            modules << module;
    const QSignalBlocker quiet(m_ui->cmb_mod_name);
    // clear() also empties the edit text, so the typed text is saved here and put back.
    const QString typed = m_ui->cmb_mod_name->currentText();
    m_ui->cmb_mod_name->clear();
    m_ui->cmb_mod_name->addItems(modules);
    m_ui->cmb_mod_name->setCurrentIndex(-1);
    m_ui->cmb_mod_name->setEditText(typed);
}

void WbsScreen::fillPhases()
{
    fillQuietly(m_ui->cmb_phase, tracking::TrackingStore(db()).phases(m_projectType));
    // With no phases no signal fires, so fillTasks is called directly to empty the task list.
    if (m_ui->cmb_phase->count() > 0)
        m_ui->cmb_phase->setCurrentIndex(0); // fills the tasks
    else
        fillTasks();
}

void WbsScreen::fillTasks()
{
    guarded([&] {
        const QString phase = m_ui->cmb_phase->currentText();
        fillQuietly(m_ui->cmb_task,
                    phase.isEmpty() ? QStringList() : tracking::TrackingStore(db()).tasks(phase));
        if (m_ui->cmb_task->count() > 0)
            m_ui->cmb_task->setCurrentIndex(0);
    });
}

void WbsScreen::fill_element_list()
{
    // The first fill finds the filter unselected. It is set to Construction under a blocker, since
    // its change signal would call this method again.
    if (m_ui->cmb_filter->currentIndex() < 0) {
        const QSignalBlocker quiet(m_ui->cmb_filter);
        m_ui->cmb_filter->setCurrentIndex(0);
    }
    const Work filter = kWorks[static_cast<size_t>(m_ui->cmb_filter->currentIndex())];
    QTreeWidget* list = m_ui->wbslist;
    // Sorting is off while rows are added. After the rows are sorted on column 0 to restore the
    // stored order, sorting is turned back on.
    list->setSortingEnabled(false);
    list->clear();
    if (m_projectId.isEmpty())
        return;
    const QList<Element> elements = WbsStore(db()).elements(m_projectId, filter);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(elements.size());
    int number = 0;
    for (const Element& e : elements) {
        auto* row = new kit::ListRow(QStringList{QString::number(++number), e.module, e.component,
                                                 e.type, e.attribute, numberText(e.size),
                                                 numberText(e.effort), e.phase, e.task});
        // Number, size and effort get numeric sort keys alongside their text.
        row->setSortKey(0, number);
        row->setSortKey(5, e.size);
        row->setSortKey(6, e.effort);
        rows << row;
    }
    list->addTopLevelItems(rows);
    list->sortItems(0, Qt::AscendingOrder);
    list->setSortingEnabled(true);
}

void WbsScreen::show_progress()
{
    QTreeWidget* list = m_ui->summarylist;
    list->clear();
    if (m_projectId.isEmpty())
        return;
    const auto progress = WbsStore(db()).progress(m_projectId);
    // One row per kind of work, numbered 1 to 4, taken from progress[i] in kWorks order.
    for (size_t i = 0; i < kWorks.size(); ++i) {
        const tracking::ProgressCounts& p = progress[i];
        new QTreeWidgetItem(
            list,
            QStringList{QString::number(i + 1), workName(kWorks[i]), QString::number(p.counted),
                        QString::number(p.completed), QString::number(p.underProgress),
                        QString::number(p.toBeAllocated), tracking::percentCompleted(p)});
    }
}

QWidget* WbsScreen::boxOf(Box box) const
{
    switch (box) {
    case Box::Module:
        return m_ui->cmb_mod_name;
    case Box::Component:
        return m_ui->txt_comp_name;
    case Box::Size:
        return m_ui->txt_size;
    case Box::Effort:
        return m_ui->txt_effort;
    case Box::Attribute:
        return m_ui->cmb_attr;
    }
    return nullptr;
}

void WbsScreen::saveElement()
{
    if (m_projectId.isEmpty())
        return;
    const Entry entry{m_ui->cmb_mod_name->currentText(), m_ui->txt_comp_name->text(),
                      m_ui->txt_size->text(), m_ui->txt_effort->text(),
                      m_ui->cmb_attr->currentText()};
    // The first refusal is shown and its box takes the focus; nothing is saved.
    if (const std::optional<Refusal> refusal = checkEntry(entry)) {
        messages().info(refusal->message);
        boxOf(refusal->box)->setFocus();
        return;
    }
    // Type, phase, task and the flags are not checked. Saving an element with the same module,
    // component, phase and task as a stored one overwrites that row's other values.
    Element e;
    e.module = entry.module;
    e.component = entry.component;
    e.type = m_ui->cmb_comp_type->currentText();
    e.attribute = entry.attribute;
    e.size = base::val(entry.size);
    e.effort = base::val(entry.effort);
    e.phase = m_ui->cmb_phase->currentText();
    e.task = m_ui->cmb_task->currentText();
    e.review = m_ui->chk_rev->isChecked();
    e.unitTesting = m_ui->chk_ut->isChecked();
    e.integration = m_ui->chk_int->isChecked();
    const bool saved = guarded([&] {
        WbsStore store(db());
        store.save(m_projectId, e);
        fill_element_list();
        show_progress();
        // A new attribute is offered from the next opening on.
        if (!store.hasAttribute(e.attribute))
            store.addAttribute(e.attribute);
    });
    if (!saved)
        return;
    confirmSaved(QStringLiteral("the element %1").arg(e.component));
    // Only size, effort and the three flags are cleared; module, component, attribute, phase and
    // task stay for the next element.
    m_ui->txt_size->clear();
    m_ui->txt_effort->clear();
    for (QCheckBox* flag : {m_ui->chk_rev, m_ui->chk_ut, m_ui->chk_int})
        flag->setChecked(false);
}

void WbsScreen::editElement(QTreeWidgetItem* item)
{
    if (!item || m_projectId.isEmpty())
        return;
    // Columns 1, 2, 7 and 8 of a row hold module, component, phase and task, the key fields
    // besides the project.
    Element key;
    key.module = item->text(1);
    key.component = item->text(2);
    key.phase = item->text(7);
    key.task = item->text(8);
    const auto found = guarded([&] { return WbsStore(db()).find(m_projectId, key); });
    // found is empty when the guarded lookup did not complete, and it holds an empty optional when
    // no row matches.
    if (!found || !*found)
        return;
    const Element& e = **found;
    m_ui->cmb_mod_name->setEditText(e.module);
    m_ui->txt_comp_name->setText(e.component);
    kit::selectIfListed(m_ui->cmb_comp_type, e.type);
    // setEditText shows the attribute even when it is not among the listed ones.
    m_ui->cmb_attr->setEditText(e.attribute);
    m_ui->txt_size->setText(numberText(e.size));
    m_ui->txt_effort->setText(numberText(e.effort));
    m_ui->chk_rev->setChecked(e.review);
    m_ui->chk_ut->setChecked(e.unitTesting);
    m_ui->chk_int->setChecked(e.integration);
    kit::selectIfListed(m_ui->cmb_phase, e.phase); // refills the tasks
    // The task is selected after the phase because a phase change refills the task list.
    kit::selectIfListed(m_ui->cmb_task, e.task);
}

void WbsScreen::printRegister()
{
    if (m_projectId.isEmpty())
        return;
    // Employee names are read once and used for every line. If the guarded call does not complete,
    // lines is empty and nothing is printed.
    const auto lines = guarded([&] {
        const tracking::EmployeeNames names = tracking::TrackingStore(db()).employeeNames();
        QList<tracking::RegisterLine> out;
        for (const ElementProgress& element : WbsStore(db()).registerElements(m_projectId))
            out << registerLine(element, names);
        return out;
    });
    // The project's shown name, not its id, goes to the report as its project parameter.
    if (lines)
        tracking::printRegister(m_context, *lines, kTemplate, m_ui->cmb_projname->currentText());
}

} // namespace wbs
