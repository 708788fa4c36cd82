/*
 * Runs the function point screen for the handed-over project. Tabs 1 to 5 list the stored
 * components of each type, tab 6 rates the general system characteristics, and tab 0 shows the
 * counts, factor, adjusted points and effort. Each saved change (a component, a deletion, a rating
 * or the project) goes through changeAndRewrite. It checks that the project row still exists,
 * applies the change in one transaction, recomputes the figures from the store and writes the
 * project and report rows before committing. Edits to productivity or unit never touch the
 * database: they recompute from m_figures, the counts and ratings last shown. m_projectId, set by
 * projectSelected, keys the reads and writes of the project's data.
 */
#include "estimation/fpa/fpa_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/fpa/fpa_store.h"
#include "kit/accessibility.h"
#include "kit/input_helpers.h"
#include "kit/report_list.h"
#include "ui_fpa_screen.h"

#include <QFocusEvent>
#include <QHeaderView>

namespace fpa {
namespace {

// Tab indexes: 0 is the summary, 1 to 5 the component lists in type order, and 6 the ratings;
// tabShown sends each one to its own refresh.
constexpr int kSummaryTab = 0;
// Equal to the 50 characters FpaStore::saveComponent keeps of a new module, so a module is looked
// up as it is stored.
constexpr int kModuleLength = 50;
constexpr int kVafTab = 6;

// In the lists a null column shows as one space, while an empty text stays empty.
QString orSpace(const QVariant& value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

// A null column comes back into an entry box as an empty text.
QString orEmpty(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

FpaScreen::FpaScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("Function Points"), parent),
      m_ui(std::make_unique<Ui::Frm_Estimators>())
{
    // The widgets must exist before they are set up and connected, and load runs last because it
    // fills them and calls handlers directly.
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

FpaScreen::~FpaScreen() = default;

std::array<QTreeWidget*, kTypeCount> FpaScreen::componentLists() const
{
    // Same order as kTypes, so list i belongs to type i and to tab i + 1.
    return {m_ui->Lvw_EI, m_ui->Lvw_EO, m_ui->Lvw_EQ, m_ui->Lvw_ILF, m_ui->Lvw_EIF};
}

void FpaScreen::setUpControls()
{
    // The combo is filled in kTypes order, so its index is the type's index, which selectedType
    // and openForEditing rely on.
    for (ComponentType t : kTypes)
        m_ui->cbo_comp_Type->addItem(typeName(t));
    setUpProductivity(m_ui->cmb_productivity, m_ui->Txt_Productivity, m_ui->Lbl_EFF_Per_Days);
    // The range panel goes just above the summary tab's spacer.
    m_ui->summaryTabLayout->insertWidget(m_ui->summaryTabLayout->indexOf(m_ui->summaryVSpacer),
                                         addRange(m_ui->Txt_Productivity, true));

    kit::limitTyping(m_ui->Txt_comp_Desc, 50);
    kit::limitTyping(m_ui->cmb_module_name, kModuleLength);
    // FTRs take at most two digits and DETs at most three, so the values reaching
    // classify_component are 0 to 99 and 0 to 999, and validateComponent refuses the zeros.
    kit::attachKeyFilter(m_ui->txt_ftrs, kit::filter_digits);
    kit::limitTyping(m_ui->txt_ftrs, 2);
    kit::attachKeyFilter(m_ui->txt_dets, kit::filter_digits);
    kit::limitTyping(m_ui->txt_dets, 3);
    kit::limitTyping(m_ui->txt_notes, 255);
    kit::attachSinglePointFilter(m_ui->Txt_Productivity);
    kit::limitTyping(m_ui->Txt_Productivity, 5);
    for (QLineEdit* box :
         {m_ui->Txt_comp_Desc, m_ui->txt_ftrs, m_ui->txt_dets, m_ui->Txt_Productivity})
        kit::selectAllOnFocus(box);
    kit::selectAllOnFocus(m_ui->txt_notes);
    kit::setDefaultButton(this, m_ui->Cmd_Save);

    // Delete stays hidden until a listed component is opened by a double click.
    hideDelete();

    // The filter on all six lists is what lets eventFilter hide the notes banner when a list loses
    // focus.
    for (QTreeWidget* list :
         {m_ui->Lvw_EI, m_ui->Lvw_EO, m_ui->Lvw_EQ, m_ui->Lvw_ILF, m_ui->Lvw_EIF, m_ui->Lvw_vaf}) {
        kit::makeReportList(list);
        list->header()->setStretchLastSection(true);
        list->installEventFilter(this);
    }
    for (QTreeWidget* list : componentLists()) {
        list->setColumnWidth(0, 60);
        list->setColumnWidth(1, 200);
        list->setColumnWidth(2, 260);
        list->setColumnWidth(3, 90);
    }
    m_ui->Lvw_vaf->setColumnWidth(0, 60);
    m_ui->Lvw_vaf->setColumnWidth(1, 110);
}

void FpaScreen::connectControls()
{
    // Only `activated` is connected, which fires on a user's choice and not on setCurrentIndex, so
    // code that changes these combos calls the handler itself.
    connect(m_ui->cbo_comp_Type, qOverload<int>(&QComboBox::activated), this,
            &FpaScreen::typeChanged);
    connect(m_ui->cmb_projname, qOverload<int>(&QComboBox::activated), this,
            &FpaScreen::projectSelected);
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, &FpaScreen::tabShown);
    connect(m_ui->Cmd_Save, &QPushButton::clicked, this, &FpaScreen::saveComponent);
    connect(m_ui->cmd_clear, &QPushButton::clicked, this, &FpaScreen::clearEntry);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &FpaScreen::deleteComponent);
    connectProjectButtons(m_ui->Save_Project, m_ui->cmd_rep, m_ui->cmd_Cancel);
    connect(m_ui->cmb_gsc, qOverload<int>(&QComboBox::activated), this, &FpaScreen::gscChanged);
    connect(m_ui->cmd_Vsave, &QPushButton::clicked, this, &FpaScreen::SZ_VAF_Save);
    connect(m_ui->cmb_productivity, qOverload<int>(&QComboBox::activated), this,
            &FpaScreen::unitChanged);
    // Leaving the productivity box replaces a blank or non-positive value with 10.
    kit::onLeave(m_ui->Txt_Productivity, [this] { productivityLeft(); });
    for (QTreeWidget* list : componentLists()) {
        connect(list, &QTreeWidget::itemClicked, this, &FpaScreen::showNotes);
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this, list](QTreeWidgetItem* item) { openForEditing(list, item); });
    }
}

