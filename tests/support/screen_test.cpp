/*
 * Helpers for screen tests: the name a screen reader announces, the texts a chart draws, and mouse
 * clicks. The ScreenTest fixture builds a test context, opens a second connection to its
 * databases, and shows screens in an MDI area of fixed size. Its SQL helpers run on that
 * connection, so rows can be arranged and checked apart from the screen.
 */
#include "support/screen_test.h"

#include "data/query.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QTest>

namespace testing_support {

QString announcedName(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return {};
#ifdef Q_OS_UNIX
    if (iface->role() == QAccessible::ComboBox) {
        // The first labelling relation wins; a combo box without one falls back to its accessible
        // name.
        const auto labels = iface->relations(QAccessible::Label);
        if (!labels.isEmpty())
            return labels.first().first->text(QAccessible::Name);
    }
#endif
    return iface->text(QAccessible::Name);
}

QStringList drawnTexts(const QGraphicsView* view)
{
    QStringList texts;
    // QGraphicsItem is not a QObject, so the type test uses dynamic_cast.
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texts;
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

ScreenTest::ScreenTest(Engine engine) : m_t(engine), m_engine(engine)
{
    // The connection is opened only when the databases exist; otherwise SetUp skips the test.
    if (m_t.available())
        m_db.Conopen();
    // A fixed size keeps layout checks the same on every run; making the area the active window
    // lets focus and key events reach the screen.
    m_area.resize(1100, 800);
    m_area.show();
    QApplication::setActiveWindow(&m_area);
    // Requests to open another screen are recorded, not carried out.
    m_t.context().openScreen = [this](const QString& id) { opened << id; };
}

void ScreenTest::SetUp()
{
    if (!m_t.available())
        GTEST_SKIP() << m_t.whyNot().toStdString();
}

QMdiSubWindow* ScreenTest::show(QWidget* screen)
{
    m_screen = screen;
    return openInMdi(m_area, screen);
}

QVariant ScreenTest::value(const QString& sql, const QVariantList& binds)
{
    return data::scalar(db(), sql, binds);
}

int ScreenTest::count(const QString& table)
{
    // The table name is joined into the SQL text, not bound.
    return value(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

void ScreenTest::addProject(const QString& id, const QString& name, const QString& tech,
                            const QVariant& estime, const QString& end)
{
    // The type and the start date are fixed; only the name, end date, technique and estimate come
    // from the caller.
    data::exec(db(),
               QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                              "foc_sz_project_type, foc_sz_project_start_date, "
                              "foc_sz_project_end_date, foc_et_est_tech, foc_sz_estime) "
                              "VALUES (?, ?, 'SDP', '2026-01-01', ?, ?, ?)"),
               {id, name, end, tech, estime});
}

void ScreenTest::refuseWrites(const QString& event, const QString& table, const QString& message)
{
    testing_support::refuseWrites(db(), event, table, message);
}

} // namespace testing_support
