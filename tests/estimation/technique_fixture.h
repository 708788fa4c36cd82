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
#include <utility>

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
    // The range of an estimate of `estimateDays` person-days made with `tech`, from the
    // completed projects as the database holds them.
    history::RangeOutcome expectedRange(const QString& tech, double estimateDays,
                                        const history::ThreePoint& size, double daysPerUnit)
    {
        return history::effortRange(history(), tech, estimateDays, size, daysPerUnit);
    }
    // The productivity calibrated to the completed projects of `tech` as the screen
    // writes it, in `perDay` units a person-day; empty when there is none.
    QString calibratedText(const QString& tech, double perDay = 1)
    {
        const history::Calibration calibrated = history::calibrateProductivityOf(history(), tech);
        return calibrated.value
                   ? base::plainText(base::roundHalfEven(*calibrated.value * perDay, 2))
                   : QString();
    }
    // How the range tests reach a screen's estimate.
    struct RangeSubject
    {
        QString technique;
        // The unit the calibration offer names, as the screen's list names it ("PD per OP").
        QString offerUnit;
        // The box "Use it" fills; null for a screen without the offer.
        const char* productivityBox = nullptr;
        double size = 0;   // the size the estimate is counted at
        double perDay = 1; // units of the shown effort in a person-day
        // Opens the screen showing the estimate.
        std::function<void()> openEstimated;
        // Adds completed projects of the technique, one per size, each estimated at
        // about its size in person-days, with identifiers from `prefix`.
        std::function<void(const QList<double>& sizes, const QString& prefix)> addHistory;
        // The estimate in person-days and the person-days per size unit, as the screen
        // shows them.
        std::function<std::pair<double, double>()> estimate;
    };

    // With no history, then four completed projects, then five: the default spread
    // about the estimate until five give the range; the calibrated productivity is
    // offered from five on, and "Use it" puts it in the productivity box and the
    // estimate and its range follow.
    void expectRangeFromFiveCompletedProjects(const RangeSubject& s)
    {
        const struct
        {
            QList<double> added;
            const char* source;
            int projects;
        } steps[] = {
            {{}, "Default spread: a range from the history needs 5 completed projects", 0},
            {{40, 80, 120, 60}, "with a size and an actual effort, has 4.", 4},
            {{200}, "From 5 completed projects: ", 5},
        };
        int batch = 0;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.source);
            s.addHistory(step.added, QStringLiteral("B%1-").arg(++batch));
            s.openEstimated();
            if (::testing::Test::HasFatalFailure())
                return;
            const auto [days, perUnit] = s.estimate();
            const history::RangeOutcome range =
                expectedRange(s.technique, days, {s.size, s.size, s.size}, perUnit);
            // Each figure says what it means.
            EXPECT_TRUE(get<QLineEdit>("Txt_RangeP10")->toolTip().startsWith("P10, optimistic"));
            EXPECT_TRUE(get<QLineEdit>("Txt_RangeP50")->toolTip().startsWith("P50, likely"));
            EXPECT_TRUE(get<QLineEdit>("Txt_RangeP90")->toolTip().startsWith("P90, pessimistic"));
            EXPECT_EQ(range.fromHistory, step.projects >= 5);
            EXPECT_EQ(rangeShown(), rangeText(range.range, s.perDay));
            // The sentence under the range is the model's own.
            EXPECT_TRUE(rangeSource().endsWith(QStringLiteral(". ") + range.basis))
                << rangeSource().toStdString();
            EXPECT_TRUE(range.basis.contains(QString::fromLatin1(step.source)))
                << range.basis.toStdString();
            if (s.productivityBox) {
                EXPECT_EQ(get<QPushButton>("Btn_UseCalibrated")->isEnabled(), step.projects >= 5);
                if (step.projects < 5)
                    EXPECT_EQ(calibrationText(),
                              QStringLiteral("Calibration: Needs 5 completed projects, has %1.")
                                  .arg(step.projects));
                else
                    EXPECT_EQ(calibrationText(),
                              QStringLiteral("Calibrated: %1 %2, from 5 completed projects.")
                                  .arg(calibratedText(s.technique, s.perDay), s.offerUnit));
            }
            if (step.projects >= 5)
                break;
            screen->closeScreen();
            QApplication::processEvents();
        }
        if (!s.productivityBox)
            return;
        const QString offered = calibratedText(s.technique, s.perDay);
        ASSERT_FALSE(offered.isEmpty());
        EXPECT_NE(text(s.productivityBox), offered); // nothing changes by itself
        click("Btn_UseCalibrated");
        EXPECT_EQ(text(s.productivityBox), offered);
        const auto [days, perUnit] = s.estimate();
        EXPECT_NEAR(days * s.perDay, s.size * base::val(offered), 0.01);
        EXPECT_EQ(
            rangeShown(),
            rangeText(expectedRange(s.technique, days, {s.size, s.size, s.size}, perUnit).range,
                      s.perDay));
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    }

    // Without history the low and high size boxes widen the range both ways about the
    // same P50 (the size's spread joins the default one); a low above the size or a
    // high below it counts as the size.
    void expectSizeBoxesMoveP10AndP90(const RangeSubject& s)
    {
        s.openEstimated();
        if (::testing::Test::HasFatalFailure())
            return;
        const auto [days, perUnit] = s.estimate();
        const QStringList single = rangeShown();
        ASSERT_EQ(
            single,
            rangeText(expectedRange(s.technique, days, {s.size, s.size, s.size}, perUnit).range,
                      s.perDay));
        const struct
        {
            double low;
            double high;
            bool wider;
        } cases[] = {
            {s.size / 2, s.size * 2, true},
            {s.size, s.size * 3, true},
            {s.size * 2, s.size / 2, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.low).arg(c.high).toStdString());
            enterSizes(base::plainText(c.low), base::plainText(c.high));
            const history::ThreePoint size{c.low, s.size, c.high};
            EXPECT_EQ(rangeShown(),
                      rangeText(expectedRange(s.technique, days, size, perUnit).range, s.perDay));
            EXPECT_EQ(rangeShown()[1], single[1]);
            EXPECT_EQ(base::val(rangeShown()[2]) > base::val(single[2]), c.wider);
            EXPECT_EQ(base::val(rangeShown()[0]) < base::val(single[0]), c.wider);
        }
    }

    // Types the low and the high size into their boxes and leaves each, as the user does.
    void enterSizes(const QString& low, const QString& high)
    {
        auto* lowBox = get<QLineEdit>("Txt_SizeLow");
        auto* highBox = get<QLineEdit>("Txt_SizeHigh");
        lowBox->setFocus();
        lowBox->setText(low);
        highBox->setFocus();
        highBox->setText(high);
        lowBox->setFocus();
        QApplication::processEvents();
    }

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
