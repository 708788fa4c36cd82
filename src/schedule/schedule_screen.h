#pragma once

#include "data/connection.h"
#include "kit/screen.h"
#include "schedule/finish_range.h"
#include "schedule/schedule.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class Schedule;
}

namespace schedule {

// "Schedule a Project": the eight phases of a project laid out on the working days
// of the calendar for its analysts and programmers, charted below the phase list;
// the planned end beside the ends at P50, P80 and P90 of the effort's range;
// phase efforts edited, reset and saved; the detailed schedule of the activity
// template, exported to a spreadsheet; both, with their Gantt chart, printed as the
// "Project Schedule" report.
class ScheduleScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit ScheduleScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~ScheduleScreen() override;

private:
    void setUpControls();
    void load();
    void selectProject();
    void setDefaults();
    void savePhaseEfforts();
    void calculate();
    void showPhases();
    // The planned end, and the ends at P50, P80 and P90 of the effort with where their
    // spread comes from.
    void showFinish();
    // The ends at P50, P80 and P90 of the figures last computed, for the screen and its
    // report alike.
    FinishRange finish() const;
    void loadPhase(int row);
    void savePhase();
    void reschedule();
    void saveSchedule();
    void tabChanged();
    void showDetail();
    // Says on the detailed tab why it ends the project on another day than the phases.
    void showEndNote();
    void showExport();
    void exportSchedule();
    // Stages the schedule in the report database and asks for its report.
    void printReport();
    qint64 analysts() const;
    qint64 programmers() const;

    std::unique_ptr<Ui::Schedule> m_ui;
    // The project shown and the figures last computed for it.
    QString m_projectId;
    QString m_projectName;
    double m_estimated = 0;
    // The range of the estimated effort; none without an effort.
    std::optional<history::RangeOutcome> m_spread;
    Efforts m_efforts{};
    Durations m_durations{};
    Spans m_spans{};
    Holidays m_holidays;
    QList<DetailedRow> m_detail;
    QString m_folder;
    // Open only while a print stages its rows.
    data::AccessClass m_reports;
};

} // namespace schedule
