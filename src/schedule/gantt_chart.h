#pragma once

#include "schedule/calendar.h"
#include "schedule/timescale.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace schedule {

// A Gantt chart: one row a phase or activity, its whole name at the left and a bar
// from its first to its last day on a calendar axis, with weekends and holidays
// shaded, a diamond for work of no days and a line for today, so that overlap and
// length are seen at a glance. The axis is marked in weeks or months (years for a
// schedule of decades), whichever fits the width.
class GanttChart : public QWidget
{
    Q_OBJECT

public:
    explicit GanttChart(QWidget* parent = nullptr);

    // Replaces what the chart shows and repaints it.
    void setSchedule(const QStringList& names, const QList<Span>& spans, const Holidays& holidays);
    void clear();
    // The day the line for today marks; an invalid date draws no line.
    void setToday(const QDate& today);

    // The first and last day of the axis; invalid when there is nothing to draw.
    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    // Where the bar of row `row` is drawn; empty for a row without dates.
    QRectF barRect(int row) const;
    // The horizontal band of a day on the axis.
    QRectF dayRect(const QDate& day) const;

    // What the chart shows, as tests and screen readers take it.
    int rowCount() const { return int(m_spans.size()); }
    QString rowLabel(int row) const { return m_names.value(row); }
    // Where the name of row `row` is written: as wide as the longest name.
    QRectF labelRect(int row) const;
    // Whether row `row` is drawn as a milestone (a diamond on its day).
    bool isMilestone(int row) const;
    // The steps of the axis, chosen for the span of the schedule and the room the
    // chart has for it, and the ticks drawn for them.
    TimeScale scale() const;
    QList<Tick> ticks() const;
    // Where the line for today is drawn; none when today lies outside the axis.
    std::optional<qreal> todayX() const;
    // What the chart says when it has no bar to draw; empty when it has.
    QString emptyText() const;

    static QColor barColour();
    static QColor weekendColour();
    static QColor holidayColour();
    static QColor todayColour();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plotArea() const;
    double dayWidth() const;
    qreal rowHeight() const;
    void paintShading(QPainter& p) const;
    void paintAxis(QPainter& p) const;
    void paintRows(QPainter& p) const;
    void describe();

    QStringList m_names;
    QList<Span> m_spans;
    Holidays m_holidays;
    QDate m_first;
    QDate m_last;
    QDate m_today;
    qreal m_labelWidth = 0;
};

} // namespace schedule
