#include "app/main_window.h"

#include "app/tracking_reports.h"

#include "app/db_failure.h"
#include "app/help_window.h"
#include "app/labels.h"
#include "app/screen.h"
#include "base/dates.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace app {
namespace {

const char* const kScreenIdProperty = "veltranoScreenId";
const char* const kMaximizedProperty = "veltranoMaximized";

// Captions built from data show "&" as typed in menus.
QString menuText(const QString& caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

struct ToolButton
{
    const char* key;
    const char* toolTip;
    QStyle::StandardPixmap icon;
};

// The tool bar, in its order; "stop" and "help" have their own actions.
const ToolButton kToolButtons[] = {
    {"estimation", "Copy an Estimate from an Existing Estimate", QStyle::SP_FileDialogNewFolder},
    {"open", "Open an Estimation", QStyle::SP_DialogOpenButton},
    {"timesheet", "Timesheet", QStyle::SP_FileDialogDetailedView},
    {"bugmgr", "Defect Manager", QStyle::SP_MessageBoxWarning},
    {"wrkbkstrct", "Work Breakdown Structure", QStyle::SP_FileDialogListView},
    {"chmgr", "Change Manager", QStyle::SP_BrowserReload},
    {"reports", "Metrics ", QStyle::SP_FileDialogInfoView},
    {"admin", "Administration", QStyle::SP_ComputerIcon},
    {"stop", "Exit", QStyle::SP_BrowserStop},
    {"help", "Help", QStyle::SP_MessageBoxQuestion},
};

QString screenForKey(const QString& key)
{
    static const QHash<QString, QString> screens{
        {QStringLiteral("estimation"), screen::copyEstimate},
        {QStringLiteral("open"), screen::openEstimate},
        {QStringLiteral("timesheet"), screen::timesheet},
        {QStringLiteral("bugmgr"), screen::defects},
        {QStringLiteral("wrkbkstrct"), screen::workBreakdown},
        {QStringLiteral("chmgr"), screen::changes},
        {QStringLiteral("reports"), screen::orgMetrics},
        {QStringLiteral("admin"), screen::administration},
    };
    return screens.value(key);
}

} // namespace

MainWindow::MainWindow(base::AppContext& context, const ScreenRegistry& registry, QWidget* parent)
    : QMainWindow(parent), m_context(context), m_registry(registry), m_connection(context)
{
    setObjectName(QStringLiteral("MDI_TimeSheet"));
    setWindowTitle(QStringLiteral("Veltrano"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    m_context.openScreen = [this](const QString& id) { openScreen(id); };
    m_context.showReport = [this](const base::ReportRequest& request) {
        if (QMdiSubWindow* window = openScreen(screen::reportViewer))
            if (auto* target = dynamic_cast<ReportTarget*>(window->widget()))
                target->showReport(request);
    };
    m_context.shared<TrackingReports>().show = [this](const TrackingReportRequest& request) {
        if (QMdiSubWindow* window = openScreen(screen::trackingReports))
            if (auto* target = dynamic_cast<TrackingReportTarget*>(window->widget()))
                target->showTrackingReport(request);
    };
}

MainWindow::~MainWindow()
{
    // The MDI area is destroyed after this part of the window: the child windows it
    // closes then must not call back into a main window already taken apart.
    disconnect(m_mdi, nullptr, this, nullptr);
    m_context.openScreen = [](const QString&) {};
    m_context.showReport = [](const base::ReportRequest&) {};
    m_context.shared<TrackingReports>().show = [](const TrackingReportRequest&) {};
}

void MainWindow::load()
{
    if (!m_connection.isOpen())
        m_connection.Conopen();
    setlbls(m_context, this, QStringLiteral("MDI"));
}

QAction* MainWindow::screenAction(QMenu* menu, const QString& objectName, const QString& text,
                                  const QString& screenId)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(objectName);
    action->setEnabled(m_registry.has(screenId));
    connect(action, &QAction::triggered, this,
            [this, screenId] { openScreenFromCommand(screenId); });
    return action;
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    screenAction(file, QStringLiteral("mnuAdminstration"), QStringLiteral("&Adminstration"),
                 screen::administration);
    QMenu* estimation = file->addMenu(QStringLiteral("&Estimation"));
    estimation->setObjectName(QStringLiteral("mnuEstimation"));
    screenAction(estimation, QStringLiteral("mnuSizeEffort"),
                 QStringLiteral("Size && Effort Estimation"), screen::openEstimate);
    screenAction(estimation, QStringLiteral("mnuCopyEstimate"),
                 QStringLiteral("Copy an Existing Estimate"), screen::copyEstimate);
    screenAction(estimation, QStringLiteral("mnuTestUnits"),
                 QStringLiteral("Software Test Units Estimation"), screen::testUnits);
    screenAction(estimation, QStringLiteral("mnuCostEstimation"), QStringLiteral("Cost Estimation"),
                 screen::costEstimation);
    screenAction(estimation, QStringLiteral("mnuSchedule"), QStringLiteral("Schedule a project"),
                 screen::schedule);
    screenAction(estimation, QStringLiteral("mnuIsbsg"), QStringLiteral("ISBSG Metrics"),
                 screen::isbsg);
    screenAction(estimation, QStringLiteral("mnuEffDist"), QStringLiteral("Effort Distribution"),
                 screen::effortDistribution);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &MainWindow::endProgram);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    screenAction(tools, QStringLiteral("mnuCompanyDetails"), QStringLiteral("Company &Details"),
                 screen::companyDetails);
    screenAction(tools, QStringLiteral("mnuCostItems"), QStringLiteral("Maintain Cost Items"),
                 screen::costItems);
    screenAction(tools, QStringLiteral("mnuProjectTypes"), QStringLiteral("Maintain Project Types"),
                 screen::projectTypes);
    screenAction(tools, QStringLiteral("mnuProjectPhases"),
                 QStringLiteral("Maintain Project Phases"), screen::projectPhases);
    screenAction(tools, QStringLiteral("mnuTasks"), QStringLiteral("Maintain Tasks"),
                 screen::tasks);
    screenAction(tools, QStringLiteral("mnuUseCaseFactors"),
                 QStringLiteral("Maintain Use Case Factors"), screen::useCaseFactors);
    screenAction(tools, QStringLiteral("mnuHolidays"), QStringLiteral("Maintain Holidays"),
                 screen::holidays);

    QMenu* reports = menuBar()->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    screenAction(reports, QStringLiteral("mnuEstimationReports"),
                 QStringLiteral("Estimation Reports"), screen::estimationReports);

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* guide = help->addAction(QStringLiteral("&User Guide"));
    guide->setObjectName(QStringLiteral("mnuUserGuide"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    guide->setShortcutContext(Qt::ApplicationShortcut);
    connect(guide, &QAction::triggered, this, &MainWindow::showUserGuide);
}

void MainWindow::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    for (const ToolButton& button : kToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction* action = bar->addAction(style()->standardIcon(button.icon), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(button.toolTip));
        action->setText(QString::fromLatin1(button.toolTip).trimmed());
        if (key == QLatin1String("stop")) {
            connect(action, &QAction::triggered, this, &MainWindow::endProgram);
        } else if (key == QLatin1String("help")) {
            connect(action, &QAction::triggered, this, &MainWindow::showUserGuide);
        } else {
            const QString id = screenForKey(key);
            action->setEnabled(m_registry.has(id));
            connect(action, &QAction::triggered, this, [this, id] { openScreenFromCommand(id); });
        }
    }
}

void MainWindow::buildStatusBar()
{
    auto* status = new QLabel(QStringLiteral("Status"), this);
    status->setObjectName(QStringLiteral("sbStatus"));
    m_datePanel = new QLabel(this);
    m_datePanel->setObjectName(QStringLiteral("sbDate"));
    m_timePanel = new QLabel(this);
    m_timePanel->setObjectName(QStringLiteral("sbTime"));
    statusBar()->addWidget(status, 1);
    statusBar()->addPermanentWidget(m_datePanel);
    statusBar()->addPermanentWidget(m_timePanel);
    refreshStatusBar();
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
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
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    for (QMdiSubWindow* window : windows) {
        QAction* action = m_windowMenu->addAction(menuText(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_mdi->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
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
        logFailure(doing, failure);
    } catch (...) {
        logFailure(doing);
    }
}

QMdiSubWindow* MainWindow::openScreen(const QString& id)
{
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (window->property(kScreenIdProperty).toString() == id) {
            m_mdi->setActiveSubWindow(window);
            window->raise();
            return window;
        }
    }
    const ScreenRegistry::Entry* entry = m_registry.find(id);
    if (!entry)
        return nullptr;
    QWidget* screen = entry->create(m_context);
    if (!screen)
        return nullptr;
    const QSize designed = screen->size(); // as the form was laid out
    QMdiSubWindow* window = m_mdi->addSubWindow(screen);
    m_lastActive = window; // opening is the screen's load, not an activation
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(kScreenIdProperty, id);
    const bool maximized = entry->placement == ScreenRegistry::Placement::Maximized;
    window->setProperty(kMaximizedProperty, maximized);
    // The child window follows the screen's caption, which label customisation may change.
    connect(screen, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
    if (!maximized) {
        window->adjustSize();
        const QSize frame = window->size() - screen->size();
        window->resize(window->size().expandedTo(designed + frame));
    }
    if (entry->placement == ScreenRegistry::Placement::Fixed) {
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
    if (auto* screen = qobject_cast<Screen*>(window->widget()))
        screen->windowActivated();
}

void MainWindow::showUserGuide()
{
    if (!m_help)
        m_help = new HelpWindow(m_context, this);
    m_help->showContents();
}

void MainWindow::endProgram()
{
    // Ends at once: no screen's closing code runs and nothing is asked.
    m_context.endProgram(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    m_mdi->closeAllSubWindows();
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore(); // a screen refused to close
        return;
    }
    if (m_help)
        m_help->close();
    m_connection.close();
    event->accept();
}

} // namespace app
