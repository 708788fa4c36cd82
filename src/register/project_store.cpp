/*
 * Reads and writes the project table and its neighbouring tables for the register. Lookups of one
 * project go through firstHeader, which takes the first matching row in stored order and maps its
 * header columns by position. The full list comes through ProjectListReader, which hands out
 * batches from one open query sorted by name. save checks lengths and name clashes, carries rows
 * keyed by project name over a rename, then writes the header row and, through a separate writer,
 * the entered effort. saveCompany updates the first company row and inserts only when the update
 * changed none.
 */
#include "register/project_store.h"

#include "base/dates.h"
#include "base/text_limits.h"
#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

#include <limits>

namespace reg {
namespace {

// readHeader reads these by position, so a column added or moved here needs its index changed
// there.
const QString kHeaderColumns = QStringLiteral(
    "foc_sz_project_id, foc_sz_project_name, foc_sz_project_type, foc_sz_project_incharge, "
    "foc_sz_project_start_date, foc_sz_project_end_date, foc_et_gl, foc_et_pm, "
    "foc_et_est_tech, foc_sz_estime");

ProjectHeader readHeader(const QSqlQuery& q)
{
    ProjectHeader p;
    p.id = q.value(0).toString();
    p.name = q.value(1).toString();
    p.type = q.value(2).toString();
    p.incharge = q.value(3).toString();
    p.start = base::fromIsoDate(q.value(4).toString());
    p.end = base::fromIsoDate(q.value(5).toString());
    p.gl = q.value(6).toString();
    p.pm = q.value(7).toString();
    p.tech = q.value(8).toString();
    // A null effort reads as 0.
    p.estime = q.value(9).toDouble();
    return p;
}

std::optional<ProjectHeader> firstHeader(const QSqlDatabase& db, const QString& column,
                                         const QString& value)
{
    // Ordering by the stored order and taking one row means that when several projects share the
    // value, the earliest stored one wins.
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT ") + kHeaderColumns +
                                 QStringLiteral(" FROM project WHERE ") + data::identifier(column) +
                                 QStringLiteral(" = ? ORDER BY ") + data::storedOrder() +
                                 QStringLiteral(" LIMIT 1"),
                             {value});
    if (!q.next())
        return std::nullopt;
    return readHeader(q);
}

} // namespace

// The query runs at once in the constructor and rows are then drawn by next; names that tie fall
// back to stored order, so the listing repeats the same way.
ProjectListReader::ProjectListReader(const QSqlDatabase& db)
    : m_query(data::exec(db, QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name, "
                                            "foc_sz_project_type, foc_sz_project_incharge, "
                                            "foc_sz_project_start_date, "
                                            "foc_sz_project_end_date, foc_sz_estime "
                                            "FROM project ORDER BY foc_sz_project_name, ") +
                                 data::storedOrder()))
{
}

QList<ListedProject> ProjectListReader::next(qsizetype count)
{
    QList<ListedProject> out;
    // Stops at count rows or at the end of the result; once the end is hit, m_end stays set and
    // later calls return an empty list without touching the query.
    while (!m_end && out.size() < count) {
        if (!m_query.next()) {
            m_end = true;
            // The result set is released as soon as it runs out rather than when the reader is
            // destroyed.
            m_query.finish();
            break;
        }
        out.append({m_query.value(0).toString(), m_query.value(1).toString(),
                    m_query.value(2).toString(), m_query.value(3).toString(),
                    base::fromIsoDate(m_query.value(4).toString()),
                    base::fromIsoDate(m_query.value(5).toString()), m_query.value(6).toDouble()});
    }
    return out;
}

QList<ListedProject> ProjectStore::listByName() const
{
    // One call with the largest count drains the reader in a single batch.
    return ProjectListReader(m_db).next(std::numeric_limits<qsizetype>::max());
}

QStringList ProjectStore::ids() const
{
    return data::column(m_db, QStringLiteral("SELECT foc_sz_project_id FROM project ORDER BY ") +
                                  data::storedOrder());
}

