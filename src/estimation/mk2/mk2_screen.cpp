/*
 * Drives the Mk II screen. It has a summary tab with totals, TCAF, index, effort and equivalent
 * function points, a transactions tab listing the saved logical transactions, and a TCAF tab of
 * twenty rating boxes. Construction sets up and connects the controls, then loads the project
 * named in the hand-over and shows its stored ratings and summary. A transaction's ETRs are
 * entered through m_slots, and every write goes through changeProject(), which checks the project,
 * opens a database transaction, applies the change, optionally rebuilds the report rows, then
 * commits. The shown figures live in m_summary; productivity, unit and person-days changes
 * recompute from it without rereading the database.
 */
#include "estimation/mk2/mk2_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/mk2/mk2_store.h"
#include "kit/input_helpers.h"
#include "kit/report_list.h"
#include "ui_mk2_screen.h"

#include <QEvent>
#include <QHeaderView>

namespace mk2 {
namespace {

// The tab indices must match the order of the tabs in SSTab1.
constexpr int kSummaryTab = 0;
constexpr int kTransactionsTab = 1;
constexpr int kTcafTab = 2;
// Caps both the transaction description and the ETR name as typed.
constexpr int kNameLength = 50;

using Buttons = base::MessageService::Buttons;
using Answer = base::MessageService::Answer;

QString number(long long n)
{
    return QString::number(n);
}

} // namespace

Mk2Screen::Mk2Screen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("FPAII"), parent),
      m_ui(std::make_unique<Ui::mkiifpa>())
{
    // setupUi must run first because every later step reaches widgets through m_ui; load() comes
    // after connectControls so that its tab switch and text changes reach the connected handlers.
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

Mk2Screen::~Mk2Screen() = default;

std::array<QLineEdit*, kRatingCount> Mk2Screen::ratingBoxes() const
{
    // This order is the order of Ratings and of the stored columns, not the TCAF tab's visiting
    // order; moving a box here changes which rating it reads and writes.
    return {m_ui->Txt_Data_Comm,
            m_ui->Txt_Distri_Data_Proc,
            m_ui->Txt_Performance,
            m_ui->Txt_Trans_Rate,
            m_ui->Txt_Heavy_Used_Config,
            m_ui->Txt_Online_Data_Entry,
            m_ui->Txt_EUE,
            m_ui->Txt_Online_Update,
            m_ui->Txt_Comp_Proc,
            m_ui->Txt_Reuse,
            m_ui->Txt_Inst_Ease,
            m_ui->Txt_Ops_Ease,
            m_ui->Txt_Multi_Sites,
            m_ui->Txt_Facil_Chng,
            m_ui->txt_other_apps,
            m_ui->txt_security,
            m_ui->txt_trgs,
            m_ui->txt_third,
            m_ui->txt_docs,
            m_ui->txt_usr_defs};
}

void Mk2Screen::setUpControls()
{
    setUpProductivity(m_ui->cmb_productivity, m_ui->Txt_Productivity, m_ui->lbl_effort);
    m_ui->summaryTabLayout->insertWidget(m_ui->summaryTabLayout->indexOf(m_ui->summaryBottom),
                                         addRange(m_ui->cmd_rep, true));
    kit::limitTyping(m_ui->Txt_comp_Desc, kNameLength);
    kit::limitTyping(m_ui->txt_etrs, kNameLength);
    // DET boxes take only digits, up to five, so a figure above 999 can be typed; it is refused on
    // save.
    for (QLineEdit* dets : {m_ui->txt_ipdets, m_ui->txt_opdets}) {
        kit::attachKeyFilter(dets, kit::filter_digits);
        kit::limitTyping(dets, 5);
    }
    // The productivity box allows a single decimal point; the person-days box uses the decimal
    // filter, selects all on focus and is also watched by eventFilter for focus-in.
    kit::attachSinglePointFilter(m_ui->Txt_Productivity);
    kit::limitTyping(m_ui->Txt_Productivity, 6);
    kit::attachKeyFilter(m_ui->TxtPdFp, kit::filter_decimal);
    kit::limitTyping(m_ui->TxtPdFp, 6);
    kit::selectAllOnFocus(m_ui->TxtPdFp);
    m_ui->TxtPdFp->installEventFilter(this);
    // One digit per box allows 0 to 9 to be typed; ratings above 5 are caught on save.
    for (QLineEdit* box : ratingBoxes()) {
        kit::attachKeyFilter(box, kit::filter_digits);
        kit::limitTyping(box, 1);
        kit::selectAllOnFocus(box);
    }
    kit::setDefaultButton(this, m_ui->Cmd_Save);
    // The delete button appears only once a transaction has been opened from the list.
    m_ui->cmd_trans_del->setVisible(false);

    for (QTreeWidget* list : {m_ui->lvw_etrs, m_ui->Lvw_EI}) {
        kit::makeReportList(list);
        list->header()->setStretchLastSection(true);
    }
    m_ui->lvw_etrs->setColumnWidth(0, 60);
    m_ui->Lvw_EI->setColumnWidth(0, 60);
    m_ui->Lvw_EI->setColumnWidth(1, 260);
    m_ui->Lvw_EI->setColumnWidth(2, 100);
    m_ui->Lvw_EI->setColumnWidth(3, 130);
}

void Mk2Screen::connectControls()
{
    connect(m_ui->SSTab1, &QTabWidget::currentChanged, this, &Mk2Screen::tabShown);
    connect(m_ui->cmd_etrs_add, &QPushButton::clicked, this, &Mk2Screen::addEtr);
    connect(m_ui->cmd_etrs_del, &QPushButton::clicked, this, &Mk2Screen::deleteEtr);
    connect(m_ui->Cmd_Save, &QPushButton::clicked, this, &Mk2Screen::saveTransaction);
    connect(m_ui->cmd_clear, &QPushButton::clicked, this, &Mk2Screen::clearEntry);
    connect(m_ui->cmd_trans_del, &QPushButton::clicked, this, &Mk2Screen::deleteTransaction);
    connect(m_ui->Lvw_EI, &QTreeWidget::itemDoubleClicked, this, &Mk2Screen::openForEditing);
    connect(m_ui->cmd_Vsave, &QPushButton::clicked, this, &Mk2Screen::SZ_VAF_Save);
    // Connected to activated, so only the user's choice calls unitChanged; load() calls it itself
    // after selecting a unit in code.
    connect(m_ui->cmb_productivity, qOverload<int>(&QComboBox::activated), this,
            &Mk2Screen::unitChanged);
    connect(m_ui->TxtPdFp, &QLineEdit::textChanged, this, &Mk2Screen::perDaysPerFpChanged);
    // Leaving the productivity box validates and recomputes; the person-days box recomputes both
    // while it changes and when it is left.
    kit::onLeave(m_ui->Txt_Productivity, [this] { productivityLeft(); });
    kit::onLeave(m_ui->TxtPdFp, [this] { perDaysPerFpChanged(); });
    connectProjectButtons(m_ui->Save_Project, m_ui->cmd_rep, m_ui->cmd_Cancel);
}

bool Mk2Screen::eventFilter(QObject* watched, QEvent* event)
{
    // The focus-in is handled and the event is still passed on to the base class.
    if (watched == m_ui->TxtPdFp && event->type() == QEvent::FocusIn)
        perDaysPerFpFocused();
    return estimation::TechniqueScreen::eventFilter(watched, event);
}

void Mk2Screen::load()
{
    // The hand-over must be copied before its project id is read, and the connection opened before
    // any query.
    copyHandOver();
    openConnection();
    setLabelsAndCaption(QStringLiteral("fpa2"));
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
    // The ratings are shown before the project is looked up.
    m_projectId = m_handOver.Project_Id;
    // This also sets m_summary.tcaf from the boxes, which show_mk2_summary uses for the index.
    Sz_VAF_Display();
    if (!loadProject()) {
        // Clearing the id makes every later changeProject call refuse, and the entry frame and the
        // save, report and rating buttons are disabled.
        m_projectId.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui->Fr_Data_Entry, m_ui->Save_Project,
                                                          m_ui->cmd_rep, m_ui->cmd_Vsave})
            w->setEnabled(false);
        return;
    }
    show_mk2_summary();
    // A project with no stored unit is shown in person hours.
    if (!unitSelected()) {
        selectUnit(estimation::Unit::PersonHours);
        unitChanged();
    }
}

