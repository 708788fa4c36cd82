#include "app/app_icon.h"
#include "app/features.h"
#include "app/file_layout.h"
#include "app/message_box_service.h"
#include "app/startup.h"
#include "app/team_database.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // QApplication takes the C locale from the environment. Dates and month names
    // follow the user's locale through QLocale, which reads the environment itself;
    // numbers written by C libraries (the spreadsheet writer) keep their decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrano"));
    QApplication::setWindowIcon(app::applicationIcon());
    // Starts as a user would and ends once the main window is up: the installation's
    // own check that the installed program starts.
    const bool checkStart = application.arguments().contains(QStringLiteral("--check-start"));

    const app::FileLayoutResult files =
        app::resolveFileLayout(QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!files.error.isEmpty()) {
        if (checkStart)
            std::fprintf(stderr, "%s\n", qPrintable(files.error));
        else
            QMessageBox::critical(nullptr, QStringLiteral("Veltrano"), files.error);
        return 1;
    }

    base::AppContext context(files.layout.dataDir, std::make_unique<app::MessageBoxService>(),
                             std::make_unique<app::DialogFileChooser>(),
                             std::make_unique<base::Clock>());
    context.setSharedDir(files.layout.sharedDir);
    // The team database given on the command line, or the one the user last chose;
    // the files when there is none, or when it cannot be used now (saying why).
    {
        QSettings settings;
        const QString argument = app::serverArgument(application.arguments());
        const QString server =
            argument.isEmpty() ? app::TeamDatabaseSetting(settings).server() : argument;
        if (!server.isEmpty()) {
            const QString why = app::checkServer(server);
            if (why.isEmpty())
                context.setServer(server);
            else if (checkStart)
                std::fprintf(stderr, "%s: %s\n", qPrintable(server), qPrintable(why));
            else
                QMessageBox::warning(nullptr, QStringLiteral("Veltrano"),
                                     QStringLiteral("Veltrano cannot use the team database at "
                                                    "%1:\n%2\n\nIt uses the local files for "
                                                    "now; File > Connect to a Team Database "
                                                    "tries again.")
                                         .arg(server, why));
        }
    }
    // "Exit" ends at once, without any screen's closing code; every write is already
    // committed, so nothing is lost that had been stored.
    context.endProgram = [](int status) {
        std::fflush(nullptr);
        std::_Exit(status);
    };

    kit::ScreenRegistry registry;
    app::registerFeatures(registry);

    app::Startup startup(context, registry);
    if (checkStart)
        QObject::connect(
            &startup, &app::Startup::mainWindowShown, &application,
            [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    if (!startup.begin())
        return 1;
    return QApplication::exec();
}
