/*
 * Rebuilds the report_estimationdata staging table from every row of main.project and writes
 * changed efforts back into the project rows. The report database is attached to the main
 * connection first; then one transaction covers the whole refresh. Projects are read, each
 * technique's stored results are loaded once through ResultsByTechnique, and the staging table is
 * emptied. Each project then queues one staging insert and, when needed, one effort update into a
 * Batch, and both batches are flushed before the commit.
 */
#include "reports/refresh.h"

#include "app/db_failure.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/technique.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <vector>

namespace reports {
namespace {

// An empty optional becomes a null QVariant, which is written as SQL NULL.
QVariant orNull(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// One project row as read; the stored effort stays a QVariant so holdsEffort() can tell a stored
// number from NULL or text.
struct Project
{
    qint64 rowid = 0;
    QString tech;
    QVariant equiFp;
    QVariant estime;
    estimation::ProjectFacts facts;

    // Whether foc_sz_estime holds this number already, so that writing it changes nothing.
    bool holdsEffort(double effort) const
    {
        // Only a stored real or integer can match, so NULL or text is always rewritten; a stored
        // integer 12 matches an effort of 12.0.
        const int type = estime.typeId();
        return (type == QMetaType::Double || type == QMetaType::LongLong) &&
               estime.toDouble() == effort;
    }
};

QList<Project> readProjects(const QSqlDatabase& main)
{
    QList<Project> all;
    // The indexes read below follow this column list: 0 rowid, 1 id, 2 name, 3 technique, 4
    // equivalent FP, 5 productivity, 6 productivity type, 7 stored effort.
    QSqlQuery q =
        data::exec(main, QStringLiteral("SELECT rowid, foc_sz_project_id, foc_sz_project_name, "
                                        "foc_et_est_tech, foc_sz_equi_fp, "
                                        "foc_sz_productivity, foc_sz_prod_type, foc_sz_estime FROM "
                                        "main.project ORDER BY rowid"));
    // The last fact given is true only when foc_sz_prod_type reads exactly "Person Hours".
    while (q.next())
        all.append({q.value(0).toLongLong(),
                    q.value(3).toString(),
                    q.value(4),
                    q.value(7),
                    {q.value(1).toString(), q.value(2).toString(), q.value(5),
                     q.value(6).toString() == QLatin1String("Person Hours")}});
    return all;
}

// Runs one statement for many rows at a time: one statement a row would cost more
// than the rows themselves. `head` + n times `tuple` joined by commas + `tail`, with
// rows bound in the order they were added.
class Batch
{
public:
    // m_columns counts the placeholders of one tuple, so "(?, ?)" gives 2; m_full, the statement
    // for a full batch, is prepared once here and reused, which needs the members it reads to be
    // declared before it.
    Batch(const QSqlDatabase& db, QString head, QString tuple, QString tail)
        : m_db(db), m_head(std::move(head)), m_tuple(std::move(tuple)), m_tail(std::move(tail)),
          m_columns(int(m_tuple.count(QLatin1Char('?')))), m_full(statement(kRowsPerStatement))
    {
    }

    // Throws data::DbError.
    void add(const QVariantList& row)
    {
        // Each row must hold m_columns values; they are kept flat, row after row, so with six
        // columns a batch is full at 600 values.
        m_pending << row;
        if (m_pending.size() == kRowsPerStatement * m_columns)
            flush();
    }
    // Throws data::DbError.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // After 250 rows are added, add() has already run two full batches, and this call runs the
        // last 50 with a statement prepared for 50 rows.
        const int rows = int(m_pending.size() / m_columns);
        QSqlQuery rest = rows == kRowsPerStatement ? QSqlQuery() : statement(rows);
        data::run(rows == kRowsPerStatement ? m_full : rest, m_pending);
        m_pending.clear();
    }

private:
    static constexpr int kRowsPerStatement = 100;

    QSqlQuery statement(int rows) const
    {
        // Two rows of "(?, ?)" give head + "(?, ?), (?, ?)" + tail.
        return data::prepare(m_db, m_head + QStringList(rows, m_tuple).join(QStringLiteral(", ")) +
                                       m_tail);
    }

    QSqlDatabase m_db;
    QString m_head;
    QString m_tuple;
    QString m_tail;
    int m_columns;
    QSqlQuery m_full;
    QVariantList m_pending;
};

// The results of each technique some project uses, each read once for all its projects.
class ResultsByTechnique
{
public:
    // Techniques are looked up once per name: a name seen before is skipped, and an unknown one is
    // stored as null so it is not looked up again.
    ResultsByTechnique(const QSqlDatabase& main, const QList<Project>& projects)
    {
        for (const Project& p : projects) {
            if (m_byName.contains(p.tech))
                continue;
            const estimation::Technique* t = estimation::findTechnique(p.tech);
            // The results are owned by m_results and the hash keeps plain pointers, which stay
            // valid as the vector grows because each result lives in its own allocation.
            m_byName.insert(p.tech,
                            t ? m_results.emplace_back(t->results(main, nullptr)).get() : nullptr);
        }
    }
    // Null for a technique the system does not know.
    estimation::StoredResults* of(const QString& tech) const { return m_byName.value(tech); }

private:
    std::vector<std::unique_ptr<estimation::StoredResults>> m_results;
    QHash<QString, estimation::StoredResults*> m_byName;
};

// The report database attached to the main connection for the length of a refresh,
// so that one transaction covers both files.
class AttachedReport
{
public:
    AttachedReport(const QSqlDatabase& main, const QSqlDatabase& report) : m_main(main)
    {
        // The report file's name is bound as the path to attach, so its tables are reached from
        // the main connection under the schema name the statements below use.
        data::exec(m_main, QStringLiteral("ATTACH DATABASE ? AS veltrano_report"),
                   {report.databaseName()});
    }
    ~AttachedReport()
    {
        // The result is not checked, so the destructor never throws.
        QSqlQuery q(m_main);
        q.exec(QStringLiteral("DETACH DATABASE veltrano_report"));
    }
    // Not copyable, so the database is detached once.
    AttachedReport(const AttachedReport&) = delete;
    AttachedReport& operator=(const AttachedReport&) = delete;

private:
    QSqlDatabase m_main;
};

} // namespace

void refreshEstimationData(const QSqlDatabase& main, const QSqlDatabase& report)
{
    // Made before the transaction so it is destroyed after it: the detach comes only once the
    // transaction has ended.
    const AttachedReport attached(main, report);
    data::Transaction transaction(main);
    const QList<Project> projects = readProjects(main);
    const ResultsByTechnique results(main, projects);
    // Emptied inside the transaction, so a failure keeps the old staging rows.
    data::exec(main, QStringLiteral("DELETE FROM veltrano_report.report_estimationdata"));
    Batch staging(main,
                  QStringLiteral("INSERT INTO veltrano_report.report_estimationdata (focsz_prjid, "
                                 "focsz_prjname, focsz_tech, foc_sz_equi_fp, focsz_size, "
                                 "focsz_pd) VALUES "),
                  QStringLiteral("(?, ?, ?, ?, ?, ?)"), {});
    // column1 and column2 are SQLite's names for the columns of a VALUES list: here the project
    // rowid and its new effort.
    Batch efforts(
        main, QStringLiteral("UPDATE main.project SET foc_sz_estime = v.column2 FROM (VALUES "),
        QStringLiteral("(?, ?)"), QStringLiteral(") AS v WHERE main.project.rowid = v.column1"));
    for (const Project& p : projects) {
        estimation::Figures figures;
        // For a technique the system does not know, figures stays as default-constructed and no
        // report rows are rebuilt.
        if (estimation::StoredResults* r = results.of(p.tech)) {
            figures = r->figures(p.facts);
            r->rebuildReportRows(p.facts);
        }
        staging.add({p.facts.id, p.facts.name, p.tech, p.equiFp, orNull(figures.size),
                     orNull(figures.effort)});
        // The update is queued only when the technique asks for its effort to be written and the
        // stored value differs, so unchanged projects cost no write.
        if (figures.rewriteEffort && !p.holdsEffort(*figures.effort))
            efforts.add({p.rowid, *figures.effort});
    }
    // Without these flushes the last partial batch of each, up to 99 rows, would never be written.
    staging.flush();
    efforts.flush();
    transaction.commit();
}

bool estimationdata(base::AppContext& context)
{
    // Both connections are opened before either is checked, the report one first.
    data::Timeconnectionclass main(context);
    data::AccessClass report(context);
    report.Conopen();
    main.Conopen();
    if (!main.isOpen() || !report.isOpen())
        return false;
    // The refresh runs inside app::guarded with the context's message sink, and this function
    // returns what guarded returns.
    return app::guarded(context.messages(),
                        [&] { refreshEstimationData(main.cn(), report.acn()); });
}

} // namespace reports
