/*
 * A separate guide window: the constructor puts a toolbar with Back, Forward and Contents above a
 * text browser, and showContents loads the guide from the context's help path, shows the window
 * and brings it to the front. If the guide file is missing, it reports this through the context's
 * message service and does not show the window. Back and Forward are enabled only while the
 * browser says its history allows them.
 */
#include "app/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

HelpWindow::HelpWindow(base::AppContext& context, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Veltrano User Guide"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links the browser cannot show itself are handed to the desktop, through Qt's desktop
    // services.
    m_browser->setOpenExternalLinks(true);

    auto* bar = new QToolBar(this);
    QAction* back = bar->addAction(QStringLiteral("&Back"), m_browser, &QTextBrowser::backward);
    QAction* forward =
        bar->addAction(QStringLiteral("&Forward"), m_browser, &QTextBrowser::forward);
    bar->addAction(QStringLiteral("&Contents"), this, &HelpWindow::showContents);
    // Both start disabled because the history is empty; the two connections below then keep them
    // in step with the browser.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(820, 640);
}

void HelpWindow::showContents()
{
    const QString path = m_context.helpPath();
    if (!QFileInfo(path).isFile()) {
        m_context.messages().notify(QStringLiteral("The user guide cannot be found:\n%1").arg(path),
                                    base::MessageService::Icon::Warning,
                                    QStringLiteral("Veltrano User Guide"));
        return;
    }
    // Each call sets the source again, so the contents page is reloaded; raise and activateWindow
    // bring a window that is already open to the front.
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

} // namespace app
