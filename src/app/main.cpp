#include "app/message_box_service.h"
#include "app/screens.h"
#include "app/startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Veltrano"));

    base::AppContext context(
        QCoreApplication::applicationDirPath(), std::make_unique<app::MessageBoxService>(),
        std::make_unique<app::DialogFileChooser>(), std::make_unique<base::Clock>());
    // "Exit" ends at once, without any screen's closing code; every write is already
    // committed, so nothing is lost that had been stored.
    context.endProgram = [](int status) {
        std::fflush(nullptr);
        std::_Exit(status);
    };

    app::ScreenRegistry registry;
    app::registerScreens(registry);

    app::Startup startup(context, registry);
    if (!startup.begin())
        return 1;
    return QApplication::exec();
}
