#include "register/administration.h"
#include "register_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate kToday(2026, 3, 15); // the test clock's date

class AdministrationTest : public RegisterTest
{
protected:
    reg::Administration* screen = nullptr;

    void openScreen() { screen = open<reg::Administration>(); }
    template <class W>
    W* get(const char* name)
    {
        auto* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* id() { return get<QComboBox>("cmb_projid"); }
    QLineEdit* name() { return get<QLineEdit>("txt_projname"); }
    QComboBox* type() { return get<QComboBox>("cmb_projtype"); }
    QComboBox* tech() { return get<QComboBox>("cmb_esttech"); }
    QDateEdit* start() { return get<QDateEdit>("dtp_start"); }
    QDateEdit* end() { return get<QDateEdit>("dtp_end"); }
    QLineEdit* hours() { return get<QLineEdit>("txt_esthours"); }
    QTreeWidget* list() { return get<QTreeWidget>("Lvw_projects"); }
    void save() { get<QPushButton>("cmd_save")->click(); }

    // Fills the frame with a valid new project.
    void fill(const QString& projectId, const QString& projectName,
              const QString& technique = QStringLiteral("LOC"))
    {
        id()->setEditText(projectId);
        name()->setText(projectName);
        type()->setEditText(QStringLiteral("SDP"));
        tech()->setCurrentIndex(tech()->findText(technique));
        start()->setDate(kToday);
        end()->setDate(kToday.addDays(30));
    }

    QVariant stored(const QString& projectId, const QString& column)
    {
        return data::scalar(db(), "SELECT " + column + " FROM project WHERE foc_sz_project_id = ?",
                            {projectId});
    }
};

TEST_F(AdministrationTest, OpensEmptyInNewProjectMode)
{
    addProject("P1", "One", "LOC", QVariant());
    openScreen();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Administration Screen"));
    EXPECT_TRUE(screen->isNewProject());
    EXPECT_TRUE(id()->currentText().isEmpty());
    EXPECT_EQ(id()->itemText(0), QStringLiteral("Add New"));
    EXPECT_EQ(id()->itemText(1), QStringLiteral("P1"));
    EXPECT_EQ(type()->currentIndex(), -1);
    EXPECT_EQ(type()->itemText(0), QStringLiteral("SDP"));
    EXPECT_EQ(tech()->currentIndex(), -1);
    QStringList techniques;
    for (int i = 0; i < tech()->count(); ++i)
        techniques << tech()->itemText(i);
    EXPECT_EQ(techniques, QStringList({"Function Points", "Object Points", "Use Case Points",
                                       "Task Based Estimation", "LOC", "COCOMO-I", "FPAII", "SSU"}));
    EXPECT_EQ(start()->date(), kToday);
    EXPECT_EQ(end()->date(), kToday);
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->text(6), QStringLiteral("0")) << "Null effort shows 0";
}

TEST_F(AdministrationTest, SavesANewProjectAndClearsTheFrame)
{
    openScreen();
    fill("  O'Brien-1  ", "  O'Brien's Café 50%  ", "Function Points");
    QTest::keyClicks(hours(), "12a.5");
    EXPECT_EQ(hours()->text(), QStringLiteral("125"));
    save();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    EXPECT_EQ(count("project"), 1);
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_project_name").toString(),
              QStringLiteral("O'Brien's Café 50%"));
    EXPECT_EQ(stored("O'Brien-1", "foc_et_est_tech").toString(), QStringLiteral("Function Points"));
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_estime").toDouble(), 125);
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_project_end_date").toString(), QStringLiteral("2026-04-14"));
    EXPECT_EQ(stored("O'Brien-1", "foc_sz_project_incharge").toString(), QString());
    EXPECT_TRUE(id()->currentText().isEmpty());
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_EQ(tech()->currentIndex(), -1);
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->text(1), QStringLiteral("O'Brien's Café 50%"));
    EXPECT_EQ(id()->findText("O'Brien-1"), 1);
}

TEST_F(AdministrationTest, EmptyEstimatedHoursStoresZero)
{
    openScreen();
    fill("P1", "One");
    save();
    EXPECT_EQ(stored("P1", "foc_sz_estime").toDouble(), 0);
    EXPECT_FALSE(stored("P1", "foc_sz_estime").isNull());
}

