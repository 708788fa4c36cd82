/*
 * Describes task-based estimation once, as a single static Technique. It names the report template
 * with its task_summary subreport and a reader that sums foc_sz_average over a project's rows into
 * the effort. When an estimate is copied, rows are matched by phase and task name, and their
 * average is recomputed. The tables the figures come from and where modules are listed are also
 * given.
 */
#include "estimation/taskbased/taskbased_technique.h"

#include "base/numbers.h"
#include "estimation/stored_results.h"
#include "estimation/taskbased/taskbased.h"

namespace taskbased {
namespace {

// No size; the effort is the sum of the task averages, already in person-days.
estimation::Figures storedFigures(const std::optional<estimation::ResultRow>& row,
                                  const estimation::ProjectFacts&)
{
    // With no stored row, size and effort both stay empty.
    estimation::Figures f;
    if (row) {
        // The summed averages are taken as person-days and passed through stagedDays before being
        // staged.
        f.effort = estimation::stagedDays(estimation::Effort::days(row->effort.toDouble()));
    }
    return f;
}

// A copied task carries the whole-number average of its three estimates, whatever
// average the source row held. The estimates are read as numbers (Null reads 0).
QVariant copiedTaskAverage(const estimation::CopiedTable::SourceValue& source)
{
    // Each estimate is read by column name as text and parsed by base::val, so the copy does not
    // depend on the stored numeric type.
    const auto number = [&](const char* column) {
        return base::val(source(QLatin1String(column)).toString());
    };
    // The three parsed estimates go to copiedAverage, whose result replaces the source row's
    // foc_sz_average.
    return copiedAverage(
        {number("foc_sz_optimistic"), number("foc_sz_mostlikely"), number("foc_sz_pessimistic")});
}

} // namespace

const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    // A function-local static is built on the first call, so every caller gets a reference to the
    // same object.
    static const estimation::Technique t{
        QStringLiteral("Task Based Estimation"),
        kScreenId,
        {QStringLiteral("rpt_task.rpt"),
         {Database::Main, Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {{QStringLiteral("task_summary"), {Database::Main, Database::Main}, {Value::ProjectId}}}},
        estimation::tableReader({.table = QStringLiteral("tocsz_task_values"),
                                 .key = QStringLiteral("foc_sz_project_id"),
                                 .effort = QStringLiteral("foc_sz_average"),
                                 .rows = estimation::RowsPerProject::Sum},
                                storedFigures),
        {{.table = QStringLiteral("tocsz_task_values"),
          .key = QStringLiteral("foc_sz_project_id"),
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("foc_sz_phase_name"), QStringLiteral("foc_sz_task_name")},
          .derived = QStringLiteral("foc_sz_average"),
          .derive = copiedTaskAverage}},
        {{QStringLiteral("tocsz_task_values"), QStringLiteral("foc_sz_project_id")}},
        estimation::ModuleList{QStringLiteral("tocsz_task_values"),
                               QStringLiteral("foc_sz_task_module"),
                               QStringLiteral("foc_sz_project_id")}};
    return t;
}

} // namespace taskbased
