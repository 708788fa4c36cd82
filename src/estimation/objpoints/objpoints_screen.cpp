/*
 * Runs the object points screen of one project. Loading fills the boxes from the store and then
 * recounts. Each save or delete of an object goes through Obj_Summary: the change, the recount and
 * the report row share one transaction. Leaving the reuse or productivity box recomputes from the
 * counts last shown and writes the report row through storeShown. m_figures holds what is on
 * screen; figuresOf passes its effort and equivalent function points as fallbacks, and saveProject
 * writes them. m_nopRounded records whether the NOP shown was rounded, so a recompute keeps the
 * same rounding.
 */
#include "estimation/objpoints/objpoints_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "kit/report_list.h"
#include "ui_objpoints_screen.h"

#include <QHeaderView>

#include <algorithm>

namespace objpoints {
namespace {

// Tabs 1 to 3 hold the lists of the three types in type order, which fillList and objectLists both
// assume.
constexpr int kSummaryTab = 0;
constexpr int kNameLength = 50;
const QString kInformation = QStringLiteral("Information");
const QString kINFORMATION = QStringLiteral("INFORMATION");
const QString kTooLong = QStringLiteral("max 50 characters only!");
const QString kReuseTooHigh = QStringLiteral("Reuse value should be less than 100%");
const QString kIntegers = QStringLiteral("Please Enter Integers");
const QString kProductivityZero = QStringLiteral("Productivity can not be zero!!");

// No value gives an empty box, so an effort never computed shows nothing rather than 0.
QString shown(const std::optional<double>& value)
{
    return value ? base::plainText(*value) : QString();
}

// Sends key presses on the module box to the screen's check of its length; a key the
// check refuses goes no further.
class ModuleKeys : public QObject
{
public:
    ModuleKeys(QObject* parent, std::function<bool()> refuseKey)
        : QObject(parent), m_refuseKey(std::move(refuseKey))
    {
    }

protected:
    // Returning true swallows the key press; other events and accepted keys go on to the base
    // filter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && m_refuseKey())
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_refuseKey;
};

} // namespace

// The widgets exist only after setupUi, so setting up and connecting them come next; load runs
// last to fill the boxes and recount.
ObjPointsScreen::ObjPointsScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("Object Points"), parent),
      m_ui(std::make_unique<Ui::Frm_Obj_Points>())
{
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

ObjPointsScreen::~ObjPointsScreen() = default;

// The position of each list matches its ObjectType value and its tab index minus 1; openForEditing
// finds the type from this position.
std::array<QTreeWidget*, kTypeCount> ObjPointsScreen::objectLists() const
{
    return {m_ui->Lvw_Screens, m_ui->Lvw_Reports, m_ui->Lvw_3GL};
}

void ObjPointsScreen::setUpControls()
{
    setUpProductivity(m_ui->cmb_productivity, m_ui->Txt_Productivity, m_ui->Lbl_Est_Eff);
    // Beside the figures, where the tab holds no room below them.
    m_ui->figuresLayout->removeItem(m_ui->figuresSpacer);
    delete m_ui->figuresSpacer;
    m_ui->figuresLayout->addWidget(
        addRange(m_ui->TxtPdFp, true, estimation::EstimateRange::Shape::Tall), 0, 4, 7, 1);
    m_ui->figuresLayout->setColumnStretch(4, 1);
    // Item indexes are the Unit values, so the unit list must hold person hours at 0 and person
    // days at 1.
    for (Unit u : {Unit::PersonHours, Unit::PersonDays})
        m_ui->cmb_productivity->setItemText(int(u), unitListText(u));
    kit::limitTyping(m_ui->cmb_module, kNameLength);
    kit::limitTyping(m_ui->Txt_Obj_Name, kNameLength);
    kit::attachKeyFilter(m_ui->Txt_Perc_SwReuse, kit::filter_decimal);
    // Five characters allow a reuse such as 99.99.
    kit::limitTyping(m_ui->Txt_Perc_SwReuse, 5);
    kit::attachSinglePointFilter(m_ui->Txt_Productivity);
    kit::limitTyping(m_ui->Txt_Productivity, 5);
    kit::limitTyping(m_ui->TxtPdFp, 6);
    for (QLineEdit* box :
         {m_ui->Txt_Obj_Name, m_ui->Txt_Perc_SwReuse, m_ui->Txt_Productivity, m_ui->TxtPdFp})
        kit::selectAllOnFocus(box);
    kit::setDefaultButton(this, m_ui->Cmd_OSave);
    // Delete is enabled only after an object is opened from a list.
    m_ui->cmd_delete->setEnabled(false);
    for (QTreeWidget* list : objectLists()) {
        kit::makeReportList(list);
        list->header()->setStretchLastSection(true);
        list->setColumnWidth(0, 60);
        list->setColumnWidth(1, 200);
        list->setColumnWidth(2, 260);
    }
}

void ObjPointsScreen::connectControls()
{
    connect(m_ui->Cbo_Obj_Type, qOverload<int>(&QComboBox::activated), this,
            &ObjPointsScreen::typeChanged);
    connect(m_ui->ObjTab, &QTabWidget::currentChanged, this, &ObjPointsScreen::tabShown);
    connect(m_ui->Cmd_OSave, &QPushButton::clicked, this, &ObjPointsScreen::saveObject);
    connect(m_ui->Cmd_clear, &QPushButton::clicked, this, &ObjPointsScreen::clearEntry);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &ObjPointsScreen::deleteObject);
    connectProjectButtons(m_ui->Save_Project, m_ui->cmd_rep, m_ui->Cmd_OCancel);
    connect(m_ui->cmb_productivity, qOverload<int>(&QComboBox::activated), this,
            &ObjPointsScreen::unitChanged);
    kit::onLeave(m_ui->Txt_Perc_SwReuse, [this] { reuseLeft(); });
    kit::onLeave(m_ui->Txt_Productivity, [this] { productivityLeft(); });
    kit::onLeave(m_ui->TxtPdFp, [this] { perDaysLeft(); });
    // The filter is parented to the screen, which therefore owns it.
    m_ui->cmb_module->lineEdit()->installEventFilter(
        new ModuleKeys(this, [this] { return moduleKeyPressed(); }));
    // Capturing the list lets openForEditing tell which type the double-clicked row belongs to.
    for (QTreeWidget* list : objectLists())
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this, list](QTreeWidgetItem* item) { openForEditing(list, item); });
}

