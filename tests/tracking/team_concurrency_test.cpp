#include "data/query.h"
#include "data/server.h"
#include "estimation/common/estimate_version.h"
#include "estimation/common/project_results.h"
#include "support/test_server.h"
#include "tracking/timesheet/timesheet_store.h"
#include "tracking/tracking_store.h"

#include <QDate>
#include <QSqlQuery>

#include <iostream>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace {

constexpr int kClients = 20;

// How long the clients work: a minute, unless VELTRANO_TEAM_SECONDS says otherwise
// (a developer's shorter run).
int workSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VELTRANO_TEAM_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

// What one client did, as its user would have seen it.
struct Tally
{
    int bookings = 0;
    int ownSaves = 0;
    int sharedSaves = 0;
    int sharedRefused = 0; // told "changed by someone else"
    int prints = 0;
    std::map<qint64, double> sharedWrites; // version made -> effort written
    QStringList failures;                  // database failures a user would have seen
};

QString projectOf(int client)
{
    return QStringLiteral("OWN-%1").arg(client);
}

void work(const data::ServerAddress& address, int client,
          std::chrono::steady_clock::time_point until, Tally& tally)
{
    const QString name = QStringLiteral("team-client-%1").arg(client);
    {
        QString error;
        QSqlDatabase db = data::openServer(address, name, &error);
        if (!db.isOpen()) {
            tally.failures << error;
            return;
        }
        // Each client is a person's run of its own, with its own staging rows.
        data::exec(db, QStringLiteral("SELECT set_config('veltrano.session', ?, false)"), {name});
        const qint64 empid = client;
        qint64 ownVersion = 0;
        int step = 0;
        while (std::chrono::steady_clock::now() < until) {
            ++step;
            try {
                // A day's timesheet, a new day each time.
                {
                    data::Transaction t(db);
                    timesheet::TimesheetStore(db).replaceDay(
                        empid, QDate(2026, 1, 1).addDays(step),
                        {{projectOf(client), "M", "C", "Build", "Code", "09:00", "12:00", 3},
                         {"SHARED", "M", "C", "Review", "Read", "13:00", "14:30", 1.5}});
                    t.commit();
                    ++tally.bookings;
                }
                // The client's own estimate: never anyone else's to change.
                {
                    data::Transaction t(db);
                    if (!estimation::raiseEstimateVersion(db, projectOf(client), ownVersion, name,
                                                          "2026-03-15T10:24:00")) {
                        tally.failures << QStringLiteral("own estimate refused");
                        continue;
                    }
                    estimation::writeProjectResults(db, projectOf(client),
                                                    {.effort = estimation::Effort::days(step)});
                    t.commit();
                    ++ownVersion;
                    ++tally.ownSaves;
                }
                // The shared estimate, saved from the version just read.
                {
                    const qint64 read = estimation::readEstimateVersion(db, "SHARED").number;
                    const double effort = client * 100000.0 + step;
                    data::Transaction t(db);
                    if (estimation::raiseEstimateVersion(db, "SHARED", read, name,
                                                         "2026-03-15T10:24:00")) {
                        estimation::writeProjectResults(
                            db, "SHARED", {.effort = estimation::Effort::days(effort)});
                        t.commit();
                        ++tally.sharedSaves;
                        tally.sharedWrites[read + 1] = effort;
                    } else {
                        ++tally.sharedRefused;
                    }
                }
                // A print: the register's lines staged, then read as the report reads them.
                {
                    QList<tracking::RegisterLine> lines;
                    for (int i = 0; i < 3; ++i) {
                        tracking::RegisterLine line;
                        line[0] = QStringLiteral("%1/%2/%3").arg(name).arg(step).arg(i);
                        lines << line;
                    }
                    data::Transaction t(db);
                    tracking::StagingStore staging(db);
                    staging.clear();
                    staging.append(lines);
                    t.commit();
                    const QList<tracking::RegisterLine> printed = staging.lines();
                    QStringList seen;
                    for (const tracking::RegisterLine& l : printed)
                        seen << l[0].toString();
                    if (seen != QStringList({lines[0][0].toString(), lines[1][0].toString(),
                                             lines[2][0].toString()}))
                        tally.failures
                            << QStringLiteral("printed someone else's lines: ") + seen.join(u',');
                    ++tally.prints;
                }
            } catch (const data::DbError& e) {
                tally.failures << e.message();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Twenty people on one team database for a minute, each booking timesheets, saving an
// estimate of their own and one they share, and printing: every committed row is
// there afterwards, no failure (a deadlock among them) reaches anyone, every save of
// the shared estimate either went in or was refused and said so, and the shared
// estimate holds what its last save wrote.
TEST(TeamDatabase, TwentyPeopleWorkingAtOnceLoseNothingAndSeeNoFailure)
{
    testing_support::ServerDatabase server;
    if (!server.available())
        GTEST_SKIP() << server.whyNot().toStdString();
    data::ensureServerSchema(server.db());
    // The staging tables are reached through the search path of a report connection;
    // here every client's one connection finds them so.
    data::exec(server.db(), QStringLiteral("ALTER DATABASE %1 SET search_path = "
                                           "veltrano_report, public")
                                .arg(server.address().database));
    data::exec(server.db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name) "
                            "VALUES ('SHARED', 'Shared estimate')");
    for (int c = 1; c <= kClients; ++c)
        data::exec(server.db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name) VALUES (?, ?)",
                   {projectOf(c), QStringLiteral("Estimate of client %1").arg(c)});

    std::vector<Tally> tallies(kClients + 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(workSeconds());
    std::vector<std::thread> clients;
    for (int c = 1; c <= kClients; ++c)
        clients.emplace_back(work, server.address(), c, until, std::ref(tallies[c]));
    for (std::thread& t : clients)
        t.join();

    int sharedSaves = 0;
    int sharedRefused = 0;
    std::map<qint64, double> sharedWrites;
    for (int c = 1; c <= kClients; ++c) {
        const Tally& t = tallies[c];
        SCOPED_TRACE(c);
        EXPECT_TRUE(t.failures.isEmpty()) << t.failures.mid(0, 5).join('\n').toStdString();
        EXPECT_GT(t.prints, 0);
        EXPECT_EQ(
            data::scalar(server.db(), "SELECT count(*) FROM timesheets WHERE ts_empid = ?", {c})
                .toInt(),
            2 * t.bookings);
        EXPECT_EQ(estimation::readEstimateVersion(server.db(), projectOf(c)).number, t.ownSaves);
        sharedSaves += t.sharedSaves;
        sharedRefused += t.sharedRefused;
        for (const auto& [version, effort] : t.sharedWrites)
            EXPECT_TRUE(sharedWrites.emplace(version, effort).second)
                << "two saves made version " << version;
    }
    const qint64 version = estimation::readEstimateVersion(server.db(), "SHARED").number;
    EXPECT_EQ(version, sharedSaves);
    ASSERT_TRUE(sharedWrites.count(version));
    EXPECT_DOUBLE_EQ(data::scalar(server.db(), "SELECT foc_sz_estime FROM project WHERE "
                                               "foc_sz_project_id = 'SHARED'")
                         .toDouble(),
                     sharedWrites.at(version));
    std::cout << "[ team ] " << sharedSaves << " shared saves, " << sharedRefused
              << " refused and reported\n";
}

} // namespace
