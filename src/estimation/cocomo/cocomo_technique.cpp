/*
 * Describes the COCOMO-I technique to the shared estimation code: its name, its screen, its report
 * and the values that report needs. It also gives the reader of its stored size and effort and the
 * entries of tocsz_cocomo1 keyed by project.
 */
#include "estimation/cocomo/cocomo_technique.h"

#include "estimation/stored_results.h"

namespace cocomo {
namespace {

// Lines of code and the effort in person-months; 0 and 0 without a row, when the
// project has no figures of its own.
estimation::Figures figures(const std::optional<estimation::ResultRow>& row,
                            const estimation::ProjectFacts&)
{
    estimation::Figures f{0.0, 0.0};
    if (row) {
        // The effort column is in person-months and goes through Effort::months before stagedDays;
        // for example, 3 months is 62.5 person-days.
        f.size = row->size.toDouble(); // Null reads 0
        f.effort = estimation::stagedDays(estimation::Effort::months(row->effort.toDouble()));
    }
    return f;
}

} // namespace

const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    // Built on the first call and returned by reference afterwards; a function-local static is
    // initialised only once.
    static const estimation::Technique t{
        QStringLiteral("COCOMO-I"),
        kScreenId,
        {QStringLiteral("rpt_cocomo.rpt"),
         {Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {}},
        estimation::tableReader({.table = QStringLiteral("tocsz_cocomo1"),
                                 .key = QStringLiteral("foc_sz_prjno"),
                                 .size = QStringLiteral("foc_sz_loc"),
                                 .effort = QStringLiteral("foc_sz_effort")},
                                figures),
        {{.table = QStringLiteral("tocsz_cocomo1"),
          .key = QStringLiteral("foc_sz_prjno"),
          .rows = estimation::CopiedTable::Rows::OneRow}},
        {{QStringLiteral("tocsz_cocomo1"), QStringLiteral("foc_sz_prjno")}}};
    return t;
}

} // namespace cocomo
