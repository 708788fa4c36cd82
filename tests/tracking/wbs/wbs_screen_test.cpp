/*
 * Drives the WBS summary screen through its named child widgets against a test database seeded
 * with project P1 ("Billing", Function Points) and its estimate modules. The tests cover project
 * selection, module lists per estimation technique, entry checks, saving and rewriting elements,
 * the progress summary and filter, double-click editing, and printing. The fixture replaces the
 * shared TrackingReports show hook, so print requests are collected in requests and never
 * displayed. Helpers flatten combo items, tree rows and stored element rows into '|'-joined
 * strings, so every assertion compares plain text.
 */
#include "data/query.h"
#include "kit/tracking_reports.h"
#include "support/screen_test.h"
#include "tracking/tracking_store.h"
#include "tracking/wbs/wbs_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class WbsScreenTest : public testing_support::ScreenTest
{
protected:
    WbsScreenTest()
    {
        addProject("P1", "Billing", "Function Points");
        // Invoicing is inserted twice so that tests can see the module combo list it only once.
        for (const char* module : {"Invoicing", "Ledger", "Invoicing"})
            exec("INSERT INTO tocsz_component (foc_sz_projectid, foc_sz_comp_module) "
                 "VALUES ('P1', ?)",
                 {module});
        // Every report request is recorded here instead of being shown; the lambda captures this
        // and so relies on the fixture outliving the screen.
        m_t.context().shared<kit::TrackingReports>().show =
            [this](const kit::TrackingReportRequest& r) { requests << r; };
    }

    void exec(const QString& sql, const QVariantList& binds = {}) { data::exec(db(), sql, binds); }
    wbs::WbsScreen* openScreen() { return open<wbs::WbsScreen>(); }

    QComboBox* combo(const char* name) { return child<QComboBox>(name); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }
    QTreeWidget* list(const char* name) { return child<QTreeWidget>(name); }

    // Returns every entry of the named combo in display order, not only the current one.
    QStringList items(const char* name)
    {
        QStringList out;
        for (int i = 0; i < combo(name)->count(); ++i)
            out << combo(name)->itemText(i);
        return out;
    }
    // Gives one string per top-level row with cells joined by '|'. A non-negative column keeps
    // only that cell, so rows("wbslist", 2) yields the component names alone. Empty cells still
    // keep their separator, as in "2|Review|0|0|0|0|".
    QStringList rows(const char* name, int column = -1)
    {
        QStringList out;
        QTreeWidget* tree = list(name);
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c)
                if (column < 0 || c == column)
                    cells << tree->topLevelItem(r)->text(c);
            out << cells.join('|');
        }
        return out;
    }

    // Fills only the editable part of the entry form; phase, task and component type are left as
    // they are, so tests set those combos separately.
    void enter(const QString& module, const QString& component, const QString& size,
               const QString& effort, const QString& attribute, bool review = false,
               bool ut = false, bool integration = false)
    {
        combo("cmb_mod_name")->setEditText(module);
        edit("txt_comp_name")->setText(component);
        edit("txt_size")->setText(size);
        edit("txt_effort")->setText(effort);
        combo("cmb_attr")->setEditText(attribute);
        child<QCheckBox>("chk_rev")->setChecked(review);
        child<QCheckBox>("chk_ut")->setChecked(ut);
        child<QCheckBox>("chk_int")->setChecked(integration);
    }
    void save() { click("cmd_save_def"); }

    // Each stored element comes back as one '|'-joined string in rowid order. The three flags are
    // concatenated with no separator, so review 1, unit testing 0 and integration 1 read "101".
    QStringList stored()
    {
        return data::column(db(), "SELECT foc_wbs_id || '|' || foc_wbs_module || '|' || "
                                  "foc_wbs_com_name || '|' || foc_wbs_com_type || '|' || "
                                  "foc_wbs_com_est_attribute || '|' || foc_wbs_com_est_size || "
                                  "'|' || foc_wbs_com_effort || '|' || foc_wbs_com_phase || '|' "
                                  "|| foc_wbs_com_task || '|' || foc_wbs_review || "
                                  "foc_wbs_Unittesting || foc_wbs_integration "
                                  "FROM tocsz_pro_component ORDER BY rowid");
    }

    // Every request passed to the replaced show hook, in call order.
    QList<kit::TrackingReportRequest> requests;
};

