#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Sample estimates for a newcomer: a few projects whose names begin with "Sample",
// each estimated with a different technique through that technique's own store and
// computation, so every figure is one the technique's screen would have saved.
namespace samples {

// The identifiers of the sample projects, in the order they are added.
QStringList projectIds();

// A sample project as its header in the register reads.
struct Project
{
    QString id;
    QString name;
    QString technique; // as stored, the name the administration screen shows
};

// The days on which the samples record time for the one local user (employee 0),
// when that user has recorded nothing on them yet.
QList<QDate> timesheetSampleDays();

// Adds every sample project to the main database in one transaction. Refuses,
// writing nothing, when any of their identifiers already exists: returns false
// with the reason in `error`. Throws data::DbError when a statement fails (the
// transaction is rolled back then). `added`, when given, receives the projects as
// the register holds them once added, in the order of projectIds().
bool addSamples(const QSqlDatabase& main, QString* error, QList<Project>* added = nullptr);

} // namespace samples
