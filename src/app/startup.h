#pragma once

#include "app/main_window.h"
#include "base/context.h"
#include "data/connection.h"
#include "kit/screen_registry.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

class QTimer;

namespace app {

// The window shown once while the application starts: the product name and picture.
// Loading it opens the main database, so a missing database ends the program before
// anything else is shown.
class SplashScreen : public QDialog
{
    Q_OBJECT

public:
    explicit SplashScreen(base::AppContext& context, QWidget* parent = nullptr);

    // Starts the timer and opens the main database. False when it could not be opened.
    bool load();
    QTimer* timer() const { return m_timer; }

Q_SIGNALS:
    void finished();

public Q_SLOTS:
    // The timer's tick: closes the splash window and asks for the main window.
    void timerFired();

private:
    data::Timeconnectionclass m_connection;
    QTimer* m_timer;
};

// Drives start-up: splash first, then the main window when the splash timer fires.
class Startup : public QObject
{
    Q_OBJECT

public:
    Startup(base::AppContext& context, const kit::ScreenRegistry& registry);
    ~Startup() override;

    // Shows the splash window; false when the main database could not be opened.
    bool begin();
    SplashScreen* splash() const { return m_splash; }
    MainWindow* mainWindow() const { return m_main; }

Q_SIGNALS:
    // The splash window has gone and the main window is on the screen.
    void mainWindowShown();

private:
    void showMainWindow();

    base::AppContext& m_context;
    const kit::ScreenRegistry& m_registry;
    QPointer<SplashScreen> m_splash;
    QPointer<MainWindow> m_main;
};

// The product picture of the splash window, drawn rather than shipped.
QPixmap productPicture(const QSize& size);

} // namespace app
