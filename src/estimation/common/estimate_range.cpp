/*
 * Builds the likely-range group box and fills it with figures computed elsewhere. The constructor
 * places the optional size boxes, the P10, P50 and P90 boxes made by addFigure, a source label and
 * a calibration line with its button on one grid, arranged by shape. showRange and clearRange
 * replace the figures and the source text. showCalibration keeps the calibrated text so the button
 * emits exactly that through useCalibrated, and the size boxes report their edits through
 * sizesChanged when left.
 */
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
    // Two decimals through base::roundHalfEven, then plain text, so every figure box shows the
    // same precision.
    return base::plainText(base::roundHalfEven(value, 2));
}

} // namespace

EstimateRange::EstimateRange(bool sizeBoxes, bool calibrates, Shape shape, QWidget* parent)
    : QGroupBox(QStringLiteral("Likely range"), parent)
{
    setObjectName(QStringLiteral("grp_range"));
    auto* grid = new QGridLayout(this);
    // Wide: the figures on one line, the source and the calibration on the next. Tall:
    // the sizes, the figures, the source and the calibration on lines of their own.
    const bool wide = shape == Shape::Wide;
    int column = 0;
    // Each figure takes two grid columns, label then box, so low sits at columns 0-1 and high at
    // 2-3.
    if (sizeBoxes) {
        m_low =
            addFigure(grid, 0, column, QStringLiteral("Low size"), QStringLiteral("Txt_SizeLow"));
        m_high = addFigure(grid, 0, column + 2, QStringLiteral("High size"),
                           QStringLiteral("Txt_SizeHigh"));
        for (QLineEdit* box : {m_low, m_high}) {
            // addFigure makes output boxes read-only and unfocusable, so the size boxes undo both
            // to take typing.
            box->setReadOnly(false);
            box->setFocusPolicy(Qt::StrongFocus);
            box->setToolTip(QStringLiteral("The smallest and the largest the size could be; "
                                           "blank counts as the size counted"));
            kit::attachSinglePointFilter(box);
            kit::limitTyping(box, 10);
            // Fires when the box is left, so the owner recomputes once per edit rather than on
            // each keystroke.
            kit::onLeave(box, [this] { Q_EMIT sizesChanged(); });
        }
    }
    // With sizes and wide, P10 starts at column 4 on row 0; with sizes and tall, the figures move
    // to row 1 from column 0; without sizes they sit on row 0 from column 0.
    const int figuresRow = sizeBoxes && !wide ? 1 : 0;
    const int first = sizeBoxes && wide ? 4 : 0;
    m_p10 =
        addFigure(grid, figuresRow, first, QStringLiteral("P10"), QStringLiteral("Txt_RangeP10"));
    m_p50 = addFigure(grid, figuresRow, first + 2, QStringLiteral("P50"),
                      QStringLiteral("Txt_RangeP50"));
    m_p90 = addFigure(grid, figuresRow, first + 4, QStringLiteral("P90"),
                      QStringLiteral("Txt_RangeP90"));
    // What each figure means, for a manager who reads it.
    const struct
    {
        QLineEdit* box;
        const char* text;
    } meanings[] = {
        {m_p10, "P10, optimistic: one project in ten like this one took no more effort"},
        {m_p50, "P50, likely: half the projects like this one took no more effort"},
        {m_p90, "P90, pessimistic: nine projects in ten like this one took no more effort"},
    };
    for (const auto& m : meanings) {
        m.box->setToolTip(QString::fromUtf8(m.text));
        // Rebuilds the label name the way addFigure makes it, so Txt_RangeP10 finds Lbl_RangeP10.
        if (auto* label = findChild<QLabel*>(QStringLiteral("Lbl_") + m.box->objectName().mid(4)))
            label->setToolTip(QString::fromUtf8(m.text));
    }
    // One column past the last figure box (6 or 10); stretching it keeps the figures packed to the
    // left.
    const int columns = first + 6;
    grid->setColumnStretch(columns, 1);

    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("Lbl_RangeSource"));
    m_source->setWordWrap(true);
    m_calibrated = new QLabel(this);
    m_calibrated->setObjectName(QStringLiteral("Lbl_Calibrated"));
    m_calibrated->setWordWrap(true);
    m_use = new QPushButton(QStringLiteral("Use it"), this);
    m_use->setObjectName(QStringLiteral("Btn_UseCalibrated"));
    m_use->setEnabled(false);
    m_use->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The text rows follow the figures: row 1 without the tall size row, row 2 with it.
    const int textRow = figuresRow + 1;
    if (wide) {
        // Wide: the source takes the left half and the calibration the rest, with the button in
        // the stretch column; 10 columns split 5 and 5.
        const int half = columns / 2;
        grid->addWidget(m_source, textRow, 0, 1, half);
        grid->addWidget(m_calibrated, textRow, half, 1, columns - half);
        grid->addWidget(m_use, textRow, columns);
    } else {
        // Tall: the source spans every column including the stretch one, and the calibration drops
        // to the row below with the button at its end.
        grid->addWidget(m_source, textRow, 0, 1, columns + 1);
        grid->addWidget(m_calibrated, textRow + 1, 0, 1, columns);
        grid->addWidget(m_use, textRow + 1, columns);
    }
    // Emits the remembered text, not the label, so the receiver gets the figure as its box would
    // hold it.
    connect(m_use, &QPushButton::clicked, this, [this] { Q_EMIT useCalibrated(m_calibratedText); });
    m_calibrated->setVisible(calibrates);
    m_use->setVisible(calibrates);
}

