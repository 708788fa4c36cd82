/*
 * Reads the Mk II inputs of projects and writes the report_fpa2 row computed from them. ETR and
 * data element totals come from tocsz_fpamk2 and the first ratings row from tocsz_tcaf, both
 * gathered into one hash keyed by lower-case project identifier, which every lookup later lowers
 * to match. ReportRows prepares its delete and insert once; replaceIfChanged loads all stored
 * report rows at its first call and writes only when a project's values differ. fillfpa2rep chains
 * productivity, inputs and replace under one data::Transaction, while Mk2Store serves the screen's
 * reads and edits of transactions and ratings.
 */
#include "estimation/mk2/mk2_store.h"

#include "base/numbers.h"
#include "data/query.h"
#include "data/row.h"

#include <QSqlError>

namespace mk2 {
namespace {

// Index i of Ratings maps to the i-th name here in both readRatings and saveRatings, so reordering
// these names moves ratings between columns in reads and writes alike.
const char* const kRatingColumns[20] = {"foc_sz_data_comm",    "foc_sz_distri_data_proc",
                                        "foc_sz_performance",  "foc_sz_trans_rate",
                                        "foc_sz_config",       "foc_sz_old",
                                        "foc_sz_eue",          "foc_sz_ou",
                                        "foc_sz_complex_proc", "foc_sz_reuse",
                                        "foc_sz_inst_ease",    "foc_sz_ops_ease",
                                        "foc_sz_multi_sites",  "foc_sz_facil_chng",
                                        "foc_sz_other_apps",   "foc_sz_security",
                                        "foc_sz_trg_needs",    "foc_sz_third",
                                        "foc_sz_docs",         "foc_sz_usr_defs"};

// " WHERE <column> = ?" with its bind when one project is read.
QString onlyProject(const char* column, const QString* projectId, QVariantList& binds)
{
    // A null projectId means every project: no WHERE clause and no bind, so the caller's GROUP BY
    // or ordering spans all projects.
    if (!projectId)
        return {};
    binds << *projectId;
    return QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(column));
}

// Totals grouped by project: a transaction counts each ETR slot that is not empty.
void readTotals(const QSqlDatabase& db, const QString* projectId, QHash<QString, Inputs>& out)
{
    // Builds one SUM term per row; a row with etr1 'A', etr2 'B' and the other eight empty adds 2.
    // A NULL slot also adds 0, since the comparison is not true and the CASE falls to ELSE.
    QString etrs;
    for (int i = 1; i <= 10; ++i)
        etrs += QStringLiteral("%1CASE WHEN foc_sz_etr%2 <> '' THEN 1 ELSE 0 END")
                    .arg(i == 1 ? QString() : QStringLiteral(" + "))
                    .arg(i);
    QVariantList binds;
    const QString where = onlyProject("foc_sz_proj_id", projectId, binds);
    QSqlQuery q =
        data::exec(db,
                   QStringLiteral("SELECT foc_sz_proj_id, coalesce(sum(") + etrs +
                       QStringLiteral("), 0), coalesce(sum(foc_sz_idets), 0), "
                                      "coalesce(sum(foc_sz_odets), 0) FROM tocsz_fpamk2") +
                       where + QStringLiteral(" GROUP BY foc_sz_proj_id"),
                   binds);
    while (q.next()) {
        // The key is lower-cased so that inputs() and fillfpa2rep, which look up
        // projectId.toLower(), find the group whatever case the stored identifier has.
        Totals& t = out[q.value(0).toString().toLower()].totals;
        t.etrs = q.value(1).toLongLong();
        t.inputDets = q.value(2).toLongLong();
        t.outputDets = q.value(3).toLongLong();
    }
}

// The first ratings row of each project counts.
void readRatings(const QSqlDatabase& db, const QString* projectId, QHash<QString, Inputs>& out)
{
    QStringList columns;
    for (const char* c : kRatingColumns)
        columns << QString::fromLatin1(c);
    QVariantList binds;
    const QString where = onlyProject("foc_sz_projectid", projectId, binds);
    QSqlQuery q =
        data::exec(db,
                   QStringLiteral("SELECT foc_sz_projectid, ") +
                       columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM tocsz_tcaf") +
                       where + QStringLiteral(" ORDER BY ") + data::storedOrder(),
                   binds);
    while (q.next()) {
        // operator[] adds an entry for a project that has ratings but no transactions, leaving its
        // totals at their defaults.
        Inputs& in = out[q.value(0).toString().toLower()];
        // Rows arrive in stored order, so a second ratings row of the same project is skipped.
        if (in.ratings)
            continue;
        Ratings r{};
        for (int i = 0; i < 20; ++i)
            r[size_t(i)] = q.value(i + 1).toInt();
        in.ratings = r;
    }
}

// The order must match both the INSERT column list and the SELECT in replaceIfChanged, because
// sameValues compares position by position. An invalid productivity is written as NULL.
QVariantList rowValues(const QString& projectId, const ReportFigures& f)
{
    return {projectId,
            f.totals.etrs,
            f.totals.inputDets,
            f.totals.outputDets,
            f.storedProductivity.isValid() ? f.storedProductivity : QVariant(),
            base::singleAsShown(f.tcaf),
            base::singleAsShown(f.fpi),
            f.effort};
}

// Values as stored and as they would be written: the identifier's text exactly,
// numbers by value.
bool sameValues(const QVariantList& stored, const QVariantList& wanted)
{
    if (stored.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QVariant& a = stored[i];
        const QVariant& b = wanted[i];
        // Two nulls are equal; a null against a value always differs.
        if (a.isNull() != b.isNull())
            return false;
        // Column 0 compares as exact text, so a change only in the identifier's letter case still
        // rewrites the row; numbers compare by value, so a stored integer 3 equals a written 3.0.
        const bool text =
            i == 0 || a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
        if (!a.isNull() && (text ? a.toString() != b.toString() : a.toDouble() != b.toDouble()))
            return false;
    }
    return true;
}

} // namespace

