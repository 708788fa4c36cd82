/*
 * Runs the project register: a sortable list of every project, a form for one project's header,
 * and Save through ProjectStore. The list shows its first rows at once. A zero-interval timer then
 * appends one slice per turn of the event loop through m_reader. Sorting and saving call
 * finishProjectList first so that every row has been read. The form is filled by choosing "Add
 * New" or an id in the id box, or by clicking a list row. m_newProject records whether the name
 * and start date may be edited. Save validates the form, writes the header, the allocation and the
 * actual effort in one transaction, then clears the form and refills the lists.
 */
#include "register/administration.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text_limits.h"
#include "data/query.h"
#include "estimation/common/actual_effort.h"
#include "estimation/technique.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "register/project_list_model.h"
#include "register/project_store.h"
#include "ui_administration.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QTimer>

namespace reg {
namespace {

const QString kAddNew = QStringLiteral("Add New");
// The id and type boxes are checked against the same limit as the project name.
constexpr int kMaxLength = base::kProjectNameLength;
constexpr int kMaxHours = 6;
constexpr int kMaxActualLength = 10;
// Used as the minimum date of the completion box, where it stands for "not completed" and shows as
// blank.
const QDate kNotCompleted(1900, 1, 1);

const QStringList& techniques()
{
    // Built once, on the first call, from the names of estimation::techniques() in their order.
    static const QStringList list = [] {
        QStringList names;
        for (const estimation::Technique* t : estimation::techniques())
            names << t->name;
        return names;
    }();
    return list;
}

// Selects the entry with exactly this text, or nothing.
void selectText(QComboBox* box, const QString& text)
{
    // findText gives -1 when no entry matches, which clears the selection instead of keeping the
    // previous entry.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
}

} // namespace

QString Administration::typeDescription(const QString& code)
{
    static const QHash<QString, QString> descriptions{
        {QStringLiteral("SDP"), QStringLiteral("Software Development project")},
        {QStringLiteral("QMP"), QStringLiteral("Quality Management project")},
        {QStringLiteral("ODP"), QStringLiteral("Organization Development Project")},
        {QStringLiteral("SNAP"), QStringLiteral("Systems & Network Administration Project")},
        {QStringLiteral("ERP"), QStringLiteral("ERP Implementation Project")},
        {QStringLiteral("TP"), QStringLiteral("Testing Project")},
    };
    // An unknown code gives an empty text, and the handler below then leaves the tool tip as it
    // was.
    return descriptions.value(code);
}

Administration::Administration(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::MainForm>())
{
    m_ui->setupUi(this);
    setUpProjectList();
    m_ui->cmb_esttech->addItems(techniques());
    // No technique is preselected, so validate refuses a save until one is chosen.
    m_ui->cmb_esttech->setCurrentIndex(-1);

    kit::limitTyping(m_ui->txt_projname, kMaxLength);
    // Estimated hours take digits only, up to six of them, so the value is a whole number.
    kit::attachKeyFilter(m_ui->txt_esthours, kit::filter_digits);
    kit::limitTyping(m_ui->txt_esthours, kMaxHours);
    kit::selectAllOnFocus(m_ui->txt_esthours, true);
    kit::attachKeyFilter(m_ui->txt_actualpd, kit::filter_decimal);
    kit::limitTyping(m_ui->txt_actualpd, kMaxActualLength);
    kit::selectAllOnFocus(m_ui->txt_actualpd, true);
    // A project not completed shows an empty date: the least date stands for none.
    m_ui->dtp_completed->setMinimumDate(kNotCompleted);
    // The special value text appears when the date equals the minimum, so kNotCompleted shows as a
    // blank.
    m_ui->dtp_completed->setSpecialValueText(QStringLiteral(" "));
    // These checks run when focus leaves the box; checkLength shows a message and returns focus
    // there.
    kit::onLeave(m_ui->cmb_projid, [this] {
        checkLength(m_ui->cmb_projid, m_ui->cmb_projid->currentText(),
                    QStringLiteral("Project ID"));
    });
    kit::onLeave(m_ui->cmb_projtype, [this] {
        checkLength(m_ui->cmb_projtype, m_ui->cmb_projtype->currentText(),
                    QStringLiteral("Project Type"));
    });
    // The filter lets eventFilter refill the id list each time the box gains focus.
    m_ui->cmb_projid->installEventFilter(this);
    kit::setDefaultButton(this, m_ui->cmd_save);

    connect(m_ui->cmb_projid, qOverload<int>(&QComboBox::activated), this,
            &Administration::idActivated);
    connect(m_ui->cmb_projtype, &QComboBox::textActivated, this, [this](const QString& code) {
        const QString description = typeDescription(code);
        if (!description.isEmpty())
            m_ui->cmb_projtype->setToolTip(description);
    });
    connect(m_ui->Lvw_projects, &QTreeView::clicked, this, &Administration::rowClicked);
    connect(m_ui->Lvw_projects, &QTreeView::doubleClicked, this, &Administration::rowClicked);
    connect(m_ui->cmd_save, &QPushButton::clicked, this, &Administration::save);
    load();
}

Administration::~Administration() = default;

void Administration::load()
{
    openConnection();
    kit::setlbls(m_context, this, QStringLiteral("admin"));
    const QDate today = m_context.clock().today();
    m_ui->dtp_start->setDate(today);
    m_ui->dtp_end->setDate(today);
    fillProjectList();
    fillProjectTypes();
    fillHiddenLists();
    // The identifiers are read when the user enters the list (see eventFilter), not
    // here: a register of many thousand projects opens without waiting for them.
    kit::fillCombo(m_ui->cmb_projid, {kAddNew});
    // The screen opens ready for a new project.
    addNewChosen();
}

void Administration::setUpProjectList()
{
    QTreeView* list = m_ui->Lvw_projects;
    // The model has the screen as its parent, which owns it.
    m_projects = new ProjectListModel(this);
    list->setModel(m_projects);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The name column takes the spare width, and the other columns keep the width set below.
    header->setSectionResizeMode(ProjectListModel::Name, QHeaderView::Stretch);
    // Every heading fits whole, with room for the sort indicator. Section -1 shows no
    // indicator: the list opens in the order of the names.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    for (int column = 0; column < ProjectListModel::ColumnCount; ++column)
        header->resizeSection(column, header->sectionSizeHint(column));
    // A click on a heading sorts by its column, a second click reverses the order.
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                // Reading every row first makes the sort cover all projects, not only those read
                // so far.
                finishProjectList();
                m_projects->sort(column, order);
            });
    m_listTimer = new QTimer(this);
    // An interval of 0 fires once per turn of the event loop, so reading continues while the
    // screen stays responsive.
    m_listTimer->setInterval(0);
    connect(m_listTimer, &QTimer::timeout, this, &Administration::readMoreProjects);
}

