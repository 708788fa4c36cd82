#include "estimation/taskbased/taskbased_technique.h"

#include "app/screen_registry.h"
#include "estimation/stored_results.h"

namespace taskbased {
namespace {

// No size; the effort is the sum of the task averages, already in person-days.
estimation::Figures figures(const std::optional<estimation::ResultRow>& row,
                            const estimation::ProjectFacts&)
{
    estimation::Figures f;
    if (row) {
        f.effort = estimation::round2(row->effort.toDouble());
        f.rewriteEffort = true;
    }
    return f;
}

} // namespace

const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("Task Based Estimation"),
        app::screen::taskBased,
        {QStringLiteral("rpt_task.rpt"),
         {Database::Main, Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {{QStringLiteral("task_summary"), {Database::Main, Database::Main}, {Value::ProjectId}}}},
        estimation::tableReader({.table = QStringLiteral("tocsz_task_values"),
                                 .key = QStringLiteral("foc_sz_project_id"),
                                 .effort = QStringLiteral("foc_sz_average"),
                                 .rows = estimation::RowsPerProject::Sum},
                                figures)};
    return t;
}

} // namespace taskbased
