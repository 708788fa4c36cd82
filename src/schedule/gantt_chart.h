#pragma once

#include "schedule/calendar.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

namespace schedule {

// A Gantt chart of the phases: one bar a row from the first to the last day of the
// phase on a calendar axis, with weekends and holidays shaded, so that overlap and
// length are seen at a glance.
class GanttChart : public QWidget
{
    Q_OBJECT

public:
    explicit GanttChart(QWidget* parent = nullptr);

    // Replaces what the chart shows and repaints it.
    void setSchedule(const QStringList& names, const QList<Span>& spans, const Holidays& holidays);
    void clear();

    // The first and last day of the axis; invalid when there is nothing to draw.
    QDate firstDay() const { return m_first; }
    QDate lastDay() const { return m_last; }
    // Where the bar of row `row` is drawn; empty for a phase that takes no day.
    QRectF barRect(int row) const;
    // The horizontal band of a day on the axis.
    QRectF dayRect(const QDate& day) const;

    static QColor barColour();
    static QColor weekendColour();
    static QColor holidayColour();

    QSize sizeHint() const override { return {360, 240}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plotArea() const;
    double dayWidth() const;
    qreal rowHeight() const;

    QStringList m_names;
    QList<Span> m_spans;
    Holidays m_holidays;
    QDate m_first;
    QDate m_last;
};

} // namespace schedule
