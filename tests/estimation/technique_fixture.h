#pragma once

#include "base/numbers.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/common/actual_effort.h"
#include "estimation/common/project_results.h"
#include "estimation/history/history_store.h"
#include "support/test_context.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

// A technique screen of type S opened in a shown MDI area, as the main window opens it,
// over fresh databases, with a second connection for arranging and checking rows. The
// test arranges its projects and the hand-over before calling open().
template <class S> class TechniqueScreenTest : public ::testing::Test
{
protected:
    explicit TechniqueScreenTest(Engine engine = Engine::Files) : m_t(engine), m_engine(engine)
    {
        if (m_t.available())
            m_db.Conopen();
        m_area.resize(1280, 900);
        m_area.show();
        QApplication::setActiveWindow(&m_area);
    }

    // Skips the test when its databases could not be made (no cluster runs for a team
    // database).
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
    }
    bool onServer() const { return m_engine == Engine::Server; }

    // A project row estimated with the technique `tech`.
    void addProject(const QString& id, const QString& name, const QString& tech)
    {
        data::exec(db(),
                   "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                   "foc_et_est_tech) VALUES (?, ?, ?)",
                   {id, name, tech});
    }

    // Completed projects of the technique `tech` in the history, one per size: each
    // estimated at `size` person-days (`storeEstimate` stores the technique's own rows
    // that give that estimate) and done in `size` × its factor. Identifiers `prefix`1,
    // `prefix`2, ...
    void addCompletedProjects(const QString& tech, const QList<double>& sizes,
                              const QList<double>& factors,
                              const std::function<void(const QString&, double)>& storeEstimate,
                              const QString& prefix = QStringLiteral("H"))
    {
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const QString id = prefix + QString::number(i + 1);
            addProject(id, QStringLiteral("Done ") + id, tech);
            estimation::ProjectResults results;
            results.effort = estimation::Effort::days(sizes[i]);
            results.size = sizes[i];
            ASSERT_TRUE(estimation::writeProjectResults(db(), id, results));
            storeEstimate(id, sizes[i]);
            ASSERT_TRUE(estimation::writeActualEffort(
                db(), id, {sizes[i] * factors[i % factors.size()], QDate(2026, 1, 31)}));
        }
    }
    // The range the screen shows: P10, P50 and P90 as their boxes hold them.
    QStringList rangeShown()
    {
        return {text("Txt_RangeP10"), text("Txt_RangeP50"), text("Txt_RangeP90")};
    }
    // A range as the screen writes it, in person-days times `perDay`.
    static QStringList rangeText(const history::EffortRange& range, double perDay = 1)
    {
        QStringList out;
        for (double figure : {range.p10, range.p50, range.p90})
            out << base::plainText(base::roundHalfEven(figure * perDay, 2));
        return out;
    }
    // What the range box says: where the range comes from, and the calibration.
    QString rangeSource() { return get<QLabel>("Lbl_RangeSource")->text(); }
    QString calibrationText() { return get<QLabel>("Lbl_Calibrated")->text(); }
    // The technique's completed projects as the database holds them.
    QList<history::CompletedProject> history() { return history::completedProjects(db()); }

    void open()
    {
        screen = new S(m_t.context());
        openInMdi(m_area, screen);
    }
    // Closes the screen as the user does and opens it again on the same project.
    void reopen()
    {
        screen->closeScreen();
        QApplication::processEvents();
        open();
    }

    // The control of the open screen with the object name `name`; a missing one fails
    // the test.
    template <class W> W* get(const char* name)
    {
        auto* w = screen->template findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) { return get<QLineEdit>(name)->text(); }
    void setText(const char* name, const QString& value) { get<QLineEdit>(name)->setText(value); }
    void click(const char* name) { get<QPushButton>(name)->click(); }

    QStringList messages() { return m_t.recorder().texts(); }
    QSqlDatabase& db() { return m_db.cn(); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return data::scalar(db(), sql, binds);
    }

    TestContext m_t;
    Engine m_engine;
    data::Timeconnectionclass m_db{m_t.context()};
    QMdiArea m_area;
    S* screen = nullptr;
};

// The same technique screen test on the files and on a team database: instantiate the
// suite over kEngines.
template <class S>
class EngineTechniqueScreenTest : public TechniqueScreenTest<S>,
                                  public ::testing::WithParamInterface<Engine>
{
protected:
    EngineTechniqueScreenTest() : TechniqueScreenTest<S>(GetParam()) {}
};

} // namespace testing_support
