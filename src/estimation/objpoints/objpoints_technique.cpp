#include "estimation/objpoints/objpoints_technique.h"

#include "estimation/stored_results.h"

namespace objpoints {

// Object points and the effort in the unit staged with it, from the report row.
const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("Object Points"),
        kScreenId,
        {QStringLiteral("rpt_obj.rpt"),
         {Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {}},
        estimation::tableReader(
            {.table = QStringLiteral("report_objectpoints"),
             .key = QStringLiteral("projectid"),
             .size = QStringLiteral("TotalObjectPoints"),
             .effort = QStringLiteral("EffortPerMonth"),
             .extra = QStringLiteral("effort_unit")},
            // The screen counts in person hours until a unit is saved.
            estimation::sizeAndEffortWithUnit(estimation::EffortUnit::PersonHours)),
        // An object is identified by its type, module and name within the project.
        {{.table = QStringLiteral("tocsz_obj"),
          .key = QStringLiteral("foc_sz_prj_id"),
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("foc_sz_obj_type"), QStringLiteral("foc_sz_obj_module"),
                       QStringLiteral("foc_sz_obj_name")}}},
        {{QStringLiteral("report_objectpoints"), QStringLiteral("projectid")}},
        estimation::ModuleList{QStringLiteral("tocsz_obj"), QStringLiteral("foc_sz_obj_module"),
                               QStringLiteral("foc_sz_prj_id")}};
    return t;
}

} // namespace objpoints
