/*
 * Seeds a register of `n` projects (ids P0 to P(n-1), names Project 0 onward) that cycle through
 * eight techniques, and gives each project the result rows its technique's switch case writes.
 * Every insert runs inside one transaction that is committed after the loop. The caller passes the
 * database and an `Mk2Rows` value, which decides only what the FPAII projects hold.
 */
#include "mixed_projects.h"

#include "data/query.h"

namespace bench_support {
namespace {

// The order matters: `i % 8` picks both the technique name here and the switch case below, so case
// k must write the tables that belong to `kTechniques[k]`.
const char* const kTechniques[] = {"Function Points", "FPAII", "Object Points",         "SSU",
                                   "Use Case Points", "LOC",   "Task Based Estimation", "COCOMO-I"};

} // namespace

void fillMixedProjects(const QSqlDatabase& db, int n, Mk2Rows mk2)
{
    data::Transaction tx(db);
    for (int i = 0; i < n; ++i) {
        const QString id = QStringLiteral("P%1").arg(i);
        const QString name = QStringLiteral("Project %1").arg(i);
        data::exec(db,
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech, foc_sz_prod_type, foc_sz_productivity, foc_sz_equi_fp) "
                   "VALUES (?, ?, ?, ?, 10, 50)",
                   {id, name, kTechniques[i % 8], i % 2 ? "Person Hours" : "Person Days"});
        switch (i % 8) {
        case 0:
            data::exec(db,
                       "INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES (?, 100, 1000)",
                       {id});
            break;
        case 1:
            // ThreeRatedTransactions writes transactions described 0, 1 and 2, plus a tocsz_tcaf
            // rating row; OneTransaction writes one undescribed transaction and no rating row.
            if (mk2 == Mk2Rows::ThreeRatedTransactions) {
                for (int t = 0; t < 3; ++t)
                    data::exec(db,
                               "INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc, "
                               "foc_sz_idets, foc_sz_odets, foc_sz_etr1, foc_sz_etr2) VALUES "
                               "(?, ?, 10, 5, 'a', 'b')",
                               {id, t});
                data::exec(db,
                           "INSERT INTO tocsz_tcaf (foc_sz_projectid, foc_sz_data_comm, "
                           "foc_sz_security) VALUES (?, 3, 4)",
                           {id});
            } else {
                data::exec(db,
                           "INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_idets, foc_sz_odets, "
                           "foc_sz_etr1) VALUES (?, 10, 5, 'a')",
                           {id});
            }
            break;
        case 2:
            data::exec(db,
                       "INSERT INTO report_objectpoints (projectid, TotalObjectPoints, "
                       "EffortPerMonth) VALUES (?, 40, 80)",
                       {id});
            break;
        // The SSU summary row is keyed by the project name, not by the id that every other case
        // uses.
        case 3:
            data::exec(db,
                       "INSERT INTO ssu_summary (ssu_prjname, ssu_size, ssu_tot_effort, "
                       "ssu_time_unit) VALUES (?, 30, '240', 'PH per SSU')",
                       {name});
            break;
        case 4:
            data::exec(
                db, "INSERT INTO report_usecase (Project_Id, aucp, Effort_Req) VALUES (?, 80, 16)",
                {id});
            break;
        case 5:
            // LOC projects get two component rows (1000 and 500), and task-based projects get two
            // task rows (2.5 and 4).
            data::exec(db,
                       "INSERT INTO tocsz_loc (projid, foc_sz_exp_loc) VALUES (?, 1000), (?, 500)",
                       {id, id});
            break;
        case 6:
            data::exec(db,
                       "INSERT INTO tocsz_task_values (foc_sz_project_id, foc_sz_average) VALUES "
                       "(?, 2.5), (?, 4)",
                       {id, id});
            break;
        case 7:
            data::exec(db,
                       "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) VALUES "
                       "(?, 12000, 35.9)",
                       {id});
            break;
        }
    }
    // With ThreeRatedTransactions and n = 16, this commits 16 project rows plus 2 × (1 + 4 + 1 + 1
    // + 1 + 2 + 2 + 1) = 26 result rows.
    tx.commit();
}

} // namespace bench_support
