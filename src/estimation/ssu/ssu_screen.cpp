/*
 * Drives the screen on which process elements are entered by module on the summary tab and stored
 * through SsuStore, while the list tab shows them ordered by module with their normalized and SSU
 * figures. The summary tab also holds four phase names and productivities, two weights, a time
 * unit and a per-FP figure. compute_size sums every stored element with the current weights into
 * m_size, and compute_phase_efforts turns m_size and the productivities into per-phase and total
 * efforts kept in m_efforts, which feed the range and calibration shown. Size must be computed
 * before efforts, since the efforts read m_size. Save Project recomputes both, then writes the
 * summary and the project results in one transaction.
 */
#include "estimation/ssu/ssu_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/ssu/ssu_store.h"
#include "kit/input_helpers.h"
#include "kit/report_list.h"
#include "ui_ssu_screen.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>

namespace ssu {
namespace {

// Indices of the TaskTab pages; tabShown reloads the page of each index.
constexpr int kSummaryTab = 0;
constexpr int kListTab = 1;
// Typing limits in characters: the element name, each count, each weight, each phase name, and
// each productivity or per-FP figure.
constexpr int kPeLength = 50;
constexpr int kCountLength = 3;
constexpr int kWeightLength = 5;
constexpr int kPhaseNameLength = 25;
constexpr int kFigureLength = 6;

// A Null value shows as an empty box rather than 0, so load_ssu_summary sees a weight that was
// never stored as blank and puts its default in.
QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : base::plainText(v.toDouble());
}

// An absent count shows as an empty cell in the list.
QString countText(const std::optional<int>& c)
{
    return c ? QString::number(*c) : QString();
}

// The optional is always filled here: the box text goes through base::val and base::toWhole, and
// std::nullopt is never returned.
std::optional<int> countOf(const QLineEdit* box)
{
    return int(base::toWhole(base::val(box->text())));
}

// The hourglass while the estimate is stored; gone before any message shows.
struct WaitCursor
{
    // The cursor is set in the constructor and restored in the destructor, so leaving the scope by
    // return or by exception puts it back; copying is deleted so that each set is matched by
    // exactly one restore.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Whitespace-only text counts as blank in every check and default on this screen.
bool blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

// The caption as a screen reader says it: without the access-key ampersand.
QString spoken(const QString& caption)
{
    // A doubled ampersand is parked as a placeholder character so that only single access-key
    // markers are removed; for example "Save && &Exit" becomes "Save & Exit".
    QString s = caption;
    return s.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

} // namespace

// setUpControls connects each phase-name box to its row's names, so the texts that load sets later
// already rename the rows; load runs last, once every box, list and connection is in place.
SsuScreen::SsuScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("SSU"), parent),
      m_ui(std::make_unique<Ui::frm_ssu>())
{
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

SsuScreen::~SsuScreen() = default;

// All three arrays keep the same phase order, so index i is the same phase in names,
// productivities, efforts, defaultPhaseNames and the store's columns.
std::array<QLineEdit*, kPhases> SsuScreen::phaseNameBoxes() const
{
    return {m_ui->txt_req_lbl, m_ui->txt_des_lbl, m_ui->txt_const_lbl, m_ui->txt_tst_lbl};
}

std::array<QLineEdit*, kPhases> SsuScreen::productivityBoxes() const
{
    return {m_ui->txt_req_prod, m_ui->txt_des_prod, m_ui->txt_const_prod, m_ui->txt_tst_prod};
}

std::array<QLineEdit*, kPhases> SsuScreen::effortBoxes() const
{
    return {m_ui->txt_req_effort, m_ui->txt_des_effort, m_ui->txt_const_effort,
            m_ui->txt_tst_effort};
}

void SsuScreen::setUpControls()
{
    // The calibrated productivity is one figure over all phases, written in the time
    // unit; "Use it" shares it out among the phases in the proportions they have.
    offerCalibration(
        [this](double daysPerSsu) {
            const QString unit = m_ui->cmb_time_unit->currentText();
            return CalibratedText{productivityText(daysPerSsu, unit),
                                  unit + QStringLiteral(" over all phases")};
        },
        [this](double daysPerSsu, const QString&) { useCalibrated(daysPerSsu); });
    // The range widget goes just before the summary tab's spacer, so it sits above the empty space
    // at the end of the layout.
    m_ui->lay_tab_summary->insertWidget(m_ui->lay_tab_summary->indexOf(m_ui->spc_tab_summary),
                                        addRange(m_ui->cmd_rep, true));
    m_ui->cmb_pe_nature->addItems(natures());
    m_ui->cmb_time_unit->addItems({kHoursPerSsu, kSsuPerDay});
    // No unit is chosen at first: load sees index -1 when no stored summary chose one, then picks
    // the first unit and computes the efforts itself.
    m_ui->cmb_time_unit->setCurrentIndex(-1);

    kit::limitTyping(m_ui->txt_pe, kPeLength);
    kit::limitTyping(m_ui->txt_wtade, kWeightLength);
    kit::limitTyping(m_ui->txt_wtcde, kWeightLength);
    // The three counts accept digits only, at most three of them, so each count runs from 0 to
    // 999.
    for (QLineEdit* box : {m_ui->txt_nde, m_ui->txt_ade, m_ui->txt_cde}) {
        kit::attachKeyFilter(box, kit::filter_digits);
        kit::limitTyping(box, kCountLength);
    }
    for (QLineEdit* box : phaseNameBoxes())
        kit::limitTyping(box, kPhaseNameLength);
    // Productivities and the per-FP figure accept at most one decimal point each.
    for (QLineEdit* box : productivityBoxes()) {
        kit::attachSinglePointFilter(box);
        kit::limitTyping(box, kFigureLength);
    }
    kit::attachSinglePointFilter(m_ui->TxtPdFp);
    kit::limitTyping(m_ui->TxtPdFp, kFigureLength);
    kit::setDefaultButton(this, m_ui->cmd_task_save);
    // Delete stays off until a list row is opened for editing, and every save or delete turns it
    // off again.
    m_ui->cmd_delete->setEnabled(false);

    kit::makeReportList(m_ui->lv_pelist);
    m_ui->lv_pelist->header()->setStretchLastSection(true);
    m_ui->lv_pelist->setColumnWidth(1, 180);
    m_ui->lv_pelist->setColumnWidth(2, 260);

    // Inputs are named by their caption; the phase rows by what they hold.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy())
            setCaption(label, label->text());
    // Each row's accessible names start from the default phase name and then follow whatever is
    // typed in its name box; nameRow captures i by value so each connection renames only its own
    // row.
    const QStringList phases = defaultPhaseNames();
    for (int i = 0; i < kPhases; ++i) {
        phaseNameBoxes()[size_t(i)]->setAccessibleName(
            QStringLiteral("Name of phase %1").arg(i + 1));
        const auto nameRow = [this, i](const QString& phase) {
            productivityBoxes()[size_t(i)]->setAccessibleName(QStringLiteral("Productivity for ") +
                                                              phase);
            effortBoxes()[size_t(i)]->setAccessibleName(QStringLiteral("Effort for ") + phase);
        };
        nameRow(phases[i]);
        connect(phaseNameBoxes()[size_t(i)], &QLineEdit::textChanged, this, nameRow);
    }
}

void SsuScreen::connectControls()
{
    // Each tab change reloads that tab's data from the store.
    connect(m_ui->TaskTab, &QTabWidget::currentChanged, this, &SsuScreen::tabShown);
    connect(m_ui->cmd_task_save, &QPushButton::clicked, this, &SsuScreen::savePe);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &SsuScreen::deletePe);
    connectProjectButtons(m_ui->cmd_svprj, m_ui->cmd_rep, m_ui->cmd_cancel);
    // activated fires only on a user's choice, not on setCurrentIndex, so load and
    // load_ssu_summary call compute_phase_efforts themselves after setting the unit.
    connect(m_ui->cmb_time_unit, qOverload<int>(&QComboBox::activated), this,
            &SsuScreen::compute_phase_efforts);
    connect(m_ui->lv_pelist, &QTreeWidget::itemDoubleClicked, this, &SsuScreen::openForEditing);
    // Leaving a weight box refills a blank one with its default and updates the matching m_weights
    // field; the size is not recomputed here, only at the next summary load or Save Project.
    kit::onLeave(m_ui->txt_wtade,
                 [this] { weightLeft(m_ui->txt_wtade, kDefaultAdeWeight, m_weights.ade); });
    kit::onLeave(m_ui->txt_wtcde,
                 [this] { weightLeft(m_ui->txt_wtcde, kDefaultCdeWeight, m_weights.cde); });
    // Leaving the per-FP box recomputes the efforts; a blank box first gets the unit's default.
    kit::onLeave(m_ui->TxtPdFp, [this] { compute_phase_efforts(); });
}

void SsuScreen::load()
{
    // The hand-over is copied before its project name and id are read, and the connection is
    // opened before any store call.
    copyHandOver();
    m_project = m_handOver.nameproject;
    m_projectId = m_handOver.Project_Id;
    openConnection();
    // No label customisation on this screen: only the caption.
    setWindowTitle(m_project);
    m_ui->txt_prjname->setText(m_project);
    // The figure saved with the project comes back, rather than the default of the unit.
    guarded([&] {
        const QVariant stored = SsuStore(db()).storedPdPerFp(m_project);
        if (stored.toDouble() > 0)
            m_ui->TxtPdFp->setText(base::plainText(stored.toDouble()));
    });
    // tabShown is called directly because setCurrentIndex emits currentChanged only when the index
    // actually changes.
    m_ui->TaskTab->setCurrentIndex(kSummaryTab);
    tabShown(kSummaryTab);
    m_ui->cmb_pe_nature->setCurrentIndex(0);
    // A stored summary may already have chosen the unit during tabShown; only when none did is the
    // first unit taken and the efforts computed.
    if (m_ui->cmb_time_unit->currentIndex() < 0) {
        m_ui->cmb_time_unit->setCurrentIndex(0);
        compute_phase_efforts();
    }
    enablePrint(true);
}

void SsuScreen::tabShown(int index)
{
    if (index == kSummaryTab) {
        fill_ssu_modules();
        load_ssu_summary();
    } else if (index == kListTab) {
        fill_pe_list();
    }
}

// The module list is rebuilt from the store each time; the first module is chosen only when the
// refill left none selected.
void SsuScreen::fill_ssu_modules()
{
    m_ui->cmb_module->clear();
    guarded([&] { m_ui->cmb_module->addItems(SsuStore(db()).modules(m_project)); });
    if (m_ui->cmb_module->currentIndex() < 0 && m_ui->cmb_module->count() > 0)
        m_ui->cmb_module->setCurrentIndex(0);
}

// Every figure is cleared first, so a project without a summary row shows only defaults; then the
// stored values, then defaults for whatever is still blank, then weights, size and efforts in that
// order, since size needs the weights and efforts need the size.
void SsuScreen::load_ssu_summary()
{
    m_ui->txt_size->clear();
    m_size = 0;
    for (QLineEdit* box : productivityBoxes())
        box->clear();
    for (QLineEdit* box : effortBoxes())
        box->clear();
    std::optional<Summary> stored;
    guarded([&] { stored = SsuStore(db()).summary(m_project); });
    if (stored) {
        // The stored unit is matched case-insensitively; an unknown stored unit leaves the current
        // choice and skips the recompute here.
        const int unit = m_ui->cmb_time_unit->findText(stored->timeUnit, Qt::MatchFixedString);
        if (unit >= 0) {
            m_ui->cmb_time_unit->setCurrentIndex(unit);
            compute_phase_efforts();
        }
        for (int i = 0; i < kPhases; ++i) {
            // value(i) yields a default-constructed string past the end of a short stored list,
            // which leaves that box blank for the defaults below.
            phaseNameBoxes()[size_t(i)]->setText(stored->phaseNames.value(i));
            productivityBoxes()[size_t(i)]->setText(stored->productivities.value(i));
        }
        m_ui->txt_wtade->setText(numberText(stored->adeWeight));
        m_ui->txt_wtcde->setText(numberText(stored->cdeWeight));
    }
    const QStringList names = defaultPhaseNames();
    const QStringList productivities = defaultProductivities();
    for (int i = 0; i < kPhases; ++i) {
        if (blank(phaseNameBoxes()[size_t(i)]))
            phaseNameBoxes()[size_t(i)]->setText(names[i]);
        if (blank(productivityBoxes()[size_t(i)]))
            productivityBoxes()[size_t(i)]->setText(productivities[i]);
    }
    if (blank(m_ui->txt_wtade))
        m_ui->txt_wtade->setText(base::plainTextSingle(kDefaultAdeWeight));
    if (blank(m_ui->txt_wtcde))
        m_ui->txt_wtcde->setText(base::plainTextSingle(kDefaultCdeWeight));
    takeWeightsFromBoxes();
    compute_size();
    compute_phase_efforts();
}

// Weights are kept as floats, the precision they are shown and stored with through plainTextSingle
// and singleAsShown.
void SsuScreen::takeWeightsFromBoxes()
{
    m_weights.ade = float(base::val(m_ui->txt_wtade->text()));
    m_weights.cde = float(base::val(m_ui->txt_wtcde->text()));
}

// Reads every process element of the project and sums them with the current m_weights; a failed
// read leaves pes empty and m_size becomes what projectSize gives for no elements.
void SsuScreen::compute_size()
{
    QList<ProcessElement> pes;
    guarded([&] { pes = SsuStore(db()).processElements(m_project); });
    m_size = projectSize(pes, m_weights);
    m_ui->txt_size->setText(base::plainText(m_size));
}

// Ensures a per-FP figure, relabels the total and per-FP captions for the unit, then works each
// phase's effort from m_size and the typed productivities; it must follow compute_size to use the
// current size.
void SsuScreen::compute_phase_efforts()
{
    const QString unit = m_ui->cmb_time_unit->currentText();
    const bool days = isPersonDays(unit);
    if (blank(m_ui->TxtPdFp))
        m_ui->TxtPdFp->setText(defaultPdPerFp(unit));
    setCaption(m_ui->lbl_totpd, days ? QStringLiteral("Total Effort in Person Days")
                                     : QStringLiteral("Total Effort in Person Hours"));
    setCaption(m_ui->lbl_pdfp, days ? QStringLiteral("PD per FP") : QStringLiteral("PH per FP"));
    std::array<double, kPhases> productivities{};
    for (int i = 0; i < kPhases; ++i)
        productivities[size_t(i)] = base::val(productivityBoxes()[size_t(i)]->text());
    m_efforts = phaseEfforts(m_size, productivities, unit, base::val(m_ui->TxtPdFp->text()));
    for (int i = 0; i < kPhases; ++i)
        effortBoxes()[size_t(i)]->setText(base::plainText(m_efforts.phase[size_t(i)]));
    m_ui->txt_totpd->setText(base::plainText(m_efforts.total));
    m_ui->TxtEqFps->setText(base::plainText(m_efforts.equivalentFp));
    // The range and calibration shown depend on the new total.
    rangeInputsChanged();
}

// The size passed along is m_size itself; the per-SSU figure is the total in days over the size,
// so if effortInDays gives 40 days for a size of 20, 2 is passed, and a size of 0 passes 0 instead
// of dividing.
void SsuScreen::rangeInputsChanged()
{
    const estimation::Unit unit = isPersonDays(m_ui->cmb_time_unit->currentText())
                                      ? estimation::Unit::PersonDays
                                      : estimation::Unit::PersonHours;
    // The phases' productivities together: the person-days an SSU took on this estimate.
    const double days = estimation::effortInDays(m_efforts.total, unit);
    showRange(m_efforts.total, unit, m_size, m_size > 0 ? days / m_size : 0);
    showCalibration();
}

// When scaledProductivities gives no result, the screen asks for the phase productivities and
// changes nothing; otherwise each box gets its share of the calibrated figure and the efforts are
// recomputed.
void SsuScreen::useCalibrated(double daysPerSsu)
{
    std::array<double, kPhases> productivities{};
    for (int i = 0; i < kPhases; ++i)
        productivities[size_t(i)] = base::val(productivityBoxes()[size_t(i)]->text());
    const auto scaled =
        scaledProductivities(productivities, m_ui->cmb_time_unit->currentText(), daysPerSsu);
    if (!scaled) {
        messages().info(QStringLiteral("Enter the productivity of each phase first: the "
                                       "calibrated figure is shared out among the phases in "
                                       "their proportions."));
        return;
    }
    for (int i = 0; i < kPhases; ++i)
        productivityBoxes()[size_t(i)]->setText(base::plainText((*scaled)[size_t(i)]));
    compute_phase_efforts();
}

// A label without a buddy only changes its text.
void SsuScreen::setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    QWidget* input = label->buddy();
    if (!input)
        return;
    input->setAccessibleName(spoken(text));
    // The text part of an editable list is announced by the same name.
    if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(spoken(text));
}