bool Mk2Screen::loadProject()
{
    std::optional<estimation::ProjectHeader> header;
    // A database failure inside guarded returns false and is treated like an unknown project.
    if (!guarded([&] { header = estimation::readProjectHeader(db(), m_projectId); }))
        return false;
    if (!header) {
        messages().info(QStringLiteral("Wrong Project Name selected"));
        return false;
    }
    // The id as stored replaces the one that was handed over.
    m_projectId = header->id;
    // Null or an empty text is no figure; a server gives Null as a typed value whose
    // text would be "0".
    const auto blank = [](const QVariant& v) { return v.isNull() || v.toString().isEmpty(); };
    if (!blank(header->productivity))
        m_ui->Txt_Productivity->setText(base::plainText(header->productivity.toDouble()));
    // An empty person-days figure shows 0.66; an empty productivity leaves its box as it was, and
    // show_mk2_summary puts 0.66 there when it reads 0.
    m_ui->TxtPdFp->setText(blank(header->perDaysPerFp)
                               ? QStringLiteral("0.66")
                               : base::plainText(header->perDaysPerFp.toDouble()));
    m_equivalentFp = header->equivalentFp.isNull() ? 0 : header->equivalentFp.toDouble();
    m_ui->TxtEqFps->setText(base::plainText(m_equivalentFp));
    if (!header->prodType.isEmpty()) {
        selectUnit(estimation::unitFromStored(header->prodType));
        unitChanged();
    }
    return true;
}

