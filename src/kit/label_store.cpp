/*
 * Runs one query over drk_labels, sorted by data::storedOrder(), and returns each row as a pair of
 * old caption (column 0) and new caption (column 1).
 */
#include "kit/label_store.h"

#include "data/query.h"
#include "data/row.h"

#include <QSqlQuery>

namespace kit {

QList<QPair<QString, QString>> LabelStore::labels() const
{
    QSqlQuery q = data::exec(m_db, QStringLiteral("SELECT drk_old_label, drk_new_label FROM "
                                                  "drk_labels ORDER BY ") +
                                       data::storedOrder());
    QList<QPair<QString, QString>> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace kit
