#pragma once

#include "estimation/effdist/effdist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The stored distributions of tcdrk_eff_dist. Every method throws data::DbError when
// a statement fails.
namespace effdist {

class EffDistStore
{
public:
    explicit EffDistStore(const QSqlDatabase& main) : m_db(main) {}

    // The stored rows of a project in the order they were stored; person-days as
    // plain number text (a Null figure as the empty text).
    QList<PhaseRow> distribution(const QString& projectId) const;

    // Replaces the project's stored rows by `rows`, in their order, each with the
    // numeric value of its person-days text. The caller holds the transaction that
    // makes the delete and the inserts one change.
    void replace(const QString& projectId, const QList<PhaseRow>& rows);

private:
    QSqlDatabase m_db;
};

} // namespace effdist
