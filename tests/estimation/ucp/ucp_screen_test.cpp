/*
 * Drives the use case points screen through its widgets, once per database engine. It checks what
 * the screen shows, which messages it raises, and what lands in the project, report_usecase,
 * tocsz_usecase_list, tocsz_tf and tocsz_ef tables. UcpScreenTest seeds two projects and a
 * hand-over naming U1, so open() loads Portal. Its helpers fill the use case entry, rate factor
 * boxes, pick a unit and read rows back by project id. UcpActivationTest puts the screen in a real
 * main window to see what activation resets. UcpRangeTest hands the shared range checks a subject
 * built from the worked example of 17.64 adjusted points.
 */
#include "app/main_window.h"
#include "data/query.h"
#include "estimation/technique_fixture.h"
#include "estimation/ucp/ucp_screen.h"
#include "estimation/ucp/ucp_technique.h"
#include "kit/screen_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Answer = base::MessageService::Answer;

// Fixture for the screen alone: open, reopen, get, setText, click, text, value, messages, db,
// addProject and m_area are inherited from EngineTechniqueScreenTest, and each TEST_P is
// instantiated for every engine at the end of the file.
class UcpScreenTest : public testing_support::EngineTechniqueScreenTest<ucp::UcpScreen>
{
protected:
    void SetUp() override
    {
        EngineTechniqueScreenTest::SetUp();
        // When the base setup has skipped the test, no projects are added and the body does not
        // run.
        if (IsSkipped())
            return;
        addProject("U1", "Portal", "Use Case Points");
        addProject("U2", "Kiosk", "Use Case Points");
        // The hand-over decides which project open() loads; project U2 is never handed over in
        // this fixture.
        m_t.context().handOver = {"Portal", "U1", "Use Case Points"};
    }

    QComboBox* combo(const char* name) { return get<QComboBox>(name); }
    QTabWidget* tabs() { return get<QTabWidget>("UcTab"); }
    QTreeWidget* list() { return get<QTreeWidget>("Lvw_UseCase"); }

    // Fills the use case entry without saving it. A complexity missing from the combo fails the
    // assertion, which returns only from this helper, so the caller carries on with the previous
    // complexity.
    void enter(const QString& module, const QString& name, const QString& complexity,
               const QString& simple, const QString& average, const QString& complex)
    {
        combo("cmb_module")->setEditText(module);
        setText("Txt_Usename_Desc", name);
        const int index = combo("Cbo_Complexity")->findText(complexity);
        ASSERT_GE(index, 0) << complexity.toStdString();
        combo("Cbo_Complexity")->setCurrentIndex(index);
        setText("Txt_simp", simple);
        setText("Txt_Aver", average);
        setText("Txt_Complex", complex);
    }
    // The two use cases of the worked examples.
    void enterTwoUseCases()
    {
        // Billing has one simple actor and orders has one average and one complex, so UAW = 1x1 +
        // 1x2 + 1x3 = 6, UUCW = 5 + 10 = 15, and 21 unadjusted points.
        enter("billing", "Pay invoice", "Simple", "1", "0", "0");
        click("Cmd_Usave");
        enter("orders", "Place order", "Average", "0", "1", "1");
        click("Cmd_Usave");
    }
    void chooseUnit(const QString& text)
    {
        QComboBox* unit = combo("cmb_productivity");
        const int index = unit->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        unit->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand to run the screen's unit handling.
        Q_EMIT unit->activated(index);
    }
    // Types into a box of the summary tab, then moves the focus on to the use case name.
    void typeAndLeave(const char* box, const QString& value)
    {
        get<QLineEdit>(box)->setFocus();
        get<QLineEdit>(box)->setText(value);
        // The leave handling of the edited box runs on this focus change, so checks and storing
        // happen here rather than on setText.
        get<QLineEdit>("Txt_Usename_Desc")->setFocus();
    }
    void rateAll(const char* prefix, int count, const QString& rating)
    {
        // Builds names prefix1 to prefixN, e.g. Txt_Av1 to Txt_Av13 for count 13.
        for (int i = 1; i <= count; ++i)
            setText(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i).toLatin1().constData(),
                    rating);
    }
    QStringList summary()
    {
        QStringList out;
        // Twelve boxes in a fixed order: actor counts and UAW, use case counts and UUCW, total
        // UUCP, the two factors, then AUCP; every expected list in the tests follows this order.
        for (const char* box :
             {"txt_actors_simple", "txt_actors_avg", "txt_actors_complex", "txt_actors_uaw",
              "txt_usecase_simple", "txt_usecase_avg", "txt_usecase_complex", "txt_usecase_uucw",
              "txt_total_uucp", "txt_tech_factors", "txt_envi_factors", "txt_aucp"})
            out << text(box);
        return out;
    }
    QVariant stored(const char* table, const char* column, const char* key, const char* id = "U1")
    {
        // The table, column and key are pasted into the SQL and only the id is bound, so the
        // callers pass literal names.
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)),
                     {QString::fromLatin1(id)});
    }
    QVariant project(const char* column) { return stored("project", column, "foc_sz_project_id"); }
    // The summary table is keyed by Project_Id, unlike project, which is keyed by
    // foc_sz_project_id.
    QVariant report(const char* column) { return stored("report_usecase", column, "Project_Id"); }
    // Full message records, for tests that check a title or buttons as well as the text.
    QList<base::MessageService::Message> shown() { return m_t.recorder().messages; }
};

