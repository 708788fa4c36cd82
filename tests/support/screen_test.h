#pragma once

#include "data/connection.h"
#include "support/test_context.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testing_support {

// The child of `parent` with the object name `name` and the type asked for. A missing
// child ends the test at once: the exception is reported by GoogleTest as a failure.
template <class W = QWidget> W* child(const QObject* parent, const QString& name)
{
    W* found = parent ? parent->findChild<W*>(name) : nullptr;
    if (!found)
        throw std::runtime_error("no child named " + name.toStdString() + " of the type asked for");
    return found;
}

// The name a screen reader announces for a control. Qt on Linux gives a combo box its
// value as name and names it by the "labelled by" relation to its caption label (the
// label whose buddy it is), which readers announce; elsewhere the accessible name is
// the name.
QString announcedName(QWidget* control);

// The texts a graphics view (a chart) draws and shows, each on one line: the lines of
// a text broken over several are joined with a space.
QStringList drawnTexts(const QGraphicsView* view);

// Clicks a button with the mouse, as a user does: a hidden or disabled button does
// nothing.
void click(QAbstractButton* button);

// A screen opened in an MDI area, as the main window opens it, over fresh databases,
// with a second connection for arranging and checking rows. Screens asking the main
// window to open another screen are recorded in `opened`.
class ScreenTest : public ::testing::Test
{
protected:
    explicit ScreenTest(Engine engine = Engine::Files);
    // Skips the test when its databases could not be made (no cluster runs for a team
    // database); a fixture overriding SetUp() calls this first.
    void SetUp() override;

    // Creates the screen with the test's context and opens it in the MDI area; later
    // calls of child() and click() look inside it.
    template <class S> S* open()
    {
        auto* screen = new S(m_t.context());
        show(screen);
        return screen;
    }
    QMdiSubWindow* show(QWidget* screen);

    template <class W = QWidget> W* child(const QString& name) const
    {
        return testing_support::child<W>(m_screen, name);
    }
    void click(const QString& name) { testing_support::click(child<QAbstractButton>(name)); }

    QSqlDatabase& db() { return m_db.cn(); }
    QVariant value(const QString& sql, const QVariantList& binds = {});
    int count(const QString& table);
    // A project row with the given technique, dates from 2026-01-01 to `end`.
    void addProject(const QString& id, const QString& name, const QString& tech,
                    const QVariant& estime = 0, const QString& end = QStringLiteral("2026-12-31"));
    QStringList messages() { return m_t.recorder().texts(); }
    // Makes every later write of the kind `event` (INSERT, UPDATE or DELETE) to `table`
    // fail with `message`, as a full disk would.
    void refuseWrites(const QString& event, const QString& table, const QString& message);
    void refuseInserts(const QString& table, const QString& message)
    {
        refuseWrites(QStringLiteral("INSERT"), table, message);
    }

    TestContext m_t;
    Engine m_engine;
    data::Timeconnectionclass m_db{m_t.context()};
    QMdiArea m_area;
    QStringList opened;
    QWidget* m_screen = nullptr;
};

// The same screen test on the files and on a team database: instantiate the suite
// over kEngines.
class EngineScreenTest : public ScreenTest, public ::testing::WithParamInterface<Engine>
{
protected:
    EngineScreenTest() : ScreenTest(GetParam()) {}
    bool onServer() const { return m_engine == Engine::Server; }
};

} // namespace testing_support
