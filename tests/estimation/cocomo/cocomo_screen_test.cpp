/*
 * Drives the COCOMO-I estimation screen through its widgets on each database engine, checking both
 * what it shows and what it stores. The fixture seeds two COCOMO-I projects and hands the first,
 * C1 "Radar", over to the screen before each test opens it. Helpers pick combo-box entries by
 * exact text, set every cost driver to NOMINAL, or move focus out of the person-days box to fire
 * its leave check. Results are read back from widget texts, from recorded messages and from direct
 * queries on tocsz_cocomo1 and project.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/cocomo/cocomo.h"
#include "estimation/cocomo/cocomo_screen.h"
#include "estimation/common/effort.h"
#include "estimation/technique_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Object names of the fifteen cost-driver lists; allNominal walks all of them.
const char* const kDriverLists[] = {"cmb_rsr", "cmb_ds",  "cmb_pc",  "cmb_etc", "cmb_msc",
                                    "cmb_vmv", "cmb_ctt", "cmb_ac",  "cmb_ae",  "cmb_prc",
                                    "cmb_vmc", "cmb_le",  "cmb_mpp", "cmb_st",  "cmb_dc"};

class CocomoScreenTest : public testing_support::EngineTechniqueScreenTest<cocomo::CocomoScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        if (IsSkipped())
            return;
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('C1', 'Radar', 'COCOMO-I'), "
                         "('C2', 'Sonar', 'COCOMO-I')");
        // The hand-over is read when the screen opens; SavesGoToTheProjectItOpenedWith shows that
        // changing it later does not move the screen to another project.
        m_t.context().handOver = {"Radar", "C1", "COCOMO-I"};
    }

    // findText returns -1 when no entry matches exactly, and setting that index clears the
    // selection rather than keeping the old entry.
    void choose(const char* list, const QString& entry)
    {
        auto* box = get<QComboBox>(list);
        box->setCurrentIndex(box->findText(entry, Qt::MatchExactly));
    }
    void allNominal()
    {
        for (const char* list : kDriverLists)
            choose(list, "NOMINAL");
    }
    // Focusing the person-days box and then the size box makes the person-days box lose focus,
    // which is what runs its validation and recomputes the equivalent function points.
    void leavePdFp()
    {
        get<QLineEdit>("TxtPdFp")->setFocus();
        get<QLineEdit>("txt_loc")->setFocus();
    }
};

TEST_P(CocomoScreenTest, ANewProjectStartsAtTheFirstEntriesWithNoMode)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Radar"));
    EXPECT_EQ(get<QComboBox>("cmb_prjtype")->currentIndex(), -1);
    EXPECT_EQ(get<QComboBox>("cmb_rsr")->currentText(), QStringLiteral("VERY LOW"));
    EXPECT_EQ(get<QComboBox>("cmb_ds")->currentText(), QStringLiteral("LOW"));
    EXPECT_EQ(get<QComboBox>("cmb_etc")->currentText(), QStringLiteral("NOMINAL"));
    EXPECT_EQ(text("txt_loc"), QString());
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    // The second save button is hidden on a new project.
    EXPECT_FALSE(get<QPushButton>("cmd_coco_save")->isVisible());

    // Nothing is recomputed until a save: then 10000 lines at the first entries.
    choose("cmb_prjtype", "ORGANIC");
    setText("txt_loc", "10000");
    EXPECT_EQ(text("txt_co_eff"), QString());
    click("Command1");
    // 93.57 comes from 10000 organic lines with every driver left at its first list entry, so the
    // drivers' multipliers are not all 1 here.
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("93.57"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_P(CocomoScreenTest, SaveStoresTheRecordAndTheProjectFigures)
{
    open();
    choose("cmb_prjtype", "ORGANIC");
    setText("txt_loc", "10000");
    allNominal();
    click("Command1");
    // With all drivers NOMINAL this is the published organic figure, 3.2 × 10^1.05 ≈ 35.9
    // person-months.
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("35.9"));
    // The equivalent function points come from the effort and the person-days figure 0.66.
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("1133.21"));
    EXPECT_EQ(
        value("SELECT foc_sz_prj_type FROM tocsz_cocomo1 WHERE foc_sz_prjno = 'C1'").toString(),
        QStringLiteral("ORGANIC"));
    EXPECT_EQ(value("SELECT foc_sz_loc FROM tocsz_cocomo1").toInt(), 10000);
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_effort FROM tocsz_cocomo1").toDouble(), 35.9);
    EXPECT_EQ(value("SELECT foc_sz_le FROM tocsz_cocomo1").toString(), QStringLiteral("NOMINAL"));
    // The project keeps the effort in person-months.
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'C1'").toDouble(), 35.9);
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_equi_fp FROM project WHERE foc_sz_project_id = 'C1'").toDouble(),
        1133.21);

    // A driver change, saved again: still one record.
    choose("cmb_prjtype", "SEMI-DETACHED");
    setText("txt_loc", "32000");
    choose("cmb_rsr", "HIGH");
    choose("cmb_pc", "HIGH");
    click("Command1");
    // Semi-detached 32000 lines with two HIGH drivers: 3.0 × 32^1.12 × 1.15 × 1.15 ≈ 192.44.
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("192.44"));
    // Saving again replaces C1's record instead of adding a second one.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_cocomo1").toInt(), 1);

    // Opening again shows what was saved and the stored function points.
    screen->close();
    // The screen is closed and its sub-window removed, so the next open() builds a fresh screen
    // that must load everything from the database.
    m_area.closeAllSubWindows();
    open();
    EXPECT_EQ(get<QComboBox>("cmb_prjtype")->currentText(), QStringLiteral("SEMI-DETACHED"));
    EXPECT_EQ(get<QComboBox>("cmb_rsr")->currentText(), QStringLiteral("HIGH"));
    EXPECT_EQ(text("txt_loc"), QStringLiteral("32000"));
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("192.44"));
    EXPECT_EQ(
        text("TxtEqFps"),
        value("SELECT foc_sz_equi_fp FROM project WHERE foc_sz_project_id = 'C1'").toString());
}

TEST_P(CocomoScreenTest, WithoutAModeTheEffortAndFunctionPointsAreZero)
{
    open();
    setText("txt_loc", "10000");
    click("Command1");
    // With no mode chosen, a save still writes a record, but with an empty type and zeros shown.
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("0"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("0"));
    EXPECT_EQ(value("SELECT foc_sz_prj_type FROM tocsz_cocomo1").toString(), QString());
    // 0 function points are not written over the project's figure.
    EXPECT_TRUE(
        value("SELECT foc_sz_equi_fp FROM project WHERE foc_sz_project_id = 'C1'").isNull());
}

TEST_P(CocomoScreenTest, LeavingThePersonDaysBox)
{
    open();
    choose("cmb_prjtype", "ORGANIC");
    setText("txt_loc", "10000");
    allNominal();
    struct Case
    {
        QString typed;
        QString message;
        QString equivalentFp; // after the leave, when accepted
    };
    // Blank and zero are refused as a divisor; text that is not a number gets the integer message;
    // a number with spaces or in exponent form is accepted. 1e3 turns 35.9 into 0.75, and a
    // negative figure yields the effort itself.
    const Case cases[] = {
        {"", "Person Days can not be zero!!", ""},
        {"0", "Person Days can not be zero!!", ""},
        {"abc", "Please Enter Integers", ""},
        {"1.2.3", "Please Enter Integers", ""},
        {" 0.66 ", "", "1133.21"},
        {"1e3", "", "0.75"},
        {"-1", "", "35.9"}, // the effort itself, in person-months
    };
    for (const Case& c : cases) {
        m_t.recorder().clear();
        setText("TxtPdFp", c.typed);
        leavePdFp();
        // The recorder is cleared before each case, so exactly one message, or none, belongs to
        // that case.
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.typed.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_EQ(text("TxtEqFps"), c.equivalentFp) << c.typed.toStdString();
        }
    }
    // A negative figure is accepted and stored, with the effort as function points.
    click("Command1");
    // The last accepted figure, -1, is what the save stores in the project.
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_perdays_fp FROM project WHERE foc_sz_project_id = "
                           "'C1'")
                         .toDouble(),
                     -1);
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_equi_fp FROM project WHERE foc_sz_project_id = 'C1'").toDouble(),
        35.9);
}

TEST_P(CocomoScreenTest, OpeningAStoredRecordWithAZeroDivisorShowsTheEffort)
{
    // Stored data that the screen never wrote itself: a zero divisor and a rating in lower case.
    data::exec(db(), "UPDATE project SET foc_sz_perdays_fp = 0 WHERE foc_sz_project_id = 'C1'");
    data::exec(db(), "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_prj_type, "
                     "foc_sz_rsr) VALUES ('C1', 50000, 'EMBEDDED', 'high')");
    open();
    // "high" matches no entry exactly: the list stays unselected and counts 1.
    EXPECT_EQ(get<QComboBox>("cmb_rsr")->currentIndex(), -1);
    // Embedded 50000 lines with every multiplier 1: 2.8 × 50^1.2 ≈ 306.14.
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("306.14"));
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0"));
    // With a zero divisor, the effort is shown as the function points instead of being divided.
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("306.14"));
}

TEST_P(CocomoScreenTest, SavesGoToTheProjectItOpenedWith)
{
    open();
    m_t.context().handOver = {"Sonar", "C2", "COCOMO-I"};
    choose("cmb_prjtype", "ORGANIC");
    setText("txt_loc", "10000");
    click("Command1");
    // The save still goes to C1, the project the screen opened with.
    EXPECT_EQ(value("SELECT foc_sz_prjno FROM tocsz_cocomo1").toString(), QStringLiteral("C1"));
    EXPECT_TRUE(value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'C2'").isNull());

    // Once its project is gone, a save is refused with a message instead of writing an orphan
    // record.
    data::exec(db(), "DELETE FROM project WHERE foc_sz_project_id = 'C1'");
    click("Command1");
    EXPECT_EQ(messages(), QStringList{"Non-Existent Project"});
}

TEST_P(CocomoScreenTest, TheSecondSaveStoresTheRecordOnly)
{
    std::optional<base::ReportRequest> shown;
    // The report callback is replaced so the test can capture the request instead of showing a
    // report.
    m_t.context().showReport = [&](const base::ReportRequest& r) { shown = r; };
    open();
    click("cmd_rep");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->request, QStringLiteral("COCOMO-I"));
    EXPECT_EQ(shown->projectId, QStringLiteral("C1"));
    // After the report is asked for, the report button stays disabled until the next save through
    // Command1.
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());

    choose("cmb_prjtype", "EMBEDDED");
    setText("txt_loc", "50000");
    allNominal();
    click("cmd_coco_save");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_effort FROM tocsz_cocomo1").toDouble(), 306.14);
    // cmd_coco_save stores only the tocsz_cocomo1 record; the project's effort stays unset.
    EXPECT_TRUE(value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'C1'").isNull());
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
    click("Command1");
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
}

TEST_P(CocomoScreenTest, TheSizeTakesSixDigitsOnly)
{
    open();
    // The size box filter drops the letter and the dot and stops after six digits, so "12a.34567"
    // becomes "123456".
    QTest::keyClicks(get<QLineEdit>("txt_loc"), "12a.34567");
    EXPECT_EQ(text("txt_loc"), QStringLiteral("123456"));
}

// Text that reached the box past its filter (pasted) is refused on saving with the
// screen's message, and nothing is stored: never a wrapped-around number.
TEST_P(CocomoScreenTest, ASizeThatIsNoSixDigitNumberIsRefused)
{
    open();
    choose("cmb_prjtype", "ORGANIC");
    // These texts bypass the key filter: an exponent, seven digits, a sign and a fraction. Each
    // must be refused before anything is written.
    for (const char* pasted : {"1e30", "1234567", "-5", "12.5"}) {
        m_t.recorder().clear();
        setText("txt_loc", QString::fromLatin1(pasted));
        click("Command1");
        EXPECT_EQ(messages(), QStringList{"Please Enter Integers"}) << pasted;
        EXPECT_EQ(value("SELECT count(*) FROM tocsz_cocomo1").toInt(), 0) << pasted;
        EXPECT_TRUE(
            value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'C1'").toDouble() ==
            0)
            << pasted;
    }
    m_t.recorder().clear();
    setText("txt_loc", "10000");
    click("Command1");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(value("SELECT foc_sz_loc FROM tocsz_cocomo1").toInt(), 10000);
}

// Five completed organic projects estimated on this screen: their constant is offered
// for the organic type only, nothing changes until it is used, and the estimate keeps
// the constant it was saved with.
TEST_P(CocomoScreenTest, TheConstantFittedToATypesProjectsIsOfferedAndKeptWhenUsed)
{
    // Each project's size is its person-days times 100 lines, so 40 days gives 4000 lines, or 4
    // KLOC.
    const QList<double> sizes{40, 80, 120, 60, 200}; // person-days; 100 lines a day
    const QList<double> factors{1.1, 0.9, 1.5, 1.2, 0.8};
    addCompletedProjects("COCOMO-I", sizes, factors, [this](const QString& id, double days) {
        data::exec(db(),
                   "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_prj_type) "
                   "VALUES (?, ?, 'ORGANIC')",
                   {id, days * 100});
    });
    // The same projects are fitted here directly, with an effort adjustment of 1 and the actual
    // months taken from days times the factor, giving the constant the screen should offer.
    QList<history::CocomoProject> fitted;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        fitted << history::CocomoProject{cocomo::Mode::Organic, sizes[i] / 10, 1,
                                         sizes[i] * factors[i] / estimation::personMonthsToDays(1)};
    const double a = *history::calibrateCocomo(fitted)[0].coefficient.value;
    // The offer is shown rounded half-even to two decimals.
    const QString offered = base::plainText(base::roundHalfEven(a, 2));

    open();
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibration: Choose a project type."));
    choose("cmb_prjtype", "EMBEDDED");
    // With nothing calibrated, the constant box shows the published embedded constant as its
    // placeholder.
    EXPECT_EQ(get<QLineEdit>("txt_coefficient")->placeholderText(), QStringLiteral("2.8"));
    EXPECT_EQ(calibrationText(), QStringLiteral("Calibration: ") + history::needsProjectsNote(0));
    EXPECT_FALSE(get<QPushButton>("Btn_UseCalibrated")->isEnabled());
    choose("cmb_prjtype", "ORGANIC");
    EXPECT_EQ(calibrationText(),
              QStringLiteral("Calibrated: %1 as the ORGANIC constant a, from 5 completed "
                             "projects.")
                  .arg(offered));
    setText("txt_loc", "10000");
    allNominal();
    click("Command1");
    // Only an empty constant box is known here, so the published constant is used until the
    // calibrated one is taken.
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("35.9")); // the published constant
    EXPECT_EQ(text("txt_coefficient"), QString());

    // Taking the offer fills the box and recomputes the effort at once, without a save.
    click("Btn_UseCalibrated");
    EXPECT_EQ(text("txt_coefficient"), offered);
    cocomo::Inputs in{10000, cocomo::Mode::Organic, {}, base::val(offered)};
    const double effort = cocomo::effort(in);
    ASSERT_NE(effort, 35.9);
    EXPECT_EQ(text("txt_co_eff"), base::plainText(effort));
    click("Command1");
    EXPECT_DOUBLE_EQ(value("SELECT foc_sz_coefficient FROM tocsz_cocomo1 WHERE foc_sz_prjno = "
                           "'C1'")
                         .toDouble(),
                     base::val(offered));
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_estime FROM project WHERE foc_sz_project_id = 'C1'").toDouble(),
        effort);

    // On reopening, the stored constant is loaded back and the effort is recomputed with it.
    reopen();
    EXPECT_EQ(text("txt_coefficient"), offered);
    EXPECT_EQ(text("txt_co_eff"), base::plainText(effort));

    // A constant of 0 is refused and nothing is stored; blank is the published one.
    setText("txt_coefficient", "0");
    click("Command1");
    EXPECT_EQ(messages(),
              QStringList{"The constant a must be a number above 0; leave it blank for the "
                          "published constant of the project type."});
    EXPECT_DOUBLE_EQ(
        value("SELECT foc_sz_coefficient FROM tocsz_cocomo1 WHERE foc_sz_prjno = 'C1'").toDouble(),
        base::val(offered));
    // Clearing the box goes back to the published constant and stores NULL in place of the number.
    setText("txt_coefficient", "");
    click("Command1");
    EXPECT_EQ(text("txt_co_eff"), QStringLiteral("35.9"));
    EXPECT_TRUE(
        value("SELECT foc_sz_coefficient FROM tocsz_cocomo1 WHERE foc_sz_prjno = 'C1'").isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, CocomoScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
