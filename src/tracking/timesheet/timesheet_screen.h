#pragma once

#include "kit/screen.h"

#include <QDate>
#include <QTime>

#include <memory>

class QComboBox;
class QTreeWidgetItem;

namespace Ui {
class frm_timesheet;
}

namespace timesheet {

// The timesheet of one day of the user: periods of work on a project's module and
// component, phase and task, edited in the list and saved in one step. Days up to
// the frozen date can be looked at but not changed.
class TimesheetScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit TimesheetScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~TimesheetScreen() override;

    // The frozen date as the screen keeps it (invalid when there is none).
    const QDate& frozenDate() const { return m_frozen; }
    // The number of the row being edited, 0 while a new period is entered.
    int editedRow() const { return m_editing; }

    // A row of the day's list; the list shows these in start order.
    struct Row
    {
        QString projectId;
        QString projectName;
        QString module;
        QString component;
        QString phase;
        QString task;
        QString from; // "HH:mm"
        QString to;
        QString duration;
    };
    const QList<Row>& rows() const { return m_rows; }

private:
    void setUpControls();
    void connectControls();
    void load();
    void showFrozenDate();
    void projectChosen();
    void fillTasks();
    void load_day();
    void showRows();
    void show_total_time();
    bool check_overlaps();
    void addOrReplace();
    void rowClicked(QTreeWidgetItem* item);
    void rowDoubleClicked(QTreeWidgetItem* item);
    void deleteRow();
    void saveDay();
    int selectedRow() const;
    bool refuseFrozenDay();

    std::unique_ptr<Ui::frm_timesheet> m_ui;
    qint64 m_empid = 0;
    QDate m_frozen;
    QString m_projectId;
    QString m_projectType;
    int m_editing = 0;
    bool m_overlapping = false;
    QList<Row> m_rows;
};

} // namespace timesheet
