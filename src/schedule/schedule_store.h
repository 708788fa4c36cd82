#pragma once

#include "schedule/schedule.h"
#include "schedule/schedule_report.h"

#include "data/query.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

// The SQL of scheduling: the projects to schedule, their stored schedule rows, the
// activity template, the holiday calendar, and the schedule staged in the report
// database for printing. Every call throws data::DbError.
namespace schedule {

// A project's stored schedule row as stored; Null columns stay Null.
struct StoredSchedule
{
    QVariant start; // ISO date text
    std::array<QVariant, kPhaseCount> efforts;
    QVariant analysts;
    QVariant programmers;
};

// What Save Schedule writes besides the efforts.
struct ScheduleFigures
{
    QDate start;
    Efforts efforts{};
    qint64 analysts = 0;
    qint64 programmers = 0;
    double total = 0;
};

class ScheduleStore
{
public:
    explicit ScheduleStore(const QSqlDatabase& db) : m_db(db) {}

    // Project names, each once (letter case ignored, as the column compares them), in
    // the order they were first stored; the reader gives them a part at a time.
    QStringList projectNames() const;
    data::DistinctReader projectNameReader() const;
    // The identifier of the first project of that name, if any.
    std::optional<QString> projectId(const QString& name) const;

    std::optional<StoredSchedule> schedule(const QString& projectId) const;
    // Writes the eight efforts, adding the project's row when it has none.
    void savePhaseEfforts(const QString& projectId, const Efforts& efforts);
    // Writes the whole schedule into the project's existing row; false (and nothing
    // written) when it has none.
    bool saveSchedule(const QString& projectId, const ScheduleFigures& figures);

    // The activity template in stored order.
    QList<Activity> activities() const;

private:
    QSqlDatabase m_db;
};

// The holiday calendar.
class HolidayStore
{
public:
    explicit HolidayStore(const QSqlDatabase& db) : m_db(db) {}

    // Every holiday, in date order; a stored text that is no date is left out.
    QList<QDate> holidays() const;
    // Adds the date; false when it is a holiday already.
    bool add(const QDate& date);
    // Removes every row of that date; how many there were.
    int remove(const QDate& date);

private:
    QSqlDatabase m_db;
};

// The report database's copy of the schedule being printed, which the template
// rpt_schedule.rpt reads.
class ScheduleReportStore
{
public:
    explicit ScheduleReportStore(const QSqlDatabase& report) : m_db(report) {}

    // Replaces whatever the last print staged with `report`.
    void stage(const ScheduleReport& report);

private:
    QSqlDatabase m_db;
};

} // namespace schedule