// weight refers to the m_weights field matching the box, so the lambda in connectControls updates
// it in place.
void SsuScreen::weightLeft(QLineEdit* box, float defaultWeight, float& weight)
{
    if (blank(box))
        box->setText(base::plainTextSingle(defaultWeight));
    weight = float(base::val(box->text()));
}

// Rows are numbered from 1 in the query's module order; a failed read leaves the list empty. The
// normalized and SSU columns use the current m_weights, not the weights stored with the summary.
void SsuScreen::fill_pe_list()
{
    QTreeWidget* list = m_ui->lv_pelist;
    list->clear();
    QList<ProcessElement> pes;
    if (!guarded([&] { pes = SsuStore(db()).processElementsByModule(m_project); }))
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(pes.size());
    int number = 0;
    for (const ProcessElement& pe : pes) {
        const ListFigures f = listFigures(pe, m_weights);
        // Cells in order: number, module, name, nature, three counts, normalized, SSU;
        // openForEditing reads columns 1 to 6 in this layout.
        rows << new kit::ListRow(QStringList{
            QString::number(++number), pe.module, pe.name, pe.nature, countText(pe.counts.nde),
            countText(pe.counts.ade), countText(pe.counts.cde), base::plainText(f.normalized),
            base::plainText(f.ssu)});
    }
    list->addTopLevelItems(rows);
}

