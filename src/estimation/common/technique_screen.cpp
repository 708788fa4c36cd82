/*
 * Carries what the technique screens have in common: copies of the hand-over values, the unit list
 * with the productivity box, the range and calibration box, the project buttons and the guard
 * against overwriting someone else's save. The screen's version of the estimate is noted when it
 * is first shown; claimEstimate raises it inside the save's transaction and keeps the new number
 * aside until confirmProjectSaved adopts it, so a rolled-back save leaves the opened version as it
 * was. The completed projects are read once and reset when the shared history changes.
 */
#include "estimation/common/technique_screen.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "estimation/common/estimate_version.h"
#include "estimation/history/history_csv.h"
#include "kit/accessibility.h"
#include "kit/history_events.h"
#include "kit/labels.h"
#include "kit/screen_id.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace estimation {

TechniqueScreen::TechniqueScreen(base::AppContext& context, const QString& technique,
                                 QWidget* parent)
    : kit::Screen(context, parent), m_technique(technique)
{
    // An import elsewhere triggers historyChanged, which rereads the history and redraws the
    // range.
    connect(&context.shared<kit::HistoryEvents>(), &kit::HistoryEvents::changed, this,
            [this] { historyChanged(); });
}

void TechniqueScreen::historyChanged()
{
    // Dropping the cache makes the next completedProjects call read the database again.
    m_history.reset();
    rangeInputsChanged();
}

void TechniqueScreen::copyHandOver()
{
    m_handOver = m_context.handOver;
}

void TechniqueScreen::setLabelsAndCaption(const QString& labelKey)
{
    kit::setlbls(m_context, this, labelKey);
    setWindowTitle(m_handOver.nameproject);
}

void TechniqueScreen::setUpProductivity(QComboBox* units, QLineEdit* productivity,
                                        QLabel* effortCaption)
{
    m_units = units;
    m_productivity = productivity;
    m_effortCaption = effortCaption;
    // Index 0 is person hours and 1 person days; selectUnit and the calibrated offer rely on that
    // order.
    units->addItems({listText(Unit::PersonHours), listText(Unit::PersonDays)});
    // Nothing selected, so unitSelected stays false until the user or the project picks a unit.
    units->setCurrentIndex(-1);
    // In the unit selected, named as the screen's own list names it (per FP, per OP,
    // per UCP, ...).
    offerCalibrationIn(productivity, [this](double daysPerUnit) {
        // With no unit selected the figure is given in person days.
        const bool hours = unitSelected() && unit() == Unit::PersonHours;
        // 0.75 person days per unit with hours selected gives 0.75 × 8 = 6, labelled with the
        // hours entry of the list.
        return CalibratedText{
            base::plainText(base::roundHalfEven(daysPerUnit * (hours ? kHoursPerDay : 1), 2)),
            m_units->itemText(hours ? 0 : 1)};
    });
}

void TechniqueScreen::selectUnit(Unit unit)
{
    m_units->setCurrentIndex(unit == Unit::PersonHours ? 0 : 1);
}

bool TechniqueScreen::unitSelected() const
{
    return m_units->currentIndex() >= 0;
}

Unit TechniqueScreen::unit() const
{
    return unitFromListText(m_units->currentText());
}

double TechniqueScreen::productivity() const
{
    return base::val(m_productivity->text());
}

void TechniqueScreen::applyUnit()
{
    // Only a blank box takes the default; a figure typed in is kept when the unit changes.
    if (m_productivity->text().trimmed().isEmpty())
        m_productivity->setText(defaultProductivity(unit()));
    // The caption label is optional; a screen without one passes null.
    if (m_effortCaption)
        kit::setCaption(m_effortCaption, effortCaption(unit()));
}

EstimateRange* TechniqueScreen::addRange(QWidget* after, bool sizeBoxes, EstimateRange::Shape shape)
{
    // The range offers "Use it" only if offerCalibration (or setUpProductivity) ran before this
    // call.
    m_range = new EstimateRange(sizeBoxes, bool(m_useCalibrated), shape, this);
    // Each control is chained after the previous one, so the range's controls follow `after` in
    // their own order.
    for (QWidget* w : m_range->tabOrder()) {
        QWidget::setTabOrder(after, w);
        after = w;
    }
    connect(m_range, &EstimateRange::sizesChanged, this, [this] { rangeInputsChanged(); });
    connect(m_range, &EstimateRange::useCalibrated, this, [this](const QString& text) {
        // An empty text or a screen without an offer makes "Use it" do nothing.
        if (m_useCalibrated && !text.isEmpty())
            m_useCalibrated(m_calibrated, text);
    });
    return m_range;
}