void ObjPointsScreen::load()
{
    // The hand-over is copied before the connection opens and the project is looked up by its name
    // and id.
    copyHandOver();
    openConnection();
    m_ui->ObjTab->setCurrentIndex(kSummaryTab);
    setLabelsAndCaption(QStringLiteral("obj pts"));
    m_ui->Cbo_Obj_Type->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated, which is the only signal
    // connected to typeChanged.
    typeChanged();
    // When the project is missing, data entry, saving and the report are disabled, and no recount
    // runs.
    if (!loadProject()) {
        messages().info(QStringLiteral("The object points project \"%1\" cannot be found in the "
                                       "database.")
                            .arg(m_handOver.nameproject));
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui->Fr_Data_Entry, m_ui->Save_Project,
                                                          m_ui->cmd_rep})
            w->setEnabled(false);
        return;
    }
    // Person hours is used when the project header selected no unit.
    if (!unitSelected())
        selectUnit(Unit::PersonHours);
    unitChanged();
    // Counted last, once the productivity is in its box: the report row written by the
    // first recount holds the effort of the stored productivity, not an empty one.
    if (const auto figures = Obj_Summary())
        showFigures(*figures);
}

bool ObjPointsScreen::loadProject()
{
    bool found = false;
    guarded([&] {
        const ObjStore store(db());
        const auto id = store.projectId(m_handOver.nameproject, m_handOver.Project_Id);
        if (!id)
            return;
        m_projectId = *id;
        found = true;
        // A project with no stored reuse shows 0.
        m_ui->Txt_Perc_SwReuse->setText(base::plainText(store.reuse(m_projectId).value_or(0)));
        if (const auto product = store.product(m_projectId))
            m_ui->Txt_Productivity->setText(base::plainText(*product));
        fillModules(store);
        const auto header = estimation::readProjectHeader(db(), m_projectId);
        const double perDays = header ? header->perDaysPerFp.toDouble() : 0;
        // A missing header, or a stored value of 0 or less, shows the default 0.66.
        m_ui->TxtPdFp->setText(perDays > 0 ? base::plainText(perDays)
                                           : base::plainText(kDefaultPerDaysFp));
        // The stored unit is selected only when openingUnit recognises the header's type;
        // otherwise load falls back to person hours if no unit is selected.
        if (header)
            if (const auto stored = estimation::openingUnit(header->prodType))
                selectUnit(*stored);
    });
    return found;
}

