#pragma once

#include "base/messages.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace base {

// Today and now, replaceable so that tests run on a fixed date.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
};

// File and folder choosers; tests answer them from a script.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Each returns the chosen path, or the empty text when the user cancelled.
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString folder(const QString& caption, const QString& dir) = 0;
};

// The three values the open-estimate dialog hands to the technique screens.
struct HandOver
{
    QString nameproject;
    QString Project_Id;
    QString tech;
};

// A report to show: the request names the template (a technique name, "Test Points
// Estimation" or "Estimation Summary"); the project is given by identifier and name.
struct ReportRequest
{
    QString request;
    QString projectId;
    QString projectName;
};

// The person working: the operating-system user on the files, the signed-in server
// user on a team database, with what the employees table says of them. Nobody
// registered (no employees at all, or none with that user id) leaves the texts of the
// employee empty and empid 0, the one local estimator who owns the local projects.
// Filled by tracking::signIn when the main window starts and when it moves.
struct CurrentUser
{
    QString userid;
    QString username;
    QString empgroup;
    QString status;
    qint64 empid = 0;

    // Members of the group "Administrator" (letter case ignored, as the database
    // compares the group) delete holidays and cost items and keep the employees.
    bool isAdministrator() const
    {
        return empgroup.compare(QLatin1String("Administrator"), Qt::CaseInsensitive) == 0;
    }
};

// What every screen is handed when it is created: the services it talks to, the
// application directory and the values that outlive single screens. There are no
// other globals: a test builds its own context.
class AppContext
{
public:
    AppContext(QString appDir, std::unique_ptr<MessageService> messages,
               std::unique_ptr<FileChooser> files, std::unique_ptr<Clock> clock)
        : m_appDir(std::move(appDir)), m_messages(std::move(messages)), m_files(std::move(files)),
          m_clock(std::move(clock))
    {
    }

    // Where the databases live, and adapted report templates beside them: the
    // executable's directory when run from the build, the user's data folder when
    // installed.
    const QString& appDir() const { return m_appDir; }
    QString mainDatabasePath() const { return m_appDir + QStringLiteral("/durako.db"); }
    QString reportDatabasePath() const { return m_appDir + QStringLiteral("/drkreps.db"); }
    QString helpPath() const
    {
        return (m_sharedDir.isEmpty() ? m_appDir : m_sharedDir) +
               QStringLiteral("/help/index.html");
    }
    // Where the data lives when it is not in the two files of appDir(): the address
    // of a team database (postgresql://host[:port]/database); empty for the files.
    const QString& server() const { return m_server; }
    // A password typed for the team database lives only as long as the run.
    const QString& serverPassword() const { return m_serverPassword; }
    void setServer(QString url, QString password = {})
    {
        m_server = std::move(url);
        m_serverPassword = std::move(password);
    }
    // The installed application's read-only folder of shipped templates and the user
    // guide; empty when run from the build directory, where they lie in appDir.
    const QString& sharedDir() const { return m_sharedDir; }
    void setSharedDir(QString dir) { m_sharedDir = std::move(dir); }

    MessageService& messages() const { return *m_messages; }
    FileChooser& files() const { return *m_files; }
    const Clock& clock() const { return *m_clock; }

    HandOver handOver;
    CurrentUser user;

    // Ends the program at once with the given status. The application exits the
    // process; tests replace it to observe the request.
    std::function<void(int)> endProgram;

    // Opens a screen of the main window by its identifier, or brings it to the front
    // (see kit::screen); nothing happens for a screen that is not available.
    std::function<void(const QString&)> openScreen = [](const QString&) {};

    // Shows a report in the report viewer, rendered afresh even when the viewer is
    // already open.
    std::function<void(const ReportRequest&)> showReport = [](const ReportRequest&) {};

    // One instance of T for the whole run, created on first use as T(AppContext&):
    // the few objects that live as long as the application (for example the
    // connection that label customisation reuses) live here, not in globals.
    template <class T> T& shared()
    {
        std::shared_ptr<void>& slot = m_shared[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

private:
    QString m_appDir;
    QString m_sharedDir;
    QString m_server;
    QString m_serverPassword;
    std::unique_ptr<MessageService> m_messages;
    std::unique_ptr<FileChooser> m_files;
    std::unique_ptr<Clock> m_clock;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_shared;
};

} // namespace base
