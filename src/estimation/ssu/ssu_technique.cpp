#include "estimation/ssu/ssu_technique.h"

#include "base/numbers.h"
#include "estimation/ssu/ssu.h"
#include "estimation/stored_results.h"

namespace ssu {
namespace {

// Found by the project's name. The summary keeps its effort as text in the unit its
// time unit names (as the screen reads it); a blank effort stages none.
estimation::Figures figures(const std::optional<estimation::ResultRow>& row,
                            const estimation::ProjectFacts&)
{
    estimation::Figures f;
    if (!row)
        return f;
    if (!row->size.isNull())
        f.size = row->size.toDouble();
    const QString effort = row->effort.toString();
    if (!effort.trimmed().isEmpty()) {
        f.effort = estimation::stagedDays(totalEffort(base::val(effort), row->extra.toString()));
    }
    return f;
}

} // namespace

const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("SSU"),
        kScreenId,
        {QStringLiteral("rpt_ssu_estimate.rpt"),
         {Database::Main},
         {Value::CompanyName, Value::ProjectName},
         {{QStringLiteral("ssu_summary"), {Database::Main}, {Value::ProjectName}}}},
        estimation::tableReader({.table = QStringLiteral("ssu_summary"),
                                 .key = QStringLiteral("ssu_prjname"),
                                 .size = QStringLiteral("ssu_size"),
                                 .effort = QStringLiteral("ssu_tot_effort"),
                                 .extra = QStringLiteral("ssu_time_unit"),
                                 .keyedBy = estimation::KeyedBy::ProjectName},
                                figures),
        // A process element is identified by its module, name and nature.
        {{.table = QStringLiteral("ssu_dtls"),
          .key = QStringLiteral("ssu_prjname"),
          .keyedByName = true,
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("ssu_module"), QStringLiteral("ssu_pe"),
                       QStringLiteral("ssu_nature")}},
         {.table = QStringLiteral("ssu_summary"),
          .key = QStringLiteral("ssu_prjname"),
          .keyedByName = true,
          .rows = estimation::CopiedTable::Rows::OneRow}},
        {{QStringLiteral("ssu_summary"), QStringLiteral("ssu_prjname"), true}}};
    return t;
}

} // namespace ssu
