#include "estimation/fpa/fpa_screen.h"

#include "app/input_helpers.h"
#include "app/labels.h"
#include "app/report_list.h"
#include "base/numbers.h"
#include "data/query.h"
#include "estimation/fpa/fpa_store.h"
#include "ui_fpa_screen.h"

#include <QFocusEvent>
#include <QHeaderView>

namespace fpa {
namespace {

constexpr int kSummaryTab = 0;
constexpr int kModuleLength = 50;
constexpr int kVafTab = 6;

QString orSpace(const QVariant& value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

QString orEmpty(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

FpaScreen::FpaScreen(base::AppContext& context, QWidget* parent)
    : app::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_Estimators>())
{
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

FpaScreen::~FpaScreen() = default;

std::array<QTreeWidget*, kTypeCount> FpaScreen::componentLists() const
{
    return {m_ui->Lvw_EI, m_ui->Lvw_EO, m_ui->Lvw_EQ, m_ui->Lvw_ILF, m_ui->Lvw_EIF};
}

void FpaScreen::setUpControls()
{
    for (ComponentType t : kTypes)
        m_ui->cbo_comp_Type->addItem(typeName(t));
    m_ui->cmb_productivity->addItems({listText(Unit::PersonHours), listText(Unit::PersonDays)});
    m_ui->cmb_productivity->setCurrentIndex(-1);

    app::limitTyping(m_ui->Txt_comp_Desc, 50);
    app::limitTyping(m_ui->cmb_module_name, kModuleLength);
    app::attachKeyFilter(m_ui->txt_ftrs, app::filter_digits);
    app::limitTyping(m_ui->txt_ftrs, 2);
    app::attachKeyFilter(m_ui->txt_dets, app::filter_digits);
    app::limitTyping(m_ui->txt_dets, 3);
    app::limitTyping(m_ui->txt_notes, 255);
    app::attachSinglePointFilter(m_ui->Txt_Productivity);
    app::limitTyping(m_ui->Txt_Productivity, 5);
    for (QLineEdit* box : {m_ui->Txt_comp_Desc, m_ui->txt_ftrs, m_ui->txt_dets,
                           m_ui->Txt_Productivity})
        app::selectAllOnFocus(box);
    app::setDefaultButton(this, m_ui->Cmd_Save);

    m_ui->cmd_delete->setVisible(false);
    m_ui->cmd_delete->setEnabled(false);

    for (QTreeWidget* list : {m_ui->Lvw_EI, m_ui->Lvw_EO, m_ui->Lvw_EQ, m_ui->Lvw_ILF,
                              m_ui->Lvw_EIF, m_ui->Lvw_vaf}) {
        app::makeReportList(list);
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
    connect(m_ui->cbo_comp_Type, qOverload<int>(&QComboBox::activated), this,
            &FpaScreen::typeChanged);
    connect(m_ui->cmb_projname, qOverload<int>(&QComboBox::activated), this,
            &FpaScreen::projectSelected);
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, &FpaScreen::tabShown);
    connect(m_ui->Cmd_Save, &QPushButton::clicked, this, &FpaScreen::saveComponent);
    connect(m_ui->cmd_clear, &QPushButton::clicked, this, &FpaScreen::clearEntry);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &FpaScreen::deleteComponent);
    connect(m_ui->cmd_Cancel, &QPushButton::clicked, this, &FpaScreen::closeScreen);
    connect(m_ui->Save_Project, &QPushButton::clicked, this, &FpaScreen::saveProject);
    connect(m_ui->cmd_rep, &QPushButton::clicked, this, &FpaScreen::printReport);
    connect(m_ui->cmb_gsc, qOverload<int>(&QComboBox::activated), this, &FpaScreen::gscChanged);
    connect(m_ui->cmd_Vsave, &QPushButton::clicked, this, &FpaScreen::SZ_VAF_Save);
    connect(m_ui->cmb_productivity, qOverload<int>(&QComboBox::activated), this,
            &FpaScreen::unitChanged);
    app::onLeave(m_ui->Txt_Productivity, [this] { productivityLeft(); });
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
    return app::Screen::eventFilter(watched, event);
}

void FpaScreen::load()
{
    // The hand-over values change when other projects are opened; keep this one's.
    m_projectName = m_context.handOver.nameproject;
    openConnection();
    m_ui->cbo_comp_Type->setCurrentIndex(0);
    typeChanged();
    if (m_ui->cmb_productivity->currentIndex() < 0) {
        m_ui->cmb_productivity->setCurrentIndex(0);
        unitChanged();
    }
    select_project();
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    app::setlbls(m_context, this, QStringLiteral("fpa"));
    setWindowTitle(m_projectName);
}

void FpaScreen::select_project()
{
    guarded([&] {
        const FpaStore store(db());
        QStringList names = store.projectNames();
        names.sort(Qt::CaseInsensitive);
        m_ui->cmb_projname->clear();
        m_ui->cmb_projname->addItems(names);
        const QString name = store.projectName(m_context.handOver.Project_Id);
        m_ui->cmb_projname->setCurrentIndex(m_ui->cmb_projname->findText(name, Qt::MatchExactly));
        if (m_ui->cmb_projname->currentIndex() >= 0)
            projectSelected();
    });
    m_ui->cmb_projname->setEnabled(false);
    if (m_projectId.isEmpty()) {
        messages().info(QStringLiteral("The function point project \"%1\" cannot be found in the "
                                       "database.")
                            .arg(m_projectName));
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
        const auto settings = store.projectName(m_context.handOver.Project_Id) == name
                                  ? store.projectSettingsById(m_context.handOver.Project_Id)
                                  : store.projectSettings(name);
        if (settings) {
            m_projectId = settings->id;
            if (!settings->productivity.isNull())
                m_ui->Txt_Productivity->setText(base::plainText(settings->productivity.toDouble()));
            const Unit stored = unitFromStored(settings->prodType);
            m_ui->cmb_productivity->setCurrentIndex(stored == Unit::PersonHours ? 0 : 1);
            unitChanged();
        }
        m_ui->cmb_module_name->clear();
        QStringList modules = store.modules(m_projectId);
        modules.sort(Qt::CaseInsensitive);
        m_ui->cmb_module_name->addItems(modules);
        m_ui->cmb_module_name->setCurrentIndex(modules.isEmpty() ? -1 : 0);
    });
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    refreshFigures();
}

ComponentType FpaScreen::selectedType() const
{
    const int index = m_ui->cbo_comp_Type->currentIndex();
    return kTypes[size_t(index < 0 ? 0 : index)];
}

void FpaScreen::typeChanged()
{
    const bool files = isFileType(selectedType());
    const QString tip = files ? QStringLiteral("Record Element Types")
                              : QStringLiteral("No. of File Types Referenced");
    m_ui->Label31->setText(files ? QStringLiteral("RETs") : QStringLiteral("FTRs"));
    m_ui->Label31->setToolTip(tip);
    m_ui->txt_ftrs->setToolTip(tip);
}

void FpaScreen::tabShown(int index)
{
    if (index == kSummaryTab)
        showSummaryTab();
    else if (index == kVafTab)
        Sz_VAF_Display();
    else
        fill_component_list(index);
}

void FpaScreen::showSummaryTab()
{
    refreshFigures();
    m_ui->Lbl_EFF_Per_Days->setText(effortCaption(unit()));
    m_ui->lbl_notes->setVisible(false);
}

void FpaScreen::refreshFigures()
{
    Sz_VAF_Display();
    show_summary();
}

void FpaScreen::show_summary()
{
    const bool counted = guarded([&] {
        m_counts = FpaStore(db()).countComponents(m_projectId);
    });
    if (!counted)
        return;
    QLineEdit* const cells[kTypeCount][4] = {
        {m_ui->Txt_Low, m_ui->Txt_Avg, m_ui->Txt_High, m_ui->Txt_Total},
        {m_ui->Txt_Low1, m_ui->Txt_Avg1, m_ui->Txt_High1, m_ui->Txt_Total1},
        {m_ui->Txt_Low2, m_ui->Txt_Avg2, m_ui->Txt_High2, m_ui->Txt_Total2},
        {m_ui->Txt_Low3, m_ui->Txt_Avg3, m_ui->Txt_High3, m_ui->Txt_Total3},
        {m_ui->Txt_Low4, m_ui->Txt_Avg4, m_ui->Txt_High4, m_ui->Txt_Total4},
    };
    for (ComponentType t : kTypes) {
        for (Complexity c : kComplexities)
            cells[int(t)][int(c)]->setText(QString::number(m_counts.count(t, c)));
        cells[int(t)][3]->setText(QString::number(m_counts.rowTotal(t)));
    }
    const double ufp = m_counts.unadjusted();
    m_ui->Txt_total_UFP->setText(base::plainText(ufp));
    m_ui->Txt_Adj_FP->setText(base::plainText(ufp * base::val(m_ui->Txt_VAF->text())));
    recomputeEffort();
}

void FpaScreen::recomputeEffort()
{
    m_ui->Txt_Per_Days->setText(base::plainText(
        effort(base::val(m_ui->Txt_Adj_FP->text()), base::val(m_ui->Txt_Productivity->text()))));
}

void FpaScreen::fill_component_list(int tab)
{
    if (tab < 1 || tab > kTypeCount)
        return;
    QTreeWidget* list = componentLists()[size_t(tab - 1)];
    m_listType = typeName(kTypes[size_t(tab - 1)]);
    list->clear();
    guarded([&] {
        const QList<Component> components = FpaStore(db()).components(m_projectId, m_listType);
        QList<QTreeWidgetItem*> rows;
        rows.reserve(components.size());
        int number = 0;
        for (const Component& c : components) {
            auto* row = new app::ListRow(
                QStringList{QString::number(++number), orSpace(c.module), c.name, c.complexity,
                            orSpace(c.notes)});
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
    const bool looked = guarded([&] {
        found = FpaStore(db()).findComponent(m_projectId, module, item->text(2));
    });
    if (!looked)
        return;
    if (!found)
        return;
    m_ui->cmb_module_name->setEditText(found->module);
    m_ui->Txt_comp_Desc->setText(found->name);
    m_ui->txt_ftrs->setText(orEmpty(found->ftrs));
    m_ui->txt_dets->setText(orEmpty(found->dets));
    m_ui->txt_notes->setPlainText(orEmpty(found->notes));
    const auto lists = componentLists();
    for (int i = 0; i < kTypeCount; ++i)
        if (lists[size_t(i)] == list)
            m_ui->cbo_comp_Type->setCurrentIndex(i);
    typeChanged();
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    m_ui->cmd_delete->setVisible(true);
    m_ui->cmd_delete->setEnabled(true);
}

bool FpaScreen::validateComponent()
{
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
                        .arg(m_projectId.isEmpty() ? m_projectName : m_projectId));
    return false;
}

void FpaScreen::saveComponent()
{
    m_ui->cmd_delete->setVisible(false);
    if (!validateComponent())
        return;
    const ComponentType type = selectedType();
    const auto ftrs = int(base::toWhole(base::val(m_ui->txt_ftrs->text())));
    const auto dets = int(base::toWhole(base::val(m_ui->txt_dets->text())));
    const std::optional<bool> saved = guarded([&] {
        FpaStore store(db());
        if (!projectStillThere(store))
            return false;
        data::Transaction transaction(db());
        store.saveComponent(m_projectId,
                            Component{moduleText(),
                                      m_ui->Txt_comp_Desc->text(), typeName(type),
                                      complexityName(classify_component(type, ftrs, dets)), ftrs,
                                      dets, m_ui->txt_notes->toPlainText()});
        show_summary();
        const Results results = currentResults();
        store.writeProjectResults(m_projectId, results, false);
        store.writeReport(m_projectId, results, true);
        transaction.commit();
        return true;
    });
    if (!saved)
        show_summary(); // the figures of what is stored
    if (!saved.value_or(false))
        return;
    clearEntry();
}

void FpaScreen::clearEntry()
{
    m_ui->Txt_comp_Desc->clear();
    m_ui->txt_ftrs->clear();
    m_ui->txt_dets->clear();
    m_ui->txt_notes->clear();
}

void FpaScreen::deleteComponent()
{
    const QString name = m_ui->Txt_comp_Desc->text();
    if (name.trimmed().isEmpty()) {
        m_ui->cmd_delete->setVisible(false);
        return;
    }
    if (messages().ask(QStringLiteral("You are Deleting :") + name,
                       base::MessageService::Buttons::OkCancel) !=
        base::MessageService::Answer::Ok)
        return;
    const bool deleted = guarded([&] {
        FpaStore(db()).deleteComponent(m_projectId, moduleText(), name);
    });
    if (!deleted)
        return;
    m_ui->cmd_delete->setVisible(false);
    show_summary();
    clearEntry();
}

void FpaScreen::Sz_VAF_Display()
{
    guarded([&] {
        const FpaStore store(db());
        m_ui->cmb_gsc->clear();
        m_ui->cmb_gsc->addItems(store.gscNames());
        m_ui->cmb_gsc->setCurrentIndex(m_ui->cmb_gsc->count() > 0 ? 0 : -1);
    });
    gscChanged();
    fill_vaf_list();
    m_ui->Txt_VAF->setText(m_ui->Txt_Sz_Vaf->text());
}

void FpaScreen::gscChanged()
{
    m_ui->cmb_deg_inf->clear();
    if (m_ui->cmb_gsc->currentIndex() < 0)
        return;
    guarded([&] {
        m_ui->cmb_deg_inf->addItems(FpaStore(db()).guidance(m_ui->cmb_gsc->currentText()));
    });
    m_ui->cmb_deg_inf->setCurrentIndex(m_ui->cmb_deg_inf->count() > 0 ? 0 : -1);
}

void FpaScreen::fill_vaf_list()
{
    m_ui->Lvw_vaf->clear();
    m_ui->Txt_Sz_Vaf->clear();
    std::optional<Ratings> ratings;
    const bool read = guarded([&] {
        ratings = FpaStore(db()).ratings(m_projectId);
    });
    if (!read)
        return;
    if (!ratings)
        return;
    for (size_t i = 0; i < kGscs.size(); ++i) {
        auto* row = new app::ListRow(m_ui->Lvw_vaf,
                                     QStringList{QString::number(i + 1),
                                                 QString::number((*ratings)[i]),
                                                 QString::fromLatin1(kGscs[i].name)});
        row->setSortKey(0, int(i + 1));
    }
    m_ui->Txt_Sz_Vaf->setText(base::plainText(valueAdjustmentFactor(*ratings)));
}

void FpaScreen::SZ_VAF_Save()
{
    const int gsc = gscIndex(m_ui->cmb_gsc->currentText()).value_or(-1);
    const int degree = std::max(0, m_ui->cmb_deg_inf->currentIndex());
    const std::optional<bool> rated = guarded([&] {
        FpaStore store(db());
        if (!projectStillThere(store))
            return false;
        data::Transaction transaction(db());
        const Ratings ratings = store.saveRating(m_projectId, gsc, degree);
        // The factor is kept at single precision, as it is shown.
        const float vaf = float(valueAdjustmentFactor(ratings));
        m_ui->Txt_Sz_Vaf->setText(base::plainTextSingle(vaf));
        store.writeReportVaf(m_projectId, base::singleAsShown(vaf));
        transaction.commit();
        return true;
    });
    if (rated.has_value() && !*rated)
        return; // the project is gone: nothing was saved
    fill_vaf_list();
}

QString FpaScreen::moduleText() const
{
    // A module is stored with at most 50 characters; a longer pasted text is looked up
    // as it will be stored, so saving twice finds the same component.
    return m_ui->cmb_module_name->currentText().left(kModuleLength);
}

Unit FpaScreen::unit() const { return unitFromListText(m_ui->cmb_productivity->currentText()); }

void FpaScreen::unitChanged()
{
    if (m_ui->Txt_Productivity->text().trimmed().isEmpty())
        m_ui->Txt_Productivity->setText(defaultProductivity(unit()));
    m_ui->Lbl_EFF_Per_Days->setText(effortCaption(unit()));
    recomputeEffort();
}

void FpaScreen::productivityLeft()
{
    if (base::val(m_ui->Txt_Productivity->text()) <= 0)
        m_ui->Txt_Productivity->setText(QStringLiteral("10"));
    recomputeEffort();
}

Results FpaScreen::currentResults() const
{
    Results r;
    r.counts = m_counts;
    r.vaf = base::val(m_ui->Txt_VAF->text());
    r.adjustedFp = base::val(m_ui->Txt_Adj_FP->text());
    r.productivity = base::val(m_ui->Txt_Productivity->text());
    r.effort = base::val(m_ui->Txt_Per_Days->text());
    r.unit = unit();
    return r;
}

void FpaScreen::saveProject()
{
    const double productivity = base::val(m_ui->Txt_Productivity->text());
    if (productivity <= 0 || productivity > 99) {
        messages().info(productivity <= 0
                            ? QStringLiteral("Productivity can not be less than or equal to zero")
                            : QStringLiteral("Productivity seems to be very high. It can not be "
                                             "more than 99"));
        m_ui->Txt_Productivity->setFocus();
        return;
    }
    const std::optional<bool> saved = guarded([&] {
        FpaStore store(db());
        if (!projectStillThere(store))
            return false;
        data::Transaction transaction(db());
        const Results results = currentResults();
        store.writeProjectResults(m_projectId, results, true);
        store.writeReport(m_projectId, results, false);
        transaction.commit();
        return true;
    });
    if (!saved.value_or(false))
        return;
    m_ui->cmd_rep->setEnabled(true);
}

void FpaScreen::printReport()
{
    m_ui->cmd_rep->setEnabled(false);
    m_context.showReport(
        {QStringLiteral("Function Points"), m_projectId, m_projectName});
}

} // namespace fpa
