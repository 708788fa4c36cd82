/*
 * Maps a user id to an employee and a Standing. lookUpPerson asks TrackingStore for the employee
 * of the id; signIn and refreshUser copy the result into the application context. signIn starts
 * from the user the database reports as signed in. refreshUser repeats the lookup for the id
 * already held in context.user, so it relies on signIn having run. The two message functions give
 * the texts for the NotRegistered and Left standings.
 */
#include "tracking/people.h"

#include "data/server.h"
#include "tracking/tracking_store.h"

namespace tracking {

Person lookUpPerson(const QSqlDatabase& main, const QString& userid)
{
    const TrackingStore store(main);
    Person person;
    // Only an active employee fills the whole user.
    if (const std::optional<base::CurrentUser> found = store.employeeOfUser(userid)) {
        if (!hasLeft(found->status)) {
            person.user = *found;
            person.standing = Standing::Registered;
            return person;
        }
        // Someone who has left works as nobody in particular, as an unknown user does.
        person.user.userid = found->userid;
        person.standing = Standing::Left;
        return person;
    }
    // With no employee for the id, the id is still kept, and hasEmployees decides between
    // NotRegistered and NoEmployees.
    person.user.userid = userid;
    person.standing = store.hasEmployees() ? Standing::NotRegistered : Standing::NoEmployees;
    return person;
}

Standing signIn(base::AppContext& context, const QSqlDatabase& main)
{
    // context.user is assigned only after lookUpPerson returns, so a DbError thrown by it leaves
    // the context untouched.
    const Person person = lookUpPerson(main, data::signedInUser(main));
    context.user = person.user;
    return person.standing;
}

Standing refreshUser(base::AppContext& context, const QSqlDatabase& main)
{
    // The stored id is looked up again even when the earlier standing was Left or NotRegistered,
    // since those keep the id too.
    const Person person = lookUpPerson(main, context.user.userid);
    context.user = person.user;
    return person.standing;
}

bool hasLeft(const QString& status)
{
    // For example " d " and "D" count as left, while "DA" does not.
    return status.trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
}

QString leftMessage(const QString& userid)
{
    return QStringLiteral("User Id not found - contact Administrator\n\nThe employee with the "
                          "user id \"%1\" has left the organisation. An administrator makes "
                          "them active again under Tools > Maintain Employees.")
        .arg(userid);
}

QString notRegisteredMessage(const QString& userid)
{
    return QStringLiteral("User Id not found - contact Administrator\n\nAn administrator "
                          "registers you by adding the user id \"%1\" under Tools > Maintain "
                          "Employees.")
        .arg(userid);
}

} // namespace tracking