void Mk2Screen::tabShown(int index)
{
    openConnection();
    // The transaction list is rebuilt from the database each time its tab is shown; the TCAF tab
    // reloads the ratings, and stored ones overwrite whatever the boxes hold.
    if (index == kTransactionsTab) {
        fillTransactionList();
    } else if (index == kTcafTab) {
        m_ui->Txt_Data_Comm->setFocus();
        Sz_VAF_Display();
    }
}

Ratings Mk2Screen::boxRatings() const
{
    Ratings r{};
    const auto boxes = ratingBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        r[i] = int(base::toWhole(base::val(boxes[i]->text())));
    return r;
}

void Mk2Screen::Sz_VAF_Display()
{
    std::optional<Ratings> stored;
    // A failed read leaves stored empty, so the boxes keep their text and the TCAF is taken from
    // that.
    guarded([&] { stored = Mk2Store(db()).inputs(m_projectId).ratings; });
    if (stored) {
        const auto boxes = ratingBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(QString::number((*stored)[i]));
    }
    showTcaf(screenTcaf(boxRatings()));
}

void Mk2Screen::showTcaf(double tcaf)
{
    // Both TCAF boxes are updated, and m_summary.tcaf is the figure later summaries use.
    m_summary.tcaf = tcaf;
    m_ui->Txt_Sz_Vaf->setText(base::plainText(tcaf));
    m_ui->txt_tcaf->setText(base::plainText(tcaf));
}

void Mk2Screen::SZ_VAF_Save()
{
    const Ratings ratings = boxRatings();
    // Only one box is reported and focused: the first too-high rating in the tab's walk.
    if (const auto bad = firstRatingAboveFive(ratings)) {
        messages().info(QStringLiteral("Please enter less than 5 only"),
                        QStringLiteral("Information"));
        kit::returnFocus(ratingBoxes()[size_t(*bad)]);
        return;
    }
    // false: a rating save does not rebuild the report rows.
    if (!changeProject([&](Mk2Store& store) { store.saveRatings(m_projectId, ratings); }, false))
        return;
    // The index and the effort follow at the next summary or productivity change.
    showTcaf(screenTcaf(ratings));
}

