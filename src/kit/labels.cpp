/*
 * Renames a screen's captions from the label table. readTable() folds each old caption to
 * lower-case ASCII and keeps the first row for each folded key. relabel() then walks every
 * descendant widget, sending menus to applyToMenu() and all other widgets to apply(), and looks up
 * the window title last. A lookup folds the caption the same way and replaces it only on an exact
 * match of the whole text. setlbls() always names the inputs afterwards, even when nothing was
 * renamed, and the free setlbls() routes through the context's shared customiser.
 */
#include "kit/labels.h"

#include "kit/accessibility.h"
#include "kit/db_failure.h"
#include "kit/label_store.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTreeView>

namespace kit {
namespace {

// Letter case is ignored the way the database compares text: ASCII letters only.
QString foldCase(const QString& text)
{
    // Only A to Z move up by 32 to a to z; other characters stay as they are, so "ÄB" folds to
    // "Äb".
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

const QSet<QString>& screenKeys()
{
    // isScreenKey() matches these keys exactly, letter case included, so "Fpa" is not "fpa" and
    // its screen keeps its captions.
    static const QSet<QString> keys{
        // estimation side
        "MDI", "admin", "est dialog", "Copy Project", "setup", "fpa", "fpa2", "obj pts",
        "use case est", "uc wts", "loc", "task based est", "cocomo", "tstpts", "cost estimation",
        "cost items", "schedule", "holidays", "isbsg", "eff dist", "prj types", "phases", "tasks",
        "estimation reps", "est reps",
        // project tracking
        "change types", "chm alloc", "chm summary", "chg reps", "def alloc", "def summary",
        "def types", "def reps", "dr reps", "eff reps", "emp load", "emp reps", "org metrics",
        "org metrics graph", "my proj", "prj metrics", "prj metrics graph", "prj status",
        "prj stat graph", "productivity", "sql reps", "timesheet", "wbs alloc", "wbs reps",
        "wbs summary"};
    return keys;
}

// A date edit is the text box of a date; the text box inside a combo box or a date
// edit is part of that control, not a control of its own.
bool isTextBox(const QWidget* widget)
{
    // QDateTimeEdit is tested first because a date edit is not a QLineEdit, and it should still
    // get its tool tip looked up.
    if (qobject_cast<const QDateTimeEdit*>(widget))
        return true;
    if (!qobject_cast<const QLineEdit*>(widget))
        return false;
    // A date edit's inner line edit has a QAbstractSpinBox parent, and a combo's has a QComboBox
    // parent, so it is skipped; the outer control's tool tip is looked up instead.
    const QObject* owner = widget->parent();
    return !qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner);
}

class Relabeller
{
public:
    explicit Relabeller(const QHash<QString, QString>& table) : m_table(table) {}

    // Returns true and sets `text` when the table has a row for it.
    bool lookUp(QString& text) const
    {
        // The table's keys were folded by readTable(), so a caption "NAME" and a row "Name" both
        // reach the key "name".
        const auto it = m_table.constFind(foldCase(text));
        if (it == m_table.constEnd())
            return false;
        text = it.value();
        return true;
    }

    // The first branch whose cast succeeds decides which text is looked up, so each widget has at
    // most one caption replaced, or one caption per tab for a tab widget.
    void apply(QWidget* widget) const
    {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (text = label->text(); lookUp(text))
                label->setText(text);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (text = button->text(); lookUp(text))
                button->setText(text);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            if (text = frame->title(); lookUp(text))
                frame->setTitle(text);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (text = tabs->tabText(i); lookUp(text))
                    tabs->setTabText(i, text);
        } else if (isTextBox(widget) || qobject_cast<QComboBox*>(widget) ||
                   qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTreeView*>(widget)) {
            if (text = widget->toolTip(); lookUp(text))
                widget->setToolTip(text);
        }
    }

    void applyToMenu(QMenu* menu) const
    {
        QString text;
        if (text = menu->title(); lookUp(text))
            menu->setTitle(text);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu())
                continue; // submenus are handled as menus of their own
            if (text = action->text(); lookUp(text))
                action->setText(text);
        }
    }

private:
    // Only a reference is held: the Relabeller must not outlive the hash it was built from. In
    // relabel() that hash is a local that outlives the loop.
    const QHash<QString, QString>& m_table;
};

} // namespace

LabelCustomiser::LabelCustomiser(base::AppContext& context) : m_connection(context)
{
}

bool LabelCustomiser::isScreenKey(const QString& key)
{
    return screenKeys().contains(key);
}

QHash<QString, QString> LabelCustomiser::readTable()
{
    QHash<QString, QString> table;
    // Rows arrive in stored order, so for "Name" then "NAME" only the first row's new caption is
    // kept.
    for (const auto& [old, renamed] : LabelStore(m_connection.cn()).labels()) {
        const QString folded = foldCase(old);
        if (!table.contains(folded))
            table.insert(folded, renamed);
    }
    return table;
}

void LabelCustomiser::setlbls(QWidget* screen, const QString& key)
{
    if (!screen)
        return;
    // relabel() may return early (unknown key, read failure, empty table), but the inputs are
    // named in every case.
    relabel(screen, key);
    // Inputs are named after their captions as they now read.
    nameInputs(screen);
}

void LabelCustomiser::relabel(QWidget* screen, const QString& key)
{
    if (!isScreenKey(key))
        return;
    if (!m_connection.isOpen())
        m_connection.Conopen();
    QHash<QString, QString> table;
    try {
        table = readTable();
    } catch (const data::DbError& failure) {
        logFailure(QStringLiteral("Reading the label table"), failure);
        return; // no labels to apply: the screen stays as designed
    }
    // With no rows there is nothing to match, so the walk over the children is skipped.
    if (table.isEmpty())
        return;
    const Relabeller relabel(table);
    // findChildren() is recursive, so widgets inside tabs and frames, and menus owned by the
    // screen, are reached as well.
    for (QWidget* child : screen->findChildren<QWidget*>()) {
        if (auto* menu = qobject_cast<QMenu*>(child))
            relabel.applyToMenu(menu);
        else
            relabel.apply(child);
    }
    QString caption = screen->windowTitle();
    if (relabel.lookUp(caption))
        screen->setWindowTitle(caption);
}

void setlbls(base::AppContext& context, QWidget* screen, const QString& key)
{
    // Every call goes through the context's shared LabelCustomiser, so its connection, once
    // opened, is reused.
    context.shared<LabelCustomiser>().setlbls(screen, key);
}

} // namespace kit
