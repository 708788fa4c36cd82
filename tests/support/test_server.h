#pragma once

#include "data/server.h"

#include <QSqlDatabase>
#include <QString>

namespace testing_support {

// A database of its own on the test run's PostgreSQL cluster (its socket folder in
// VELTRANO_TEST_PGHOST, set by scripts/test), made empty for one test and dropped at
// its end, with an open connection to it. available() is false, saying why, when no
// cluster was started.
class ServerDatabase
{
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    bool available() const { return m_db.isOpen(); }
    const QString& whyNot() const { return m_whyNot; }
    QSqlDatabase& db() { return m_db; }
    const data::ServerAddress& address() const { return m_address; }
    // Another connection to the same database, for a test of two at once.
    QSqlDatabase connect(const QString& name);

private:
    data::ServerAddress m_address;
    QString m_name;
    QSqlDatabase m_db;
    QString m_whyNot;
};

} // namespace testing_support
