/*
 * Reads and writes the work breakdown through data helpers: element rows of tocsz_pro_component
 * keyed by project, module, component, phase and task; the attribute and component type lookups;
 * per-project progress counts; and register rows. The per-Work column arrays are indexed in kWorks
 * order. kElementColumns fixes the column order that readElement reads by position, so the two
 * must change together.
 */
#include "tracking/wbs/wbs_store.h"

#include "data/query.h"
#include "data/row.h"
#include "estimation/technique.h"

#include <QSqlQuery>

namespace wbs {
namespace {

const QString kElements = QStringLiteral("tocsz_pro_component");

// The flag column of each kind of work but construction, by Work.
const QString kFlags[] = {QString(), QStringLiteral("foc_wbs_review"),
                          QStringLiteral("foc_wbs_Unittesting"),
                          QStringLiteral("foc_wbs_integration")};
// Scheduled start and actual end columns decide whether a kind of work counts as to be allocated,
// under progress or completed.
const QString kStarts[] = {QStringLiteral("foc_construction_sch_startdate"),
                           QStringLiteral("foc_review_sch_startdate"),
                           QStringLiteral("foc_unittesting_sch_startdate"),
                           QStringLiteral("foc_integration_sch_startdate")};
const QString kEnds[] = {
    QStringLiteral("foc_construction_act_enddate"), QStringLiteral("foc_review_act_enddate"),
    QStringLiteral("foc_unittesting_act_enddate"), QStringLiteral("foc_integration_act_enddate")};
// The employee allocated to each kind of work, read into ElementProgress::empids.
const QString kEmpids[] = {
    QStringLiteral("foc_construction_empid"), QStringLiteral("foc_review_empid"),
    QStringLiteral("foc_unittesting_empid"), QStringLiteral("foc_integration_empid")};

const QString kElementColumns =
    QStringLiteral("foc_wbs_module, foc_wbs_com_name, foc_wbs_com_type, foc_wbs_com_est_attribute, "
                   "foc_wbs_com_est_size, foc_wbs_com_effort, foc_wbs_com_phase, foc_wbs_com_task, "
                   "foc_wbs_review, foc_wbs_Unittesting, foc_wbs_integration");

Element readElement(const QSqlQuery& q)
{
    Element e;
    e.module = q.value(0).toString();
    e.component = q.value(1).toString();
    e.type = q.value(2).toString();
    e.attribute = q.value(3).toString();
    e.size = q.value(4).toDouble();
    e.effort = q.value(5).toDouble();
    e.phase = q.value(6).toString();
    e.task = q.value(7).toString();
    // A flag is set only when the column holds 1; 0, other numbers and Null all read as false.
    e.review = q.value(8).toInt() == 1;
    e.unitTesting = q.value(9).toInt() == 1;
    e.integration = q.value(10).toInt() == 1;
    return e;
}

data::Row::Key keyOf(const QString& projectId, const Element& e)
{
    // The five columns that identify a row; find matches on the same five.
    return {{QStringLiteral("foc_wbs_id"), projectId},
            {QStringLiteral("foc_wbs_module"), e.module},
            {QStringLiteral("foc_wbs_com_name"), e.component},
            {QStringLiteral("foc_wbs_com_phase"), e.phase},
            {QStringLiteral("foc_wbs_com_task"), e.task}};
}

QStringList nonBlank(QStringList values)
{
    // Only empty strings are removed, so a value made of spaces stays.
    values.removeIf([](const QString& v) { return v.isEmpty(); });
    return values;
}

} // namespace

QStringList WbsStore::estimateModules(const QString& technique, const QString& projectId) const
{
    // Each technique names where an estimate of it keeps its modules.
    const estimation::Technique* t = estimation::findTechnique(technique);
    // An unknown technique, or one without module storage, offers no estimate modules.
    if (t && t->modules)
        return data::distinctValues(m_db, t->modules->table, t->modules->module,
                                    data::identifier(t->modules->project) + QStringLiteral(" = ?"),
                                    {projectId});
    return {};
}

QStringList WbsStore::attributes() const
{
    return nonBlank(
        data::column(m_db, QStringLiteral("SELECT foc_pm_attrib FROM tocsz_attributes")));
}

QStringList WbsStore::componentTypes() const
{
    return nonBlank(
        data::column(m_db, QStringLiteral("SELECT foc_pm_comp_type FROM tocsz_comp_types")));
}

QList<Element> WbsStore::elements(const QString& projectId, Work filter) const
{
    QString sql = QStringLiteral("SELECT ") + kElementColumns +
                  QStringLiteral(" FROM tocsz_pro_component WHERE foc_wbs_id = ?");
    // Construction has no flag column, so it lists every element of the project; the Review
    // filter, for example, adds foc_wbs_review = 1.
    if (filter != Work::Construction)
        sql += QStringLiteral(" AND ") + data::identifier(kFlags[static_cast<int>(filter)]) +
               QStringLiteral(" = 1");
    QSqlQuery q =
        data::exec(m_db, sql + QStringLiteral(" ORDER BY ") + data::storedOrder(), {projectId});
    QList<Element> out;
    while (q.next())
        out << readElement(q);
    return out;
}

std::optional<Element> WbsStore::find(const QString& projectId, const Element& key) const
{
    // With LIMIT 1 and the stored order, duplicate keys yield the first stored row.
    QSqlQuery q =
        data::exec(m_db,
                   QStringLiteral("SELECT ") + kElementColumns +
                       QStringLiteral(" FROM tocsz_pro_component WHERE foc_wbs_id = ? "
                                      "AND foc_wbs_module = ? AND foc_wbs_com_name = ? "
                                      "AND foc_wbs_com_phase = ? AND foc_wbs_com_task = ? "
                                      "ORDER BY ") +
                       data::storedOrder() + QStringLiteral(" LIMIT 1"),
                   {projectId, key.module, key.component, key.phase, key.task});
    if (!q.next())
        return std::nullopt;
    return readElement(q);
}

void WbsStore::save(const QString& projectId, const Element& e)
{
    // findOrAdd takes the row with this key, adding one when absent. Only the non-key columns are
    // set below, and store writes them.
    data::Row row = data::Row::findOrAdd(m_db, kElements, keyOf(projectId, e));
    row.set(QStringLiteral("foc_wbs_com_type"), e.type)
        .set(QStringLiteral("foc_wbs_com_effort"), e.effort)
        .set(QStringLiteral("foc_wbs_com_est_attribute"), e.attribute)
        .set(QStringLiteral("foc_wbs_com_est_size"), e.size)
        .set(QStringLiteral("foc_wbs_review"), e.review ? 1 : 0)
        .set(QStringLiteral("foc_wbs_Unittesting"), e.unitTesting ? 1 : 0)
        .set(QStringLiteral("foc_wbs_integration"), e.integration ? 1 : 0);
    row.store();
}

bool WbsStore::hasAttribute(const QString& name) const
{
    return data::scalar(m_db,
                        QStringLiteral("SELECT count(*) FROM tocsz_attributes "
                                       "WHERE foc_pm_attrib = ?"),
                        {name})
               .toLongLong() > 0;
}

void WbsStore::addAttribute(const QString& name)
{
    data::exec(m_db, QStringLiteral("INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES (?)"),
               {name});
}

std::array<tracking::ProgressCounts, 4> WbsStore::progress(const QString& projectId) const
{
    // Four sums per kind of work: counted, completed, under progress, to be allocated.
    QStringList sums;
    for (size_t i = 0; i < kWorks.size(); ++i) {
        // Construction counts every element ('1 = 1'); the other kinds count only elements whose
        // flag is 1.
        const QString counted =
            i == 0 ? QStringLiteral("1 = 1") : data::identifier(kFlags[i]) + QStringLiteral(" = 1");
        const QString start = data::identifier(kStarts[i]);
        const QString end = data::identifier(kEnds[i]);
        auto sum = [&](const QString& condition) {
            // Each sum counts rows meeting both the counted condition and the case. coalesce turns
            // the Null sum of a project without rows into 0.
            return QStringLiteral("coalesce(sum(CASE WHEN %1 AND %2 THEN 1 ELSE 0 END), 0)")
                .arg(counted, condition);
        };
        // Completed means an actual end is set, under progress means a scheduled start without an
        // end, and to be allocated means no scheduled start.
        sums << sum(QStringLiteral("1 = 1")) << sum(end + QStringLiteral(" IS NOT NULL"))
             << sum(start + QStringLiteral(" IS NOT NULL AND ") + end + QStringLiteral(" IS NULL"))
             << sum(start + QStringLiteral(" IS NULL"));
    }
    // All sixteen sums come from one aggregate query over the project's rows, with kind i in
    // columns 4i to 4i+3; Review (i = 1) reads columns 4 to 7.
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM tocsz_pro_component WHERE foc_wbs_id = ?"),
                             {projectId});
    // Zero-initialised, so every count stays 0 if no row is returned.
    std::array<tracking::ProgressCounts, 4> out{};
    if (q.next())
        for (size_t i = 0; i < out.size(); ++i) {
            const int c = static_cast<int>(i) * 4;
            out[i] = {q.value(c).toLongLong(), q.value(c + 1).toLongLong(),
                      q.value(c + 2).toLongLong(), q.value(c + 3).toLongLong()};
        }
    return out;
}

QList<ElementProgress> WbsStore::registerElements(const QString& projectId) const
{
    // Module and component come first, then an employee id and an actual end for each kind, the
    // same offsets registerLine writes.
    QStringList columns{QStringLiteral("foc_wbs_module"), QStringLiteral("foc_wbs_com_name")};
    for (size_t i = 0; i < kWorks.size(); ++i)
        columns << kEmpids[i] << kEnds[i];
    QSqlQuery q = data::exec(m_db,
                             QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM tocsz_pro_component WHERE foc_wbs_id = ? "
                                                "ORDER BY ") +
                                 data::storedOrder(),
                             {projectId});
    QList<ElementProgress> out;
    while (q.next()) {
        ElementProgress e;
        e.module = q.value(0).toString();
        e.component = q.value(1).toString();
        for (size_t i = 0; i < kWorks.size(); ++i) {
            // Values stay QVariant so a Null employee or end reaches registerLine unchanged; Unit
            // Testing (i = 2) reads columns 6 and 7.
            e.empids[i] = q.value(2 + 2 * static_cast<int>(i));
            e.ends[i] = q.value(3 + 2 * static_cast<int>(i));
        }
        out << e;
    }
    return out;
}

} // namespace wbs