bool FpaScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The notes banner lasts while its list has the focus.
    if (event->type() == QEvent::FocusOut && qobject_cast<QTreeWidget*>(watched)) {
        m_ui->lbl_notes->clear();
        m_ui->lbl_notes->setVisible(false);
    }
    // The base class's filter still sees every event and decides whether it is consumed.
    return estimation::TechniqueScreen::eventFilter(watched, event);
}

void FpaScreen::load()
{
    copyHandOver();
    openConnection();
    // setCurrentIndex does not emit `activated`, so typeChanged is called to set the FTRs caption
    // for the first type.
    m_ui->cbo_comp_Type->setCurrentIndex(0);
    typeChanged();
    // Without a chosen unit the screen starts in person-hours.
    if (!unitSelected()) {
        selectUnit(Unit::PersonHours);
        unitChanged();
    }
    select_project();
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    setLabelsAndCaption(QStringLiteral("fpa"));
}

void FpaScreen::select_project()
{
    guarded([&] {
        const FpaStore store(db());
        QStringList names = store.projectNames();
        names.sort(Qt::CaseInsensitive);
        m_ui->cmb_projname->clear();
        m_ui->cmb_projname->addItems(names);
        const QString name = store.projectName(m_handOver.Project_Id);
        // findText gives -1 when the handed-over name is not listed; then projectSelected is not
        // run and m_projectId stays empty.
        m_ui->cmb_projname->setCurrentIndex(m_ui->cmb_projname->findText(name, Qt::MatchExactly));
        if (m_ui->cmb_projname->currentIndex() >= 0)
            projectSelected();
    });
    // The screen stays on the handed-over project, so the choice is locked whatever was found.
    m_ui->cmb_projname->setEnabled(false);
    // With no project found, data entry and both saves are disabled, since every write needs
    // m_projectId.
    if (m_projectId.isEmpty()) {
        messages().info(QStringLiteral("The function point project \"%1\" cannot be found in the "
                                       "database.")
                            .arg(m_handOver.nameproject));
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui->Fr_Data_Entry, m_ui->Save_Project,
                                                          m_ui->cmd_Vsave})
            w->setEnabled(false);
    }
}

