#pragma once

#include "estimation/isbsg/isbsg.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The SQL of the ISBSG comparison: the function point projects, their adjusted counts
// and the one record per project that printing writes. Failures throw data::DbError.
namespace isbsg {

struct ProjectEntry
{
    QString id;
    QString name;
};

// A project's function point count as the counting left it.
struct AdjustedCount
{
    bool counted = false;        // the project has a count row
    std::optional<double> value; // its adjusted count; nothing when Null
};

// What printing stores: the boxes' size and team, and the list's effort texts.
struct Record
{
    double size = 0;
    double team = 0;
    std::array<QString, kEquationCount> efforts;
};

class IsbsgStore
{
public:
    explicit IsbsgStore(const QSqlDatabase& db) : m_db(db) {}

    // Projects estimated with function point analysis, in storage order.
    QList<ProjectEntry> functionPointProjects() const;

    AdjustedCount adjustedCount(const QString& projectId) const;

    // The project's stored record (Null figures read 0); nothing before its first print.
    std::optional<Record> record(const QString& projectId) const;

    // Updates the project's record or adds it; the name is written only when the
    // record is added.
    void saveRecord(const QString& projectId, const QString& projectName, const Record& record);

private:
    QSqlDatabase m_db;
};

} // namespace isbsg
