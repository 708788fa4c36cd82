#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace isbsg {

// A horizontal bar chart of a few efforts, one labelled bar a row with its figure at
// its end, on a scale from 0 to the largest of them. A picture beside a list that
// holds the same figures: it takes no focus, and its accessible description reads the
// figures out.
class EffortChart : public QWidget
{
    Q_OBJECT

public:
    struct Bar
    {
        QString label;
        double value = 0;
        QString valueText;
        QColor colour;
    };

    explicit EffortChart(QWidget* parent = nullptr);

    void setBars(const QList<Bar>& bars);
    const QList<Bar>& bars() const { return m_bars; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> m_bars;
};

} // namespace isbsg
