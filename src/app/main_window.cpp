/*
 * Builds the main window, which holds every screen as an MDI child window. The menus come from the
 * `kOwnMenus` table plus the registry's menu entries, and the tool bar from the registry's
 * buttons. All of them open screens through `openScreen`, which reuses a child window that is
 * tagged with the same screen id. The constructor installs callbacks in the shared context so
 * screens can open screens, reports and confirmations here. The destructor replaces those
 * callbacks with ones that do nothing. `moveTo` switches between local files and a team database,
 * and it does so only after every screen has closed.
 */
#include "app/main_window.h"
#include "kit/screen_id.h"

#include "app/team_database.h"
#include "data/server.h"

#include "kit/tracking_reports.h"

#include "app/help_window.h"
#include "base/dates.h"
#include "kit/db_failure.h"
#include "kit/icons.h"
#include "kit/labels.h"
#include "kit/screen.h"
#include "tracking/people.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace app {
namespace {

using kit::kScreenIdProperty;
// Records whether the screen's placement is Maximized. The Window menu reads it to maximize that
// window again when it is chosen.
const char* const kMaximizedProperty = "veltranoMaximized";

// Captions built from data show "&" as typed in menus.
QString menuText(const QString& caption)
{
    // A single "&" marks a mnemonic in menu text, so each one is doubled to show it literally. For
    // example, "R&D" becomes "R&&D", which displays as "R&D".
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The menus of the main window itself, in the order of the menu bar; a registered
// entry names one of these, or a path of its own. "File/Estimation" sits in "File" at
// the position given.
struct OwnMenu
{
    const char* path;
    const char* title;
    const char* objectName;
    // Only matters for a nested menu. A top-level menu takes its place on the bar from the order
    // in which it is first made.
    int position; // in the parent menu
};
// A confirmation stays in the status bar for 5 seconds unless a newer one replaces it.
constexpr int kConfirmationMs = 5000;

const OwnMenu kOwnMenus[] = {
    {"File", "&File", "mnuFile", 0},
    {"File/Estimation", "&Estimation", "mnuEstimation", 20},
    {"Tools", "&Tools", "mnuTools", 0},
    {"Reports", "&Reports", "mnuReports", 0},
    {"Tracking", "Trac&king", "mnuTracking", 0},
};

} // namespace

MainWindow::MainWindow(base::AppContext& context, const kit::ScreenRegistry& registry,
                       QWidget* parent)
    : QMainWindow(parent), m_context(context), m_registry(registry), m_connection(context)
{
    setObjectName(QStringLiteral("MDI_TimeSheet"));
    setWindowTitle(QStringLiteral("Veltrano"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    // A small window opened or chosen over a maximized one keeps its own size, and the
    // maximized one stays as it is under it.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // Screens reach this window only through these context callbacks.
    m_context.openScreen = [this](const QString& id) { openScreen(id); };
    m_context.showReport = [this](const base::ReportRequest& request) {
        // Opens the report viewer, or brings it forward, and passes the request on only if its
        // widget implements `ReportTarget`. When the viewer cannot be opened, the request is
        // dropped without a message.
        if (QMdiSubWindow* window = openScreen(kit::screen::reportViewer))
            if (auto* target = dynamic_cast<kit::ReportTarget*>(window->widget()))
                target->showReport(request);
    };
    m_context.shared<kit::TrackingReports>().show =
        [this](const kit::TrackingReportRequest& request) {
            if (QMdiSubWindow* window = openScreen(kit::screen::trackingReports))
                if (auto* target = dynamic_cast<kit::TrackingReportTarget*>(window->widget()))
                    target->showTrackingReport(request);
        };
}

MainWindow::~MainWindow()
{
    // The MDI area is destroyed after this part of the window: the child windows it
    // closes then must not call back into a main window already taken apart.
    disconnect(m_mdi, nullptr, this, nullptr);
    // Replaced with callbacks that do nothing, so a later call through the context cannot reach
    // the destroyed window.
    m_context.openScreen = [](const QString&) {};
    m_context.showReport = [](const base::ReportRequest&) {};
    m_context.shared<kit::TrackingReports>().show = [](const kit::TrackingReportRequest&) {};
    m_context.messages().confirmations = nullptr;
}

void MainWindow::load()
{
    // If the connection still cannot open, `signIn` leaves the user empty and the screens work
    // without one.
    if (!m_connection.isOpen())
        m_connection.Conopen();
    signIn();
    kit::setlbls(m_context, this, QStringLiteral("MDI"));
}

void MainWindow::signIn()
{
    // Nobody is signed in where the database cannot be read.
    m_context.user = {};
    if (m_connection.isOpen())
        kit::guarded(m_context.messages(), [&] {
            tracking::signIn(m_context, m_connection.cn());
            data::sweepStaging(m_connection.cn());
        });
}

QAction* MainWindow::screenAction(const QString& text, const QString& objectName,
                                  const QString& screenId)
{
    auto* action = new QAction(text, this);
    action->setObjectName(objectName);
    // A menu entry or button whose screen is not registered is still shown, but disabled.
    action->setEnabled(m_registry.has(screenId));
    connect(action, &QAction::triggered, this,
            [this, screenId] { openScreenFromCommand(screenId); });
    return action;
}

void MainWindow::buildMenus()
{
    // Each menu's items by position: the registered entries and the submenus.
    struct Item
    {
        int position;
        QAction* action;
    };
    QHash<QString, QMenu*> menus;
    QHash<QString, QList<Item>> items;
    QStringList order;
    // The menu of a path, made (with the menus above it) the first time it is named.
    std::function<QMenu*(const QString&)> menuFor = [&](const QString& path) {
        if (QMenu* menu = menus.value(path))
            return menu;
        const OwnMenu* own = nullptr;
        for (const OwnMenu& m : kOwnMenus)
            if (path == QLatin1String(m.path))
                own = &m;
        const QString name = path.section(QLatin1Char('/'), -1);
        auto* menu =
            new QMenu(own ? QString::fromLatin1(own->title) : QLatin1Char('&') + name, this);
        menu->setObjectName(own ? QString::fromLatin1(own->objectName)
                                : QStringLiteral("mnu") + QString(name).remove(QLatin1Char(' ')));
        menus.insert(path, menu);
        const QString parent = path.section(QLatin1Char('/'), 0, -2);
        if (parent.isEmpty()) {
            order << path;
        } else {
            menuFor(parent);
            // A submenu not listed in `kOwnMenus` gets position 1000, so it sorts after entries
            // with lower positions.
            items[parent].append(Item{own ? own->position : 1000, menu->menuAction()});
        }
        return menu;
    };
    // Own menus are made first, so the bar starts File, Tools, Reports, Tracking. Top-level menus
    // named only by registry entries follow, in the order first met.
    for (const OwnMenu& m : kOwnMenus)
        menuFor(QString::fromLatin1(m.path));
    for (const auto& [screenId, entry] : m_registry.menuEntries()) {
        menuFor(entry.menu);
        items[entry.menu].append(
            Item{entry.position, screenAction(entry.text, entry.objectName, screenId)});
    }
    for (auto it = items.begin(); it != items.end(); ++it) {
        // A stable sort keeps entries with equal positions in the order they were appended. Each
        // list is added to its own menu, so the hash's iteration order does not matter.
        std::stable_sort(it->begin(), it->end(),
                         [](const Item& a, const Item& b) { return a.position < b.position; });
        for (const Item& item : *it)
            menus.value(it.key())->addAction(item.action);
    }

    QMenu* file = menus.value(QStringLiteral("File"));
    // These commands are appended after the sorted items, so they always end the File menu.
    file->addSeparator();
    QAction* connectServer = file->addAction(QStringLiteral("Connect to a &Team Database…"));
    connectServer->setObjectName(QStringLiteral("mnuConnect"));
    connect(connectServer, &QAction::triggered, this, &MainWindow::connectTeamDatabase);
    // Kept so `showPlace` can enable it only while on a team database. `buildStatusBar` calls
    // `showPlace`, so this must exist before that call.
    m_localFiles = file->addAction(QStringLiteral("Use &Local Files"));
    m_localFiles->setObjectName(QStringLiteral("mnuLocalFiles"));
    connect(m_localFiles, &QAction::triggered, this, &MainWindow::useLocalFiles);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &MainWindow::endProgram);

    // The Window and Help menus are added after this loop, so they always end the menu bar.
    for (const QString& path : order)
        menuBar()->addMenu(menus.value(path));

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    // The Window menu is rebuilt each time it opens, so it lists the child windows open at that
    // moment.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* guide = help->addAction(QStringLiteral("&User Guide"));
    guide->setObjectName(QStringLiteral("mnuUserGuide"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    // `ApplicationShortcut` makes F1 work whichever of the program's windows is active, not only
    // this one.
    guide->setShortcutContext(Qt::ApplicationShortcut);
    connect(guide, &QAction::triggered, this, &MainWindow::showUserGuide);
}

void MainWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    // Each button says what it opens, under an icon drawn for it.
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    QList<kit::ScreenRegistry::Button> buttons = m_registry.toolButtons();
    // Buttons are ordered by position. A stable sort keeps buttons with equal positions in
    // registry order.
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
        return a.button.position < b.button.position;
    });
    for (const auto& [screenId, button] : buttons) {
        // An empty label falls back to the trimmed text. The tool tip is always that trimmed text.
        const QString label = button.label.isEmpty() ? button.text.trimmed() : button.label;
        QAction* action = screenAction(label, button.objectName, screenId);
        const QIcon own = kit::icon(button.iconName);
        // Uses the program's own icon when `kit::icon` finds one, otherwise the style's standard
        // icon named by the button.
        action->setIcon(own.isNull() ? style()->standardIcon(button.icon) : own);
        action->setToolTip(button.text.trimmed());
        bar->addAction(action);
    }
    // The window's own buttons.
    const auto add = [&](const QString& key, const QString& text, QStyle::StandardPixmap icon) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(key);
        action->setToolTip(text);
        return action;
    };
    connect(add(QStringLiteral("stop"), QStringLiteral("Exit"), QStyle::SP_BrowserStop),
            &QAction::triggered, this, &MainWindow::endProgram);
    connect(add(QStringLiteral("help"), QStringLiteral("Help"), QStyle::SP_MessageBoxQuestion),
            &QAction::triggered, this, &MainWindow::showUserGuide);
}

