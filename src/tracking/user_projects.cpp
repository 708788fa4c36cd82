#include "tracking/user_projects.h"

#include "base/context.h"
#include "data/connection.h"
#include "data/query.h"
#include "kit/db_failure.h"
#include "kit/tracking_reports.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace tracking {

qint64 lookUpUser(base::AppContext& context, const QSqlDatabase& main)
{
    if (const std::optional<qint64> empid = TrackingStore(main).employeeOfUser(context.user.userid))
        return *empid;
    context.messages().info(QStringLiteral("User Id not found - contact Administrator"));
    return 0;
}

void fill_user_projects(QComboBox* box, const QSqlDatabase& main, qint64 empid,
                        base::MessageService& messages, bool sorted)
{
    {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    QList<AllocatedProject> projects = TrackingStore(main).allocatedProjects(empid);
    QList<AllocatedProject> listed;
    for (const AllocatedProject& project : projects) {
        if (project.name)
            listed << project;
        else
            messages.info(QStringLiteral(
                "Allocation table contains wrong Project ids. Please contact Administrator"));
    }
    if (sorted)
        std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
            return QString::compare(*a.name, *b.name, Qt::CaseInsensitive) < 0;
        });
    {
        // The box would select its first entry by itself while being filled; the
        // selection below is the one that runs the project selection.
        const QSignalBlocker quiet(box);
        for (const AllocatedProject& project : listed)
            box->addItem(*project.name, project.id);
        box->setCurrentIndex(-1);
    }
    if (box->count() > 0)
        box->setCurrentIndex(0);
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
        transaction.commit();
    });
    reports.close();
    if (!staged)
        return false;
    kit::showTrackingReport(context, {templateFile, projectName});
    return true;
}

} // namespace tracking
