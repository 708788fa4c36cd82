#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace kit {

// The organisation's own captions (drk_labels: old caption -> new caption). Throws
// data::DbError when the statement fails.
class LabelStore
{
public:
    explicit LabelStore(const QSqlDatabase& db) : m_db(db) {}

    // Every pair of old and new caption, in the order stored.
    QList<QPair<QString, QString>> labels() const;

private:
    QSqlDatabase m_db;
};

} // namespace kit
