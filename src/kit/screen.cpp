/*
 * Implements the common base of child screens: every show runs the keyboard, list and plain-label
 * conventions again, so widgets added since the last show are covered too, and closing goes
 * through the MDI sub-window when one holds the screen.
 */
#include "kit/screen.h"

#include "kit/keyboard.h"
#include "kit/list_views.h"

#include <QLabel>
#include <QMdiSubWindow>

namespace kit {

void showLabelsAsPlainText(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // findChildren does not include root itself, so a root that is a label is set here.
    if (auto* label = qobject_cast<QLabel*>(root))
        label->setTextFormat(Qt::PlainText);
}

Screen::Screen(base::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_cn(context)
{
}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyKeyboardConventions(this);
    applyListConventions(this);
    showLabelsAsPlainText(this);
}

void Screen::closeScreen()
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window->close();
    else
        close();
}

void Screen::openConnection()
{
    if (!m_cn.isOpen())
        m_cn.Conopen();
}

} // namespace kit
