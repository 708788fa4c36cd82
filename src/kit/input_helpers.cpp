#include "kit/input_helpers.h"

#include "base/text_order.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace kit {
namespace {

constexpr int kBackspace = 8;

bool isDigitKey(int key)
{
    return key >= '0' && key <= '9';
}

QLineEdit* lineEditOf(QWidget* box)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    return nullptr;
}

// Runs a test on each typed character of a key press; consumes the press when the
// test refuses it.
class TypingFilter : public QObject
{
public:
    TypingFilter(QObject* parent, std::function<bool(QObject*, int)> accept)
        : QObject(parent), m_accept(std::move(accept))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Pasting is checked as a whole by the box's PasteGuard.
        if (key->matches(QKeySequence::Paste))
            return false;
        // Keys that move on or confirm belong to the screen, not to the box.
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        if (text.isEmpty())
            return false; // navigation and editing keys type nothing
        return !m_accept(watched, text.at(0).unicode());
    }

private:
    std::function<bool(QObject*, int)> m_accept;
};

// What pasting into a box may bring: the same characters as typing, and no more than
// the box's limit. Ctrl+V, Shift+Insert and the context menu's Paste all come here;
// dropping text on such a box is turned off.
class PasteGuard : public QObject
{
public:
    static PasteGuard* of(QWidget* box)
    {
        // Kept in a property, not found by object name: the screens' object names are
        // their controls' given names, each once.
        static constexpr const char* kProperty = "veltranoPasteGuard";
        if (auto* guard = box->property(kProperty).value<QObject*>())
            return static_cast<PasteGuard*>(guard);
        auto* guard = new PasteGuard(box);
        box->setProperty(kProperty, QVariant::fromValue<QObject*>(guard));
        box->installEventFilter(guard);
        // A multi-line box gets its context menu through its viewport.
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            plain->viewport()->installEventFilter(guard);
        box->setAcceptDrops(false);
        return guard;
    }

    KeyFilter filter = nullptr;
    bool singlePoint = false;
    int maxLength = -1;

    // The part of `text` this box takes in place of its selection.
    QString admitted(QString text) const
    {
        text.remove(u'\r');
        if (m_line)
            text.replace(u'\n', u' ');
        if (filter) {
            if (takesPoint(filter))
                text = commaAsPoint(text);
            QString kept;
            for (QChar c : text) {
                int key = c.unicode();
                filter(key);
                if (key != 0 && key != 8)
                    kept += c;
            }
            text = kept;
        }
        if (singlePoint) {
            bool point = restOfText().contains(u'.');
            QString kept;
            for (QChar c : text) {
                if (c == u'.') {
                    if (point)
                        continue;
                    point = true;
                }
                kept += c;
            }
            text = kept;
        }
        if (maxLength >= 0)
            text = text.left(std::max<qsizetype>(0, maxLength - restOfText().size()));
        return text;
    }

    // Whether a filter keeps a decimal point: such a box reads a typed or pasted comma as
    // the point, since numbers are always written with a point here.
    static bool takesPoint(KeyFilter f)
    {
        int key = '.';
        f(key);
        return key == '.';
    }

    // "12,5" is 12.5; in "1,234.5" the comma groups thousands and is dropped.
    static QString commaAsPoint(QString text)
    {
        if (text.contains(u'.'))
            return text.remove(u',');
        return text.replace(u',', u'.');
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            auto* e = static_cast<QContextMenuEvent*>(event);
            QMenu* menu = m_line ? m_line->createStandardContextMenu()
                                 : m_plain->createStandardContextMenu(e->pos());
            for (QAction* action : menu->actions()) {
                if (isPasteAction(action)) {
                    action->disconnect();
                    connect(action, &QAction::triggered, this, &PasteGuard::paste);
                }
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(e->globalPos());
            return true;
        }
        return false;
    }

private:
    explicit PasteGuard(QWidget* box)
        : QObject(box), m_line(qobject_cast<QLineEdit*>(box)),
          m_plain(qobject_cast<QPlainTextEdit*>(box))
    {
    }

