/*
 * Runs the use case points screen. The user enters use cases (module, name, complexity and actor
 * counts), rates thirteen technical and eight environmental factors, and sets a productivity and
 * person days per function point. From these it works out TCF, ECF, AUCP, effort and equivalent
 * function points, and stores them under the project. The constructor wires the widgets and calls
 * load(). load() has selectProject() resolve m_projectId, read the stored ratings into m_tcf and
 * m_ecf, and then refresh the summary. refreshSummary() must run after the factors because it
 * reads m_tcf and m_ecf. An empty m_projectId blocks every write through haveProject() or explicit
 * checks.
 */
#include "estimation/ucp/ucp_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/common/project_results.h"
#include "kit/accessibility.h"
#include "kit/input_helpers.h"
#include "kit/report_list.h"
#include "ui_ucp_screen.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace ucp {
namespace {

// Page indexes of UcTab that tabChanged() switches on; they must match the page order of the form.
constexpr int kSummaryTab = 0;
constexpr int kListTab = 1;
constexpr int kTechnicalTab = 2;
constexpr int kEnvironmentalTab = 3;
// Longest trimmed module or use case name accepted, checked both by the key warning and by
// validateUseCase().
constexpr int kNameLength = 50;
// Person days per function point, used when nothing usable is stored. A stored null or 0 falls
// back to it, so the equivalent-FP divisor is never 0.
constexpr double kDefaultPdPerFp = 0.66;
// Upper bound that saveProject() enforces on productivity; it accepts values in (0, 99].
constexpr double kMaxProductivity = 99;
// Highest factor rating. filter_rating() lets through only '0' to '5', and ratingLeft() refuses
// any value of 6 or more.
constexpr int kMaxRating = 5;

const QString kInformation = QStringLiteral("Information");
const QString kLabelKey = QStringLiteral("use case est");
const QString kZero = QStringLiteral("0");
const QString kIntegers = QStringLiteral("Please Enter Integers");

// Rating boxes take the digits 0 to 5 and Backspace.
void filter_rating(int& key)
{
    // Character code of Backspace. Example: '6' is 54, above '0' + 5 = 53, so its key is set to 0;
    // '5' (53) keeps its code.
    constexpr int kBackspace = 8;
    if (key != kBackspace && (key < '0' || key > '0' + kMaxRating))
        key = 0;
}

// A figure as its box shows it (15 significant digits): the screen computes on from
// what the user sees.
double asShown(double value)
{
    // Example: 1.0/3 comes back as the 15-digit text value, not the full double. So m_tcf equals
    // what Txt_TCF shows and later products agree with the screen.
    return base::val(base::plainText(value));
}

// The unit of an effort worked out with the chosen unit. Without a chosen unit the
// effort was worked out as hours, and is stored so.
estimation::EffortUnit effortUnit(std::optional<Unit> unit)
{
    // Only PersonDays maps to person days; both PersonHours and no selection (nullopt) give person
    // hours.
    return unit == Unit::PersonDays ? estimation::EffortUnit::PersonDays
                                    : estimation::EffortUnit::PersonHours;
}

// Result index i is the rating of boxes[i], so it lines up with index i of the weight arrays. Each
// text is parsed and cut to a whole number before the int conversion.
template <size_t N> std::array<int, N> ratingsOf(const std::array<QLineEdit*, N>& boxes)
{
    std::array<int, N> ratings{};
    for (size_t i = 0; i < N; ++i)
        ratings[i] = int(base::toWhole(base::val(boxes[i]->text())));
    return ratings;
}

} // namespace

