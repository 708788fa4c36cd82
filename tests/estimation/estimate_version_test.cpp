#include "estimation/cocomo/cocomo_screen.h"
#include "estimation/common/estimate_version.h"
#include "estimation/technique.h"
#include "estimation/technique_fixture.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

class EstimateVersionTest : public testing_support::EngineTechniqueScreenTest<cocomo::CocomoScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        if (IsSkipped())
            return;
        addProject("C1", "Radar", "COCOMO-I");
        m_t.context().handOver = {"Radar", "C1", "COCOMO-I"};
        m_t.context().openScreen = [this](const QString& id) { opened << id; };
    }

    // A second screen on the same project, as a colleague has it open.
    cocomo::CocomoScreen* colleague()
    {
        auto* other = new cocomo::CocomoScreen(m_t.context());
        testing_support::openInMdi(m_area, other);
        return other;
    }
    static void save(cocomo::CocomoScreen* s, const QString& lines)
    {
        auto* mode = s->findChild<QComboBox*>("cmb_prjtype");
        mode->setCurrentIndex(mode->findText("ORGANIC"));
        s->findChild<QLineEdit*>("txt_loc")->setText(lines);
        s->findChild<QPushButton*>("Command1")->click();
    }
    int storedLines() { return value("SELECT foc_sz_loc FROM tocsz_cocomo1").toInt(); }
    qint64 version() { return estimation::readEstimateVersion(db(), "C1").number; }

    void TearDown() override { qputenv("USER", m_login); }

    QStringList opened;
    QByteArray m_login = qgetenv("USER");
};

// Two saves from the same version never both succeed; the first save of an estimate
// starts its versions.
TEST_P(EstimateVersionTest, ASaveGoesThroughOnlyFromTheVersionItRead)
{
    const struct
    {
        qint64 from;
        bool saved;
        qint64 after;
    } steps[] = {{0, true, 1},  {0, false, 1}, {1, true, 2},
                 {1, false, 2}, {3, false, 2}, {2, true, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from);
        EXPECT_EQ(
            estimation::raiseEstimateVersion(db(), "C1", step.from, "Ann", "2026-03-15T10:24:00"),
            step.saved);
        EXPECT_EQ(version(), step.after);
    }
    EXPECT_EQ(estimation::readEstimateVersion(db(), "c1").changedBy, QStringLiteral("Ann"))
        << "the project identifier ignores letter case";
}

// A colleague saves the estimate while this screen has it open: this screen's save
// says who changed it and when, and does what the user answers.
TEST_P(EstimateVersionTest, ASaveAfterSomeoneElsesSaysWhoAndWhenAndDoesWhatTheUserChooses)
{
    const struct
    {
        Answer answer;
        int lines;      // stored afterwards
        qint64 version; // afterwards
        bool reopened;  // the screen opened afresh on their estimate
    } cases[] = {
        {Answer::Yes, 20000, 1, true},    // reload: theirs stays
        {Answer::No, 10000, 2, false},    // save mine over theirs
        {Answer::Cancel, 20000, 1, false} // keep editing, nothing saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        data::exec(db(), "DELETE FROM tocsz_cocomo1");
        data::exec(db(), "DELETE FROM estimate_versions");
        opened.clear();
        m_area.closeAllSubWindows();
        QApplication::processEvents();
        open();
        auto* other = colleague();
        qputenv("USER", "Ben"); // the login name, when nobody is signed in
        save(other, "20000");
        ASSERT_EQ(version(), 1);
        m_t.recorder().clear();
        m_t.recorder().answers = {c.answer};
        qputenv("USER", "Ann");
        save(screen, "10000");
        ASSERT_EQ(messages().size(), 1) << messages().join('|').toStdString();
        EXPECT_TRUE(messages().first().startsWith(
            "The estimate of Radar was changed by Ben at 10:24 after you opened it; reload?"))
            << messages().first().toStdString();
        QApplication::processEvents();
        EXPECT_EQ(storedLines(), c.lines);
        EXPECT_EQ(version(), c.version);
        EXPECT_EQ(opened, c.reopened ? QStringList{estimation::findTechnique("COCOMO-I")->screen}
                                     : QStringList{});
    }
}

// Saving again after one's own save, or after reloading, asks nothing.
TEST_P(EstimateVersionTest, OnesOwnSavesFollowEachOtherWithoutQuestions)
{
    open();
    save(screen, "10000");
    save(screen, "12000");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(version(), 2);
    auto* other = colleague(); // opened after the saves: it has read version 2
    save(other, "14000");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(storedLines(), 14000);
    EXPECT_EQ(estimation::readEstimateVersion(db(), "C1").changedAt,
              QStringLiteral("2026-03-15T10:24:00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EstimateVersionTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
