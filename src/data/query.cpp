#include "data/query.h"
#include "data/row.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

namespace data {
namespace {

[[noreturn]] void fail(const QString& what, const QSqlError& error)
{
    const QString detail = error.text().trimmed();
    throw DbError((detail.isEmpty() ? what : detail).toStdString());
}

// The value as it is bound. A text without characters is the empty text even when
// the QString behind it was never given one: the driver would bind such a QString as
// Null. A Null is asked for by a null QVariant (QVariant() or QVariant(QMetaType)).
QVariant bound(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && !v.isNull() && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

} // namespace

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    if (!db.isOpen())
        throw DbError("The database connection is not open.");
    QSqlQuery q(db);
    // A file's rows are read as they are stepped through. A server's forward-only
    // result comes a row at a time and is lost when the connection runs another
    // statement, as a store does inside a loop over rows or between the parts of a
    // long list: its rows are taken whole when the statement runs.
    q.setForwardOnly(db.driverName() != QLatin1String("QPSQL"));
    // A server prepares only statements that read or change rows; one without values
    // to bind goes as it is.
    if (binds.isEmpty() && db.driverName() == QLatin1String("QPSQL")) {
        if (!q.exec(sql))
            fail(QStringLiteral("Cannot run: ") + sql, q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        fail(QStringLiteral("Cannot prepare: ") + sql, q.lastError());
    for (const QVariant& v : binds)
        q.addBindValue(bound(v));
    if (!q.exec())
        fail(QStringLiteral("Cannot run: ") + sql, q.lastError());
    return q;
}

QSqlQuery prepare(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text().toStdString());
    return q;
}

void run(QSqlQuery& statement, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i)
        statement.bindValue(i, bound(binds[i]));
    if (!statement.exec())
        throw DbError(statement.lastError().text().toStdString());
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

QStringList column(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(db, sql, binds);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList distinctValues(const QSqlDatabase& db, const QString& table, const QString& columnName,
                           const QString& where, const QVariantList& binds, bool skipBlank)
{
    const QString col = identifier(columnName);
    QString sql = QStringLiteral("SELECT ") + col + QStringLiteral(" FROM ") + identifier(table);
    QStringList conditions;
    if (!where.isEmpty())
        conditions << QStringLiteral("(") + where + QStringLiteral(")");
    if (skipBlank)
        conditions << col + QStringLiteral(" IS NOT NULL AND ") + col + QStringLiteral(" <> ''");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" GROUP BY ") + col + QStringLiteral(" ORDER BY MIN(rowid)");
    return column(db, sql, binds);
}

namespace {

// SQLite's NOCASE: only the ASCII letters have a case.
constexpr char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

size_t DistinctReader::CaseHash::operator()(const QString& text) const
{
    size_t h = 1469598103934665603ull;
    for (const QChar c : text)
        h = (h ^ (everyLetter ? c.toCaseFolded().unicode() : foldAscii(c.unicode()))) *
            1099511628211ull;
    return h;
}

bool DistinctReader::CaseEqual::operator()(const QString& a, const QString& b) const
{
    if (everyLetter)
        return a.compare(b, Qt::CaseInsensitive) == 0;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldAscii(a[i].unicode()) != foldAscii(b[i].unicode()))
            return false;
    return true;
}

DistinctReader::DistinctReader(const QSqlDatabase& db, const QString& table,
                               const QString& columnName, bool skipBlank)
    : m_connection(db.connectionName()),
      m_seen(0, CaseHash{db.driverName() == QLatin1String("QPSQL")},
             CaseEqual{db.driverName() == QLatin1String("QPSQL")})
{
    const QString col = identifier(columnName);
    const QString order = storedOrder();
    const QString select =
        QStringLiteral("SELECT ") + order + QStringLiteral(", ") + col + QStringLiteral(" FROM ") +
        identifier(table) + QStringLiteral(" WHERE ") +
        (skipBlank ? col + QStringLiteral(" IS NOT NULL AND ") + col + QStringLiteral(" <> '' AND ")
                   : QString());
    const QString tail = QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT ?");
    m_firstSql = select + QStringLiteral("1 = 1") + tail;
    m_sql = select + order + QStringLiteral(" > ?") + tail;
}

QStringList DistinctReader::next(qsizetype count)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QStringList out;
    while (!m_end && out.size() < count) {
        // Rows are read in parts a little larger than the values still wanted, since
        // some rows repeat a value already listed.
        const qsizetype wanted = std::min<qsizetype>(count - out.size(), 1 << 20);
        const qsizetype part = wanted + wanted / 4 + 16;
        const bool first = !m_after.isValid();
        QSqlQuery q = first ? exec(db, m_firstSql, {part}) : exec(db, m_sql, {m_after, part});
        qsizetype rows = 0;
        while (out.size() < count && q.next()) {
            ++rows;
            m_after = q.value(0);
            const QVariant value = q.value(1);
            if (value.isNull()) {
                if (!std::exchange(m_seenNull, true))
                    out << QString();
                continue;
            }
            QString text = value.toString();
            if (m_seen.insert(text).second)
                out << std::move(text);
        }
        if (out.size() < count && rows < part)
            m_end = true;
    }
    return out;
}

QString identifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(("Not a plain table or column name: " + name).toStdString());
    return name;
}

