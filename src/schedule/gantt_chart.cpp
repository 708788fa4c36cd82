/*
 * Draws a schedule as a Gantt chart and answers geometry questions about it for tests and screen
 * readers. setSchedule stores the rows, derives the axis from the earliest start and latest end of
 * the rows that have dates, measures the label column, and refreshes the tooltip text. Every
 * geometry method starts from plotArea, the region right of the labels and below the axis band,
 * and from dayWidth, which spreads the axis days evenly across it. paintEvent fills the
 * background, then paints shading, axis, rows and the today line in that order, so later layers
 * cover earlier ones.
 */
#include "schedule/gantt_chart.h"

#include "base/dates.h"

#include <QPainter>
#include <QPalette>
#include <QPolygonF>

#include <cmath>

namespace schedule {
namespace {

// Height of the band above the plot where the tick labels are written.
constexpr qreal kAxisHeight = 20;
// Padding on each side of a row label; the label column is the widest name plus twice this.
constexpr qreal kLabelPad = 6;
constexpr qreal kMargin = 4;
// Room left for the bars beside the names, at the least and as wished for.
constexpr int kMinimumPlot = 160;
constexpr int kPreferredPlot = 360;

// A row has days only with two valid dates and an end not before the start; a milestone, whose
// start equals its end, passes.
bool hasDays(const Span& s)
{
    return s.start.isValid() && s.end.isValid() && s.end >= s.start;
}

} // namespace

GanttChart::GanttChart(QWidget* parent) : QWidget(parent)
{
    // Declaring the widget opaque is valid because paintEvent fills the whole rect with the Base
    // colour before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With no rows yet, this sets the tooltip to the empty-chart text.
    describe();
}

QColor GanttChart::barColour()
{
    return QColor(0x2f, 0x6f, 0xb5);
}

QColor GanttChart::weekendColour()
{
    return QColor(0xe4, 0xe4, 0xe4);
}

QColor GanttChart::holidayColour()
{
    return QColor(0xf6, 0xc8, 0xc0);
}

QColor GanttChart::todayColour()
{
    return QColor(0xc0, 0x20, 0x20);
}

void GanttChart::setSchedule(const QStringList& names, const QList<Span>& spans,
                             const Holidays& holidays)
{
    m_names = names;
    m_spans = spans;
    m_holidays = holidays;
    // The axis is rebuilt from scratch, and rows without days are skipped, so a schedule whose
    // rows all lack dates leaves both ends invalid and shows the empty text.
    m_first = {};
    m_last = {};
    for (const Span& s : spans) {
        if (!hasDays(s))
            continue;
        if (!m_first.isValid() || s.start < m_first)
            m_first = s.start;
        if (!m_last.isValid() || s.end > m_last)
            m_last = s.end;
    }
    // The width is measured for every span row; a row with no name gets an empty label, because
    // rowLabel uses QStringList::value.
    m_labelWidth = 0;
    for (int row = 0; row < m_spans.size(); ++row)
        m_labelWidth =
            std::max(m_labelWidth, fontMetrics().horizontalAdvance(rowLabel(row)) + 2 * kLabelPad);
    // describe runs after the axis is set, because emptyText depends on m_first.
    describe();
    updateGeometry();
    update();
}

void GanttChart::clear()
{
    setSchedule({}, {}, {});
}

void GanttChart::setToday(const QDate& today)
{
    // Setting the same day again causes no repaint.
    if (today == m_today)
        return;
    m_today = today;
    update();
}

void GanttChart::describe()
{
    const QString empty = emptyText();
    QStringList lines;
    for (int row = 0; row < m_spans.size(); ++row) {
        const Span& s = m_spans[row];
        if (!hasDays(s))
            continue;
        lines << (isMilestone(row)
                      ? QStringLiteral("%1: %2 (milestone)")
                            .arg(rowLabel(row), base::shortDate(s.start))
                      : QStringLiteral("%1: %2 to %3")
                            .arg(rowLabel(row), base::shortDate(s.start), base::shortDate(s.end)));
    }
    // Any non-empty emptyText wins, so the tooltip shows either that text or one line for each row
    // with days.
    const QString text = empty.isEmpty() ? lines.join(u'\n') : empty;
    setToolTip(text);
    setAccessibleDescription(text);
}

QSize GanttChart::sizeHint() const
{
    return {int(std::ceil(m_labelWidth)) + kPreferredPlot, 240};
}

QSize GanttChart::minimumSizeHint() const
{
    return {int(std::ceil(m_labelWidth)) + kMinimumPlot, 120};
}

QRectF GanttChart::plotArea() const
{
    // Both sizes are clamped to at least 1 so the divisions in dayWidth and rowHeight never divide
    // by zero or a negative.
    return QRectF(m_labelWidth, kAxisHeight, std::max(1.0, width() - m_labelWidth - kMargin),
                  std::max(1.0, height() - kAxisHeight - kMargin));
}

double GanttChart::dayWidth() const
{
    if (!m_first.isValid())
        return 0;
    // The axis counts both ends: from the first to the tenth day is 10 days, so a 300-pixel plot
    // gives 30 pixels a day.
    return plotArea().width() / double(m_first.daysTo(m_last) + 1);
}

qreal GanttChart::rowHeight() const
{
    return m_spans.isEmpty() ? 0 : plotArea().height() / qreal(m_spans.size());
}

QRectF GanttChart::dayRect(const QDate& day) const
{
    if (!m_first.isValid())
        return {};
    const QRectF area = plotArea();
    // A day before the first day gets a negative offset and lies left of the plot.
    return QRectF(area.left() + double(m_first.daysTo(day)) * dayWidth(), area.top(), dayWidth(),
                  area.height());
}

QRectF GanttChart::labelRect(int row) const
{
    if (row < 0 || row >= m_spans.size())
        return {};
    const qreal h = rowHeight();
    return QRectF(kLabelPad, plotArea().top() + row * h, m_labelWidth - 2 * kLabelPad, h);
}

QRectF GanttChart::barRect(int row) const
{
    if (row < 0 || row >= m_spans.size() || !m_first.isValid())
        return {};
    const Span& s = m_spans[row];
    if (!hasDays(s))
        return {};
    const QRectF area = plotArea();
    const qreal h = rowHeight();
    const double left = area.left() + double(m_first.daysTo(s.start)) * dayWidth();
    // The right edge adds one day so the end day is covered: with left 100, day width 30, start
    // first+2 and end first+4, the bar runs from 160 to 250.
    const double right = area.left() + double(m_first.daysTo(s.end) + 1) * dayWidth();
    // The bar takes the middle 60% of its row height; its width is kept at least 1 so it is never
    // empty.
    return QRectF(left, area.top() + row * h + h * 0.2, std::max(right - left, 1.0), h * 0.6);
}

bool GanttChart::isMilestone(int row) const
{
    return row >= 0 && row < m_spans.size() && hasDays(m_spans[row]) && m_spans[row].milestone;
}

TimeScale GanttChart::scale() const
{
    // Room for the widest tick text, the one that carries the year, at every tick.
    const qreal spacing = fontMetrics().horizontalAdvance(
                              tickLabel({TimeScale::Unit::Week, 1}, QDate(2026, 12, 28), true)) +
                          12;
    // The tick count passed is how many of those widest labels fit across the plot.
    return chooseScale(m_first, m_last, int(plotArea().width() / spacing));
}

QList<Tick> GanttChart::ticks() const
{
    return axisTicks(scale(), m_first, m_last);
}

std::optional<qreal> GanttChart::todayX() const
{
    // A today outside [m_first, m_last] draws no line; otherwise the line marks the centre of
    // today's day band.
    if (!m_first.isValid() || !m_today.isValid() || m_today < m_first || m_today > m_last)
        return std::nullopt;
    return dayRect(m_today).center().x();
}

QString GanttChart::emptyText() const
{
    return m_first.isValid() ? QString() : tr("No activities scheduled yet");
}

void GanttChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_first.isValid()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText());
        return;
    }
    paintShading(p);
    paintAxis(p);
    paintRows(p);
    if (const auto x = todayX()) {
        const QRectF area = plotArea();
        p.setPen(QPen(todayColour(), 1.5, Qt::DashLine));
        p.drawLine(QPointF(*x, area.top()), QPointF(*x, area.bottom()));
    }
}