void MainWindow::buildStatusBar()
{
    auto* status = new QLabel(QStringLiteral("Status"), this);
    status->setObjectName(QStringLiteral("sbStatus"));
    // Confirmations name projects as typed: never read as markup.
    status->setTextFormat(Qt::PlainText);
    m_datePanel = new QLabel(this);
    m_datePanel->setObjectName(QStringLiteral("sbDate"));
    m_timePanel = new QLabel(this);
    m_timePanel->setObjectName(QStringLiteral("sbTime"));
    m_placePanel = new QLabel(this);
    m_placePanel->setObjectName(QStringLiteral("sbPlace"));
    m_placePanel->setTextFormat(Qt::PlainText); // a folder's or a server's name
    statusBar()->addWidget(status, 1);
    statusBar()->addPermanentWidget(m_placePanel);
    statusBar()->addPermanentWidget(m_datePanel);
    statusBar()->addPermanentWidget(m_timePanel);
    refreshStatusBar();
    showPlace();
    // Confirmations stand in the status bar for a few seconds.
    m_context.messages().confirmations = [status = QPointer<QLabel>(status)](const QString& text) {
        // The context may outlive the label, so the `QPointer` turns a late confirmation into
        // nothing.
        if (!status)
            return;
        status->setText(text);
        // The reset applies only if the label still shows this text. For example, if A is shown at
        // 0 s and B at 3 s, A's timer at 5 s leaves B alone and B's timer clears it at 8 s. The
        // timer belongs to the label, so it dies with the label.
        QTimer::singleShot(kConfirmationMs, status, [status, text] {
            if (status && status->text() == text)
                status->setText(QStringLiteral("Status"));
        });
    };
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
    // A one-second tick keeps the date and time panels current.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::refreshStatusBar);
    m_clockTimer->start();
}

