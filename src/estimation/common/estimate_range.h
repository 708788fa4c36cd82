#pragma once

#include "estimation/common/productivity.h"
#include "estimation/history/history_store.h"

#include <QGroupBox>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace estimation {

// The box beside a technique's point figure: P10, P50 and P90 of its effort, where they
// come from, and the productivity calibrated to the technique's completed projects with
// a button to use it. Optional low and high size boxes give the three sizes where the
// technique has no figures of its own. It shows what it is given and computes nothing:
// the figures come from history::effortRange and history::calibrateProductivity.
class EstimateRange : public QGroupBox
{
    Q_OBJECT

public:
    // Wide fits below a screen's figures, tall beside them.
    enum class Shape
    {
        Wide,
        Tall
    };
    // `sizeBoxes`: whether to offer the low and high size boxes. `calibrates`: whether
    // to offer a calibrated figure (a screen without one hides that row).
    EstimateRange(bool sizeBoxes, bool calibrates, Shape shape, QWidget* parent = nullptr);

    // The sizes typed in the low and high boxes; none when blank or 0 or less.
    std::optional<double> lowSize() const;
    std::optional<double> highSize() const;

    // Shows the range, already in `unitText` (the unit of the point figure).
    void showRange(const history::RangeOutcome& outcome, const QString& unitText);
    void clearRange();
    // Shows the calibrated figure in the unit of the box it is offered for, or what is
    // missing for one. `valueText` is the figure as the box would hold it.
    void showCalibration(const history::Calibration& calibration, const QString& valueText,
                         const QString& unitText);

    // The controls the Tab key reaches, in their order.
    QList<QWidget*> tabOrder() const;

    // The text that says where a range comes from.
    static QString sourceText(const history::RangeOutcome& outcome);

Q_SIGNALS:
    // A size box was left with a changed figure.
    void sizesChanged();
    // "Use it" was clicked: the calibrated figure as the box would hold it.
    void useCalibrated(const QString& valueText);

private:
    QLineEdit* addFigure(QGridLayout* grid, int row, int column, const QString& caption,
                         const QString& name);

    QLineEdit* m_low = nullptr;
    QLineEdit* m_high = nullptr;
    QLineEdit* m_p10 = nullptr;
    QLineEdit* m_p50 = nullptr;
    QLineEdit* m_p90 = nullptr;
    QLabel* m_source = nullptr;
    QLabel* m_calibrated = nullptr;
    QPushButton* m_use = nullptr;
    QString m_calibratedText;
};

} // namespace estimation
