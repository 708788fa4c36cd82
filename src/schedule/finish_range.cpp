/*
 * Turns a project's effort spread into finish dates at P50, P80 and P90, with a note saying what
 * they stand for. finishRange takes the three effort figures from the spread through
 * history::scheduleFigures and passes each to finishFor with the plan's estimate, phase efforts,
 * team, start and holidays. The note names the figures and the estimate, then either the spread's
 * own basis or, when that is empty, the wording of spreadSource.
 */
#include "schedule/finish_range.h"

#include "base/numbers.h"

namespace schedule {
namespace {

QString personDays(double figure)
{
    return base::plainText(base::roundHalfEven(figure, 2));
}

QString spreadSource(const history::RangeOutcome& spread)
{
    // fromHistory picks between naming the completed projects the range came from and explaining
    // the default spread together with the project count the technique has.
    return spread.fromHistory
               ? QStringLiteral("the range from the %1 completed projects of the technique.")
                     .arg(spread.projects)
               : QStringLiteral("the default spread (P90 about 1.9 times P50): the technique "
                                "has %1 completed projects with a size, 5 are needed.")
                     .arg(spread.projects);
}

} // namespace

FinishRange finishRange(const FinishPlan& plan, const std::optional<history::RangeOutcome>& spread)
{
    FinishRange out;
    // The negated comparison also turns away a NaN estimate; the three dates stay invalid and only
    // the note is set.
    if (!spread || !(plan.estimated > 0)) {
        out.note = QStringLiteral("The project has no estimated effort: no finish dates at P50, "
                                  "P80 and P90.");
        return out;
    }
    const history::ScheduleFigures figures = history::scheduleFigures(spread->range);
    const auto at = [&](double effort) {
        return finishFor(effort, plan.estimated, plan.efforts, plan.analysts, plan.programmers,
                         plan.start, plan.holidays);
    };
    out.p50 = at(figures.p50);
    out.p80 = at(figures.p80);
    out.p90 = at(figures.p90);
    // The figures are rounded half-even to two places for the note, while the estimate is printed
    // as it stands.
    out.note = QStringLiteral("Finish at P50, P80 and P90: the phases with %1, %2 and %3 "
                              "person-days in place of the estimated %4%5")
                   .arg(personDays(figures.p50), personDays(figures.p80), personDays(figures.p90),
                        base::plainText(plan.estimated),
                        spread->basis.isEmpty() ? QStringLiteral("; ") + spreadSource(*spread)
                                                : QStringLiteral(". ") + spread->basis);
    return out;
}

} // namespace schedule