void Mk2Screen::addEtr()
{
    // Every outcome redraws the ten slot rows; the name box is not cleared after a successful add.
    switch (m_slots.add(m_ui->txt_etrs->text())) {
    case EtrSlots::Added::Blank:
        messages().info(QStringLiteral("Enter name of ETR"));
        m_ui->txt_etrs->setFocus();
        break;
    case EtrSlots::Added::Full:
        messages().info(QStringLiteral("Maximum ten ETRs only allowed"));
        break;
    case EtrSlots::Added::Yes:
        break;
    }
    show_etr_slots();
}

void Mk2Screen::deleteEtr()
{
    const QTreeWidgetItem* row = m_ui->lvw_etrs->currentItem();
    // Only a current, selected row that holds a name is acted on; rows of free slots are ignored.
    if (!row || !row->isSelected() || row->text(1).isEmpty())
        return;
    const QString name = row->text(1);
    if (messages().ask(QStringLiteral("You are Deleting : ") + name, Buttons::OkCancel) !=
        Answer::Ok)
        return;
    // Only the first slot with that name is emptied, so a name that was added twice keeps one
    // copy.
    m_slots.remove(name);
    show_etr_slots();
}

void Mk2Screen::show_etr_slots()
{
    m_ui->lvw_etrs->clear();
    QList<QTreeWidgetItem*> rows;
    // All ten slots are listed, free ones with an empty name; the numeric sort key keeps 10 after
    // 9.
    for (int i = 0; i < kMaxEtrs; ++i) {
        auto* row =
            new kit::ListRow(QStringList{QString::number(i + 1), m_slots.slots()[size_t(i)]});
        row->setSortKey(0, i + 1);
        rows << row;
    }
    m_ui->lvw_etrs->addTopLevelItems(rows);
}

bool Mk2Screen::changeProject(const std::function<void(Mk2Store&)>& change, bool rebuildReport,
                              bool claim)
{
    bool done = false;
    guarded([&] {
        // The project is read again on every change, so a project that has disappeared since
        // loading is refused before anything is written.
        if (m_projectId.isEmpty() || !estimation::readProjectHeader(db(), m_projectId)) {
            messages().info(QStringLiteral("Wrong Project Name selected"));
            return;
        }
        // The claim, the change and the report rebuild share this transaction; any early return
        // skips commit().
        data::Transaction transaction(db());
        if (claim && !claimEstimate())
            return;
        Mk2Store store(db());
        change(store);
        // The report rows are rebuilt after the change inside the same transaction, so they
        // include it.
        if (rebuildReport)
            fillfpa2rep(db(), m_projectId);
        transaction.commit();
        done = true;
    });
    return done;
}

void Mk2Screen::saveTransaction()
{
    const TransactionFault fault =
        checkTransaction(m_ui->Txt_comp_Desc->text(), m_slots.used(), m_ui->txt_ipdets->text(),
                         m_ui->txt_opdets->text());
    // Focus goes to the box the fault concerns; a missing name focuses the description box.
    if (fault != TransactionFault::None) {
        messages().info(faultMessage(fault));
        QWidget* focus = m_ui->Txt_comp_Desc;
        if (fault == TransactionFault::NoEtrs)
            focus = m_ui->txt_etrs;
        else if (fault == TransactionFault::NoOutputDets ||
                 fault == TransactionFault::OutputDetsAbove999)
            focus = m_ui->txt_opdets;
        else if (fault == TransactionFault::NoInputDets ||
                 fault == TransactionFault::InputDetsAbove999)
            focus = m_ui->txt_ipdets;
        focus->setFocus();
        return;
    }
    LogicalTransaction t;
    t.name = m_ui->Txt_comp_Desc->text();
    // The DETs are stored as whole numbers read from the typed text; the ETRs are stored as all
    // ten slots, free ones empty.
    t.inputDets = base::toWhole(base::val(m_ui->txt_ipdets->text()));
    t.outputDets = base::toWhole(base::val(m_ui->txt_opdets->text()));
    t.etrs = m_slots.slots();
    // true rebuilds the report rows so they include the saved transaction.
    if (!changeProject([&](Mk2Store& store) { store.saveTransaction(m_projectId, t); }, true))
        return;
    show_mk2_summary();
    clearEntry();
    m_ui->lvw_etrs->clear(); // no rows at all until the next ETR is added
}

