#include "schedule/gantt_chart.h"

#include <QPainter>
#include <QPalette>
#include <QPolygonF>

namespace schedule {
namespace {

constexpr qreal kAxisHeight = 20;
constexpr qreal kLabelWidth = 24;
constexpr qreal kMargin = 4;

} // namespace

GanttChart::GanttChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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

void GanttChart::setSchedule(const QStringList& names, const QList<Span>& spans,
                             const Holidays& holidays)
{
    m_names = names;
    m_spans = spans;
    m_holidays = holidays;
    m_first = {};
    m_last = {};
    for (const Span& s : spans) {
        if (!s.start.isValid() || !s.end.isValid() || s.end < s.start)
            continue;
        if (!m_first.isValid() || s.start < m_first)
            m_first = s.start;
        if (!m_last.isValid() || s.end > m_last)
            m_last = s.end;
    }
    QStringList tip;
    for (int i = 0; i < spans.size() && i < names.size(); ++i)
        tip << QStringLiteral("%1 %2").arg(i + 1).arg(names[i]);
    setToolTip(tip.join(u'\n'));
    update();
}

void GanttChart::clear()
{
    setSchedule({}, {}, {});
}

QRectF GanttChart::plotArea() const
{
    return QRectF(kLabelWidth, kAxisHeight, width() - kLabelWidth - kMargin,
                  height() - kAxisHeight - kMargin);
}

double GanttChart::dayWidth() const
{
    if (!m_first.isValid())
        return 0;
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
    return QRectF(area.left() + double(m_first.daysTo(day)) * dayWidth(), area.top(), dayWidth(),
                  area.height());
}

QRectF GanttChart::barRect(int row) const
{
    if (row < 0 || row >= m_spans.size() || !m_first.isValid())
        return {};
    const Span& s = m_spans[row];
    if (!s.start.isValid() || !s.end.isValid() || s.end < s.start)
        return {};
    const QRectF area = plotArea();
    const qreal h = rowHeight();
    const double left = area.left() + double(m_first.daysTo(s.start)) * dayWidth();
    const double right = area.left() + double(m_first.daysTo(s.end) + 1) * dayWidth();
    return QRectF(left, area.top() + row * h + h * 0.2, std::max(right - left, 1.0), h * 0.6);
}

void GanttChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_first.isValid())
        return;
    const QRectF area = plotArea();
    const double w = dayWidth();
    const qint64 days = m_first.daysTo(m_last) + 1;

    // Non-working days: shaded only while a day is wide enough to be seen.
    if (w >= 1) {
        for (qint64 i = 0; i < days; ++i) {
            const QDate d = m_first.addDays(i);
            if (m_holidays.contains(d))
                p.fillRect(dayRect(d), holidayColour());
            else if (isWeekend(d))
                p.fillRect(dayRect(d), weekendColour());
        }
    }

    // The axis: a tick and the date at the first day of each month, or of each year
    // when months would crowd.
    p.setPen(palette().color(QPalette::Text));
    p.drawLine(area.topLeft(), area.topRight());
    // A schedule of many years gets a tick every so many years, never more than a
    // dozen or so however long it runs.
    const bool byYear = w * 30 < 50;
    const int yearStep = std::max(1, int((m_last.year() - m_first.year()) / 12 + 1));
    QDate tick(m_first.year(), byYear ? 1 : m_first.month(), 1);
    while (tick.isValid() && tick <= m_last) {
        if (tick >= m_first) {
            const qreal x = dayRect(tick).left();
            p.drawLine(QPointF(x, area.top() - 4), QPointF(x, area.bottom()));
            p.drawText(QPointF(x + 2, area.top() - 6),
                       tick.toString(byYear ? QStringLiteral("yyyy") : QStringLiteral("MMM yy")));
        }
        tick = byYear ? tick.addYears(yearStep) : tick.addMonths(1);
    }

    const qreal h = rowHeight();
    for (int row = 0; row < m_spans.size(); ++row) {
        const QRectF label(0, area.top() + row * h, kLabelWidth - 2, h);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(row + 1));
        const QRectF bar = barRect(row);
        if (bar.isEmpty())
            continue;
        if (m_spans[row].milestone) {
            // A milestone takes no time: a diamond on its day.
            const QPointF c = bar.center();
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