// setupUi must run first because every later step reaches widgets through m_ui. load() runs last
// so that the handlers are connected and the controls configured before data fills them.
UcpScreen::UcpScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("Use Case Points"), parent),
      m_ui(std::make_unique<Ui::Frm_Use_Case>())
{
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

UcpScreen::~UcpScreen() = default;

// Builds the widget groups anew on each call, and holds no state. Row i belongs to factor i of
// kTechnicalFactors and m_technicalWeights, so the order of the rows matters.
std::array<UcpScreen::FactorRow, kTechnicalFactorCount> UcpScreen::technicalRows() const
{
    const Ui::Frm_Use_Case& u = *m_ui;
    return {{{u.lbl_tf1, u.Txt_Tw1, u.Txt_Av1, u.Txt_Tcf1},
             {u.lbl_tf2, u.Txt_Tw2, u.Txt_Av2, u.Txt_Tcf2},
             {u.lbl_tf3, u.Txt_Tw3, u.Txt_Av3, u.Txt_Tcf3},
             {u.lbl_tf4, u.Txt_Tw4, u.Txt_Av4, u.Txt_Tcf4},
             {u.lbl_tf5, u.Txt_Tw5, u.Txt_Av5, u.Txt_Tcf5},
             {u.lbl_tf6, u.Txt_Tw6, u.Txt_Av6, u.Txt_Tcf6},
             {u.lbl_tf7, u.Txt_Tw7, u.Txt_Av7, u.Txt_Tcf7},
             {u.lbl_tf8, u.Txt_Tw8, u.Txt_Av8, u.Txt_Tcf8},
             {u.lbl_tf9, u.Txt_Tw9, u.Txt_Av9, u.Txt_Tcf9},
             {u.lbl_tf10, u.Txt_Tw10, u.Txt_Av10, u.Txt_Tcf10},
             {u.lbl_tf11, u.Txt_Tw11, u.Txt_Av11, u.Txt_Tcf11},
             {u.lbl_tf12, u.Txt_Tw12, u.Txt_Av12, u.Txt_Tcf12},
             {u.lbl_tf13, u.Txt_Tw13, u.Txt_Av13, u.Txt_Tcf13}}};
}

// Same as technicalRows(), for the eight environmental factors. Row 0 is E1.
std::array<UcpScreen::FactorRow, kEnvironmentalFactorCount> UcpScreen::environmentalRows() const
{
    const Ui::Frm_Use_Case& u = *m_ui;
    return {{{u.lbl_ef1, u.Txt_Ew1, u.Txt_Eav1, u.Txt_Ecf1},
             {u.lbl_ef2, u.Txt_Ew2, u.Txt_Eav2, u.Txt_Ecf2},
             {u.lbl_ef3, u.Txt_Ew3, u.Txt_Eav3, u.Txt_Ecf3},
             {u.lbl_ef4, u.Txt_Ew4, u.Txt_Eav4, u.Txt_Ecf4},
             {u.lbl_ef5, u.Txt_Ew5, u.Txt_Eav5, u.Txt_Ecf5},
             {u.lbl_ef6, u.Txt_Ew6, u.Txt_Eav6, u.Txt_Ecf6},
             {u.lbl_ef7, u.Txt_Ew7, u.Txt_Eav7, u.Txt_Ecf7},
             {u.lbl_ef8, u.Txt_Ew8, u.Txt_Eav8, u.Txt_Ecf8}}};
}

void UcpScreen::setUpControls()
{
    // Ties the productivity unit combo to the productivity box and the effort label. Its first two
    // items are renamed just below.
    setUpProductivity(m_ui->cmb_productivity, m_ui->Txt_UAW7, m_ui->lbl_effort);
    // Places the effort range widget directly after the summary frame on the summary page, fed
    // from TxtEqFps.
    m_ui->summaryTabLayout->insertWidget(m_ui->summaryTabLayout->indexOf(m_ui->fra_summary) + 1,
                                         addRange(m_ui->TxtEqFps, true));
    // Productivity here is per use case point.
    m_ui->cmb_productivity->setItemText(0, QStringLiteral("PH per UCP"));
    m_ui->cmb_productivity->setItemText(1, QStringLiteral("PD per UCP"));
    // Index 0 is Simple. load() and clearEntry() rely on this to reset to the simplest complexity.
    m_ui->Cbo_Complexity->addItems({complexityName(Complexity::Simple),
                                    complexityName(Complexity::Average),
                                    complexityName(Complexity::Complex)});

    kit::limitTyping(m_ui->Txt_Usename_Desc, 25);
    kit::selectAllOnFocus(m_ui->Txt_Usename_Desc);
    // Actor count boxes take decimal keys and up to three characters. validateUseCase() later
    // refuses a decimal point, so only whole counts get saved.
    for (QLineEdit* box : {m_ui->Txt_simp, m_ui->Txt_Aver, m_ui->Txt_Complex}) {
        kit::attachKeyFilter(box, kit::filter_decimal);
        kit::limitTyping(box, 3);
        kit::selectAllOnFocus(box);
    }
    // Productivity allows one decimal point and five characters. Its value is checked when focus
    // leaves the box and again in saveProject().
    kit::attachSinglePointFilter(m_ui->Txt_UAW7);
    kit::limitTyping(m_ui->Txt_UAW7, 5);
    kit::selectAllOnFocus(m_ui->Txt_UAW7);
    kit::limitTyping(m_ui->TxtPdFp, 6);
    kit::selectAllOnFocus(m_ui->TxtPdFp);
    // Routes key presses in the editable module combo through eventFilter(), which gives the
    // over-length warning.
    m_ui->cmb_module->lineEdit()->installEventFilter(this);

    // Captions and weights start from the built-in descriptions and the current weight members.
    // showFactorTable() replaces them with the database table when a factor page is opened.
    for (size_t i = 0; i < kTechnicalFactorCount; ++i) {
        const FactorRow row = technicalRows()[i];
        setFactorCaption(row, QString::fromLatin1(kTechnicalFactors[i].description));
        row.weight->setText(base::plainText(m_technicalWeights[i]));
    }
    for (size_t i = 0; i < kEnvironmentalFactorCount; ++i) {
        const FactorRow row = environmentalRows()[i];
        setFactorCaption(row, QString::fromLatin1(kEnvironmentalFactors[i].description));
        row.weight->setText(base::plainText(m_environmentalWeights[i]));
    }
    // One character through filter_rating(), so a rating box can hold only a single digit from 0
    // to 5 or be empty.
    for (const FactorRow& row : technicalRows()) {
        kit::attachKeyFilter(row.rating, filter_rating);
        kit::limitTyping(row.rating, 1);
        kit::selectAllOnFocus(row.rating);
    }
    for (const FactorRow& row : environmentalRows()) {
        kit::attachKeyFilter(row.rating, filter_rating);
        kit::limitTyping(row.rating, 1);
        kit::selectAllOnFocus(row.rating);
    }

    m_ui->Lvw_UseCase->setAccessibleName(QStringLiteral("Use Case List"));
    kit::makeReportList(m_ui->Lvw_UseCase);
    m_ui->Lvw_UseCase->header()->setStretchLastSection(true);
    // Fixed widths for the number, module, name and complexity columns. The header stretches the
    // last of the seven columns.
    m_ui->Lvw_UseCase->setColumnWidth(0, 60);
    m_ui->Lvw_UseCase->setColumnWidth(1, 200);
    m_ui->Lvw_UseCase->setColumnWidth(2, 220);
    m_ui->Lvw_UseCase->setColumnWidth(3, 100);
    // Enter saves a use case on the summary page. tabChanged() moves the default button to the
    // factor pages' Save buttons.
    kit::setDefaultButton(this, m_ui->Cmd_Usave);
}

void UcpScreen::setFactorCaption(const FactorRow& row, const QString& caption)
{
    // Accessible names are built from the caption, so they follow a rename from the factor table.
    kit::setCaption(row.caption, caption);
    row.weight->setAccessibleName(caption + QStringLiteral(" Weight"));
    row.calculated->setAccessibleName(caption + QStringLiteral(" Calculated Factor"));
}

void UcpScreen::connectControls()
{
    connect(m_ui->UcTab, &QTabWidget::currentChanged, this, &UcpScreen::tabChanged);
    connect(m_ui->Cmd_Usave, &QPushButton::clicked, this, &UcpScreen::saveUseCase);
    connect(m_ui->Cmd_clear, &QPushButton::clicked, this, &UcpScreen::clearEntry);
    connect(m_ui->cmd_delete, &QPushButton::clicked, this, &UcpScreen::deleteUseCase);
    // Hands the project save, report and cancel buttons to the base screen.
    connectProjectButtons(m_ui->Command1, m_ui->cmd_rep, m_ui->Cmd_Ucancel);
    connect(m_ui->Lvw_UseCase, &QTreeWidget::itemDoubleClicked, this, &UcpScreen::rowDoubleClicked);
    connect(m_ui->Cmd_TSvae, &QPushButton::clicked, this, &UcpScreen::saveTechnicalFactors);
    // The technical factors' Cancel has no action.
    connect(m_ui->Cmd_Esave, &QPushButton::clicked, this, &UcpScreen::saveEnvironmentalFactors);
    connect(m_ui->Cmd_CancelEF, &QPushButton::clicked, this,
            &UcpScreen::cancelEnvironmentalFactors);
    connect(m_ui->cmb_productivity, qOverload<int>(&QComboBox::activated), this,
            &UcpScreen::unitChanged);
    kit::onLeave(m_ui->Txt_UAW7, [this] { productivityLeft(); });
    kit::onLeave(m_ui->TxtPdFp, [this] { pdPerFpLeft(); });
    // The captions of T9 and E1 carry the refusal with one blank, the others with two.
    for (size_t i = 0; i < kTechnicalFactorCount; ++i) {
        const FactorRow row = technicalRows()[i];
        // The lambda reads m_technicalWeights[i] when focus leaves, not when it is connected, so
        // weights loaded later by showFactorTable() are used. row and i are copied because the
        // loop variables go out of scope.
        kit::onLeave(row.rating, [this, row, i] {
            ratingLeft(row.rating, i == 8, m_technicalWeights[i], row.calculated);
        });
    }
    for (size_t i = 0; i < kEnvironmentalFactorCount; ++i) {
        const FactorRow row = environmentalRows()[i];
        kit::onLeave(row.rating, [this, row, i] {
            ratingLeft(row.rating, i == 0, m_environmentalWeights[i], row.calculated);
        });
    }
}

// Only key presses that produce text count, so arrows and modifier keys never warn.
bool UcpScreen::eventFilter(QObject* watched, QEvent* event)
{
    // A key typed into a module name that is already too long is let through, with
    // the warning.
    if (watched == m_ui->cmb_module->lineEdit() && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
        m_ui->cmb_module->currentText().trimmed().size() > kNameLength)
        messages().info(QStringLiteral("max 50 characters only!"), kInformation);
    // The event always goes on to the base filter. The warning never swallows the key.
    return estimation::TechniqueScreen::eventFilter(watched, event);
}

void UcpScreen::load()
{
    copyHandOver();
    // The connection must be open before selectProject() and fillModules() read the database.
    openConnection();
    m_ui->UcTab->setCurrentIndex(kSummaryTab);
    // Every summary figure, productivity, PD per FP and equivalent FP box starts at "0" before
    // stored data replaces it.
    for (QLineEdit* box : {m_ui->txt_actors_simple, m_ui->txt_actors_avg, m_ui->txt_actors_complex,
                           m_ui->txt_actors_uaw, m_ui->txt_usecase_simple, m_ui->txt_usecase_avg,
                           m_ui->txt_usecase_complex, m_ui->txt_usecase_uucw, m_ui->txt_total_uucp,
                           m_ui->txt_tech_factors, m_ui->txt_envi_factors, m_ui->txt_aucp,
                           m_ui->Txt_UAW7, m_ui->Txt_UAW8, m_ui->TxtPdFp, m_ui->TxtEqFps})
        box->setText(kZero);
    resetActors();
    for (const FactorRow& row : technicalRows())
        row.rating->setText(kZero);
    for (const FactorRow& row : environmentalRows())
        row.rating->setText(kZero);
    m_ui->Cbo_Complexity->setCurrentIndex(0);
    // Sets m_projectId and, through it, the ratings, m_tcf, m_ecf and m_effort.
    // showProjectHeader() depends on all of these.
    selectProject();
    guarded([&] { fillModules(); });
    if (m_ui->TxtPdFp->text().isEmpty())
        m_ui->TxtPdFp->setText(base::plainText(kDefaultPdPerFp));
    showProjectHeader();
    // Puts the screen in the same state as on later activations: summary page, zeroed actors,
    // labels.
    windowActivated();
}

void UcpScreen::windowActivated()
{
    m_ui->UcTab->setCurrentIndex(kSummaryTab);
    resetActors();
    setLabelsAndCaption(kLabelKey);
}

void UcpScreen::selectProject()
{
    // The project combo only ever holds the handed-over project name.
    m_ui->Cbo_prj_Name->clear();
    m_ui->Cbo_prj_Name->addItem(m_handOver.nameproject);
    m_ui->Cbo_prj_Name->setCurrentIndex(0);
    guarded([&] {
        // The handed-over project by its identifier, which tells apart two projects of
        // one name; otherwise the project of that name.
        const auto header = estimation::readProjectHeader(db(), m_handOver.Project_Id);
        // The identifier is used only if the header it finds carries the same name. Otherwise the
        // lookup falls back to the name, and an empty string if none matches.
        if (header && header->name == m_handOver.nameproject)
            m_projectId = header->id;
        else
            m_projectId =
                UcpStore(db()).projectIdByName(m_handOver.nameproject).value_or(QString());
    });
    if (m_projectId.isEmpty()) {
        // Nothing may be stored under an empty project identifier.
        messages().info(QStringLiteral("The use case points project \"%1\" cannot be found in "
                                       "the database.")
                            .arg(m_handOver.nameproject));
        // Disables the project save button and both factor Save buttons. haveProject() still
        // refuses writes from any other path.
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui->Frame2, m_ui->Command1,
                                                          m_ui->Cmd_TSvae, m_ui->Cmd_Esave})
            w->setEnabled(false);
    }
    // Both factor loads must come before refreshSummary(), which computes with m_tcf and m_ecf.
    loadEnvironmentalFactors();
    loadTechnicalFactors();
    refreshSummary();
}

