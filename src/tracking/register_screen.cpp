/*
 * Runs a register screen from a RegisterDescription. The constructor builds the entry boxes from
 * the description's fields, fills the project list and the fixed reference lists, and wires the
 * signals. Choosing a project sets m_projectId and m_projectType, which the later steps read: the
 * lists that follow the project, the phases and tasks, the list of entries, the summary and
 * printing. m_boxes holds one box per field in field order, so a field's index addresses its box,
 * its value in an entry and its checks alike. m_opened holds the id of an entry opened for
 * correction, or 0 when Save adds a new entry.
 */
#include "tracking/register_screen.h"

#include "base/dates.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "tracking/register_store.h"
#include "tracking/user_projects.h"
#include "ui_register_screen.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace tracking {
namespace {

// The box of a field; a date starts on `today`.
QWidget* makeBox(const RegisterField& field, const QDate& today, QWidget* parent)
{
    // Every Input value has a case below, so box is set before it is used.
    QWidget* box = nullptr;
    switch (field.input) {
    case Input::Line:
        box = new QLineEdit(parent);
        break;
    case Input::LongText:
        box = new QPlainTextEdit(parent);
        box->setMaximumHeight(70);
        break;
    case Input::EditableList:
    case Input::List: {
        auto* list = new QComboBox(parent);
        list->setEditable(field.input == Input::EditableList);
        box = list;
        break;
    }
    case Input::Date: {
        auto* date = new QDateEdit(today, parent);
        date->setCalendarPopup(true);
        box = date;
        break;
    }
    }
    box->setObjectName(field.box);
    if (!field.toolTip.isEmpty())
        box->setToolTip(field.toolTip);
    // A limit of 0 means no limit, so kit::limitTyping applies only to positive limits.
    if (field.typingLimit > 0)
        kit::limitTyping(box, field.typingLimit);
    // Select-all on focus works only on one-line boxes; the flag is ignored for other inputs.
    if (auto* line = qobject_cast<QLineEdit*>(box); line && field.selectsAllOnFocus)
        kit::selectAllOnFocus(line);
    return box;
}

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    // Any box that is not a line, text or list is the date box, since makeBox builds only these
    // four kinds.
    return isoDateText(qobject_cast<const QDateEdit*>(box)->date());
}

// Empties a text box; a list or a date keeps its value.
void clear(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->clear();
}

} // namespace

RegisterScreen::RegisterScreen(base::AppContext& context, const RegisterDescription& description,
                               QWidget* parent)
    : kit::Screen(context, parent), m_description(description),
      m_ui(std::make_unique<Ui::Frm_Register>())
{
    // buildForm runs first, so m_boxes exists before listOf and the fills below use it.
    buildForm();
    m_ui->cmd_delete->setEnabled(false);

    // This is connected before the project list is filled, so a project that fill_user_projects
    // makes current reaches selectProject.
    connect(m_ui->cmb_projname, &QComboBox::currentIndexChanged, this,
            &RegisterScreen::selectProject);
    if (QComboBox* phases = listOf(Choices::Phases))
        connect(phases, &QComboBox::currentIndexChanged, this, &RegisterScreen::fillTasks);
    connect(m_ui->cmd_save_def, &QToolButton::clicked, this, &RegisterScreen::save);
    connect(m_ui->cmd_wbs_rep, &QPushButton::clicked, this, &RegisterScreen::print);
    connect(m_ui->wbslist, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        openForCorrection(item->data(0, Qt::UserRole).toLongLong());
    });

    openConnection();
    // If the user lookup fails, empid is empty and the projects are listed for employee 0.
    const auto empid = guarded([&] { return lookUpUser(m_context, db()); });
    guarded([&] {
        const qint64 user = empid ? *empid : 0;
        const QString opening =
            openingProject(m_context, db(), user, m_description.table, m_description.projectColumn);
        fill_user_projects(m_ui->cmb_projname, db(), user, messages(), false, opening);
    });
    // Only Choices::Reference lists are read here, once, sorted ignoring case and set to their
    // first row; the other kinds wait for a project.
    for (int i = 0; i < m_description.fields.size(); ++i) {
        const RegisterField& field = m_description.fields[i];
        if (field.choices != Choices::Reference)
            continue;
        auto* list = qobject_cast<QComboBox*>(m_boxes[i]);
        guarded([&] { kit::fillCombo(list, kit::sortedCaseInsensitive(store().choices(field))); });
        if (list->count() > 0)
            list->setCurrentIndex(0);
    }
    // Fills the phase and task lists for the current project type; selectProject refills them when
    // a project is chosen.
    fillPhases();
    // With no project to choose, selectProject never runs. The summary is therefore shown here,
    // with zero counts for each stage.
    if (m_ui->cmb_projname->count() == 0)
        showSummary();
    kit::setlbls(m_context, this, m_description.labelsKey);
}