namespace {

// Rows read before the screen shows: more than a maximized list shows.
constexpr qsizetype kFirstRows = 200;
// Rows read per turn of the event loop after that: some milliseconds of work.
constexpr qsizetype kSliceRows = 5000;

} // namespace

void Administration::fillProjectList()
{
    // Any earlier reading stops and its reader is dropped before a fresh read starts, so two
    // readers never feed the model.
    m_listTimer->stop();
    m_reader.reset();
    const bool read = guarded([&] {
        auto reader = std::make_unique<ProjectListReader>(db());
        m_projects->setProjects(reader->next(kFirstRows));
        // The reader is kept only while rows remain; a register with no more than kFirstRows
        // projects never starts the timer.
        if (!reader->atEnd())
            m_reader = std::move(reader);
    });
    if (m_reader)
        m_listTimer->start();
    if (!read)
        return;
    // Refilled rows come in the order of their names, whatever the list was sorted by.
    const QSignalBlocker quiet(m_ui->Lvw_projects->header());
    m_ui->Lvw_projects->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void Administration::readMoreProjects()
{
    if (!m_reader) {
        m_listTimer->stop();
        return;
    }
    const bool read = guarded([&] { m_projects->appendProjects(m_reader->next(kSliceRows)); });
    // A failed read or the end of the rows drops the reader, which stops the timer and ends the
    // loop in finishProjectList.
    if (!read || m_reader->atEnd()) {
        m_listTimer->stop();
        m_reader.reset();
    }
}

void Administration::finishProjectList()
{
    // Each call reads one slice or drops the reader, so the loop ends at the last row or at the
    // first failed read.
    while (m_reader)
        readMoreProjects();
}

void Administration::fillProjectIds()
{
    guarded(
        [&] { kit::fillCombo(m_ui->cmb_projid, QStringList{kAddNew} + ProjectStore(db()).ids()); });
}

void Administration::fillProjectTypes()
{
    guarded([&] { kit::fillCombo(m_ui->cmb_projtype, ProjectStore(db()).projectTypes()); });
}

void Administration::fillHiddenLists()
{
    guarded([&] {
        const ProjectStore store(db());
        kit::fillCombo(m_ui->cmb_leader, store.employees(QStringLiteral("Project Leader"), true));
        kit::fillCombo(m_ui->cmb_pm, store.employees(QStringLiteral("Project Manager"), false));
        kit::fillCombo(m_ui->cmb_gl, store.employees(QStringLiteral("Group Leader"), false));
    });
}

bool Administration::eventFilter(QObject* watched, QEvent* event)
{
    // Entering "Project Id" refills it, keeping what is typed there. The focus that
    // comes back when its own popup closes is no entering: a refill then would drop
    // the entry just chosen in the popup.
    if (watched == m_ui->cmb_projid && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        fillProjectIds();
    return kit::Screen::eventFilter(watched, event);
}

void Administration::idActivated(int index)
{
    // Index 0 means a new project only while its text is "Add New"; every later index is a project
    // id.
    if (index == 0 && m_ui->cmb_projid->itemText(0) == kAddNew)
        addNewChosen();
    else if (index > 0)
        existingChosen(m_ui->cmb_projid->itemText(index));
}

void Administration::addNewChosen()
{
    // Clearing both the index and the edit text leaves the id box empty for a new id.
    m_ui->cmb_projid->setCurrentIndex(-1);
    m_ui->cmb_projid->setEditText(QString());
    m_newProject = true;
    m_ui->txt_projname->clear();
    m_ui->txt_esthours->clear();
    showActualEffort({});
    m_ui->cmb_leader->clear();
    // A new project's name and start date may be edited; existingChosen locks them again.
    m_ui->txt_projname->setEnabled(true);
    m_ui->dtp_start->setEnabled(true);
    const QDate today = m_context.clock().today();
    m_ui->dtp_start->setDate(today);
    m_ui->dtp_end->setDate(today);
    // The types are read again, so a type stored since the screen opened appears in the list.
    fillProjectTypes();
    m_ui->cmb_projtype->setEditText(QString());
}

void Administration::existingChosen(const QString& id)
{
    const bool shown = guarded([&] {
        if (const auto project = ProjectStore(db()).byId(id)) {
            showProject(*project);
            showActualEffort(estimation::enteredActualEffort(db(), project->id)
                                 .value_or(estimation::ActualEffort{}));
        }
    });
    if (!shown)
        return;
    // An existing project's name and start date are not edited here; the form is only locked after
    // a successful read.
    m_newProject = false;
    m_ui->txt_projname->setEnabled(false);
    m_ui->dtp_start->setEnabled(false);
}

void Administration::showProject(const ProjectHeader& p)
{
    m_ui->txt_projname->setText(p.name);
    m_ui->cmb_projtype->setEditText(p.type);
    selectText(m_ui->cmb_esttech, p.tech);
    selectText(m_ui->cmb_leader, p.incharge);
    selectText(m_ui->cmb_pm, p.pm);
    selectText(m_ui->cmb_gl, p.gl);
    // A missing stored date shows as today instead of the box's previous value.
    m_ui->dtp_start->setDate(p.start.isValid() ? p.start : m_context.clock().today());
    m_ui->dtp_end->setDate(p.end.isValid() ? p.end : m_context.clock().today());
    m_ui->txt_esthours->setText(base::plainText(p.estime));
}

void Administration::rowClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The id, name and type come from the list row; everything else comes from the stored project.
    const ListedProject row = m_projects->project(index.row());
    m_ui->cmb_projid->setEditText(row.id);
    m_ui->txt_projname->setText(row.name);
    m_ui->cmb_projtype->setEditText(row.type);
    // The rest comes from the stored row, which may be newer than the list.
    guarded([&] {
        if (const auto project = ProjectStore(db()).byId(row.id)) {
            selectText(m_ui->cmb_esttech, project->tech);
            selectText(m_ui->cmb_gl, project->gl);
            selectText(m_ui->cmb_pm, project->pm);
            // The leader is taken from the list row, while the group leader and the manager come
            // from the stored project.
            selectText(m_ui->cmb_leader, row.incharge);
            m_ui->dtp_start->setDate(project->start.isValid() ? project->start
                                                              : m_context.clock().today());
            m_ui->dtp_end->setDate(project->end.isValid() ? project->end
                                                          : m_context.clock().today());
            m_ui->txt_esthours->setText(base::plainText(project->estime));
            showActualEffort(estimation::enteredActualEffort(db(), project->id)
                                 .value_or(estimation::ActualEffort{}));
        }
    });
}

void Administration::showActualEffort(const estimation::ActualEffort& actual)
{
    // No stored person-days leaves the box empty, not 0.
    m_ui->txt_actualpd->setText(actual.personDays ? base::plainText(*actual.personDays)
                                                  : QString());
    m_ui->dtp_completed->setDate(actual.completedOn.isValid() ? actual.completedOn : kNotCompleted);
}

std::optional<estimation::ActualEffort> Administration::typedActualEffort() const
{
    estimation::ActualEffort actual;
    const QString days = m_ui->txt_actualpd->text().trimmed();
    if (!days.isEmpty()) {
        // For example, "0", "-2" and "abc" are refused, while "12.5" gives 12.5 person-days; an
        // empty box gives none and is accepted.
        if (!base::isNumeric(days) || base::val(days) <= 0)
            return std::nullopt;
        actual.personDays = base::val(days);
    }
    // At the least date, completedOn stays invalid, which means not completed.
    if (m_ui->dtp_completed->date() != kNotCompleted)
        actual.completedOn = m_ui->dtp_completed->date();
    return actual;
}

void Administration::checkLength(QWidget* box, const QString& text, const QString& title)
{
    // The length is measured after trimming, so spaces at either end do not count.
    if (text.trimmed().size() <= kMaxLength)
        return;
    messages().info(QStringLiteral("Maximum You can Enter 50 Characters only...!"), title);
    kit::returnFocus(box);
}

bool Administration::validate()
{
    // refuse shows the message, moves the focus when a widget is given, and returns false so each
    // check can return it directly.
    const auto refuse = [this](const QString& text, const QString& title, QWidget* focus) {
        messages().info(text, title);
        if (focus)
            focus->setFocus();
        return false;
    };
    // The checks run in a fixed order and stop at the first failure, so only one message is shown
    // per save.
    if (m_ui->cmb_projid->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter the Project ID"), QStringLiteral("Information"),
                      m_ui->cmb_projid);
    if (m_ui->txt_projname->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter the Project Name"), {}, m_ui->txt_projname);
    if (m_ui->cmb_projtype->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Select the Project Type"), {}, m_ui->cmb_projtype);
    if (m_ui->cmb_esttech->currentText().isEmpty())
        return refuse(QStringLiteral("Select the Estimation Technique"), {}, m_ui->cmb_esttech);
    if (m_ui->dtp_start->date() > m_ui->dtp_end->date()) {
        // The start box is enabled so the date can be corrected; for a new project the focus is
        // not moved.
        m_ui->dtp_start->setEnabled(true);
        return refuse(QStringLiteral("Start date should be less than the end date"),
                      QStringLiteral("Information"), m_newProject ? nullptr : m_ui->dtp_start);
    }
    if (!typedActualEffort())
        return refuse(QStringLiteral("Enter the actual effort in person-days as a number above "
                                     "0, or leave it empty"),
                      QStringLiteral("Information"), m_ui->txt_actualpd);
    // The blank completion date is skipped; any real date later than today is refused.
    if (m_ui->dtp_completed->date() != kNotCompleted &&
        m_ui->dtp_completed->date() > m_context.clock().today())
        return refuse(QStringLiteral("A project cannot be completed after today"),
                      QStringLiteral("Information"), m_ui->dtp_completed);
    // An end date of today passes, while yesterday is refused.
    if (m_ui->dtp_end->date() < m_context.clock().today()) {
        m_ui->dtp_end->setEnabled(true);
        return refuse(QStringLiteral("End date should be greater than or equal to system date"),
                      QStringLiteral("Information"), m_ui->dtp_end);
    }
    return true;
}

void Administration::save()
{
    // Reading the rest of the list here also stops the timer, so no slice is read during the
    // write.
    finishProjectList(); // the statement that reads the list is done before any write
    if (!validate())
        return;
    ProjectHeader p;
    p.id = m_ui->cmb_projid->currentText().trimmed();
    p.name = m_ui->txt_projname->text().trimmed();
    p.type = m_ui->cmb_projtype->currentText();
    p.start = m_ui->dtp_start->date();
    p.end = m_ui->dtp_end->date();
    p.tech = m_ui->cmb_esttech->currentText();
    const QString hours = m_ui->txt_esthours->text();
    // The hours box takes digits only, so an empty box gives 0 and anything else gives a whole
    // number.
    p.estime = hours.isEmpty() ? 0.0 : base::val(hours);
    // outcome is read only when the guarded block completed, which is when it has been set.
    auto outcome = ProjectStore::SaveResult::Saved;
    const bool saved = guarded([&] {
        ProjectStore store(db());
        // The people are chosen in hidden lists; a name stored with the project that
        // is not in its list (no such employee here) is kept, not overwritten. Nobody
        // is the empty text, never Null.
        const ProjectHeader stored = store.byId(p.id).value_or(ProjectHeader{});
        const auto person = [](const QComboBox* box, const QString& kept) {
            if (box->currentIndex() >= 0)
                return box->currentText().trimmed();
            // For example, with nothing chosen in the list and a Null stored name, the empty text
            // is stored.
            return kept.isNull() ? QStringLiteral("") : kept;
        };
        p.incharge = person(m_ui->cmb_leader, stored.incharge);
        p.gl = person(m_ui->cmb_gl, stored.gl);
        p.pm = person(m_ui->cmb_pm, stored.pm);
        // A new name carries the rows keyed by the name along: all or nothing.
        data::Transaction transaction(db());
        outcome = store.save(p);
        if (outcome != ProjectStore::SaveResult::Saved)
            return;
        // A registered user's new project shows on their own tracking screens.
        if (stored.id.isEmpty() && m_context.user.empid != 0)
            store.allocate(p.id, m_context.user.empid, p.start);
        // validate has already refused a form whose typed actual effort gives nothing, so the
        // dereference has a value.
        estimation::writeActualEffort(db(), p.id, *typedActualEffort());
        transaction.commit();
    });
    if (!saved)
        return; // the form keeps what was typed
    // A refused name or id leaves the form as typed, with the focus on the name.
    if (outcome == ProjectStore::SaveResult::NameTaken) {
        messages().info(QStringLiteral("Another project is already called \"%1\". Choose "
                                       "another name: nothing was saved.")
                            .arg(p.name),
                        QStringLiteral("Information"));
        m_ui->txt_projname->setFocus();
        return;
    }
    if (outcome == ProjectStore::SaveResult::TooLong) {
        messages().info(QStringLiteral("The Project ID and the Project Name take at most %1 "
                                       "characters each: nothing was saved.")
                            .arg(base::kProjectNameLength),
                        QStringLiteral("Information"));
        m_ui->txt_projname->setFocus();
        return;
    }
    confirmSaved(QStringLiteral("project %1").arg(p.id));
    // Clearing also reads the list again, from its first rows and in the order of the names.
    clearAfterSave();
}

void Administration::clearAfterSave()
{
    // The ids are refilled first, so a newly saved id is in the list.
    fillProjectIds();
    m_ui->cmb_projid->setEditText(QString());
    m_ui->txt_projname->clear();
    m_ui->txt_esthours->clear();
    showActualEffort({});
    for (QComboBox* box :
         {m_ui->cmb_projtype, m_ui->cmb_esttech, m_ui->cmb_leader, m_ui->cmb_pm, m_ui->cmb_gl})
        box->setCurrentIndex(-1);
    m_ui->cmb_projtype->setEditText(QString());
    fillProjectList();
}

} // namespace reg
