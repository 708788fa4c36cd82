/*
 * Decides where the user's data lives and checks a team database before it is used.
 * TeamDatabaseSetting keeps the chosen server URL under one QSettings key. serverArgument reads it
 * from the command line, and placeName turns it into a window caption. checkServer parses the
 * address, opens a temporary uniquely named connection, verifies the schema, and always removes
 * the connection again. ConnectDialog collects address and password, and its accept runs
 * checkServer, so the dialog only closes with an address that passed.
 */
#include "app/team_database.h"

#include "base/context.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/server.h"

#include <QAtomicInt>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace app {
namespace {

// The single settings key holding the server URL; its absence means the local files.
const char* const kKey = "teamDatabase/server";

} // namespace

QString TeamDatabaseSetting::server() const
{
    return m_settings.value(QLatin1String(kKey)).toString();
}

// sync() writes at once rather than waiting for QSettings to flush later.
void TeamDatabaseSetting::remember(const QString& url)
{
    m_settings.setValue(QLatin1String(kKey), url);
    m_settings.sync();
}

void TeamDatabaseSetting::forget()
{
    m_settings.remove(QLatin1String(kKey));
    m_settings.sync();
}

QString serverArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--server") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--server=")))
            return arguments[i].mid(9);
    }
    return {};
}

// An unparsable URL returns the parser's reason without touching the network.
QString checkServer(const QString& url, const QString& password)
{
    QString why;
    const auto address = data::ServerAddress::parse(url, &why);
    if (!address)
        return why;
    // The counter gives each check its own connection name (…-0, …-1, …). Repeated or concurrent
    // checks therefore never reuse a name in QSqlDatabase's connection registry.
    static QAtomicInt counter;
    const QString name = QStringLiteral("veltrano-check-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = data::openServer(*address, name, &why, password);
        if (db.isOpen()) {
            try {
                // A database without the main schema gets instructions that name the create
                // command. Otherwise refuseNewer runs, and a DbError from either call becomes the
                // reason.
                if (!data::holdsSchema(db, data::DatabaseKind::Main))
                    why = QStringLiteral("The database holds no Veltrano data yet. Make it with "
                                         "veltrano-db create --server %1")
                              .arg(address->toUrl());
                else
                    data::refuseNewer(db, data::DatabaseKind::Main);
            } catch (const data::DbError& e) {
                why = e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Callers treat an empty result as usable, so trimming makes a reason of only whitespace count
    // as success.
    return why.trimmed();
}

// Any URL the parser rejects is described as the local files. Otherwise the database name and host
// are filled in, in that order.
QString placeName(const QString& url)
{
    const auto address = data::ServerAddress::parse(url);
    if (!address)
        return QStringLiteral("Local files");
    return QStringLiteral("Team database %1 on %2").arg(address->database, address->host);
}

// The address box is prefilled with the current URL, but the password box always starts empty. The
// loop below names each field after its caption without the mnemonic ampersand, so "Server
// &address" becomes "Server address".
ConnectDialog::ConnectDialog(base::AppContext& context, const QString& current, QWidget* parent)
    : QDialog(parent), m_context(context), m_server(new QLineEdit(this)),
      m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(QStringLiteral("Connect to a Team Database"));
    auto* intro = new QLabel(
        QStringLiteral("Everyone's Veltrano can use one database on a PostgreSQL server. "
                       "Give its address; a password the server asks for is used for this "
                       "run only (keep it in ~/.pgpass to be asked no more)."),
        this);
    intro->setObjectName(QStringLiteral("lblConnectIntro"));
    intro->setWordWrap(true);
    m_server->setObjectName(QStringLiteral("txtServer"));
    m_server->setPlaceholderText(QStringLiteral("postgresql://host[:port]/database"));
    m_server->setText(current);
    m_server->setMinimumWidth(360);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server &address"), m_server);
    form->addRow(QStringLiteral("&Password"), m_password);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* connectButton =
        buttons->addButton(QStringLiteral("&Connect"), QDialogButtonBox::AcceptRole);
    connectButton->setObjectName(QStringLiteral("cmdConnect"));
    connectButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Connect is the default button and accepted goes to the overridden accept, so both Enter and
    // the button run the check.
    connect(buttons, &QDialogButtonBox::accepted, this, &ConnectDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The names a screen reader gives the boxes come from their captions.
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                          ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                          : nullptr))
            if (QWidget* field = label->buddy())
                field->setAccessibleName(label->text().remove(u'&'));
}

// The address is trimmed here, so checkServer and callers never see surrounding spaces. The
// password below is returned exactly as typed.
QString ConnectDialog::server() const
{
    return m_server->text().trimmed();
}

QString ConnectDialog::password() const
{
    return m_password->text();
}

// Checks with the typed password. On failure the dialog shows the reason, writing "(no address)"
// for an empty box, puts focus back on the address and stays open. Only a check that returns empty
// lets QDialog::accept close it.
void ConnectDialog::accept()
{
    const QString why = checkServer(server(), password());
    if (!why.isEmpty()) {
        m_context.messages().info(
            QStringLiteral("Veltrano cannot use the team database at %1:\n%2")
                .arg(server().isEmpty() ? QStringLiteral("(no address)") : server(), why),
            QStringLiteral("Connect to a Team Database"));
        m_server->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace app
