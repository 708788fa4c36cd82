/*
 * Holds the SQL of the test units screen, always binding values as parameters and reading Null
 * back through stored. Each lookup by name orders by data::storedOrder and takes one row, so
 * duplicates resolve to the first stored entry. A project's record is one row of tocsz_tstpts
 * keyed by project id, and its ten test slots map to column pairs matched by index. The report
 * database functions read the staged size and rebuild the summary lines that printing uses.
 */
#include "estimation/testunits/testunits_store.h"

#include "data/query.h"
#include "data/row.h"

#include <QSqlQuery>

namespace testunits {
namespace {

const QString kRecord = QStringLiteral("tocsz_tstpts");
const QString kProjectColumn = QStringLiteral("foc_sz_project_id");

// Index i of this array and of kWeightColumns name the same slot, and record and save pair them by
// index, so both arrays must keep the same order.
const char* const kNameColumns[kSlots] = {
    "foc_ut_desc", "foc_it_desc",  "foc_st_desc",  "foc_at_desc", "foc_ldt_desc",
    "foc_pt_desc", "foc_stt_desc", "foc_eet_desc", "foc_ft_desc", "foc_nt_desc"};
const char* const kWeightColumns[kSlots] = {
    "foc_sz_utwt", "foc_sz_itwt",  "foc_sz_stwt",  "foc_sz_atwt", "foc_sz_ldtwt",
    "foc_sz_ptwt", "foc_sz_sttwt", "foc_sz_eetwt", "foc_sz_ftwt", "foc_sz_ntwt"};

// Null reads back as an invalid QVariant, so that "as stored" keeps Null apart from 0.
QVariant stored(const QVariant& v)
{
    return v.isNull() ? QVariant() : v;
}

} // namespace

QStringList TestUnitsStore::projectNames() const
{
    // In the order of the index on the name, which ignores letter case as every text
    // compare of the database does; names alike keep their stored order.
    return data::column(m_db, QStringLiteral("SELECT foc_sz_project_name FROM project "
                                             "ORDER BY foc_sz_project_name, ") +
                                  data::storedOrder());
}

// The name is bound as a parameter, and duplicate names give the first by stored order.
std::optional<ProjectHeader> TestUnitsStore::project(const QString& name) const
{
    QSqlQuery q =
        data::exec(m_db,
                   QStringLiteral("SELECT foc_sz_project_id, foc_et_est_tech FROM project "
                                  "WHERE foc_sz_project_name = ? ORDER BY ") +
                       data::storedOrder() + QStringLiteral(" LIMIT 1"),
                   {name});
    if (!q.next())
        return std::nullopt;
    return ProjectHeader{q.value(0).toString(), q.value(1).toString()};
}

// Kept in stored order with no sorting, and likewise for languages.
QStringList TestUnitsStore::applicationTypes() const
{
    return data::column(m_db, QStringLiteral("SELECT foc_sz_aptype FROM tocsz_aptypes ORDER BY ") +
                                  data::storedOrder());
}

QStringList TestUnitsStore::languages() const
{
    return data::column(m_db, QStringLiteral("SELECT foc_sz_lang FROM tocsz_langs ORDER BY ") +
                                  data::storedOrder());
}

// Table and column names cannot be bound, so they are placed in the text through data::identifier.
// Only the looked-up name is bound. No row gives nothing, and a Null weight gives an invalid
// QVariant.
std::optional<QVariant> TestUnitsStore::weightOf(const QString& table, const QString& nameColumn,
                                                 const QString& weightColumn,
                                                 const QString& name) const
{
    QSqlQuery q = data::exec(m_db,
                             (QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY ") +
                              data::storedOrder() + QStringLiteral(" LIMIT 1"))
                                 .arg(data::identifier(weightColumn), data::identifier(table),
                                      data::identifier(nameColumn)),
                             {name});
    if (!q.next())
        return std::nullopt;
    return stored(q.value(0));
}

std::optional<QVariant> TestUnitsStore::applicationWeight(const QString& name) const
{
    return weightOf(QStringLiteral("tocsz_aptypes"), QStringLiteral("foc_sz_aptype"),
                    QStringLiteral("foc_sz_apwt"), name);
}

std::optional<QVariant> TestUnitsStore::languageWeight(const QString& name) const
{
    return weightOf(QStringLiteral("tocsz_langs"), QStringLiteral("foc_sz_lang"),
                    QStringLiteral("foc_sz_langwt"), name);
}

QList<DefaultTest> TestUnitsStore::defaultTests() const
{
    // "Tools" is compared exactly, as the list has always done; a "tools" row is a test.
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT foc_sz_test, foc_sz_tstwt FROM "
                                                  "tocsz_tstwts ORDER BY ") +
                                       data::storedOrder());
    QList<DefaultTest> out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Case-sensitive C++ compare, so only a row named exactly "Tools" is left out.
        if (name != kTools)
            out << DefaultTest{name, stored(q.value(1))};
    }
    return out;
}