QLineEdit* EstimateRange::addFigure(QGridLayout* grid, int row, int column, const QString& caption,
                                    const QString& name)
{
    auto* label = new QLabel(caption, this);
    // Lbl_ plus the name past its four-character prefix; the tooltip loop in the constructor finds
    // labels by this rule.
    label->setObjectName(QStringLiteral("Lbl_") + name.mid(4));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaximumWidth(90);
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    return box;
}

QList<QWidget*> EstimateRange::tabOrder() const
{
    QList<QWidget*> out;
    // m_high is always created with m_low, so checking one is enough.
    if (m_low)
        out << m_low << m_high;
    // Visibility relative to the group box holds even before the window is shown.
    if (m_use->isVisibleTo(this))
        out << m_use;
    return out;
}

std::optional<double> EstimateRange::lowSize() const
{
    const double value = m_low ? base::val(m_low->text()) : 0;
    // Anything that reads as 0 or less, as a blank box does, gives none.
    return value > 0 ? std::optional(value) : std::nullopt;
}

std::optional<double> EstimateRange::highSize() const
{
    const double value = m_high ? base::val(m_high->text()) : 0;
    return value > 0 ? std::optional(value) : std::nullopt;
}

QString EstimateRange::sourceText(const history::RangeOutcome& outcome)
{
    // A basis text supplied with the outcome takes precedence over the generic wording.
    if (!outcome.basis.isEmpty())
        return outcome.basis;
    return outcome.fromHistory ? QStringLiteral("From %1 completed projects.").arg(outcome.projects)
                               : QStringLiteral("Default spread.");
}

void EstimateRange::showRange(const history::RangeOutcome& outcome, const QString& unitText)
{
    m_p10->setText(figureText(outcome.range.p10));
    m_p50->setText(figureText(outcome.range.p50));
    m_p90->setText(figureText(outcome.range.p90));
    // For example: "Effort in person-days. From 12 completed projects."
    m_source->setText(QStringLiteral("Effort in %1. %2").arg(unitText, sourceText(outcome)));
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
    // Cleared when there is no value, so an earlier figure cannot be emitted again.
    m_calibratedText = calibration.value ? valueText : QString();
    m_use->setEnabled(calibration.value.has_value());
    m_calibrated->setText(calibration.value
                              ? QStringLiteral("Calibrated: %1 %2, from %3 completed projects.")
                                    .arg(valueText, unitText)
                                    .arg(calibration.projects)
                              : QStringLiteral("Calibration: %1").arg(calibration.note));
}

} // namespace estimation