void SsuScreen::openForEditing(QTreeWidgetItem* item)
{
    if (!item || m_ui->lv_pelist->topLevelItemCount() == 0)
        return;
    // Read before the tab change, which leaves the list as it is.
    const QStringList cells{item->text(1), item->text(2), item->text(3),
                            item->text(4), item->text(5), item->text(6)};
    // Switching to the summary tab reloads it through tabShown, clearing the module list, so the
    // element's fields are filled only after that reload.
    m_ui->TaskTab->setCurrentIndex(kSummaryTab);
    m_ui->cmb_module->setEditText(cells[0]);
    m_ui->txt_pe->setText(cells[1]);
    m_ui->txt_nde->setText(cells[3]);
    m_ui->txt_ade->setText(cells[4]);
    m_ui->txt_cde->setText(cells[5]);
    // cells[2] is the nature; findText gives -1 when it is not in the list, which leaves no nature
    // chosen.
    m_ui->cmb_pe_nature->setCurrentIndex(m_ui->cmb_pe_nature->findText(cells[2]));
    m_ui->cmd_delete->setEnabled(true);
}

// Checks run in order and the first failure wins: its message is shown, its input gets the focus
// when one is given, and false is returned.
bool SsuScreen::validatePe()
{
    const auto refuse = [this](const QString& text, QWidget* focus) {
        messages().info(text);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (m_project.trimmed().isEmpty())
        return refuse(QStringLiteral("Project Name is blank"), nullptr);
    if (m_ui->cmb_module->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Module Name is blank"), m_ui->cmb_module);
    if (blank(m_ui->txt_pe))
        return refuse(QStringLiteral("Process Element Name is blank"), m_ui->txt_pe);
    // At least one of the three counts must be typed; the other two may stay blank.
    if (blank(m_ui->txt_nde) && blank(m_ui->txt_ade) && blank(m_ui->txt_cde))
        return refuse(QStringLiteral("There should be atleast one data element for this Process "
                                     "Element"),
                      m_ui->txt_nde);
    return true;
}

// The element is found or added by module, name and nature, so saving one that already exists
// overwrites its counts.
void SsuScreen::savePe()
{
    m_ui->cmd_delete->setEnabled(false);
    if (!validatePe())
        return;
    const QString module = m_ui->cmb_module->currentText();
    const ProcessElement pe{
        module,
        m_ui->txt_pe->text(),
        m_ui->cmb_pe_nature->currentText(),
        {countOf(m_ui->txt_nde), countOf(m_ui->txt_ade), countOf(m_ui->txt_cde)}};
    if (!guarded([&] { SsuStore(db()).savePe(m_project, pe); }))
        return;
    // Reloading the summary recomputes size and efforts with the new element; refilling the
    // modules picks up a module name typed for the first time.
    load_ssu_summary();
    fill_ssu_modules();
    // The module typed stays for the next element, as the element's name does.
    m_ui->cmb_module->setEditText(module);
    for (QLineEdit* box : {m_ui->txt_nde, m_ui->txt_ade, m_ui->txt_cde})
        box->clear();
}

// The element deleted is the one named by the module, name and nature now in the fields, which
// openForEditing filled from the list.
void SsuScreen::deletePe()
{
    m_ui->cmd_delete->setEnabled(false);
    const QString module = m_ui->cmb_module->currentText();
    const QString name = m_ui->txt_pe->text();
    const QString nature = m_ui->cmb_pe_nature->currentText();
    const QString question = QStringLiteral("Do you really wish to delete ") + module +
                             QStringLiteral(" - ") + name + QStringLiteral(" - ") + nature +
                             QStringLiteral(" ?");
    if (messages().ask(question, base::MessageService::Buttons::YesNo) !=
        base::MessageService::Answer::Yes)
        return;
    guarded([&] { SsuStore(db()).deletePe(m_project, module, name, nature); });
}

// Every blank input is refused before any zero check, and each message focuses the input it names.
bool SsuScreen::validateProject()
{
    const auto refuse = [this](const QString& text, QLineEdit* focus) {
        messages().info(text);
        focus->setFocus();
        return false;
    };
    if (blank(m_ui->txt_wtade))
        return refuse(QStringLiteral("Weight for ADE is blank"), m_ui->txt_wtade);
    if (blank(m_ui->txt_wtcde))
        return refuse(QStringLiteral("Weight for CDE is blank"), m_ui->txt_wtcde);
    // The messages name the phases by their usual names, whatever they are called now.
    const QStringList phases = defaultPhaseNames();
    for (int i = 0; i < kPhases; ++i)
        if (blank(productivityBoxes()[size_t(i)]))
            return refuse(QStringLiteral("Productivity for %1 is blank").arg(phases[i]),
                          productivityBoxes()[size_t(i)]);
    if (blank(m_ui->TxtPdFp))
        return refuse(QStringLiteral("Person Days per Function Point is blank"), m_ui->TxtPdFp);
    // Divisors: a 0 would store an effort that means nothing.
    if (isPersonDays(m_ui->cmb_time_unit->currentText()))
        for (int i = 0; i < kPhases; ++i)
            if (base::val(productivityBoxes()[size_t(i)]->text()) == 0)
                return refuse(QStringLiteral("Productivity for %1 can not be zero").arg(phases[i]),
                              productivityBoxes()[size_t(i)]);
    if (base::val(m_ui->TxtPdFp->text()) == 0)
        return refuse(QStringLiteral("Person Days per Function Point can not be zero"),
                      m_ui->TxtPdFp);
    return true;
}

// The recompute comes before anything is copied into the summary, so the stored size, efforts and
// total match the inputs stored with them.
void SsuScreen::saveProject()
{
    if (!validateProject())
        return;
    // What is stored is worked out from the inputs stored with it.
    takeWeightsFromBoxes();
    compute_size();
    compute_phase_efforts();
    Summary summary;
    summary.size = m_size;
    for (int i = 0; i < kPhases; ++i) {
        summary.phaseNames << phaseNameBoxes()[size_t(i)]->text();
        summary.productivities << productivityBoxes()[size_t(i)]->text();
    }
    summary.timeUnit = m_ui->cmb_time_unit->currentText();
    summary.totalEffort = m_ui->txt_totpd->text();
    summary.adeWeight = base::singleAsShown(m_weights.ade);
    summary.cdeWeight = base::singleAsShown(m_weights.cde);
    const ProjectResults results{base::val(m_ui->TxtPdFp->text()), m_efforts.equivalentFp, m_size,
                                 totalEffort(m_efforts.total, summary.timeUnit)};
    // An early return from the lambda is not a thrown failure, so claimed records a refused claim
    // separately; either way nothing is confirmed.
    bool claimed = true;
    const bool saved = guarded([&] {
        const WaitCursor wait;
        SsuStore store(db());
        // The transaction starts before the claim, so the claim, summary and results commit
        // together; leaving without commit, by the early return or a throw, leaves it uncommitted.
        data::Transaction transaction(db());
        if (!claimEstimate()) {
            claimed = false;
            return;
        }
        store.saveSummary(m_project, summary);
        store.writeProjectResults(m_project, results);
        transaction.commit();
    });
    if (!saved || !claimed)
        return;
    confirmProjectSaved();
    enablePrint(true);
}

} // namespace ssu
