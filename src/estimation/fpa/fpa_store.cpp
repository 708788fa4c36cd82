/*
 * Reads and writes one function point project's rows through the data helpers. It covers project
 * names and settings, components keyed by project, module and name, the fourteen ratings, rating
 * guidance texts, and one report row per project. Values are bound as query parameters, and a
 * column that varies is inserted through data::identifier. Reads that may match several rows order
 * by data::storedOrder and take the first. The screen calls the writes inside one transaction, so
 * a component or rating change and the rewritten results go in together.
 */
#include "estimation/fpa/fpa_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

namespace fpa {
namespace {

const QString kProjectTable = QStringLiteral("project");
// One row of this table per project, keyed by its projectid column.
const QString kReportTable = QStringLiteral("report_fp");

// Column prefixes of report_fp, by type.
const char* const kReportPrefix[kTypeCount] = {"ei", "eo", "eq", "ilf", "eif"};
// Prefix and suffix make a report column name: ExternalQuery and High give "eqhigh", and each type
// also has a total column such as "eqtotal"; both arrays are indexed by enum value.
const char* const kReportSuffix[kComplexityCount] = {"low", "avg", "high"};

// A component is identified by these three columns, so a second save with the same module and name
// updates the row instead of adding one.
data::Row::Key componentKey(const QString& projectId, const QString& module, const QString& name)
{
    return {{QStringLiteral("foc_sz_projectid"), projectId},
            {QStringLiteral("foc_sz_comp_module"), module},
            {QStringLiteral("foc_sz_comp_desc"), name}};
}

Component readComponent(const QSqlQuery& q)
{
    // Follows the column order of kComponentColumns; FTRs, DETs and notes stay QVariant so a null
    // reaches the screen, where it shows as empty or a space.
    return Component{q.value(0).toString(),
                     q.value(1).toString(),
                     q.value(2).toString(),
                     q.value(3).toString(),
                     q.value(4),
                     q.value(5),
                     q.value(6)};
}

// Its order must match readComponent.
const QString kComponentColumns = QStringLiteral(
    "foc_sz_comp_module, foc_sz_comp_desc, foc_sz_comp_type, foc_sz_comp_complexity, "
    "foc_sz_ftrs, foc_sz_dets, foc_sz_notes");

} // namespace

QStringList FpaStore::projectNames() const
{
    // Only projects whose technique column is "Function Points" are listed.
    return data::column(m_db,
                        QStringLiteral("SELECT foc_sz_project_name FROM project WHERE "
                                       "foc_et_est_tech = ? ORDER BY ") +
                            data::storedOrder(),
                        {QStringLiteral("Function Points")});
}

QString FpaStore::projectName(const QString& projectId) const
{
    return data::scalar(m_db,
                        QStringLiteral("SELECT foc_sz_project_name FROM project WHERE "
                                       "foc_sz_project_id = ?"),
                        {projectId})
        .toString();
}

namespace {

// A column name cannot be bound as a parameter, so it goes through data::identifier; with several
// matches the first in stored order wins.
std::optional<ProjectSettings> settingsWhere(const QSqlDatabase& db, const QString& column,
                                             const QString& value)
{
    QSqlQuery q = data::exec(db,
                             QStringLiteral("SELECT foc_sz_project_id, foc_sz_productivity, "
                                            "foc_sz_prod_type FROM project WHERE ") +
                                 data::identifier(column) + QStringLiteral(" = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {value});
    if (!q.next())
        return std::nullopt;
    return ProjectSettings{q.value(0).toString(), q.value(1), q.value(2).toString()};
}

} // namespace

std::optional<ProjectSettings> FpaStore::projectSettings(const QString& projectName) const
{
    // Two projects of one name both match; the first in stored order wins, which is why the screen
    // looks up the handed-over project by identifier.
    return settingsWhere(m_db, QStringLiteral("foc_sz_project_name"), projectName);
}

std::optional<ProjectSettings> FpaStore::projectSettingsById(const QString& projectId) const
{
    return settingsWhere(m_db, QStringLiteral("foc_sz_project_id"), projectId);
}

QStringList FpaStore::modules(const QString& projectId) const
{
    // Each module name is listed once, however many components it holds.
    return data::distinctValues(m_db, QStringLiteral("tocsz_component"),
                                QStringLiteral("foc_sz_comp_module"),
                                QStringLiteral("foc_sz_projectid = ?"), {projectId});
}

QList<Component> FpaStore::components(const QString& projectId, const QString& typeName) const
{
    // The type must match the stored name as given, which is typeName of one type.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ") + kComponentColumns +
                                 QStringLiteral(" FROM tocsz_component WHERE foc_sz_projectid = "
                                                "? AND foc_sz_comp_type = ? ORDER BY ") +
                                 data::storedOrder(),
                             {projectId, typeName});
    QList<Component> out;
    while (q.next())
        out << readComponent(q);
    return out;
}

CountTable FpaStore::countComponents(const QString& projectId) const
{
    // Grouped exactly: only the stored names as written count.
    const QString type = data::exactText(m_db, QStringLiteral("foc_sz_comp_type"));
    const QString complexity = data::exactText(m_db, QStringLiteral("foc_sz_comp_complexity"));
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT %1, %2, count(*) FROM tocsz_component WHERE "
                                            "foc_sz_projectid = ? GROUP BY %1, %2")
                                 .arg(type, complexity),
                             {projectId});
    CountTable table;
    // Each group adds its row count to one cell: three rows stored as "External Input" and "Low"
    // add 3 to that cell. Groups whose names do not parse are skipped.
    while (q.next()) {
        const auto type = typeFromName(q.value(0).toString());
        const auto complexity = complexityFromName(q.value(1).toString());
        if (type && complexity)
            table.add(*type, *complexity, q.value(2).toInt());
    }
    return table;
}