void MainWindow::refreshStatusBar()
{
    const QDateTime now = m_context.clock().now();
    m_datePanel->setText(base::shortDate(now.date()));
    m_timePanel->setText(base::shortTime(now.time()));
}

void MainWindow::fillWindowMenu()
{
    m_windowMenu->clear();
    const auto arrange = [&](const QString& text, const QString& name, auto&& how) {
        QAction* action = m_windowMenu->addAction(text);
        action->setObjectName(name);
        // Enabled only when a child window is open. That state is correct because the menu is
        // rebuilt on every showing.
        action->setEnabled(!m_mdi->subWindowList().isEmpty());
        connect(action, &QAction::triggered, this, how);
    };
    arrange(QStringLiteral("&Cascade"), QStringLiteral("mnuCascade"),
            [this] { m_mdi->cascadeSubWindows(); });
    arrange(QStringLiteral("&Tile"), QStringLiteral("mnuTile"),
            [this] { m_mdi->tileSubWindows(); });
    arrange(QStringLiteral("Close &All"), QStringLiteral("mnuCloseAll"),
            [this] { m_mdi->closeAllSubWindows(); });
    m_windowMenu->addSeparator();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    for (QMdiSubWindow* window : windows) {
        // Window titles come from data, so their "&" characters are doubled.
        QAction* action = m_windowMenu->addAction(menuText(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_mdi->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            // Restores the window first (for example, from minimized) before activating it.
            // Screens whose placement is Maximized are then maximized again.
            window->showNormal();
            m_mdi->setActiveSubWindow(window);
            if (window->property(kMaximizedProperty).toBool())
                window->showMaximized();
        });
    }
}

