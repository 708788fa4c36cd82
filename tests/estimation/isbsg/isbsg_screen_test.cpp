#include "app/features.h"
#include "app/main_window.h"
#include "data/query.h"
#include "estimation/isbsg/effort_chart.h"
#include "estimation/isbsg/isbsg_feature.h"
#include "estimation/isbsg/isbsg_screen.h"
#include "estimation/shipped_report.h"
#include "estimation/technique_fixture.h"
#include "reports/report_viewer.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <QApplication>

#include <QFocusEvent>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

const QStringList kTypes = {"General",
                            "Main Frame",
                            "Mid-Range",
                            "Desktop",
                            "Third Generation Language",
                            "Fourth Generation Language",
                            "Enhancement Project",
                            "New Development"};

class IsbsgScreenTest : public testing_support::EngineTechniqueScreenTest<isbsg::IsbsgScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        if (IsSkipped())
            return;
        // F1 counted at 100 adjusted FP, 625 person-days (30 person-months); L1 is
        // estimated otherwise; F2 was never counted; F3 has a count row without a value.
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech, foc_sz_prod_type) VALUES "
                         "('F1', 'Billing', 'Function Points', 'Person Days'), "
                         "('L1', 'Ledger', 'LOC', 'Person Days'), "
                         "('F2', 'Payroll', 'Function Points', 'Person Days'), "
                         "('F3', 'Payroll', 'Function Points', 'Person Days')");
        data::exec(db(), "INSERT INTO report_fp (projectid, t_adjfp, PerDays) VALUES "
                         "('F1', 100, 625), ('F3', NULL, NULL)");
        testing_support::installTemplate(m_t.dir(), QStringLiteral("rpt_isbsg.rpt"));
    }

    QStringList listColumn(int column)
    {
        QStringList out;
        auto* list = get<QTreeWidget>("matlist1");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }
    QStringList shownEfforts() { return listColumn(2); }
    void selectProject(int index) { get<QComboBox>("cmb_project")->setCurrentIndex(index); }
    // The size box gets the focus, is given `text` and loses the focus again.
    void typeSize(const QString& text)
    {
        get<QLineEdit>("txt_wt")->setFocus();
        setText("txt_wt", text);
        get<QLineEdit>("txt_team")->setFocus();
    }
    int countRecords() { return value("SELECT count(*) FROM tocsz_isbsg").toInt(); }
};