RegisterScreen::~RegisterScreen() = default;

// The form's boxes, captions and texts as the register describes them.
void RegisterScreen::buildForm()
{
    // setupUi must run before any widget of m_ui is touched.
    m_ui->setupUi(this);
    setObjectName(m_description.formName);
    setWindowTitle(m_description.title);
    m_ui->lbl_summary->setText(m_description.summaryCaption);
    m_ui->summarylist->headerItem()->setText(2, m_description.countedHeading);
    m_ui->fra_def->setTitle(m_description.entryTitle);
    m_ui->lbl_list->setText(m_description.listCaption);
    m_ui->cmd_wbs_rep->setText(m_description.printCaption);
    // The form's own first heading (the running number) comes before the description's columns.
    QStringList headings{m_ui->wbslist->headerItem()->text(0)};
    for (const ListColumn& column : m_description.listColumns)
        headings << column.heading;
    m_ui->wbslist->setHeaderLabels(headings);
    placeFields();
    if (m_description.listName.isEmpty())
        m_ui->lbl_list->setBuddy(m_ui->wbslist);
    else
        m_ui->wbslist->setAccessibleName(m_description.listName);
    // orderTabs runs last, after placeFields has created m_boxes.
    addListFilter();
    orderTabs();
}

// Two fields to a row of the entry's grid, each box right of its caption; a long text
// on a row of its own, its box across the rest of the row. The buttons go below.
void RegisterScreen::placeFields()
{
    QGridLayout* grid = m_ui->entryLayout;
    // The button layout is taken out of the grid and given no parent, because Qt's addLayout
    // refuses a layout that already has a parent.
    grid->removeItem(m_ui->buttonLayout);
    m_ui->buttonLayout->setParent(nullptr); // added again below the fields
    // Both columns of boxes share the width, whichever fields the register has.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int row = 0;
    int column = 0;
    // Columns 0 and 2 take captions, and columns 1 and 3 take boxes. For Line, LongText, Line: the
    // first Line sits on row 0. The LongText moves to row 1 and spans columns 1 to 3, so column
    // reaches 4 and ends the row. The last Line starts row 2.
    for (const RegisterField& field : m_description.fields) {
        const bool wide = field.input == Input::LongText;
        if (wide && column > 0) {
            ++row;
            column = 0;
        }
        auto* label = new QLabel(field.caption, m_ui->fra_def);
        label->setObjectName(field.label);
        QWidget* box = makeBox(field, m_context.clock().today(), m_ui->fra_def);
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1, 1, wide ? 3 : 1);
        m_boxes << box;
        column += wide ? 4 : 2;
        if (column == 4) {
            ++row;
            column = 0;
        }
    }
    // A half-filled row pushes the buttons onto the next row; after a full row, they take the row
    // already moved on to.
    grid->addLayout(m_ui->buttonLayout, column > 0 ? row + 1 : row, 1);
}

// The filter some registers keep beside the list's caption, hidden with it.
void RegisterScreen::addListFilter()
{
    // Only registers with hiddenListFilter get the filter. Its change refills the list even though
    // it stays hidden and disabled.
    if (m_description.hiddenListFilter.isEmpty())
        return;
    auto* filter = new QComboBox(this);
    filter->setObjectName(QStringLiteral("cmb_filter"));
    filter->setAccessibleName(QStringLiteral("Filter"));
    filter->addItems(m_description.hiddenListFilter);
    filter->setEnabled(false);
    m_ui->listCaptionLayout->addWidget(filter);
    m_ui->lbl_list->hide();
    filter->hide();
    connect(filter, &QComboBox::currentIndexChanged, this, &RegisterScreen::fillList);
}

