/*
 * Serves the tracking screens around the current user. It refreshes the user's employee id and
 * picks the project a screen opens on from a per-run memory held in the context. It fills a
 * project combo box whose entries carry project ids, and it stages register lines in the report
 * database before opening the report viewer. openingProject and rememberProject share the
 * LastTrackedProject object kept by context.shared, so a project chosen on one screen becomes the
 * opening project of the next.
 */
#include "tracking/user_projects.h"

#include "base/context.h"
#include "base/text_order.h"
#include "data/connection.h"
#include "data/query.h"
#include "kit/db_failure.h"
#include "kit/input_helpers.h"
#include "kit/tracking_reports.h"
#include "tracking/people.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace tracking {

qint64 lookUpUser(base::AppContext& context, const QSqlDatabase& main)
{
    // Employees may have been added or changed since the sign-in.
    switch (refreshUser(context, main)) {
    case Standing::NotRegistered:
        context.messages().info(notRegisteredMessage(context.user.userid));
        break;
    case Standing::Left:
        context.messages().info(leftMessage(context.user.userid));
        break;
    case Standing::Registered:
    case Standing::NoEmployees:
        break;
    }
    // refreshUser has already updated context.user, so the id returned is the refreshed one
    // whatever the standing; the two messages only inform and do not stop the lookup.
    return context.user.empid;
}

namespace {

// The project last chosen on a tracking screen in this run.
struct LastTrackedProject
{
    // The id starts empty, which openingProject reads as no project chosen yet in this run.
    explicit LastTrackedProject(base::AppContext&) {}
    QString id;
};

} // namespace

QString openingProject(base::AppContext& context, const QSqlDatabase& main, qint64 empid,
                       const QString& table, const QString& column)
{
    const QString last = context.shared<LastTrackedProject>().id;
    return last.isEmpty() ? TrackingStore(main).firstAllocatedWith(empid, table, column) : last;
}

void rememberProject(base::AppContext& context, const QString& projectId)
{
    // An empty id, as projectIdOf gives for a box without selection, is ignored, so it never
    // erases the remembered project.
    if (!projectId.isEmpty())
        context.shared<LastTrackedProject>().id = projectId;
}

void fill_user_projects(QComboBox* box, const QSqlDatabase& main, qint64 empid,
                        base::MessageService& messages, bool sorted, const QString& preferredId)
{
    {
        // Only the clearing is silenced, since the blocker's scope ends before the query. Because
        // the box is cleared first, a thrown database error leaves it empty.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    QList<AllocatedProject> projects = TrackingStore(main).allocatedProjects(empid);
    QList<AllocatedProject> listed;
    for (const AllocatedProject& project : projects) {
        // An allocation whose project has no name is left out of the list, and the message is
        // shown for each such allocation.
        if (project.name)
            listed << project;
        else
            messages.info(QStringLiteral(
                "Allocation table contains wrong Project ids. Please contact Administrator"));
    }
    if (sorted) {
        // Equal names keep the order of the allocations.
        QStringList names;
        for (const AllocatedProject& project : listed)
            names << *project.name;
        QList<AllocatedProject> inOrder;
        inOrder.reserve(listed.size());
        // caseInsensitiveOrder gives indexes into names. For example, Beta, alpha, Alpha yields
        // alpha, Alpha, Beta, the two equal names staying in allocation order.
        for (const int i : base::caseInsensitiveOrder(names))
            inOrder << listed[i];
        listed = std::move(inOrder);
    }
    // One model over the names, with each project's id as the entry's data; a long
    // list is findable by typing. The box stays quiet while it is filled: the
    // selection below is the one that runs the project selection.
    QStringList names;
    QStringList ids;
    names.reserve(listed.size());
    ids.reserve(listed.size());
    for (const AllocatedProject& project : listed) {
        names << *project.name;
        ids << project.id;
    }
    kit::fillKeyedCombo(box, names, ids);
    if (box->count() == 0)
        return;
    int chosen = 0;
    // An empty preferredId skips the search. Ids compare ignoring case, so a preferred p7 selects
    // the entry P7; with no match the first entry stays chosen.
    for (qsizetype i = 0; !preferredId.isEmpty() && i < ids.size(); ++i) {
        if (ids[i].compare(preferredId, Qt::CaseInsensitive) == 0) {
            chosen = int(i);
            break;
        }
    }
    box->setCurrentIndex(chosen);
}

QString projectIdOf(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

bool printRegister(base::AppContext& context, const QList<RegisterLine>& lines,
                   const QString& templateFile, const std::optional<QString>& projectName)
{
    data::AccessClass reports(context);
    reports.Conopen();
    if (!reports.isOpen())
        return false;
    const bool staged = kit::guarded(context.messages(), [&] {
        data::Transaction transaction(reports.acn());
        StagingStore staging(reports.acn());
        staging.clear();
        staging.append(lines);
        // The commit is the lambda's last step, so a throw from clear or append leaves the
        // transaction uncommitted.
        transaction.commit();
    });
    // The report database is closed before the viewer is asked, whether or not staging succeeded.
    reports.close();
    if (!staged)
        return false;
    kit::showTrackingReport(context, {templateFile, projectName});
    return true;
}

} // namespace tracking
