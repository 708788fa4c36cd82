/*
 * Reads and writes the use case points tables of one project: the use case list, one technical and
 * one environmental rating row, the summary row the reports read, and the first row of the factor
 * name and weight table. Each query is keyed by project id and built with data::exec, data::column
 * or data::Row. Ratings pass through two templates that pair array positions with the column lists
 * below. The complexity texts from complexityName are both what gets stored and what totals counts
 * by. Figures for the project row go through estimation::writeProjectResults.
 */
#include "estimation/ucp/ucp_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

namespace ucp {
namespace {

const QString kUseCases = QStringLiteral("tocsz_usecase_list");
const QString kSummary = QStringLiteral("report_usecase");

// Rating i is read from and written to the i-th column of its list, so reordering a list moves
// ratings between columns; the names must match the table exactly as spelled.
const std::array<const char*, kTechnicalFactorCount> kTechnicalColumns{
    "foc_sz_distri_sys",  "foc_sz_resp_adj",     "foc_sz_eue",       "foc_sz_compl_proc",
    "foc_sz_reuse_code",  "foc_sz_easy_install", "foc_sz_easy_use",  "foc_sz_portable",
    "foc_sz_easy_change", "foc_sz_concurrent",   "foc_sz_secuirity", "foc_sz_third_parties",
    "foc_sz_spl_training"};
const std::array<const char*, kEnvironmentalFactorCount> kEnvironmentalColumns{
    "foc_sz_rup",        "foc_sz_app_exp",    "foc_sz_ooe", "foc_sz_lac",
    "foc_sz_motivation", "foc_sz_stable_req", "foc_sz_ptw", "foc_sz_dpl"};

// Both rating tables hold one row per project, found by this key.
data::Row::Key projectKey(const QString& projectId)
{
    return {{QStringLiteral("foc_sz_project_id"), projectId}};
}

// None when the project has no row; otherwise each column gives its rating through
// QVariant::toInt, which yields 0 for a value that is not a number.
template <size_t N>
std::optional<std::array<int, N>> readRatings(const QSqlDatabase& db, const QString& table,
                                              const QString& projectId,
                                              const std::array<const char*, N>& columns)
{
    const auto row = data::Row::find(db, table, projectKey(projectId));
    if (!row)
        return std::nullopt;
    std::array<int, N> ratings{};
    for (size_t i = 0; i < N; ++i)
        ratings[i] = row->value(QString::fromLatin1(columns[i])).toInt();
    return ratings;
}

// findOrAdd lets the first save create the project's row; every column is set before the single
// store.
template <size_t N>
void writeRatings(const QSqlDatabase& db, const QString& table, const QString& projectId,
                  const std::array<int, N>& ratings, const std::array<const char*, N>& columns)
{
    data::Row row = data::Row::findOrAdd(db, table, projectKey(projectId));
    for (size_t i = 0; i < N; ++i)
        row.set(QString::fromLatin1(columns[i]), ratings[i]);
    row.store();
}

} // namespace

// Compares against each enum's own name without regard to case, so "COMPLEX" gives Complex and
// "Medium" gives none.
std::optional<Complexity> complexityFromName(const QString& name)
{
    for (Complexity c : {Complexity::Simple, Complexity::Average, Complexity::Complex})
        if (complexityName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

QString complexityName(Complexity complexity)
{
    switch (complexity) {
    case Complexity::Simple:
        return QStringLiteral("Simple");
    case Complexity::Average:
        return QStringLiteral("Average");
    case Complexity::Complex:
        return QStringLiteral("Complex");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

std::optional<QString> UcpStore::projectIdByName(const QString& name) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_project_id FROM project WHERE "
                                            "foc_sz_project_name = ?"),
                             {name});
    // Without ORDER BY, when several projects share a name the first row the database returns
    // decides the id.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QStringList UcpStore::modules(const QString& projectId) const
{
    return data::column(m_db,
                        QStringLiteral("SELECT DISTINCT foc_sz_use_module FROM tocsz_usecase_list "
                                       "WHERE foc_sz_project_id = ? AND foc_sz_use_module IS "
                                       "NOT NULL"),
                        {projectId});
}

// The values are read by position, so the SELECT list and the StoredUseCase field order (module,
// name, complexity, then simple, average and complex actors) must stay in step.
std::vector<StoredUseCase> UcpStore::useCases(const QString& projectId) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT foc_sz_use_module, foc_sz_Usecase_Desc, "
                                            "foc_sz_complexity, foc_sz_actors_simple, "
                                            "foc_sz_actors_average, foc_sz_actors_complex FROM "
                                            "tocsz_usecase_list WHERE foc_sz_project_id = ? "
                                            "ORDER BY ") +
                                 data::storedOrder(),
                             {projectId});
    std::vector<StoredUseCase> list;
    while (q.next())
        list.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()});
    return list;
}

