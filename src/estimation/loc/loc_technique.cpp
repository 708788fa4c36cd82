/*
 * Describes the LOC technique to the shared estimation code: its name and screen, its report with
 * the databases and values it takes, how its figures are read from tocsz_loc, and how rows are
 * copied and removed with a project. It also names the column the module list comes from. The
 * reader sums foc_sz_exp_loc over a project's rows and hands the sum to figures(), which turns it
 * into size and effort.
 */
#include "estimation/loc/loc_technique.h"

#include "base/numbers.h"
#include "estimation/stored_results.h"

namespace loc {
namespace {

// The size is the sum of the expected lines at single precision; the effort is size
// divided by the project's productivity (lines per person-day), 0 without a
// productivity above 0.
estimation::Figures figures(const std::optional<estimation::ResultRow>& row,
                            const estimation::ProjectFacts& p)
{
    estimation::Figures f;
    // The summed size is narrowed to float first, so size and effort both carry single precision;
    // without a row both stay 0.
    const float size = row ? float(row->size.toDouble()) : 0.0f;
    const double productivity = p.productivity.toDouble(); // Null reads 0
    f.size = double(size);
    f.effort = 0;
    // Example: 1200 expected lines at a productivity of 40 give 1200 / 40 = 30 person-days before
    // staging; a productivity of 0 or below leaves the effort at 0 and is never divided by.
    if (productivity > 0) {
        f.effort = estimation::stagedDays(
            estimation::Effort::days(base::singleAsShown(size / float(productivity))));
    }
    return f;
}

} // namespace

const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    // Built on the first call and shared by reference afterwards; rows are copied by module and
    // component name, the same pair that identifies a component when it is saved.
    static const estimation::Technique t{
        QStringLiteral("LOC"),
        kScreenId,
        {QStringLiteral("rpt_loc.rpt"),
         {Database::Main, Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {{QStringLiteral("Project Summary"), {Database::Main}, {Value::ProjectId}}}},
        estimation::tableReader({.table = QStringLiteral("tocsz_loc"),
                                 .key = QStringLiteral("projid"),
                                 .size = QStringLiteral("foc_sz_exp_loc"),
                                 .rows = estimation::RowsPerProject::Sum},
                                figures),
        {{.table = QStringLiteral("tocsz_loc"),
          .key = QStringLiteral("projid"),
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("foc_sz_mod_name"), QStringLiteral("foc_sz_cmp_name")}}},
        {{QStringLiteral("tocsz_loc"), QStringLiteral("projid")}},
        estimation::ModuleList{QStringLiteral("tocsz_loc"), QStringLiteral("foc_sz_mod_name"),
                               QStringLiteral("projid")}};
    return t;
}

} // namespace loc
