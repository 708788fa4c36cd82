#pragma once

#include "estimation/testunits/testunits.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The SQL of software test units: the STU record of a project, the reference lists
// (default tests, application types, languages) in the main database, and the staged
// summary lines in the report database. Failures throw data::DbError.
namespace testunits {

struct ProjectHeader
{
    QString id;
    QString technique;
};

// A default test of the reference list.
struct DefaultTest
{
    QString name;
    QVariant weight; // Null when none is recorded
};

class TestUnitsStore
{
public:
    explicit TestUnitsStore(const QSqlDatabase& db) : m_db(db) {}

    // Every project name, sorted without regard to letter case (as the database
    // compares text); names alike in storage order.
    QStringList projectNames() const;
    // The first project of the name; nothing when there is none.
    std::optional<ProjectHeader> project(const QString& name) const;

    QStringList applicationTypes() const;
    QStringList languages() const;
    // The weight of the first entry of the name: Null when it has none, nothing when
    // there is no such entry.
    std::optional<QVariant> applicationWeight(const QString& name) const;
    std::optional<QVariant> languageWeight(const QString& name) const;
    // The default tests other than "Tools", in storage order.
    QList<DefaultTest> defaultTests() const;
    // The weight of the "Tools" row; nothing when there is no such row.
    std::optional<QVariant> toolsWeight() const;

    std::optional<Record> record(const QString& projectId) const;
    // Adds the project's record when it has none, then sets every column.
    void save(const QString& projectId, const Record& record);

private:
    std::optional<QVariant> weightOf(const QString& table, const QString& nameColumn,
                                     const QString& weightColumn, const QString& name) const;

    QSqlDatabase m_db;
};

// The size the estimation-data refresh staged for the project (report database):
// nothing when there is no row, Null when the row has no size.
std::optional<QVariant> stagedSize(const QSqlDatabase& report, const QString& projectId);

// Empties the summary staging table (report database).
void clearSummary(const QSqlDatabase& report);
// Appends the lines in order (report database).
void appendSummary(const QSqlDatabase& report, const QList<ReportLine>& lines);

} // namespace testunits