void UcpScreen::showProjectHeader()
{
    std::optional<estimation::ProjectHeader> header;
    // Nothing happens without a project, on a failed read, or when no header is found.
    if (m_projectId.isEmpty() ||
        !guarded([&] { header = estimation::readProjectHeader(db(), m_projectId); }) || !header)
        return;
    // A stored 0 would be a divisor of 0: it counts as not stored.
    const double pdPerFp = header->perDaysPerFp.isNull() || header->perDaysPerFp.toDouble() == 0
                               ? kDefaultPdPerFp
                               : header->perDaysPerFp.toDouble();
    m_ui->TxtPdFp->setText(base::plainText(pdPerFp));
    // A stored equivalent FP wins. Otherwise it is worked out from the effort refreshSummary()
    // just set, using the unit and the PD per FP above.
    const double eq = header->equivalentFp.isNull()
                          ? equivalentFp(m_effort, selectedUnit(), pdPerFp).value_or(0)
                          : header->equivalentFp.toDouble();
    m_equivalentFp = eq;
    m_ui->TxtEqFps->setText(base::plainText(eq));
    // When a unit is stored, unitChanged() recomputes equivalent FP from TxtPdFp. A successful
    // recomputation replaces the stored value just shown.
    if (const auto unit = estimation::openingUnit(header->prodType)) {
        selectUnit(*unit);
        unitChanged();
    }
}

