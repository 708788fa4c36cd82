#include "data/connection.h"

#include "data/query.h"

#include <QAtomicInt>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QSqlQuery>
#include <QUrl>

namespace data {
namespace {

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("veltrano-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

void ListTarget::clear()
{
    if (m_combo)
        m_combo->clear();
    if (m_list)
        m_list->clear();
}

void ListTarget::add(const QString& text)
{
    if (m_combo)
        m_combo->addItem(text);
    if (m_list)
        m_list->addItem(text);
}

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

bool ConnectionHolder::isOpen() const { return m_db.isValid() && m_db.isOpen(); }

void ConnectionHolder::close()
{
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
}

QSqlDatabase& ConnectionHolder::connection()
{
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    return m_db;
}

bool ConnectionHolder::reopen()
{
    QSqlDatabase& db = connection();
    close();
    // The file must exist: SQLite would otherwise create an empty one. mode=rw in the
    // URI keeps it from doing so even if the file vanishes in between.
    if (!QFileInfo(m_path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return false;
    try {
        if (!holdsSchema(db, m_kind)) {
            db.close();
            return false;
        }
        upgradeIfOlder(db, m_kind);
    } catch (const DbError&) {
        db.close(); // not a database, or unreadable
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
    m_context.messages().info(
        QStringLiteral("Database Server may not be Running or Wrong Parameters for "
                       "UserId,PassWord or Service"),
        QStringLiteral("Information"));
    m_context.endProgram(1);
}

void Timeconnectionclass::fillList(ListTarget cbo, const QString& sql, bool addNew)
{
    // Errors show the database's description; whatever was added so far stays.
    try {
        QSqlQuery q = exec(cn(), sql);
        cbo.clear();
        if (addNew)
            cbo.add(QStringLiteral("Add New"));
        while (q.next())
            cbo.add(q.value(0).toString());
    } catch (const DbError& e) {
        m_context.messages().info(e.message());
    }
}

void Timeconnectionclass::projectnames_list(ListTarget cbo, const QString& want)
{
    fillList(cbo, QStringLiteral("SELECT foc_sz_project_name FROM project ORDER BY rowid"),
             want.isEmpty());
}

void Timeconnectionclass::Phasenames(ListTarget cbo, const QString& /*want*/)
{
    try {
        const QStringList phases = distinctValues(cn(), QStringLiteral("tocsz_task_master"),
                                                  QStringLiteral("foc_sz_phase"),
                                                  QStringLiteral("foc_sz_prjtype = ?"),
                                                  {QStringLiteral("SDP")});
        cbo.clear();
        for (const QString& phase : phases)
            cbo.add(phase);
    } catch (const DbError& e) {
        m_context.messages().info(e.message());
    }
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
        QStringLiteral("Data base server may be not running or wrong parameters for user "
                       "id,password or service"),
        QStringLiteral("Information"));
}

} // namespace data