QHash<QString, Inputs> readInputs(const QSqlDatabase& db, const QString* projectId)
{
    QHash<QString, Inputs> out;
    readTotals(db, projectId, out);
    readRatings(db, projectId, out);
    return out;
}

ReportRows::ReportRows(const QSqlDatabase& db)
    : m_db(db), m_delete(data::prepare(
                    db, QStringLiteral("DELETE FROM report_fpa2 WHERE foc_sz_projid = ?"))),
      m_insert(data::prepare(
          db, QStringLiteral("INSERT INTO report_fpa2 (foc_sz_projid, foc_sz_etrs, foc_sz_idets, "
                             "foc_sz_odets, foc_sz_prod, foc_sz_tcaf, foc_sz_fpi, foc_sz_pd) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
{
}

void ReportRows::replace(const QString& projectId, const ReportFigures& f)
{
    // Deleting first means any number of earlier rows for the project collapse into the single
    // inserted one.
    data::run(m_delete, {projectId});
    data::run(m_insert, rowValues(projectId, f));
}

void ReportRows::replaceIfChanged(const QString& projectId, const ReportFigures& f)
{
    // The whole table is read once per ReportRows; afterwards the cache alone decides, kept
    // current by the assignment below.
    if (!m_stored) {
        m_stored.emplace();
        QSqlQuery q = data::exec(
            m_db, QStringLiteral(
                      "SELECT foc_sz_projid, foc_sz_etrs, foc_sz_idets, foc_sz_odets, foc_sz_prod, "
                      "foc_sz_tcaf, foc_sz_fpi, foc_sz_pd FROM report_fpa2"));
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < 8; ++i)
                row << q.value(i);
            (*m_stored)[q.value(0).toString().toLower()] << row;
        }
    }
    // A project with no stored row gets an empty list here, size 0, so it is always written.
    QList<QVariantList>& stored = (*m_stored)[projectId.toLower()];
    const QVariantList wanted = rowValues(projectId, f);
    // Only a single stored row with equal values is skipped; a project with two rows is rewritten
    // even when both match, leaving one.
    if (stored.size() == 1 && sameValues(stored.first(), wanted))
        return;
    replace(projectId, f);
    // Recording what was just written lets a repeated call with the same figures write nothing.
    stored = {wanted};
}

ReportFigures fillfpa2rep(const QSqlDatabase& db, const QString& projectId)
{
    // An unknown project yields a null productivity, which reportFigures receives as is.
    const QVariant productivity = data::scalar(
        db, QStringLiteral("SELECT foc_sz_productivity FROM project WHERE foc_sz_project_id = ?"),
        {projectId});
    // A project with neither transactions nor ratings gets default Inputs: zero totals and no
    // ratings.
    const Inputs in = readInputs(db, &projectId).value(projectId.toLower());
    const ReportFigures f = reportFigures(in.totals, in.ratings, productivity);
    // If replace throws, commit is never reached, so the delete is not kept without the insert.
    data::Transaction transaction(db);
    // A fresh ReportRows prepares its two statements for this single replace.
    ReportRows(db).replace(projectId, f);
    transaction.commit();
    return f;
}

namespace {

// Column positions matter: transactionOf reads the name at 0, the two DET counts at 1 and 2, and
// ETR slot i at 3 + i.
const QString kTransactionColumns = QStringLiteral(
    "foc_sz_trans_desc, foc_sz_idets, foc_sz_odets, foc_sz_etr1, foc_sz_etr2, foc_sz_etr3, "
    "foc_sz_etr4, foc_sz_etr5, foc_sz_etr6, foc_sz_etr7, foc_sz_etr8, foc_sz_etr9, "
    "foc_sz_etr10");

LogicalTransaction transactionOf(const QSqlQuery& q)
{
    LogicalTransaction t;
    t.name = q.value(0).toString();
    t.inputDets = q.value(1).toLongLong();
    t.outputDets = q.value(2).toLongLong();
    for (int i = 0; i < kMaxEtrs; ++i)
        t.etrs[size_t(i)] = q.value(3 + i).toString();
    return t;
}

QString etrColumn(int i)
{
    // Slots are zero-based but columns one-based: i = 0 gives foc_sz_etr1.
    return QStringLiteral("foc_sz_etr%1").arg(i + 1);
}

} // namespace

Inputs Mk2Store::inputs(const QString& projectId) const
{
    return readInputs(m_db, &projectId).value(projectId.toLower());
}

void Mk2Store::saveRatings(const QString& projectId, const Ratings& ratings)
{
    // Keyed on the project only, so saving ratings edits the project's row, or adds one when there
    // is none.
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("tocsz_tcaf"),
                                         {{QStringLiteral("foc_sz_projectid"), projectId}});
    for (int i = 0; i < kRatingCount; ++i)
        row.set(QString::fromLatin1(kRatingColumns[i]), ratings[size_t(i)]);
    row.store();
}

