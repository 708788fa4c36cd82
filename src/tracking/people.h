#pragma once

#include "base/context.h"

#include <QSqlDatabase>
#include <QString>

// Who works with the program: the user id the database sees (data::signedInUser)
// looked up in the employees table. The one place that fills base::CurrentUser.
namespace tracking {

// How the employees table knows a user id.
enum class Standing
{
    Registered,    // an employee has the user id
    NotRegistered, // employees are kept, none has the user id
    NoEmployees,   // nobody is kept: the single estimator of the files, employee 0
    Left,          // the employee of the user id has left the organisation (status "D")
};

// Whether an employee's status says they have left the organisation ("D", letter
// case and spaces ignored).
bool hasLeft(const QString& status);

struct Person
{
    base::CurrentUser user; // only the user id, and empid 0, unless registered and active
    Standing standing = Standing::NoEmployees;
};

// Looks `userid` up (letter case ignored). Throws data::DbError.
Person lookUpPerson(const QSqlDatabase& main, const QString& userid);

// Signs in whoever works on `main`: the operating-system user on the files, the
// server's session user on a team database; context.user takes what the employees
// table says of them. Throws data::DbError (context.user is then left as it was).
Standing signIn(base::AppContext& context, const QSqlDatabase& main);

// Looks the signed-in user id up again, for when the employees have changed since
// the sign-in. Throws data::DbError.
Standing refreshUser(base::AppContext& context, const QSqlDatabase& main);

// What a user who is not registered is told: the administrator's word first, then
// how to be registered.
QString notRegisteredMessage(const QString& userid);
// What a user whose employee has left is told.
QString leftMessage(const QString& userid);

} // namespace tracking
