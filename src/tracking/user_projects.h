#pragma once

#include "tracking/tracking_store.h"

#include <QList>
#include <QString>

class QComboBox;

namespace base {
class AppContext;
class MessageService;
} // namespace base

namespace data {
class AccessClass;
}

// The pieces of the tracking screens that show something: the current user, the
// project list, and printing a register through the tracking report viewer.
namespace tracking {

// The employee id of the current user, looked up again by user identifier (see
// tracking::refreshUser). A user whom the employees table does not know, while it
// knows others, is told so (notRegisteredMessage) and works as employee 0; with no
// employees at all the one local estimator is employee 0, to whom every project is
// allocated, and nothing is said. Throws data::DbError.
qint64 lookUpUser(base::AppContext& context, const QSqlDatabase& main);

// fill_user_projects: replaces the entries of `box` with the names of the projects
// currently allocated to `empid`, each carrying its project id as item data (see
// projectIdOf), so that two projects of the same name stay apart. For each
// allocation whose project does not exist the information message "Allocation table
// contains wrong Project ids. Please contact Administrator" is shown once. `sorted`
// orders the names without regard to letter case; otherwise they keep the order of
// the allocations. Then, when the list has entries, the first is selected, which
// emits the box's change signals (the screen's project selection runs); an empty
// list stays without selection. Throws data::DbError (the box is then left empty).
// `preferredId`, when listed, is selected instead of the first entry.
void fill_user_projects(QComboBox* box, const QSqlDatabase& main, qint64 empid,
                        base::MessageService& messages, bool sorted = false,
                        const QString& preferredId = {});

// The project a tracking screen opens on: the one last chosen on a tracking screen in
// this run, otherwise the first of the user's projects with rows in `table` (project
// id in `column`), so that a screen does not open on a project with nothing to show.
// Empty when there is neither. Throws data::DbError.
QString openingProject(base::AppContext& context, const QSqlDatabase& main, qint64 empid,
                       const QString& table, const QString& column);
// Notes the project the user chose on a tracking screen, for the next one to open on.
void rememberProject(base::AppContext& context, const QString& projectId);

// The project id carried by the selected entry of a box filled by
// fill_user_projects; empty when nothing is selected.
QString projectIdOf(const QComboBox* box);

// Prints a register of a tracking screen: replaces the lines of the staging table of
// the report database by `lines` in one transaction (a failure leaves the lines of
// the previous print, shows the database's message and returns false), then asks
// the tracking report viewer for `templateFile` (for example "rpt_wbs_all.rpt"), with
// `projectName` as parameter 2 (none for a report of the whole organisation).
bool printRegister(base::AppContext& context, const QList<RegisterLine>& lines,
                   const QString& templateFile, const std::optional<QString>& projectName);

} // namespace tracking
