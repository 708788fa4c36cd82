/*
 * ObjStore reads and writes object-point data through one database connection: object rows in
 * tocsz_obj, identified by project, type, module and name, and one report row per project in
 * report_objectpoints. Reads bind their values as query parameters through data::scalar,
 * data::exec and data::distinctValues. Writes go through data::Row: findOrAdd locates or creates a
 * row by key, set fills columns, and store writes the row back. countObjects turns grouped names
 * into Counts, and writeReport spreads a Figures value over the count and point columns of the
 * report row.
 */
#include "estimation/objpoints/objpoints_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/common/effort.h"

#include <QSqlQuery>

namespace objpoints {
namespace {

const QString kObjectTable = QStringLiteral("tocsz_obj");
const QString kReportTable = QStringLiteral("report_objectpoints");

// These four columns identify one object row. saveObject passes them to findOrAdd, so saving the
// same project, type, module and name twice updates one row rather than adding a second.
// deleteObject matches on the same four columns.
data::Row::Key objectKey(const QString& projectId, const QString& type, const QString& module,
                         const QString& name)
{
    return {{QStringLiteral("foc_sz_prj_id"), projectId},
            {QStringLiteral("foc_sz_obj_type"), type},
            {QStringLiteral("foc_sz_obj_module"), module},
            {QStringLiteral("foc_sz_obj_name"), name}};
}

// Both report writers go through this, so the row keyed by projectid is created on the first write
// and reused after that.
data::Row reportRow(const QSqlDatabase& db, const QString& projectId)
{
    return data::Row::findOrAdd(db, kReportTable, {{QStringLiteral("projectid"), projectId}});
}

// Count columns of the report row, by type and complexity; empty where not counted.
const char* const kCountColumns[kTypeCount][kComplexityCount] = {
    {"ScreenLow", "ScreenMedium", "ScreenHigh"},
    {"ReportLow", "ReportMedium", "ReportHigh"},
    {"", "", "CompHigh"}};
// There is one points column per type, indexed by int(t) in writeReport in the same way as the
// rows of kCountColumns.
const char* const kPointColumns[kTypeCount] = {"ScreenObjectPoints", "ReportObjectPoints",
                                               "CompObjectPoints"};

} // namespace

std::optional<QString> ObjStore::projectId(const QString& projectName,
                                           const QString& preferredId) const
{
    // The comparison is 1 for the row whose id equals preferredId and 0 for the others, so sorting
    // it DESC puts that row first. Stored order breaks the remaining ties, and LIMIT 1 keeps a
    // single row.
    const QVariant id = data::scalar(m_db,
                                     QStringLiteral("SELECT foc_sz_project_id FROM project WHERE "
                                                    "foc_sz_project_name = ? ORDER BY "
                                                    "(foc_sz_project_id = ?) DESC, ") +
                                         data::storedOrder() + QStringLiteral(" LIMIT 1"),
                                     {projectName, preferredId});
    // An invalid value is taken to mean that no project has this name.
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

bool ObjStore::projectExists(const QString& projectId) const
{
    // count(*) yields one row even when nothing matches, so comparing it with 0 decides whether
    // the project exists.
    return data::scalar(m_db,
                        QStringLiteral("SELECT count(*) FROM project WHERE "
                                       "foc_sz_project_id = ?"),
                        {projectId})
               .toInt() > 0;
}

QStringList ObjStore::modules(const QString& projectId) const
{
    return data::distinctValues(m_db, kObjectTable, QStringLiteral("foc_sz_obj_module"),
                                QStringLiteral("foc_sz_prj_id = ?"), {projectId});
}

QList<Object> ObjStore::objects(const QString& projectId, const QString& typeName) const
{
    // The loop below reads the columns by position: 0 module, 1 name, 2 type, 3 complexity. This
    // matches the field order of Object.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_obj_module, foc_sz_obj_name, "
                                            "foc_sz_obj_type, foc_sz_complexity FROM tocsz_obj "
                                            "WHERE foc_sz_prj_id = ? AND foc_sz_obj_type = ? "
                                            "ORDER BY ") +
                                 data::storedOrder(),
                             {projectId, typeName});
    QList<Object> out;
    while (q.next())
        out << Object{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toString()};
    return out;
}