// Examples: modules {"A","B"} with select "B" give index 1; with select "C" they give index 0; no
// modules gives -1, an empty selection.
void UcpScreen::fillModules(const QString& select)
{
    const QStringList modules = UcpStore(db()).modules(m_projectId);
    m_ui->cmb_module->clear();
    m_ui->cmb_module->addItems(modules);
    const int again = select.isEmpty() ? -1 : modules.indexOf(select);
    m_ui->cmb_module->setCurrentIndex(again >= 0 ? again : (modules.isEmpty() ? -1 : 0));
}

// Boxes keep their text when there is no project, the read fails or no ratings are stored. The
// calculated figures and m_tcf are refreshed either way.
void UcpScreen::loadTechnicalFactors()
{
    std::optional<std::array<int, kTechnicalFactorCount>> stored;
    if (!m_projectId.isEmpty())
        guarded([&] { stored = UcpStore(db()).technicalRatings(m_projectId); });
    if (stored)
        for (size_t i = 0; i < kTechnicalFactorCount; ++i)
            technicalRows()[i].rating->setText(QString::number((*stored)[i]));
    showTechnicalFactors();
}

// Same as loadTechnicalFactors(), for the environmental ratings and m_ecf.
void UcpScreen::loadEnvironmentalFactors()
{
    std::optional<std::array<int, kEnvironmentalFactorCount>> stored;
    if (!m_projectId.isEmpty())
        guarded([&] { stored = UcpStore(db()).environmentalRatings(m_projectId); });
    if (stored)
        for (size_t i = 0; i < kEnvironmentalFactorCount; ++i)
            environmentalRows()[i].rating->setText(QString::number((*stored)[i]));
    showEnvironmentalFactors();
}

void UcpScreen::showTechnicalFactors()
{
    std::array<QLineEdit*, kTechnicalFactorCount> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = technicalRows()[i].rating;
    // Empty environmental ratings are passed because only the technical part of the result is read
    // here.
    const FactorFigures f =
        factorFigures(m_technicalWeights, ratingsOf(boxes), m_environmentalWeights, {});
    for (size_t i = 0; i < kTechnicalFactorCount; ++i)
        technicalRows()[i].calculated->setText(base::plainText(f.technical[i]));
    m_ui->Txt_TCF->setText(base::plainText(f.tcf));
    // m_tcf keeps the rounded value from the box, not f.tcf itself.
    m_tcf = asShown(f.tcf);
}