TEST_P(UcpScreenTest, OpensANewProjectWithZerosAndNoUnit)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Portal"));
    EXPECT_EQ(get<QLabel>("lbl_heading")->text(),
              QStringLiteral("Effort Estimation Use Case Points"));
    QStringList captions;
    for (int i = 0; i < tabs()->count(); ++i)
        captions << tabs()->tabText(i);
    // Captions are compared verbatim, trailing and doubled blanks included.
    EXPECT_EQ(captions, (QStringList{"Summary", "Use Case List", "Adjustment Factors (TF)    ",
                                     "Adjustment Factors   (EF)"}));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // A new project shows zero counts and zero AUCP, with the default factors 0.6 and 1.4.
    EXPECT_EQ(summary(),
              (QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0.6", "1.4", "0"}));
    EXPECT_EQ(text("Txt_UAW7"), QStringLiteral("0"));
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("0"));
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("0"));
    // No unit is chosen until the user picks one.
    EXPECT_EQ(combo("cmb_productivity")->currentIndex(), -1);
    EXPECT_EQ(combo("cmb_productivity")->itemText(0), QStringLiteral("PH per UCP"));
    EXPECT_EQ(combo("cmb_productivity")->itemText(1), QStringLiteral("PD per UCP"));
    EXPECT_EQ(combo("Cbo_Complexity")->currentText(), QStringLiteral("Simple"));
    EXPECT_EQ(combo("cmb_module")->count(), 0);
    EXPECT_TRUE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    for (const char* box : {"Txt_simp", "Txt_Aver", "Txt_Complex", "Txt_Av1", "Txt_Eav8"})
        EXPECT_EQ(text(box), QStringLiteral("0")) << box;
    // The default factors until a factor tab is opened.
    EXPECT_EQ(get<QLabel>("lbl_tf2")->text(), QStringLiteral("Response Adjectives"));
    EXPECT_EQ(text("Txt_Tw6"), QStringLiteral("0.5"));
    EXPECT_EQ(text("Txt_Ew7"), QStringLiteral("-1"));
    EXPECT_EQ(get<QLabel>("lbl_tcf")->text(), QStringLiteral("Tecnical Complexity Factor"));
    // The first opening creates the summary row.
    EXPECT_EQ(value("SELECT count(*) FROM report_usecase").toInt(), 1);
    EXPECT_DOUBLE_EQ(report("aucp").toDouble(), 0);
    QStringList headings;
    for (int i = 0; i < list()->columnCount(); ++i)
        headings << list()->headerItem()->text(i);
    EXPECT_EQ(headings, (QStringList{"S.No", "Module", "Description", "Complexity",
                                     "Actors(Simple)", "Actors(Average)", "Actors(Complex)"}));
    // A clean opening raises no message.
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_P(UcpScreenTest, WorkedExampleWithAllRatingsZeroInHours)
{
    open();
    enterTwoUseCases();
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    // AUCP = 21 x 0.6 x 1.4 = 17.64.
    EXPECT_EQ(summary(),
              (QStringList{"1", "1", "1", "6", "1", "1", "0", "15", "21", "0.6", "1.4", "17.64"}));
    // "0" stays: a unit's default fills only an empty box.
    chooseUnit("PH per UCP");
    EXPECT_EQ(text("Txt_UAW7"), QStringLiteral("0"));
    EXPECT_EQ(get<QLabel>("lbl_effort")->text(), QStringLiteral("Effort in PH"));
    typeAndLeave("Txt_UAW7", "10");
    // At 10 hours per point the effort is 17.64 x 10 = 176.4, and the equivalent function points
    // are 176.4 / 8 / 0.66 = 33.41 after rounding.
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("176.4"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("33.41"));
    EXPECT_DOUBLE_EQ(report("Product").toDouble(), 10);
    EXPECT_DOUBLE_EQ(report("Effort_Req").toDouble(), 0) << "leaving stores the productivity only";

    // "Print Report" asks for this project's use case points report, then waits for
    // the next "Save project".
    QList<base::ReportRequest> requests;
    // The report hook is replaced with a recorder, so the request from the print button can be
    // inspected without rendering anything.
    m_t.context().showReport = [&](const base::ReportRequest& r) { requests << r; };
    click("cmd_rep");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].request, QStringLiteral("Use Case Points"));
    EXPECT_EQ(requests[0].projectId, QStringLiteral("U1"));
    EXPECT_EQ(requests[0].projectName, QStringLiteral("Portal"));
    // The print button stays disabled until Command1, Save project, runs.
    EXPECT_FALSE(get<QPushButton>("cmd_rep")->isEnabled());
    click("Command1");
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(get<QPushButton>("cmd_rep")->isEnabled());
    // Save project writes the whole summary row: effort, both factors, AUCP and the actor counts.
    EXPECT_DOUBLE_EQ(report("Effort_Req").toDouble(), 176.4);
    EXPECT_DOUBLE_EQ(report("tech_factors").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(report("envi_factors").toDouble(), 1.4);
    EXPECT_DOUBLE_EQ(report("aucp").toDouble(), 17.64);
    EXPECT_EQ(report("Actors_Complex").toInt(), 1);
    EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp").toDouble(), 0.66);
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp").toDouble(), 33.41);
    EXPECT_EQ(project("foc_sz_prod_type").toString(), QStringLiteral("Person Hours"));
    EXPECT_DOUBLE_EQ(project("foc_sz_estime").toDouble(), 176.4)
        << "the effort is saved with its unit, so that the project counts as estimated";
    EXPECT_EQ(report("effort_unit").toString(), QStringLiteral("Person Hours"));
    EXPECT_EQ(
        value("SELECT count(*) FROM tocsz_usecase_list WHERE foc_sz_productivity = 0").toInt(), 2)
        << "the use cases keep the productivity they were saved with";

    // Reopening reads everything back from the tables. Modules are stored in upper case, which is
    // why BILLING is the module combo's first item.
    reopen();
    EXPECT_EQ(summary(),
              (QStringList{"1", "1", "1", "6", "1", "1", "0", "15", "21", "0.6", "1.4", "17.64"}));
    EXPECT_EQ(text("Txt_UAW7"), QStringLiteral("10"));
    EXPECT_EQ(combo("cmb_productivity")->currentText(), QStringLiteral("PH per UCP"));
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("176.4"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("33.41"));
    EXPECT_EQ(combo("cmb_module")->itemText(0), QStringLiteral("BILLING"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_P(UcpScreenTest, WorkedExampleWithAllRatingsThreeInDays)
{
    open();
    enterTwoUseCases();
    // Tab 2 is the technical factors tab.
    tabs()->setCurrentIndex(2);
    rateAll("Txt_Av", 13, "3");
    click("Cmd_TSvae");
    // All 13 ratings at 3 give TCF = 0.6 + 0.01 x 3 x 14 = 1.02, where 14 is the sum of the
    // weights; Txt_Tcf1 is weight 2 x 3 = 6.
    EXPECT_EQ(text("Txt_TCF"), QStringLiteral("1.02"));
    EXPECT_EQ(text("Txt_Tcf1"), QStringLiteral("6"));
    tabs()->setCurrentIndex(3);
    rateAll("Txt_Eav", 8, "3");
    click("Cmd_Esave");
    // All 8 ratings at 3 give EF = 1.4 - 0.03 x 3 x 4.5 = 0.995, where 4.5 is the sum of the
    // weights; Txt_Ecf7 is weight -1 x 3 = -3.
    EXPECT_EQ(text("Txt_EF"), QStringLiteral("0.995"));
    EXPECT_EQ(text("Txt_Ecf7"), QStringLiteral("-3"));
    ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(value("SELECT foc_sz_secuirity FROM tocsz_tf WHERE foc_sz_project_id = 'U1'").toInt(),
              3);
    // The environmental save leaves a single tocsz_ef row.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_ef").toInt(), 1);

    // Changing tab shows the new factors; AUCP waits for the next refresh.
    tabs()->setCurrentIndex(0);
    EXPECT_EQ(text("txt_tech_factors"), QStringLiteral("1.02"));
    EXPECT_EQ(text("txt_envi_factors"), QStringLiteral("0.995"));
    EXPECT_EQ(text("txt_aucp"), QStringLiteral("17.64"));

    // The box is emptied so that choosing a unit fills in its default, 0.7 for days.
    setText("Txt_UAW7", "");
    chooseUnit("PD per UCP");
    EXPECT_EQ(text("Txt_UAW7"), QStringLiteral("0.7"));
    EXPECT_EQ(get<QLabel>("lbl_effort")->text(), QStringLiteral("Effort in PD"));
    // Leaving the box stores the productivity; the effort follows the AUCP last shown.
    typeAndLeave("Txt_UAW7", "0.7");
    // 17.64 x 0.7 = 12.348, shown as 12.35.
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("12.35"));
    enter("orders", "Place order", "Average", "0", "1", "1"); // saved again unchanged
    click("Cmd_Usave");
    // Saving a use case refreshes the AUCP with the new factors: 21 x 1.02 x 0.995 = 21.31. The
    // effort becomes 21.31 x 0.7 = 14.92.
    EXPECT_EQ(text("txt_aucp"), QStringLiteral("21.31"));
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("14.92"));
    typeAndLeave("TxtPdFp", "0.66");
    // Here the effort is already in days, so 14.92 / 0.66 = 22.61, with no division by 8.
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("22.61"));
    click("Command1");
    // The days unit is stored as Person Days.
    EXPECT_EQ(project("foc_sz_prod_type").toString(), QStringLiteral("Person Days"));
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp").toDouble(), 22.61);
    EXPECT_DOUBLE_EQ(report("Effort_Req").toDouble(), 14.92);
    EXPECT_DOUBLE_EQ(report("envi_factors").toDouble(), 0.995);

    // Reopening reads the stored ratings and recomputes at once.
    reopen();
    EXPECT_EQ(text("txt_aucp"), QStringLiteral("21.31"));
    EXPECT_EQ(text("Txt_Av13"), QStringLiteral("3"));
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("14.92"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("22.61"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_P(UcpScreenTest, UseCaseSaveChecksInOrder)
{
    open();
    struct Case
    {
        QString module, name, simple, average, complex;
        QString message;
        const char* focus;
    };
    const QString longModule = QString(51, QLatin1Char('m'));
    // Each case breaks a single rule, in the screen's order of checks: module length after
    // trimming, blank module, blank name, non-numeric actor text, all actors zero, then
    // non-integer actors. "." counts as not a number, while "1." and "1.5" count as numbers but
    // not integers. The second case, 50 characters plus two blanks, passes and is saved.
    const Case cases[] = {
        {longModule, "Pay", "1", "0", "0", "max 50 characters only!", "cmb_module"},
        {QString(50, QLatin1Char('m')) + "  ", "Pay", "1", "0", "0", "", nullptr},
        {"  ", "Pay", "1", "0", "0", "Module Name Should not be blank", "cmb_module"},
        {"core", " ", "1", "0", "0", "Use Case Name Should not be blank", "Txt_Usename_Desc"},
        {"core", "Pay", "", "0", "0", "Please Enter Integers", "Txt_simp"},
        {"core", "Pay", "1", ".", "0", "Please Enter Integers", "Txt_Aver"},
        {"core", "Pay", "0", "0", "0", "All actors can not be zero", "Txt_simp"},
        {"core", "Pay", "0", "0", "1.5", "Only Integers allowed for Actors", "Txt_Complex"},
        {"core", "Pay", "1.", "0", "0", "Only Integers allowed for Actors", "Txt_simp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module.toStdString() + "/" + c.simple.toStdString() + "/" +
                     c.average.toStdString() + "/" + c.complex.toStdString());
        // Clearing the recorder makes each case see only its own messages.
        m_t.recorder().clear();
        enter(c.module, c.name, "Simple", c.simple, c.average, c.complex);
        click("Cmd_Usave");
        EXPECT_EQ(messages().join('|'), c.message);
        // A refusal shows an Information box and moves the focus to the offending input. For the
        // module combo the focus may sit in its line edit, hence the ancestor check.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown().first().title, QStringLiteral("Information"));
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QWidget* expected = screen->findChild<QWidget*>(c.focus);
            EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus)) << c.focus;
        }
    }
    // Only the module of 50 characters and two blanks was saved.
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_usecase_list").toInt(), 1);
}

