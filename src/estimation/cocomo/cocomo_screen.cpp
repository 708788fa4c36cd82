/*
 * Edits one project's COCOMO record: the mode list, the size, the fifteen driver lists and an
 * optional constant a feed inputs(), and recalculate() turns them into the effort, the equivalent
 * function points and the range display. The constructor must run setUpControls() before load(),
 * because load() selects stored texts in lists that setUpControls() fills. m_effort and
 * m_equivalentFp hold the last computed figures, which saveProject() writes, and m_calibration
 * caches the fitted constants until historyChanged() clears it. Saving writes the record and the
 * project figures in one transaction, and the report button is enabled after a save.
 */
#include "estimation/cocomo/cocomo_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/cocomo/cocomo_store.h"
#include "kit/input_helpers.h"
#include "ui_cocomo_screen.h"

#include <QGridLayout>
#include <QRegularExpression>

namespace cocomo {
namespace {

const QString kInformation = QStringLiteral("Information");
constexpr double kDefaultPdPerFp = 0.66;

} // namespace

CocomoScreen::CocomoScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("COCOMO-I"), parent),
      m_ui(std::make_unique<Ui::frm_cocomo1>())
{
    m_ui->setupUi(this);
    setUpControls();
    load();
}

CocomoScreen::~CocomoScreen() = default;

// The order must match drivers(): callers pair list i with driver i, both for the offered ratings
// and for the texts read back into Inputs.
std::array<QComboBox*, kDriverCount> CocomoScreen::driverLists() const
{
    return {m_ui->cmb_rsr, m_ui->cmb_ds,  m_ui->cmb_pc,  m_ui->cmb_etc, m_ui->cmb_msc,
            m_ui->cmb_vmv, m_ui->cmb_ctt, m_ui->cmb_ac,  m_ui->cmb_ae,  m_ui->cmb_prc,
            m_ui->cmb_vmc, m_ui->cmb_le,  m_ui->cmb_mpp, m_ui->cmb_st,  m_ui->cmb_dc};
}