TEST_F(AdministrationTest, ValidationStopsAtTheFirstFailingRuleWithItsFocus)
{
    openScreen();
    struct Step
    {
        std::function<void()> arrange;
        const char* message;
        const char* title;
        std::function<QWidget*()> focus;
    };
    const Step steps[] = {
        {[&] { fill("   ", "One"); }, "Enter the Project ID", "Information", [&] { return id(); }},
        {[&] { fill("P1", "  "); }, "Enter the Project Name", "", [&] { return name(); }},
        {[&] { fill("P1", "One"); type()->setEditText(""); }, "Select the Project Type", "",
         [&] { return type(); }},
        {[&] { fill("P1", "One"); tech()->setCurrentIndex(-1); },
         "Select the Estimation Technique", "", [&] { return tech(); }},
        {[&] { fill("P1", "One"); start()->setDate(kToday.addDays(31)); },
         "Start date should be less than the end date", "Information", nullptr},
        {[&] { fill("P1", "One"); start()->setDate(kToday.addDays(-9)); end()->setDate(kToday.addDays(-1)); },
         "End date should be greater than or equal to system date", "Information",
         [&] { return end(); }},
    };
    for (const Step& step : steps) {
        m_t.recorder().clear();
        step.arrange();
        screen->setFocus();
        save();
        ASSERT_EQ(m_t.recorder().messages.size(), 1) << step.message;
        EXPECT_EQ(m_t.recorder().messages[0].text, QString::fromUtf8(step.message));
        EXPECT_EQ(m_t.recorder().messages[0].title, QString::fromUtf8(step.title));
        if (step.focus) {
            EXPECT_TRUE(step.focus()->hasFocus()) << step.message;
        }
        EXPECT_EQ(count("project"), 0) << step.message;
    }
}

TEST_F(AdministrationTest, EqualDatesAndAnEndDateOfTodayPass)
{
    openScreen();
    fill("P1", "One");
    start()->setDate(kToday);
    end()->setDate(kToday);
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("project"), 1);
}

TEST_F(AdministrationTest, AnExistingIdentifierUpdatesThatProject)
{
    addProject("P1", "Old name", "LOC", 40);
    openScreen();
    id()->setCurrentIndex(1);
    Q_EMIT id()->activated(1);
    EXPECT_FALSE(screen->isNewProject());
    EXPECT_EQ(name()->text(), QStringLiteral("Old name"));
    EXPECT_EQ(tech()->currentText(), QStringLiteral("LOC"));
    EXPECT_EQ(hours()->text(), QStringLiteral("40"));
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_FALSE(start()->isEnabled());
    tech()->setCurrentIndex(tech()->findText("SSU"));
    end()->setDate(kToday.addDays(10));
    hours()->setText("55");
    save();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count("project"), 1);
    EXPECT_EQ(stored("P1", "foc_et_est_tech").toString(), QStringLiteral("SSU"));
    EXPECT_EQ(stored("P1", "foc_sz_estime").toDouble(), 55);
    EXPECT_FALSE(name()->isEnabled()) << "stays disabled until Add New";
    Q_EMIT id()->activated(0);
    EXPECT_TRUE(name()->isEnabled());
    EXPECT_TRUE(screen->isNewProject());
}

TEST_F(AdministrationTest, SavingAnExistingProjectKeepsItsPeople)
{
    addProject("P1", "One", "LOC", 10);
    data::exec(db(), "UPDATE project SET foc_sz_project_incharge = 'Alice', foc_et_pm = 'Bob', "
                     "foc_et_gl = 'Carol'");
    openScreen();
    id()->setCurrentIndex(1);
    Q_EMIT id()->activated(1);
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_incharge").toString(), QStringLiteral("Alice"));
    EXPECT_EQ(stored("P1", "foc_et_pm").toString(), QStringLiteral("Bob"));
    EXPECT_EQ(stored("P1", "foc_et_gl").toString(), QStringLiteral("Carol"));
    fill("P1", "Typed again"); // typed by hand rather than chosen
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_incharge").toString(), QStringLiteral("Alice"));
    Q_EMIT id()->activated(0); // a new project gets nobody
    fill("P2", "Two");
    save();
    EXPECT_EQ(stored("P2", "foc_sz_project_incharge").toString(), QString());
}

TEST_F(AdministrationTest, BlanksAroundAnIdentifierFindTheExistingProject)
{
    addProject("P1", "One", "LOC", 10);
    openScreen();
    fill(" P1 ", "Renamed");
    save();
    EXPECT_EQ(count("project"), 1);
    EXPECT_EQ(stored("P1", "foc_sz_project_name").toString(), QStringLiteral("Renamed"));
}

