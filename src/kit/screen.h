#pragma once

#include "base/context.h"
#include "data/connection.h"
#include "kit/db_failure.h"

#include <QWidget>

namespace kit {

// Makes every label under `root` show its text as plain text, never as markup: labels
// show names, identifiers and paths that users typed, and "<i>9" must read as typed.
// No label of the program is meant to show markup.
void showLabelsAsPlainText(QWidget* root);

// Base of every child screen: the context it was handed, its own connection to the
// main database (closed and released with the screen), and closing itself.
class Screen : public QWidget
{
    Q_OBJECT

public:
    explicit Screen(base::AppContext& context, QWidget* parent = nullptr);

    base::AppContext& context() const { return m_context; }
    base::MessageService& messages() const { return m_context.messages(); }

    // Closes the child window that holds the screen (or the screen itself).
    void closeScreen();

    // Runs when the user switches to this screen from another child window; not when
    // it first opens, when a message box closes or when the application regains the
    // focus. Screens that refresh on activation override it.
    virtual void windowActivated() {}

protected:
    // Sets up the keyboard and the lists (see kit/keyboard.h and kit/list_views.h)
    // and shows the labels as plain text when the screen shows.
    void showEvent(QShowEvent* event) override;

    // Says briefly in the status bar that `what` was saved ("Saved: what").
    void confirmSaved(const QString& what) { messages().confirm(QStringLiteral("Saved: ") + what); }

    // Opens the main connection when it is closed.
    void openConnection();
    QSqlDatabase& db() { return m_cn.cn(); }

    // Runs `work`, showing a database failure it throws; see kit::guarded.
    template <typename Work> auto guarded(Work&& work)
    {
        return kit::guarded(messages(), std::forward<Work>(work));
    }

    base::AppContext& m_context;
    data::Timeconnectionclass m_cn;
};

} // namespace kit
