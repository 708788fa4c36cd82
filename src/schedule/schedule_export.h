#pragma once

#include "schedule/schedule.h"

#include <QList>
#include <QString>

namespace schedule {

// The spreadsheet of a project's detailed schedule: <folder>/<project>.xlsx, the
// project name trimmed and any "/" in it written "_" so that the file lands in the
// chosen folder.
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

// Writes the rows to `fileName` (overwriting it), on a sheet "Schedule": a heading
// row, then one row per activity with its dates as date cells shown in the short
// date form. The folder of `fileName` must exist and be writable.
ExportResult writeSchedule(const QString& fileName, const QList<DetailedRow>& rows);

} // namespace schedule
