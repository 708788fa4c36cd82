#include "refdata/task_master_store.h"

#include "data/query.h"

namespace refdata {
namespace {

const QString kTable = QStringLiteral("tocsz_task_master");

QString columnOf(Level level)
{
    switch (level) {
    case Level::Type:
        return QStringLiteral("foc_sz_prjtype");
    case Level::Phase:
        return QStringLiteral("foc_sz_phase");
    case Level::Task:
        break;
    }
    return QStringLiteral("foc_sz_task");
}

// Text as bound: an absent selection is the empty text, never Null, so that the rows
// stored while the table was empty are found again.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// The condition that restricts a level to its type (and phase), with its values.
QString parentCondition(Level level, const QString& type, const QString& phase, QVariantList& binds)
{
    if (level == Level::Type)
        return {};
    binds << text(type);
    if (level == Level::Phase)
        return QStringLiteral("foc_sz_prjtype = ?");
    binds << text(phase);
    return QStringLiteral("foc_sz_prjtype = ? AND foc_sz_phase = ?");
}

} // namespace

QStringList TaskMasterStore::values(Level level, const QString& type, const QString& phase) const
{
    QVariantList binds;
    const QString where = parentCondition(level, type, phase, binds);
    // Blank values are listed too: a row stored while the table was empty carries an
    // empty type, and its phases must stay reachable.
    return data::distinctValues(m_db, kTable, columnOf(level), where, binds, false);
}

bool TaskMasterStore::exists(Level level, const QString& type, const QString& phase,
                             const QString& value) const
{
    QVariantList binds;
    QString where = parentCondition(level, type, phase, binds);
    if (!where.isEmpty())
        where += QStringLiteral(" AND ");
    where += columnOf(level) + QStringLiteral(" = ?");
    binds << text(value);
    return data::scalar(
               m_db, QStringLiteral("SELECT count(*) FROM tocsz_task_master WHERE ") + where, binds)
               .toInt() > 0;
}

void TaskMasterStore::add(Level level, const QString& type, const QString& phase,
                          const QString& value)
{
    QVariantList row;
    switch (level) {
    case Level::Type:
        row = {text(value), kFirstPhase, kFirstTask};
        break;
    case Level::Phase:
        row = {text(type), text(value), kFirstTask};
        break;
    case Level::Task:
        row = {text(type), text(phase), text(value)};
        break;
    }
    data::exec(m_db,
               QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, "
                              "foc_sz_task) VALUES (?, ?, ?)"),
               row);
}

} // namespace refdata