    // The standard menus name their Paste entry by its (translated) text; newer Qt
    // versions give it an object name too.
    bool isPasteAction(const QAction* action) const
    {
        if (action->objectName() == QLatin1String("edit-paste"))
            return true;
        const QString paste = m_line ? QLineEdit::tr("&Paste")
                                     : QCoreApplication::translate("QWidgetTextControl", "&Paste");
        return action->text().startsWith(paste);
    }

    // The text of the box without its selection: what stays beside a paste.
    QString restOfText() const
    {
        if (m_line)
            return m_line->text().remove(m_line->selectionStart() < 0 ? 0
                                                                      : m_line->selectionStart(),
                                         m_line->selectedText().size());
        const QTextCursor cursor = m_plain->textCursor();
        QString text = m_plain->toPlainText();
        return text.remove(cursor.selectionStart(),
                           cursor.selectionEnd() - cursor.selectionStart());
    }

    void paste()
    {
        if ((m_line && m_line->isReadOnly()) || (m_plain && m_plain->isReadOnly()))
            return;
        const QString text = admitted(QApplication::clipboard()->text());
        if (m_line)
            m_line->insert(text);
        else
            m_plain->insertPlainText(text);
    }

    QLineEdit* m_line;
    QPlainTextEdit* m_plain;
};

class FocusSelector : public QObject
{
public:
    FocusSelector(QLineEdit* box, bool trimmed) : QObject(box), m_box(box), m_trimmed(trimmed) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            select();
            // Again after the mouse press that gave the focus, which places the cursor.
            QTimer::singleShot(0, this, [this] {
                if (m_box->hasFocus())
                    select();
            });
        }
        return false;
    }

private:
    void select()
    {
        const QString text = m_box->text();
        m_box->setSelection(0, m_trimmed ? int(text.trimmed().size()) : int(text.size()));
    }
    QLineEdit* m_box;
    bool m_trimmed;
};

// The whole text of a multi-line box, selected as FocusSelector does.
class PlainFocusSelector : public QObject
{
public:
    explicit PlainFocusSelector(QPlainTextEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            m_box->selectAll();
            QTimer::singleShot(0, this, [this] {
                if (m_box->hasFocus())
                    m_box->selectAll();
            });
        }
        return false;
    }

private:
    QPlainTextEdit* m_box;
};

// The child window (or top-level window) a control belongs to.
QWidget* ownerOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w) || w->isWindow())
            return w;
    return widget;
}

// A focus change the user made by moving within the window, not one caused by a
// message box, another window or a menu opening or closing.
bool movedWithinWindow(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

class LeaveWatcher : public QObject
{
public:
    LeaveWatcher(QWidget* box, std::function<void()> handler)
        : QObject(box), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        auto* box = static_cast<QWidget*>(watched);
        if (!movedWithinWindow(event))
            return false;
        // Only a move to another control of the same window counts: not closing the
        // window, not a handler of this window putting the focus back somewhere.
        QWidget* next = QApplication::focusWidget();
        QWidget* window = ownerOf(box);
        if (!next || next == box || ownerOf(next) != window || !box->isVisible() ||
            window->property(kLeaveRunning).toBool())
            return false;
        window->setProperty(kLeaveRunning, true);
        m_handler();
        window->setProperty(kLeaveRunning, false);
        return false;
    }

private:
    static constexpr const char* kLeaveRunning = "veltranoLeaveHandlerRunning";
    std::function<void()> m_handler;
};

class EnterWatcher : public QObject
{
public:
    EnterWatcher(QWidget* box, std::function<void()> handler)
        : QObject(box), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && movedWithinWindow(event))
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

const char* const kDefaultButtonProperty = "veltranoDefaultButton";

class DefaultButtonFilter : public QObject
{
public:
    explicit DefaultButtonFilter(QWidget* screen) : QObject(screen), m_screen(screen) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
            qobject_cast<QAbstractItemView*>(focus))
            return false; // multi-line boxes and lists keep their Enter
        if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->view()->isVisible())
            return false;
        QPushButton* button = defaultButton(m_screen);
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        if (focus && focus != button && qobject_cast<QPushButton*>(focus))
            return false; // a focused button takes Enter itself
        button->click();
        return true;
    }

