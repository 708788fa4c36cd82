/*
 * Reads the figures of the organisational metrics: OrgMetricsStore runs one statement per figure
 * over the main database, and EstimationDataStore reads the estimation rows of the report
 * database. Each method runs its SQL through data::exec and walks the result once. On the way it
 * turns Null columns into no value, the empty text or a skipped row, as the figure needs. Grouped
 * figures come back as hashes keyed by nocaseKey, so callers look them up with the key of a
 * project id, phase or category rather than its raw text. The stores keep nothing but the database
 * handle, and no method depends on another having run first.
 */
#include "tracking/orgmetrics/org_metrics_store.h"

#include "base/dates.h"
#include "data/query.h"
#include "data/row.h"

namespace orgmetrics {
namespace {

// Keeps a Null column apart from an empty text: Null gives no value, anything else gives its text.
std::optional<QString> optionalText(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<double> optionalNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// The text of a value; Null reads as the empty text.
QString textOf(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("") : value.toString();
}

// A grouped sum or count keyed by nocaseKey of the grouping column (the database has
// already put together the names it takes as equal).
template <typename Number>
QHash<QString, Number> grouped(const QSqlDatabase& db, const QString& sql)
{
    // The statement's first column is the grouping value and its second the sum or count.
    QSqlQuery q = data::exec(db, sql);
    QHash<QString, Number> out;
    while (q.next()) {
        // Groups whose value is Null are dropped, so a Null category or phase never becomes a key.
        if (q.value(0).isNull())
            continue;
        // Adds rather than assigns. Two groups that the database kept apart but that share a
        // nocaseKey are summed into one entry, instead of the later group replacing the earlier
        // one.
        out[nocaseKey(q.value(0).toString())] += q.value(1).value<Number>();
    }
    return out;
}

// The key of a module and component name, as the database compares them.
QString elementKey(const QString& module, const QString& component)
{
    // The 0x1f separator keeps the two parts apart. Module "ab" with component "c" and module "a"
    // with component "bc" therefore give different keys.
    return nocaseKey(module) + QChar(0x1f) + nocaseKey(component);
}

} // namespace

QStringList OrgMetricsStore::attributes() const
{
    // The ORDER BY is completed by data::storedOrder(), which gives the list its stored order.
    return data::column(m_db, QStringLiteral("SELECT foc_pm_attrib FROM tocsz_attributes "
                                             "WHERE foc_pm_attrib IS NOT NULL ORDER BY ") +
                                  data::storedOrder());
}

QList<Component> OrgMetricsStore::components() const
{
    // The hours are summed once per module and component name, in one pass over the
    // timesheets; an element listed twice (under two phases, say) gets them twice, as
    // each element counts its own. A Null module or name matches no timesheet.
    QSqlQuery t = data::exec(m_db, QStringLiteral("SELECT ts_module, ts_component, "
                                                  "SUM(ts_totaltime) FROM timesheets "
                                                  "GROUP BY ts_component, ts_module"));
    QHash<QString, double> hours;
    // Groups with a Null module or component are skipped. Several groups can share one elementKey,
    // and their sums are added together.
    while (t.next())
        if (!t.value(0).isNull() && !t.value(1).isNull())
            hours[elementKey(t.value(0).toString(), t.value(1).toString())] +=
                t.value(2).toDouble();

    QSqlQuery q =
        data::exec(m_db, QStringLiteral("SELECT foc_wbs_com_act_attribute, foc_wbs_com_act_size, "
                                        "foc_wbs_module, foc_wbs_com_name FROM tocsz_pro_component "
                                        "WHERE foc_wbs_com_act_attribute IS NOT NULL ORDER BY ") +
                             data::storedOrder());
    QList<Component> out;
    while (q.next()) {
        // An element missing its module or name gets 0 hours without a lookup. A named element
        // with no timesheets also gets 0, the default value of QHash::value.
        const bool named = !q.value(2).isNull() && !q.value(3).isNull();
        out << Component{
            optionalText(q.value(0)), optionalNumber(q.value(1)),
            named ? hours.value(elementKey(q.value(2).toString(), q.value(3).toString())) : 0.0};
    }
    return out;
}

QList<BugType> OrgMetricsStore::bugTypes() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT focbm_real_bug, focbm_bug_source, "
                                                  "focbm_bug_severity FROM tocbm_bug_type "
                                                  "ORDER BY ") +
                                       data::storedOrder());
    QList<BugType> out;
    // The source and severity read Null as the empty text, while the real-bug flag keeps Null as
    // no value.
    while (q.next())
        out << BugType{optionalText(q.value(0)), textOf(q.value(1)), textOf(q.value(2))};
    return out;
}

QStringList OrgMetricsStore::origins() const
{
    // There is no ORDER BY, so the order of the origins is whatever the database returns.
    QSqlQuery q =
        data::exec(m_db, QStringLiteral("SELECT DISTINCT focbm_bug_source FROM tocbm_bug_type"));
    QStringList out;
    while (q.next())
        out << textOf(q.value(0));
    return out;
}

