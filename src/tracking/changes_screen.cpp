/*
 * Drives the change manager form. Choosing a project loads its modules, the categories, the list
 * of its requests and a three-row progress summary. Save checks the typed request, then either
 * adds it or rewrites the request opened by a double click in the list. Print sends the project's
 * register lines to a report. Every database call runs through guarded, and a method stops when
 * guarded gives an empty result, because the failure has already been shown. m_projectId, set by
 * selectProject, gates listing, summary, saving and printing. m_opened holds the key of the
 * request being edited, and 0 or less means a new request.
 */
#include "tracking/changes_screen.h"

#include "app/input_helpers.h"
#include "app/labels.h"
#include "base/dates.h"
#include "tracking/changes_store.h"
#include "tracking/user_projects.h"
#include "ui_changes_screen.h"

namespace tracking {
namespace {

// Row names of the summary, indexed like the three ProgressCounts that summary() returns.
const char* const kStages[] = {"Analysis", "Fixing", "Testing"};

} // namespace

// The signals are connected before the project box is filled. Adding the first project therefore
// changes the current index and runs selectProject. The list filter stays hidden and disabled,
// Delete stays disabled, and the request date starts at today.
ChangesScreen::ChangesScreen(base::AppContext& context, QWidget* parent)
    : app::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_Chm_Summary>())
{
    m_ui->setupUi(this);
    m_ui->lbl_list->hide();
    m_ui->cmb_filter->hide();
    m_ui->cmb_filter->setEnabled(false);
    app::limitTyping(m_ui->txt_chmid, 50);
    app::limitTyping(m_ui->cmb_mod_name, 50);
    app::limitTyping(m_ui->txt_reportedby, 50);
    app::limitTyping(m_ui->txt_bug_desc, 150);
    m_ui->dt_repdt->setDate(m_context.clock().today());
    m_ui->cmd_delete->setEnabled(false);

    connect(m_ui->cmb_projname, &QComboBox::currentIndexChanged, this,
            &ChangesScreen::selectProject);
    connect(m_ui->cmb_filter, &QComboBox::currentIndexChanged, this,
            &ChangesScreen::fillChangeList);
    connect(m_ui->cmd_save_def, &QToolButton::clicked, this, &ChangesScreen::save);
    connect(m_ui->cmd_wbs_rep, &QPushButton::clicked, this, &ChangesScreen::print);
    connect(m_ui->wbslist, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        openForEditing(item->data(0, Qt::UserRole).toLongLong());
    });

    openConnection();
    // When the user cannot be looked up, 0 is passed as the employee id.
    const auto empid = guarded([&] { return lookUpUser(m_context, db()); });
    guarded([&] { fill_user_projects(m_ui->cmb_projname, db(), empid ? *empid : 0, messages()); });
    // With no project, selectProject never runs, so the summary is drawn here with all counts at
    // zero.
    if (m_ui->cmb_projname->count() == 0)
        showChangeSummary();
    app::setlbls(m_context, this, QStringLiteral("chm summary"));
}

ChangesScreen::~ChangesScreen() = default;

void ChangesScreen::selectProject()
{
    const QString id = projectIdOf(m_ui->cmb_projname);
    const auto project = guarded([&] { return TrackingStore(db()).project(id); });
    if (!project)
        return;
    // An unknown project only shows the message. m_projectId keeps the previous project, whose
    // modules, list and summary are then loaded again below.
    if (!*project)
        messages().info(
            QStringLiteral("Allocation Data integrity affected. contact Administrator"));
    else
        m_projectId = (*project)->id;

    // Modules and categories pile up across the projects chosen: a module is added
    // only when the list does not hold it yet, the categories every time.
    if (const auto modules = guarded([&] { return TrackingStore(db()).wbsModules(m_projectId); }))
        for (const QString& module : *modules)
            if (m_ui->cmb_mod_name->findText(module, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                m_ui->cmb_mod_name->addItem(module);
    fillChangeList();
    // Categories are appended on every call, so choosing projects twice lists each category twice.
    // The first one is selected only when nothing is selected yet.
    if (const auto categories = guarded([&] { return ChangeStore(db()).categories(); }))
        m_ui->cmb_cats->addItems(*categories);
    if (m_ui->cmb_cats->currentIndex() < 0 && m_ui->cmb_cats->count() > 0)
        m_ui->cmb_cats->setCurrentIndex(0);
    showChangeSummary();
}

// Rows are numbered from 1 in the store's order; three requests give rows 1, 2 and 3. Column 0
// carries the stored key under Qt::UserRole for the double-click handler. An invalid date shows as
// a blank cell.
void ChangesScreen::fillChangeList()
{
    m_ui->wbslist->clear();
    if (m_projectId.isEmpty())
        return;
    const auto changes = guarded([&] { return ChangeStore(db()).changes(m_projectId); });
    if (!changes)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(changes->size());
    qint64 number = 0;
    for (const StoredChange& c : *changes) {
        const ChangeEntry& e = c.entry;
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(++number), e.requestId, e.module, e.description, e.requestedBy,
            e.requestedOn.isValid() ? base::shortDate(e.requestedOn) : QString(), e.category});
        item->setData(0, Qt::UserRole, c.id);
        items << item;
    }
    m_ui->wbslist->addTopLevelItems(items);
}

