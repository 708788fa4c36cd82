#include "estimation/ucp/ucp_technique.h"

#include "estimation/stored_results.h"

namespace ucp {

// Adjusted use case points and the effort in the unit staged with it, from the report row.
const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("Use Case Points"),
        kScreenId,
        {QStringLiteral("rpt_ucp.rpt"),
         {Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {}},
        estimation::tableReader(
            {.table = QStringLiteral("report_usecase"),
             .key = QStringLiteral("Project_Id"),
             .size = QStringLiteral("aucp"),
             .effort = QStringLiteral("Effort_Req"),
             .extra = QStringLiteral("effort_unit")},
            // Without a chosen unit the screen works in person hours.
            estimation::sizeAndEffortWithUnit(estimation::EffortUnit::PersonHours)),
        // A use case is identified by its name within the project.
        {{.table = QStringLiteral("tocsz_usecase_list"),
          .key = QStringLiteral("foc_sz_project_id"),
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("foc_sz_Usecase_Desc")}},
         {.table = QStringLiteral("tocsz_tf"),
          .key = QStringLiteral("foc_sz_project_id"),
          .rows = estimation::CopiedTable::Rows::OneRow},
         {.table = QStringLiteral("tocsz_ef"),
          .key = QStringLiteral("foc_sz_project_id"),
          .rows = estimation::CopiedTable::Rows::OneRow},
         {.table = QStringLiteral("report_usecase"),
          .key = QStringLiteral("Project_Id"),
          .rows = estimation::CopiedTable::Rows::OneRow}},
        {{QStringLiteral("report_usecase"), QStringLiteral("Project_Id")}},
        estimation::ModuleList{QStringLiteral("tocsz_usecase_list"),
                               QStringLiteral("foc_sz_use_module"),
                               QStringLiteral("foc_sz_project_id")}};
    return t;
}

} // namespace ucp