QStringList ProjectStore::names() const
{
    return data::column(m_db, QStringLiteral("SELECT foc_sz_project_name FROM project ORDER BY ") +
                                  data::storedOrder());
}

std::optional<QPair<QString, QString>>
ProjectStore::firstEstimatedWith(const QString& technique) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name FROM "
                                            "project WHERE foc_et_est_tech = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {technique});
    if (!q.next())
        return std::nullopt;
    // first is the identifier, second the name.
    return QPair<QString, QString>{q.value(0).toString(), q.value(1).toString()};
}

QStringList ProjectStore::projectTypes() const
{
    return data::distinctValues(m_db, QStringLiteral("tocsz_task_master"),
                                QStringLiteral("foc_sz_prjtype"));
}

std::optional<ProjectHeader> ProjectStore::byId(const QString& id) const
{
    return firstHeader(m_db, QStringLiteral("foc_sz_project_id"), id);
}

std::optional<ProjectHeader> ProjectStore::byName(const QString& name) const
{
    return firstHeader(m_db, QStringLiteral("foc_sz_project_name"), name);
}

bool ProjectStore::nameTakenByAnother(const QString& id, const QString& name) const
{
    // A row found means another project already uses the name; no row gives an invalid scalar. The
    // equality is the database's own, so letter case follows its rules.
    return data::scalar(m_db,
                        QStringLiteral("SELECT 1 FROM project WHERE foc_sz_project_name = ? AND "
                                       "foc_sz_project_id <> ? LIMIT 1"),
                        {name, id})
        .isValid();
}

ProjectStore::SaveResult ProjectStore::save(const ProjectHeader& p)
{
    // Lengths are checked before anything is read or written, so an overlong entry leaves the
    // database untouched.
    if (p.id.size() > base::kProjectIdLength || p.name.size() > base::kProjectNameLength)
        return SaveResult::TooLong;
    const auto stored = byId(p.id);
    // A new project, or one whose name changed, must carry a name no other project holds; an
    // unchanged name skips the check. Example: renaming P1 from Alpha to Beta while P2 is Beta
    // returns NameTaken with nothing written.
    if (!stored || stored->name != p.name) {
        if (nameTakenByAnother(p.id, p.name))
            return SaveResult::NameTaken;
        // The rows keyed by name move before the project row changes; a new project has none to
        // carry.
        if (stored)
            carryNameKeyedRows(p.id, stored->name, p.name);
    }
    // The row is found by identifier or added, so the same code serves creating a project and
    // editing one.
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("project"),
                                         {{QStringLiteral("foc_sz_project_id"), p.id}});
    row.set(QStringLiteral("foc_sz_project_name"), p.name)
        .set(QStringLiteral("foc_sz_project_type"), p.type)
        .set(QStringLiteral("foc_sz_project_incharge"), p.incharge)
        .set(QStringLiteral("foc_et_gl"), p.gl)
        .set(QStringLiteral("foc_et_pm"), p.pm)
        .set(QStringLiteral("foc_sz_project_start_date"), base::isoDate(p.start))
        .set(QStringLiteral("foc_sz_project_end_date"), base::isoDate(p.end))
        .set(QStringLiteral("foc_et_est_tech"), p.tech);
    row.store();
    // The effort is not among the columns set above; only this call writes it.
    estimation::writeEnteredEffort(m_db, p.id, p.estime);
    return SaveResult::Saved;
}

void ProjectStore::allocate(const QString& id, qint64 empid, const QDate& from)
{
    // An allocation of this pair still open, with no de-allocation date, makes the call do
    // nothing, so calling it again adds no second open allocation.
    const bool current =
        data::scalar(m_db,
                     QStringLiteral("SELECT 1 FROM allocation WHERE foc_sz_project_id = ? AND "
                                    "foc_sz_empid = ? AND foc_sz_de_allocated_date IS NULL"),
                     {id, empid})
            .isValid();
    if (current)
        return;
    // The employee is recorded as their own allocator, and the de-allocation date starts empty.
    data::exec(m_db,
               QStringLiteral("INSERT INTO allocation (foc_sz_project_id, foc_sz_empid, "
                              "foc_sz_allocated_by, foc_sz_allocated_date, "
                              "foc_sz_de_allocated_date) VALUES (?, ?, ?, ?, NULL)"),
               {id, empid, empid, base::isoDate(from)});
}

