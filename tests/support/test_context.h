#pragma once

#include "base/context.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (const QString& s : list)
        *out << " \"" << s.toStdString() << '"';
    *out << " }";
}

namespace testing_support {

class ServerDatabase;

// Where a test's databases live: the tests of stores and screens run on both.
enum class Engine
{
    Files,
    Server
};
inline const auto kEngines = ::testing::Values(Engine::Files, Engine::Server);
inline std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Files ? "Files" : "Server";
}

// Keeps every message shown and answers questions from a script.
class MessageRecorder : public base::MessageService
{
public:
    MessageRecorder()
    {
        confirmations = [this](const QString& text) { confirmed << text; };
    }
    Answer show(const Message& message) override;

    // The confirmations shown in the status bar, in order.
    QStringList confirmed;
    QList<Message> messages;
    // Answers for the next questions, in order; when empty, questions get
    // `defaultAnswer`.
    QList<Answer> answers;
    Answer defaultAnswer = Answer::Yes;
    // Runs while a message is shown, as a real message box runs an event loop.
    std::function<void()> whileShown;

    QStringList texts() const;
    void clear() { messages.clear(); }
};

// Answers file choosers from a script.
class ScriptedFileChooser : public base::FileChooser
{
public:
    QString openFile(const QString&, const QString&, const QString&) override { return next(); }
    QString saveFile(const QString&, const QString&, const QString&) override { return next(); }
    QString folder(const QString&, const QString&) override { return next(); }
    QStringList paths;

private:
    QString next() { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};

class FixedClock : public base::Clock
{
public:
    QDateTime now() const override { return value; }
    QDateTime value{QDate(2026, 3, 15), QTime(10, 24)};
};

// A context over a temporary application directory holding both databases, built
// from the real schema, with a message recorder, a scripted file chooser and a
// fixed clock. Requests to end the program are counted, not carried out.
class TestContext
{
public:
    enum class Databases
    {
        Both,
        MainOnly,
        None
    };
    explicit TestContext(Databases databases = Databases::Both);
    // Both databases in the two files, or on a team database of the test cluster
    // (available() is false, saying why, when no cluster runs).
    explicit TestContext(Engine engine);
    ~TestContext();

    // False when the databases asked for could not be made; whyNot() says why.
    bool available() const;
    QString whyNot() const;

    base::AppContext& context() { return *m_context; }
    MessageRecorder& recorder() { return *m_recorder; }
    ScriptedFileChooser& files() { return *m_files; }
    FixedClock& clock() { return *m_clock; }
    QString dir() const { return m_appDir; }

    int endRequests = 0;
    int lastEndStatus = -1;

private:
    void makeContext();

    std::unique_ptr<ServerDatabase> m_server;
    QTemporaryDir m_dir;
    QString m_appDir;
    MessageRecorder* m_recorder;
    ScriptedFileChooser* m_files;
    FixedClock* m_clock;
    std::unique_ptr<base::AppContext> m_context;
};

// Makes every later write of the kind `event` (INSERT, UPDATE or DELETE) to `table`
// fail with `message`, as a full disk would, on either engine; with `when` (a condition
// on the NEW row), only the writes that meet it.
void refuseWrites(const QSqlDatabase& db, const QString& event, const QString& table,
                  const QString& message, const QString& when = {});

// Opens a screen inside an MDI area, as the main window does, and shows it.
QMdiSubWindow* openInMdi(QMdiArea& area, QWidget* screen);

} // namespace testing_support