std::optional<Component> FpaStore::findComponent(const QString& projectId, const QString& module,
                                                 const QString& name) const
{
    // If several rows share the key, the first in stored order is returned.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ") + kComponentColumns +
                                 QStringLiteral(" FROM tocsz_component WHERE foc_sz_projectid = "
                                                "? AND foc_sz_comp_module = ? AND "
                                                "foc_sz_comp_desc = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {projectId, module, name});
    if (!q.next())
        return std::nullopt;
    return readComponent(q);
}

void FpaStore::saveComponent(const QString& projectId, const Component& c)
{
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("tocsz_component"),
                                         componentKey(projectId, c.module, c.name));
    // The module is written only on a new row, at most 50 characters; an existing row keeps its
    // module and has every other column overwritten.
    if (row.isNew())
        row.set(QStringLiteral("foc_sz_comp_module"), c.module.left(50));
    row.set(QStringLiteral("foc_sz_comp_type"), c.type)
        .set(QStringLiteral("foc_sz_comp_complexity"), c.complexity)
        .set(QStringLiteral("foc_sz_ftrs"), c.ftrs)
        .set(QStringLiteral("foc_sz_dets"), c.dets)
        .set(QStringLiteral("foc_sz_notes"), c.notes);
    row.store();
}

bool FpaStore::deleteComponent(const QString& projectId, const QString& module, const QString& name)
{
    // Only the first matching row is deleted.
    return data::deleteFirst(m_db, QStringLiteral("tocsz_component"),
                             {{QStringLiteral("foc_sz_projectid"), projectId},
                              {QStringLiteral("foc_sz_comp_module"), module},
                              {QStringLiteral("foc_sz_comp_desc"), name}});
}

QStringList FpaStore::gscNames() const
{
    return data::distinctValues(m_db, QStringLiteral("tocsz_vaf_aid"),
                                QStringLiteral("foc_sz_gsc"));
}

QStringList FpaStore::guidance(const QString& gsc) const
{
    // The stored order of these texts is the degree order, since the screen saves the chosen index
    // as the rating.
    return data::column(m_db,
                        QStringLiteral("SELECT foc_sz_desc FROM tocsz_vaf_aid WHERE "
                                       "foc_sz_gsc = ? ORDER BY ") +
                            data::storedOrder(),
                        {gsc});
}

std::optional<Ratings> FpaStore::ratings(const QString& projectId) const
{
    const auto row = data::Row::find(m_db, QStringLiteral("tocsz_vaf"),
                                     {{QStringLiteral("foc_sz_projectid"), projectId}});
    // No ratings row gives nullopt, not a row of zeros, so the caller can tell "never rated"
    // apart.
    if (!row)
        return std::nullopt;
    Ratings out{};
    for (size_t i = 0; i < kGscs.size(); ++i)
        out[i] = row->value(QString::fromLatin1(kGscs[i].column)).toInt();
    return out;
}

Ratings FpaStore::saveRating(const QString& projectId, int gsc, int degree)
{
    data::Row row = data::Row::findOrAdd(m_db, QStringLiteral("tocsz_vaf"),
                                         {{QStringLiteral("foc_sz_projectid"), projectId}});
    // An out-of-range index sets no column, but the row is still stored, adding it for a project
    // that had none.
    if (gsc >= 0 && gsc < int(kGscs.size()))
        row.set(QString::fromLatin1(kGscs[size_t(gsc)].column), degree);
    row.store();
    // The row was stored just above, so the dereference reads it back.
    return *ratings(projectId);
}

bool FpaStore::projectExists(const QString& projectId) const
{
    // The project exists when at least one row carries its identifier.
    return data::scalar(m_db,
                        QStringLiteral("SELECT count(*) FROM project WHERE "
                                       "foc_sz_project_id = ?"),
                        {projectId})
               .toInt() > 0;
}

bool FpaStore::writeProjectResults(const QString& projectId, const Figures& f)
{
    // Size is the adjusted points, which are also the equivalent points other techniques compare,
    // and no per-days-per-point figure is written.
    return estimation::writeProjectResults(m_db, projectId,
                                           {.effort = estimation::Effort::in(f.effort, f.unit),
                                            .size = f.adjustedFp,
                                            .productivity = f.productivity,
                                            .perDaysPerFp = std::nullopt,
                                            .equivalentFp = f.equivalentFp});
}

void FpaStore::writeReport(const QString& projectId, const Figures& f)
{
    data::Row row =
        data::Row::findOrAdd(m_db, kReportTable, {{QStringLiteral("projectid"), projectId}});
    // For each type, three count columns and a weighted total are written from the figures.
    for (ComponentType t : kTypes) {
        const QString prefix = QString::fromLatin1(kReportPrefix[int(t)]);
        for (Complexity c : kComplexities)
            row.set(prefix + QString::fromLatin1(kReportSuffix[int(c)]), f.counts.count(t, c));
        row.set(prefix + QStringLiteral("total"), f.counts.rowTotal(t));
    }
    row.set(QStringLiteral("T_UnadjFP"), f.unadjustedFp)
        .set(QStringLiteral("VAF_Total"), f.vaf)
        .set(QStringLiteral("T_AdjFP"), f.adjustedFp)
        .set(QStringLiteral("FP_PD"), f.productivity)
        .set(QStringLiteral("PerDays"), f.effort)
        .set(QStringLiteral("foc_sz_prod_type"), storedUnit(f.unit));
    row.store();
}

} // namespace fpa