void ProjectStore::carryNameKeyedRows(const QString& id, const QString& oldName,
                                      const QString& newName)
{
    // Another project that keeps the old name shares these rows: it keeps them, and the
    // renamed project takes a copy under its new name.
    const bool shared = data::scalar(m_db,
                                     QStringLiteral("SELECT 1 FROM project WHERE "
                                                    "foc_sz_project_name = ? AND "
                                                    "foc_sz_project_id <> ? LIMIT 1"),
                                     {oldName, id})
                            .isValid();
    // Each table with the columns a copy keeps besides the project name; a column left out of
    // these lists is not copied to the new name.
    static const QList<QPair<QString, QString>> tables = {
        {QStringLiteral("ssu_dtls"),
         QStringLiteral("ssu_module, ssu_pe, ssu_nature, ssu_nde, ssu_ade, ssu_cde")},
        {QStringLiteral("ssu_summary"),
         QStringLiteral("ssu_size, ssu_req_name, ssu_des_name, ssu_const_name, ssu_tst_name, "
                        "ssu_req_prod, ssu_des_prod, ssu_const_prod, ssu_tst_prod, "
                        "ssu_time_unit, ssu_tot_effort, ssu_wtade, ssu_wtcde")}};
    for (const auto& [table, columns] : tables) {
        // With no other project on the old name, the rows are simply renamed in place.
        if (!shared) {
            data::exec(
                m_db,
                QStringLiteral("UPDATE %1 SET ssu_prjname = ? WHERE ssu_prjname = ?").arg(table),
                {newName, oldName});
        } else if (oldName.compare(newName, Qt::CaseInsensitive) != 0) {
            // A case-only change needs no copy: the rows are found under either spelling.
            data::exec(m_db,
                       QStringLiteral("INSERT INTO %1 (ssu_prjname, %2) SELECT ?, %2 FROM %1 "
                                      "WHERE ssu_prjname = ? ORDER BY %3")
                           .arg(table, columns, data::storedOrder()),
                       {newName, oldName});
        }
    }
}

QStringList ProjectStore::employees(const QString& group, bool activeOnly) const
{
    // Without activeOnly every employee of the group is listed, whatever the status.
    QString sql = QStringLiteral("SELECT ename FROM emptable WHERE empgroup = ?");
    if (activeOnly)
        sql += QStringLiteral(" AND status = 'A'");
    return data::column(m_db, sql + QStringLiteral(" ORDER BY ") + data::storedOrder(), {group});
}

std::optional<CompanyRecord> ProjectStore::company() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_companyname, foc_sz_address "
                                                  "FROM tocsz_companydetails ORDER BY ") +
                                       data::storedOrder() +
                                       QStringLiteral(" "
                                                      "LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return CompanyRecord{q.value(0).toString(), q.value(1).toString()};
}

void ProjectStore::saveCompany(const CompanyRecord& record)
{
    // The new record takes the place of the first row, so it stays the one read.
    const QString table = QStringLiteral("tocsz_companydetails");
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("UPDATE tocsz_companydetails SET foc_sz_companyname = "
                                            "?, foc_sz_address = ?") +
                                 data::whereFirst(table),
                             {record.name, record.address});
    // When the update changed no row, the record is inserted, so the table gains the row that
    // company() then reads.
    if (q.numRowsAffected() == 0) {
        data::exec(m_db,
                   QStringLiteral("INSERT INTO tocsz_companydetails (foc_sz_companyname, "
                                  "foc_sz_address) VALUES (?, ?)"),
                   {record.name, record.address});
    }
}

} // namespace reg