// If reading the summary fails, the list is left empty. With no project chosen, three rows of zero
// counts are shown.
void ChangesScreen::showChangeSummary()
{
    m_ui->summarylist->clear();
    std::array<ProgressCounts, 3> counts{};
    if (!m_projectId.isEmpty()) {
        const auto summary = guarded([&] { return ChangeStore(db()).summary(m_projectId); });
        if (!summary)
            return;
        counts = *summary;
    }
    for (int i = 0; i < 3; ++i) {
        const ProgressCounts& c = counts[i];
        m_ui->summarylist->addTopLevelItem(new QTreeWidgetItem(QStringList{
            QString::number(i + 1), QString::fromLatin1(kStages[i]), QString::number(c.counted),
            QString::number(c.completed), QString::number(c.underProgress),
            QString::number(c.toBeAllocated), percentCompleted(c, QStringLiteral(" "))}));
    }
}

// Aggregate initialization: the values must follow ChangeEntry's member order, which is requestId,
// module, description, requestedBy, requestedOn, category.
ChangeEntry ChangesScreen::entry() const
{
    return {m_ui->txt_chmid->text(),
            m_ui->cmb_mod_name->currentText(),
            m_ui->txt_bug_desc->toPlainText(),
            m_ui->txt_reportedby->text(),
            m_ui->dt_repdt->date(),
            m_ui->cmb_cats->currentText()};
}

// The checks run in a fixed order, and the first one that fails shows its message and puts the
// focus in its box. For example, a blank module stops Save with "Module Name is blank" even when
// the id is also blank. The 50-character limit counts QString code units.
void ChangesScreen::save()
{
    if (m_ui->cmb_projname->currentText().trimmed().isEmpty() || m_projectId.isEmpty())
        return;
    const ChangeEntry e = entry();
    const auto refuse = [this](const char* message, QWidget* box) {
        messages().info(QString::fromLatin1(message));
        box->setFocus();
    };
    if (e.module.trimmed().isEmpty())
        return refuse("Module Name is blank", m_ui->cmb_mod_name);
    if (e.module.size() > 50)
        return refuse("Module Name can not have more than 50 characters", m_ui->cmb_mod_name);
    if (e.requestId.trimmed().isEmpty())
        return refuse("Change Request Id is blank", m_ui->txt_chmid);
    if (e.description.trimmed().isEmpty())
        return refuse("Change Request Description is blank", m_ui->txt_bug_desc);
    if (e.requestedBy.trimmed().isEmpty())
        return refuse("Change Requested By is blank", m_ui->txt_reportedby);
    if (e.category.trimmed().isEmpty())
        return refuse("Change Category is blank", m_ui->cmb_cats);

    // An m_opened of 0 or less adds a new request. Otherwise rewrite returns false when the row it
    // names is gone.
    const qint64 opened = m_opened;
    const auto stored = guarded([&] {
        ChangeStore store(db());
        if (opened <= 0) {
            store.add(m_projectId, e);
            return true;
        }
        return store.rewrite(opened, e);
    });
    if (!stored)
        return; // the failure was shown; the boxes keep what was typed
    // The list and summary are refreshed before the rewrite result is checked, so a request
    // deleted elsewhere also drops out of the list.
    fillChangeList();
    showChangeSummary();
    if (!*stored) {
        // The request was deleted since it was opened: nothing is stored, the boxes
        // keep what was typed, and the next Save adds it as a new request.
        m_opened = 0;
        messages().info(QStringLiteral(
            "The change request opened for editing no longer exists. Nothing was stored."));
        return;
    }
    // Only the id, the description and the requester are cleared. The module, category and date
    // stay for the next request.
    m_ui->txt_chmid->clear();
    m_ui->txt_bug_desc->clear();
    m_ui->txt_reportedby->clear();
    m_opened = 0;
}

// An id that is not found changes nothing, and m_opened keeps its value. The category is selected
// only when the list holds it exactly. The description box and the date are replaced only when the
// stored request has a description and a valid date; otherwise they keep what was there.
void ChangesScreen::openForEditing(qint64 id)
{
    const auto found = guarded([&] { return ChangeStore(db()).change(id); });
    if (!found || !*found)
        return;
    const StoredChange& c = **found;
    m_ui->cmb_mod_name->setEditText(c.entry.module);
    m_ui->txt_chmid->setText(c.entry.requestId);
    const int category =
        m_ui->cmb_cats->findText(c.entry.category, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (category >= 0)
        m_ui->cmb_cats->setCurrentIndex(category);
    if (c.hasDescription)
        m_ui->txt_bug_desc->setPlainText(c.entry.description);
    m_ui->txt_reportedby->setText(c.entry.requestedBy);
    if (c.entry.requestedOn.isValid())
        m_ui->dt_repdt->setDate(c.entry.requestedOn);
    m_opened = c.id;
}

// The employee names read through TrackingStore are passed with the project to registerLines. The
// report file name matches reportTemplate in the change register's description.
void ChangesScreen::print()
{
    if (m_projectId.isEmpty())
        return;
    const auto lines = guarded([&] {
        const TrackingStore tracking(db());
        return ChangeStore(db()).registerLines(m_projectId, tracking.employeeNames());
    });
    if (!lines)
        return;
    printRegister(m_context, *lines, QStringLiteral("rpt_chm_all.rpt"),
                  m_ui->cmb_projname->currentText());
}

} // namespace tracking