// The row is found by project and name alone, so saving a name that exists under another module
// replaces that row and moves it to the new module instead of adding a second one.
void UcpStore::saveUseCase(const QString& projectId, const StoredUseCase& u,
                           const QVariant& productivity)
{
    data::Row row = data::Row::findOrAdd(m_db, kUseCases,
                                         {{QStringLiteral("foc_sz_project_id"), projectId},
                                          {QStringLiteral("foc_sz_Usecase_Desc"), u.name}});
    // The module is stored upper-cased, which deleteUseCase relies on when it matches.
    row.set(QStringLiteral("foc_sz_use_module"), u.module.toUpper())
        .set(QStringLiteral("foc_sz_Usecase_Type"), QStringLiteral("Usecase"))
        .set(QStringLiteral("foc_sz_complexity"), u.complexity)
        .set(QStringLiteral("foc_sz_actors_simple"), u.simpleActors)
        .set(QStringLiteral("foc_sz_actors_average"), u.averageActors)
        .set(QStringLiteral("foc_sz_actors_complex"), u.complexActors);
    row.store();
    // Rows that already hold the productivity are left alone.
    data::exec(m_db,
               QStringLiteral("UPDATE tocsz_usecase_list SET foc_sz_productivity = ? WHERE "
                              "foc_sz_project_id = ? AND foc_sz_productivity") +
                   data::distinctFrom(m_db) + QStringLiteral("?"),
               {productivity, projectId, productivity});
}

Totals UcpStore::totals(const QString& projectId) const
{
    // COALESCE turns the sums of a project with no use cases into zeros. Example: two rows with
    // complexity "Simple" holding 1 and 2 simple actors give simpleActors 3 and simpleUseCases 2;
    // a complexity text that differs from complexityName's is counted in none of the three.
    QSqlQuery q = data::exec(
        m_db,
        QStringLiteral("SELECT COALESCE(SUM(foc_sz_actors_simple), 0), "
                       "COALESCE(SUM(foc_sz_actors_average), 0), "
                       "COALESCE(SUM(foc_sz_actors_complex), 0), "
                       "COALESCE(SUM(CASE WHEN foc_sz_complexity = ? THEN 1 ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN foc_sz_complexity = ? THEN 1 ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN foc_sz_complexity = ? THEN 1 ELSE 0 END), 0) "
                       "FROM tocsz_usecase_list WHERE foc_sz_project_id = ?"),
        {complexityName(Complexity::Simple), complexityName(Complexity::Average),
         complexityName(Complexity::Complex), projectId});
    Totals t;
    // An aggregate query returns one row; if it still returns none, every total keeps the value
    // Totals starts with.
    if (q.next()) {
        t.simpleActors = q.value(0).toLongLong();
        t.averageActors = q.value(1).toLongLong();
        t.complexActors = q.value(2).toLongLong();
        t.simpleUseCases = q.value(3).toLongLong();
        t.averageUseCases = q.value(4).toLongLong();
        t.complexUseCases = q.value(5).toLongLong();
    }
    return t;
}

bool UcpStore::deleteUseCase(const QString& projectId, const QString& module, const QString& name)
{
    // Upper-casing the module matches how saveUseCase stores it, so "billing" finds "BILLING".
    return data::deleteFirst(m_db, QStringLiteral("tocsz_usecase_list"),
                             {{QStringLiteral("foc_sz_project_id"), projectId},
                              {QStringLiteral("foc_sz_use_module"), module.toUpper()},
                              {QStringLiteral("foc_sz_Usecase_Desc"), name}});
}

std::optional<std::array<int, kTechnicalFactorCount>>
UcpStore::technicalRatings(const QString& projectId) const
{
    return readRatings(m_db, QStringLiteral("tocsz_tf"), projectId, kTechnicalColumns);
}

std::optional<std::array<int, kEnvironmentalFactorCount>>
UcpStore::environmentalRatings(const QString& projectId) const
{
    return readRatings(m_db, QStringLiteral("tocsz_ef"), projectId, kEnvironmentalColumns);
}

void UcpStore::saveTechnicalRatings(const QString& projectId,
                                    const std::array<int, kTechnicalFactorCount>& ratings)
{
    writeRatings(m_db, QStringLiteral("tocsz_tf"), projectId, ratings, kTechnicalColumns);
}

void UcpStore::saveEnvironmentalRatings(const QString& projectId,
                                        const std::array<int, kEnvironmentalFactorCount>& ratings)
{
    writeRatings(m_db, QStringLiteral("tocsz_ef"), projectId, ratings, kEnvironmentalColumns);
}

