#include "data/connection.h"

#include "data/query.h"
#include "data/server.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace data {
namespace {

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("veltrano-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

ConnectionHolder::ConnectionHolder(base::AppContext& context, QString path, DatabaseKind kind)
    : m_context(context), m_path(std::move(path)), m_kind(kind), m_name(uniqueConnectionName())
{
}

ConnectionHolder::~ConnectionHolder()
{
    close();
    if (m_db.isValid()) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QString ConnectionHolder::whyNot() const
{
    if (m_failure.isEmpty())
        return {};
    const QString where =
        m_context.server().isEmpty() ? QDir::toNativeSeparators(m_path) : m_context.server();
    return QStringLiteral("\n") + where + QStringLiteral(": ") + m_failure;
}

bool ConnectionHolder::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void ConnectionHolder::close()
{
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

QSqlDatabase& ConnectionHolder::connection()
{
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(m_context.server().isEmpty() ? QStringLiteral("QSQLITE")
                                                                      : QStringLiteral("QPSQL"),
                                         m_name);
    return m_db;
}

bool ConnectionHolder::reopen()
{
    close();
    m_failure.clear();
    // The place may have changed since the connection was made.
    const bool onServer = !m_context.server().isEmpty();
    if (m_db.isValid() && (engineOf(m_db) == Engine::PostgreSQL) != onServer) {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    return onServer ? reopenOnServer() : reopenFile();
}

bool ConnectionHolder::reopenOnServer()
{
    QString why;
    const auto address = ServerAddress::parse(m_context.server(), &why);
    if (!address) {
        m_failure = why;
        return false;
    }
    QSqlDatabase& db = connection();
    setServer(db, *address, m_context.serverPassword());
    if (!db.open()) {
        m_failure = db.lastError().databaseText().trimmed();
        if (m_failure.isEmpty())
            m_failure = db.lastError().text().trimmed();
        return false;
    }
    try {
        if (!holdsSchema(db, m_kind)) {
            m_failure = QStringLiteral("the server database holds no Veltrano database (make "
                                       "it with veltrano-db create --server)");
            db.close();
            return false;
        }
        upgradeIfOlder(db, m_kind);
        // The report connection finds the staging tables by their plain names.
        if (m_kind == DatabaseKind::Report)
            exec(db, QStringLiteral("SET search_path = ") + AttachedReport::reportSchema() +
                         QStringLiteral(", public"));
    } catch (const DbError& e) {
        m_failure = e.message();
        db.close();
        return false;
    }
    return true;
}

bool ConnectionHolder::reopenFile()
{
    QSqlDatabase& db = connection();
    // The file must exist: SQLite would otherwise create an empty one. mode=rw in the
    // URI keeps it from doing so even if the file vanishes in between.
    if (!QFileInfo(m_path).isFile()) {
        m_failure = QStringLiteral("the file does not exist");
        return false;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        m_failure = db.lastError().text().trimmed();
        return false;
    }
    try {
        if (!holdsSchema(db, m_kind)) {
            m_failure = QStringLiteral("the file holds no Veltrano database");
            db.close();
            return false;
        }
        upgradeIfOlder(db, m_kind);
        // Pages are read through a memory map of the file rather than copied by a
        // system call each: a list of 100,000 projects reads its pages straight from
        // the operating system's cache. The map only reserves address space.
        exec(db, QStringLiteral("PRAGMA mmap_size = 268435456"));
    } catch (const DbError& e) {
        // Not a database, unreadable, locked, read-only or newer than this program.
        const QString plain = plainWords(e.message());
        m_failure = plain.isEmpty() ? e.message()
                                    : plain + QStringLiteral(" (") + e.message() + QLatin1Char(')');
        db.close();
        return false;
    }
    return true;
}

Timeconnectionclass::Timeconnectionclass(base::AppContext& context)
    : ConnectionHolder(context, context.mainDatabasePath(), DatabaseKind::Main)
{
}

void Timeconnectionclass::Conopen()
{
    if (reopen())
        return;
    // The server's wording only where a server is in use: on the files it would send
    // the user looking for a server that does not exist.
    m_context.messages().info(
        (m_context.server().isEmpty()
             ? QStringLiteral("The main database could not be opened.")
             : QStringLiteral("Database Server may not be Running or Wrong Parameters for "
                              "UserId,PassWord or Service")) +
            whyNot(),
        QStringLiteral("Information"));
    m_context.endProgram(1);
}

AccessClass::AccessClass(base::AppContext& context)
    : ConnectionHolder(context, context.reportDatabasePath(), DatabaseKind::Report)
{
}

void AccessClass::Conopen()
{
    if (reopen())
        return;
    m_context.messages().info(
        (m_context.server().isEmpty()
             ? QStringLiteral("The report database could not be opened.")
             : QStringLiteral("Data base server may be not running or wrong parameters for "
                              "user id,password or service")) +
            whyNot(),
        QStringLiteral("Information"));
}

} // namespace data
