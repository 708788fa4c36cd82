// Opens every registered screen and checks what every form owes a keyboard and
// screen-reader user: unique object names, a name for every input, and a tab order
// that follows the layout; and, in the main window at the size of a small screen and
// of a large one, that every text shows whole and no control is cut off or covered.
// A screen added to the registry is covered by adding it.
#include "app/features.h"
#include "app/main_window.h"
#include "kit/accessibility.h"
#include "support/layout_check.h"
#include "support/screen_test.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

using testing_support::announcedName;

namespace {

QStringList registeredScreens()
{
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    return registry.ids();
}

// The text box of an editable combo box or of a date edit is part of that control.
bool isInnerPart(const QWidget* w)
{
    const QObject* owner = w->parent();
    return qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner);
}

// Controls that take a value from the user; each must carry a name of its own.
bool isInput(const QWidget* w)
{
    if (isInnerPart(w))
        return false;
    if (qobject_cast<const QAbstractItemView*>(w)) // a list or tree the user moves in
        return !qobject_cast<const QHeaderView*>(w) && w->focusPolicy() != Qt::NoFocus;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w);
}

// A group box and a tab page hold their controls together: the rule of the tab order
// is checked within each of them and the screen itself.
bool isContainer(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QStackedWidget*>(w->parentWidget());
}

class EveryScreen : public testing_support::ScreenTest,
                    public ::testing::WithParamInterface<QString>
{
protected:
    EveryScreen()
    {
        addProject("P1", "Billing", "Function Points");
        m_t.context().handOver = {"Billing", "P1", "Function Points"};
        app::registerFeatures(m_registry);
        m_area.resize(1280, 900);
        m_screen = m_registry.find(GetParam())->create(m_t.context());
        show(m_screen)->showMaximized();
        measure();
    }

    QWidget* containerOf(const QWidget* w) const
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == m_screen || isContainer(p))
                return p;
        return m_screen;
    }

    // Controls that the Tab key reaches, in the order of the focus chain.
    QList<QWidget*> focusChain() const
    {
        QList<QWidget*> out;
        for (QWidget* w = m_screen->nextInFocusChain(); w != m_screen; w = w->nextInFocusChain())
            if (m_screen->isAncestorOf(w) && m_where.contains(w) &&
                (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !isInnerPart(w) &&
                !qobject_cast<QTabBar*>(w))
                out << w;
        return out;
    }

    // Records where each control and container sits within its container. Pages of a
    // tab strip are shown in turn, so that every page is laid out; a control hidden
    // on every page is left out of the checks.
    void measure()
    {
        record();
        for (QTabWidget* tabs : m_screen->findChildren<QTabWidget*>()) {
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                record();
            }
            tabs->setCurrentIndex(current);
        }
    }
    void record()
    {
        for (QWidget* w : m_screen->findChildren<QWidget*>())
            if (w->isVisible() && !m_where.contains(w))
                m_where.insert(w, QRect(w->mapTo(containerOf(w), QPoint(0, 0)), w->size()));
    }

    // Reading order: top to bottom, and left to right within a row (two places
    // overlapping by half the lower one's height share a row).
    bool readsBefore(const QRect& a, const QRect& b) const
    {
        const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        if (overlap * 2 >= std::min(a.height(), b.height()))
            return a.left() < b.left();
        return a.top() < b.top();
    }

    // The control, or the container that holds it, directly inside `container`.
    QWidget* itemIn(QWidget* w, const QWidget* container) const
    {
        while (containerOf(w) != container)
            w = containerOf(w);
        return w;
    }

    kit::ScreenRegistry m_registry;
    QHash<QWidget*, QRect> m_where;
};

TEST_P(EveryScreen, ObjectNamesAreUnique)
{
    QHash<QString, int> seen;
    for (QObject* o : m_screen->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            ++seen[o->objectName()];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_P(EveryScreen, EveryInputIsNamedAndLabelsNameTheirInputs)
{
    for (QWidget* w : m_screen->findChildren<QWidget*>()) {
        if (!m_where.contains(w) || !isInput(w))
            continue;
        const std::string id =
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName())
                .toStdString();
        EXPECT_FALSE(announcedName(w).isEmpty())
            << id << " in " << w->parent()->objectName().toStdString();
        if (!qobject_cast<QAbstractButton*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << id << " is read by its value";
        }
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
            EXPECT_EQ(announcedName(combo->lineEdit()), w->accessibleName()) << id << " text part";
        }
    }
    for (QLabel* label : m_screen->findChildren<QLabel*>()) {
        if (label->buddy()) {
            EXPECT_EQ(label->buddy()->accessibleName(), kit::spokenCaption(label->text()))
                << label->objectName().toStdString();
        }
    }
}

