#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QSettings;

namespace base {
class AppContext;
}

// Where the user's data lives: the two files beside the application (the default) or
// a team database on a PostgreSQL server that everyone's Veltrano uses at once.
namespace app {

// The team database the user chose, remembered per user; empty for the files.
class TeamDatabaseSetting
{
public:
    explicit TeamDatabaseSetting(QSettings& settings) : m_settings(settings) {}
    QString server() const;
    void remember(const QString& url);
    void forget();

private:
    QSettings& m_settings;
};

// The address given on the command line as --server URL (or --server=URL); empty
// when there is none.
QString serverArgument(const QStringList& arguments);

// Whether `url` names a team database that this program can use: empty when it can,
// otherwise why not, in plain words. The password is used for this check only.
QString checkServer(const QString& url, const QString& password = {});

// How the window names where the data lives ("Local files", "Team database office on
// db.example.org").
QString placeName(const QString& url);

// Asks for the address of a team database (and a password when the server wants one;
// it is never stored) and checks it before it is accepted.
class ConnectDialog : public QDialog
{
    Q_OBJECT

public:
    ConnectDialog(base::AppContext& context, const QString& current, QWidget* parent = nullptr);
    QString server() const;
    QString password() const;

public Q_SLOTS:
    void accept() override;

private:
    base::AppContext& m_context;
    QLineEdit* m_server;
    QLineEdit* m_password;
};

} // namespace app