void FpaScreen::projectSelected()
{
    guarded([&] {
        const FpaStore store(db());
        // The handed-over project by its identifier, which tells apart two projects
        // of one name; any other choice by its name.
        const QString name = m_ui->cmb_projname->currentText();
        const auto settings = store.projectName(m_handOver.Project_Id) == name
                                  ? store.projectSettingsById(m_handOver.Project_Id)
                                  : store.projectSettings(name);
        // If no settings row matches, m_projectId keeps its earlier value.
        if (settings) {
            m_projectId = settings->id;
            // A null productivity leaves the box's current text in place.
            if (!settings->productivity.isNull())
                m_ui->Txt_Productivity->setText(base::plainText(settings->productivity.toDouble()));
            // A project that never stored its unit keeps the opening default.
            if (const auto stored = openingUnit(settings->prodType))
                selectUnit(*stored);
            // This recomputes from the figures last shown; refreshFigures below then reloads them
            // from the store.
            unitChanged();
        }
        m_ui->cmb_module_name->clear();
        QStringList modules = store.modules(m_projectId);
        modules.sort(Qt::CaseInsensitive);
        m_ui->cmb_module_name->addItems(modules);
        // The first module is preselected, or none when the project has none.
        m_ui->cmb_module_name->setCurrentIndex(modules.isEmpty() ? -1 : 0);
    });
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    refreshFigures();
}

ComponentType FpaScreen::selectedType() const
{
    const int index = m_ui->cbo_comp_Type->currentIndex();
    // An empty combo (index -1) counts as the first type.
    return kTypes[size_t(index < 0 ? 0 : index)];
}

void FpaScreen::typeChanged()
{
    // For the two file types the first count box holds RETs instead of FTRs.
    const bool files = isFileType(selectedType());
    const QString tip = files ? QStringLiteral("Record Element Types")
                              : QStringLiteral("No. of File Types Referenced");
    // The box is renamed with its caption, so that a screen reader says what it holds.
    kit::setCaption(m_ui->Label31, files ? QStringLiteral("RETs") : QStringLiteral("FTRs"));
    m_ui->Label31->setToolTip(tip);
    m_ui->txt_ftrs->setToolTip(tip);
}

void FpaScreen::tabShown(int index)
{
    if (index == kSummaryTab)
        showSummaryTab();
    else if (index == kVafTab)
        refreshFigures();
    else
        fill_component_list(index);
}

void FpaScreen::showSummaryTab()
{
    refreshFigures();
    // The effort caption follows the current unit, which may have changed on another tab.
    kit::setCaption(m_ui->Lbl_EFF_Per_Days, effortCaption(unit()));
    m_ui->lbl_notes->setVisible(false);
}

void FpaScreen::refreshFigures()
{
    // The characteristic list is reloaded first, then the figures are reread from the store.
    Sz_VAF_Display();
    show_summary();
}

void FpaScreen::show_summary()
{
    Figures figures;
    // If the read fails, the figures already shown stay as they are.
    if (!guarded([&] { figures = storedFigures(FpaStore(db())); }))
        return;
    showFigures(figures);
}

Figures FpaScreen::storedFigures(const FpaStore& store) const
{
    // A project with no ratings row gets ratings of nullopt, which figures treats as every rating
    // 0, a factor of 0.65.
    return figures(store.countComponents(m_projectId), store.ratings(m_projectId), productivity(),
                   unit());
}

Figures FpaScreen::currentFigures() const
{
    // No database read: only productivity and unit come from the screen, so this is what edits to
    // those boxes use.
    return figures(m_figures.counts, m_figures.ratings, productivity(), unit());
}