void ObjPointsScreen::fillModules(const ObjStore& store)
{
    const QStringList modules = store.modules(m_projectId);
    m_ui->cmb_module->clear();
    m_ui->cmb_module->addItems(modules);
    // Index −1 leaves the module box empty when the project has no modules.
    m_ui->cmb_module->setCurrentIndex(modules.isEmpty() ? -1 : 0);
}

ObjectType ObjPointsScreen::selectedType() const
{
    // A type name that is not recognised counts as Screens.
    return typeFromName(m_ui->Cbo_Obj_Type->currentText()).value_or(ObjectType::Screens);
}

void ObjPointsScreen::typeChanged()
{
    // A 3GL component is counted only when High, so its complexity is forced to High and locked;
    // the other types start at Low.
    const bool component = selectedType() == ObjectType::Components3GL;
    m_ui->Cbo_Complexity->setCurrentIndex(int(component ? Complexity::High : Complexity::Low));
    m_ui->Cbo_Complexity->setEnabled(!component);
}

void ObjPointsScreen::tabShown(int index)
{
    // The button caption is reset on every tab change.
    m_ui->Cmd_OSave->setText(QStringLiteral("Save"));
    if (index == kSummaryTab) {
        kit::setDefaultButton(this, m_ui->Cmd_OSave);
        resetEntry();
    } else {
        // A list tab is refilled from the database each time it is shown.
        fillList(index);
    }
}

void ObjPointsScreen::resetEntry()
{
    m_ui->Txt_Obj_Name->clear();
    m_ui->Cbo_Obj_Type->setCurrentIndex(int(ObjectType::Screens));
    typeChanged();
}

Figures ObjPointsScreen::figuresOf(const Counts& counts, bool roundNop) const
{
    Inputs in;
    in.counts = counts;
    in.reuse = reuse();
    in.roundNop = roundNop;
    in.productivity = productivity();
    in.unit = unit();
    in.perDaysFp = perDaysFp();
    // The figures last shown are passed so figures() can keep them when the boxes give nothing to
    // compute with.
    in.shownEffort = m_figures.effort;
    in.shownEquivalentFp = m_figures.equivalentFp;
    return figures(in);
}

std::optional<Figures> ObjPointsScreen::Obj_Summary(const std::function<void(ObjStore&)>& change)
{
    std::optional<Figures> stored;
    guarded([&] {
        ObjStore store(db());
        data::Transaction transaction(db());
        if (change)
            change(store);
        // The reuse of the object stored last is the project's.
        if (const auto lastReuse = store.reuse(m_projectId))
            m_ui->Txt_Perc_SwReuse->setText(base::plainText(*lastReuse));
        // An empty reuse box becomes 0, so the box and the figures agree.
        if (m_ui->Txt_Perc_SwReuse->text().trimmed().isEmpty())
            m_ui->Txt_Perc_SwReuse->setText(QStringLiteral("0"));
        // A recount is unrounded, so the rounding flag is cleared with it.
        const Figures f = figuresOf(store.countObjects(m_projectId), false);
        m_nopRounded = false;
        store.writeReport(m_projectId, f, productivity());
        transaction.commit();
        // Set only after the commit line, so a failed step leaves the result empty.
        stored = f;
    });
    return stored;
}

void ObjPointsScreen::showFigures(const Figures& f)
{
    // Stored first, because rangeInputsChanged and the later leave handlers read m_figures.
    m_figures = f;
    // 3GL components have only a High cell; the null cells are skipped.
    QLineEdit* const cells[kTypeCount][kComplexityCount] = {
        {m_ui->Txt_Low, m_ui->Txt_Med, m_ui->Txt_High},
        {m_ui->Txt_Low1, m_ui->Txt_Med1, m_ui->Txt_High1},
        {nullptr, nullptr, m_ui->Txt_High2}};
    QLineEdit* const points[kTypeCount] = {m_ui->Txt_Obj1, m_ui->Txt_Obj2, m_ui->Txt_Obj3};
    for (ObjectType t : kTypes) {
        for (Complexity c : kComplexities)
            if (QLineEdit* cell = cells[int(t)][int(c)])
                cell->setText(QString::number(f.counts.count(t, c)));
        points[int(t)]->setText(QString::number(f.points[size_t(t)]));
    }
    m_ui->Txt_Tot_Obj_Pts->setText(QString::number(f.total));
    m_ui->Txt_NOP_Developed->setText(base::plainText(f.nop));
    m_ui->Txt_Est_Eff_Pm->setText(shown(f.effort));
    m_ui->TxtEqFps->setText(shown(f.equivalentFp));
    rangeInputsChanged();
}