void Mk2Screen::fillTransactionList()
{
    m_ui->Lvw_EI->clear();
    QList<LogicalTransaction> transactions;
    if (!guarded([&] { transactions = Mk2Store(db()).transactions(m_projectId); }))
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(transactions.size());
    // Numbering restarts at 1 on each fill and follows the store's order; the ETR count counts
    // only non-empty stored ETR columns.
    int n = 0;
    for (const LogicalTransaction& t : transactions) {
        EtrSlots slots;
        slots.load(t.etrs);
        auto* row = new kit::ListRow(QStringList{QString::number(++n), t.name,
                                                 QString::number(slots.used()), number(t.inputDets),
                                                 number(t.outputDets)});
        row->setSortKey(0, n);
        rows << row;
    }
    m_ui->Lvw_EI->addTopLevelItems(rows);
}

void Mk2Screen::openForEditing(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The fields are filled from the row's text, with columns 3 and 4 as the input and output
    // DETs; only the ETRs are looked up again by name.
    m_ui->cmd_trans_del->setVisible(true);
    m_ui->Txt_comp_Desc->setText(item->text(1));
    m_ui->txt_ipdets->setText(item->text(3));
    m_ui->txt_opdets->setText(item->text(4));
    load_transaction_etrs(item->text(1));
    // Editing takes place on the summary tab, so it is switched to once the fields are filled.
    m_ui->SSTab1->setCurrentIndex(kSummaryTab);
}

void Mk2Screen::load_transaction_etrs(const QString& name)
{
    // The slots are cleared first, so a failed or empty lookup leaves no ETRs rather than those of
    // the previous transaction.
    m_slots.clear();
    std::optional<LogicalTransaction> found;
    guarded([&] { found = Mk2Store(db()).findTransaction(m_projectId, name); });
    if (found)
        m_slots.load(found->etrs);
    show_etr_slots();
}

void Mk2Screen::deleteTransaction()
{
    const QString name = m_ui->Txt_comp_Desc->text();
    if (messages().ask(QStringLiteral("You are Deleting Transaction : ") + name,
                       Buttons::OkCancel) == Answer::Ok)
        // The report row is rebuilt at the next save, not here.
        changeProject([&](Mk2Store& store) { store.deleteTransaction(m_projectId, name); }, false);
    // The entry is cleared and the summary reread whether or not the deletion was confirmed or
    // written.
    clearEntry();
    show_mk2_summary();
}

void Mk2Screen::clearEntry()
{
    m_ui->Txt_comp_Desc->clear();
    m_ui->txt_etrs->clear();
    m_ui->txt_ipdets->clear();
    m_ui->txt_opdets->clear();
    m_ui->lvw_etrs->clear();
    m_slots.clear();
    m_ui->cmd_trans_del->setVisible(false);
}

void Mk2Screen::show_mk2_summary()
{
    Totals totals;
    if (!guarded([&] { totals = Mk2Store(db()).inputs(m_projectId).totals; }))
        return;
    // A productivity that reads 0 is replaced by 0.66 in the box before the summary is built from
    // it.
    if (productivity() == 0)
        m_ui->Txt_Productivity->setText(QStringLiteral("0.66"));
    // The totals come from the database, but the TCAF comes from m_summary, which the rating boxes
    // set.
    showSummary(summary(totals, m_summary.tcaf, productivity(), EffortRounding::Summary));
    show_equivalent_fp();
}

void Mk2Screen::showSummary(const Summary& s)
{
    m_summary = s;
    m_ui->txt_etrstot->setText(number(s.totals.etrs));
    m_ui->txt_idets->setText(number(s.totals.inputDets));
    m_ui->txt_odets->setText(number(s.totals.outputDets));
    m_ui->txt_tcaf->setText(base::plainText(s.tcaf));
    m_ui->txt_fpi->setText(base::plainText(s.fpi));
    m_ui->txt_effort->setText(base::plainText(s.effort));
    rangeInputsChanged();
}