void CocomoScreen::setUpControls()
{
    // The constant fitted to the organisation's projects is offered for the constant box.
    offerCalibrationIn(m_ui->txt_coefficient, {});
    m_ui->tabLayout->insertWidget(m_ui->tabLayout->indexOf(m_ui->tabBottom),
                                  addRange(m_ui->cmd_rep, true));
    for (Mode m : kModes)
        m_ui->cmb_prjtype->addItem(modeName(m));
    // Left unselected so that load() decides: a stored mode is selected by exact text, otherwise
    // no mode and so an effort of 0.
    m_ui->cmb_prjtype->setCurrentIndex(-1);
    const auto lists = driverLists();
    for (int i = 0; i < kDriverCount; ++i) {
        lists[size_t(i)]->addItems(ratings(drivers()[size_t(i)]));
        // Unselected for now; load() selects the stored rating or, for a new estimate, index 0.
        lists[size_t(i)]->setCurrentIndex(-1);
    }
    // Digits only and at most six characters, the same limit saveRecord() checks again for pasted
    // text.
    kit::attachKeyFilter(m_ui->txt_loc, kit::filter_digits);
    kit::limitTyping(m_ui->txt_loc, 6);
    kit::selectAllOnFocus(m_ui->txt_loc);
    kit::attachSinglePointFilter(m_ui->txt_coefficient);
    kit::limitTyping(m_ui->txt_coefficient, 6);
    kit::selectAllOnFocus(m_ui->txt_coefficient);
    kit::setDefaultButton(this, m_ui->Command1);
    // The lists of each group stand together at its top.
    for (QGridLayout* grid :
         {m_ui->lay_product, m_ui->lay_computer, m_ui->lay_personnel, m_ui->lay_project})
        grid->setRowStretch(grid->rowCount(), 1);

    connect(m_ui->Command1, &QPushButton::clicked, this, &CocomoScreen::saveProject);
    connect(m_ui->cmd_coco_save, &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(m_ui->cmd_rep, &QPushButton::clicked, this, &CocomoScreen::printReport);
    kit::onLeave(m_ui->TxtPdFp, [this] { pdPerFpLeft(); });
    // An invalid constant returns focus to the box and skips the recalculation, so the figures on
    // show still come from the last accepted value.
    kit::onLeave(m_ui->txt_coefficient, [this] {
        if (coefficientAccepted())
            recalculate();
    });
    connect(m_ui->cmb_prjtype, &QComboBox::currentIndexChanged, this,
            [this] { showModeCalibration(); });
}

void CocomoScreen::load()
{
    // The hand-over must be copied first: it supplies the project id every read below uses.
    copyHandOver();
    m_projectId = m_handOver.Project_Id;
    openConnection();
    setLabelsAndCaption(QStringLiteral("cocomo"));
    // Set before the header is read so the default stays when the project has no header.
    m_ui->TxtPdFp->setText(base::plainText(kDefaultPdPerFp));
    guarded([&] {
        const CocomoStore store(db());
        const auto lists = driverLists();
        if (const auto record = store.record(m_projectId)) {
            // A text that matches no entry exactly leaves its list unselected.
            const int mode = m_ui->cmb_prjtype->findText(record->mode, Qt::MatchExactly);
            if (mode >= 0)
                m_ui->cmb_prjtype->setCurrentIndex(mode);
            for (int i = 0; i < kDriverCount; ++i) {
                QComboBox* list = lists[size_t(i)];
                const int rating = list->findText(record->ratings[size_t(i)], Qt::MatchExactly);
                if (rating >= 0)
                    list->setCurrentIndex(rating);
            }
            m_ui->txt_loc->setText(record->loc.toString());
            // A stored constant of 0 or below, or none, leaves the box blank so the mode's
            // constant shows as its placeholder.
            if (!record->coefficient.isNull() && record->coefficient.toDouble() > 0)
                m_ui->txt_coefficient->setText(base::plainText(record->coefficient.toDouble()));
            // Runs after every box is filled, since inputs() reads them all.
            recalculate();
        } else {
            // Index 0 is the lowest rating a driver offers: VERY LOW for RELY, but NOMINAL for
            // TIME and STOR.
            for (QComboBox* list : lists)
                list->setCurrentIndex(0);
        }
        const auto header = estimation::readProjectHeader(db(), m_projectId);
        if (!header)
            return;
        const double pdPerFp =
            header->perDaysPerFp.isNull() ? kDefaultPdPerFp : header->perDaysPerFp.toDouble();
        m_ui->TxtPdFp->setText(base::plainText(pdPerFp));
        // A stored equivalent count wins over the one the recalculation above just showed.
        if (!header->equivalentFp.isNull())
            showEquivalentFp(header->equivalentFp.toDouble());
        else if (m_effort > 0)
            // With a stored divisor of 0 or less the effort is shown, as a
            // recalculation would.
            showEquivalentFp(equivalentFp(m_effort, pdPerFp).value_or(m_effort));
        else
            showEquivalentFp(0);
    });
    showModeCalibration();
}

Inputs CocomoScreen::inputs() const
{
    Inputs in;
    in.loc = base::val(m_ui->txt_loc->text());
    // No selection gives an empty text, hence no mode; an empty driver list gives "" and so a
    // factor of 1.
    in.mode = modeFromName(m_ui->cmb_prjtype->currentText());
    const auto lists = driverLists();
    for (int i = 0; i < kDriverCount; ++i)
        in.ratings[size_t(i)] = lists[size_t(i)]->currentText();
    in.coefficient = typedCoefficient();
    return in;
}

// None for a blank, non-numeric or non-positive text, so effort() then uses the mode's constant.
std::optional<double> CocomoScreen::typedCoefficient() const
{
    const QString text = m_ui->txt_coefficient->text().trimmed();
    if (text.isEmpty() || !base::isNumeric(text) || base::val(text) <= 0)
        return std::nullopt;
    return base::val(text);
}

bool CocomoScreen::coefficientAccepted()
{
    const QString text = m_ui->txt_coefficient->text().trimmed();
    // Blank is accepted because it means the mode's constant; only a non-blank text that
    // typedCoefficient() rejects is refused.
    if (text.isEmpty() || typedCoefficient())
        return true;
    messages().info(QStringLiteral("The constant a must be a number above 0; leave it blank for "
                                   "the published constant of the project type."),
                    kInformation);
    kit::returnFocus(m_ui->txt_coefficient);
    return false;
}

void CocomoScreen::showModeCalibration()
{
    const auto mode = modeFromName(m_ui->cmb_prjtype->currentText());
    // Example: choosing ORGANIC puts 3.2 in the blank constant box as its hint.
    m_ui->txt_coefficient->setPlaceholderText(mode ? base::plainText(coefficient(*mode))
                                                   : QString());
    if (!mode) {
        showCalibration({0, std::nullopt, QStringLiteral("Choose a project type.")}, {});
        return;
    }
    // Computed once from the completed projects and reused on each mode change until
    // historyChanged() resets it.
    if (!m_calibration) {
        QList<history::CocomoProject> projects;
        guarded([&] { projects = CocomoStore(db()).calibrationProjects(completedProjects()); });
        m_calibration = history::calibrateCocomo(projects);
    }
    // Shows the entry for the chosen mode only; with no matching entry nothing is shown.
    for (const history::ModeCalibration& m : std::as_const(*m_calibration))
        if (m.mode == *mode)
            showCalibration(
                m.coefficient,
                {base::plainText(base::roundHalfEven(m.coefficient.value.value_or(0), 2)),
                 QStringLiteral("as the %1 constant a").arg(modeName(*mode))});
}

void CocomoScreen::productivityUsed()
{
    recalculate();
}

void CocomoScreen::recalculate()
{
    m_effort = effort(inputs());
    m_ui->txt_co_eff->setText(base::plainText(m_effort));
    // Without both figures above 0 the effort itself is shown.
    showEquivalentFp(equivalentFp(m_effort, base::val(m_ui->TxtPdFp->text())).value_or(m_effort));
    rangeInputsChanged();
}

void CocomoScreen::historyChanged()
{
    // Cleared before the base reacts so that showModeCalibration() below refits from the changed
    // history.
    m_calibration.reset();
    TechniqueScreen::historyChanged();
    showModeCalibration();
}

void CocomoScreen::rangeInputsChanged()
{
    // The sizes are read at the person-days a line took on this estimate.
    const double size = base::val(m_ui->txt_loc->text());
    // Example: 20 person-months over 10000 lines give the days per line; a size of 0 passes 0
    // rather than dividing.
    const double days = estimation::personMonthsToDays(m_effort);
    showRange(estimation::Effort::months(m_effort), size, size > 0 ? days / size : 0);
}

void CocomoScreen::showEquivalentFp(double equivalentFp)
{
    // Kept in the member because saveProject() writes this shown figure, not a fresh computation.
    m_equivalentFp = equivalentFp;
    m_ui->TxtEqFps->setText(base::plainText(equivalentFp));
}

void CocomoScreen::pdPerFpLeft()
{
    const QString text = m_ui->TxtPdFp->text();
    if (!text.isEmpty() && !base::isNumeric(text)) {
        messages().info(QStringLiteral("Please Enter Integers"), kInformation);
        kit::returnFocus(m_ui->TxtPdFp);
        return;
    }
    // Focus goes back to the box in both refusals, so the user must correct the value before
    // leaving it.
    if (base::val(text) == 0) {
        messages().info(QStringLiteral("Person Days can not be zero!!"), kInformation);
        kit::returnFocus(m_ui->TxtPdFp);
        return;
    }
    recalculate();
}

bool CocomoScreen::saveRecord()
{
    bool exists = false;
    // A failed query returns false as well, so saveProject() does not commit.
    if (!guarded([&] { exists = CocomoStore(db()).projectExists(m_projectId); }))
        return false;
    if (!exists) {
        messages().info(QStringLiteral("Non-Existent Project"), kInformation);
        return false;
    }
    // The box takes up to six digits; text pasted past that (1e30, say) is refused
    // rather than stored as some other number.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{0,6}$"));
    if (!sixDigits.match(m_ui->txt_loc->text().trimmed()).hasMatch()) {
        messages().info(QStringLiteral("Please Enter Integers"), kInformation);
        kit::returnFocus(m_ui->txt_loc);
        return false;
    }
    if (!coefficientAccepted())
        return false;
    // Brings m_effort in line with the boxes before it is stored in the record.
    recalculate();
    const Inputs in = inputs();
    Record record{QVariant::fromValue(base::toWhole(base::val(m_ui->txt_loc->text()))),
                  m_ui->cmb_prjtype->currentText(), in.ratings, m_effort,
                  in.coefficient ? QVariant(*in.coefficient) : QVariant()};
    return guarded([&] { CocomoStore(db()).saveRecord(m_projectId, record); });
}

void CocomoScreen::saveProject()
{
    // The record and the project row stand or fall together.
    bool saved = false;
    guarded([&] {
        data::Transaction transaction(db());
        // Returning here leaves the transaction without commit, so neither the claim nor the
        // record is committed alone.
        if (!claimEstimate() || !saveRecord())
            return;
        const double pdPerFp = base::val(m_ui->TxtPdFp->text());
        // A divisor or equivalent count of 0 is written as none.
        CocomoStore(db()).writeProjectFigures(
            m_projectId, m_effort, pdPerFp != 0 ? std::optional(pdPerFp) : std::nullopt,
            m_equivalentFp != 0 ? std::optional(m_equivalentFp) : std::nullopt);
        transaction.commit();
        saved = true;
    });
    if (!saved)
        return;
    confirmProjectSaved();
    // printReport() disables the button again, so each report needs a fresh save first.
    m_ui->cmd_rep->setEnabled(true);
}

void CocomoScreen::printReport()
{
    m_ui->cmd_rep->setEnabled(false);
    estimation::TechniqueScreen::printReport();
}

} // namespace cocomo