TEST_F(WbsScreenTest, OpensOnTheFirstProjectWithItsEstimateModulesAndSortedLists)
{
    addProject("P2", "Payroll", "LOC");
    exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name) "
         "VALUES ('P1', 'Reports', 'Aging'), ('P1', 'Ledger', 'Post')");
    auto* screen = openScreen();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("WBS Summary"));
    EXPECT_TRUE(messages().isEmpty()) << "the single estimator of the files is told nothing";
    EXPECT_EQ(items("cmb_projname"), QStringList({"Billing", "Payroll"}));
    EXPECT_EQ(combo("cmb_projname")->currentText(), QStringLiteral("Billing"));
    EXPECT_EQ(screen->projectId(), QStringLiteral("P1"));
    // The estimate's Invoicing and Ledger are merged with Reports, which comes from a stored
    // element, and Invoicing is listed once.
    EXPECT_EQ(items("cmb_mod_name"), QStringList({"Invoicing", "Ledger", "Reports"}));
    EXPECT_EQ(items("cmb_comp_type").mid(0, 4),
              QStringList({"Batch Job", "Class", "DLL", "Document"}));
    EXPECT_EQ(combo("cmb_comp_type")->currentText(), QStringLiteral("Batch Job"));
    EXPECT_EQ(items("cmb_attr").mid(0, 3), QStringList({"Classes", "FP", "LOC"}));
    EXPECT_EQ(combo("cmb_phase")->currentText(), QStringLiteral("Requirements analysis"));
    EXPECT_EQ(combo("cmb_task")->currentText(), QStringLiteral("Conduct Phase Kickoff Meeting"));
    EXPECT_FALSE(child<QPushButton>("cmd_delete")->isEnabled());
    EXPECT_EQ(combo("cmb_filter")->currentText(), QStringLiteral("Construction"));
    EXPECT_EQ(rows("wbslist", 2), QStringList({"Aging", "Post"}));
    // The last cell is the completed percentage. It is 0 for two unfinished construction elements
    // and left empty for kinds with no flagged elements.
    EXPECT_EQ(rows("summarylist"),
              QStringList({"1|Construction|2|0|0|2|0", "2|Review|0|0|0|0|",
                           "3|Unit Testing|0|0|0|0|", "4|Integration|0|0|0|0|"}));

    // Choosing the LOC project offers its modules only: the list is emptied first.
    exec("INSERT INTO tocsz_loc (projid, foc_sz_mod_name) VALUES ('P2', 'Payments'), "
         "('P2', NULL), ('P2', '')");
    combo("cmb_projname")->setCurrentIndex(1);
    EXPECT_EQ(screen->projectId(), QStringLiteral("P2"));
    // The NULL and empty module names in tocsz_loc are not offered.
    EXPECT_EQ(items("cmb_mod_name"), QStringList{"Payments"});
    // P2 has no stored elements, so the element list empties on the switch.
    EXPECT_TRUE(rows("wbslist").isEmpty());
}

// Each technique reads modules from its own table. FPAII takes transaction descriptions, and the
// SSU project here gets its module from its stored element.
TEST_F(WbsScreenTest, ModulesComeFromEachTechniquesEstimate)
{
    addProject("M2", "Mk two", "FPAII");
    exec("INSERT INTO tocsz_fpamk2 (foc_sz_proj_id, foc_sz_trans_desc) VALUES ('M2', 'Enter "
         "order'), ('M2', 'Cust''mer query')");
    addProject("S1", "Units", "SSU");
    exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name) "
         "VALUES ('S1', 'Own module', 'c')");
    openScreen();
    const struct
    {
        const char* project;
        QStringList modules;
    } cases[] = {{"Mk two", {"Enter order", "Cust'mer query"}},
                 {"Units", {"Own module"}},
                 {"Billing", {"Invoicing", "Ledger"}}};
    // Going back to Billing last shows only its estimate modules, so each switch replaces the list
    // instead of adding to it.
    for (const auto& c : cases) {
        combo("cmb_projname")->setCurrentText(QString::fromUtf8(c.project));
        EXPECT_EQ(items("cmb_mod_name"), c.modules) << c.project;
    }
}