private:
    QWidget* m_screen;
};

} // namespace

void filter_digits(int& key)
{
    if (key != kBackspace && !isDigitKey(key))
        key = 0;
}

void filter_decimal(int& key)
{
    if (key != kBackspace && key != '.' && !isDigitKey(key))
        key = 0;
}

void filter_name_chars(int& key)
{
    const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    const bool other =
        key == kBackspace || key == ' ' || key == '-' || key == '.' || key == '/' || key == '_';
    if (!letter && !isDigitKey(key) && !other)
        key = 0;
}

void attachKeyFilter(QWidget* box, KeyFilter filter)
{
    QLineEdit* edit = lineEditOf(box);
    QWidget* target = edit ? edit : box;
    const bool commaIsPoint = PasteGuard::takesPoint(filter);
    target->installEventFilter(
        new TypingFilter(target, [filter, edit, commaIsPoint](QObject*, int key) {
            if (key == ',' && commaIsPoint && edit) {
                edit->insert(QStringLiteral("."));
                return false; // typed as the point instead
            }
            filter(key);
            return key != 0;
        }));
    if (edit)
        PasteGuard::of(edit)->filter = filter;
}

void limitTyping(QWidget* box, int maxLength)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->installEventFilter(new TypingFilter(plain, [plain, maxLength](QObject*, int key) {
            if (key < 32 && key != '\r' && key != '\n')
                return true; // Backspace and control keys
            const QString text = plain->toPlainText();
            const qsizetype selected = plain->textCursor().selectedText().size();
            return text.size() - selected + 1 <= maxLength;
        }));
        PasteGuard::of(plain)->maxLength = maxLength;
        return;
    }
    QLineEdit* edit = lineEditOf(box);
    if (!edit)
        return;
    edit->installEventFilter(new TypingFilter(edit, [edit, maxLength](QObject*, int key) {
        if (key < 32 || key == 127)
            return true; // Backspace and control keys
        const qsizetype after = edit->text().size() - edit->selectedText().size() + 1;
        return after <= maxLength;
    }));
    PasteGuard::of(edit)->maxLength = maxLength;
}

void attachSinglePointFilter(QLineEdit* box)
{
    PasteGuard* guard = PasteGuard::of(box);
    guard->filter = filter_decimal;
    guard->singlePoint = true;
    box->installEventFilter(new TypingFilter(box, [box](QObject*, int key) {
        // A comma typed for the decimal point (as a decimal-comma keyboard has it) is
        // the point, under the same one-point rule.
        const bool comma = key == ',';
        if (comma)
            key = '.';
        filter_decimal(key);
        if (key == '.') {
            // The text as it will be once the typed point replaces the selection.
            QString rest = box->text();
            if (box->hasSelectedText())
                rest.remove(box->selectionStart(), box->selectedText().size());
            if (rest.contains(QLatin1Char('.')))
                return false;
        }
        if (comma) {
            box->insert(QStringLiteral("."));
            return false; // typed as the point instead
        }
        return key != 0;
    }));
}

void selectAllOnFocus(QLineEdit* box, bool trimmedLength)
{
    box->installEventFilter(new FocusSelector(box, trimmedLength));
}

void selectAllOnFocus(QPlainTextEdit* box)
{
    box->installEventFilter(new PlainFocusSelector(box));
}

void flat_buttons(QWidget* screen)
{
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid palette(mid); border-radius: 0; padding: 3px 12px; "
            "background: palette(button); }"
            "QPushButton:pressed { background: palette(midlight); }"
            "QPushButton:focus { border: 1px solid palette(highlight); }"));
    }
    screen->update();
}

void onLeave(QWidget* box, std::function<void()> handler)
{
    box->installEventFilter(new LeaveWatcher(box, std::move(handler)));
}

