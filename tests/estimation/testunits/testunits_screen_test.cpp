/*
 * Drives the test-units estimation screen as a user would, once for each database engine the suite
 * is instantiated over. The fixture replaces the context's report hook to record requests, and
 * seeds function-point projects whose size is read from report_fp. It can also store a
 * worked-example record in tocsz_tstpts. Helpers reach controls by object name and emit the
 * signals a click or double-click would. Tests compare shown figures, stored columns, staged
 * report rows and recorded messages.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/technique_fixture.h"
#include "estimation/testunits/testunits_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <QFocusEvent>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;
// A project name with single and double quotes, to check that it reaches the report request
// unchanged.
const QString kQuoted = QStringLiteral("o'Brien's \"Shop\"");

class TestUnitsScreenTest
    : public testing_support::EngineTechniqueScreenTest<testunits::TestUnitsScreen>
{
protected:
    TestUnitsScreenTest()
    {
        // Report requests are recorded here instead of shown, so the print test can inspect them.
        m_t.context().showReport = [this](const base::ReportRequest& r) { requests << r; };
    }

    // A function point project whose counted size the refresh stages.
    void addSizedProject(const QString& id, const QString& name, double size)
    {
        addProject(id, name, QStringLiteral("Function Points"));
        // T_AdjFP is the counted size that the screen's refresh stages into the size box.
        data::exec(db(), "INSERT INTO report_fp (projectid, T_AdjFP, PerDays) VALUES (?, ?, 10)",
                   {id, size});
    }
    // A stored record for the worked example: weights 0.5, 0.25, 0.25, application 1.2,
    // language 1.1, conversion factor 1.5, productivity 4, no tools.
    void addExampleRecord(const QString& id)
    {
        // Size 100 times conversion factor 1.5 gives an unadjusted 150. Weights summing to 1,
        // times 1.2 × 1.1, give the composite factor 1.32, so the unit size is 198 and the effort
        // is 198 / 4 = 49.5. The stored figures are 9, so a screen that shows 1.32, 198 and 49.5
        // has recalculated.
        data::exec(db(),
                   "INSERT INTO tocsz_tstpts (foc_sz_project_id, foc_sz_size, foc_sz_aptype, "
                   "foc_sz_apwt, foc_sz_lang, foc_sz_langwt, foc_sz_convfactor, foc_sz_vaf, "
                   "foc_sz_tstpts, foc_ut_desc, foc_it_desc, foc_st_desc, foc_sz_utwt, "
                   "foc_sz_itwt, foc_sz_stwt, foc_sz_tools, foc_sz_toolswt, foc_sz_productivity, "
                   "foc_sz_effort) VALUES (?, 100, 'Web application', 1.2, 'Java', 1.1, 1.5, 9, "
                   "9, 'Unit Testing', 'Integration Testing', 'System Testing', 0.5, 0.25, "
                   "0.25, 0, NULL, 4, 9)",
                   {id});
    }

    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QComboBox* combo(const char* name) { return get<QComboBox>(name); }
    QTreeWidget* list() { return get<QTreeWidget>("tstlist"); }
    QPushButton* button(const char* name) { return get<QPushButton>(name); }

    void choose(const char* name, const QString& entry)
    {
        QComboBox* c = combo(name);
        // setCurrentIndex alone does not emit activated, since Qt sends that only for user
        // choices, so the signal is emitted by hand.
        c->setCurrentIndex(c->findText(entry));
        Q_EMIT c->activated(c->currentIndex());
    }
    // Types into a box and leaves it for the test name box's neighbour.
    void typeAndLeave(const char* name, const QString& value)
    {
        box(name)->setFocus();
        box(name)->setText(value);
        // Moving the focus to the project combo makes the box lose focus, which is when the screen
        // reacts to the typed value.
        combo("cmb_prjname")->setFocus();
    }
    QStringList figures()
    {
        // In order: composite factor, conversion factor, unadjusted size, test-unit size,
        // productivity and effort.
        return {text("txt_vaf"),    text("txt_techwt"),       text("txt_utp"),
                text("txt_tpsize"), text("txt_productivity"), text("txt_effort")};
    }
    QStringList column(int c)
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(c);
        return out;
    }
    void doubleClickRow(int row)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        list()->setCurrentItem(item);
        // The emitted signal stands in for the user's double-click on the row's name column.
        Q_EMIT list()->itemDoubleClicked(item, 1);
    }
    void selectRow(int row)
    {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        list()->setCurrentItem(item);
        Q_EMIT list()->itemClicked(item, 1);
    }
    QStringList staged()
    {
        // The staging table lives in the report database, which is reached through its own
        // connection.
        data::AccessClass report(m_t.context());
        report.Conopen();
        // Each line as "field1|field2|field3", Null as "-", the figure written as a
        // real number (a whole one with ".0").
        QSqlQuery q = data::exec(report.acn(), "SELECT field1, field2, field3 FROM "
                                               "tocsz_tstptrep ORDER BY rowid");
        QStringList out;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < 2; ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            QString figure = QStringLiteral("-");
            if (!q.value(2).isNull()) {
                // The figure is written with up to 15 significant digits; a result with no point
                // or exponent gets ".0", so 100 reads 100.0.
                figure = QString::number(q.value(2).toDouble(), 'g', 15);
                if (!figure.contains(u'.') && !figure.contains(u'e'))
                    figure += QStringLiteral(".0");
            }
            out << fields.join(u'|') + u'|' + figure;
        }
        return out;
    }
    QVariant stored(const char* column, const QString& id = QStringLiteral("P1"))
    {
        // The column name is pasted into the SQL, while the project id is bound.
        return value(QStringLiteral("SELECT %1 FROM tocsz_tstpts WHERE foc_sz_project_id = ?")
                         .arg(QString::fromLatin1(column)),
                     {id});
    }

    QList<base::ReportRequest> requests;
};

// The ten tests a project without a stored record starts with.
const QStringList kDefaultNames{"Unit Testing",       "Integration Testing", "System Testing",
                                "Acceptance Testing", "Load Testing",        "Parallel Testing",
                                "Stress Testing",     "End to end testing",  "Functional Testing",
                                "Negative Testing"};
// These ten weights sum to 1.
const QStringList kDefaultWeights{"0.2",  "0.15", "0.2", "0.1",  "0.05",
                                  "0.05", "0.05", "0.1", "0.05", "0.05"};

TEST_P(TestUnitsScreenTest, OpensOnTheFirstProjectWithTheDefaultTests)
{
    // The projects are inserted out of name order, so the combo's order shows that they are
    // sorted.
    addSizedProject("P2", "zeta", 50);
    addSizedProject("P1", "Alpha", 100);
    addSizedProject("P3", "beta", 70);
    open();
    EXPECT_EQ(screen->windowTitle(), "Software Test Units (STU) Estimation");
    QStringList projects;
    for (int i = 0; i < combo("cmb_prjname")->count(); ++i)
        projects << combo("cmb_prjname")->itemText(i);
    EXPECT_EQ(projects, (QStringList{"Alpha", "beta", "zeta"}));
    EXPECT_EQ(combo("cmb_prjname")->currentText(), "Alpha");
    EXPECT_EQ(screen->projectId(), "P1");
    EXPECT_EQ(text("txt_tech"), "Function Points");
    EXPECT_EQ(text("txt_size"), "100");
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(column(1), kDefaultNames);
    EXPECT_EQ(column(2), kDefaultWeights);
    EXPECT_EQ(combo("cmb_app")->currentIndex(), -1);
    EXPECT_EQ(combo("cmb_lang")->currentIndex(), -1);
    EXPECT_GT(combo("cmb_app")->count(), 0);
    EXPECT_GT(combo("cmb_lang")->count(), 0);
    // An empty application weight makes everything 0; empty factors become 1.
    EXPECT_EQ(figures(), (QStringList{"0", "1", "100", "0", "1", "0"}));
    EXPECT_TRUE(box("txt_size")->isEnabled());
    // The name box stays disabled until an empty row is opened, and no test is yet chosen for
    // deleting or saving.
    EXPECT_FALSE(box("txt_test")->isEnabled());
    EXPECT_FALSE(button("cmd_deltest")->isEnabled());
    EXPECT_FALSE(button("cmd_tstsave")->isEnabled());
    EXPECT_TRUE(button("cmd_rpttstpts")->isEnabled());
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
}

TEST_P(TestUnitsScreenTest, AStoredRecordGivesTheWorkedExample)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    EXPECT_EQ(column(1).mid(0, 4),
              (QStringList{"Unit Testing", "Integration Testing", "System Testing", " "}));
    // Slots that the record leaves Null show as a blank name with no weight.
    EXPECT_EQ(column(2).mid(0, 4), (QStringList{"0.5", "0.25", "0.25", " "}));
    EXPECT_EQ(combo("cmb_app")->currentText(), "Web application");
    // The stored weight wins over the reference list's 1.1.
    EXPECT_EQ(text("txt_apwt"), "1.2");
    EXPECT_EQ(combo("cmb_lang")->currentText(), "Java");
    EXPECT_EQ(text("txt_langwt"), "1.1");
    EXPECT_FALSE(get<QCheckBox>("chk_tools")->isChecked());
    EXPECT_EQ(text("txt_toolswt"), "");
    // The stored figures (9) are recalculated at once.
    EXPECT_EQ(figures(), (QStringList{"1.32", "1.5", "150", "198", "4", "49.5"}));
    // The screen keeps the test-unit size in single precision, so its 198 carries float error.
    EXPECT_FLOAT_EQ(screen->figures().stuSize, 198.00001525878906f);
}

TEST_P(TestUnitsScreenTest, ToolsAndLanguageChangeTheFactorOnlyWhenTheyShould)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    get<QCheckBox>("chk_tools")->click();
    // Ticking tools fills in the weight 0.8, making the factor 1.32 × 0.8 = 1.056; unticking
    // clears it and brings back 1.32.
    EXPECT_EQ(text("txt_toolswt"), "0.8");
    EXPECT_EQ(text("txt_vaf"), "1.056");
    get<QCheckBox>("chk_tools")->click();
    EXPECT_EQ(text("txt_toolswt"), "");
    EXPECT_EQ(text("txt_vaf"), "1.32");

    // Choosing only fills the weight box; leaving the application weight does not
    // recalculate, leaving the language weight does.
    choose("cmb_app", "Real-time / embedded");
    EXPECT_EQ(text("txt_apwt"), "1.5");
    EXPECT_EQ(text("txt_vaf"), "1.32");
    typeAndLeave("txt_apwt", "2");
    EXPECT_EQ(text("txt_vaf"), "1.32");
    choose("cmb_lang", "Python");
    EXPECT_EQ(text("txt_langwt"), "0.9");
    EXPECT_EQ(text("txt_vaf"), "1.32");
    typeAndLeave("txt_langwt", "0.9");
    EXPECT_EQ(text("txt_vaf"), "1.8"); // 1 x 2 x 0.9

    // Leaving the productivity box recomputes only the effort.
    typeAndLeave("txt_productivity", "0");
    // A productivity of 0 is shown as 1, and the effort becomes 150 × 1.8 / 1 = 270.
    EXPECT_EQ(text("txt_productivity"), "1");
    EXPECT_EQ(text("txt_effort"), "270");
    typeAndLeave("txt_techwt", "-1");
    // A conversion factor of -1 is shown as 1, giving unadjusted 100, unit size 100 × 1.8 = 180
    // and effort 180.
    EXPECT_EQ(text("txt_techwt"), "1");
    EXPECT_EQ(figures(), (QStringList{"1.8", "1", "100", "180", "1", "180"}));
}

TEST_P(TestUnitsScreenTest, AnUnweighedApplicationReadsZero)
{
    addSizedProject("P1", "Alpha", 100);
    data::exec(db(), "INSERT INTO tocsz_aptypes VALUES ('Unweighed', NULL)");
    open();
    box("txt_apwt")->setText("1.3");
    choose("cmb_app", "Unweighed");
    // The reference row's Null weight replaces the typed 1.3 with 0.
    EXPECT_EQ(text("txt_apwt"), "0");
}

TEST_P(TestUnitsScreenTest, TheSizeQuestionIsAskedAtEveryLeave)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    // The answers are used in turn, one for each time the size box is left.
    m_t.recorder().answers = {Answer::No, Answer::Yes, Answer::No};
    typeAndLeave("txt_size", "555");
    // No puts back the size from before the typing, and the unadjusted size stays 100 × 1.5.
    EXPECT_EQ(text("txt_size"), "100");
    EXPECT_EQ(text("txt_utp"), "150");

    typeAndLeave("txt_size", "200");
    // Yes keeps 200: 200 × 1.5 = 300, and 300 × 1.32 = 396.
    EXPECT_EQ(text("txt_utp"), "300");
    EXPECT_EQ(text("txt_tpsize"), "396");

    // Left without a change, asked again; No shows the remembered single value.
    box("txt_size")->setText("123.456789");
    box("txt_size")->setFocus();
    combo("cmb_prjname")->setFocus();
    EXPECT_EQ(text("txt_size"), "123.4568");
    // Three leaves of the size box asked three questions.
    EXPECT_EQ(m_t.recorder().messages.size(), 3);
    for (const auto& m : m_t.recorder().messages) {
        EXPECT_EQ(m.text, "Do you wish to change the size?");
        EXPECT_EQ(m.buttons, base::MessageService::Buttons::YesNo);
    }
}

// Coming back to the application with the focus in the size box is no entry into it:
// "No" still restores the size from before the typing.
TEST_P(TestUnitsScreenTest, ComingBackFromAnotherWindowKeepsTheRememberedSize)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    box("txt_size")->setFocus();
    box("txt_size")->setText("120");
    // A focus-in for an active-window change, as when the user returns from another application.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box("txt_size"), &back);
    m_t.recorder().answers = {Answer::No};
    // Leaving the box asks once, and No restores 100 rather than the 120 that was typed.
    combo("cmb_prjname")->setFocus();
    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_EQ(text("txt_size"), "100");
    EXPECT_EQ(text("txt_utp"), "150");
}

// The size box has no key filter: whatever is typed is read by its leading number.
TEST_P(TestUnitsScreenTest, ATypedSizeIsReadByItsLeadingNumber)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    const struct
    {
        const char* typed;
        const char* unadjusted;
        const char* effort;
    } cases[] = {{"abc", "0", "0"},
                 {"-100", "-150", "-49.5"},
                 {"1e5", "150000", "49500"},
                 {"12abc", "18", "5.94"},
                 {"", "0", "0"},
                 {"99999999", "150000000", "49500000"}};
    for (const auto& c : cases) {
        // Yes keeps each typed size, so its own figures are shown.
        m_t.recorder().answers = {Answer::Yes};
        typeAndLeave("txt_size", QString::fromLatin1(c.typed));
        EXPECT_EQ(text("txt_utp"), c.unadjusted) << c.typed;
        EXPECT_EQ(text("txt_effort"), c.effort) << c.typed;
    }
}

TEST_P(TestUnitsScreenTest, EditingATestChecksNameAndWeight)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    // A fixed test keeps its name; its weight is taken as typed.
    doubleClickRow(0);
    EXPECT_EQ(text("txt_test"), "Unit Testing");
    EXPECT_EQ(text("txt_wt"), "0.5");
    // Row 0 is a fixed test, so its name box stays disabled while its weight can be edited.
    EXPECT_FALSE(box("txt_test")->isEnabled());
    EXPECT_TRUE(button("cmd_tstsave")->isEnabled());

    const struct
    {
        const char* weight;
        const char* message;
    } refused[] = {{"", "Testing Weight is blank"},
                   {"1.01", "Testing Weight can not be more than 1"}};
    // Each refused weight shows one message, puts the focus back in the weight box and leaves the
    // list's 0.5 unchanged.
    for (const auto& r : refused) {
        m_t.recorder().clear();
        setText("txt_wt", r.weight);
        click("cmd_tstsave");
        EXPECT_EQ(messages(), QStringList{r.message}) << r.weight;
        EXPECT_TRUE(box("txt_wt")->hasFocus());
        EXPECT_EQ(column(2)[0], "0.5");
    }
    m_t.recorder().clear();
    box("txt_test")->setText("Renamed");
    setText("txt_wt", "1.00");
    click("cmd_tstsave");
    EXPECT_TRUE(messages().isEmpty());
    // The name typed into the disabled box is ignored for a fixed test, and the weight keeps its
    // text 1.00. Saving also clears the edit boxes and disables the test save button.
    EXPECT_EQ(column(1)[0], "Unit Testing");
    EXPECT_EQ(column(2)[0], "1.00");
    EXPECT_EQ(text("txt_test"), "");
    EXPECT_FALSE(button("cmd_tstsave")->isEnabled());
    EXPECT_EQ(text("txt_vaf"), "1.98"); // (1 + 0.25 + 0.25) x 1.2 x 1.1

    // An empty row takes a new test; a blank name is refused first.
    doubleClickRow(3);
    EXPECT_TRUE(box("txt_test")->isEnabled());
    EXPECT_TRUE(box("txt_test")->hasFocus());
    setText("txt_test", "  ");
    setText("txt_wt", "2");
    click("cmd_tstsave");
    // The blank name is refused before the weight of 2 is checked.
    EXPECT_EQ(messages(), QStringList{"Name of testing type is blank"});
    EXPECT_TRUE(box("txt_test")->hasFocus());
    setText("txt_test", "Soak Testing");
    setText("txt_wt", "0.50");
    click("cmd_tstsave");
    EXPECT_EQ(column(1)[3], "Soak Testing");
    EXPECT_EQ(column(2)[3], "0.50");
    // (1 + 0.25 + 0.25 + 0.5) × 1.2 × 1.1 = 2.64.
    EXPECT_EQ(text("txt_vaf"), "2.64");
}

TEST_P(TestUnitsScreenTest, DeletingMovesTheRowsUpAndSavingStoresThemInTheirNewSlots)
{
    addSizedProject("P1", "Alpha", 100);
    open();
    // A fixed test cannot be deleted.
    selectRow(1);
    // Selecting a row enables delete; after the refusal the button is disabled again.
    EXPECT_TRUE(button("cmd_deltest")->isEnabled());
    click("cmd_deltest");
    EXPECT_EQ(messages(), QStringList{"You can not delete this Test :Integration Testing"});
    EXPECT_EQ(m_t.recorder().messages.back().buttons, base::MessageService::Buttons::Ok);
    EXPECT_FALSE(button("cmd_deltest")->isEnabled());
    EXPECT_EQ(column(1), kDefaultNames);

    // No keeps the row.
    m_t.recorder().clear();
    m_t.recorder().answers = {Answer::No};
    selectRow(4);
    click("cmd_deltest");
    EXPECT_EQ(messages(), QStringList{"Do you want to Delete :Load Testing"});
    EXPECT_EQ(column(1), kDefaultNames);
    EXPECT_FALSE(button("cmd_deltest")->isEnabled());

    selectRow(4);
    click("cmd_deltest");
    // The rows below Load Testing move up one place, and the last row becomes empty with no
    // weight.
    QStringList moved = kDefaultNames;
    moved.removeAt(4);
    moved << "";
    EXPECT_EQ(column(1), moved);
    EXPECT_EQ(column(2)[9], "");
    EXPECT_EQ(column(2)[4], "0.05");

    choose("cmb_app", "Business application (MIS)");
    choose("cmb_lang", "Java");
    typeAndLeave("txt_productivity", "5");
    click("cmd_save");
    // Saving writes rows by their new positions, so the fifth slot holds Parallel Testing and the
    // tenth is empty with weight 0.
    EXPECT_EQ(stored("foc_ldt_desc").toString(), "Parallel Testing");
    EXPECT_EQ(stored("foc_nt_desc").toString(), "");
    EXPECT_DOUBLE_EQ(stored("foc_sz_ntwt").toDouble(), 0);
    // Without Load Testing, the remaining nine weights sum to 0.95.
    EXPECT_DOUBLE_EQ(stored("foc_sz_vaf").toDouble(), 0.95);
}

TEST_P(TestUnitsScreenTest, SaveRecalculatesSoTheStoredFiguresMatchTheWeights)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    open();
    // A weight typed and saved at once: leaving the box does not recalculate, Save does.
    box("txt_apwt")->setFocus();
    box("txt_apwt")->setText("2.4");
    // The print button is disabled here so that the later check shows Save enabling it again.
    button("cmd_rpttstpts")->setEnabled(false);
    click("cmd_save");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_DOUBLE_EQ(stored("foc_sz_apwt").toDouble(), 2.4);
    // Save recalculated before storing: 1 × 2.4 × 1.1 = 2.64, 150 × 2.64 = 396 and 396 / 4 = 99.
    EXPECT_DOUBLE_EQ(stored("foc_sz_vaf").toDouble(), 2.64);
    EXPECT_DOUBLE_EQ(stored("foc_sz_tstpts").toDouble(), 396);
    EXPECT_DOUBLE_EQ(stored("foc_sz_effort").toDouble(), 99);
    EXPECT_DOUBLE_EQ(stored("foc_sz_size").toDouble(), 100);
    EXPECT_DOUBLE_EQ(stored("foc_sz_convfactor").toDouble(), 1.5);
    EXPECT_EQ(stored("foc_sz_tech").toString(), "Function Points");
    EXPECT_EQ(stored("foc_sz_aptype").toString(), "Web application");
    EXPECT_EQ(stored("foc_sz_lang").toString(), "Java");
    // A Null slot comes back as a blank name with weight 0.
    EXPECT_EQ(stored("foc_at_desc").toString(), " ");
    EXPECT_DOUBLE_EQ(stored("foc_sz_atwt").toDouble(), 0);
    EXPECT_FALSE(stored("foc_sz_atwt").isNull());
    // Saving replaced the project's record rather than adding a second one.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_tstpts").toInt(), 1);
    EXPECT_TRUE(button("cmd_rpttstpts")->isEnabled());
}

TEST_P(TestUnitsScreenTest, EnterWithAnEmptyProductivityAsksForIt)
{
    addSizedProject("P1", "Alpha", 100);
    open();
    box("txt_productivity")->setFocus();
    box("txt_productivity")->setText(" ");
    // Return in the productivity box with only a space shows the prompt and stores nothing.
    QTest::keyClick(box("txt_productivity"), Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{"Enter Productivity vlaue"});
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_tstpts").toInt(), 0);
}

TEST_P(TestUnitsScreenTest, AProjectWithoutARecordKeepsThePreviousInputs)
{
    addSizedProject("P1", "Alpha", 100);
    addExampleRecord("P1");
    addProject("P2", "Beta", "Task Based Estimation");
    open();
    // Beta has no record, so the list and Alpha's weights and factors stay on screen.
    choose("cmb_prjname", "Beta");
    EXPECT_EQ(screen->projectId(), "P2");
    EXPECT_EQ(text("txt_tech"), "Task Based Estimation");
    EXPECT_EQ(column(1), kDefaultNames);
    EXPECT_EQ(combo("cmb_app")->currentText(), "Web application");
    EXPECT_EQ(text("txt_apwt"), "1.2");
    EXPECT_EQ(text("txt_langwt"), "1.1");
    EXPECT_EQ(text("txt_techwt"), "1.5");
    EXPECT_EQ(text("txt_productivity"), "4");
    // A task-based project has no size: the refresh stages none.
    EXPECT_EQ(text("txt_size"), "");
    EXPECT_EQ(text("txt_tpsize"), "0");
}

TEST_P(TestUnitsScreenTest, PrintStagesTheSummaryAndAsksForTheReportByName)
{
    addSizedProject("P1", kQuoted, 100);
    addExampleRecord("P1");
    addSizedProject("P2", "Zed", 10);
    // A renamed caption does not change which report is shown.
    data::exec(
        db(), "INSERT INTO drk_labels VALUES (?, ?)",
        {QStringLiteral("Software Test Units (STU) Estimation"), QStringLiteral("Test Effort")});
    open();
    click("cmd_rpttstpts");
    ASSERT_EQ(requests.size(), 1);
    // The request keeps the report's own name even though the screen's caption is relabelled in
    // drk_labels.
    EXPECT_EQ(requests[0].request, "Test Points Estimation");
    EXPECT_EQ(requests[0].projectId, "P1");
    EXPECT_EQ(requests[0].projectName, kQuoted);
    EXPECT_FALSE(button("cmd_rpttstpts")->isEnabled());
    // The 9s are the stored record's figures, not the ones shown on screen, and 150 is 100 × 1.5.
    EXPECT_EQ(staged(),
              (QStringList{
                  "Development Size|-|100.0", "Conversion Factor|-|1.5", "unadjusted STU|-|150.0",
                  "Application Type|Web application|1.2", "Programming Language|Java|1.1",
                  "-|Tests Included|-", "Unit Testing|-|0.5", "Integration Testing|-|0.25",
                  "System Testing|-|0.25", "Composite Weightage Factor|-|9.0", "STU size|-|9.0",
                  "Productivity - TP/PD|-|4.0", "Testing Effort in PD|-|9.0"}));

    // Another project without a record: the staging table is emptied, then refused.
    choose("cmb_prjname", "Zed");
    // Saving stores a record for Zed and enables printing again; the record is then deleted
    // directly in the database, so the print finds none.
    click("cmd_save");
    EXPECT_TRUE(button("cmd_rpttstpts")->isEnabled());
    data::exec(db(), "DELETE FROM tocsz_tstpts WHERE foc_sz_project_id = 'P2'");
    click("cmd_rpttstpts");
    EXPECT_EQ(messages(), QStringList{"Select another Project"});
    EXPECT_EQ(requests.size(), 1);
    // The refused print still left the staging table empty.
    EXPECT_TRUE(staged().isEmpty());
}

TEST_P(TestUnitsScreenTest, AnEmptyProjectListStoresAndPrintsNothing)
{
    // With no projects, saving and printing do nothing and show no message.
    open();
    EXPECT_EQ(combo("cmb_prjname")->count(), 0);
    EXPECT_EQ(column(1), QStringList{});
    setText("txt_productivity", "5");
    click("cmd_save");
    click("cmd_rpttstpts");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_tstpts").toInt(), 0);
    EXPECT_TRUE(requests.isEmpty());
}

// Runs every test once for each engine in kEngines, naming each run by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TestUnitsScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