TEST_P(IsbsgScreenTest, OpensOnTheFirstFunctionPointProject)
{
    open();
    EXPECT_EQ(screen->windowTitle(), "ISBSG Metrics");
    auto* projects = get<QComboBox>("cmb_project");
    QStringList names;
    for (int i = 0; i < projects->count(); ++i)
        names << projects->itemText(i);
    EXPECT_EQ(names, QStringList({"Billing", "Payroll", "Payroll"}));
    EXPECT_EQ(projects->currentIndex(), 0);
    EXPECT_EQ(screen->projectId(), "F1");
    EXPECT_EQ(text("txt_wt"), "100");
    EXPECT_EQ(text("txt_team"), "1");
    EXPECT_EQ(listColumn(0), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(listColumn(1), kTypes);
    EXPECT_EQ(shownEfforts(),
              QStringList({"3.11", "7.07", "2.65", "2.39", "4.02", "2.79", "3.17", "3.06"}));
    EXPECT_EQ(text("txt_own"), "30");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// The worked example: 100 FP and a team of five give 11.12 person-months for "General".
TEST_P(IsbsgScreenTest, RecalculateUsesTheTeamSize)
{
    open();
    setText("txt_team", "5");
    EXPECT_EQ(shownEfforts()[0], "3.11"); // takes effect at the next calculation
    click("savematl");
    EXPECT_EQ(shownEfforts(),
              QStringList({"11.12", "14.93", "10.98", "8.79", "12.35", "9.84", "10.75", "12.34"}));
    EXPECT_EQ(screen->efforts()[0], 11.12);
    setText("txt_team", "0");
    click("savematl");
    EXPECT_EQ(shownEfforts(), QStringList(8, "0"));
    setText("txt_team", "");
    click("savematl");
    EXPECT_EQ(shownEfforts(), QStringList(8, "0"));
    EXPECT_TRUE(messages().isEmpty());
}

// Projects without a count start at 1 FP; a count row without a value leaves the box
// empty, the efforts 0, and the button refuses that size. Each project of a shared
// name is read by its own identifier.
TEST_P(IsbsgScreenTest, StartingSizeFollowsTheCount)
{
    open();
    selectProject(1);
    EXPECT_EQ(screen->projectId(), "F2");
    EXPECT_EQ(text("txt_wt"), "1");
    EXPECT_EQ(shownEfforts()[1], "0.68");
    EXPECT_EQ(text("txt_own"), "");
    setText("txt_team", "7"); // typed for F2
    selectProject(2);
    EXPECT_EQ(screen->projectId(), "F3");
    EXPECT_EQ(text("txt_wt"), "");
    EXPECT_EQ(text("txt_team"), "1") << "the team of a project without a size is 1, not F2's";
    EXPECT_EQ(shownEfforts(), QStringList(8, "0"));
    click("savematl");
    EXPECT_EQ(messages(), QStringList({"Size in FP be can not be less than or equal to zero"}));
}

TEST_P(IsbsgScreenTest, RecalculateRefusesSizesOfZero)
{
    open();
    for (const char* size : {"0", ".", "", "0.0"}) {
        m_t.recorder().clear();
        setText("txt_wt", QString::fromLatin1(size));
        click("savematl");
        EXPECT_EQ(messages(), QStringList({"Size in FP be can not be less than or equal to zero"}))
            << size;
        EXPECT_EQ(shownEfforts()[0], "3.11") << size;
    }
}

// The stored size wins over a later recount (F3's count row has no value); a stored
// team of 0 reads 1.
TEST_P(IsbsgScreenTest, TheStoredRecordWins)
{
    data::exec(db(), "INSERT INTO tocsz_isbsg (foc_sz_project_id, foc_sz_project_name, "
                     "foc_sz_fp, foc_sz_team) VALUES ('F1', 'Billing', 250, 0), "
                     "('F2', 'Payroll', 1000, 10), ('F3', 'Payroll', 0, 2)");
    open();
    EXPECT_EQ(text("txt_wt"), "250");
    EXPECT_EQ(text("txt_team"), "1");
    EXPECT_EQ(shownEfforts()[3], "4.1");
    selectProject(1);
    EXPECT_EQ(text("txt_wt"), "1000");
    EXPECT_EQ(text("txt_team"), "10");
    EXPECT_EQ(shownEfforts()[0], "47.45");
    // A size of 0 printed through "Yes" to the size question comes back as 0.
    selectProject(2);
    EXPECT_EQ(text("txt_wt"), "0");
    EXPECT_EQ(text("txt_team"), "2");
    EXPECT_EQ(shownEfforts(), QStringList(8, "0"));
}

// Leaving the size box asks only when the size changed; "No" puts the size back.
TEST_P(IsbsgScreenTest, TheSizeQuestion)
{
    open();
    typeSize("100");
    typeSize("100.0");
    EXPECT_TRUE(messages().isEmpty());

    m_t.recorder().answers = {Answer::No};
    typeSize("250");
    EXPECT_EQ(messages(), QStringList({"Do you wish to change the size?"}));
    EXPECT_EQ(text("txt_wt"), "100.0");
    EXPECT_EQ(shownEfforts()[0], "3.11");

    m_t.recorder().clear();
    m_t.recorder().answers = {Answer::Yes};
    typeSize("250");
    EXPECT_EQ(messages(), QStringList({"Do you wish to change the size?"}));
    EXPECT_EQ(text("txt_wt"), "250");
    EXPECT_EQ(shownEfforts()[3], "4.1");

    // Size 0 reaches the calculation through "Yes".
    m_t.recorder().clear();
    typeSize("0");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(shownEfforts(), QStringList(8, "0"));
}

// The size is remembered on entering the box, not again when the user comes back from
// another window: the question still compares with the size before the typing.
TEST_P(IsbsgScreenTest, ComingBackFromAnotherWindowKeepsTheRememberedSize)
{
    open();
    QLineEdit* size = get<QLineEdit>("txt_wt");
    size->setFocus();
    setText("txt_wt", "120");
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(size, &back);
    m_t.recorder().answers = {Answer::No};
    get<QLineEdit>("txt_team")->setFocus();
    EXPECT_EQ(messages(), QStringList({"Do you wish to change the size?"}));
    EXPECT_EQ(text("txt_wt"), "100") << "No puts back the size from before the typing";
    EXPECT_EQ(shownEfforts()[0], "3.11");
}

// Print stores the boxes' figures with the list's texts (a team typed since the last
// calculation is stored as typed), shows the report in place of the inputs, and "Exit"
// brings them back. A second print updates the one record.
TEST_P(IsbsgScreenTest, PrintStoresTheRecordAndShowsTheReport)
{
    data::exec(db(), "INSERT INTO tocsz_companydetails (foc_sz_companyname) VALUES ('Acme')");
    open();
    setText("txt_team", "5");
    click("savematl");
    setText("txt_team", "7");
    click("cmd_rep");
    EXPECT_EQ(countRecords(), 1);
    EXPECT_EQ(value("SELECT foc_sz_project_name FROM tocsz_isbsg").toString(), "Billing");
    EXPECT_EQ(value("SELECT foc_sz_fp FROM tocsz_isbsg").toDouble(), 100);
    EXPECT_EQ(value("SELECT foc_sz_team FROM tocsz_isbsg").toInt(), 7);
    EXPECT_EQ(value("SELECT foc_sz_gen || '/' || foc_sz_nd FROM tocsz_isbsg").toString(),
              "11.12/12.34");

    auto* frame = get<QFrame>("fra_input");
    auto* report = get<reports::ReportViewer>("RptView");
    auto* exit = get<QPushButton>("cmdrepexit");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(exit->isVisible());
    EXPECT_TRUE(report->error().isEmpty()) << report->error().toStdString();
    EXPECT_TRUE(report->text().contains("Acme"));
    EXPECT_TRUE(report->text().contains("11.12"));
    EXPECT_TRUE(report->text().contains("Billing"));

    click("cmdrepexit");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(exit->isVisible());
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());

    click("savematl");
    click("cmd_rep");
    EXPECT_EQ(countRecords(), 1);
    EXPECT_EQ(value("SELECT foc_sz_gen FROM tocsz_isbsg").toString(), "14.51");
    EXPECT_TRUE(report->text().contains("14.51"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
}

// Typing is limited (five characters, one decimal point; three digits for the team),
// but a longer count set by the screen is shown whole.
TEST_P(IsbsgScreenTest, TheBoxesLimitWhatIsTyped)
{
    data::exec(db(), "UPDATE report_fp SET t_adjfp = 1234.56 WHERE projectid = 'F1'");
    open();
    EXPECT_EQ(text("txt_wt"), "1234.56");
    const struct
    {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {{"txt_wt", "12.3.45", "12.34"},
                 {"txt_wt", "-5", "5"},
                 {"txt_wt", "abc7", "7"},
                 {"txt_team", "a9x9.99", "999"},
                 {"txt_team", "-2", "2"}};
    m_t.recorder().defaultAnswer = Answer::No;
    for (const auto& c : cases) {
        auto* box = get<QLineEdit>(c.box);
        box->setText(QString());
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
    }
}

// An organisation's own captions apply under the key "isbsg", and the inputs are
// named after them.
TEST_P(IsbsgScreenTest, CaptionsAreCustomised)
{
    data::exec(db(), "INSERT INTO drk_labels VALUES ('Size in FP', 'Function Points Counted')");
    open();
    EXPECT_EQ(get<QLabel>("lbl_size")->text(), "Function Points Counted");
    EXPECT_EQ(get<QLineEdit>("txt_wt")->accessibleName(), "Function Points Counted");
}

// A record that cannot be written is reported, and the inputs stay in view with what
// was typed.
TEST_P(IsbsgScreenTest, AFailedPrintKeepsTheInputs)
{
    open();
    data::exec(db(), "DROP TABLE tocsz_isbsg");
    setText("txt_team", "5");
    click("cmd_rep");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("tocsz_isbsg")) << messages()[0].toStdString();
    EXPECT_TRUE(get<QFrame>("fra_input")->isVisible());
    EXPECT_FALSE(get<reports::ReportViewer>("RptView")->isVisible());
    EXPECT_EQ(text("txt_team"), "5");
}

// Without a function point project the list is empty and printing stores nothing.
TEST_P(IsbsgScreenTest, NoProjectNoRecord)
{
    data::exec(db(), "DELETE FROM project WHERE foc_et_est_tech = 'Function Points'");
    open();
    EXPECT_EQ(get<QComboBox>("cmb_project")->count(), 0);
    EXPECT_TRUE(screen->projectId().isEmpty());
    click("cmd_rep");
    EXPECT_EQ(countRecords(), 0);
    EXPECT_TRUE(get<QFrame>("fra_input")->isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

// The chart beside the list draws the benchmark bars, and the project's own estimate
// in a colour of its own when there is one.
TEST_P(IsbsgScreenTest, TheChartIsDrawn)
{
    open();
    auto* chart = get<isbsg::EffortChart>("chart_efforts");
    const auto pixelsOf = [&](QRgb colour) {
        const QImage image = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb benchmark = qRgb(0x3b, 0x6e, 0xa8);
    const QRgb own = qRgb(0xd9, 0x82, 0x2b);
    EXPECT_GT(pixelsOf(benchmark), 200);
    EXPECT_GT(pixelsOf(own), 200);
    EXPECT_TRUE(chart->accessibleDescription().contains("General: 3.11"));
    EXPECT_TRUE(chart->accessibleDescription().contains("This project's estimate: 30"));
    selectProject(1); // no estimate of its own
    EXPECT_GT(pixelsOf(benchmark), 200);
    EXPECT_EQ(pixelsOf(own), 0);
    EXPECT_FALSE(chart->accessibleDescription().contains("This project's estimate"));
}

} // namespace

namespace {

// Opened as the main window opens it, Tab visits the controls from top to bottom, each
// with its caption as its name.
TEST(IsbsgInMainWindow, TabVisitsTheControlsInOrderUnderTheirCaptions)
{
    testing_support::TestContext t;
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(t.context(), registry);
    window.show();
    window.load();
    QMdiSubWindow* sub = window.openScreen(isbsg::kScreenId);
    ASSERT_NE(sub, nullptr);
    QStringList order;
    QWidget* screen = sub->widget();
    for (QWidget* w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible())
            order << w->objectName();
    EXPECT_EQ(order, QStringList({"cmb_project", "txt_wt", "txt_team", "savematl", "matlist1",
                                  "txt_own", "cmd_rep"}));
    const struct
    {
        const char* control;
        const char* name;
    } names[] = {{"cmb_project", "Project"},
                 {"txt_wt", "Size in FP"},
                 {"txt_team", "Maximum Team Size"},
                 {"matlist1", "Effort Estimates"},
                 {"txt_own", "Project's own estimate (person-months)"}};
    for (const auto& n : names)
        EXPECT_EQ(screen->findChild<QWidget*>(n.control)->accessibleName(), n.name) << n.control;
    EXPECT_TRUE(t.recorder().messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, IsbsgScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