void Mk2Screen::rangeInputsChanged()
{
    // Runs after every summary and unit change; it passes the effort in the current unit, the
    // index, and the productivity converted to days.
    showRange(m_summary.effort, unit(), m_summary.fpi, effortInDays(productivity(), unit()));
    showCalibration();
}

void Mk2Screen::productivityUsed()
{
    productivityLeft();
}

void Mk2Screen::show_equivalent_fp()
{
    // No divisor leaves the box as it is.
    const auto equivalent =
        estimation::equivalentFp(m_summary.effort, unit(), base::val(m_ui->TxtPdFp->text()));
    if (!equivalent)
        return;
    m_equivalentFp = *equivalent;
    m_ui->TxtEqFps->setText(base::plainText(m_equivalentFp));
}

void Mk2Screen::productivityLeft()
{
    // A productivity of 0 is reported and reset to 0.66, and the summary is then recomputed with
    // the new figure.
    if (productivity() == 0) {
        messages().info(QStringLiteral("Productivity can't be zero!!"));
        m_ui->Txt_Productivity->setText(QStringLiteral("0.66"));
        kit::returnFocus(m_ui->Txt_Productivity);
    }
    // Reuses the totals and TCAF already shown, without a database read, and leaves the effort
    // unrounded.
    showSummary(
        summary(m_summary.totals, m_summary.tcaf, productivity(), EffortRounding::Unrounded));
    show_equivalent_fp();
}

void Mk2Screen::unitChanged()
{
    // applyUnit runs first so that the equivalent function points and the range use the new unit.
    applyUnit();
    show_equivalent_fp();
    rangeInputsChanged();
}

void Mk2Screen::perDaysPerFpFocused()
{
    // Entering the box while its figure reads 0 fills in 0.66.
    if (base::val(m_ui->TxtPdFp->text()) == 0)
        m_ui->TxtPdFp->setText(QStringLiteral("0.66"));
}

void Mk2Screen::perDaysPerFpChanged()
{
    show_equivalent_fp();
}

void Mk2Screen::saveProject()
{
    const QString typed = m_ui->Txt_Productivity->text();
    // A productivity must be typed, and it may be at most 99.
    if (typed.isEmpty() || productivity() > 99) {
        messages().info(typed.isEmpty()
                            ? QStringLiteral("Productivity can not be blank")
                            : QStringLiteral("Productivity seems to be very high. It can not be "
                                             "more than 99"));
        m_ui->Txt_Productivity->setFocus();
        return;
    }
    // The shown effort is replaced by the 2-decimal figure that is stored; for example, an index
    // of 12.08 at 0.66 shows 7.97.
    if (productivity() != 0) {
        Summary saved = m_summary;
        saved.effort = base::roundHalfEven(m_summary.fpi * productivity(), 2);
        showSummary(saved);
    }
    // A productivity that reads 0, or person days not above 0, are written as 0.66.
    const double perDays = base::val(m_ui->TxtPdFp->text());
    // The equivalent function points stored are those shown, computed before this save.
    const estimation::ProjectResults results{
        .effort = estimation::Effort::in(m_summary.effort, unit()),
        .size = std::nullopt,
        .productivity = productivity() == 0 ? kDefaultProductivity : productivity(),
        .perDaysPerFp = perDays > 0 ? perDays : kDefaultPerDaysPerFp,
        .equivalentFp = m_equivalentFp};
    // Claims the estimate and rebuilds the report rows in the same transaction; printing is
    // enabled only after that commits.
    if (!changeProject([&](Mk2Store&) { writeResults(results); }, true, true))
        return;
    confirmProjectSaved();
    enablePrint(true);
}

void Mk2Screen::printReport()
{
    // An empty change still rebuilds and commits the report rows before the report runs; a wrong
    // project stops the print.
    if (!changeProject([](Mk2Store&) {}, true))
        return;
    estimation::TechniqueScreen::printReport();
}

} // namespace mk2