void ObjPointsScreen::rangeInputsChanged()
{
    // A missing effort shows the range from 0.
    showRange(m_figures.effort.value_or(0), m_figures.unit, m_figures.nop,
              estimation::effortInDays(productivity(), m_figures.unit));
    showCalibration();
}

void ObjPointsScreen::productivityUsed()
{
    // Uses the same checks, recompute and store as leaving the productivity box.
    productivityLeft();
}

void ObjPointsScreen::fillList(int tab)
{
    // Tab 0, the summary, and any index outside 1 to 3 fill no list; tab n reads list n − 1 and
    // type kTypes[n − 1].
    if (tab < 1 || tab > kTypeCount)
        return;
    QTreeWidget* list = objectLists()[size_t(tab - 1)];
    list->clear();
    guarded([&] {
        const QList<Object> objects =
            ObjStore(db()).objects(m_projectId, typeName(kTypes[size_t(tab - 1)]));
        QList<QTreeWidgetItem*> rows;
        rows.reserve(objects.size());
        // Rows are numbered from 1 in the order the store returns them.
        int number = 0;
        for (const Object& o : objects)
            rows << new kit::ListRow(
                QStringList{QString::number(++number), o.module, o.name, o.complexity});
        list->addTopLevelItems(rows);
    });
}

void ObjPointsScreen::openForEditing(QTreeWidget* list, QTreeWidgetItem* item)
{
    // A double-click on no row, or on an empty list, opens nothing.
    if (!item || list->topLevelItemCount() == 0)
        return;
    const auto lists = objectLists();
    // The list's position among objectLists() is the ObjectType value, since the lists are kept in
    // type order.
    const auto type = ObjectType(std::find(lists.begin(), lists.end(), list) - lists.begin());
    m_ui->cmd_delete->setEnabled(true);
    const QString module = item->text(1);
    const QString name = item->text(2);
    const QString complexity = item->text(3);
    m_ui->ObjTab->setCurrentIndex(kSummaryTab);
    m_ui->cmb_module->setEditText(module);
    // The type first: choosing it resets the complexity.
    m_ui->Cbo_Obj_Type->setCurrentIndex(int(type));
    typeChanged();
    m_ui->Txt_Obj_Name->setText(name);
    // findText gives −1 when the stored complexity text is not in the box, and validateObject then
    // refuses the entry.
    m_ui->Cbo_Complexity->setCurrentIndex(m_ui->Cbo_Complexity->findText(complexity));
}

bool ObjPointsScreen::validateObject()
{
    // Shows the message, moves the focus and returns false, so each check can return its result
    // directly.
    const auto refuse = [this](const QString& text, const QString& title, QWidget* focus) {
        messages().info(text, title);
        focus->setFocus();
        return false;
    };
    const QString module = m_ui->cmb_module->currentText().trimmed();
    if (module.isEmpty())
        return refuse(QStringLiteral("Please Enter the module name"), kINFORMATION,
                      m_ui->cmb_module);
    if (m_ui->Txt_Obj_Name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter the object name"), kINFORMATION,
                      m_ui->Txt_Obj_Name);
    if (m_ui->Cbo_Obj_Type->currentIndex() < 0)
        return refuse(QStringLiteral("Please Enter the object type "), kINFORMATION,
                      m_ui->Cbo_Obj_Type);
    if (m_ui->Cbo_Complexity->currentIndex() < 0)
        return refuse(QStringLiteral("Please Enter the Complexity "),
                      QStringLiteral("INFORMATION'"), m_ui->Cbo_Complexity);
    // Length checks run after the emptiness checks; the module is measured trimmed and the object
    // name untrimmed.
    if (module.size() > kNameLength) {
        refuse(kTooLong, kInformation, m_ui->cmb_module);
        m_ui->cmb_module->lineEdit()->selectAll();
        return false;
    }
    if (m_ui->Txt_Obj_Name->text().size() > kNameLength) {
        refuse(kTooLong, kInformation, m_ui->Txt_Obj_Name);
        m_ui->Txt_Obj_Name->selectAll();
        return false;
    }
    return true;
}