namespace {

// The depth of the transactions open on a connection travels with its driver, which
// lives as long as the connection, so that nested scopes anywhere find it.
const char* const kDepthProperty = "veltranoTransactionDepth";

void setOpenDepth(const QSqlDatabase& db, int depth)
{
    if (QSqlDriver* driver = db.driver())
        driver->setProperty(kDepthProperty, depth);
}

} // namespace

int Transaction::openDepth(const QSqlDatabase& db)
{
    const QSqlDriver* driver = db.driver();
    return driver ? driver->property(kDepthProperty).toInt() : 0;
}

QString plainWords(const QString& databaseMessage)
{
    const struct
    {
        const char* wording;
        const char* plain;
    } known[] = {
        {"database is locked",
         "Another program is using the database, so nothing could be saved. What you typed "
         "is kept: try again in a moment."},
        {"database table is locked",
         "Another program is using the database, so nothing could be saved. What you typed "
         "is kept: try again in a moment."},
        {"readonly database",
         "The database file cannot be written: it is read-only, or its folder is."},
        {"database or disk is full", "The disk that holds the database is full."},
        {"disk I/O error", "The database file could not be read or written (a disk error)."},
        {"file is not a database", "The database file is damaged or is no database."},
        {"database disk image is malformed", "The database file is damaged."},
        {"permission denied",
         "You may not change this: only members of veltrano_admin maintain the reference "
         "data, the employees and the company record. Nothing was changed."},
        {"row-level security",
         "You may book and change only your own timesheet: the rows of the employee whose "
         "user id you signed in with. Nothing was changed."},
        {"deadlock detected",
         "Someone else was saving the same rows at the same moment, so nothing was saved. "
         "What you typed is kept: try again."},
    };
    for (const auto& k : known)
        if (databaseMessage.contains(QLatin1String(k.wording), Qt::CaseInsensitive))
            return QString::fromLatin1(k.plain);
    return {};
}

QString fileFailureWords(const QString& databaseMessage)
{
    if (databaseMessage.contains(QLatin1String("is locked"), Qt::CaseInsensitive))
        return QStringLiteral("the database is locked: another program is writing to it. "
                              "Nothing was changed; try again when it has finished.");
    const QString plain = plainWords(databaseMessage);
    if (!plain.isEmpty())
        return plain;
    QString text = databaseMessage;
    for (const char* driverWords :
         {"Unable to fetch row", "Unable to execute statement", "Unable to begin transaction",
          "Unable to commit transaction", "Error opening database"})
        text.remove(QLatin1String(driverWords));
    return text.simplified();
}

bool sameText(const QSqlDatabase& db, const QString& a, const QString& b)
{
    if (db.driverName() == QLatin1String("QPSQL"))
        return scalar(db, QStringLiteral("SELECT CAST(? AS citext) = CAST(? AS citext)"), {a, b})
            .toBool();
    return scalar(db, QStringLiteral("SELECT ? = ? COLLATE NOCASE"), {a, b}).toInt() == 1;
}

AttachedReport::AttachedReport(const QSqlDatabase& main, const QSqlDatabase& report) : m_main(main)
{
    // A server holds the report schema in the same database.
    if (m_main.driverName() == QLatin1String("QPSQL"))
        return;
    exec(m_main, QStringLiteral("ATTACH DATABASE ? AS ") + reportSchema(), {report.databaseName()});
}

AttachedReport::~AttachedReport()
{
    if (m_main.driverName() == QLatin1String("QPSQL"))
        return;
    QSqlQuery q(m_main);
    q.exec(QStringLiteral("DETACH DATABASE ") + reportSchema());
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    if (!m_db.isOpen())
        throw DbError("The database connection is not open.");
    m_depth = openDepth(m_db);
    if (m_depth == 0) {
        // A file's transaction takes the write lock when it begins, so that the busy
        // wait of the connection applies: a deferred one would fail at its first write,
        // at once, while another program holds the lock. A server locks row by row.
        exec(m_db, m_db.driverName() == QLatin1String("QPSQL") ? QStringLiteral("BEGIN")
                                                               : QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        exec(m_db, QStringLiteral("SAVEPOINT ") + savepoint());
    }
    setOpenDepth(m_db, m_depth + 1);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    // Failures are not reported here: the statement that failed has thrown already,
    // and a rollback that cannot run leaves nothing to undo.
    if (m_depth == 0) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint());
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint());
    }
    end();
}

void Transaction::commit()
{
    if (m_done)
        throw DbError("The transaction has already ended.");
    if (openDepth(m_db) != m_depth + 1)
        throw DbError("A transaction cannot end while one opened inside it is still open.");
    if (m_depth == 0) {
        exec(m_db, QStringLiteral("COMMIT"));
    } else {
        exec(m_db, QStringLiteral("RELEASE SAVEPOINT ") + savepoint());
    }
    end();
}

QString Transaction::savepoint() const
{
    return QStringLiteral("veltrano_%1").arg(m_depth);
}

void Transaction::end()
{
    m_done = true;
    setOpenDepth(m_db, m_depth);
}

} // namespace data
