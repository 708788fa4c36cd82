/*
 * Classifies items into ProgressCounts and turns the counts into the "% Completed" text.
 */
#include "tracking/progress.h"

#include "base/numbers.h"

namespace tracking {

void ProgressCounts::add(bool scheduled, bool ended)
{
    ++counted;
    if (ended)
        ++completed;
    if (scheduled && !ended)
        ++underProgress;
    if (!scheduled)
        ++toBeAllocated;
}

QString percentCompleted(const ProgressCounts& counts, const QString& whenNone)
{
    // A count of zero or less would divide by zero, so the caller's text is returned instead.
    if (counts.counted <= 0)
        return whenNone;
    // For example, 1 completed of 3 gives 33.333…, which is rounded to 33.33.
    const double percent =
        static_cast<double>(counts.completed) * 100.0 / static_cast<double>(counts.counted);
    return base::plainText(base::roundHalfEven(percent, 2));
}

} // namespace tracking
