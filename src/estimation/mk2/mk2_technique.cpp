#include "estimation/mk2/mk2_technique.h"

#include "base/numbers.h"
#include "estimation/mk2/mk2_store.h"
#include "estimation/stored_results.h"

#include <optional>

namespace mk2 {
namespace {

// Totals and ratings of many projects, read once; each project's report row is
// rebuilt from them through statements prepared once.
class Results : public estimation::StoredResults
{
public:
    Results(const QSqlDatabase& db, QHash<QString, Inputs> inputs)
        : m_db(db), m_inputs(std::move(inputs))
    {
    }

    // The index and the effort in the project's unit, as the report row holds them.
    estimation::Figures figures(const estimation::ProjectFacts& p) const override
    {
        const ReportFigures f = reportFiguresOf(p);
        estimation::Figures out;
        out.size = base::singleAsShown(f.fpi);
        // The screen opens in person days when the project names no unit.
        out.effort = estimation::stagedDays(
            estimation::Effort::in(f.effort, p.unit.value_or(estimation::EffortUnit::PersonDays)));
        return out;
    }

    void rebuildReportRows(const estimation::ProjectFacts& p) override
    {
        if (!m_rows)
            m_rows.emplace(m_db);
        m_rows->replaceIfChanged(p.id, reportFiguresOf(p));
    }

private:
    ReportFigures reportFiguresOf(const estimation::ProjectFacts& p) const
    {
        const Inputs in = m_inputs.value(estimation::projectKey(p.id));
        return reportFigures(in.totals, in.ratings, p.productivity);
    }

    QSqlDatabase m_db;
    QHash<QString, Inputs> m_inputs;
    std::optional<ReportRows> m_rows;
};

} // namespace

const estimation::Technique& technique()
{
    using reports::Database;
    using reports::Value;
    static const estimation::Technique t{
        QStringLiteral("FPAII"),
        kScreenId,
        {QStringLiteral("rpt_fpa2.rpt"),
         {Database::Main, Database::Main, Database::Main},
         {Value::ProjectId, Value::CompanyName},
         {}},
        [](const QSqlDatabase& db, const estimation::ProjectFacts* only) {
            return std::make_unique<Results>(db, readInputs(db, only ? &only->id : nullptr));
        },
        // A transaction's description identifies it within the project.
        {{.table = QStringLiteral("tocsz_fpamk2"),
          .key = QStringLiteral("foc_sz_proj_id"),
          .rows = estimation::CopiedTable::Rows::ByIdentity,
          .identity = {QStringLiteral("foc_sz_trans_desc")}},
         {.table = QStringLiteral("report_fpa2"),
          .key = QStringLiteral("foc_sz_projid"),
          .rows = estimation::CopiedTable::Rows::OneRow},
         {.table = QStringLiteral("tocsz_tcaf"),
          .key = QStringLiteral("foc_sz_projectid"),
          .rows = estimation::CopiedTable::Rows::OneRow}},
        {{QStringLiteral("tocsz_fpamk2"), QStringLiteral("foc_sz_proj_id")},
         {QStringLiteral("tocsz_tcaf"), QStringLiteral("foc_sz_projectid")}},
        estimation::ModuleList{QStringLiteral("tocsz_fpamk2"), QStringLiteral("foc_sz_trans_desc"),
                               QStringLiteral("foc_sz_proj_id")}};
    return t;
}

} // namespace mk2
