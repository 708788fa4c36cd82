#include "estimation/fpa/fpa_technique.h"

#include "app/screen_registry.h"
#include "estimation/stored_results.h"

namespace fpa {

// Adjusted function points and the effort in the project's unit, from the report row.
const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("Function Points"),
        app::screen::fpa,
        {QStringLiteral("rpt_fpa.rpt"),
         {Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {}},
        estimation::tableReader({.table = QStringLiteral("report_fp"),
                                 .key = QStringLiteral("projectid"),
                                 .size = QStringLiteral("T_AdjFP"),
                                 .effort = QStringLiteral("PerDays")},
                                estimation::sizeAndEffortInProjectUnit)};
    return t;
}

} // namespace fpa