void UcpScreen::showEnvironmentalFactors()
{
    std::array<QLineEdit*, kEnvironmentalFactorCount> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = environmentalRows()[i].rating;
    const FactorFigures f =
        factorFigures(m_technicalWeights, {}, m_environmentalWeights, ratingsOf(boxes));
    for (size_t i = 0; i < kEnvironmentalFactorCount; ++i)
        environmentalRows()[i].calculated->setText(base::plainText(f.environmental[i]));
    // m_ecf keeps the full value. Only the box shows the single-precision text.
    m_ecf = f.ecf;
    m_ui->Txt_EF->setText(base::plainTextSingle(float(m_ecf)));
}

void UcpScreen::refreshSummary()
{
    if (m_projectId.isEmpty()) {
        // Without a project, the figures come from empty totals and productivity 0, and nothing is
        // written.
        showFigures(figures(Totals{}, m_tcf, m_ecf, 0));
        return;
    }
    QString productivityText = m_ui->Txt_UAW7->text();
    Figures f;
    std::optional<double> effort;
    // Reading stored productivity, computing and writing the summary happen in one transaction. On
    // failure, return leaves the whole screen as it was.
    if (!guarded([&] {
            UcpStore store(db());
            data::Transaction transaction(db());
            // A stored, non-null productivity overrides what the box holds, and is copied back
            // into the box below.
            if (const auto stored = store.storedProductivity(m_projectId);
                stored && !stored->isNull())
                productivityText = base::plainText(stored->toDouble());
            const double productivity = base::val(productivityText);
            f = figures(store.totals(m_projectId), m_tcf, m_ecf, productivity);
            // A productivity of "0" leaves the effort box as it is and stores no effort.
            if (productivityText != kZero)
                effort = f.effort.value_or(0);
            store.writeSummary(m_projectId, {f, m_tcf, m_ecf, productivity, effort.value_or(0),
                                             effortUnit(selectedUnit())});
            transaction.commit();
        }))
        return;
    m_ui->Txt_UAW7->setText(productivityText);
    // m_effort changes only when an effort was worked out. Otherwise the previous effort stays on
    // screen.
    if (effort)
        m_effort = *effort;
    showFigures(f);
}

void UcpScreen::showFigures(const Figures& f)
{
    // Cached so that productivityLeft() and rangeInputsChanged() can use the latest AUCP.
    m_figures = f;
    m_ui->txt_actors_simple->setText(QString::number(f.simpleActors));
    m_ui->txt_actors_avg->setText(QString::number(f.averageActors));
    m_ui->txt_actors_complex->setText(QString::number(f.complexActors));
    m_ui->txt_actors_uaw->setText(base::plainText(f.uaw));
    m_ui->txt_usecase_simple->setText(QString::number(f.simpleUseCases));
    m_ui->txt_usecase_avg->setText(QString::number(f.averageUseCases));
    m_ui->txt_usecase_complex->setText(QString::number(f.complexUseCases));
    m_ui->txt_usecase_uucw->setText(base::plainText(f.uucw));
    m_ui->txt_total_uucp->setText(base::plainText(f.uucp));
    m_ui->txt_tech_factors->setText(base::plainText(m_tcf));
    m_ui->txt_envi_factors->setText(base::plainTextSingle(float(m_ecf)));
    m_ui->txt_aucp->setText(base::plainText(f.aucp));
    // Shows m_effort, not f.effort, so a productivity of "0" leaves the last effort visible.
    m_ui->Txt_UAW8->setText(base::plainText(m_effort));
    rangeInputsChanged();
}

void UcpScreen::rangeInputsChanged()
{
    // Without a chosen unit the effort is worked out as hours.
    const estimation::Unit shownUnit = unitSelected() ? unit() : estimation::Unit::PersonHours;
    // The range uses the current productivity box text converted to days in the shown unit,
    // together with m_effort and AUCP.
    showRange(m_effort, shownUnit, m_figures.aucp,
              estimation::effortInDays(base::val(m_ui->Txt_UAW7->text()), shownUnit));
    showCalibration();
}

void UcpScreen::productivityUsed()
{
    // Runs the same checks, storage and recalculation as leaving the productivity box.
    productivityLeft();
}

void UcpScreen::tabChanged(int index)
{
    // Saved factors reach the summary boxes here; AUCP and effort follow at the next
    // refresh.
    m_ui->txt_tech_factors->setText(base::plainText(m_tcf));
    m_ui->txt_envi_factors->setText(base::plainTextSingle(float(m_ecf)));
    switch (index) {
    case kSummaryTab:
        kit::setDefaultButton(this, m_ui->Cmd_Usave);
        break;
    case kListTab:
        // The list is re-read from the database each time its page is opened, so saves and deletes
        // show there.
        fillUseCaseList();
        break;
    case kTechnicalTab:
        // Loads the table weights and captions before focus goes to the first rating.
        showFactorTable(true);
        m_ui->Txt_Av1->setFocus();
        kit::setDefaultButton(this, m_ui->Cmd_TSvae);
        break;
    case kEnvironmentalTab:
        showFactorTable(false);
        m_ui->Txt_Eav1->setFocus();
        kit::setDefaultButton(this, m_ui->Cmd_Esave);
        break;
    default:
        break;
    }
}