// Labels show names and identifiers as users typed them: "<i>9" is not markup.
TEST_P(EveryScreen, LabelsShowTheirTextAsPlainText)
{
    for (QLabel* label : m_screen->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// Within each container the focus chain visits its controls, and the containers
// inside it as one block each, in reading order of their places.
TEST_P(EveryScreen, TabOrderFollowsTheLayout)
{
    const QList<QWidget*> chain = focusChain();
    ASSERT_FALSE(chain.isEmpty());
    QHash<const QWidget*, QList<QWidget*>> visits; // container -> items in chain order
    QHash<const QWidget*, QList<int>> runs;        // container -> chain positions beneath it
    for (int i = 0; i < chain.size(); ++i) {
        for (QWidget* c = containerOf(chain[i]);; c = containerOf(c)) {
            runs[c] << i;
            QList<QWidget*>& items = visits[c];
            QWidget* item = itemIn(chain[i], c);
            if (!items.contains(item))
                items << item;
            if (c == m_screen)
                break;
        }
    }
    for (auto it = runs.cbegin(); it != runs.cend(); ++it)
        EXPECT_EQ(it.value().back() - it.value().front() + 1, it.value().size())
            << it.key()->objectName().toStdString() << " is left and entered again";
    for (auto it = visits.cbegin(); it != visits.cend(); ++it) {
        const QList<QWidget*>& items = it.value();
        for (int i = 0; i < items.size(); ++i)
            for (int j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(readsBefore(m_where[items[j]], m_where[items[i]]))
                    << items[j]->objectName().toStdString() << " is placed before "
                    << items[i]->objectName().toStdString() << " but reached after it";
    }
}

const auto kScreenName = [](const ::testing::TestParamInfo<QString>& info) {
    return info.param.toStdString();
};

INSTANTIATE_TEST_SUITE_P(Registered, EveryScreen, ::testing::ValuesIn(registeredScreens()),
                         kScreenName);

// The main window on a small screen, and maximized on a large one.
const QSize kWindowSizes[] = {{1024, 768}, {1600, 1000}};

// A screen opened from the main window, as the user opens it.
class EveryScreenInTheWindow : public testing_support::ScreenTest,
                               public ::testing::WithParamInterface<QString>
{
protected:
    EveryScreenInTheWindow()
    {
        addProject("P1", "Billing", "Function Points");
        m_t.context().handOver = {"Billing", "P1", "Function Points"};
        app::registerFeatures(m_registry);
        m_window = std::make_unique<app::MainWindow>(m_t.context(), m_registry);
        m_window->resize(kWindowSizes[0]);
        m_window->show();
        QMdiSubWindow* child = m_window->openScreen(GetParam());
        m_screen = child ? child->widget() : nullptr;
    }

    // The layout faults of every page of every tab strip, each page shown in turn.
    QStringList faultsOnEveryPage()
    {
        QApplication::processEvents();
        QStringList faults = testing_support::layoutFaults(m_screen);
        for (QTabWidget* tabs : m_screen->findChildren<QTabWidget*>()) {
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                faults << testing_support::layoutFaults(m_screen);
            }
            tabs->setCurrentIndex(current);
        }
        faults.removeDuplicates();
        return faults;
    }

    kit::ScreenRegistry m_registry;
    std::unique_ptr<app::MainWindow> m_window;
};

TEST_P(EveryScreenInTheWindow, EveryTextShowsWholeAndNoControlIsCutOffOrCovered)
{
    ASSERT_NE(m_screen, nullptr);
    for (const QSize& size : kWindowSizes) {
        m_window->resize(size);
        for (const QString& fault : faultsOnEveryPage())
            ADD_FAILURE() << size.width() << "x" << size.height() << ": " << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryScreenInTheWindow,
                         ::testing::ValuesIn(registeredScreens()), kScreenName);

} // namespace