// A failure while a menu entry or a tool bar button opens its screen leaves the command
// without effect for the user, never ends the program; the log says what went wrong.
void MainWindow::openScreenFromCommand(const QString& id)
{
    const QString doing = QStringLiteral("Opening the screen \"%1\"").arg(id);
    try {
        openScreen(id);
    } catch (const std::exception& failure) {
        kit::logFailure(doing, failure);
    } catch (...) {
        kit::logFailure(doing);
    }
}

QMdiSubWindow* MainWindow::openScreen(const QString& id)
{
    // At most one child window exists per screen id: an open one is found by the id property and
    // brought to the front.
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (window->property(kScreenIdProperty).toString() == id) {
            m_mdi->setActiveSubWindow(window);
            window->raise();
            return window;
        }
    }
    const kit::ScreenRegistry::Entry* entry = m_registry.find(id);
    // Returns null both for an unregistered id and for a factory that builds nothing. Every caller
    // checks for it.
    if (!entry)
        return nullptr;
    QWidget* screen = entry->create(m_context);
    if (!screen)
        return nullptr;
    // Read before `addSubWindow`, which may resize the widget.
    const QSize designed = screen->size(); // as the form was laid out
    QMdiSubWindow* window = m_mdi->addSubWindow(screen);
    // Activating the new window emits `subWindowActivated`. Setting this first makes that handler
    // skip `windowActivated` for a screen that is only loading.
    m_lastActive = window; // opening is the screen's load, not an activation
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(kScreenIdProperty, id);
    const bool maximized = entry->placement == kit::ScreenRegistry::Placement::Maximized;
    window->setProperty(kMaximizedProperty, maximized);
    // The child window follows the screen's caption, which label customisation may change.
    connect(screen, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    if (!maximized) {
        window->adjustSize();
        // `frame` is the title bar and borders. The window grows to at least the designed size
        // plus the frame, for example 600x400 plus 8x30 gives at least 608x430.
        const QSize frame = window->size() - screen->size();
        window->resize(window->size().expandedTo(designed + frame));
    }
    if (entry->placement == kit::ScreenRegistry::Placement::Fixed) {
        // A Fixed screen gets only a title bar, a system menu and a close button, and its size is
        // locked at the size just computed.
        window->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint);
        window->setFixedSize(window->size());
    }
    if (maximized)
        window->showMaximized();
    else
        window->show();
    m_mdi->setActiveSubWindow(window);
    return window;
}

