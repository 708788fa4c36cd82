#pragma once

#include "base/context.h"

#include <QWidget>

class QTextBrowser;

namespace app {

// Shows the user guide, an HTML book beside the executable, in its own window.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow(base::AppContext& context, QWidget* owner);

    // Shows the contents page; tells the user when the guide is missing.
    void showContents();
    QTextBrowser* browser() const { return m_browser; }

private:
    base::AppContext& m_context;
    QTextBrowser* m_browser;
};

} // namespace app
