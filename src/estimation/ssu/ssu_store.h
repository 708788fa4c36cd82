#pragma once

#include "estimation/ssu/ssu.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The SQL of software size units. Every row is keyed by the project's name, so two
// projects of the same name share their process elements and summary. Failures
// throw data::DbError.
namespace ssu {

// The stored estimate of a project: productivities and total effort are kept as the
// text typed or shown.
struct Summary
{
    double size = 0;
    QStringList phaseNames;     // four
    QStringList productivities; // four, as typed
    QString timeUnit;
    QString totalEffort; // as shown
    QVariant adeWeight;  // numbers; Null when never stored
    QVariant cdeWeight;
};

// What "Save Project" writes to the project row.
struct ProjectResults
{
    double pdPerFp = 0;
    double equivalentFp = 0;
    double size = 0;
    estimation::Effort effort; // total effort, in the unit of the time unit
};

class SsuStore
{
public:
    explicit SsuStore(const QSqlDatabase& db) : m_db(db) {}

    // The project's modules, each once, in the order they were first stored.
    QStringList modules(const QString& project) const;
    // The project's PEs in storage order.
    QList<ProcessElement> processElements(const QString& project) const;
    // The same ordered by module (PEs of one module in storage order), for the list.
    QList<ProcessElement> processElementsByModule(const QString& project) const;
    // Stores the counts of the PE identified by module, name and nature, adding it when
    // missing. A missing count is stored as 0.
    void savePe(const QString& project, const ProcessElement& pe);
    // Deletes the first PE of that module, name and nature (two alike lose one). False
    // when there was no such PE.
    bool deletePe(const QString& project, const QString& module, const QString& name,
                  const QString& nature);

    std::optional<Summary> summary(const QString& project) const;
    // Adds the project's summary row when missing, then sets every column.
    void saveSummary(const QString& project, const Summary& summary);

    // The person days per function point stored with the first project of the name;
    // Null when there is no such project or nothing stored.
    QVariant storedPdPerFp(const QString& project) const;
    // Writes the results into the first project of the name; false (nothing written)
    // when there is none.
    bool writeProjectResults(const QString& project, const ProjectResults& results);

private:
    QList<ProcessElement> readPes(const QString& project, const QString& order) const;

    QSqlDatabase m_db;
};

} // namespace ssu
