#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The catalogue of project types, their phases and the tasks of each phase, all held
// in tocsz_task_master. A type exists while some row carries it, a phase while some
// row of its type carries it; rows are only ever added.
namespace refdata {

// What a maintenance screen keeps: types, the phases of one type, or the tasks of one
// phase of one type.
enum class Level
{
    Type,
    Phase,
    Task
};

// The row a new entry is stored with: a new type starts with this phase, and a new
// type or phase with this task.
inline const QString kFirstPhase = QStringLiteral("Requirements analysis");
inline const QString kFirstTask = QStringLiteral("Conduct Phase Kickoff Meeting");

class TaskMasterStore
{
public:
    explicit TaskMasterStore(const QSqlDatabase& db) : m_db(db) {}

    // The distinct values of a level (each once, letter case ignored, in the order
    // of their first row); `type` and `phase` restrict them as the level needs.
    QStringList values(Level level, const QString& type = {}, const QString& phase = {}) const;

    // True when `text` already exists at that level: compared as stored, letter case
    // ignored, surrounding blanks counted.
    bool exists(Level level, const QString& type, const QString& phase, const QString& text) const;

    // Stores `text` as typed at that level with its seed row.
    void add(Level level, const QString& type, const QString& phase, const QString& text);

private:
    QSqlDatabase m_db;
};

} // namespace refdata