void UcpScreen::showFactorTable(bool technical)
{
    std::optional<FactorTable> table;
    // When the read fails or no table exists, the current weights and captions stay.
    if (!guarded([&] { table = UcpStore(db()).factorTable(); }) || !table)
        return;
    // From now on the factors are weighed with the table's weights.
    if (technical) {
        // Only the weights of the page being opened are replaced. The other kind keeps its current
        // weights until its page is shown.
        m_technicalWeights = table->technicalWeights;
        for (size_t i = 0; i < kTechnicalFactorCount; ++i) {
            setFactorCaption(technicalRows()[i], table->technicalNames[i]);
            technicalRows()[i].weight->setText(base::plainText(m_technicalWeights[i]));
        }
    } else {
        m_environmentalWeights = table->environmentalWeights;
        for (size_t i = 0; i < kEnvironmentalFactorCount; ++i) {
            setFactorCaption(environmentalRows()[i], table->environmentalNames[i]);
            environmentalRows()[i].weight->setText(base::plainText(m_environmentalWeights[i]));
        }
    }
}

void UcpScreen::fillUseCaseList()
{
    std::vector<StoredUseCase> list;
    // Without a project the list is emptied. On a read error it is left untouched.
    if (!m_projectId.isEmpty() && !guarded([&] { list = UcpStore(db()).useCases(m_projectId); }))
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(list.size()));
    int number = 0;
    for (const StoredUseCase& u : list) {
        auto* row = new kit::ListRow(QStringList{QString::number(++number), u.module, u.name,
                                                 u.complexity, QString::number(u.simpleActors),
                                                 QString::number(u.averageActors),
                                                 QString::number(u.complexActors)});
        // Numeric sort keys make the number and actor columns sort by value, so 10 comes after 9.
        row->setSortKey(0, number);
        row->setSortKey(4, u.simpleActors);
        row->setSortKey(5, u.averageActors);
        row->setSortKey(6, u.complexActors);
        rows << row;
    }
    m_ui->Lvw_UseCase->clear();
    m_ui->Lvw_UseCase->addTopLevelItems(rows);
}

void UcpScreen::rowDoubleClicked(QTreeWidgetItem* item)
{
    // Loads the chosen row back into the summary entry fields, where it can be saved again or
    // deleted.
    if (!item || m_ui->Lvw_UseCase->topLevelItemCount() == 0)
        return;
    m_ui->cmd_delete->setEnabled(true);
    m_ui->UcTab->setCurrentIndex(kSummaryTab);
    m_ui->cmb_module->setEditText(item->text(1));
    m_ui->Txt_Usename_Desc->setText(item->text(2));
    // MatchFixedString compares case-insensitively. An unknown complexity leaves the combo as it
    // was.
    const int complexity = m_ui->Cbo_Complexity->findText(item->text(3), Qt::MatchFixedString);
    if (complexity >= 0)
        m_ui->Cbo_Complexity->setCurrentIndex(complexity);
    m_ui->Txt_simp->setText(item->text(4));
    m_ui->Txt_Aver->setText(item->text(5));
    m_ui->Txt_Complex->setText(item->text(6));
}

// Each refusal shows a message, sends focus back to the offending box and returns false.
bool UcpScreen::validateUseCase()
{
    const auto refuse = [this](const QString& text, QWidget* focus) {
        messages().info(text, kInformation);
        kit::returnFocus(focus);
        return false;
    };
    const QString module = m_ui->cmb_module->currentText().trimmed();
    const QString name = m_ui->Txt_Usename_Desc->text().trimmed();
    const QString tooLong = QStringLiteral("max 50 characters only!");
    // Length is checked before emptiness, and the module before the name, so the first failing box
    // gets the focus.
    if (module.size() > kNameLength)
        return refuse(tooLong, m_ui->cmb_module);
    if (name.size() > kNameLength)
        return refuse(tooLong, m_ui->Txt_Usename_Desc);
    if (module.isEmpty())
        return refuse(QStringLiteral("Module Name Should not be blank"), m_ui->cmb_module);
    if (name.isEmpty())
        return refuse(QStringLiteral("Use Case Name Should not be blank"), m_ui->Txt_Usename_Desc);
    const std::array<QLineEdit*, 3> actors{m_ui->Txt_simp, m_ui->Txt_Aver, m_ui->Txt_Complex};
    for (QLineEdit* box : actors)
        if (!base::isNumeric(box->text()))
            return refuse(kIntegers, box);
    // Example: "0.5", "0", "0" passes this test because 0.5 > 0, and is then refused below for its
    // decimal point.
    if (std::all_of(actors.begin(), actors.end(),
                    [](QLineEdit* box) { return base::val(box->text()) <= 0; }))
        return refuse(QStringLiteral("All actors can not be zero"), m_ui->Txt_simp);
    for (QLineEdit* box : actors)
        if (box->text().contains(QLatin1Char('.')))
            return refuse(QStringLiteral("Only Integers allowed for Actors"), box);
    return true;
}