TEST_F(WbsScreenTest, AnElementIsRefusedWithTheFirstFaultAndNothingStored)
{
    auto* screen = openScreen();
    // Clears anything recorded while the screen opened, so that only messages from saves are
    // compared.
    m_t.recorder().clear();
    const struct
    {
        QString module, component, size, effort, attribute;
        const char* message;
        const char* focus;
    } cases[] = {
        {" ", "Invoice", "1", "1", "LOC", "Module Name is blank", "cmb_mod_name"},
        {QString(51, 'm'), "Invoice", "1", "1", "LOC",
         "Module Name can not have more than 50 characters", "cmb_mod_name"},
        {"Invoicing", "", "1", "1", "LOC", "Component Name is blank", "txt_comp_name"},
        {"Invoicing", "Invoice", "", "1", "LOC", "Estimated Size is blank", "txt_size"},
        {"Invoicing", "Invoice", "1", " ", "LOC", "Estimated Effort is blank", "txt_effort"},
        {"Invoicing", "Invoice", "1", "1", "", "Component Atribute is blank", "cmb_attr"},
        {"Invoicing", "Invoice", "1", "1", "Sixteen letters!",
         "Component Atribute can not be more than 15 characters", "cmb_attr"},
    };
    for (const auto& c : cases) {
        // Cleared on every pass so messages() holds only this save's message.
        m_t.recorder().clear();
        enter(c.module, c.component, c.size, c.effort, c.attribute);
        save();
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(screen->focusWidget(), child<QWidget>(c.focus)) << c.message;
    }
    // Seven refused saves must leave the element table empty.
    EXPECT_EQ(count("tocsz_pro_component"), 0);
    EXPECT_EQ(edit("txt_size")->text(), QStringLiteral("1")) << "a refusal clears nothing";
}

