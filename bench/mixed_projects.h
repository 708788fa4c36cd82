#pragma once

#include <QSqlDatabase>

namespace bench_support {

// What a Mk II project of the mixed register holds: one transaction, or three
// transactions with their technical complexity ratings.
enum class Mk2Rows
{
    OneTransaction,
    ThreeRatedTransactions
};

// `n` projects in `db`, one technique after the other, each with its result rows.
void fillMixedProjects(const QSqlDatabase& db, int n, Mk2Rows mk2);

} // namespace bench_support