void ObjPointsScreen::saveObject()
{
    // Delete is disabled at the start of every save, whether or not validation passes.
    m_ui->cmd_delete->setEnabled(false);
    if (!validateObject())
        return;
    // Type and complexity are stored as the texts shown in their boxes, and later lookups must
    // match those names exactly.
    const Object object{m_ui->cmb_module->currentText(), m_ui->Txt_Obj_Name->text(),
                        m_ui->Cbo_Obj_Type->currentText(), m_ui->Cbo_Complexity->currentText()};
    // Read before Obj_Summary, which may replace the reuse box with the stored reuse of the last
    // object.
    const double objectReuse = reuse();
    const auto figures =
        Obj_Summary([&](ObjStore& store) { store.saveObject(m_projectId, object, objectReuse); });
    if (!figures)
        return; // the entry stays for another try
    // Refilled so that a newly typed module appears in the module list.
    guarded([&] { fillModules(ObjStore(db())); });
    resetEntry();
    showFigures(*figures);
}

void ObjPointsScreen::deleteObject()
{
    const QString name = m_ui->Txt_Obj_Name->text();
    // Without an object name there is nothing to delete, and the entry is left as it is.
    if (name.trimmed().isEmpty())
        return;
    const QString module = m_ui->cmb_module->currentText();
    const QString type = m_ui->Cbo_Obj_Type->currentText();
    // The question reads, for example, "Delete :Billing - Screens - Login?".
    if (messages().ask(QStringLiteral("Delete :") + module + QStringLiteral(" - ") + type +
                       QStringLiteral(" - ") + name + QStringLiteral("?")) ==
        base::MessageService::Answer::Yes) {
        if (const auto figures = Obj_Summary(
                [&](ObjStore& store) { store.deleteObject(m_projectId, type, module, name); }))
            showFigures(*figures);
    }
    // The name is cleared and delete disabled whatever the answer.
    m_ui->Txt_Obj_Name->clear();
    m_ui->cmd_delete->setEnabled(false);
}

void ObjPointsScreen::clearEntry()
{
    // Selects the first module, or none when the list is empty.
    m_ui->cmb_module->setCurrentIndex(m_ui->cmb_module->count() > 0 ? 0 : -1);
    resetEntry();
}

bool ObjPointsScreen::moduleKeyPressed()
{
    // A key is refused only when the text is already longer than kNameLength; up to that length it
    // passes.
    if (m_ui->cmb_module->currentText().size() <= kNameLength)
        return false;
    messages().show(
        {kTooLong, {}, base::MessageService::Icon::None, base::MessageService::Buttons::Ok});
    // Selected, so that the next key replaces the whole text.
    m_ui->cmb_module->lineEdit()->selectAll();
    return true;
}

bool ObjPointsScreen::storeShown(const std::function<void(ObjStore&)>& also)
{
    return guarded([&] {
        ObjStore store(db());
        data::Transaction transaction(db());
        if (also)
            also(store);
        // Writes the figures as shown, without a recount.
        store.writeReport(m_projectId, m_figures, productivity());
        transaction.commit();
    });
}

void ObjPointsScreen::reuseLeft()
{
    QLineEdit* box = m_ui->Txt_Perc_SwReuse;
    // An empty box becomes 0 before it is checked.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    // This warning does not stop the recompute below; a reuse of 100 or more then gives NOP 0.
    if (base::val(box->text()) >= 100) {
        messages().info(kReuseTooHigh, kInformation);
        kit::returnFocus(box);
    }
    // Non-numeric text stops here, before anything is recomputed or stored.
    if (!box->text().trimmed().isEmpty() && !base::isNumeric(box->text())) {
        messages().info(kIntegers, kInformation);
        kit::returnFocus(box);
        return;
    }
    // The effort and equivalent function points follow the new NOP at once, so that
    // neither is stored beside a NOP it was not computed from.
    m_nopRounded = true;
    showFigures(figuresOf(m_figures.counts, true));
    // Read after the figures are shown, from the same box text they used.
    const double value = reuse();
    storeShown([&](ObjStore& store) { store.setReuse(m_projectId, value); });
}