TEST_F(WbsScreenTest, SavingStoresTheElementRefreshesTheListsAndAddsANewAttributeAfterwards)
{
    openScreen();
    // Baseline count, so the check below depends only on what this save adds.
    const int attributes = count("tocsz_attributes");
    combo("cmb_comp_type")->setCurrentText("Form");
    // Size "12abc" is expected back as 12.0 and effort "." as 0.0, so malformed numbers are stored
    // rather than refused. Checking review and integration gives the flags 101.
    enter("O'Brien", "Cust'mer form", "12abc", ".", "Widgets", true, false, true);
    save();
    // The id P1 comes from the current project, and phase and task come from the combos' default
    // entries.
    EXPECT_EQ(stored(), QStringList{"P1|O'Brien|Cust'mer form|Form|Widgets|12.0|0.0|"
                                    "Requirements analysis|Conduct Phase Kickoff Meeting|101"});
    EXPECT_EQ(rows("wbslist"),
              QStringList{"1|O'Brien|Cust'mer form|Form|Widgets|12|0|Requirements analysis|"
                          "Conduct Phase Kickoff Meeting"});
    EXPECT_EQ(count("tocsz_attributes"), attributes + 1);
    // The new attribute is written to tocsz_attributes, but the open combo is not refilled.
    EXPECT_EQ(items("cmb_attr").count("Widgets"), 0) << "offered from the next opening on";
    // Size, effort and the flags are cleared; the rest stays for the next element.
    EXPECT_EQ(edit("txt_size")->text(), QString());
    EXPECT_EQ(edit("txt_effort")->text(), QString());
    EXPECT_FALSE(child<QCheckBox>("chk_rev")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chk_int")->isChecked());
    EXPECT_EQ(combo("cmb_mod_name")->currentText(), QStringLiteral("O'Brien"));
    EXPECT_EQ(edit("txt_comp_name")->text(), QStringLiteral("Cust'mer form"));
    EXPECT_EQ(combo("cmb_comp_type")->currentText(), QStringLiteral("Form"));
    EXPECT_EQ(combo("cmb_attr")->currentText(), QStringLiteral("Widgets"));

    // The same module, component, phase and task rewrite the element; another task
    // adds one, and the old element stays.
    enter("O'Brien", "Cust'mer form", "20", "4.5", "widgets", false, true, false);
    save();
    EXPECT_EQ(count("tocsz_attributes"), attributes + 1) << "letter case is ignored";
    // A different task makes a new key, so this save adds a second element instead of rewriting
    // the first.
    combo("cmb_task")->setCurrentIndex(1);
    enter("O'Brien", "Cust'mer form", "1", "1", "LOC");
    save();
    const QStringList elements = stored();
    ASSERT_EQ(elements.size(), 2);
    // The first element now carries the second save's attribute "widgets", size 20.0, effort 4.5
    // and flags 010.
    EXPECT_TRUE(elements[0].endsWith("|widgets|20.0|4.5|Requirements analysis|"
                                     "Conduct Phase Kickoff Meeting|010"))
        << elements[0].toStdString();
    // Column 0 numbers the rows from 1.
    EXPECT_EQ(rows("wbslist", 0), QStringList({"1", "2"}));
}

// Progress counts each kind of work from the dates the allocation side stores; the
// filter shows the elements flagged for a kind of work.
TEST_F(WbsScreenTest, ProgressAndTheFilterFollowTheStoredDatesAndFlags)
{
    // module, component, review, ut, integration, construction start/end, review start/end
    const char* elements[][9] = {
        {"M", "a", "1", "0", "0", "2026-01-02", "2026-01-09", "2026-01-10", nullptr},
        {"M", "b", "1", "1", "0", "2026-01-02", nullptr, nullptr, nullptr},
        {"M", "c", "0", "0", "1", nullptr, nullptr, nullptr, "2026-02-01"},
    };
    // Null pointers become NULL columns, so element c has a review end date and no start at all.
    for (const auto& e : elements)
        exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name, "
             "foc_wbs_review, foc_wbs_Unittesting, foc_wbs_integration, "
             "foc_construction_sch_startdate, foc_construction_act_enddate, "
             "foc_review_sch_startdate, foc_review_act_enddate) "
             "VALUES ('P1', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {e[0], e[1], e[2], e[3], e[4], e[5] ? QVariant(e[5]) : QVariant(),
              e[6] ? QVariant(e[6]) : QVariant(), e[7] ? QVariant(e[7]) : QVariant(),
              e[8] ? QVariant(e[8]) : QVariant()});
    openScreen();
    // 3 elements, 1 completed: 33.33. The third element's review ended without a
    // start, but it is not flagged for review, so it does not count there.
    EXPECT_EQ(rows("summarylist"),
              QStringList({"1|Construction|3|1|1|1|33.33", "2|Review|2|0|1|1|0",
                           "3|Unit Testing|1|0|0|1|0", "4|Integration|1|0|0|1|0"}));
    // Filter 1 shows elements flagged for review (a, b), 2 those for unit testing (b) and 3 those
    // for integration (c). Filter 0, Construction, shows all three.
    const struct
    {
        int filter;
        QStringList components;
    } cases[] = {{1, {"a", "b"}}, {2, {"b"}}, {3, {"c"}}, {0, {"a", "b", "c"}}};
    for (const auto& c : cases) {
        combo("cmb_filter")->setCurrentIndex(c.filter);
        EXPECT_EQ(rows("wbslist", 2), c.components) << c.filter;
        // Row numbering restarts at 1 whatever the filter hides.
        EXPECT_EQ(rows("wbslist", 0).value(0), QStringLiteral("1"));
    }
    // An element with an end and no start counts as completed and to be allocated.
    exec("UPDATE tocsz_pro_component SET foc_review_sch_startdate = NULL, "
         "foc_review_act_enddate = '2026-01-11', foc_wbs_review = 1 WHERE foc_wbs_com_name = 'c'");
    // Saving refreshes the summary from the database, so it also picks up the direct UPDATE above.
    enter("M", "d", "1", "1", "LOC", true);
    save();
    // Review now has 4 flagged elements (a, b, c and d); only c, with an end and no start, is
    // completed, so 1 of 4 gives 25.
    EXPECT_EQ(rows("summarylist").value(1), QStringLiteral("2|Review|4|1|1|3|25"));
}