Counts ObjStore::countObjects(const QString& projectId) const
{
    // Grouped exactly: only the stored names as written count.
    const QString type = data::exactText(m_db, QStringLiteral("foc_sz_obj_type"));
    const QString complexity = data::exactText(m_db, QStringLiteral("foc_sz_complexity"));
    // Both expressions are spliced into the SELECT and the GROUP BY through arg, so each row
    // groups on the same expression it returns.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT %1, %2, count(*) FROM tocsz_obj WHERE "
                                            "foc_sz_prj_id = ? GROUP BY %1, %2")
                                 .arg(type, complexity),
                             {projectId});
    Counts counts;
    while (q.next()) {
        const auto type = typeFromName(q.value(0).toString());
        const auto complexity = complexityFromName(q.value(1).toString());
        // A group is counted only when both names map. A known type paired with an unknown
        // complexity is dropped entirely.
        if (type && complexity)
            counts.add(*type, *complexity, q.value(2).toLongLong());
    }
    return counts;
}

std::optional<double> ObjStore::reuse(const QString& projectId) const
{
    // The last stored row stands for the whole project, since setReuse gives every object the same
    // value.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_reuse FROM tocsz_obj WHERE "
                                            "foc_sz_prj_id = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" DESC LIMIT 1"),
                             {projectId});
    // No row means the project has no objects; a row with a NULL reuse reads as 0.
    if (!q.next())
        return std::nullopt;
    return q.value(0).isNull() ? 0.0 : q.value(0).toDouble();
}

void ObjStore::saveObject(const QString& projectId, const Object& object, double reuse)
{
    data::Row row = data::Row::findOrAdd(
        m_db, kObjectTable, objectKey(projectId, object.type, object.module, object.name));
    // Both columns are set before the single store call writes the row.
    row.set(QStringLiteral("foc_sz_complexity"), object.complexity)
        .set(QStringLiteral("foc_sz_reuse"), reuse);
    row.store();
}

bool ObjStore::deleteObject(const QString& projectId, const QString& typeName,
                            const QString& module, const QString& name)
{
    // The result of deleteFirst is returned as-is, telling whether a matching row was deleted.
    return data::deleteFirst(m_db, QStringLiteral("tocsz_obj"),
                             {{QStringLiteral("foc_sz_prj_id"), projectId},
                              {QStringLiteral("foc_sz_obj_type"), typeName},
                              {QStringLiteral("foc_sz_obj_module"), module},
                              {QStringLiteral("foc_sz_obj_name"), name}});
}

void ObjStore::setReuse(const QString& projectId, double reuse)
{
    // A single UPDATE covers every object of the project. With no objects it changes nothing, so
    // reuse() still returns nothing.
    data::exec(m_db,
               QStringLiteral("UPDATE tocsz_obj SET foc_sz_reuse = ? WHERE foc_sz_prj_id = ?"),
               {reuse, projectId});
}

std::optional<double> ObjStore::product(const QString& projectId) const
{
    const QVariant value = data::scalar(m_db,
                                        QStringLiteral("SELECT Product FROM "
                                                       "report_objectpoints WHERE "
                                                       "projectid = ? ORDER BY ") +
                                            data::storedOrder() +
                                            QStringLiteral(" "
                                                           "LIMIT 1"),
                                        {projectId});
    // A missing report row and a NULL Product both give nullopt, so the caller cannot tell the two
    // apart.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

void ObjStore::writeReport(const QString& projectId, const Figures& f, double productivity)
{
    data::Row row = reportRow(m_db, projectId);
    // For each type, only the counted complexities write a count column; isCounted keeps out the
    // empty names in kCountColumns, so the third type writes only CompHigh. The type's points
    // column is written after its counts.
    for (ObjectType t : kTypes) {
        for (Complexity c : kComplexities)
            if (isCounted(t, c))
                row.set(QString::fromLatin1(kCountColumns[int(t)][int(c)]), f.counts.count(t, c));
        row.set(QString::fromLatin1(kPointColumns[int(t)]), f.points[size_t(t)]);
    }
    row.set(QStringLiteral("TotalObjectPoints"), f.total)
        .set(QStringLiteral("NewObjectPoints"), f.nop)
        .set(QStringLiteral("reuse"), f.reuse);
    // The effort is staged with its unit: the project row learns the unit only when
    // the project is saved.
    if (f.effort)
        row.set(QStringLiteral("EffortPerMonth"), *f.effort)
            .set(QStringLiteral("effort_unit"), estimation::storedUnit(f.unit));
    // A productivity of 0 or below leaves any Product already in the row as it was, so writeReport
    // does not wipe out a value stored by writeProduct.
    if (productivity > 0)
        row.set(QStringLiteral("Product"), productivity);
    row.store();
}

void ObjStore::writeProduct(const QString& projectId, double productivity)
{
    // Only Product changes; the other columns keep what writeReport last stored.
    data::Row row = reportRow(m_db, projectId);
    row.set(QStringLiteral("Product"), productivity);
    row.store();
}

} // namespace objpoints
