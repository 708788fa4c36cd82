/*
 * Builds the context a test runs in: a temporary application directory, a recorder for messages, a
 * scripted file chooser and a fixed clock, all owned by the AppContext. Depending on the engine it
 * creates the database files from the schema or sets up the schema on a test server. refuseWrites
 * installs a trigger that makes chosen writes fail, written as SQLite SQL or as a PostgreSQL
 * function with a trigger.
 */
#include "support/test_context.h"

#include "data/query.h"
#include "data/schema.h"
#include "data/server.h"
#include "support/test_server.h"

#include <QDir>

#include <gtest/gtest.h>

namespace testing_support {

base::MessageService::Answer MessageRecorder::show(const Message& message)
{
    // Every message is recorded before whileShown runs, so that callback already sees it.
    messages << message;
    if (whileShown)
        whileShown();
    // A message with only an Ok button answers Ok without using up a scripted answer.
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

void TestContext::makeContext()
{
    // Blanks, a percent sign, a hash and a non-ASCII letter in the application
    // directory, as an installation folder may have them.
    m_appDir = m_dir.path() + QStringLiteral("/Veltrano 50% #1 é");
    QDir().mkpath(m_appDir);
    auto recorder = std::make_unique<MessageRecorder>();
    auto files = std::make_unique<ScriptedFileChooser>();
    auto clock = std::make_unique<FixedClock>();
    // Raw pointers are taken before the objects are moved into the context, which owns them; they
    // stay valid as long as m_context lives.
    m_recorder = recorder.get();
    m_files = files.get();
    m_clock = clock.get();
    m_context = std::make_unique<base::AppContext>(m_appDir, std::move(recorder), std::move(files),
                                                   std::move(clock));
    // Ending the program is only counted, so the test process goes on.
    m_context->endProgram = [this](int status) {
        ++endRequests;
        lastEndStatus = status;
    };
}

TestContext::TestContext(Databases databases)
{
    makeContext();
    QString error;
    if (databases != Databases::None) {
        // A failure is recorded but the constructor goes on; available() does not reflect it.
        EXPECT_TRUE(data::createOrUpgradeFile(m_context->mainDatabasePath(),
                                              data::DatabaseKind::Main, &error))
            << error.toStdString();
    }
    if (databases == Databases::Both) {
        // Only Both creates the report database; MainOnly stops after the main one.
        EXPECT_TRUE(data::createOrUpgradeFile(m_context->reportDatabasePath(),
                                              data::DatabaseKind::Report, &error))
            << error.toStdString();
    }
}

TestContext::TestContext(Engine engine)
    : TestContext(engine == Engine::Files ? Databases::Both : Databases::None)
{
    if (engine == Engine::Files)
        return;
    m_server = std::make_unique<ServerDatabase>();
    // Without a server the context stays as it is; available() then turns false and whyNot() gives
    // the server's reason.
    if (!m_server->available())
        return;
    data::ensureServerSchema(m_server->db());
    m_context->setServer(m_server->address().toUrl());
}

TestContext::~TestContext() = default;

bool TestContext::available() const
{
    // A context on files always counts as available.
    return !m_server || m_server->available();
}

QString TestContext::whyNot() const
{
    return m_server ? m_server->whyNot() : QString();
}

QMdiSubWindow* openInMdi(QMdiArea& area, QWidget* screen)
{
    QMdiSubWindow* window = area.addSubWindow(screen);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    area.setActiveSubWindow(window);
    return window;
}

void refuseWrites(const QSqlDatabase& db, const QString& event, const QString& table,
                  const QString& message, const QString& when)
{
    // The name comes from the event and the table, e.g. refuse_insert_project for INSERT on
    // project.
    const QString name = QStringLiteral("refuse_%1_%2").arg(event.toLower(), table);
    if (data::engineOf(db) == data::Engine::SQLite) {
        data::exec(db,
                   QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT "
                                  "RAISE(ABORT, '%5'); END")
                       .arg(name, event, table,
                            when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, message));
        return;
    }
    // A staging name is a view of the run's rows: the refusal goes on the rows' table.
    const QString bare = table.section(u'.', -1);
    QString target = table;
    if (data::scalar(db,
                     QStringLiteral("SELECT count(*) FROM information_schema.views WHERE "
                                    "table_name = ?"),
                     {bare.toLower()})
            .toInt() > 0)
        target = QStringLiteral("veltrano_staging.") + bare;
    const QString raise = QStringLiteral("RAISE EXCEPTION '%1';").arg(message);
    const QString function = QStringLiteral("refuse_%1_%2").arg(event.toLower(), bare);
    // PostgreSQL triggers need a function; with `when` the exception is raised only inside the IF,
    // and otherwise the function returns NEW.
    data::exec(db,
               QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$BEGIN %2 RETURN NEW; END$$")
                   .arg(function, when.isEmpty()
                                      ? raise
                                      : QStringLiteral("IF %1 THEN %2 END IF;").arg(when, raise)));
    // The trigger reuses the function's name and fires for each row before the write.
    data::exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE "
                                  "FUNCTION %1()")
                       .arg(function, event, target));
}

} // namespace testing_support
