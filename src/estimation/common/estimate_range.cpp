#include "estimation/common/estimate_range.h"

#include "base/numbers.h"
#include "kit/input_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estimation {
namespace {

QString figureText(double value)
{
    return base::plainText(base::roundHalfEven(value, 2));
}

} // namespace

EstimateRange::EstimateRange(bool sizeBoxes, bool calibrates, QWidget* parent)
    : QGroupBox(QStringLiteral("Likely range"), parent)
{
    setObjectName(QStringLiteral("grp_range"));
    auto* grid = new QGridLayout(this);
    int column = 0;
    if (sizeBoxes) {
        m_low = addFigure(grid, column, QStringLiteral("Low size"), QStringLiteral("Txt_SizeLow"));
        m_high = addFigure(grid, column += 2, QStringLiteral("High size"),
                           QStringLiteral("Txt_SizeHigh"));
        for (QLineEdit* box : {m_low, m_high}) {
            box->setReadOnly(false);
            box->setFocusPolicy(Qt::StrongFocus);
            box->setToolTip(QStringLiteral("The smallest and the largest the size could be; "
                                           "blank counts as the size counted"));
            kit::attachSinglePointFilter(box);
            kit::limitTyping(box, 10);
            kit::onLeave(box, [this] { Q_EMIT sizesChanged(); });
        }
        column += 2;
    }
    m_p10 = addFigure(grid, column, QStringLiteral("P10"), QStringLiteral("Txt_RangeP10"));
    m_p50 = addFigure(grid, column += 2, QStringLiteral("P50"), QStringLiteral("Txt_RangeP50"));
    m_p90 = addFigure(grid, column += 2, QStringLiteral("P90"), QStringLiteral("Txt_RangeP90"));
    grid->setColumnStretch(column + 2, 1);

    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("Lbl_RangeSource"));
    m_source->setWordWrap(true);
    grid->addWidget(m_source, 1, 0, 1, column + 3);

    m_calibrated = new QLabel(this);
    m_calibrated->setObjectName(QStringLiteral("Lbl_Calibrated"));
    m_calibrated->setWordWrap(true);
    m_use = new QPushButton(QStringLiteral("Use it"), this);
    m_use->setObjectName(QStringLiteral("Btn_UseCalibrated"));
    m_use->setEnabled(false);
    grid->addWidget(m_calibrated, 2, 0, 1, column + 2);
    grid->addWidget(m_use, 2, column + 2);
    connect(m_use, &QPushButton::clicked, this, [this] { Q_EMIT useCalibrated(m_calibratedText); });
    m_calibrated->setVisible(calibrates);
    m_use->setVisible(calibrates);
}

QLineEdit* EstimateRange::addFigure(QGridLayout* grid, int column, const QString& caption,
                                    const QString& name)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Lbl_") + name.mid(4));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaximumWidth(90);
    label->setBuddy(box);
    grid->addWidget(label, 0, column);
    grid->addWidget(box, 0, column + 1);
    return box;
}

std::optional<double> EstimateRange::lowSize() const
{
    const double value = m_low ? base::val(m_low->text()) : 0;
    return value > 0 ? std::optional(value) : std::nullopt;
}

std::optional<double> EstimateRange::highSize() const
{
    const double value = m_high ? base::val(m_high->text()) : 0;
    return value > 0 ? std::optional(value) : std::nullopt;
}

QString EstimateRange::sourceText(const history::RangeOutcome& outcome)
{
    if (outcome.fromHistory)
        return QStringLiteral("from %1 completed projects").arg(outcome.projects);
    if (outcome.projects == 0)
        return QStringLiteral("default spread: no history");
    return QStringLiteral("default spread: %1 completed project%2, needs %3")
        .arg(outcome.projects)
        .arg(outcome.projects == 1 ? QString() : QStringLiteral("s"))
        .arg(history::kMinimumProjects);
}

void EstimateRange::showRange(const history::RangeOutcome& outcome, const QString& unitText)
{
    m_p10->setText(figureText(outcome.range.p10));
    m_p50->setText(figureText(outcome.range.p50));
    m_p90->setText(figureText(outcome.range.p90));
    m_source->setText(QStringLiteral("Effort in %1, %2.").arg(unitText, sourceText(outcome)));
}

void EstimateRange::clearRange()
{
    for (QLineEdit* box : {m_p10, m_p50, m_p90})
        box->clear();
    m_source->setText(QStringLiteral("No range without an estimate."));
}

void EstimateRange::showCalibration(const history::Calibration& calibration,
                                    const QString& valueText, const QString& unitText)
{
    m_calibratedText = calibration.value ? valueText : QString();
    m_use->setEnabled(calibration.value.has_value());
    m_calibrated->setText(calibration.value
                              ? QStringLiteral("Calibrated: %1 %2, from %3 completed projects.")
                                    .arg(valueText, unitText)
                                    .arg(calibration.projects)
                              : QStringLiteral("Calibration: %1").arg(calibration.note));
}

} // namespace estimation
