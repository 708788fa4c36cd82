// The estimation-data refresh beside the SQL that stages the same rows. Three cases:
// every project changed (the staging rebuilt whole, beside one aggregate statement;
// also with one project in ten completed, whose history gives every range),
// one project changed (beside the same statement for that project alone), and
// nothing changed. Run: build/bench/veltrano_bench --benchmark_filter=Refresh
#include "data/connection.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "mixed_projects.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

namespace {

// `n` projects, one technique after the other, each with its result rows; Mk II
// projects with three transactions and their ratings. Staged once.
struct Register
{
    explicit Register(int n)
    {
        main.Conopen();
        report.Conopen();
        bench_support::fillMixedProjects(main.cn(), n,
                                         bench_support::Mk2Rows::ThreeRatedTransactions);
        estimation::refreshEstimationData(main.cn(), report.acn());
        ids = data::column(main.cn(), "SELECT foc_sz_project_id FROM project ORDER BY rowid");
    }
    testing_support::TestContext t;
    data::Timeconnectionclass main{t.context()};
    data::AccessClass report{t.context()};
    QStringList ids;
};

// Every project's figures changed (here: every result row touched), so the staging is
// rebuilt whole and every Mk II report row is compared.
void RefreshAllChanged(benchmark::State& state)
{
    Register r(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        data::exec(r.main.cn(), "UPDATE project SET foc_sz_equi_fp = foc_sz_equi_fp");
        state.ResumeTiming();
        estimation::refreshEstimationData(r.main.cn(), r.report.acn());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RefreshAllChanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The same with a history: one project in ten completed, with its actual effort, so
// every project's P10 and P90 come from its technique's ratios.
void RefreshAllChangedWithHistory(benchmark::State& state)
{
    Register r(int(state.range(0)));
    data::exec(r.main.cn(), "UPDATE project SET foc_sz_prj_act_enddt = '2026-01-31' WHERE "
                            "rowid % 10 = 0");
    data::exec(r.main.cn(), "INSERT INTO project_actual (pa_project_id, pa_actual_pd) SELECT "
                            "foc_sz_project_id, 40 + rowid % 97 FROM project WHERE rowid % 10 = 0");
    for (auto _ : state) {
        state.PauseTiming();
        data::exec(r.main.cn(), "UPDATE project SET foc_sz_equi_fp = foc_sz_equi_fp");
        state.ResumeTiming();
        estimation::refreshEstimationData(r.main.cn(), r.report.acn());
    }
}
BENCHMARK(RefreshAllChangedWithHistory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One project's result rows changed, a different project each time, of each technique
// in turn.
void RefreshOneChanged(benchmark::State& state)
{
    Register r(int(state.range(0)));
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = r.ids[(i += 7919) % r.ids.size()];
        data::exec(r.main.cn(), "INSERT INTO estimation_changed (prjid) VALUES (?)", {id});
        state.ResumeTiming();
        estimation::refreshEstimationData(r.main.cn(), r.report.acn());
    }
}
BENCHMARK(RefreshOneChanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Nothing changed since the last refresh: the screens that refresh on opening pay this.
void RefreshNothingChanged(benchmark::State& state)
{
    Register r(int(state.range(0)));
    for (auto _ : state)
        estimation::refreshEstimationData(r.main.cn(), r.report.acn());
}
BENCHMARK(RefreshNothingChanged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A screen asking for one project's staged row (Test Units on choosing a project).
void RefreshOneProject(benchmark::State& state)
{
    Register r(int(state.range(0)));
    qsizetype i = 0;
    for (auto _ : state)
        estimation::refreshProject(r.main.cn(), r.report.acn(), r.ids[(i += 7919) % r.ids.size()]);
}
BENCHMARK(RefreshOneProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: one statement that stages a row per project with the same figures
// (rounding aside), reading the last or summed result rows of every technique
// (SQLite takes the bare columns of a max(rowid) group from that last row).
const char* const kAggregate = R"sql(
INSERT INTO veltrano_report.report_estimationdata (focsz_prjid, focsz_prjname, focsz_tech,
    foc_sz_equi_fp, focsz_size, focsz_pd)
WITH
 fp AS MATERIALIZED (SELECT lower(projectid) AS k, T_AdjFP AS size, PerDays AS effort, foc_sz_prod_type AS unit, max(rowid) FROM report_fp GROUP BY 1),
 op AS MATERIALIZED (SELECT lower(projectid) AS k, TotalObjectPoints AS size, EffortPerMonth AS effort, effort_unit AS unit, max(rowid) FROM report_objectpoints GROUP BY 1),
 uc AS MATERIALIZED (SELECT lower(Project_Id) AS k, aucp AS size, Effort_Req AS effort, effort_unit AS unit, max(rowid) FROM report_usecase GROUP BY 1),
 co AS MATERIALIZED (SELECT lower(foc_sz_prjno) AS k, foc_sz_loc AS size, foc_sz_effort AS effort, max(rowid) FROM tocsz_cocomo1 GROUP BY 1),
 ss AS MATERIALIZED (SELECT lower(ssu_prjname) AS k, ssu_size AS size, ssu_tot_effort AS effort, ssu_time_unit AS unit, max(rowid) FROM ssu_summary GROUP BY 1),
 tb AS MATERIALIZED (SELECT lower(foc_sz_project_id) AS k, sum(foc_sz_average) AS effort
     FROM tocsz_task_values GROUP BY 1),
 lo AS MATERIALIZED (SELECT lower(projid) AS k, sum(foc_sz_exp_loc) AS size FROM tocsz_loc GROUP BY 1),
 mt AS MATERIALIZED (SELECT lower(foc_sz_proj_id) AS k,
     sum(ifnull(foc_sz_etr1 <> '', 0) + ifnull(foc_sz_etr2 <> '', 0) + ifnull(foc_sz_etr3 <> '', 0) + ifnull(foc_sz_etr4 <> '', 0) +
         ifnull(foc_sz_etr5 <> '', 0) + ifnull(foc_sz_etr6 <> '', 0) + ifnull(foc_sz_etr7 <> '', 0) + ifnull(foc_sz_etr8 <> '', 0) +
         ifnull(foc_sz_etr9 <> '', 0) + ifnull(foc_sz_etr10 <> '', 0)) AS etrs,
     sum(foc_sz_idets) AS idets, sum(foc_sz_odets) AS odets FROM tocsz_fpamk2 GROUP BY 1),
 mr AS MATERIALIZED (SELECT lower(foc_sz_projectid) AS k,
     ifnull(foc_sz_data_comm, 0) + ifnull(foc_sz_distri_data_proc, 0) + ifnull(foc_sz_performance, 0) + ifnull(foc_sz_trans_rate, 0) +
     ifnull(foc_sz_config, 0) + ifnull(foc_sz_old, 0) + ifnull(foc_sz_eue, 0) + ifnull(foc_sz_ou, 0) + ifnull(foc_sz_complex_proc, 0) + ifnull(foc_sz_reuse, 0) +
     ifnull(foc_sz_inst_ease, 0) + ifnull(foc_sz_ops_ease, 0) + ifnull(foc_sz_multi_sites, 0) + ifnull(foc_sz_facil_chng, 0) +
     ifnull(foc_sz_other_apps, 0) + ifnull(foc_sz_security, 0) + ifnull(foc_sz_trg_needs, 0) + ifnull(foc_sz_third, 0) + ifnull(foc_sz_docs, 0) +
     ifnull(foc_sz_usr_defs, 0) AS tdi, min(rowid) FROM tocsz_tcaf GROUP BY 1),
 p AS MATERIALIZED (SELECT rowid AS r, *, lower(foc_sz_project_id) AS k,
     CASE foc_sz_prod_type WHEN 'Person Hours' THEN 8.0 WHEN 'Person Days' THEN 1.0 END AS per
     FROM project %1),
 m AS MATERIALIZED (SELECT p.k AS k, round(0.65 + 0.005 * coalesce(mr.tdi, 0), 3) *
     (coalesce(mt.etrs, 0) * 1.66 + coalesce(mt.idets, 0) * 0.58 + coalesce(mt.odets, 0) * 0.26) AS fpi,
     coalesce(nullif(p.foc_sz_productivity, ''), 0.65) / coalesce(p.per, 1.0) AS perFpi
     FROM p LEFT JOIN mt ON mt.k = p.k LEFT JOIN mr ON mr.k = p.k WHERE p.foc_et_est_tech = 'FPAII')
SELECT p.foc_sz_project_id, p.foc_sz_project_name, p.foc_et_est_tech, p.foc_sz_equi_fp,
 CASE p.foc_et_est_tech
  WHEN 'Function Points' THEN fp.size WHEN 'Object Points' THEN op.size
  WHEN 'Use Case Points' THEN uc.size WHEN 'COCOMO-I' THEN coalesce(co.size, 0)
  WHEN 'SSU' THEN ss.size WHEN 'LOC' THEN coalesce(lo.size, 0) WHEN 'FPAII' THEN m.fpi END,
 CASE p.foc_et_est_tech
  WHEN 'Function Points' THEN round(fp.effort / coalesce(CASE fp.unit WHEN 'Person Hours' THEN 8.0
      WHEN 'Person Days' THEN 1.0 END, p.per, 8.0), 2)
  WHEN 'Object Points' THEN round(op.effort / coalesce(CASE op.unit WHEN 'Person Hours' THEN 8.0
      WHEN 'Person Days' THEN 1.0 END, p.per, 8.0), 2)
  WHEN 'Use Case Points' THEN round(uc.effort / coalesce(CASE uc.unit WHEN 'Person Hours' THEN 8.0
      WHEN 'Person Days' THEN 1.0 END, p.per, 8.0), 2)
  WHEN 'COCOMO-I' THEN round(coalesce(co.effort, 0) * 2000.0 / 12 / 8, 2)
  WHEN 'SSU' THEN round(ss.effort / CASE WHEN ss.unit LIKE '%PD%' THEN 1.0 ELSE 8.0 END, 2)
  WHEN 'LOC' THEN CASE WHEN p.foc_sz_productivity > 0
      THEN round(coalesce(lo.size, 0) / p.foc_sz_productivity, 2) ELSE 0 END
  WHEN 'Task Based Estimation' THEN round(tb.effort, 2)
  WHEN 'FPAII' THEN round(round(m.fpi * m.perFpi * coalesce(p.per, 1.0), 2) / coalesce(p.per, 1.0), 2) END
FROM p
 LEFT JOIN fp ON fp.k = p.k LEFT JOIN op ON op.k = p.k LEFT JOIN uc ON uc.k = p.k
 LEFT JOIN co ON co.k = p.k LEFT JOIN ss ON ss.k = lower(p.foc_sz_project_name)
 LEFT JOIN tb ON tb.k = p.k LEFT JOIN lo ON lo.k = p.k LEFT JOIN m ON m.k = p.k
ORDER BY p.r
)sql";

// The statement for every project, or for one (`%1` restricts the project rows).
QString aggregate(bool oneProject)
{
    return QString::fromUtf8(kAggregate)
        .arg(oneProject ? QStringLiteral("WHERE foc_sz_project_id = ?") : QString());
}

void AggregateStatement(benchmark::State& state)
{
    Register r(int(state.range(0)));
    const QSqlDatabase& db = r.main.cn();
    const data::AttachedReport attached(db, r.report.acn());
    for (auto _ : state) {
        data::Transaction tx(db);
        data::exec(db, "DELETE FROM veltrano_report.report_estimationdata");
        data::exec(db, aggregate(false));
        tx.commit();
    }
    // The statement must stage what the refresh stages: rows that differ are counted.
    data::exec(
        db, "CREATE TEMP TABLE aggregate AS SELECT * FROM veltrano_report.report_estimationdata");
    data::exec(db, "UPDATE veltrano_report.report_estimationstate SET generation = 'floor'");
    data::exec(db, "DETACH DATABASE veltrano_report");
    estimation::refreshEstimationData(db, r.report.acn());
    data::exec(db, "ATTACH DATABASE ? AS veltrano_report", {r.report.acn().databaseName()});
    state.counters["differing_rows"] =
        data::scalar(db, "SELECT count(*) FROM (SELECT * FROM temp.aggregate EXCEPT "
                         "SELECT * FROM veltrano_report.report_estimationdata)")
            .toDouble();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AggregateStatement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor of one changed project: the same statement for that project alone,
// replacing its staged row in one transaction over both files.
void AggregateStatementOneProject(benchmark::State& state)
{
    Register r(int(state.range(0)));
    const QSqlDatabase& db = r.main.cn();
    qsizetype i = 0;
    const QString sql = aggregate(true);
    for (auto _ : state) {
        const QString id = r.ids[(i += 7919) % r.ids.size()];
        const data::AttachedReport attached(db, r.report.acn());
        data::Transaction tx(db);
        data::exec(db, "DELETE FROM veltrano_report.report_estimationdata WHERE focsz_prjid = ?",
                   {id});
        data::exec(db, sql, {id});
        tx.commit();
    }
}
BENCHMARK(AggregateStatementOneProject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
