#pragma once

#include "estimation/cost/cost.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// What the costing screens read and write in the main database: the costing columns
// of project, the cost report row and the cost item master. Every statement binds its
// values. Failures throw data::DbError; the caller owns any transaction.
namespace cost {

struct CostItem
{
    QString description;
    Stored unitCost;
};

class CostStore
{
public:
    explicit CostStore(const QSqlDatabase& db) : m_db(db) {}

    // The project names, each once, sorted without regard to letter case; blank names
    // are left out.
    QStringList projectNames() const;
    // The identifier of the first project (in storage order) of that name.
    std::optional<QString> projectId(const QString& name) const;
    // The costing stored in the project's row; nothing when there is no such row.
    std::optional<StoredCosting> costing(const QString& projectId) const;
    // Stores the costing in the project's row; false when there is no such row.
    bool saveCosting(const QString& projectId, const SavedCosting& costing);
    // Writes the cost report row of the project, adding it when missing.
    void writeReportRow(const QString& projectId, const ReportRow& row);

    // The cost items in the order they were stored.
    QList<CostItem> items() const;
    QStringList itemDescriptions() const;
    // The unit cost of the item; nothing when there is no such item, an empty
    // value when the item has none.
    std::optional<Stored> unitCost(const QString& description) const;
    // Sets the unit cost of the item of that description (letter case aside), adding
    // the item when there is none.
    void saveItem(const QString& description, double unitCost);
    // Removes the item of that description; false when there is none.
    bool removeItem(const QString& description);

private:
    QSqlDatabase m_db;
};

} // namespace cost
