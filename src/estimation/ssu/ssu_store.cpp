/*
 * Reads and writes the technique's two tables and one column set of the project table: ssu_dtls
 * holds one row per process element with its three counts, and ssu_summary one row per project
 * with phase names, productivities, unit, total and weights. Element rows are found by project,
 * module, name and nature through peKey, while reads order by data::storedOrder, prefixed by
 * module for the list. Counts are stored as 0 when absent and read back as absent only when the
 * column is Null. Lookups in the project table take the first row of the name in storage order.
 */
#include "estimation/ssu/ssu_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

namespace ssu {
namespace {

const QString kDetails = QStringLiteral("ssu_dtls");
const QString kSummary = QStringLiteral("ssu_summary");

// Four columns each, indexed like the screen's phase arrays, so summary and saveSummary read and
// write phase i in the same column.
const char* const kNameColumns[kPhases] = {"ssu_req_name", "ssu_des_name", "ssu_const_name",
                                           "ssu_tst_name"};
const char* const kProdColumns[kPhases] = {"ssu_req_prod", "ssu_des_prod", "ssu_const_prod",
                                           "ssu_tst_prod"};

// The four-column key naming one element; savePe finds or adds the row by it.
data::Row::Key peKey(const QString& project, const QString& module, const QString& name,
                     const QString& nature)
{
    return {{QStringLiteral("ssu_prjname"), project},
            {QStringLiteral("ssu_module"), module},
            {QStringLiteral("ssu_pe"), name},
            {QStringLiteral("ssu_nature"), nature}};
}

// A Null column becomes an absent count, which the list shows as an empty cell; a stored 0 stays
// 0.
std::optional<int> countOf(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

int storedCount(const std::optional<int>& c)
{
    return c.value_or(0);
}

} // namespace

QStringList SsuStore::modules(const QString& project) const
{
    return data::distinctValues(m_db, kDetails, QStringLiteral("ssu_module"),
                                QStringLiteral("ssu_prjname = ?"), {project});
}

// order is appended to the SQL text rather than bound, so callers pass only fixed column names.
QList<ProcessElement> SsuStore::readPes(const QString& project, const QString& order) const
{
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ssu_module, ssu_pe, ssu_nature, ssu_nde, "
                                            "ssu_ade, ssu_cde FROM ssu_dtls WHERE ssu_prjname = "
                                            "? ORDER BY ") +
                                 order,
                             {project});
    QList<ProcessElement> out;
    // The SELECT's column order gives module, name, nature, then the three counts.
    while (q.next())
        out.append({q.value(0).toString(),
                    q.value(1).toString(),
                    q.value(2).toString(),
                    {countOf(q.value(3)), countOf(q.value(4)), countOf(q.value(5))}});
    return out;
}

QList<ProcessElement> SsuStore::processElements(const QString& project) const
{
    return readPes(project, data::storedOrder());
}

QList<ProcessElement> SsuStore::processElementsByModule(const QString& project) const
{
    return readPes(project, QStringLiteral("ssu_module, ") + data::storedOrder());
}

// findOrAdd makes a new row when the key matches none; only the three counts are then set before
// store writes the row.
void SsuStore::savePe(const QString& project, const ProcessElement& pe)
{
    data::Row row =
        data::Row::findOrAdd(m_db, kDetails, peKey(project, pe.module, pe.name, pe.nature));
    row.set(QStringLiteral("ssu_nde"), storedCount(pe.counts.nde))
        .set(QStringLiteral("ssu_ade"), storedCount(pe.counts.ade))
        .set(QStringLiteral("ssu_cde"), storedCount(pe.counts.cde));
    row.store();
}

bool SsuStore::deletePe(const QString& project, const QString& module, const QString& name,
                        const QString& nature)
{
    // The row found: the first of the same name, module, element and nature (a copy may
    // have left two alike), not every one of them.
    return data::deleteFirst(m_db, QStringLiteral("ssu_dtls"),
                             {{QStringLiteral("ssu_prjname"), project},
                              {QStringLiteral("ssu_module"), module},
                              {QStringLiteral("ssu_pe"), name},
                              {QStringLiteral("ssu_nature"), nature}});
}

std::optional<Summary> SsuStore::summary(const QString& project) const
{
    // A missing row gives no summary, which the screen answers by showing defaults.
    const auto row = data::Row::find(m_db, kSummary, {{QStringLiteral("ssu_prjname"), project}});
    if (!row)
        return std::nullopt;
    Summary s;
    s.size = row->value(QStringLiteral("ssu_size")).toDouble();
    for (int i = 0; i < kPhases; ++i) {
        s.phaseNames << row->value(QLatin1String(kNameColumns[i])).toString();
        s.productivities << row->value(QLatin1String(kProdColumns[i])).toString();
    }
    s.timeUnit = row->value(QStringLiteral("ssu_time_unit")).toString();
    s.totalEffort = row->value(QStringLiteral("ssu_tot_effort")).toString();
    // The weights are kept as raw values so that a Null column reaches numberText and shows as
    // blank.
    s.adeWeight = row->value(QStringLiteral("ssu_wtade"));
    s.cdeWeight = row->value(QStringLiteral("ssu_wtcde"));
    return s;
}

// The row is found or added by project name alone, then every column is set, so a save replaces
// the whole stored summary.
void SsuStore::saveSummary(const QString& project, const Summary& s)
{
    data::Row row =
        data::Row::findOrAdd(m_db, kSummary, {{QStringLiteral("ssu_prjname"), project}});
    row.set(QStringLiteral("ssu_size"), s.size);
    for (int i = 0; i < kPhases; ++i) {
        row.set(QLatin1String(kNameColumns[i]), s.phaseNames.value(i));
        row.set(QLatin1String(kProdColumns[i]), s.productivities.value(i));
    }
    row.set(QStringLiteral("ssu_time_unit"), s.timeUnit)
        .set(QStringLiteral("ssu_tot_effort"), s.totalEffort)
        .set(QStringLiteral("ssu_wtade"), s.adeWeight)
        .set(QStringLiteral("ssu_wtcde"), s.cdeWeight);
    row.store();
}

// The figure comes from the first project row of the name in storage order; an invalid result is
// returned as a default QVariant.
QVariant SsuStore::storedPdPerFp(const QString& project) const
{
    const QVariant v = data::scalar(m_db,
                                    QStringLiteral("SELECT foc_sz_perdays_fp FROM project WHERE "
                                                   "foc_sz_project_name = ? ORDER BY ") +
                                        data::storedOrder() +
                                        QStringLiteral(" "
                                                       "LIMIT 1"),
                                    {project});
    return v.isValid() ? v : QVariant();
}

bool SsuStore::writeProjectResults(const QString& project, const ProjectResults& r)
{
    // The id of the first project row of the name; when none is found, false is returned and
    // nothing is written.
    const QVariant id = data::scalar(m_db,
                                     QStringLiteral("SELECT foc_sz_project_id FROM project WHERE "
                                                    "foc_sz_project_name = ? ORDER BY ") +
                                         data::storedOrder() +
                                         QStringLiteral(" "
                                                        "LIMIT 1"),
                                     {project});
    if (!id.isValid())
        return false;
    // The project id is passed on as text with the effort, size, per-FP figure and equivalent FP.
    return estimation::writeProjectResults(m_db, id.toString(),
                                           {.effort = r.effort,
                                            .size = r.size,
                                            .perDaysPerFp = r.pdPerFp,
                                            .equivalentFp = r.equivalentFp});
}

} // namespace ssu