TEST_F(AdministrationTest, AnEndDateOfYesterdayIsRefusedForAnExistingProjectToo)
{
    addProject("P1", "One", "LOC", 10, "2026-03-20");
    openScreen();
    id()->setCurrentIndex(1);
    Q_EMIT id()->activated(1);
    end()->setDate(kToday.addDays(-1));
    save();
    EXPECT_EQ(messages(), QStringList{"End date should be greater than or equal to system date"});
    EXPECT_EQ(stored("P1", "foc_sz_project_end_date").toString(), QStringLiteral("2026-03-20"));
}

TEST_F(AdministrationTest, ARowClickedTakesEffortAndDatesFromTheStoredRow)
{
    addProject("P1", "One", "LOC", 10);
    openScreen();
    // Another screen stores an effort after the list was filled.
    data::exec(db(), "UPDATE project SET foc_sz_estime = 777 WHERE foc_sz_project_id = 'P1'");
    QTreeWidgetItem* row = list()->topLevelItem(0);
    EXPECT_EQ(row->text(6), QStringLiteral("10"));
    Q_EMIT list()->itemClicked(row, 0);
    EXPECT_EQ(id()->currentText(), QStringLiteral("P1"));
    EXPECT_EQ(name()->text(), QStringLiteral("One"));
    EXPECT_EQ(hours()->text(), QStringLiteral("777"));
    EXPECT_EQ(start()->date(), QDate(2026, 1, 1));
    EXPECT_TRUE(screen->isNewProject()) << "the mode stays as it was";
    end()->setDate(kToday);
    save();
    EXPECT_EQ(stored("P1", "foc_sz_estime").toDouble(), 777);
}

TEST_F(AdministrationTest, ATypeTypedByHandIsStoredAsTypedAndKnownTypesGetATip)
{
    openScreen();
    Q_EMIT type()->textActivated("SNAP");
    EXPECT_EQ(type()->toolTip(), QStringLiteral("Systems & Network Administration Project"));
    Q_EMIT type()->textActivated("OWN");
    EXPECT_EQ(type()->toolTip(), QStringLiteral("Systems & Network Administration Project"));
    fill("P1", "One");
    type()->setEditText("Custom type");
    save();
    EXPECT_EQ(stored("P1", "foc_sz_project_type").toString(), QStringLiteral("Custom type"));
}

TEST_F(AdministrationTest, LeavingIdOrTypeWithMoreThan50CharactersSaysSo)
{
    openScreen();
    const struct
    {
        QComboBox* box;
        const char* title;
    } cases[] = {{id(), "Project ID"}, {type(), "Project Type"}};
    for (const auto& c : cases) {
        m_t.recorder().clear();
        c.box->setEditText(QString(50, 'x') + "  ");
        c.box->setFocus();
        name()->setFocus(); // leaving the box
        EXPECT_TRUE(messages().isEmpty()) << "50 characters and blanks pass";
        c.box->setFocus();
        c.box->setEditText(QString(51, 'x'));
        name()->setFocus();
        ASSERT_EQ(m_t.recorder().messages.size(), 1);
        EXPECT_EQ(messages()[0], QStringLiteral("Maximum You can Enter 50 Characters only...!"));
        EXPECT_EQ(m_t.recorder().messages[0].title, QString::fromLatin1(c.title));
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->lineEdit()->selectedText().size(), 51);
        c.box->setEditText(QString());
    }
}

TEST_F(AdministrationTest, EstimatedHoursTakesAtMostSixDigits)
{
    openScreen();
    QTest::keyClicks(hours(), "12345678");
    EXPECT_EQ(hours()->text(), QStringLiteral("123456"));
}

TEST_F(AdministrationTest, ADatabaseFailureIsShownAndStoresNothing)
{
    openScreen();
    data::exec(db(), "CREATE TRIGGER refuse BEFORE INSERT ON project "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    fill("P1", "One");
    save();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("disk full"));
    EXPECT_EQ(count("project"), 0);
    EXPECT_EQ(name()->text(), QStringLiteral("One")) << "the form keeps what was typed";
}

TEST_F(AdministrationTest, EnteringTheIdentifierListRefillsIt)
{
    openScreen();
    addProject("P9", "Nine", "LOC");
    id()->setEditText("typed");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(id(), &in);
    EXPECT_NE(id()->findText("P9"), -1);
    EXPECT_EQ(id()->currentText(), QStringLiteral("typed"));
}

} // namespace
