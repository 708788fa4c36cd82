#include "estimation/fpa/fpa_technique.h"

#include "estimation/stored_results.h"

namespace fpa {

// Adjusted function points and the effort in the unit the report row names, from the
// report row.
const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("Function Points"),
        kScreenId,
        {QStringLiteral("rpt_fpa.rpt"),
         {Database::Main},
         {Value::CompanyName, Value::ProjectId},
         {}},
        estimation::tableReader(
            {.table = QStringLiteral("report_fp"),
             .key = QStringLiteral("projectid"),
             .size = QStringLiteral("T_AdjFP"),
             .effort = QStringLiteral("PerDays"),
             .extra = QStringLiteral("foc_sz_prod_type")},
            // The screen counts in person hours until a unit is saved.
            estimation::sizeAndEffortWithUnit(estimation::EffortUnit::PersonHours)),
        {{.table = QStringLiteral("tocsz_component"),
          .key = QStringLiteral("foc_sz_projectid"),
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("foc_sz_comp_module"), QStringLiteral("foc_sz_comp_desc")},
          // The counts and notes of a component are entered anew for the new
          // project; the record number belongs to the source's row.
          .leftOut = {QStringLiteral("foc_sz_recno"), QStringLiteral("foc_sz_ftrs"),
                      QStringLiteral("foc_sz_dets"), QStringLiteral("foc_sz_notes")}},
         {.table = QStringLiteral("tocsz_vaf"),
          .key = QStringLiteral("foc_sz_projectid"),
          .rows = estimation::CopiedTable::Rows::OneRow},
         {.table = QStringLiteral("report_fp"),
          .key = QStringLiteral("projectid"),
          .rows = estimation::CopiedTable::Rows::OneRow}},
        {{QStringLiteral("report_fp"), QStringLiteral("projectid")}},
        estimation::ModuleList{QStringLiteral("tocsz_component"),
                               QStringLiteral("foc_sz_comp_module"),
                               QStringLiteral("foc_sz_projectid")}};
    return t;
}

} // namespace fpa