void UcpScreen::saveUseCase()
{
    if (!validateUseCase() || !haveProject())
        return;
    // The actor counts are truncated to int. validateUseCase() has already refused decimal points.
    const StoredUseCase useCase{
        m_ui->cmb_module->currentText(),        m_ui->Txt_Usename_Desc->text(),
        m_ui->Cbo_Complexity->currentText(),    int(base::val(m_ui->Txt_simp->text())),
        int(base::val(m_ui->Txt_Aver->text())), int(base::val(m_ui->Txt_Complex->text()))};
    if (!guarded([&] {
            data::Transaction transaction(db());
            // The current productivity box value is stored with the use case, in the same
            // transaction.
            UcpStore(db()).saveUseCase(m_projectId, useCase, base::val(m_ui->Txt_UAW7->text()));
            transaction.commit();
        }))
        return;
    m_ui->Txt_Usename_Desc->clear();
    if (m_ui->Cbo_Complexity->currentIndex() < 0)
        m_ui->Cbo_Complexity->setCurrentIndex(0);
    resetActors();
    // Reloading the factors before refreshSummary() keeps m_tcf and m_ecf current for the new
    // totals.
    loadEnvironmentalFactors();
    loadTechnicalFactors();
    refreshSummary();
    // The module just saved stays chosen, as it is stored (in upper case).
    guarded([&] { fillModules(useCase.module.toUpper()); });
}

void UcpScreen::clearEntry()
{
    // Keeps the current module. When nothing is selected but modules exist, the first one is
    // chosen.
    if (m_ui->cmb_module->currentIndex() < 0 && m_ui->cmb_module->count() > 0)
        m_ui->cmb_module->setCurrentIndex(0);
    m_ui->Txt_Usename_Desc->clear();
    m_ui->Cbo_Complexity->setCurrentIndex(0);
    resetActors();
}

void UcpScreen::deleteUseCase()
{
    const QString module = m_ui->cmb_module->currentText();
    const QString name = m_ui->Txt_Usename_Desc->text();
    if (module.trimmed().isEmpty() || name.trimmed().isEmpty())
        return;
    // Example: module "M" and name "N" give "Delete :M -  - N?".
    const QString question = QStringLiteral("Delete :") + module + QStringLiteral(" - ") +
                             QStringLiteral(" - ") + name + QStringLiteral("?");
    // The refresh runs only after a Yes, a known project and a successful delete.
    if (messages().ask(question, base::MessageService::Buttons::YesNo,
                       base::MessageService::applicationTitle()) ==
            base::MessageService::Answer::Yes &&
        haveProject() && guarded([&] { UcpStore(db()).deleteUseCase(m_projectId, module, name); }))
        refreshSummary();
    // The entry fields are cleared and Delete disabled whatever the answer, so Delete needs
    // another double-click.
    m_ui->Txt_Usename_Desc->clear();
    resetActors();
    m_ui->cmd_delete->setEnabled(false);
}

// Example: weight 2 with rating "3" shows "6" in the calculated box. "6" is refused because 6 ≥ 5
// + 1. On refusal the calculated box keeps its old figure.
void UcpScreen::ratingLeft(QLineEdit* box, bool oneBlank, double weight, QLineEdit* calculated)
{
    const QString text = box->text();
    QString refusal;
    if (!base::isNumeric(text))
        refusal = kIntegers;
    else if (base::val(text) >= kMaxRating + 1)
        refusal = oneBlank ? QStringLiteral("Please enter less than or equal to 5 only")
                           : QStringLiteral("Please enter less than  or equal to 5 only");
    if (!refusal.isEmpty()) {
        messages().info(refusal, kInformation);
        kit::returnFocus(box);
        return;
    }
    calculated->setText(base::plainText(weight * base::val(text)));
}

void UcpScreen::saveTechnicalFactors()
{
    std::array<QLineEdit*, kTechnicalFactorCount> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = technicalRows()[i].rating;
    const auto ratings = ratingsOf(boxes);
    // Rechecks the ratings because text can reach the boxes without passing the key filter. The
    // focus always goes to the first box.
    if (std::any_of(ratings.begin(), ratings.end(), [](int r) { return r > kMaxRating; })) {
        messages().info(QStringLiteral("Please enter less than 5 only"), kInformation);
        m_ui->Txt_Av1->setFocus();
        return;
    }
    if (!haveProject() ||
        !guarded([&] { UcpStore(db()).saveTechnicalRatings(m_projectId, ratings); }))
        return;
    // Recomputes m_tcf after a successful store. The summary boxes take it at the next tab change.
    showTechnicalFactors();
}

void UcpScreen::saveEnvironmentalFactors()
{
    std::array<QLineEdit*, kEnvironmentalFactorCount> boxes{};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = environmentalRows()[i].rating;
    const auto ratings = ratingsOf(boxes);
    for (size_t i = 0; i < ratings.size(); ++i) {
        // Unlike the technical save, focus goes to the first rating above 5.
        if (ratings[i] > kMaxRating) {
            messages().info(QStringLiteral("Please enter less than 5 only"), kInformation);
            boxes[i]->setFocus();
            return;
        }
    }
    if (!haveProject() ||
        !guarded([&] { UcpStore(db()).saveEnvironmentalRatings(m_projectId, ratings); }))
        return;
    showEnvironmentalFactors();
}

void UcpScreen::cancelEnvironmentalFactors()
{
    // Discards unsaved edits by reloading the stored ratings. Without stored ratings the boxes
    // stay as typed.
    loadEnvironmentalFactors();
}