void MainWindow::subWindowActivated(QMdiSubWindow* window)
{
    // Losing and regaining the focus passes through "no active window" and back to the
    // same one: only a change from one child window to another counts.
    if (!window || window == m_lastActive)
        return;
    m_lastActive = window;
    // Only widgets that are `kit::Screen` objects are told they were activated.
    if (auto* screen = qobject_cast<kit::Screen*>(window->widget()))
        screen->windowActivated();
}

void MainWindow::showUserGuide()
{
    // Made once and reused. The `QPointer` reads null if the window has been destroyed, and then a
    // new one is made.
    if (!m_help)
        m_help = new HelpWindow(m_context, this);
    m_help->showContents();
}

void MainWindow::showPlace()
{
    // An empty server means the local files.
    const bool onServer = !m_context.server().isEmpty();
    const QString place = placeName(m_context.server());
    m_placePanel->setText(place);
    // The tool tip shows the full server name, or the program's folder when on the local files.
    m_placePanel->setToolTip(onServer ? m_context.server() : m_context.appDir());
    setWindowTitle(onServer ? QStringLiteral("Veltrano - ") + place : QStringLiteral("Veltrano"));
    if (m_localFiles)
        m_localFiles->setEnabled(onServer);
}

bool MainWindow::moveTo(const QString& server, const QString& password)
{
    // Every screen holds connections to the place it was opened on.
    m_mdi->closeAllSubWindows();
    // Screens may refuse to close. Any window left open means the move is abandoned before
    // anything has changed.
    if (!m_mdi->subWindowList().isEmpty())
        return false;
    m_context.setServer(server, password);
    QSettings settings;
    TeamDatabaseSetting setting(settings);
    // The remembered server is the one used at the next start when no command-line argument names
    // one.
    if (server.isEmpty())
        setting.forget();
    else
        setting.remember(server);
    // Reopens the main connection on the new place. `signIn` then clears the user and reads it
    // again from there.
    m_connection.Conopen();
    signIn();
    showPlace();
    kit::setlbls(m_context, this, QStringLiteral("MDI"));
    return true;
}

void MainWindow::connectTeamDatabase()
{
    // `open()` shows the dialog window-modal without blocking. The accepted handler runs later,
    // and the dialog deletes itself when closed.
    auto* dialog = new ConnectDialog(m_context, m_context.server(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // `moveTo` fails only when a screen refused to close, which is why the message asks the
        // user to close windows.
        if (!moveTo(dialog->server(), dialog->password()))
            m_context.messages().info(
                QStringLiteral("Close the open windows first, then connect again."),
                QStringLiteral("Connect to a Team Database"));
        else
            m_context.messages().confirm(QStringLiteral("Connected: ") +
                                         placeName(m_context.server()));
    });
    dialog->open();
}

void MainWindow::useLocalFiles()
{
    if (moveTo(QString(), QString()))
        m_context.messages().confirm(QStringLiteral("Using the local files"));
}

void MainWindow::endProgram()
{
    // Ends at once: no screen's closing code runs and nothing is asked.
    m_context.endProgram(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Screens may refuse to close. Ignoring the event keeps the main window and the connection
    // open.
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore(); // a screen refused to close
        return;
    }
    if (m_help)
        m_help->close();
    // Closed only after every screen has gone, since screens hold connections to the same place.
    m_connection.close();
    event->accept();
}

} // namespace app
