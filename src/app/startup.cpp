/*
 * Runs the start-up sequence: a splash window first, then the main window. Startup::begin creates
 * the splash and connects its finished signal. SplashScreen::load then opens the main database
 * connection and starts a single-shot two-second timer. When the timer fires, the splash closes
 * its connection and its window and emits finished. Startup then schedules the splash for
 * deletion, builds the main window over the primary screen's available area, shows and loads it,
 * and announces it. productPicture paints the splash image at run time.
 */
#include "app/startup.h"

#include "app/main_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

// For the 480×280 splash, base is 250, barWidth is 30 and left is 480 - 6·42 - 24 = 204. The six
// bars therefore span x 204 to 444.
QPixmap productPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(0x1d, 0x3f, 0x6e));
    sky.setColorAt(1, QColor(0x2f, 0x7d, 0x8c));
    p.fillRect(pixmap.rect(), sky);

    // A rising bar chart with a trend line: sizing turned into effort.
    const int base = size.height() - 30;
    const int barWidth = size.width() / 16;
    const int left = size.width() - 6 * (barWidth + 12) - 24;
    const double heights[] = {0.18, 0.28, 0.36, 0.5, 0.62, 0.74};
    QPainterPath trend;
    for (int i = 0; i < 6; ++i) {
        // Heights scale by height minus 110. At 280 px that is 170, so the first bar is 0.18·170 =
        // 30 px and the last is 0.74·170 = 125 px. Opacity rises by 25 per bar, from 60 to 185.
        const int h = static_cast<int>(heights[i] * (size.height() - 110));
        const QRect bar(left + i * (barWidth + 12), base - h, barWidth, h);
        p.fillRect(bar, QColor(255, 255, 255, 60 + i * 25));
        // The trend passes 10 px above the centre of each bar's top. The first bar starts the path
        // and later bars extend it.
        const QPointF top(bar.center().x(), bar.top() - 10);
        if (i == 0)
            trend.moveTo(top);
        else
            trend.lineTo(top);
    }
    p.setPen(QPen(QColor(0xff, 0xc8, 0x57), 3));
    p.drawPath(trend);

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(30, 30, size.width() - 60, 60), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Veltrano"));
    QFont sub = p.font();
    sub.setPointSize(10);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRect(32, 88, size.width() / 2, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Software size, effort and cost estimation"));
    return pixmap;
}

// The fixed size matches the picture drawn for the label. The timer is only configured here, so
// constructing a splash never leads to the main window by itself.
SplashScreen::SplashScreen(base::AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_connection(context),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Veltrano"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProduct"));
    picture->setPixmap(productPicture(QSize(480, 280)));
    picture->setAccessibleName(QStringLiteral("Veltrano"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    setFixedSize(480, 280);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(2000);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SplashScreen::timerFired);
}

// Opens the connection only when it is not already open. If it still isn't open, the method
// returns false without starting the timer, so finished is never emitted.
bool SplashScreen::load()
{
    if (!m_connection.isOpen())
        m_connection.Conopen();
    if (!m_connection.isOpen())
        return false;
    // Started only now: while the message about a missing database is open, its event
    // loop must not let the timer bring up the main window.
    m_timer->start();
    return true;
}

// Stops the timer so that a direct call doesn't fire again later. The connection closes before
// finished is emitted, so the splash's connection is gone before the main window opens.
void SplashScreen::timerFired()
{
    m_timer->stop();
    m_connection.close();
    close();
    Q_EMIT finished();
}

Startup::Startup(base::AppContext& context, const kit::ScreenRegistry& registry)
    : m_context(context), m_registry(registry)
{
}

// The QPointer members become null once their objects are destroyed, for example after the
// splash's deleteLater runs. Deleting them here is then a no-op.
Startup::~Startup()
{
    delete m_splash;
    delete m_main;
}

// The signal is connected before load() starts the timer, so the tick can't be missed. On failure
// the splash stays hidden and is freed by the destructor.
bool Startup::begin()
{
    m_splash = new SplashScreen(m_context);
    connect(m_splash, &SplashScreen::finished, this, &Startup::showMainWindow);
    if (!m_splash->load())
        return false;
    m_splash->show();
    return true;
}

void Startup::showMainWindow()
{
    // deleteLater, not delete: this slot runs inside the splash's own timerFired, and destroying
    // the sender there would pull it away mid-call.
    m_splash->deleteLater();
    // The main window takes the registry by reference, so the registry must outlive it.
    m_main = new MainWindow(m_context, m_registry);
    // Fill the screen even where no window manager honours "maximized".
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_main->setGeometry(screen->availableGeometry());
    m_main->showMaximized();
    // The main window loads only after it is shown maximized.
    m_main->load();
    Q_EMIT mainWindowShown();
}

} // namespace app