void onEnter(QWidget* box, std::function<void()> handler)
{
    box->installEventFilter(new EnterWatcher(box, std::move(handler)));
}

void returnFocus(QWidget* box)
{
    box->setFocus();
    QLineEdit* edit = lineEditOf(box);
    if (!edit)
        return;
    edit->selectAll();
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
}

void setDefaultButton(QWidget* screen, QPushButton* button)
{
    if (!screen->property(kDefaultButtonProperty).isValid())
        screen->installEventFilter(new DefaultButtonFilter(screen));
    screen->setProperty(kDefaultButtonProperty, QVariant::fromValue(static_cast<QObject*>(button)));
    // Show which button is the default, as dialogs do.
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        b->setDefault(b == button);
}

QPushButton* defaultButton(QWidget* screen)
{
    return qobject_cast<QPushButton*>(screen->property(kDefaultButtonProperty).value<QObject*>());
}

void selectIfListed(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QStringList sortedCaseInsensitive(QStringList items)
{
    QStringList sorted;
    sorted.reserve(items.size());
    for (const int i : base::caseInsensitiveOrder(items))
        sorted << std::move(items[i]);
    return sorted;
}

namespace {

// The texts of a combo box, one per row, each with a key when the box has them (its
// user data, so that two entries of one text stay apart): filled whole or appended
// to in one step each, and editable row by row for the box's own addItem and
// removeItem.
class TextListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void set(const QStringList& texts, const QStringList& keys = {})
    {
        beginResetModel();
        m_texts = texts;
        m_keys = keys;
        m_keys.resize(m_texts.size());
        endResetModel();
    }
    void append(const QStringList& texts)
    {
        if (texts.isEmpty())
            return;
        beginInsertRows({}, int(m_texts.size()), int(m_texts.size() + texts.size() - 1));
        m_texts += texts;
        m_keys.resize(m_texts.size());
        endInsertRows();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_texts.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texts[index.row()];
        if (role == Qt::UserRole && !m_keys[index.row()].isNull())
            return m_keys[index.row()];
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.row() >= m_texts.size() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        m_texts[index.row()] = value.toString();
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
    }
    bool insertRows(int row, int count, const QModelIndex& parent) override
    {
        if (parent.isValid() || row < 0 || row > m_texts.size() || count < 1)
            return false;
        beginInsertRows({}, row, row + count - 1);
        m_texts.insert(row, count, QString());
        m_keys.insert(row, count, QString());
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent) override
    {
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_texts.size())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_texts.remove(row, count);
        m_keys.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QStringList m_texts;
    QStringList m_keys; // a null text for an entry without a key
};

const char* const kFindable = "veltranoFindByTyping";

// Lets the user find an entry of a long list by typing part of it: the box takes
// typing, a pop-up lists the entries that contain what was typed (letter case
// ignored), and choosing one selects it. Text that names no entry is put back to the
// chosen entry when the box is left, so the box never holds a text of its own.
void findByTyping(QComboBox* box)
{
    if (box->property(kFindable).toBool())
        return;
    box->setProperty(kFindable, true);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit* edit = box->lineEdit();
    edit->setAccessibleName(box->accessibleName());
    edit->setPlaceholderText(QStringLiteral("Type to find"));
    QCompleter* completer = box->completer();
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    if (auto* popup = qobject_cast<QListView*>(completer->popup()))
        popup->setUniformItemSizes(true);
    QObject::connect(edit, &QLineEdit::editingFinished, box, [box] {
        const int found = box->findText(box->currentText(), Qt::MatchFixedString);
        if (found >= 0 && found != box->currentIndex())
            box->setCurrentIndex(found);
        else
            box->setEditText(box->currentIndex() >= 0 ? box->itemText(box->currentIndex())
                                                      : QString());
    });
}

// Past a screenful of entries a box takes its width from a typical entry instead of
// measuring every one, and the user finds an entry by typing part of it.
void fitForLength(QComboBox* box, qsizetype entries)
{
    constexpr qsizetype kMeasured = 1000;
    if (entries <= kMeasured)
        return;
    if (box->sizeAdjustPolicy() != QComboBox::AdjustToContents) {
        box->setMinimumContentsLength(24);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    findByTyping(box);
}

// The box's own model of the given type, made (with rows of one height in the
// drop-down) when it has another.
template <class Model> Model* ownModel(QComboBox* box)
{
    auto* model = dynamic_cast<Model*>(box->model());
    if (!model || model->parent() != box) {
        model = new Model(box);
        box->setModel(model); // the previous model of the box goes with it
        if (auto* list = qobject_cast<QListView*>(box->view()))
            list->setUniformItemSizes(true);
    }
    return model;
}

} // namespace

namespace {

// Reads the rest of a list for a combo box a part at a time on the event loop, and
// all of it at once when the user reaches for the box.
class PartFiller : public QObject
{
public:
    static constexpr const char* kName = "veltranoPartFiller";

    PartFiller(QComboBox* box, std::function<QStringList(qsizetype)> next, qsizetype part)
        : QObject(box), m_box(box), m_next(std::move(next)), m_part(part)
    {
        setObjectName(QLatin1String(kName));
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { readPart(); });
        m_timer.start();
        watch();
    }

    static PartFiller* of(QComboBox* box)
    {
        return box->findChild<PartFiller*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    }

    // Reads what is left; the filler is gone afterwards.
    void finish()
    {
        m_timer.stop();
        while (readPart(std::numeric_limits<qsizetype>::max()))
            ;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::FocusIn:
        case QEvent::Wheel:
            // Everything must be there before the user picks or types.
            finish();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch()
    {
        m_box->installEventFilter(this);
        if (QLineEdit* edit = m_box->lineEdit(); edit && edit != m_watchedEdit) {
            edit->installEventFilter(this);
            m_watchedEdit = edit;
        }
    }

    // Appends the next part; false (and the filler deleted later) at the end.
    bool readPart(qsizetype count = 0)
    {
        if (m_done)
            return false;
        const qsizetype wanted = count > 0 ? count : m_part;
        const QStringList more = m_next(wanted);
        auto* model = static_cast<TextListModel*>(m_box->model());
        model->append(more);
        fitForLength(m_box, model->rowCount());
        watch();
        if (more.size() < wanted) {
            m_done = true;
            m_timer.stop();
            deleteLater();
            return false;
        }
        return true;
    }

    QComboBox* m_box;
    std::function<QStringList(qsizetype)> m_next;
    qsizetype m_part;
    QTimer m_timer;
    QLineEdit* m_watchedEdit = nullptr;
    bool m_done = false;
};

void stopFilling(QComboBox* box)
{
    if (PartFiller* filler = PartFiller::of(box))
        delete filler;
}

} // namespace

void fillComboInParts(QComboBox* box, std::function<QStringList(qsizetype)> next, qsizetype first,
                      qsizetype part)
{
    const QStringList start = next(first);
    fillCombo(box, start);
    if (start.size() == first)
        new PartFiller(box, std::move(next), part);
}

void finishFilling(QComboBox* box)
{
    if (PartFiller* filler = PartFiller::of(box))
        filler->finish();
}

void fillKeyedCombo(QComboBox* box, const QStringList& texts, const QStringList& keys)
{
    stopFilling(box);
    const bool blocked = box->blockSignals(true);
    ownModel<TextListModel>(box)->set(texts, keys);
    fitForLength(box, texts.size());
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    box->blockSignals(blocked);
}

void fillCombo(QComboBox* box, const QStringList& items)
{
    stopFilling(box);
    // A box that takes typing keeps what was typed in it; one that finds by typing
    // holds no text of its own.
    const bool keepsTyping = box->isEditable() && !box->property(kFindable).toBool();
    const QString typed = keepsTyping ? box->currentText() : QString();
    const bool blocked = box->blockSignals(true);
    ownModel<TextListModel>(box)->set(items);
    fitForLength(box, items.size());
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(typed);
    box->blockSignals(blocked);
}

} // namespace kit