void ObjPointsScreen::productivityLeft()
{
    QLineEdit* box = m_ui->Txt_Productivity;
    // A productivity of 0 or less leaves the figures and the report row unchanged.
    if (productivity() <= 0) {
        messages().info(kProductivityZero, kInformation);
        kit::returnFocus(box);
        return;
    }
    if (!base::isNumeric(box->text())) {
        messages().info(kIntegers, kInformation);
        kit::returnFocus(box);
        return;
    }
    // Keeps whatever NOP rounding was shown last.
    showFigures(figuresOf(m_figures.counts, m_nopRounded));
    storeShown();
}

void ObjPointsScreen::unitChanged()
{
    if (productivity() <= 0)
        m_ui->Txt_Productivity->clear(); // the unit's default takes its place
    applyUnit();
    // The effort stays: only the equivalent function points follow the unit.
    showEquivalentFp();
    showCalibration();
}

void ObjPointsScreen::perDaysLeft()
{
    // A value of 0 or less keeps the equivalent function points shown.
    if (perDaysFp() <= 0) {
        messages().info(QStringLiteral("Persondays per Function Point cannot be Blank or Zero..."),
                        QStringLiteral("Persondays per FP"));
        kit::returnFocus(m_ui->TxtPdFp);
        return;
    }
    showEquivalentFp();
}

void ObjPointsScreen::showEquivalentFp()
{
    // With no effort there is nothing to convert.
    if (!m_figures.effort)
        return;
    // No divisor: the box keeps what it shows.
    if (const auto fp = estimation::equivalentFp(*m_figures.effort, unit(), perDaysFp())) {
        m_figures.equivalentFp = fp;
        m_ui->TxtEqFps->setText(shown(fp));
    }
}

double ObjPointsScreen::reuse() const
{
    return base::val(m_ui->Txt_Perc_SwReuse->text());
}
double ObjPointsScreen::perDaysFp() const
{
    return base::val(m_ui->TxtPdFp->text());
}

void ObjPointsScreen::saveProject()
{
    QLineEdit* reuseBox = m_ui->Txt_Perc_SwReuse;
    if (reuseBox->text().isEmpty())
        reuseBox->setText(QStringLiteral("0"));
    // Only warns; unlike the productivity check, it does not stop the save.
    if (reuse() >= 100) {
        messages().info(kReuseTooHigh, kInformation);
        reuseBox->setFocus();
    }
    if (productivity() <= 0) {
        messages().info(kProductivityZero, kInformation);
        m_ui->Txt_Productivity->setFocus();
        return;
    }
    // What the boxes hold now, whether or not the focus left them.
    showFigures(figuresOf(m_figures.counts, m_nopRounded));
    // The productivity stays in the report row only; the size is not this screen's.
    estimation::ProjectResults results;
    results.effort = estimation::Effort::in(m_figures.effort.value_or(0), unit());
    // A value of 0 or less is saved as the default 0.66.
    results.perDaysPerFp = perDaysFp() > 0 ? perDaysFp() : kDefaultPerDaysFp;
    // No equivalent function points, or zero, is saved as 1.
    results.equivalentFp = storedEquivalentFp(m_figures.equivalentFp);
    bool written = false;
    // Starts true so that a refused claim can be told from a database failure; both end the save
    // here without a message.
    bool claimed = true;
    if (!guarded([&] {
            ObjStore store(db());
            data::Transaction transaction(db());
            // The claim comes first, so nothing is written when it is refused.
            if (!claimEstimate()) {
                claimed = false;
                return;
            }
            store.writeReport(m_projectId, m_figures, productivity());
            written = writeResults(results);
            // Commits only when writeResults reports success; otherwise the report row written
            // above is not committed either.
            if (written)
                transaction.commit();
        }) ||
        !claimed)
        return;
    // The results could not be written to the project, so neither success nor printing follows.
    if (!written) {
        messages().info(QStringLiteral("The project \"%1\" cannot be found in the database. "
                                       "Nothing was saved.")
                            .arg(m_handOver.nameproject));
        return;
    }
    confirmProjectSaved();
    // Printing becomes available only after a save that succeeded.
    enablePrint(true);
}

} // namespace objpoints
