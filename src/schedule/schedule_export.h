#pragma once

#include "schedule/schedule.h"

#include <QDate>
#include <QList>
#include <QString>

namespace schedule {

// The spreadsheet of a project's detailed schedule: <folder>/<project>.xlsx, the
// project name trimmed, any "/" or "\\" in it written "_" so that the file lands in the
// chosen folder, control and invisible format characters (bidirectional overrides)
// left out, and cut to what a file system takes; "schedule" when nothing is left.
QString exportFileName(const QString& folder, const QString& projectName);

struct ExportResult
{
    enum class Status
    {
        Written,
        InvalidFolder, // missing, not a folder, or not writable
        WriteFailed
    };
    Status status = Status::Written;
    QString error; // the writer's message when the write failed
};

// What the sheet says above the activities.
struct SheetTitle
{
    QString projectName;
    QDate start; // the project start date
};

// Writes the rows to `fileName` (overwriting it), on a sheet "Schedule": a title row
// with the project name and its start date, a heading row, then one row per activity.
// The two top rows stay in view while the activities scroll. Dates are date cells
// shown in the short date form; a predecessor that is one number is a number cell,
// a list of them ("50, 53") text. Every column is as wide as its longest content.
// The folder of `fileName` must exist and be writable.
ExportResult writeSchedule(const QString& fileName, const SheetTitle& title,
                           const QList<DetailedRow>& rows);

} // namespace schedule
