#pragma once

#include "app/help_window.h"
#include "base/context.h"
#include "data/connection.h"
#include "kit/screen_registry.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace app {

class HelpWindow;

// The main window: every screen opens inside it as a child window; its menus and
// tool bar are the ways in.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(base::AppContext& context, const kit::ScreenRegistry& registry,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs once the window is shown: opens the main database.
    void load();

    // Opens the screen, or brings it to the front when it is already open. Returns its
    // child window, or null when the screen is not available.
    QMdiSubWindow* openScreen(const QString& id);

    QMdiArea* mdiArea() const { return m_mdi; }
    HelpWindow* helpWindow() const { return m_help; }
    // Refreshes the date and time panels of the status bar.
    void refreshStatusBar();

public Q_SLOTS:
    void showUserGuide();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void fillWindowMenu();
    QAction* screenAction(const QString& text, const QString& objectName, const QString& screenId);
    void openScreenFromCommand(const QString& id);
    void endProgram();
    void subWindowActivated(QMdiSubWindow* window);
    // Asks for a team database and moves to it; back to the files with useLocalFiles().
    void connectTeamDatabase();
    void useLocalFiles();
    // Closes every screen and reopens the main connection on the place now chosen;
    // false (and nothing changed) when a screen refused to close.
    bool moveTo(const QString& server, const QString& password);
    void showPlace();
    // Fills the context's user from the database just opened.
    void signIn();

    base::AppContext& m_context;
    const kit::ScreenRegistry& m_registry;
    data::Timeconnectionclass m_connection;
    QMdiArea* m_mdi = nullptr;
    QMenu* m_windowMenu = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_timePanel = nullptr;
    QLabel* m_placePanel = nullptr;
    QAction* m_localFiles = nullptr;
    QTimer* m_clockTimer = nullptr;
    QPointer<HelpWindow> m_help;
    QPointer<QMdiSubWindow> m_lastActive; // the child window the user last worked in
};

} // namespace app
