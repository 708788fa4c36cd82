/*
 * Reads and writes the Intermediate COCOMO record of a project, one row per project in
 * tocsz_cocomo1 keyed by the project identifier. It also turns stored records into the inputs that
 * fitting the constants needs. record and saveRecord walk the driver columns in the order
 * drivers() gives them, so the ratings array and the columns stay aligned. calibrationProjects
 * reads each kept project back through record, writeImportedRecords adds rows in bulk for projects
 * brought in from a history file, and writeProjectFigures passes the effort, as person-months, to
 * the shared project results writer.
 */
#include "estimation/cocomo/cocomo_store.h"

#include "data/bulk_insert.h"
#include "data/query.h"
#include "data/row.h"
#include "estimation/common/effort.h"
#include "estimation/common/project_results.h"

#include <QSqlQuery>

namespace cocomo {
namespace {

const QString kTable = QStringLiteral("tocsz_cocomo1");

// The key that selects a project's single record: its identifier in foc_sz_prjno.
data::Row::Key recordKey(const QString& projectId)
{
    return {{QStringLiteral("foc_sz_prjno"), projectId}};
}

} // namespace

bool CocomoStore::projectExists(const QString& projectId) const
{
    return data::scalar(m_db,
                        QStringLiteral("SELECT count(*) FROM project WHERE "
                                       "foc_sz_project_id = ?"),
                        {projectId})
               .toInt() > 0;
}

std::optional<Record> CocomoStore::record(const QString& projectId) const
{
    const auto row = data::Row::find(m_db, kTable, recordKey(projectId));
    if (!row)
        return std::nullopt;
    Record r;
    r.loc = row->value(QStringLiteral("foc_sz_loc"));
    r.mode = row->value(QStringLiteral("foc_sz_prj_type")).toString();
    // Rating i comes from the column of driver i, so the array follows the order of drivers()
    // whatever the column names are.
    for (int i = 0; i < kDriverCount; ++i)
        r.ratings[size_t(i)] =
            row->value(QString::fromLatin1(drivers()[size_t(i)].column)).toString();
    r.effort = row->value(QStringLiteral("foc_sz_effort"));
    r.coefficient = row->value(QStringLiteral("foc_sz_coefficient"));
    return r;
}

void CocomoStore::saveRecord(const QString& projectId, const Record& r)
{
    // Looks the row up by key and adds it only when missing, so saving the same project twice
    // updates one record.
    data::Row row = data::Row::findOrAdd(m_db, kTable, recordKey(projectId));
    row.set(QStringLiteral("foc_sz_loc"), r.loc).set(QStringLiteral("foc_sz_prj_type"), r.mode);
    for (int i = 0; i < kDriverCount; ++i)
        row.set(QString::fromLatin1(drivers()[size_t(i)].column), r.ratings[size_t(i)]);
    row.set(QStringLiteral("foc_sz_effort"), r.effort)
        .set(QStringLiteral("foc_sz_coefficient"), r.coefficient);
    row.store();
}

QList<history::CocomoProject>
CocomoStore::calibrationProjects(const QList<history::CompletedProject>& history) const
{
    QList<history::CocomoProject> out;
    for (const history::CompletedProject& p : history) {
        // Only projects estimated with this technique and with a positive actual effort count;
        // zero days would give an effort of 0 to fit.
        if (p.technique != QLatin1String("COCOMO-I") || p.actualDays <= 0)
            continue;
        const auto r = record(p.id);
        if (!r)
            continue;
        const auto mode = modeFromName(r->mode);
        const double loc = r->loc.toDouble();
        // An unknown mode text, or a size of 0 or less (a Null size reads 0), leaves the project
        // out.
        if (!mode || loc <= 0)
            continue;
        // Size goes in as thousands of lines and effort as person-months: 12,000 lines and 250
        // actual days give 12 and 250 / 20.83 ≈ 12.0.
        out << history::CocomoProject{*mode, loc / 1000, adjustmentFactor(r->ratings),
                                      p.actualDays / estimation::personMonthsToDays(1)};
    }
    return out;
}

void writeImportedRecords(const QSqlDatabase& db, const QList<ImportedRecord>& records)
{
    QStringList columns{QStringLiteral("foc_sz_prjno"), QStringLiteral("foc_sz_loc"),
                        QStringLiteral("foc_sz_prj_type")};
    for (const Driver& d : drivers())
        columns << QString::fromLatin1(d.column);
    data::BulkInsert rows(db, kTable, columns);
    for (const ImportedRecord& r : records) {
        // The mode is stored as its name text, the same form that record later parses with
        // modeFromName.
        QVariantList values{r.projectId, r.loc, modeName(r.mode)};
        for (const QString& rating : r.ratings)
            values << (rating.isEmpty() ? QVariant() : QVariant(rating));
        rows.add(values);
    }
    rows.flush();
}

bool CocomoStore::writeProjectFigures(const QString& projectId, double effort,
                                      std::optional<double> pdPerFp,
                                      std::optional<double> equivalentFp)
{
    // The effort is tagged as person-months; pdPerFp and equivalentFp pass through as given, with
    // none meaning not given.
    return estimation::writeProjectResults(m_db, projectId,
                                           {.effort = estimation::Effort::months(effort),
                                            .perDaysPerFp = pdPerFp,
                                            .equivalentFp = equivalentFp});
}

} // namespace cocomo