TEST_P(UcpScreenTest, SavingANameAgainReplacesTheUseCaseAndModulesAreUpperCase)
{
    open();
    // The apostrophes in the module and the name have to survive storing.
    enter("acct's", "O'Neil's bill", "Simple", "1", "0", "0");
    click("Cmd_Usave");
    // The same name with the module in a different case replaces the first use case instead of
    // adding a second one.
    enter("Acct's", "O'Neil's bill", "Complex", "2", "3", "4");
    click("Cmd_Usave");
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_usecase_list").toInt(), 1);
    EXPECT_EQ(value("SELECT foc_sz_use_module || '/' || foc_sz_complexity || '/' || "
                    "foc_sz_actors_complex || '/' || foc_sz_Usecase_Type FROM tocsz_usecase_list")
                  .toString(),
              QStringLiteral("ACCT'S/Complex/4/Usecase"));
    // Actors 2, 3 and 4 give UAW = 2x1 + 3x2 + 4x3 = 20.
    EXPECT_EQ(summary().mid(0, 4), (QStringList{"2", "3", "4", "20"}));
    // The entry is reset; the complexity keeps its choice, the module is the one stored.
    EXPECT_EQ(text("Txt_Usename_Desc"), QString());
    EXPECT_EQ(text("Txt_Complex"), QStringLiteral("0"));
    EXPECT_EQ(combo("Cbo_Complexity")->currentText(), QStringLiteral("Complex"));
    EXPECT_EQ(combo("cmb_module")->currentText(), QStringLiteral("ACCT'S"));
    // Clear goes back to "Simple".
    click("Cmd_clear");
    EXPECT_EQ(combo("Cbo_Complexity")->currentText(), QStringLiteral("Simple"));
    // The productivity text of the last save goes to every use case of the project.
    setText("Txt_UAW7", "12");
    enter("orders", "Place order", "Average", "0", "1", "1");
    click("Cmd_Usave");
    // Both the earlier use case and the new one now hold 12.
    EXPECT_EQ(
        value("SELECT count(*) FROM tocsz_usecase_list WHERE foc_sz_productivity = 12").toInt(), 2);
}