std::optional<Unit> UcpScreen::selectedUnit() const
{
    if (!unitSelected())
        return std::nullopt;
    // Converts the shared estimation unit to this technique's Unit. nullopt means no unit is
    // chosen.
    return unit() == estimation::Unit::PersonDays ? Unit::PersonDays : Unit::PersonHours;
}

void UcpScreen::unitChanged()
{
    // Applies the unit first so that equivalent FP and the range are worked out in the new unit.
    applyUnit();
    showEquivalentFp();
    rangeInputsChanged();
}

void UcpScreen::showEquivalentFp()
{
    // When equivalentFp() gives no value, the member and the box keep their previous figure.
    if (const auto eq = equivalentFp(m_effort, selectedUnit(), base::val(m_ui->TxtPdFp->text()))) {
        m_equivalentFp = *eq;
        m_ui->TxtEqFps->setText(base::plainText(*eq));
    }
}

void UcpScreen::productivityLeft()
{
    const QString text = m_ui->Txt_UAW7->text();
    QString refusal;
    // A non-numeric text is refused, and so is one whose value is 0.
    if (!text.isEmpty() && !base::isNumeric(text))
        refusal = kIntegers;
    else if (base::val(text) == 0)
        refusal = QStringLiteral("Productivity can not be zero!!");
    if (!refusal.isEmpty()) {
        messages().info(refusal, kInformation);
        kit::returnFocus(m_ui->Txt_UAW7);
        return;
    }
    const double productivity = base::val(text);
    // The productivity is stored first. A failed write returns before any figure changes; without
    // a project, nothing is stored but the figures still update.
    if (!m_projectId.isEmpty() &&
        !guarded([&] { UcpStore(db()).setProductivity(m_projectId, productivity); }))
        return;
    // Rounds half to even at two places. Example: AUCP 10.125 × productivity 1 gives 10.12, not
    // 10.13.
    m_effort = base::roundHalfEven(m_figures.aucp * productivity, 2);
    m_ui->Txt_UAW8->setText(base::plainText(m_effort));
    showEquivalentFp();
    rangeInputsChanged();
}

void UcpScreen::pdPerFpLeft()
{
    const QString text = m_ui->TxtPdFp->text();
    QString refusal;
    if (!text.isEmpty() && !base::isNumeric(text))
        refusal = kIntegers;
    else if (base::val(text) == 0)
        refusal = QStringLiteral("Person Days can not be zero!!");
    if (!refusal.isEmpty()) {
        messages().info(refusal, kInformation);
        kit::returnFocus(m_ui->TxtPdFp);
        return;
    }
    // Only the equivalent FP depends on PD per FP, so nothing else is recalculated.
    showEquivalentFp();
}

void UcpScreen::saveProject()
{
    const double productivity = base::val(m_ui->Txt_UAW7->text());
    // Example: 0 or -1 gives the zero message, 100 gives the "too high" message, and 99 is
    // accepted.
    if (productivity <= 0 || productivity > kMaxProductivity) {
        messages().info(productivity <= 0
                            ? QStringLiteral("Productivity can not be zero!!")
                            : QStringLiteral("Productivity seems to be very high!! It can not be "
                                             "more than 99"),
                        kInformation);
        m_ui->Txt_UAW7->setFocus();
        return;
    }
    if (!haveProject())
        return;
    // The divisor that is stored is the one used: never 0.
    double pdPerFp = base::val(m_ui->TxtPdFp->text());
    if (pdPerFp == 0)
        pdPerFp = kDefaultPdPerFp;
    // A 0 member means no equivalent FP is known yet, so it is worked out from the effort with the
    // divisor above.
    double eq = m_equivalentFp;
    if (eq == 0)
        eq = equivalentFp(m_effort, selectedUnit(), pdPerFp).value_or(0);
    const estimation::Effort effort =
        estimation::Effort::in(base::roundHalfEven(m_effort, 2), effortUnit(selectedUnit()));
    bool written = false;
    bool claimed = true;
    // claimEstimate() runs inside the transaction. When it fails, claimed is set to false and the
    // uncommitted transaction writes nothing.
    if (!guarded([&] {
            UcpStore store(db());
            data::Transaction transaction(db());
            if (!claimEstimate()) {
                claimed = false;
                return;
            }
            store.saveSummaryFigures(m_projectId, productivity, effort, m_tcf, m_ecf);
            written = store.writeProjectFigures(m_projectId, effort, pdPerFp, eq);
            // The transaction is committed only when the project figures were written. A missing
            // project row leaves both writes uncommitted.
            if (written)
                transaction.commit();
        }) ||
        !claimed)
        return;
    if (!written) {
        messages().info(QStringLiteral("The project \"%1\" cannot be found in the database. "
                                       "Nothing was saved.")
                            .arg(m_handOver.nameproject));
        return;
    }
    // Printing is enabled only after a committed save.
    confirmProjectSaved();
    enablePrint(true);
}

bool UcpScreen::haveProject()
{
    // An empty identifier shows the not-found message and returns false, so each caller stops
    // before writing.
    if (!m_projectId.isEmpty())
        return true;
    messages().info(QStringLiteral("The project \"%1\" cannot be found in the database. Nothing "
                                   "was saved.")
                        .arg(m_handOver.nameproject));
    return false;
}

void UcpScreen::resetActors()
{
    // Actor counts go back to "0" after each save, clear, delete and activation.
    for (QLineEdit* box : {m_ui->Txt_simp, m_ui->Txt_Aver, m_ui->Txt_Complex})
        box->setText(kZero);
}

} // namespace ucp
