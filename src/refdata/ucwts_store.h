#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The names and weights of the use case factors, held in the one row of tocsz_ucwts.
namespace refdata {

struct FactorRow
{
    QString id;          // "T1" ... "T13", "E1" ... "E8"
    QString description; // as stored
    QVariant weight;     // as stored (Null when never set)
};

class UcwtsStore
{
public:
    explicit UcwtsStore(const QSqlDatabase& db) : m_db(db) {}

    // The 21 factors of the first row, technical ones first; nothing when the table
    // holds no row.
    std::optional<QList<FactorRow>> factors() const;

    // Writes one factor of the first row. False, and nothing written, for an id that
    // names no factor or when there is no row.
    bool write(const QString& id, const QString& description, double weight);

private:
    QSqlDatabase m_db;
};

} // namespace refdata