TEST_F(WbsScreenTest, ADoubleClickOpensTheElementOfThatRow)
{
    exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name, "
         "foc_wbs_com_type, foc_wbs_com_est_attribute, foc_wbs_com_est_size, foc_wbs_com_effort, "
         "foc_wbs_com_phase, foc_wbs_com_task, foc_wbs_review, foc_wbs_Unittesting, "
         "foc_wbs_integration) VALUES "
         "('P1', 'Ledger', 'Post', 'Form', 'LOC', 100, 2, 'Design', 'Design the data model', 0, "
         "0, 0), "
         "('P1', 'O''Brien', 'Cust''mer', 'Report', 'Pages', 7.5, 1.25, 'Construction', "
         "'Code the components', 1, 0, 1)");
    openScreen();
    // Row 1 is the second inserted element, O'Brien's.
    QTreeWidgetItem* row = list("wbslist")->topLevelItem(1);
    // Emitting the signal directly runs whatever the screen connected to a double-click.
    Q_EMIT list("wbslist")->itemDoubleClicked(row, 0);
    EXPECT_EQ(combo("cmb_mod_name")->currentText(), QStringLiteral("O'Brien"));
    EXPECT_EQ(edit("txt_comp_name")->text(), QStringLiteral("Cust'mer"));
    EXPECT_EQ(combo("cmb_comp_type")->currentText(), QStringLiteral("Report"));
    EXPECT_EQ(combo("cmb_attr")->currentText(), QStringLiteral("Pages"));
    EXPECT_EQ(edit("txt_size")->text(), QStringLiteral("7.5"));
    EXPECT_EQ(edit("txt_effort")->text(), QStringLiteral("1.25"));
    EXPECT_TRUE(child<QCheckBox>("chk_rev")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chk_ut")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chk_int")->isChecked());
    EXPECT_EQ(combo("cmb_phase")->currentText(), QStringLiteral("Construction"));
    EXPECT_EQ(combo("cmb_task")->currentText(), QStringLiteral("Code the components"));
    // Saving it rewrites that element.
    edit("txt_size")->setText("8");
    // Module, component, phase and task are unchanged from the loaded row, so the save updates it
    // and the count stays 2.
    save();
    EXPECT_EQ(count("tocsz_pro_component"), 2);
    EXPECT_EQ(value("SELECT foc_wbs_com_est_size FROM tocsz_pro_component WHERE "
                    "foc_wbs_com_name = ?",
                    {"Cust'mer"})
                  .toDouble(),
              8.0);
}

TEST_F(WbsScreenTest, WithNoProjectNothingIsSavedOrPrinted)
{
    // Emptying allocation must leave the project combo with no entries, so the screen has no
    // current project.
    exec("DELETE FROM allocation");
    auto* screen = openScreen();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(combo("cmb_projname")->count(), 0);
    EXPECT_EQ(screen->projectId(), QString());
    enter("Invoicing", "Invoice", "1", "1", "LOC");
    // Without a project id, neither save nor print writes, requests a report or shows a message.
    save();
    click("cmd_wbs_rep");
    EXPECT_EQ(count("tocsz_pro_component"), 0);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

// One register line per element in stored order, with the names of the people
// allocated or "Not Allocated", and the end dates as dd-MMM-yy.
TEST_F(WbsScreenTest, PrintStagesOneLinePerElementAndAsksForTheRegister)
{
    // Employee 4 supplies the only name; ids '0' and '5' have no row and must print as Not
    // Allocated.
    exec("INSERT INTO emptable (empid, ename) VALUES (4, 'Asha O''Neil')");
    exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, foc_wbs_com_name, "
         "foc_construction_empid, foc_construction_act_enddate, foc_review_empid, "
         "foc_integration_empid, foc_integration_act_enddate) VALUES "
         "('P1', 'Ledger', 'Post', '4', '1999-12-31', '0', NULL, '2000-01-01'), "
         "('P1', 'Billing', 'Invoice', NULL, NULL, '5', '4', NULL), "
         "('P2', 'Other', 'Theirs', NULL, NULL, NULL, NULL, NULL)");
    openScreen();
    click("cmd_wbs_rep");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].templateFile, QStringLiteral("rpt_wbs_all.rpt"));
    EXPECT_EQ(requests[0].projectName, std::optional<QString>("Billing"));
    data::AccessClass reports(m_t.context());
    reports.Conopen();
    QStringList lines;
    for (const auto& line : tracking::StagingStore(reports.acn()).lines()) {
        QStringList fields;
        for (const QVariant& f : line)
            fields << (f.isNull() ? QStringLiteral("~") : f.toString());
        lines << fields.join('|');
    }
    // Each line is module and component, then name and end date for construction, review, unit
    // testing and integration. An end date with no person still prints beside Not Allocated.
    EXPECT_EQ(lines, QStringList({"Ledger|Post|Asha O'Neil|31-Dec-99|Not Allocated|~|"
                                  "Not Allocated|~|Not Allocated|01-Jan-00",
                                  "Billing|Invoice|Not Allocated|~|Not Allocated|~|"
                                  "Not Allocated|~|Asha O'Neil|~"}));
}

} // namespace