void FpaScreen::showFigures(const Figures& f)
{
    // Kept so that later productivity or unit edits recompute from these same counts and ratings.
    m_figures = f;
    // Rows are in type order and columns are Low, Average, High, Total; cells are indexed by enum
    // value because kTypes lists the enums in declaration order, so ExternalQuery and High select
    // Txt_High2.
    QLineEdit* const cells[kTypeCount][4] = {
        {m_ui->Txt_Low, m_ui->Txt_Avg, m_ui->Txt_High, m_ui->Txt_Total},
        {m_ui->Txt_Low1, m_ui->Txt_Avg1, m_ui->Txt_High1, m_ui->Txt_Total1},
        {m_ui->Txt_Low2, m_ui->Txt_Avg2, m_ui->Txt_High2, m_ui->Txt_Total2},
        {m_ui->Txt_Low3, m_ui->Txt_Avg3, m_ui->Txt_High3, m_ui->Txt_Total3},
        {m_ui->Txt_Low4, m_ui->Txt_Avg4, m_ui->Txt_High4, m_ui->Txt_Total4},
    };
    for (ComponentType t : kTypes) {
        for (Complexity c : kComplexities)
            cells[int(t)][int(c)]->setText(QString::number(f.counts.count(t, c)));
        cells[int(t)][3]->setText(QString::number(f.counts.rowTotal(t)));
    }
    m_ui->Txt_total_UFP->setText(QString::number(f.unadjustedFp));
    m_ui->Txt_VAF->setText(base::plainText(f.vaf));
    m_ui->Txt_Adj_FP->setText(base::plainText(f.adjustedFp));
    m_ui->Txt_Per_Days->setText(base::plainText(f.effort));
    showRange(f.effort, unit(), f.adjustedFp, effortInDays(productivity(), unit()));
    showCalibration();
    fill_vaf_list(f.ratings);
    // The ratings tab repeats the same factor the summary shows.
    m_ui->Txt_Sz_Vaf->setText(base::plainText(f.vaf));
}

void FpaScreen::writeResults(FpaStore& store, const Figures& figures)
{
    // Both rows are written inside the transaction of changeAndRewrite, so they match what is
    // stored.
    store.writeProjectResults(m_projectId, figures);
    store.writeReport(m_projectId, figures);
}

void FpaScreen::fill_component_list(int tab)
{
    if (tab < 1 || tab > kTypeCount)
        return;
    // Tab 3, for example, selects Lvw_EQ and the type ExternalQuery.
    QTreeWidget* list = componentLists()[size_t(tab - 1)];
    m_listType = typeName(kTypes[size_t(tab - 1)]);
    list->clear();
    guarded([&] {
        const QList<Component> components = FpaStore(db()).components(m_projectId, m_listType);
        QList<QTreeWidgetItem*> rows;
        rows.reserve(components.size());
        int number = 0;
        for (const Component& c : components) {
            // Rows are numbered from 1 in stored order; column 4 holds the notes that showNotes
            // displays.
            auto* row = new kit::ListRow(QStringList{QString::number(++number), orSpace(c.module),
                                                     c.name, c.complexity, orSpace(c.notes)});
            // A numeric sort key makes column 0 sort as 1, 2, 10 rather than as text, where 10
            // would come before 2.
            row->setSortKey(0, number);
            rows << row;
        }
        list->addTopLevelItems(rows);
    });
}

void FpaScreen::showNotes(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Column 4 is the notes column filled by fill_component_list.
    m_ui->lbl_notes->setText(item->text(4));
    m_ui->lbl_notes->setVisible(true);
}

void FpaScreen::openForEditing(QTreeWidget* list, QTreeWidgetItem* item)
{
    if (!item || list->topLevelItemCount() == 0)
        return;
    QString module = item->text(1);
    if (list == m_ui->Lvw_EI)
        module = module.trimmed();
    std::optional<Component> found;
    // The component is found by the row's module (column 1) and name (column 2); if the read fails
    // or finds nothing, the entry boxes are left as they were.
    if (!guarded([&] { found = FpaStore(db()).findComponent(m_projectId, module, item->text(2)); }))
        return;
    if (!found)
        return;
    m_ui->cmb_module_name->setEditText(found->module);
    m_ui->Txt_comp_Desc->setText(found->name);
    m_ui->txt_ftrs->setText(orEmpty(found->ftrs));
    m_ui->txt_dets->setText(orEmpty(found->dets));
    m_ui->txt_notes->setPlainText(orEmpty(found->notes));
    const auto lists = componentLists();
    // The list's position is its type's index, so the type combo is set to match.
    for (int i = 0; i < kTypeCount; ++i)
        if (lists[size_t(i)] == list)
            m_ui->cbo_comp_Type->setCurrentIndex(i);
    // setCurrentIndex does not emit `activated`, so the caption is updated here.
    typeChanged();
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    m_ui->cmd_delete->setVisible(true);
    m_ui->cmd_delete->setEnabled(true);
}