void GanttChart::paintShading(QPainter& p) const
{
    // Non-working days: shaded only while a day is wide enough to be seen.
    if (dayWidth() < 1)
        return;
    const qint64 days = m_first.daysTo(m_last) + 1;
    for (qint64 i = 0; i < days; ++i) {
        const QDate d = m_first.addDays(i);
        // A holiday that falls on a weekend gets the holiday colour.
        if (m_holidays.contains(d))
            p.fillRect(dayRect(d), holidayColour());
        else if (isWeekend(d))
            p.fillRect(dayRect(d), weekendColour());
    }
}

void GanttChart::paintAxis(QPainter& p) const
{
    const QRectF area = plotArea();
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(area.topLeft(), area.topRight());
    for (const Tick& tick : ticks()) {
        const qreal x = dayRect(tick.day).left();
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(QPointF(x, area.top() - 4), QPointF(x, area.bottom()));
        p.setPen(palette().color(QPalette::Text));
        // Labels sit just above the axis line, at the left edge of their tick's day.
        p.drawText(QPointF(x + 2, area.top() - 6), tick.label);
    }
}

void GanttChart::paintRows(QPainter& p) const
{
    for (int row = 0; row < m_spans.size(); ++row) {
        p.setPen(palette().color(QPalette::Text));
        p.drawText(labelRect(row), Qt::AlignLeft | Qt::AlignVCenter, rowLabel(row));
        const QRectF bar = barRect(row);
        // A row without days still has its name drawn, but no bar.
        if (bar.isEmpty())
            continue;
        if (isMilestone(row)) {
            // A milestone takes no time: a diamond on its day.
            const QPointF c = bar.center();
            // The radius is half the bar height, unless half of the day width (taken as at least
            // 8) is smaller; a 12-pixel bar on a 30-pixel day gives 6.
            const qreal r = std::min(bar.height() / 2, std::max(bar.width(), 8.0) / 2);
            const QPolygonF diamond{QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()),
                                    QPointF(c.x(), c.y() + r), QPointF(c.x() - r, c.y())};
            p.setPen(Qt::NoPen);
            p.setBrush(barColour());
            p.drawPolygon(diamond);
            continue;
        }
        p.fillRect(bar, barColour());
    }
}

} // namespace schedule
