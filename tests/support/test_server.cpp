/*
 * Gives each test its own database on the PostgreSQL cluster named by VELTRANO_TEST_PGHOST. The
 * constructor creates a uniquely named database through a short-lived connection to the
 * maintenance database, then opens a lasting connection to it. The destructor closes that
 * connection and drops the database. One atomic counter keeps every connection and database name
 * distinct within the process, and the process id keeps names apart across test executables. When
 * the host is unset or creation fails, the reason stays in m_whyNot and the lasting connection is
 * not opened.
 */
#include "support/test_server.h"

#include "data/query.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace testing_support {
namespace {

QAtomicInt counter;

// Runs one statement on the cluster's maintenance database.
bool onCluster(const data::ServerAddress& address, const QString& sql, QString* error)
{
    data::ServerAddress admin = address;
    // CREATE and DROP DATABASE must run from another database, because PostgreSQL cannot drop the
    // one a session is connected to.
    admin.database = QStringLiteral("postgres");
    const QString name = QStringLiteral("test-cluster-%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase db = data::openServer(admin, name, error);
        if (db.isOpen()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

ServerDatabase::ServerDatabase()
{
    const QString host = qEnvironmentVariable("VELTRANO_TEST_PGHOST");
    if (host.isEmpty()) {
        m_whyNot = QStringLiteral("no test cluster: scripts/test starts one and sets "
                                  "VELTRANO_TEST_PGHOST");
        return;
    }
    m_address.host = host;
    m_address.user = QStringLiteral("postgres");
    m_address.database = QStringLiteral("veltrano_test_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(counter.fetchAndAddRelaxed(1));
    if (!onCluster(m_address, QStringLiteral("CREATE DATABASE ") + m_address.database, &m_whyNot))
        return;
    m_name = QStringLiteral("test-server-%1").arg(counter.fetchAndAddRelaxed(1));
    m_db = data::openServer(m_address, m_name, &m_whyNot);
}

QSqlDatabase ServerDatabase::connect(const QString& name)
{
    QString error;
    return data::openServer(m_address, name, &error);
}

ServerDatabase::~ServerDatabase()
{
    if (!m_name.isEmpty()) {
        m_db.close();
        // Dropping the handle before removeDatabase leaves no copy still using the connection.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // The database name is only set once a host was found, so this also runs when CREATE failed,
    // which IF EXISTS tolerates. FORCE ends other sessions still open on it, such as those from
    // connect().
    if (!m_address.database.isEmpty() && !m_address.host.isEmpty())
        onCluster(m_address,
                  QStringLiteral("DROP DATABASE IF EXISTS ") + m_address.database +
                      QStringLiteral(" WITH (FORCE)"),
                  nullptr);
}

} // namespace testing_support
