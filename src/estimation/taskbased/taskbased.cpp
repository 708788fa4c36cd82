/*
 * Arithmetic of task-based estimation, with no storage or widgets: three-point averages, grouping
 * of the stored task averages by phase, the per-column sums of the task report and equivalent
 * function points. figures and reportValues read the same TaskEffort list. figures groups phases
 * as they first appear, while reportValues sorts them into the fixed report columns of
 * reportPhases.
 */
#include "estimation/taskbased/taskbased.h"

#include "base/numbers.h"

#include <QHash>

namespace taskbased {

double expectedValue(const Estimates& e)
{
    // Example: 2, 3, 5 gives 19 / 6 = 3.1666…, returned as 3.17.
    return base::roundHalfEven((e.optimistic + 4 * e.likely + e.pessimistic) / 6, 2);
}

double copiedAverage(const Estimates& e)
{
    return double(base::toWhole((e.optimistic + 4 * e.likely + e.pessimistic) / 6));
}

Figures figures(const QList<TaskEffort>& tasks)
{
    // Phase names are stored without regard to letter case: "design" counts as the
    // "Design" seen first.
    Figures f;
    QHash<QString, qsizetype> index;
    QList<QList<double>> averages; // per phase, in the order stored
    for (const TaskEffort& t : tasks) {
        const QString key = t.phase.toLower();
        auto it = index.constFind(key);
        // The first occurrence of a case-folded phase fixes its slot and keeps its spelling; later
        // tasks of that phase add to the same slot.
        if (it == index.cend()) {
            it = index.insert(key, f.phases.size());
            f.phases.append(PhaseTotal{t.phase, 0, 0});
            averages.append(QList<double>());
        }
        PhaseTotal& p = f.phases[*it];
        ++p.tasks;
        p.expected += t.average;
        averages[*it].append(t.average);
    }
    // The total is summed phase by phase, in single precision.
    for (const QList<double>& phase : averages)
        for (double average : phase)
            f.total += float(average);
    return f;
}

const std::array<ReportPhase, kReportPhases>& reportPhases()
{
    static const std::array<ReportPhase, kReportPhases> phases{{
        {"Project Initiation", "EPI"},
        {"Requirements Analysis", "ERA"},
        {"SRS Preparation", "ESRS"},
        {"Design", "EDesg"},
        {"Project Planning", "EPP"},
        {"Construction", "EConst"},
        {"Test Planning", "ETP"},
        {"Unit Testing", "EUT"},
        {"Integration", "EInteg"},
        {"Integration Testing", "EIT"},
        {"Training", "ETraining"},
        {"Review", "EReview"},
        {"System Testing", "est"},
        {"Project Closure", "EPC"},
        {"Documentation", "EDoc"},
        {"User Acceptance", "EUAccep"},
        {"Post-Delivery", "EPD"},
    }};
    return phases;
}

std::array<double, kReportPhases> reportValues(const QList<TaskEffort>& tasks)
{
    std::array<double, kReportPhases> values{};
    const auto& phases = reportPhases();
    // The report's phase names differ even when case is ignored, so each task lands in at most one
    // column.
    for (const TaskEffort& t : tasks)
        for (int i = 0; i < kReportPhases; ++i)
            if (t.phase.compare(QLatin1String(phases[i].phase), Qt::CaseInsensitive) == 0)
                values[i] += t.average;
    return values;
}

double pdPerFpOrDefault(double pdPerFp)
{
    return pdPerFp > 0 ? pdPerFp : kDefaultPdPerFp;
}

double equivalentFp(double total, double pdPerFp)
{
    // Example: a total of 33 with a figure of 0 divides by 0.66 and gives 50.
    return base::roundHalfEven(total / pdPerFpOrDefault(pdPerFp), 2);
}

} // namespace taskbased