bool FpaScreen::validateComponent()
{
    // Shows the message, puts the focus on the box at fault and returns false; checks run in order
    // and stop at the first failure.
    const auto refuse = [this](const QString& text, QWidget* focus) {
        messages().info(text);
        focus->setFocus();
        return false;
    };
    if (m_ui->cmb_module_name->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Module Name is blank"), m_ui->cmb_module_name);
    if (m_ui->Txt_comp_Desc->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Function Point Name is blank"), m_ui->Txt_comp_Desc);
    if (base::val(m_ui->txt_ftrs->text()) <= 0)
        return refuse(QStringLiteral("FTRs box is blank or zero"), m_ui->txt_ftrs);
    if (base::val(m_ui->txt_dets->text()) <= 0)
        return refuse(QStringLiteral("DETs box is blank or zero"), m_ui->txt_dets);
    return true;
}

bool FpaScreen::projectStillThere(FpaStore& store)
{
    if (!m_projectId.isEmpty() && store.projectExists(m_projectId))
        return true;
    messages().info(QStringLiteral("The project \"%1\" cannot be found in the database. Nothing "
                                   "was saved.")
                        .arg(m_projectId.isEmpty() ? m_handOver.nameproject : m_projectId));
    return false;
}

void FpaScreen::saveComponent()
{
    // After a save the entry no longer stands for an opened component, so Delete is hidden again.
    hideDelete();
    if (!validateComponent())
        return;
    const ComponentType type = selectedType();
    const auto ftrs = int(base::toWhole(base::val(m_ui->txt_ftrs->text())));
    const auto dets = int(base::toWhole(base::val(m_ui->txt_dets->text())));
    const auto figures = changeAndRewrite([&](FpaStore& store) {
        // The complexity is worked out from the counts typed now and stored as its name, the form
        // that countComponents matches exactly.
        store.saveComponent(m_projectId,
                            Component{moduleText(), m_ui->Txt_comp_Desc->text(), typeName(type),
                                      complexityName(classify_component(type, ftrs, dets)), ftrs,
                                      dets, m_ui->txt_notes->toPlainText()});
    });
    if (!figures) {
        // After a failure the summary is reread so it shows what is actually stored.
        show_summary(); // the figures of what is stored
        return;
    }
    showFigures(*figures);
    // The entry is cleared only after success, so a failed save keeps what was typed.
    clearEntry();
}

std::optional<Figures> FpaScreen::changeAndRewrite(const std::function<void(FpaStore&)>& change,
                                                   bool claim)
{
    std::optional<Figures> stored;
    guarded([&] {
        FpaStore store(db());
        // The existence check comes before the transaction, so a missing project stops before
        // anything starts.
        if (!projectStillThere(store))
            return;
        data::Transaction transaction(db());
        if (claim && !claimEstimate())
            return;
        change(store);
        // The figures are read back inside the transaction, so they include the change just made.
        const Figures figures = storedFigures(store);
        writeResults(store, figures);
        transaction.commit();
        // `stored` is set only after commit returns, so nullopt means this call committed nothing.
        stored = figures;
    });
    return stored;
}

void FpaScreen::clearEntry()
{
    // Module and type are kept, so the next component of the same module needs only its own
    // values.
    m_ui->Txt_comp_Desc->clear();
    m_ui->txt_ftrs->clear();
    m_ui->txt_dets->clear();
    m_ui->txt_notes->clear();
}

void FpaScreen::deleteComponent()
{
    const QString name = m_ui->Txt_comp_Desc->text();
    if (name.trimmed().isEmpty()) {
        hideDelete();
        return;
    }
    if (messages().ask(QStringLiteral("You are Deleting :") + name,
                       base::MessageService::Buttons::OkCancel) != base::MessageService::Answer::Ok)
        return;
    const auto figures = changeAndRewrite(
        [&](FpaStore& store) { store.deleteComponent(m_projectId, moduleText(), name); });
    if (!figures)
        return;
    hideDelete();
    showFigures(*figures);
    clearEntry();
}

void FpaScreen::hideDelete()
{
    m_ui->cmd_delete->setVisible(false);
    m_ui->cmd_delete->setEnabled(false);
}

void FpaScreen::Sz_VAF_Display()
{
    guarded([&] {
        const FpaStore store(db());
        m_ui->cmb_gsc->clear();
        m_ui->cmb_gsc->addItems(store.gscNames());
        // The first characteristic is preselected when there are any.
        m_ui->cmb_gsc->setCurrentIndex(m_ui->cmb_gsc->count() > 0 ? 0 : -1);
    });
    // Called directly because setCurrentIndex does not emit `activated`.
    gscChanged();
}

void FpaScreen::gscChanged()
{
    m_ui->cmb_deg_inf->clear();
    if (m_ui->cmb_gsc->currentIndex() < 0)
        return;
    guarded([&] {
        // The guidance texts come in stored order, and the index of the one chosen is the degree
        // that SZ_VAF_Save stores.
        m_ui->cmb_deg_inf->addItems(FpaStore(db()).guidance(m_ui->cmb_gsc->currentText()));
    });
    m_ui->cmb_deg_inf->setCurrentIndex(m_ui->cmb_deg_inf->count() > 0 ? 0 : -1);
}

void FpaScreen::fill_vaf_list(const Ratings& ratings)
{
    m_ui->Lvw_vaf->clear();
    // One row per characteristic, numbered 1 to 14 in kGscs order, with its rating beside it.
    for (size_t i = 0; i < kGscs.size(); ++i) {
        auto* row = new kit::ListRow(
            m_ui->Lvw_vaf, QStringList{QString::number(i + 1), QString::number(ratings[i]),
                                       QString::fromLatin1(kGscs[i].name)});
        row->setSortKey(0, int(i + 1));
    }
}

void FpaScreen::SZ_VAF_Save()
{
    // A name missing from kGscs gives -1; saveRating then changes no rating but the results are
    // still rewritten.
    const int gsc = gscIndex(m_ui->cmb_gsc->currentText()).value_or(-1);
    // With no guidance chosen the index -1 is saved as degree 0.
    const int degree = std::max(0, m_ui->cmb_deg_inf->currentIndex());
    if (const auto figures =
            changeAndRewrite([&](FpaStore& store) { store.saveRating(m_projectId, gsc, degree); }))
        showFigures(*figures);
    else
        show_summary();
}

QString FpaScreen::moduleText() const
{
    // A module is stored with at most 50 characters; a longer pasted text is looked up
    // as it will be stored, so saving twice finds the same component.
    return m_ui->cmb_module_name->currentText().left(kModuleLength);
}

// Range and productivity edits recompute from the figures last shown, with no database read.
void FpaScreen::rangeInputsChanged()
{
    showFigures(currentFigures());
}

void FpaScreen::productivityUsed()
{
    showFigures(currentFigures());
}

void FpaScreen::unitChanged()
{
    applyUnit();
    showFigures(currentFigures());
}

void FpaScreen::productivityLeft()
{
    if (base::val(m_ui->Txt_Productivity->text()) <= 0)
        m_ui->Txt_Productivity->setText(QStringLiteral("10"));
    showFigures(currentFigures());
}

void FpaScreen::saveProject()
{
    const double typed = productivity();
    // Only 0 < productivity ≤ 99 is accepted; 99.5 and 0 are both refused.
    if (typed <= 0 || typed > 99) {
        messages().info(typed <= 0
                            ? QStringLiteral("Productivity can not be less than or equal to zero")
                            : QStringLiteral("Productivity seems to be very high. It can not be "
                                             "more than 99"));
        m_ui->Txt_Productivity->setFocus();
        return;
    }
    // The change is empty: this claims the estimate and rewrites the project and report rows from
    // what is stored.
    const auto figures = changeAndRewrite([](FpaStore&) {}, true);
    if (!figures)
        return;
    showFigures(*figures);
    confirmProjectSaved();
    enablePrint(true);
}

} // namespace fpa