const QList<history::CompletedProject>& TechniqueScreen::completedProjects()
{
    if (!m_history) {
        QList<history::CompletedProject> read;
        // Whatever read holds after the guarded call is cached, even an empty list, until
        // historyChanged resets it.
        guarded([&] { read = history::completedProjects(db()); });
        m_history = read;
    }
    return *m_history;
}

void TechniqueScreen::showRange(double estimate, Unit unit, const history::ThreePoint& size,
                                double daysPerUnit)
{
    showRange(Effort::in(estimate, unit), size, daysPerUnit);
}

void TechniqueScreen::showRange(const Effort& estimate, const history::ThreePoint& size,
                                double daysPerUnit)
{
    if (!m_range)
        return;
    // A zero or negative estimate has no range to show.
    if (estimate.value() <= 0) {
        m_range->clearRange();
        return;
    }
    history::RangeOutcome outcome = history::effortRange(completedProjects(), m_technique,
                                                         estimate.personDays(), size, daysPerUnit);
    // The range is computed in person-days and shown in the unit of the estimate.
    const double perDay = estimate.value() / estimate.personDays();
    for (double* figure : {&outcome.range.p10, &outcome.range.p50, &outcome.range.p90})
        *figure *= perDay;
    m_range->showRange(outcome, history::effortUnitText(estimate.unit()));
}

void TechniqueScreen::showRange(double estimate, Unit unit, double size, double daysPerUnit)
{
    showRange(Effort::in(estimate, unit), size, daysPerUnit);
}

void TechniqueScreen::showRange(const Effort& estimate, double size, double daysPerUnit)
{
    if (!m_range)
        return;
    // A blank low or high box takes the counted size, so size 100 with both boxes blank gives 100,
    // 100, 100.
    showRange(estimate,
              {m_range->lowSize().value_or(size), size, m_range->highSize().value_or(size)},
              daysPerUnit);
}

void TechniqueScreen::offerCalibration(std::function<CalibratedText(double)> write,
                                       std::function<void(double, const QString&)> use)
{
    m_writeCalibrated = std::move(write);
    m_useCalibrated = std::move(use);
}

void TechniqueScreen::offerCalibrationIn(QLineEdit* box,
                                         std::function<CalibratedText(double)> write)
{
    // The figure is ignored; the text already in the box's unit is what goes in.
    offerCalibration(std::move(write), [this, box](double, const QString& text) {
        box->setText(text);
        productivityUsed();
    });
}

void TechniqueScreen::showCalibration(const history::Calibration& calibration,
                                      const CalibratedText& text)
{
    // Kept so that "Use it" can pass the figure on; no calibration counts as 0.
    m_calibrated = calibration.value.value_or(0);
    if (m_range && m_useCalibrated)
        m_range->showCalibration(calibration, text.value, text.unit);
}

void TechniqueScreen::showCalibration()
{
    // Without a range box or a way to write the figure there is nothing to show.
    if (!m_range || !m_writeCalibrated)
        return;
    const history::Calibration calibration =
        history::calibrateProductivityOf(completedProjects(), m_technique);
    showCalibration(calibration, m_writeCalibrated(calibration.value.value_or(0)));
}

void TechniqueScreen::connectProjectButtons(QPushButton* save, QPushButton* print,
                                            QPushButton* close)
{
    m_print = print;
    connect(save, &QPushButton::clicked, this, [this] { saveProject(); });
    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    connect(close, &QPushButton::clicked, this, &TechniqueScreen::closeScreen);
}

void TechniqueScreen::printReport()
{
    // Disabled here and enabled again only through enablePrint.
    enablePrint(false);
    m_context.showReport({m_technique, m_projectId, m_handOver.nameproject});
}

void TechniqueScreen::enablePrint(bool enabled)
{
    if (m_print)
        m_print->setEnabled(enabled);
}

bool TechniqueScreen::writeResults(const ProjectResults& results)
{
    return writeProjectResults(db(), m_projectId, results);
}

void TechniqueScreen::showEvent(QShowEvent* event)
{
    kit::Screen::showEvent(event);
    // Noted on the first show only; a failed read leaves it unset, and claimEstimate tries again.
    if (!m_openedVersion)
        noteOpenedVersion();
}

void TechniqueScreen::noteOpenedVersion()
{
    if (m_projectId.isEmpty())
        return;
    guarded([&] { m_openedVersion = readEstimateVersion(db(), m_projectId).number; });
}