// Only the first row by storedOrder is read; the columns are numbered from 1, so index i reads
// ucwts_tf{i+1} and ucwts_tw{i+1}, for example index 0 reads ucwts_tf1 and ucwts_tw1.
std::optional<FactorTable> UcpStore::factorTable() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT * FROM tocsz_ucwts ORDER BY ") +
                                       data::storedOrder() + QStringLiteral(" LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    FactorTable t;
    for (int i = 0; i < kTechnicalFactorCount; ++i) {
        // Names are trimmed because they are shown as captions.
        t.technicalNames[size_t(i)] =
            q.value(QStringLiteral("ucwts_tf%1").arg(i + 1)).toString().trimmed();
        t.technicalWeights[size_t(i)] = q.value(QStringLiteral("ucwts_tw%1").arg(i + 1)).toDouble();
    }
    for (int i = 0; i < kEnvironmentalFactorCount; ++i) {
        t.environmentalNames[size_t(i)] =
            q.value(QStringLiteral("ucwts_ef%1").arg(i + 1)).toString().trimmed();
        t.environmentalWeights[size_t(i)] =
            q.value(QStringLiteral("ucwts_ew%1").arg(i + 1)).toDouble();
    }
    return t;
}

// The QVariant is passed on as stored, so the caller decides how to read a value that is not a
// number.
std::optional<QVariant> UcpStore::storedProductivity(const QString& projectId) const
{
    const auto row = data::Row::find(m_db, kSummary, {{QStringLiteral("Project_Id"), projectId}});
    if (!row)
        return std::nullopt;
    return row->value(QStringLiteral("Product"));
}

// Every column is set, counts and points included, so a stale figure in the row is overwritten
// rather than kept.
void UcpStore::writeSummary(const QString& projectId, const Summary& s)
{
    data::Row row =
        data::Row::findOrAdd(m_db, kSummary, {{QStringLiteral("Project_Id"), projectId}});
    const Figures& f = s.figures;
    row.set(QStringLiteral("Actors_Simple"), f.simpleActors)
        .set(QStringLiteral("Actors_Avg"), f.averageActors)
        .set(QStringLiteral("Actors_Complex"), f.complexActors)
        .set(QStringLiteral("UseCase_Simple"), f.simpleUseCases)
        .set(QStringLiteral("UseCase_Avg"), f.averageUseCases)
        .set(QStringLiteral("UseCase_Complex"), f.complexUseCases)
        .set(QStringLiteral("Actors_UAW"), f.uaw)
        .set(QStringLiteral("UseCase_UAW"), f.uucw)
        .set(QStringLiteral("Total_UUCP"), f.uucp)
        .set(QStringLiteral("tech_factors"), s.tcf)
        .set(QStringLiteral("envi_factors"), s.ecf)
        .set(QStringLiteral("aucp"), f.aucp)
        .set(QStringLiteral("Product"), s.productivity)
        .set(QStringLiteral("Effort_Req"), s.effort)
        .set(QStringLiteral("effort_unit"), estimation::storedUnit(s.unit));
    row.store();
}

// A plain UPDATE: when the project has no summary row nothing changes and no row is added, unlike
// saveSummaryFigures.
void UcpStore::setProductivity(const QString& projectId, double productivity)
{
    data::exec(m_db, QStringLiteral("UPDATE report_usecase SET Product = ? WHERE Project_Id = ?"),
               {productivity, projectId});
}

// Leaves the actor, use case and point columns as they are, so on a row this call adds, they are
// only what the table gives a new row.
void UcpStore::saveSummaryFigures(const QString& projectId, double productivity,
                                  const estimation::Effort& effort, double tcf, double ecf)
{
    data::Row row =
        data::Row::findOrAdd(m_db, kSummary, {{QStringLiteral("Project_Id"), projectId}});
    row.set(QStringLiteral("Product"), productivity)
        .set(QStringLiteral("Effort_Req"), effort.value())
        .set(QStringLiteral("effort_unit"), estimation::storedUnit(effort.unit()))
        .set(QStringLiteral("tech_factors"), tcf)
        .set(QStringLiteral("envi_factors"), ecf);
    row.store();
}

// Returns the result of estimation::writeProjectResults unchanged.
bool UcpStore::writeProjectFigures(const QString& projectId, const estimation::Effort& effort,
                                   double perDaysPerFp, double equivalentFp)
{
    return estimation::writeProjectResults(
        m_db, projectId,
        {.effort = effort, .perDaysPerFp = perDaysPerFp, .equivalentFp = equivalentFp});
}

} // namespace ucp
