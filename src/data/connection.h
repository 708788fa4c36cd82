#pragma once

#include "base/context.h"
#include "data/schema.h"

#include <QSqlDatabase>
#include <QString>

class QComboBox;
class QListWidget;

namespace data {

// A list control that the list fillers write into: a combo box or a list box.
class ListTarget
{
public:
    ListTarget(QComboBox* combo) : m_combo(combo) {}
    ListTarget(QListWidget* list) : m_list(list) {}
    void clear();
    void add(const QString& text);

private:
    QComboBox* m_combo = nullptr;
    QListWidget* m_list = nullptr;
};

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

protected:
    ConnectionHolder(base::AppContext& context, QString path, DatabaseKind kind);

    // Closes the connection if open, then opens the file again. Never creates a
    // missing file. A file that opens but holds no database of this kind counts as
    // a failure. An older schema is upgraded in place. Returns false on failure.
    bool reopen();
    QSqlDatabase& connection();

    base::AppContext& m_context;

private:
    QString m_path;
    DatabaseKind m_kind;
    QString m_name;
    QSqlDatabase m_db;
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

    // Fills `cbo` with every project name in storage order, after an "Add New"
    // item when `want` is the empty text.
    void projectnames_list(ListTarget cbo, const QString& want);
    // Fills `cbo` with the phases of the standard project type "SDP" (each once, in
    // the order they first appear, without blanks). `want` is not used.
    void Phasenames(ListTarget cbo, const QString& want = {});

private:
    void fillList(ListTarget cbo, const QString& sql, bool addNew);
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