TEST_P(UcpScreenTest, TheListShowsTheUseCasesAndADoubleClickBringsOneBackForDeletion)
{
    open();
    enterTwoUseCases();
    enter("café", "Crème", "Complex", "0", "0", "2");
    click("Cmd_Usave");
    tabs()->setCurrentIndex(1);
    // Rows are numbered from 1 in the order they were saved, so row index 1 is the second use
    // case, S.No 2.
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    QStringList first;
    for (int i = 0; i < list()->columnCount(); ++i)
        first << list()->topLevelItem(1)->text(i);
    EXPECT_EQ(first, (QStringList{"2", "ORDERS", "Place order", "Average", "0", "1", "1"}));

    // Emitting the signal stands in for a double-click: the handler loads the row into the entry
    // and switches to the summary tab.
    Q_EMIT list()->itemDoubleClicked(list()->topLevelItem(0), 0);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(combo("cmb_module")->currentText(), QStringLiteral("BILLING"));
    EXPECT_EQ(text("Txt_Usename_Desc"), QStringLiteral("Pay invoice"));
    EXPECT_EQ(text("Txt_simp"), QStringLiteral("1"));

    // The recorder answers the confirmation with No.
    m_t.recorder().answers = {Answer::No};
    click("cmd_delete");
    ASSERT_EQ(shown().size(), 1);
    // The question text is compared verbatim, doubled blank included.
    EXPECT_EQ(shown()[0].text, QStringLiteral("Delete :BILLING -  - Pay invoice?"));
    EXPECT_EQ(shown()[0].title, QStringLiteral("Veltrano"));
    EXPECT_EQ(shown()[0].buttons, base::MessageService::Buttons::YesNo);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_usecase_list").toInt(), 3);
    // Even when the user declines, the entry is reset and the delete button disabled.
    EXPECT_FALSE(get<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_EQ(text("Txt_Usename_Desc"), QString());

    // A module typed in lower case, non-ASCII letters included, finds the stored one.
    tabs()->setCurrentIndex(1);
    Q_EMIT list()->itemDoubleClicked(list()->topLevelItem(2), 0);
    combo("cmb_module")->setEditText(QStringLiteral("café"));
    m_t.recorder().answers = {Answer::Yes};
    click("cmd_delete");
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_usecase_list").toInt(), 2);
    // Only the Complex use case is gone: the counts read Simple 1, Average 1, Complex 0, and the
    // summary row follows.
    EXPECT_EQ(summary().mid(4, 3), (QStringList{"1", "1", "0"}));
    EXPECT_DOUBLE_EQ(report("UseCase_Complex").toDouble(), 0);
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(list()->topLevelItemCount(), 2);

    // A blank name asks nothing.
    tabs()->setCurrentIndex(0);
    m_t.recorder().clear();
    // The earlier delete left the button disabled, so it is enabled by hand. With the name empty,
    // no question is asked.
    get<QPushButton>("cmd_delete")->setEnabled(true);
    click("cmd_delete");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_P(UcpScreenTest, RatingBoxesRefuseWhatIsNotARatingWhenLeft)
{
    open();
    tabs()->setCurrentIndex(2);
    // The key filter lets through 0 to 5 only.
    QLineEdit* t1 = get<QLineEdit>("Txt_Av1");
    t1->setFocus();
    t1->clear();
    QTest::keyClicks(t1, "6");
    EXPECT_EQ(t1->text(), QString());
    QTest::keyClicks(t1, "4");
    EXPECT_EQ(t1->text(), QStringLiteral("4"));

    struct Case
    {
        const char* box;
        QString typed;
        QString message;
        const char* calculated;
        QString shows;
    };
    // The two refusal texts differ only in the doubled blank. Av2 and Eav2 use one, Av9 and Eav1
    // the other, and each is pinned exactly.
    const QString twoBlanks = QStringLiteral("Please enter less than  or equal to 5 only");
    const QString oneBlank = QStringLiteral("Please enter less than or equal to 5 only");
    const Case cases[] = {
        {"Txt_Av2", "", "Please Enter Integers", "Txt_Tcf2", "0"},
        {"Txt_Av2", "7", twoBlanks, "Txt_Tcf2", "0"},
        {"Txt_Av9", "6", oneBlank, "Txt_Tcf9", "0"},
        {"Txt_Av8", "5", "", "Txt_Tcf8", "10"},
        {"Txt_Eav1", "9", oneBlank, "Txt_Ecf1", "0"},
        {"Txt_Eav2", "8", twoBlanks, "Txt_Ecf2", "0"},
        {"Txt_Eav7", "2", "", "Txt_Ecf7", "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
        // Index 4 is 'E' only in the Txt_Eav names, which live on tab 3.
        if (c.box[4] == 'E')
            tabs()->setCurrentIndex(3);
        m_t.recorder().clear();
        QLineEdit* box = get<QLineEdit>(c.box);
        box->setFocus();
        // setText does not go through key presses, so out-of-range values get past the key filter
        // and reach the leave check.
        box->setText(c.typed);
        // Moving the focus to box 5 of the same tab runs the leave check of the edited box.
        get<QLineEdit>(c.box[4] == 'E' ? "Txt_Eav5" : "Txt_Av5")->setFocus();
        EXPECT_EQ(messages().join('|'), c.message);
        if (!c.message.isEmpty()) {
            // A refused box keeps the focus. It is reset to 0 so that the next case's focus change
            // does not raise the message again.
            EXPECT_EQ(QApplication::focusWidget(), box);
            box->setText(QStringLiteral("0"));
        }
        // An accepted rating fills its calculated cell: Tcf8 = 5 x weight 2 = 10, and Ecf7 = 2 x
        // weight -1 = -2.
        EXPECT_EQ(text(c.calculated), c.shows);
    }
    // Leaving a box does not recompute the factor.
    EXPECT_EQ(text("Txt_TCF"), QStringLiteral("0.6"));
}

TEST_P(UcpScreenTest, SavingFactorsRefusesARatingAboveFive)
{
    // Stored ratings of 7 land in Txt_Av5 and Txt_Eav7, values the key filter would not let
    // through.
    data::exec(db(),
               "INSERT INTO tocsz_tf (foc_sz_project_id, foc_sz_reuse_code) VALUES ('U1', 7)");
    data::exec(db(), "INSERT INTO tocsz_ef (foc_sz_project_id, foc_sz_ooe, foc_sz_ptw) "
                     "VALUES ('U1', 2, 7)");
    open();
    EXPECT_EQ(text("Txt_Av5"), QStringLiteral("7"));
    tabs()->setCurrentIndex(2);
    get<QLineEdit>("Txt_Av3")->setFocus();
    click("Cmd_TSvae");
    EXPECT_EQ(messages(), QStringList{"Please enter less than 5 only"});
    EXPECT_EQ(shown().first().title, QStringLiteral("Information"));
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>("Txt_Av1")) << "T1 whichever is wrong";
    // A refused save leaves the stored row as it was.
    EXPECT_EQ(value("SELECT foc_sz_reuse_code FROM tocsz_tf").toInt(), 7);

    tabs()->setCurrentIndex(3);
    m_t.recorder().clear();
    click("Cmd_Esave");
    EXPECT_EQ(messages(), QStringList{"Please enter less than 5 only"});
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>("Txt_Eav7")) << "the first wrong box";

    // Cancel puts back what is stored; the technical Cancel does nothing.
    setText("Txt_Eav7", "1");
    setText("Txt_Eav3", "5");
    click("Cmd_CancelEF");
    EXPECT_EQ(text("Txt_Eav3"), QStringLiteral("2"));
    EXPECT_EQ(text("Txt_Eav7"), QStringLiteral("7"));
    tabs()->setCurrentIndex(2);
    setText("Txt_Av5", "1");
    click("Cmd_CancelTF");
    EXPECT_EQ(text("Txt_Av5"), QStringLiteral("1"));
    m_t.recorder().clear();
    click("Cmd_TSvae");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(value("SELECT foc_sz_reuse_code FROM tocsz_tf").toInt(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_tf").toInt(), 1);
    // With Av5 now 1, TCF = 0.6 + 1 x 1 / 100 = 0.61. The save updates the existing tocsz_tf row
    // rather than adding one.
    EXPECT_EQ(text("Txt_TCF"), QStringLiteral("0.61"));
}

TEST_P(UcpScreenTest, FactorTabsTakeTheFactorTableWhenOpened)
{
    // Changes the first technical label and weight and the sixth environmental label and weight in
    // the factor table. The padding around the label is trimmed when it is shown.
    data::exec(db(), "UPDATE tocsz_ucwts SET ucwts_tf1 = '  Spread Out  ', ucwts_tw1 = 4, "
                     "ucwts_ef6 = 'Firm Requirements', ucwts_ew6 = 3");
    data::exec(db(),
               "INSERT INTO tocsz_tf (foc_sz_project_id, foc_sz_distri_sys) VALUES ('U1', 5)");
    open();
    // Opening weighs with the defaults: 0.6 + 2 x 5 / 100.
    EXPECT_EQ(text("Txt_TCF"), QStringLiteral("0.7"));
    EXPECT_EQ(text("Txt_Tw1"), QStringLiteral("2"));
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(get<QLabel>("lbl_tf1")->text(), QStringLiteral("Spread Out"));
    EXPECT_EQ(get<QLineEdit>("Txt_Av1")->accessibleName(), QStringLiteral("Spread Out"));
    // Opening the tab loads labels, accessible names and weights from the factor table, then puts
    // the focus on the first rating.
    EXPECT_EQ(text("Txt_Tw1"), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), get<QLineEdit>("Txt_Av1"));
    EXPECT_EQ(text("Txt_TCF"), QStringLiteral("0.7")) << "nothing recomputed yet";
    click("Cmd_TSvae");
    // The save recomputes with the loaded weight: 0.6 + 4 x 5 / 100 = 0.8, and Tcf1 = 4 x 5 = 20.
    EXPECT_EQ(text("Txt_TCF"), QStringLiteral("0.8"));
    EXPECT_EQ(text("Txt_Tcf1"), QStringLiteral("20"));
    tabs()->setCurrentIndex(3);
    EXPECT_EQ(get<QLabel>("lbl_ef6")->text(), QStringLiteral("Firm Requirements"));
    EXPECT_EQ(text("Txt_Ew6"), QStringLiteral("3"));
    // Row 7 was not changed in the table and keeps reading Part Time Workers.
    EXPECT_EQ(get<QLabel>("lbl_ef7")->text(), QStringLiteral("Part Time Workers"));
}

TEST_P(UcpScreenTest, UnitChoiceOffersADefaultOnlyForAnEmptyBox)
{
    open();
    struct Case
    {
        QString before;
        QString unit;
        QString after;
        QString caption;
    };
    // A blank box counts as empty, so " " gets the hours default of 10. Both "12" and "0" are
    // kept, and the label follows the chosen unit in every case.
    const Case cases[] = {
        {"", "PD per UCP", "0.7", "Effort in PD"},
        {" ", "PH per UCP", "10", "Effort in PH"},
        {"12", "PD per UCP", "12", "Effort in PD"},
        {"0", "PH per UCP", "0", "Effort in PH"},
    };
    for (const Case& c : cases) {
        setText("Txt_UAW7", c.before);
        chooseUnit(c.unit);
        EXPECT_EQ(text("Txt_UAW7"), c.after) << c.before.toStdString();
        EXPECT_EQ(get<QLabel>("lbl_effort")->text(), c.caption);
    }
}

TEST_P(UcpScreenTest, ProductivityAndPersonDaysPerFunctionPointAreCheckedWhenLeft)
{
    open();
    struct Case
    {
        const char* box;
        QString typed;
        QString message;
    };
    // Productivity refuses empty and 0. Person days per function point refuses non-numbers and 0.
    // An accepted productivity is stored when the box is left, which is why 1.5 ends up in
    // Product.
    const Case cases[] = {
        {"Txt_UAW7", "", "Productivity can not be zero!!"},
        {"Txt_UAW7", "0", "Productivity can not be zero!!"},
        {"Txt_UAW7", "1.5", ""},
        {"TxtPdFp", "abc", "Please Enter Integers"},
        {"TxtPdFp", "0", "Person Days can not be zero!!"},
        {"TxtPdFp", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
        m_t.recorder().clear();
        QLineEdit* box = get<QLineEdit>(c.box);
        box->setFocus();
        box->setText(c.typed);
        get<QLineEdit>("Txt_Usename_Desc")->setFocus();
        EXPECT_EQ(messages().join('|'), c.message);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown().first().title, QStringLiteral("Information"));
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }
    EXPECT_DOUBLE_EQ(report("Product").toDouble(), 1.5);
}

TEST_P(UcpScreenTest, SaveProjectChecksTheProductivity)
{
    open();
    enterTwoUseCases();
    struct Case
    {
        QString productivity;
        QString message;
    };
    // The upper bound is 99 inclusive, so 99.5 is refused.
    const Case cases[] = {
        {"0", "Productivity can not be zero!!"},
        {"99.5", "Productivity seems to be very high!! It can not be more than 99"},
        {"99", ""},
    };
    for (const Case& c : cases) {
        m_t.recorder().clear();
        // No focus change follows, so the check that runs is the one in Command1.
        setText("Txt_UAW7", c.productivity);
        click("Command1");
        EXPECT_EQ(messages().join('|'), c.message) << c.productivity.toStdString();
    }
    // Command1 stores the accepted productivity in Product.
    EXPECT_DOUBLE_EQ(report("Product").toDouble(), 99);
    // Without a chosen unit the effort was worked out as hours, and is stored so.
    EXPECT_EQ(project("foc_sz_prod_type").toString(), QStringLiteral("Person Hours"));
}

TEST_P(UcpScreenTest, ADivisorOfZeroNeverShowsOrStoresInfinity)
{
    // Stores 0 person days per function point, plus a summary row with productivity 10 and effort
    // 50.
    data::exec(db(), "UPDATE project SET foc_sz_perdays_fp = 0 WHERE foc_sz_project_id = 'U1'");
    data::exec(db(), "INSERT INTO report_usecase (Project_Id, Product, Effort_Req) "
                     "VALUES ('U1', 10, 50)");
    data::exec(db(), "INSERT INTO tocsz_usecase_list (foc_sz_project_id, foc_sz_use_module, "
                     "foc_sz_Usecase_Desc, foc_sz_complexity, foc_sz_actors_simple, "
                     "foc_sz_actors_average, foc_sz_actors_complex) VALUES "
                     "('U1', 'A', 'One', 'Simple', 1, 0, 0)");
    open();
    // A stored 0 counts as not stored.
    EXPECT_EQ(text("TxtPdFp"), QStringLiteral("0.66"));
    // One Simple use case with one simple actor gives UUCP 1 + 5 = 6 and AUCP 6 x 0.6 x 1.4 =
    // 5.04. The effort is 5.04 x 10 = 50.4 in place of the stored 50, and 50.4 / 8 / 0.66 = 9.55.
    EXPECT_EQ(text("Txt_UAW8"), QStringLiteral("50.4"));
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("9.55"));
    // "Save project" with 0 typed stores the default; the equivalent function points
    // shown were worked out with it.
    setText("TxtPdFp", "0");
    click("Command1");
    EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp").toDouble(), 0.66);
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp").toDouble(), 9.55);
    // Stored equivalent function points of 0 are shown, and worked out on saving.
    data::exec(db(), "UPDATE project SET foc_sz_equi_fp = 0, foc_sz_perdays_fp = 0, "
                     "foc_sz_prod_type = NULL WHERE foc_sz_project_id = 'U1'");
    reopen();
    EXPECT_EQ(text("TxtEqFps"), QStringLiteral("0"));
    click("Command1");
    EXPECT_DOUBLE_EQ(project("foc_sz_perdays_fp").toDouble(), 0.66);
    EXPECT_DOUBLE_EQ(project("foc_sz_equi_fp").toDouble(), 9.55);
    // None of these boxes may show an infinite or not-a-number result.
    for (const char* box : {"Txt_UAW8", "TxtEqFps", "txt_aucp", "txt_tech_factors"}) {
        EXPECT_FALSE(text(box).contains("inf", Qt::CaseInsensitive)) << box;
        EXPECT_FALSE(text(box).contains("nan", Qt::CaseInsensitive)) << box;
    }
}

TEST_P(UcpScreenTest, SaveProjectAddsAMissingSummaryRow)
{
    open();
    enterTwoUseCases();
    // Removes the row created at opening, so Save project has to insert it again rather than
    // update nothing.
    data::exec(db(), "DELETE FROM report_usecase");
    setText("Txt_UAW7", "10");
    click("Command1");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM report_usecase WHERE Project_Id = 'U1'").toInt(), 1);
    EXPECT_DOUBLE_EQ(report("Product").toDouble(), 10);
}

TEST_P(UcpScreenTest, ActorSumsBeyondSixteenBits)
{
    // A single transaction wraps the 33 inserts.
    data::Transaction tx(db());
    for (int i = 0; i < 33; ++i)
        data::exec(db(),
                   "INSERT INTO tocsz_usecase_list (foc_sz_project_id, foc_sz_use_module, "
                   "foc_sz_Usecase_Desc, foc_sz_complexity, foc_sz_actors_simple, "
                   "foc_sz_actors_average, foc_sz_actors_complex) VALUES "
                   "('U1', 'A', ?, 'Complex', 999, 999, 999)",
                   {QStringLiteral("Case %1").arg(i)});
    tx.commit();
    open();
    // 33 x 999 = 32967 for each actor type, past the 16-bit limit of 32767. UAW = 32967 x (1 + 2 +
    // 3) = 197802, over 33 Complex use cases.
    EXPECT_EQ(summary().mid(0, 7),
              (QStringList{"32967", "32967", "32967", "197802", "0", "0", "33"}));
    EXPECT_EQ(report("Actors_Simple").toLongLong(), 32967);
}

TEST_P(UcpScreenTest, AProjectThatIsNotFoundStoresNothing)
{
    // The hand-over names an id that has no project row.
    m_t.context().handOver = {"Nowhere", "U9", "Use Case Points"};
    open();
    EXPECT_EQ(messages(),
              QStringList{"The use case points project \"Nowhere\" cannot be found in the "
                          "database."});
    // The entry frame and Save project are disabled and no summary row is created, yet the caption
    // still shows the handed-over name.
    EXPECT_FALSE(get<QWidget>("Frame2")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("Command1")->isEnabled());
    EXPECT_EQ(value("SELECT count(*) FROM report_usecase").toInt(), 0);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Nowhere"));
}

TEST_P(UcpScreenTest, TheModuleBoxWarnsOfAKeyPastFiftyCharacters)
{
    open();
    QLineEdit* module = combo("cmb_module")->lineEdit();
    module->setFocus();
    module->setText(QString(50, QLatin1Char('a')) + QLatin1Char(' '));
    QTest::keyClick(module, Qt::Key_B);
    // The length check sees the text before the key goes in. On B the text is 50 a's and a blank,
    // 50 once trimmed.
    EXPECT_TRUE(messages().isEmpty()) << "50 characters once trimmed";
    QTest::keyClick(module, Qt::Key_C);
    // On C the text already holds " b", 52 characters once trimmed, so the warning comes.
    EXPECT_EQ(messages(), QStringList{"max 50 characters only!"});
    EXPECT_TRUE(module->text().endsWith(QLatin1Char('c'))) << "the key is not refused";
}

// The forms keep their natural size at any window size: at the work area of a
// 1024x768 and of a 1600x1000 main window, the factor tables start at the top of their
// tab, their rows stay one box apart and their boxes keep their width (the space left
// over is below and to the right), and so do the summary's boxes.
TEST_P(UcpScreenTest, FormsKeepTheirNaturalSizeInAMaximizedWindow)
{
    open();
    // The subwindow is maximized so that it follows the MDI area's size set in the loop.
    qobject_cast<QMdiSubWindow*>(screen->parentWidget())->showMaximized();
    struct FactorTab
    {
        const char* page;
        const char* firstHeading;
        const char* firstRating;
        const char* secondRating;
    };
    const FactorTab factorTabs[] = {{"tabTF", "lbl_t_hdr1", "Txt_Av1", "Txt_Av2"},
                                    {"tabEF", "lbl_e_hdr1", "Txt_Eav1", "Txt_Eav2"}};
    for (const QSize size : {QSize(1024, 670), QSize(1600, 902)}) {
        m_area.resize(size);
        for (const FactorTab& tab : factorTabs) {
            auto* page = get<QWidget>(tab.page);
            tabs()->setCurrentWidget(page);
            // processEvents lets the layouts settle before their geometry is read.
            QApplication::processEvents();
            const std::string where = std::string(tab.page) + " at " +
                                      std::to_string(size.width()) + "x" +
                                      std::to_string(size.height());
            // The page has to be tall enough for the checks below to test a layout with room to
            // spare.
            ASSERT_GT(page->height(), 500) << where;
            // The headings under the frame's title, the first row under the headings:
            // no band of empty space around them.
            auto* heading = get<QLabel>(tab.firstHeading);
            auto* first = get<QLineEdit>(tab.firstRating);
            auto* second = get<QLineEdit>(tab.secondRating);
            EXPECT_LT(heading->mapTo(page, QPoint()).y(), 60) << where;
            EXPECT_LE(heading->height(), 3 * heading->fontMetrics().lineSpacing()) << where;
            EXPECT_LT(first->mapTo(page, QPoint()).y(), 120) << where;
            // Neighbouring rating rows may be at most one box height plus 12 pixels apart.
            EXPECT_LE(second->y() - first->y(), first->height() + 12) << where;
            EXPECT_LE(first->width(), 120) << where;
        }
        tabs()->setCurrentIndex(0);
        QApplication::processEvents();
        for (const char* box : {"txt_actors_simple", "txt_usecase_uucw", "txt_total_uucp",
                                "Txt_UAW8", "TxtEqFps", "Txt_simp", "Txt_Complex"})
            EXPECT_LE(get<QLineEdit>(box)->width(), 200) << box << " at " << size.width();
    }
}

// The actors of a use case stand under a heading of their own, as a section of the
// entry: "Actors" above the three boxes, not beside them.
TEST_P(UcpScreenTest, TheActorBoxesStandUnderTheirHeading)
{
    open();
    auto* heading = get<QLabel>("lbl_actors_entry");
    EXPECT_EQ(heading->text(), "Actors");
    // Bold may come from the font or from a style sheet.
    EXPECT_TRUE(heading->font().bold() || heading->styleSheet().contains("bold"));
    for (const char* box : {"Txt_simp", "Txt_Aver", "Txt_Complex"}) {
        auto* input = get<QLineEdit>(box);
        // The heading ends above each box and starts no further right than it.
        EXPECT_LE(heading->geometry().bottom(), input->geometry().top()) << box;
        EXPECT_LE(heading->x(), input->x()) << box;
    }
}

// The screen in the main window, switched to and from as the user does.
class UcpActivationTest : public ::testing::Test
{
protected:
    UcpActivationTest()
    {
        {
            // The seeding connection lives only in this inner block, before the window is created.
            data::Timeconnectionclass cn(m_t.context());
            cn.Conopen();
            data::exec(cn.cn(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                                "foc_et_est_tech) VALUES ('U1', 'Portal', 'Use Case Points')");
        }
        m_t.context().handOver = {"Portal", "U1", "Use Case Points"};
        // The factory records each screen it makes in m_screen, so the tests can reach its
        // widgets.
        m_registry.add(ucp::kScreenId,
                       [this](base::AppContext& c) { return m_screen = new ucp::UcpScreen(c); });
        // A plain screen, registered as "other", gives a second child window to switch from.
        m_registry.add(QStringLiteral("other"), [](base::AppContext& c) {
            auto* other = new kit::Screen(c);
            other->setWindowTitle(QStringLiteral("Other"));
            return other;
        });
        m_window = std::make_unique<app::MainWindow>(m_t.context(), m_registry);
        m_window->show();
    }
    QLineEdit* box(const char* name) { return m_screen->findChild<QLineEdit*>(name); }
    QTabWidget* tabs() { return m_screen->findChild<QTabWidget*>("UcTab"); }

    testing_support::TestContext m_t;
    kit::ScreenRegistry m_registry;
    std::unique_ptr<app::MainWindow> m_window;
    ucp::UcpScreen* m_screen = nullptr;
};

TEST_F(UcpActivationTest, OnlySwitchingFromAnotherChildWindowResetsTheActors)
{
    QMdiSubWindow* ucpWindow = m_window->openScreen(ucp::kScreenId);
    ASSERT_NE(m_screen, nullptr);
    box("Txt_simp")->setText(QStringLiteral("3"));
    box("Txt_Aver")->setText(QStringLiteral("2"));
    tabs()->setCurrentIndex(1);

    // The application loses the focus and gets it back: nothing changes.
    Q_EMIT m_window->mdiArea()->subWindowActivated(nullptr);
    Q_EMIT m_window->mdiArea()->subWindowActivated(ucpWindow);
    EXPECT_EQ(box("Txt_simp")->text(), QStringLiteral("3"));
    EXPECT_EQ(tabs()->currentIndex(), 1);

    // Another estimate opened meanwhile changes the hand-over; the caption keeps the
    // project this screen loaded.
    m_window->openScreen(QStringLiteral("other"));
    m_t.context().handOver = {"Kiosk", "U2", "Use Case Points"};
    m_window->mdiArea()->setActiveSubWindow(ucpWindow);
    // Coming back from another child resets the actor boxes to 0 and the tab to Summary, but keeps
    // the caption and project id the screen loaded.
    EXPECT_EQ(box("Txt_simp")->text(), QStringLiteral("0"));
    EXPECT_EQ(box("Txt_Aver")->text(), QStringLiteral("0"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(m_screen->windowTitle(), QStringLiteral("Portal"));
    EXPECT_EQ(m_screen->projectId(), QStringLiteral("U1"));
}

// The two use cases of the worked example, 17.64 adjusted points, at 1 person-day each.
class UcpRangeTest : public UcpScreenTest
{
protected:
    RangeSubject subject()
    {
        // Describes this screen to the shared range checks: technique, offered unit, productivity
        // box, size, and callbacks to open an estimate, add history and read the estimate back.
        RangeSubject s;
        s.technique = QStringLiteral("Use Case Points");
        s.offerUnit = QStringLiteral("PD per UCP");
        s.productivityBox = "Txt_UAW7";
        s.size = 17.64;
        s.openEstimated = [this] {
            open();
            // Use cases are entered only when U1 has none yet.
            if (value("SELECT count(*) FROM tocsz_usecase_list WHERE foc_sz_project_id = 'U1'")
                    .toInt() == 0)
                enterTwoUseCases();
            chooseUnit("PD per UCP");
            typeAndLeave("Txt_UAW7", "1");
            ASSERT_EQ(text("txt_aucp"), QStringLiteral("17.64"));
            // At 1 person-day per point, the effort equals the AUCP of 17.64.
            ASSERT_EQ(text("Txt_UAW8"), QStringLiteral("17.64"));
        };
        // Adjusted points and effort in person-days as the report row holds them.
        s.addHistory = [this](const QList<double>& sizes, const QString& prefix) {
            addCompletedProjects(
                "Use Case Points", sizes, {1.1, 0.9, 1.5, 1.2, 0.8},
                [this](const QString& id, double size) {
                    // Each completed project's row stores the same value as both aucp and
                    // Effort_Req.
                    data::exec(db(),
                               "INSERT INTO report_usecase (Project_Id, aucp, Effort_Req) VALUES "
                               "(?, ?, ?)",
                               {id, size, size});
                },
                prefix);
        };
        s.estimate = [this] {
            // Effort and productivity, parsed from their boxes, in that order.
            return std::pair{base::val(text("Txt_UAW8")), base::val(text("Txt_UAW7"))};
        };
        return s;
    }
};

// The offer names the screen's own unit ("PD per UCP"), not the generic one.
TEST_P(UcpRangeTest, TheRangeAndTheOfferComeFromFiveCompletedProjects)
{
    expectRangeFromFiveCompletedProjects(subject());
}

TEST_P(UcpRangeTest, TheLowAndHighSizeMoveP10AndP90)
{
    expectSizeBoxesMoveP10AndP90(subject());
}

// Each TEST_P of both fixtures runs once per engine in kEngines, with test names taken from
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, UcpRangeTest, testing_support::kEngines,
                         testing_support::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, UcpScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
