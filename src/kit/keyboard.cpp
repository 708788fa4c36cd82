#include "kit/keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace kit {
namespace {

constexpr const char* kCancelButtonProperty = "veltranoCancelButton";
constexpr const char* kKeysProperty = "veltranoKeys";
constexpr const char* kTypableProperty = "veltranoTypableDate";

// Escape for the screen's cancel button; Enter for a focused tool button (push buttons
// take Enter themselves once they are auto-default).
class ScreenKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        if (key->key() == Qt::Key_Escape) {
            if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->view()->isVisible())
                return false;
            auto* cancel = qobject_cast<QPushButton*>(
                watched->property(kCancelButtonProperty).value<QObject*>());
            if (!cancel || !cancel->isEnabled() || !cancel->isVisible())
                return false;
            cancel->click();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (auto* tool = qobject_cast<QToolButton*>(focus); tool && tool->isEnabled()) {
                tool->click();
                return true;
            }
        }
        return false;
    }
};

// Keeps a section of the date box selected where the user is about to type.
class DateTyping : public QObject
{
public:
    DateTyping(QDateEdit* box, QLineEdit* line) : QObject(box), m_box(box), m_line(line) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::MouseButtonRelease &&
            type != QEvent::KeyPress)
            return false; // nothing else is looked at (nor while the box is taken apart)
        QLineEdit* line = m_line;
        switch (type) {
        case QEvent::FocusIn:
            // After the box has placed its cursor: select the part it stands in.
            QTimer::singleShot(0, m_box, [box = QPointer<QDateEdit>(m_box)] {
                if (box && box->hasFocus() && box->currentSection() != QDateTimeEdit::NoSection)
                    box->setSelectedSection(box->currentSection());
            });
            break;
        case QEvent::MouseButtonRelease:
            if (watched == line && line && !line->hasSelectedText())
                m_box->setSelectedSection(m_box->currentSection());
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (!line || text.size() != 1 || key->modifiers() & ~Qt::ShiftModifier)
                break;
            const QChar c = text[0];
            if (line->selectedText() == line->text() && !line->text().isEmpty() &&
                c.isLetterOrNumber()) {
                // Typing over the whole text starts again at its first part.
                selectSection(0);
            }
            if (c == u'/' || c == u'-' || c == u'.' || c == u' ' || c == u',') {
                // A separator moves on to the next part, whatever the box shows between;
                // the box itself moves on after a part that cannot take another digit,
                // and the separator typed then stays where it is.
                const bool fresh =
                    line->hasSelectedText() &&
                    line->selectedText() == m_box->sectionText(m_box->currentSection()) &&
                    m_digits.isEmpty() && m_box->currentSection() != m_typing;
                if (!fresh && m_box->currentSectionIndex() + 1 < m_box->sectionCount())
                    selectSection(m_box->currentSectionIndex() + 1);
                m_typing = m_box->currentSection();
                return true;
            }
            if (c.isDigit() && m_box->currentSection() == QDateTimeEdit::MonthSection &&
                m_box->displayFormat().contains(QLatin1String("MMM")))
                return typeMonthNumber(c.digitValue());
            if (c.isDigit() && m_box->currentSection() != m_typing)
                m_digits.clear();
            m_typing = m_box->currentSection();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void selectSection(int index)
    {
        m_box->setCurrentSectionIndex(index);
        m_box->setSelectedSection(m_box->currentSection());
        m_digits.clear();
        m_typing = m_box->currentSection();
    }

    // A month shown by its name takes its number too: "3" is March, "1" then "2"
    // December; the next part follows once the number cannot grow.
    bool typeMonthNumber(int digit)
    {
        if (m_typing != QDateTimeEdit::MonthSection)
            m_digits.clear();
        m_typing = QDateTimeEdit::MonthSection;
        m_digits += QString::number(digit);
        int month = m_digits.toInt();
        if (month < 1 || month > 12) {
            m_digits = QString::number(digit);
            month = digit;
        }
        const QDate date = m_box->date();
        if (month >= 1 && month <= 12) {
            const QDate first(date.year(), month, 1);
            m_box->setDate(QDate(date.year(), month, std::min(date.day(), first.daysInMonth())));
        }
        const int index = m_box->sectionCount() > 0 ? m_box->currentSectionIndex() : 0;
        if (m_digits.size() == 2 || month > 1) {
            if (index + 1 < m_box->sectionCount())
                selectSection(index + 1);
        } else {
            const QString kept = m_digits;
            selectSection(index);
            m_digits = kept;
        }
        return true;
    }

    QDateEdit* m_box;
    QPointer<QLineEdit> m_line;
    QString m_digits; // the digits typed so far into a month shown by name
    QDateTimeEdit::Section m_typing = QDateTimeEdit::NoSection;
};

class ReturnKey : public QObject
{
public:
    ReturnKey(QObject* parent, std::function<void()> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_handler();
        return true;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onReturn(QAbstractItemView* list, std::function<void()> handler)
{
    list->installEventFilter(new ReturnKey(list, std::move(handler)));
}

void makeDateTypable(QDateEdit* box)
{
    if (box->property(kTypableProperty).toBool())
        return;
    box->setProperty(kTypableProperty, true);
    QLineEdit* line = box->findChild<QLineEdit*>();
    auto* typing = new DateTyping(box, line);
    box->installEventFilter(typing);
    if (line)
        line->installEventFilter(typing);
}

void setCancelButton(QWidget* screen, QPushButton* button)
{
    applyKeyboardConventions(screen);
    screen->setProperty(kCancelButtonProperty, QVariant::fromValue(static_cast<QObject*>(button)));
}

void applyKeyboardConventions(QWidget* screen)
{
    if (!screen->property(kKeysProperty).toBool()) {
        screen->setProperty(kKeysProperty, true);
        screen->installEventFilter(new ScreenKeys(screen));
    }
    for (QPushButton* button : screen->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    for (QDateEdit* box : screen->findChildren<QDateEdit*>())
        makeDateTypable(box);
}

} // namespace kit
