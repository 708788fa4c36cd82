#pragma once

#include <QString>

// The progress counts of the tracking screens (work breakdown, defects, changes).
namespace tracking {

// How far one kind of work (construction, review, analysis, fixing, ...) has come
// over the items of a project: each item counted is classified by its scheduled start
// and its actual end. The classes overlap on purpose: an item with an end and no
// start is completed and also to be allocated, so the counts can add up to more than
// `counted`.
struct ProgressCounts
{
    qint64 counted = 0;       // "Defined", "Reported" or "Raised"
    qint64 completed = 0;     // the actual end is set
    qint64 underProgress = 0; // scheduled, and not ended
    qint64 toBeAllocated = 0; // not scheduled

    // Counts one item by whether its scheduled start and its actual end are set
    // (not Null).
    void add(bool scheduled, bool ended);

    friend bool operator==(const ProgressCounts&, const ProgressCounts&) = default;
};

// "% Completed": completed × 100 / counted, rounded to 2 decimals (halves to even)
// and shown as a plain number ("33.33", "100", "0"). With nothing counted the
// percentage has no value and `whenNone` is shown (the empty text, or " " where a
// screen shows a single blank).
QString percentCompleted(const ProgressCounts& counts, const QString& whenNone = QString());

} // namespace tracking
