/*
 * Reads the header of a project row and writes its result columns, building each update from only
 * the figures a ProjectResults carries. writeProjectResults, writeEnteredEffort and
 * copyProjectResults all end in one UPDATE of the row, whose affected-row count tells whether the
 * project exists. insertCompletedProjects groups new rows by the columns they set, feeds each
 * group to its own bulk insert and then adds the actual efforts. Everything runs on the caller's
 * connection and transaction.
 */
#include "estimation/common/project_results.h"

#include "data/bulk_insert.h"
#include "data/query.h"

#include <QHash>
#include <QSqlQuery>

#include <memory>
#include <vector>

namespace estimation {
namespace {

// The result columns, shared by the writers, the bulk insert and the copy so that they name the
// same columns.
const QString kEffort = QStringLiteral("foc_sz_estime");
const QString kUnit = QStringLiteral("foc_sz_prod_type");
const QString kSize = QStringLiteral("foc_sz_est_size");
const QString kProductivity = QStringLiteral("foc_sz_productivity");
const QString kPerDaysPerFp = QStringLiteral("foc_sz_perdays_fp");
const QString kEquivalentFp = QStringLiteral("foc_sz_equi_fp");

// The statement that sets the given columns of a project row, and its values with the
// project's identifier last.
QString updateStatement(const QList<QPair<QString, QVariant>>& columns, const QString& projectId,
                        QVariantList* binds)
{
    // For (foc_sz_est_size, 12) and (foc_sz_equi_fp, 4.29) this gives "UPDATE project SET
    // foc_sz_est_size = ?, foc_sz_equi_fp = ? WHERE foc_sz_project_id = ?" with binds 12, 4.29 and
    // the identifier, in that order.
    QStringList sets;
    for (const auto& [column, value] : columns) {
        sets << column + QStringLiteral(" = ?");
        *binds << value;
    }
    *binds << projectId;
    return QStringLiteral("UPDATE project SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE foc_sz_project_id = ?");
}

// Sets the given columns of the project row in one statement.
bool update(const QSqlDatabase& db, const QString& projectId,
            const QList<QPair<QString, QVariant>>& columns)
{
    // With nothing to set there is no UPDATE to run, so the row is only looked up; the result
    // still means whether the project exists.
    if (columns.isEmpty())
        return data::scalar(db, QStringLiteral("SELECT 1 FROM project WHERE foc_sz_project_id = ?"),
                            {projectId})
            .isValid();
    QVariantList binds;
    const QString sql = updateStatement(columns, projectId, &binds);
    // No matching row affects none, so a missing project gives false and nothing is written.
    return data::exec(db, sql, binds).numRowsAffected() > 0;
}

} // namespace

std::optional<ProjectHeader> readProjectHeader(const QSqlDatabase& db, const QString& projectId)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name, "
                                            "foc_sz_productivity, foc_sz_prod_type, "
                                            "foc_sz_perdays_fp, foc_sz_equi_fp FROM project "
                                            "WHERE foc_sz_project_id = ?"),
                             {projectId});
    // No row for the identifier: no header.
    if (!q.next())
        return std::nullopt;
    return ProjectHeader{q.value(0).toString(),
                         q.value(1).toString(),
                         q.value(2),
                         q.value(3).toString(),
                         q.value(4),
                         q.value(5)};
}

namespace {

// The columns the results set, with their values.
QList<QPair<QString, QVariant>> resultColumns(const ProjectResults& r)
{
    QList<QPair<QString, QVariant>> columns;
    // Effort and unit go in as a pair, so the stored unit always matches the stored effort.
    if (r.effort)
        columns << qMakePair(kEffort, QVariant(r.effort->value()))
                << qMakePair(kUnit, QVariant(storedUnit(r.effort->unit())));
    // Figures left empty add no column, so their stored values stay as they are.
    const auto add = [&](const QString& column, const std::optional<double>& value) {
        if (value)
            columns << qMakePair(column, QVariant(*value));
    };
    add(kSize, r.size);
    add(kProductivity, r.productivity);
    add(kPerDaysPerFp, r.perDaysPerFp);
    add(kEquivalentFp, r.equivalentFp);
    return columns;
}

} // namespace

bool writeProjectResults(const QSqlDatabase& db, const QString& projectId, const ProjectResults& r)
{
    return update(db, projectId, resultColumns(r));
}

void insertCompletedProjects(const QSqlDatabase& db, const QList<NewCompletedProject>& projects)
{
    // Rows that set the same result columns share one bulk insert, in their order; a
    // column a row's results leave empty keeps the table's default, as after an update.
    QList<QStringList> shapes;
    std::vector<std::unique_ptr<data::BulkInsert>> inserts;
    QList<QPair<QString, ActualEffort>> actuals;
    actuals.reserve(projects.size());
    for (const NewCompletedProject& p : projects) {
        // The results are converted first because their columns decide the row's shape.
        const QList<QPair<QString, QVariant>> results = resultColumns(p.results);
        QStringList columns{QStringLiteral("foc_sz_project_id"),
                            QStringLiteral("foc_sz_project_name"),
                            QStringLiteral("foc_et_est_tech")};
        QVariantList values{p.id, p.name, p.technique};
        for (const auto& [column, value] : results) {
            columns << column;
            values << value;
        }
        columns << QStringLiteral("foc_sz_prj_act_enddt");
        values << completionDateValue(p.actual);
        // The lookup compares whole column lists; rows with an effort and rows without one give
        // two shapes, and so two inserts.
        qsizetype shape = shapes.indexOf(columns);
        if (shape < 0) {
            shapes << columns;
            // Each shape gets its own insert, fixed to its columns, at the position matching its
            // index in shapes.
            inserts.push_back(
                std::make_unique<data::BulkInsert>(db, QStringLiteral("project"), columns));
            shape = shapes.size() - 1;
        }
        inserts[size_t(shape)]->add(values);
        actuals.append({p.id, p.actual});
    }
    // Every project row is flushed before the actual efforts are written, which refer to those
    // rows.
    for (const auto& insert : inserts)
        insert->flush();
    insertActualEfforts(db, actuals);
}

bool writeEnteredEffort(const QSqlDatabase& db, const QString& projectId, double effort)
{
    const QVariant stored = data::scalar(
        db, QStringLiteral("SELECT foc_sz_prod_type FROM project WHERE foc_sz_project_id = ?"),
        {projectId});
    // An invalid value means no row was found, as a Null unit column still comes back valid.
    if (!stored.isValid())
        return false;
    // A project without a recognised unit keeps the typed effort in person hours.
    const EffortUnit unit =
        effortUnitFromStored(stored.toString()).value_or(EffortUnit::PersonHours);
    return writeProjectResults(db, projectId, {.effort = Effort::in(effort, unit)});
}

bool copyProjectResults(const QSqlDatabase& db, const QString& sourceId, const QString& targetId)
{
    // The order here is also the order of q.value(i) below, which pairs each value with its
    // column.
    const QStringList columns{kProductivity, kPerDaysPerFp, kEquivalentFp, kSize, kEffort, kUnit};
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM project WHERE foc_sz_project_id = ?"),
                             {sourceId});
    if (!q.next())
        return false;
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < columns.size(); ++i)
        values << qMakePair(columns[i], q.value(i));
    // Releases the SELECT's result set before the UPDATE runs on the same connection.
    q.finish();
    return update(db, targetId, values);
}

} // namespace estimation