QList<LogicalTransaction> Mk2Store::transactions(const QString& projectId) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ") + kTransactionColumns +
                                 QStringLiteral(" FROM tocsz_fpamk2 WHERE foc_sz_proj_id = ? "
                                                "ORDER BY ") +
                                 data::storedOrder(),
                             {projectId});
    QList<LogicalTransaction> out;
    while (q.next())
        out << transactionOf(q);
    return out;
}

std::optional<LogicalTransaction> Mk2Store::findTransaction(const QString& projectId,
                                                            const QString& name) const
{
    // With several matching rows, the first in stored order is returned.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ") + kTransactionColumns +
                                 QStringLiteral(" FROM tocsz_fpamk2 WHERE foc_sz_proj_id = ? AND "
                                                "foc_sz_trans_desc = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {projectId, name});
    if (!q.next())
        return std::nullopt;
    return transactionOf(q);
}

void Mk2Store::saveTransaction(const QString& projectId, const LogicalTransaction& t)
{
    // Keyed on project and description, so saving under an existing name updates that row rather
    // than adding a second.
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("tocsz_fpamk2"),
                                         {{QStringLiteral("foc_sz_proj_id"), projectId},
                                          {QStringLiteral("foc_sz_trans_desc"), t.name}});
    row.set(QStringLiteral("foc_sz_idets"), t.inputDets)
        .set(QStringLiteral("foc_sz_odets"), t.outputDets);
    for (int i = 0; i < kMaxEtrs; ++i)
        row.set(etrColumn(i), t.etrs[size_t(i)]);
    row.store();
}

void Mk2Store::deleteTransaction(const QString& projectId, const QString& name)
{
    // Every row of the project carrying this description is removed, not just the first.
    data::exec(m_db,
               QStringLiteral("DELETE FROM tocsz_fpamk2 WHERE foc_sz_proj_id = ? AND "
                              "foc_sz_trans_desc = ?"),
               {projectId, name});
}

} // namespace mk2