namespace {

// The name a save is noted under: the signed-in person, else the login name.
QString saverName(const base::AppContext& context)
{
    // The signed-in name comes first, then the user id, then the environment's login, each
    // trimmed.
    if (!context.user.username.trimmed().isEmpty())
        return context.user.username.trimmed();
    if (!context.user.userid.trimmed().isEmpty())
        return context.user.userid.trimmed();
    const QString login = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return login.isEmpty() ? QStringLiteral("another user") : login;
}

// "at 10:42" on the day of `now`, "on 13/12/2026 at 10:42" before.
QString whenText(const QString& iso, const QDateTime& now)
{
    // An unreadable time gives empty text, and the message's doubled space is collapsed below.
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
    if (!at.isValid())
        return QString();
    const QString time = at.toString(QStringLiteral("HH:mm"));
    // A save at 10:42 today gives "at 10:42"; one on an earlier day adds "on" and the short date.
    return at.date() == now.date()
               ? QStringLiteral("at ") + time
               : QStringLiteral("on %1 at %2").arg(base::shortDate(at.date()), time);
}

} // namespace

bool TechniqueScreen::claimEstimate()
{
    // A screen without a project row has no version to guard.
    if (m_projectId.isEmpty())
        return true;
    if (!m_openedVersion)
        noteOpenedVersion();
    const QString by = saverName(m_context);
    const QString at = m_context.clock().now().toString(Qt::ISODate);
    // A version never read counts as 0, which takes raiseEstimateVersion's first-save path.
    const qint64 opened = m_openedVersion.value_or(0);
    if (raiseEstimateVersion(db(), m_projectId, opened, by, at)) {
        // Held apart until confirmProjectSaved, since the caller's transaction may still roll
        // back.
        m_claimedVersion = opened + 1;
        return true;
    }
    // Read again so the message can name who saved last, and when.
    const EstimateVersion now = readEstimateVersion(db(), m_projectId);
    const QString text =
        QStringLiteral("The estimate of %1 was changed by %2 %3 after you opened it; reload?\n\n"
                       "Yes shows their estimate; your changes on this screen are dropped.\n"
                       "No saves your estimate over theirs.\n"
                       "Cancel keeps your changes on the screen, unsaved.")
            .arg(m_handOver.nameproject,
                 now.changedBy.isEmpty() ? QStringLiteral("someone") : now.changedBy,
                 whenText(now.changedAt, m_context.clock().now()))
            .replace(QStringLiteral("  "), QStringLiteral(" "));
    switch (messages().ask(text, base::MessageService::Buttons::YesNoCancel,
                           base::MessageService::applicationTitle())) {
    // Overwriting starts from the version now stored; if a third save raised it meanwhile, this
    // fails too and nothing is saved.
    case base::MessageService::Answer::No:
        if (!raiseEstimateVersion(db(), m_projectId, now.number, by, at))
            return false;
        // That save's number plus one becomes the claimed version, as in the unchallenged case.
        m_claimedVersion = now.number + 1;
        return true;
    // Returning false lets the save roll back; the reload waits in the event queue until the
    // transaction has ended.
    case base::MessageService::Answer::Yes:
        // After the caller's transaction has ended.
        QMetaObject::invokeMethod(
            this, [this] { reopen(); }, Qt::QueuedConnection);
        return false;
    // Cancel and any other answer keep the screen's changes without saving.
    default:
        return false;
    }
}

void TechniqueScreen::confirmProjectSaved()
{
    // Later saves from this screen then start from the version it wrote itself.
    if (m_claimedVersion)
        m_openedVersion = m_claimedVersion;
    m_claimedVersion.reset();
    // Clearing the claim means a save that fails later adopts nothing.
    confirmSaved(QStringLiteral("the estimate of ") + m_handOver.nameproject);
}

void TechniqueScreen::reopen()
{
    // A technique that cannot be found leaves the screen as it is.
    const Technique* technique = findTechnique(m_technique);
    if (!technique)
        return;
    // The shared hand-over gets this screen's copy back, so the new screen opens on the same
    // project.
    m_context.handOver = m_handOver;
    // Taken before closing, so nothing of this screen is used once it has closed.
    base::AppContext& context = m_context;
    const QString id = technique->screen;
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The window is found as the open screen no more, while it closes.
        window->setProperty(kit::kScreenIdProperty, QVariant());
        window->close();
    } else {
        close();
    }
    // The screen id is opened anew, reading the project from the restored hand-over.
    context.openScreen(id);
}

} // namespace estimation
