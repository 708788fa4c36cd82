/*
 * Runs one maintenance screen for project types, phases or tasks, chosen by Level. maintenanceKind
 * supplies its captions, limits and messages, and setUpControls applies them and removes the
 * selectors the level does not use; from then on a null selector pointer means no selection.
 * Loading fills types, then phases, then the list, each selector refilled silently so that refills
 * happen only through these explicit calls.
 */
#include "refdata/maintenance_screen.h"

#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "ui_maintenance_screen.h"

#include <QSignalBlocker>
#include <QStyle>

namespace refdata {

const MaintenanceKind& maintenanceKind(Level level)
{
    // Indexed by Level's value (Type 0, Phase 1, Task 2), so the rows must stay in the enum's
    // order. Tasks allow typing 70 characters but saving up to 100.
    static const MaintenanceKind kinds[] = {
        {Level::Type, "frm_prjtypes", "Maintain Project Types", "Maintain Project Types",
         "Project Type", 35, 35, "List of Existing Project Types", "Project Type",
         "Project Type Description is blank!!", "Maximum 35 characters only allowed",
         "Project type already exists", "Save Definition or Modifications", "prj types", false},
        {Level::Phase, "frm_phases", "Maintain Development Phases", "Maintain Phases",
         "Development Phase", 35, 35, "List of Existing Phases", "Development Phase",
         "Phase Description is blank!!", "Maximum 35 characters only allowed",
         "Phase already exists", "Save the Item", "phases", true},
        // The tasks screen names a duplicate task a phase, and its list caption has no
        // blank after "Existing": both as the screen has always shown them.
        {Level::Task, "frm_tasks", "Maintain Tasks", "Maintain Tasks", "Development Task", 70, 100,
         "List of ExistingTasks", "Development Task", "Task Description is blank!!",
         "Maximum 100 characters only allowed", "Phase already exists",
         "Save Definition or Modifications", "tasks", false},
    };
    return kinds[static_cast<int>(level)];
}

MaintenanceScreen::MaintenanceScreen(base::AppContext& context, Level level, QWidget* parent)
    : kit::Screen(context, parent), m_kind(maintenanceKind(level)),
      m_ui(std::make_unique<Ui::Frm_Maintenance>())
{
    // setupUi comes first: setUpControls reads the generated widget pointers and may null some,
    // and load relies on which remain.
    m_ui->setupUi(this);
    setUpControls();
    load();
}

MaintenanceScreen::~MaintenanceScreen() = default;

void MaintenanceScreen::setUpControls()
{
    setObjectName(QString::fromLatin1(m_kind.objectName));
    setWindowTitle(QString::fromLatin1(m_kind.windowCaption));
    m_ui->fra_main->setTitle(QString::fromLatin1(m_kind.frameCaption));
    m_ui->lbl_desc->setText(QString::fromLatin1(m_kind.entryLabel));
    m_ui->lbl_list->setText(QString::fromLatin1(m_kind.listCaption));
    // A list view does not take its name from the caption above it.
    m_ui->lvw_list->setAccessibleName(m_ui->lbl_list->text());
    // Column 0 holds the row number fillList writes, column 1 the value.
    m_ui->lvw_list->headerItem()->setText(1, QString::fromLatin1(m_kind.listColumn));
    m_ui->cmd_save->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_ui->cmd_save->setToolTip(QString::fromLatin1(m_kind.saveToolTip));
    removeUnusedSelectors();

    kit::limitTyping(m_ui->txt_desc, m_kind.typingLimit);
    kit::selectAllOnFocus(m_ui->txt_desc, m_kind.selectTrimmedOnFocus);

    // Not connected when the selector was removed. A type change refills the phases before the
    // list, since the list's query reads the selected phase.
    if (m_ui->cmb_prjtype)
        connect(m_ui->cmb_prjtype, &QComboBox::currentIndexChanged, this, [this] {
            fillPhases();
            fillList();
        });
    if (m_ui->cmb_phase)
        connect(m_ui->cmb_phase, &QComboBox::currentIndexChanged, this,
                &MaintenanceScreen::fillList);
    // textEdited fires only for the user's edits, not for the setText of a double-click or the
    // clear after a save.
    connect(m_ui->txt_desc, &QLineEdit::textEdited, this, &MaintenanceScreen::checkLength);
    connect(m_ui->cmd_save, &QToolButton::clicked, this, &MaintenanceScreen::save);
    connect(m_ui->lvw_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { m_ui->txt_desc->setText(item->text(1)); });
}

// The types screen has no selector and the phases screen only the type: their rows
// go, so they take no place, no focus and no name.
void MaintenanceScreen::removeUnusedSelectors()
{
    if (m_kind.level == Level::Task)
        return;
    // The phase row (1) goes before the type row (0), so index 1 still names it. removeRow deletes
    // the row's widgets, hence the pointers are cleared.
    m_ui->entryLayout->removeRow(1);
    m_ui->cmb_phase = nullptr;
    m_ui->lbl_phase = nullptr;
    if (m_kind.level == Level::Phase)
        return;
    m_ui->entryLayout->removeRow(0);
    m_ui->cmb_prjtype = nullptr;
    m_ui->lbl_prjtype = nullptr;
}

void MaintenanceScreen::load()
{
    // Each fill reads the selection the one before it set.
    openConnection();
    fillTypes();
    fillPhases();
    fillList();
    kit::setlbls(m_context, this, QString::fromLatin1(m_kind.labelKey));
}

namespace {

// Fills a selector and selects its first entry, without announcing the change: the
// caller refills what depends on it.
void fillSelector(QComboBox* box, const QStringList& items)
{
    // Without the blocker, filling the types would run fillPhases and fillList ahead of load's own
    // calls.
    const QSignalBlocker blocker(box);
    kit::fillCombo(box, items);
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

} // namespace

void MaintenanceScreen::fillTypes()
{
    if (!m_ui->cmb_prjtype)
        return;
    // A failed query leaves the result empty, and the selector is filled from an empty list.
    const auto types = guarded([&] { return TaskMasterStore(db()).values(Level::Type); });
    fillSelector(m_ui->cmb_prjtype, types.value_or(QStringList()));
}

void MaintenanceScreen::fillPhases()
{
    if (!m_ui->cmb_phase)
        return;
    const auto phases =
        guarded([&] { return TaskMasterStore(db()).values(Level::Phase, selectedType()); });
    fillSelector(m_ui->cmb_phase, phases.value_or(QStringList()));
}

void MaintenanceScreen::fillList()
{
    // For types both selections are empty and unused; for phases only the type restricts.
    const auto values = guarded([&] {
        return TaskMasterStore(db()).values(m_kind.level, selectedType(), selectedPhase());
    });
    QTreeWidget* list = m_ui->lvw_list;
    // Cleared before the failure check, so a failed query shows an empty list rather than stale
    // rows.
    list->clear();
    if (!values)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(values->size());
    for (qsizetype i = 0; i < values->size(); ++i)
        items << new QTreeWidgetItem(QStringList{QString::number(i + 1), values->at(i)});
    list->addTopLevelItems(items);
}

// Typing stops at the box's limit; a longer text can still come in by pasting.
void MaintenanceScreen::checkLength()
{
    // Only warns: the over-long text stays in the box, and save refuses it again.
    if (m_ui->txt_desc->text().size() <= m_kind.saveLimit)
        return;
    messages().info(QString::fromLatin1(m_kind.tooLongMessage));
    kit::returnFocus(m_ui->txt_desc);
}

void MaintenanceScreen::save()
{
    // The blank test trims; the length and duplicate tests and the row take the
    // text as typed.
    const QString text = m_ui->txt_desc->text();
    // A text of blanks alone gets the blank message, whatever its length.
    const char* refusal = nullptr;
    if (text.trimmed().isEmpty())
        refusal = m_kind.blankMessage;
    else if (text.size() > m_kind.saveLimit)
        refusal = m_kind.tooLongMessage;
    if (refusal) {
        messages().info(QString::fromLatin1(refusal));
        m_ui->txt_desc->setFocus();
        return;
    }
    const QString type = selectedType();
    const QString phase = selectedPhase();
    // The existence check and the insert share one guarded call; a throw in either leaves added
    // empty, the failure already shown.
    const auto added = guarded([&] {
        TaskMasterStore store(db());
        if (store.exists(m_kind.level, type, phase, text))
            return false;
        store.add(m_kind.level, type, phase, text);
        return true;
    });
    if (!added)
        return;
    // The text exists at this level under the same type and phase; nothing is stored.
    if (!*added) {
        messages().info(QString::fromLatin1(m_kind.duplicateMessage));
        return;
    }
    confirmSaved(text);
    fillList();
    m_ui->txt_desc->clear();
}

QString MaintenanceScreen::selectedType() const
{
    // A null QString when the selector was removed; the store binds it as empty text.
    return m_ui->cmb_prjtype ? m_ui->cmb_prjtype->currentText() : QString();
}

QString MaintenanceScreen::selectedPhase() const
{
    return m_ui->cmb_phase ? m_ui->cmb_phase->currentText() : QString();
}

} // namespace refdata
