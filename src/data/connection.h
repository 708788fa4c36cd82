#pragma once

#include "base/context.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace data {

// Owns one connection to one database file. Each screen owns its own holders and
// releases them when it closes; several holders may be open on the same file.
class ConnectionHolder
{
public:
    ConnectionHolder(const ConnectionHolder&) = delete;
    ConnectionHolder& operator=(const ConnectionHolder&) = delete;
    virtual ~ConnectionHolder();

    bool isOpen() const;
    void close();
    base::AppContext& context() const { return m_context; }

protected:
    ConnectionHolder(base::AppContext& context, QString path, DatabaseKind kind);

    // Closes the connection if open, then opens the file again, or the team database
    // when the context names one. Never creates a missing file. A file (or server
    // database) that opens but holds no database of this kind counts as a failure. An
    // older schema is upgraded in place. Returns false on failure.
    bool reopen();
    QSqlDatabase& connection();
    // After a failed reopen(): a second line naming the file and why it could not be
    // opened; empty otherwise.
    QString whyNot() const;

    base::AppContext& m_context;

private:
    QString m_path;
    DatabaseKind m_kind;
    QString m_name;
    QSqlDatabase m_db;
    QString m_failure; // why the last reopen() failed

    bool reopenFile();
    bool reopenOnServer();
};

// The main database (projects, estimates, master data).
class Timeconnectionclass : public ConnectionHolder
{
public:
    explicit Timeconnectionclass(base::AppContext& context);

    // (Re)opens the main database. When it cannot be opened the user is told so
    // and the program ends.
    void Conopen();
    QSqlDatabase& cn() { return connection(); }
};

// The report database (staging tables that report templates read).
class AccessClass : public ConnectionHolder
{
public:
    explicit AccessClass(base::AppContext& context);

    // (Re)opens the report database. When it cannot be opened the user is told so;
    // the connection stays closed and the program goes on.
    void Conopen();
    QSqlDatabase& acn() { return connection(); }
};

} // namespace data
