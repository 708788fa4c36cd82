#include "estimation/mk2/mk2_store.h"

#include "base/numbers.h"
#include "data/query.h"

#include <QSqlQuery>

namespace mk2 {
namespace {

const char* const kRatingColumns[20] = {
    "foc_sz_data_comm",  "foc_sz_distri_data_proc", "foc_sz_performance", "foc_sz_trans_rate",
    "foc_sz_config",     "foc_sz_old",              "foc_sz_eue",         "foc_sz_ou",
    "foc_sz_complex_proc", "foc_sz_reuse",          "foc_sz_inst_ease",   "foc_sz_ops_ease",
    "foc_sz_multi_sites", "foc_sz_facil_chng",      "foc_sz_other_apps",  "foc_sz_security",
    "foc_sz_trg_needs",  "foc_sz_third",            "foc_sz_docs",        "foc_sz_usr_defs"};

Totals readTotals(const QSqlDatabase& db, const QString& projectId)
{
    QString etrs;
    for (int i = 1; i <= 10; ++i)
        etrs += QStringLiteral("%1(foc_sz_etr%2 IS NOT NULL AND foc_sz_etr%2 <> '')")
                    .arg(i == 1 ? QString() : QStringLiteral(" + "))
                    .arg(i);
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT coalesce(sum(") + etrs +
                                 QStringLiteral("), 0), coalesce(sum(foc_sz_idets), 0), "
                                                "coalesce(sum(foc_sz_odets), 0) FROM "
                                                "tocsz_fpamk2 WHERE foc_sz_proj_id = ?"),
                             {projectId});
    Totals t;
    if (q.next()) {
        t.etrs = q.value(0).toInt();
        t.inputDets = q.value(1).toInt();
        t.outputDets = q.value(2).toInt();
    }
    return t;
}

std::optional<Ratings> readRatings(const QSqlDatabase& db, const QString& projectId)
{
    QStringList columns;
    for (const char* c : kRatingColumns)
        columns << QString::fromLatin1(c);
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM tocsz_tcaf WHERE foc_sz_projectid = ? "
                                                "ORDER BY rowid LIMIT 1"),
                             {projectId});
    if (!q.next())
        return std::nullopt;
    Ratings r{};
    for (int i = 0; i < 20; ++i)
        r[size_t(i)] = q.value(i).toInt();
    return r;
}

} // namespace

ReportFigures fillfpa2rep(const QSqlDatabase& db, const QString& projectId)
{
    const QVariant productivity = data::scalar(
        db, QStringLiteral("SELECT foc_sz_productivity FROM project WHERE foc_sz_project_id = ?"),
        {projectId});
    const ReportFigures f =
        reportFigures(readTotals(db, projectId), readRatings(db, projectId), productivity);
    data::exec(db, QStringLiteral("DELETE FROM report_fpa2 WHERE foc_sz_projid = ?"), {projectId});
    data::exec(db,
               QStringLiteral("INSERT INTO report_fpa2 (foc_sz_projid, foc_sz_etrs, foc_sz_idets, "
                              "foc_sz_odets, foc_sz_prod, foc_sz_tcaf, foc_sz_fpi, foc_sz_pd) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {projectId, f.totals.etrs, f.totals.inputDets, f.totals.outputDets,
                f.storedProductivity.isValid() ? f.storedProductivity : QVariant(),
                base::singleAsShown(f.tcaf), base::singleAsShown(f.fpi), f.effort});
    return f;
}

} // namespace mk2
