#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What a project really took once it is done: its actual effort in person-days and the
// day it was completed (the project's actual end date). This is the only code that
// writes them and the one way to read them; the history import, the accuracy report
// and the administration screen come through here. Failures throw data::DbError.
namespace estimation {

struct ActualEffort
{
    std::optional<double> personDays; // pa_actual_pd of project_actual; none clears it
    QDate completedOn;                // foc_sz_prj_act_enddt; a null date clears it
};

// Writes both figures of the project together; false (nothing written) when no project
// has the identifier. Runs inside the caller's transaction when there is one.
bool writeActualEffort(const QSqlDatabase& db, const QString& projectId,
                       const ActualEffort& actual);

// For projects just added with their completion date in their row (a history brought
// in from a file, see insertCompletedProjects): the value of that column, and the
// actual efforts added in bulk. Runs inside the caller's transaction.
QVariant completionDateValue(const ActualEffort& actual);
void insertActualEfforts(const QSqlDatabase& db,
                         const QList<QPair<QString, ActualEffort>>& actuals);

// The figures as typed: nothing read from the timesheets. None when no project has the
// identifier.
std::optional<ActualEffort> enteredActualEffort(const QSqlDatabase& db, const QString& projectId);

// The actual effort of a project in person-days: the typed figure when there is one,
// otherwise the hours booked to it on the timesheets divided by 8 when any were booked;
// none for a project that has neither (or does not exist).
std::optional<double> actualEffortInPersonDays(const QSqlDatabase& db, const QString& projectId);

// A project with a completion date, as the readers of history need it.
struct CompletedActual
{
    QString id;
    QString name;
    QString technique;                // foc_et_est_tech
    QVariant size;                    // foc_sz_est_size as stored
    QVariant equivalentFp;            // foc_sz_equi_fp as stored
    QVariant productivity;            // foc_sz_productivity as stored
    QString prodType;                 // foc_sz_prod_type
    std::optional<double> actualDays; // as actualEffortInPersonDays gives it
    QDate completedOn;                // foc_sz_prj_act_enddt
};

// Every project with a completion date, in identifier order, with its actual effort:
// one statement for them all, however many there are.
QList<CompletedActual> completedActuals(const QSqlDatabase& db);

} // namespace estimation