QList<CategoryCount> OrgMetricsStore::defectsByCategory() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT focbm_bugcategory, COUNT(*) "
                                                  "FROM tocbm_bug GROUP BY focbm_bugcategory"));
    QList<CategoryCount> out;
    // A Null category forms its own group in SQL and arrives as a count with no category.
    while (q.next())
        out << CategoryCount{optionalText(q.value(0)), q.value(1).toLongLong()};
    return out;
}

QHash<QString, QString> OrgMetricsStore::projectNames() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name "
                                                  "FROM project ORDER BY ") +
                                       data::storedOrder());
    QHash<QString, QString> out;
    while (q.next()) {
        const QString key = nocaseKey(q.value(0).toString());
        // Only the first row of each key, in stored order, is kept. Ids that nocaseKey folds
        // together take the name of the earliest project.
        if (!out.contains(key))
            out.insert(key, q.value(1).toString());
    }
    return out;
}

QHash<QString, double> OrgMetricsStore::hoursByProject() const
{
    // One pass over the index of booked hours by project, which holds both columns:
    // no row of the table is read and nothing is sorted.
    return grouped<double>(m_db, QStringLiteral("SELECT ts_prjid, SUM(ts_totaltime) "
                                                "FROM timesheets GROUP BY ts_prjid"));
}

QStringList OrgMetricsStore::phases() const
{
    QSqlQuery q =
        data::exec(m_db, QStringLiteral("SELECT DISTINCT foc_sz_Phase FROM tocsz_task_master"));
    QStringList out;
    while (q.next())
        out << textOf(q.value(0));
    return out;
}

QHash<QString, double> OrgMetricsStore::hoursByPhase() const
{
    // Timesheets record their phase in ts_description. These sums are therefore found with
    // nocaseKey of a phase name from phases().
    return grouped<double>(m_db, QStringLiteral("SELECT ts_description, SUM(ts_totaltime) "
                                                "FROM timesheets GROUP BY ts_description"));
}

QList<Distribution> OrgMetricsStore::distribution() const
{
    QSqlQuery q =
        data::exec(m_db, QStringLiteral("SELECT tocpm_phase, tocpm_pd FROM tcdrk_eff_dist "
                                        "WHERE tocpm_phase IS NOT NULL ORDER BY ") +
                             data::storedOrder());
    QList<Distribution> out;
    // The WHERE clause already leaves out Null phases, so the phase is read as text directly; only
    // the effort stays optional.
    while (q.next())
        out << Distribution{q.value(0).toString(), optionalNumber(q.value(1))};
    return out;
}

qint64 OrgMetricsStore::changeCount() const
{
    // data::scalar gives the single value of COUNT(*).
    return data::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM toccm_chgmgr")).toLongLong();
}

QStringList OrgMetricsStore::changeCategories() const
{
    QSqlQuery q = data::exec(
        m_db, QStringLiteral("SELECT foccm_chm_category FROM toccm_chmcategory ORDER BY ") +
                  data::storedOrder());
    QStringList out;
    while (q.next())
        out << textOf(q.value(0));
    return out;
}

QHash<QString, qint64> OrgMetricsStore::changesByCategory() const
{
    // The category names come from changeCategories(); their counts come from the change table and
    // are found with nocaseKey of each name.
    return grouped<qint64>(m_db, QStringLiteral("SELECT foccm_chmcategory, COUNT(*) "
                                                "FROM toccm_chgmgr GROUP BY foccm_chmcategory"));
}

QList<ScheduleRow> OrgMetricsStore::schedule() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_project_name, "
                                                  "foc_sz_project_end_date, foc_sz_prj_act_enddt "
                                                  "FROM project ORDER BY ") +
                                       data::storedOrder());
    QList<ScheduleRow> out;
    // Both end dates are stored as ISO text and parsed with base::fromIsoDate before scheduleRow
    // builds the row.
    while (q.next())
        out << scheduleRow(q.value(0).toString(), base::fromIsoDate(q.value(1).toString()),
                           base::fromIsoDate(q.value(2).toString()));
    return out;
}

QList<std::optional<double>> EstimationDataStore::equivalentFp() const
{
    QSqlQuery q = data::exec(
        m_db, QStringLiteral("SELECT foc_sz_equi_fp FROM report_estimationdata ORDER BY ") +
                  data::storedOrder());
    QList<std::optional<double>> out;
    // One entry per row, Null kept as no value; estimates() reads the same table in the same
    // stored order.
    while (q.next())
        out << optionalNumber(q.value(0));
    return out;
}

QList<Estimate> EstimationDataStore::estimates() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT focsz_prjid, focsz_pd "
                                                  "FROM report_estimationdata ORDER BY ") +
                                       data::storedOrder());
    QList<Estimate> out;
    while (q.next())
        out << Estimate{q.value(0).toString(), optionalNumber(q.value(1))};
    return out;
}

} // namespace orgmetrics