// This lookup uses the SQL compare of weightOf, unlike the exact C++ compare in defaultTests.
std::optional<QVariant> TestUnitsStore::toolsWeight() const
{
    return weightOf(QStringLiteral("tocsz_tstwts"), QStringLiteral("foc_sz_test"),
                    QStringLiteral("foc_sz_tstwt"), kTools);
}

std::optional<Record> TestUnitsStore::record(const QString& projectId) const
{
    // Looks up the single record by project id and returns nothing when the project has none.
    const std::optional<data::Row> row =
        data::Row::find(m_db, kRecord, {{kProjectColumn, projectId}});
    if (!row)
        return std::nullopt;
    auto v = [&](const char* column) { return stored(row->value(QString::fromLatin1(column))); };
    Record r;
    r.size = v("foc_sz_size");
    r.tech = v("foc_sz_tech");
    r.aptype = v("foc_sz_aptype");
    r.apwt = v("foc_sz_apwt");
    r.lang = v("foc_sz_lang");
    r.langwt = v("foc_sz_langwt");
    r.convfactor = v("foc_sz_convfactor");
    r.vaf = v("foc_sz_vaf");
    r.tstpts = v("foc_sz_tstpts");
    for (size_t i = 0; i < kSlots; ++i) {
        r.names[i] = v(kNameColumns[i]);
        r.weights[i] = v(kWeightColumns[i]);
    }
    // A Null or 0 flag reads as false.
    r.tools = v("foc_sz_tools").toInt() != 0;
    r.toolswt = v("foc_sz_toolswt");
    r.productivity = v("foc_sz_productivity");
    r.effort = v("foc_sz_effort");
    return r;
}

void TestUnitsStore::save(const QString& projectId, const Record& r)
{
    // The row is created if missing, but its values reach the database only at store.
    data::Row row = data::Row::findOrAdd(m_db, kRecord, {{kProjectColumn, projectId}});
    row.set(QStringLiteral("foc_sz_size"), r.size)
        .set(QStringLiteral("foc_sz_tech"), r.tech)
        .set(QStringLiteral("foc_sz_aptype"), r.aptype)
        .set(QStringLiteral("foc_sz_apwt"), r.apwt)
        .set(QStringLiteral("foc_sz_lang"), r.lang)
        .set(QStringLiteral("foc_sz_langwt"), r.langwt)
        .set(QStringLiteral("foc_sz_convfactor"), r.convfactor)
        .set(QStringLiteral("foc_sz_vaf"), r.vaf)
        .set(QStringLiteral("foc_sz_tstpts"), r.tstpts)
        .set(QStringLiteral("foc_sz_tools"), r.tools ? 1 : 0)
        .set(QStringLiteral("foc_sz_toolswt"), r.toolswt)
        .set(QStringLiteral("foc_sz_productivity"), r.productivity)
        .set(QStringLiteral("foc_sz_effort"), r.effort);
    for (size_t i = 0; i < kSlots; ++i) {
        row.set(QString::fromLatin1(kNameColumns[i]), r.names[i]);
        row.set(QString::fromLatin1(kWeightColumns[i]), r.weights[i]);
    }
    row.store();
}

std::optional<QVariant> stagedSize(const QSqlDatabase& report, const QString& projectId)
{
    // Reads the first staged row for the project in the report database.
    QSqlQuery q = data::exec(report,
                             QStringLiteral("SELECT focsz_size FROM report_estimationdata WHERE "
                                            "focsz_prjid = ? ORDER BY ") +
                                 data::storedOrder() + QStringLiteral(" LIMIT 1"),
                             {projectId});
    if (!q.next())
        return std::nullopt;
    return stored(q.value(0));
}

void clearSummary(const QSqlDatabase& report)
{
    // Deletes every line, whatever project staged it.
    data::exec(report, QStringLiteral("DELETE FROM tocsz_tstptrep"));
}

void appendSummary(const QSqlDatabase& report, const QList<ReportLine>& lines)
{
    // Prepared once and run for each line with its three fields bound, in list order.
    QSqlQuery insert = data::prepare(
        report,
        QStringLiteral("INSERT INTO tocsz_tstptrep (field1, field2, field3) VALUES (?, ?, ?)"));
    for (const ReportLine& line : lines)
        data::run(insert, {line.field1, line.field2, line.field3});
}

} // namespace testunits
