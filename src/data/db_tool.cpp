// veltrano-db: creates the main and the report database in a directory, or brings
// existing files up to the current schema without touching their rows; with
// --server URL it does the same for a team database on a PostgreSQL server; `push`
// copies the estimates of a directory's pair into a team database. `samples`
// adds the sample estimates to the databases of a directory and prints one line for
// each project it added: identifier, name and technique, separated by tabs.
// `history import` adds past projects with their actual effort from a file, all or
// nothing; `accuracy` prints how close each technique's estimates came to them.
#include "data/query.h"
#include "data/schema.h"
#include "data/server.h"
#include "estimation/history/history_csv.h"
#include "estimation/history/history_store.h"
#include "samples/samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <functional>

namespace {

// Both files are tried even when the first fails, so one run reports every failure; the status is
// 1 if either failed.
int create(const QDir& dir, QTextStream& err)
{
    int status = 0;
    for (const auto kind : {data::DatabaseKind::Main, data::DatabaseKind::Report}) {
        QString error;
        if (!data::createOrUpgradeFile(dir.filePath(data::databaseFileName(kind)), kind, &error)) {
            err << "veltrano-db: " << error << "\n";
            status = 1;
        }
    }
    return status;
}

// Returns 2 for a URL that cannot be parsed, as for a usage fault, and 1 when the server cannot be
// reached or the schema cannot be made.
int createOnServer(const QString& url, QTextStream& err)
{
    QString why;
    const auto address = data::ServerAddress::parse(url, &why);
    if (!address) {
        err << "veltrano-db: " << url << ": " << why << "\n";
        return 2;
    }
    int status = 1;
    {
        QString error;
        QSqlDatabase db = data::openServer(*address, QStringLiteral("create"), &error);
        if (!db.isOpen()) {
            err << "veltrano-db: cannot connect to " << address->toUrl() << ": " << error << "\n";
        } else {
            try {
                data::ensureServerSchema(db);
                status = 0;
            } catch (const data::DbError& e) {
                err << "veltrano-db: the schema was not made on " << address->toUrl() << ": "
                    << e.what() << "\n";
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("create"));
    return status;
}

// Copies the estimates of a directory's pair into a team database, all or nothing.
int push(const QDir& dir, const QString& url, QTextStream& out, QTextStream& err)
{
    QString why;
    const auto address = data::ServerAddress::parse(url, &why);
    if (!address) {
        err << "veltrano-db: " << url << ": " << why << "\n";
        return 2;
    }
    // Only the main file of the pair is read, and a missing file ends the push before any server
    // connection is made.
    const QString path = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
    if (!QFileInfo::exists(path)) {
        err << "veltrano-db: no main database in " << dir.path() << "\n";
        return 1;
    }
    int status = 1;
    {
        QSqlDatabase file =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("push-file"));
        file.setDatabaseName(path);
        QString error;
        QSqlDatabase server = data::openServer(*address, QStringLiteral("push-server"), &error);
        try {
            // The checks run in this order and only the first failure is told, so a bad file is
            // reported even when the server is also unreachable.
            if (!file.open() || !data::holdsSchema(file, data::DatabaseKind::Main)) {
                err << "veltrano-db: " << path << " is not a Veltrano main database\n";
            } else if (!server.isOpen()) {
                err << "veltrano-db: cannot connect to " << address->toUrl() << ": " << error
                    << "\n";
            } else if (!data::holdsSchema(server, data::DatabaseKind::Main)) {
                err << "veltrano-db: " << address->toUrl()
                    << " holds no Veltrano database (run `veltrano-db create --server` first)\n";
            } else {
                // Both schemas are dealt with before pushToServer runs: the file is upgraded in
                // place and refuseNewer is called on the server.
                data::upgradeIfOlder(file, data::DatabaseKind::Main);
                data::refuseNewer(server, data::DatabaseKind::Main);
                QStringList clashes;
                const int copied = data::pushToServer(file, server, &clashes);
                // Any clash means the push copied nothing; the count is printed only when no
                // project clashed.
                if (!clashes.isEmpty()) {
                    err << "veltrano-db: nothing was copied: these projects are on the server "
                           "already: "
                        << clashes.join(QStringLiteral(", ")) << "\n";
                } else {
                    out << copied << " projects copied to " << address->toUrl() << "\n";
                    status = 0;
                }
            }
        } catch (const data::DbError& e) {
            // A DbError from the checks, the upgrade or the copy ends here, with the status still
            // 1.
            err << "veltrano-db: nothing was copied: " << e.what() << "\n";
        }
        // Both connections are closed on every path, including after a throw, before their names
        // are removed below.
        file.close();
        server.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("push-file"));
    QSqlDatabase::removeDatabase(QStringLiteral("push-server"));
    return status;
}

// Runs `work` on the main database of a directory, brought up to date first, on a
// connection named `what`. Every failure ends in a message and status 1: a damaged,
// foreign, locked or newer file never aborts the tool. A database failure is told as
// `failure` followed by the file and the database's words.
int onMainDatabase(const QDir& dir, const QString& what, const QString& failure, QTextStream& err,
                   const std::function<int(const QSqlDatabase&)>& work)
{
    // Checking first keeps SQLite from making an empty file at this path when the connection opens
    // it.
    const QString path = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
    if (!QFileInfo::exists(path)) {
        err << "veltrano-db: no main database in " << dir.path()
            << " (run `veltrano-db create` first)\n";
        return 1;
    }
    int status = 1;
    {
        // The name `what` keeps each command's connection apart, and the same name is removed
        // again at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), what);
        db.setDatabaseName(path);
        try {
            if (!db.open()) {
                err << "veltrano-db: cannot open " << path << ": "
                    << data::fileFailureWords(db.lastError().text()) << "\n";
            } else if (!data::holdsSchema(db, data::DatabaseKind::Main)) {
                err << "veltrano-db: " << path << " is not a Veltrano main database\n";
            } else {
                data::upgradeIfOlder(db, data::DatabaseKind::Main);
                // The status is whatever `work` returns. It runs only on a file that opened, holds
                // the main schema and has been upgraded.
                status = work(db);
            }
        } catch (const data::DbError& e) {
            // With failure "accuracy failed on", this prints "veltrano-db: accuracy failed on
            // PATH: " followed by fileFailureWords of the database's message.
            err << "veltrano-db: " << failure << ' ' << path << ": "
                << data::fileFailureWords(e.message()) << "\n";
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(what);
    return status;
}

// The sample projects go into the main database only; the report database is
// staged from it by the estimation-data refresh.
int addSamples(const QDir& dir, QTextStream& out, QTextStream& err)
{
    return onMainDatabase(dir, QStringLiteral("samples"),
                          QStringLiteral("the samples were not added to"), err,
                          [&](const QSqlDatabase& db) {
                              QString error;
                              QList<samples::Project> added;
                              if (!samples::addSamples(db, &error, &added)) {
                                  err << "veltrano-db: " << error << "\n";
                                  return 1;
                              }
                              // Projects are printed only after addSamples returns true, so a
                              // failed run prints none to out.
                              for (const samples::Project& p : added)
                                  out << p.id << '\t' << p.name << '\t' << p.technique << '\n';
                              return 0;
                          });
}

int importHistory(const QDir& dir, const QString& file, QTextStream& out, QTextStream& err)
{
    // The whole file is read and decoded before the database is opened, so an unreadable or badly
    // encoded file leaves the database untouched.
    QFile csv(file);
    if (!csv.open(QIODevice::ReadOnly)) {
        err << "veltrano-db: cannot read " << file << ": " << csv.errorString() << "\n";
        return 1;
    }
    const history::DecodedFile decoded = history::decodeUtf8(csv.readAll());
    if (!decoded.error.isEmpty()) {
        err << "veltrano-db: " << file << ": nothing was imported: " << decoded.error << "\n";
        return 1;
    }
    const QString& text = decoded.text;
    return onMainDatabase(dir, QStringLiteral("history import"),
                          QStringLiteral("history import failed on"), err,
                          [&](const QSqlDatabase& db) {
                              // Today's date goes to importHistory along with the decoded text.
                              const history::ImportOutcome outcome =
                                  history::importHistory(db, text, QDate::currentDate());
                              // A non-empty error means nothing was imported; the status is 1 and
                              // no count is printed.
                              if (!outcome.error.isEmpty()) {
                                  err << "veltrano-db: " << file
                                      << ": nothing was imported: " << outcome.error << "\n";
                                  return 1;
                              }
                              // A count of 1 prints "1 project imported"; any other count, zero
                              // included, prints "N projects imported".
                              out << outcome.imported
                                  << (outcome.imported == 1 ? " project" : " projects")
                                  << " imported\n";
                              return 0;
                          });
}

int printAccuracy(const QDir& dir, QTextStream& out, QTextStream& err)
{
    return onMainDatabase(dir, QStringLiteral("accuracy"), QStringLiteral("accuracy failed on"),
                          err, [&](const QSqlDatabase& db) {
                              // The completed projects are read once and feed both tables: the
                              // accuracy of each technique, then the history model against the two
                              // baselines.
                              const auto projects = history::completedProjects(db);
                              out << history::accuracyTable(history::accuracyByTechnique(projects));
                              out << "\nThe history model beside the two baselines, each "
                                     "completed project predicted from the others "
                                     "(leave-one-out) and only from those completed before it "
                                     "(time order):\n"
                                  << history::modelAccuracyTable(projects);
                              return 0;
                          });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Each command writes its results to out (stdout) and its failures to err (stderr).
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Forms with a fixed word count are matched first: four words for create --server and for
    // push, five for history import. A four-word create therefore never reaches the three-word
    // create below.
    if (args.size() == 4 && args[1] == QLatin1String("create") &&
        args[2] == QLatin1String("--server"))
        return createOnServer(args[3], err);
    if (args.size() == 4 && args[1] == QLatin1String("push")) {
        const QDir dir(args[2]);
        // A missing directory returns 1, like other failures at run time, rather than the usage
        // status 2.
        if (!dir.exists()) {
            err << "veltrano-db: no such directory: " << args[2] << "\n";
            return 1;
        }
        return push(dir, args[3], out, err);
    }
    if (args.size() == 5 && args[1] == QLatin1String("history") &&
        args[2] == QLatin1String("import")) {
        const QDir dir(args[3]);
        if (!dir.exists()) {
            err << "veltrano-db: no such directory: " << args[3] << "\n";
            return 1;
        }
        return importHistory(dir, args[4], out, err);
    }
    // Anything else must be exactly three words naming create, samples or accuracy; every other
    // shape prints the usage text and returns 2.
    const bool known = args.size() == 3 &&
                       (args[1] == QLatin1String("create") || args[1] == QLatin1String("samples") ||
                        args[1] == QLatin1String("accuracy"));
    if (!known) {
        err << "usage: veltrano-db create DIR\n       veltrano-db create --server "
               "postgresql://host[:port]/database\n       veltrano-db push DIR "
               "postgresql://host[:port]/database\n       veltrano-db samples DIR\n"
               "       veltrano-db history import DIR FILE.csv\n       veltrano-db accuracy DIR\n";
        return 2;
    }
    const QDir dir(args[2]);
    if (!dir.exists()) {
        err << "veltrano-db: no such directory: " << args[2] << "\n";
        return 1;
    }
    if (args[1] == QLatin1String("accuracy"))
        return printAccuracy(dir, out, err);
    // Only create and samples can remain here, so anything that is not create runs addSamples.
    return args[1] == QLatin1String("create") ? create(dir, err) : addSamples(dir, out, err);
}