void RegisterScreen::orderTabs()
{
    // The tab chain runs from the project list through the summary and every entry box in field
    // order, then through the buttons and the list.
    QList<QWidget*> chain{m_ui->cmb_projname, m_ui->summarylist};
    chain << m_boxes;
    chain << m_ui->cmd_save_def << m_ui->cmd_delete << m_ui->wbslist << m_ui->cmd_wbs_rep;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QComboBox* RegisterScreen::listOf(Choices choices) const
{
    // The first field with the given kind of choices wins; nullptr when the register has none.
    for (int i = 0; i < m_description.fields.size(); ++i)
        if (m_description.fields[i].choices == choices)
            return qobject_cast<QComboBox*>(m_boxes[i]);
    return nullptr;
}

RegisterStore RegisterScreen::store()
{
    // A new store on the current db() for each call, built from the screen's copy of the
    // description.
    return RegisterStore(db(), m_description);
}

void RegisterScreen::selectProject()
{
    const QString id = projectIdOf(m_ui->cmb_projname);
    // The choice is remembered before the project is read, so it is kept whether or not the read
    // succeeds.
    rememberProject(m_context, id);
    const auto project = guarded([&] { return TrackingStore(db()).project(id); });
    // A failed read has already been reported through guarded, and nothing else changes.
    if (!project)
        return;
    // The read succeeded but found no project. The previous m_projectId and m_projectType stay,
    // and the lists below are refilled for them.
    if (!*project) {
        messages().info(
            QStringLiteral("Allocation Data integrity affected. contact Administrator"));
    } else {
        m_projectId = (*project)->id;
        m_projectType = (*project)->type;
    }
    // The lists are filled first, then the entries and the summary, all for the project now held.
    fillChoicesOfProject();
    fillPhases();
    fillList();
    showSummary();
}

// The lists that follow the chosen project (see Choices).
void RegisterScreen::fillChoicesOfProject()
{
    for (int i = 0; i < m_description.fields.size(); ++i) {
        const RegisterField& field = m_description.fields[i];
        auto* list = qobject_cast<QComboBox*>(m_boxes[i]);
        if (field.choices == Choices::Modules || field.choices == Choices::ModulesOfEveryProject) {
            const auto modules =
                guarded([&] { return TrackingStore(db()).wbsModules(m_projectId); });
            // Modules replaces the whole list; a failed read leaves it empty.
            if (field.choices == Choices::Modules) {
                kit::fillCombo(list, modules ? *modules : QStringList());
                continue;
            }
            // Only modules not yet listed are added, compared exactly. "Core" after "core" is
            // added as a second entry.
            for (const QString& module : modules ? *modules : QStringList())
                if (list->findText(module, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                    list->addItem(module);
        } else if (field.choices == Choices::ReferenceForEveryProject) {
            if (const auto rows = guarded([&] { return store().choices(field); }))
                list->addItems(*rows);
            // An existing selection is kept across projects; the first row is selected only while
            // none is.
            if (list->currentIndex() < 0 && list->count() > 0)
                list->setCurrentIndex(0);
        }
    }
}

void RegisterScreen::fillPhases()
{
    QComboBox* phaseList = listOf(Choices::Phases);
    if (!phaseList)
        return;
    const auto phases = guarded([&] { return TrackingStore(db()).phases(m_projectType); });
    {
        // Signals are blocked while the phases are replaced. fillTasks then runs once, below, for
        // the first phase, instead of once for each index change along the way.
        const QSignalBlocker quiet(phaseList);
        kit::fillCombo(phaseList, phases ? *phases : QStringList());
        if (phaseList->count() > 0)
            phaseList->setCurrentIndex(0);
    }
    fillTasks();
}

void RegisterScreen::fillTasks()
{
    QComboBox* taskList = listOf(Choices::Tasks);
    if (!taskList)
        return;
    const QComboBox* phaseList = listOf(Choices::Phases);
    const QString phase = phaseList ? phaseList->currentText() : QString();
    const auto tasks = guarded([&] { return TrackingStore(db()).tasks(phase); });
    // With no phase, or when the read fails, the task list is emptied.
    kit::fillCombo(taskList, tasks && !phase.isEmpty() ? *tasks : QStringList());
    if (taskList->count() > 0)
        taskList->setCurrentIndex(0);
}

QString RegisterScreen::shown(int field, const std::optional<QString>& value) const
{
    // Only dates are reformatted. Their ISO text is shown with base::shortDate, and a text that is
    // not a date shows empty.
    if (m_description.fields[field].input != Input::Date)
        return value.value_or(QString());
    const QDate date = dateOfIsoText(value.value_or(QString()));
    return date.isValid() ? base::shortDate(date) : QString();
}

void RegisterScreen::fillList()
{
    m_ui->wbslist->clear();
    // With no project, the list stays empty.
    if (m_projectId.isEmpty())
        return;
    const auto entries = guarded([&] { return store().entries(m_projectId); });
    if (!entries)
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(entries->size());
    // The running number starts at 1 for each fill. The stored key goes into UserRole of column 0,
    // which the double-click handler passes to openForCorrection.
    qint64 number = 0;
    for (const StoredEntry& e : *entries) {
        QStringList texts{QString::number(++number)};
        for (const ListColumn& column : m_description.listColumns)
            texts << shown(column.field, e.values.value(column.field));
        auto* item = new QTreeWidgetItem(texts);
        item->setData(0, Qt::UserRole, e.id);
        items << item;
    }
    m_ui->wbslist->addTopLevelItems(items);
}

void RegisterScreen::showSummary()
{
    m_ui->summarylist->clear();
    // Starts with one empty count per stage, so that without a project every stage shows zeros and
    // noneCompleted. A failed read leaves the summary empty.
    QList<ProgressCounts> counts(m_description.stages.size());
    if (!m_projectId.isEmpty()) {
        const auto summary = guarded([&] { return store().summary(m_projectId); });
        if (!summary)
            return;
        counts = *summary;
    }
    // stages is indexed with the same i as counts, so the store's summary must hold no more
    // entries than there are stages.
    for (int i = 0; i < counts.size(); ++i) {
        const ProgressCounts& c = counts[i];
        m_ui->summarylist->addTopLevelItem(new QTreeWidgetItem(QStringList{
            QString::number(i + 1), m_description.stages[i].name, QString::number(c.counted),
            QString::number(c.completed), QString::number(c.underProgress),
            QString::number(c.toBeAllocated), percentCompleted(c, m_description.noneCompleted)}));
    }
}

RegisterEntry RegisterScreen::entry() const
{
    RegisterEntry e;
    for (const QWidget* box : m_boxes)
        e << textOf(box);
    return e;
}

void RegisterScreen::save()
{
    // Save does nothing unless a project is both shown and selected.
    if (m_ui->cmb_projname->currentText().trimmed().isEmpty() || m_projectId.isEmpty())
        return;
    const RegisterEntry e = entry();
    // The first refused check's message is shown and its field's box gets the focus; nothing is
    // stored.
    if (const std::optional<EntryCheck> refusal = checkEntry(m_description.checks, e)) {
        messages().info(refusal->message);
        m_boxes[refusal->field]->setFocus();
        return;
    }
    const qint64 opened = m_opened;
    const auto stored = guarded([&] {
        RegisterStore entries = store();
        // 0 or less adds a new entry. Otherwise rewrite returns false when the opened entry no
        // longer exists.
        if (opened <= 0) {
            entries.add(m_projectId, e);
            return true;
        }
        return entries.rewrite(opened, e);
    });
    if (!stored)
        return; // the failure was shown; the boxes keep what was typed
    // The list and summary are refreshed whether the entry was stored or found gone.
    fillList();
    showSummary();
    if (!*stored) {
        // The entry was deleted since it was opened: nothing is stored, the boxes keep
        // what was typed, and the next Save adds it as a new entry.
        m_opened = 0;
        messages().info(m_description.goneMessage);
        return;
    }
    confirmSaved(m_description.entryNoun);
    // Only the text boxes are emptied, and m_opened goes back to 0, so the next Save adds a new
    // entry.
    for (QWidget* box : m_boxes)
        clear(box);
    m_opened = 0;
}

// Shows a stored value in the box of its field. The fields are shown in their order,
// so that a phase is chosen (and lists its tasks) before its task.
void RegisterScreen::show(int field, const std::optional<QString>& value)
{
    // A Null description keeps the box's current text; a Null value in any other field is shown as
    // empty.
    if (!value && field == m_description.descriptionField)
        return;
    QWidget* box = m_boxes[field];
    const QString text = value.value_or(QString());
    switch (m_description.fields[field].input) {
    case Input::Line:
        static_cast<QLineEdit*>(box)->setText(text);
        break;
    case Input::LongText:
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
        break;
    case Input::EditableList:
        // An editable list shows the stored text even when it is not one of its entries. A plain
        // List selects it through kit::selectIfListed.
        static_cast<QComboBox*>(box)->setEditText(text);
        break;
    case Input::List:
        kit::selectIfListed(static_cast<QComboBox*>(box), text);
        break;
    case Input::Date:
        // An empty or invalid stored date leaves the date box as it was.
        if (const QDate date = dateOfIsoText(text); date.isValid())
            static_cast<QDateEdit*>(box)->setDate(date);
        break;
    }
}

void RegisterScreen::openForCorrection(qint64 id)
{
    const auto found = guarded([&] { return store().entry(id); });
    // Nothing happens when the read fails or the entry has gone.
    if (!found || !*found)
        return;
    const StoredEntry& e = **found;
    // value(i) gives no value for a field index beyond the stored values.
    for (int i = 0; i < m_boxes.size(); ++i)
        show(i, e.values.value(i));
    // Set only after every box is filled; from here on, Save rewrites this entry.
    m_opened = e.id;
}

void RegisterScreen::print()
{
    if (m_projectId.isEmpty())
        return;
    const auto lines = guarded([&] {
        // The employee names are read once for the whole register and handed to registerLines.
        const TrackingStore tracking(db());
        return store().registerLines(m_projectId, tracking.employeeNames());
    });
    if (!lines)
        return;
    // The project list's current text goes to printRegister along with the lines and the template.
    printRegister(m_context, *lines, m_description.reportTemplate,
                  m_ui->cmb_projname->currentText());
}

} // namespace tracking
