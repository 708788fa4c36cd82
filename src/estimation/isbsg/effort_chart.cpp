/*
 * Draws the bars that setBars hands over. setBars keeps the list, builds the spoken description
 * from each label and figure, and asks for a repaint. On every paint, paintEvent measures the
 * widest label, the widest figure and the largest value, so the layout follows the widget's
 * current size and font. Bars scale against the largest value, so the longest bar fills the whole
 * span between the label column and the figure column.
 */
#include "estimation/isbsg/effort_chart.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace isbsg {
namespace {

constexpr int kMargin = 8;
constexpr int kGap = 6; // between a label, its bar and its figure

} // namespace

EffortChart::EffortChart(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void EffortChart::setBars(const QList<Bar>& bars)
{
    m_bars = bars;
    QStringList spoken;
    for (const Bar& bar : m_bars)
        spoken << QStringLiteral("%1: %2").arg(bar.label, bar.valueText);
    // Screen readers get every figure here, since the chart itself takes no focus; e.g. "General:
    // 5.1; Desktop: 3.2".
    setAccessibleDescription(spoken.join(QStringLiteral("; ")));
    update();
}

QSize EffortChart::sizeHint() const
{
    return {420, 280};
}

QSize EffortChart::minimumSizeHint() const
{
    return {240, 160};
}

void EffortChart::paintEvent(QPaintEvent*)
{
    if (m_bars.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm = fontMetrics();
    int labelWidth = 0;
    int valueWidth = 0;
    double top = 0;
    for (const Bar& bar : m_bars) {
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(bar.label));
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(bar.valueText));
        top = std::max(top, bar.value);
    }
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int barLeft = area.left() + labelWidth + kGap;
    // The room left for bars after the label column, a gap, the widest figure and another gap;
    // clamped at 0 on a narrow widget.
    const int barSpan = std::max(0, area.right() - valueWidth - kGap - barLeft);
    // Rows share the height but never get lower than a line of text plus 4, so with many bars on a
    // short widget the rows run past the bottom instead of overlapping.
    const int rowHeight = std::max(fm.height() + 4, area.height() / int(m_bars.size()));
    const int barHeight = std::max(4, rowHeight * 2 / 3);

    // The axis the bars grow from.
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(barLeft, area.top(), barLeft, area.top() + rowHeight * int(m_bars.size()));
    for (int i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars[i];
        const int y = area.top() + i * rowHeight;
        const QRect labelRect(area.left(), y, labelWidth, rowHeight);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, bar.label);
        // With top 10 and a span of 200, a value of 2.5 gives 50 pixels; any value above 0 shows
        // at least 1 pixel, while 0 or less draws no bar and its figure sits next to the axis.
        const int length =
            top > 0 && bar.value > 0 ? std::max(1, int(barSpan * (bar.value / top))) : 0;
        const QRect barRect(barLeft + 1, y + (rowHeight - barHeight) / 2, length, barHeight);
        if (length > 0)
            p.fillRect(barRect, bar.colour);
        p.drawText(QRect(barLeft + 1 + length + kGap, y, valueWidth + kGap, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, bar.valueText);
    }
}

} // namespace isbsg
