/*
 * Tests the two register descriptions and the stores behind them. A description lists the fields
 * of an entry with their boxes, the ordered checks that checkEntry runs over an entry built in
 * field order, the list columns and the printed stages; a parameterized test checks its indexes
 * and names against each other. The store test writes a defect and change requests through
 * DefectStore and ChangeStore, inspects the raw table rows with SQL and reads the entries back,
 * once per database engine.
 */
#include "base/dates.h"
#include "data/connection.h"
#include "data/query.h"
#include "support/test_context.h"
#include "tracking/changes_register.h"
#include "tracking/changes_store.h"
#include "tracking/defects_register.h"
#include "tracking/defects_store.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

using tracking::RegisterDescription;

// An entry of `description` with the given texts by box name; the other fields empty.
tracking::RegisterEntry entryOf(const RegisterDescription& description,
                                const QHash<QString, QString>& texts)
{
    // Texts are taken in the order of description.fields, so position i of the entry is field i; a
    // box missing from texts gives an empty string.
    tracking::RegisterEntry entry;
    for (const tracking::RegisterField& field : description.fields)
        entry << texts.value(field.box);
    return entry;
}

// The checks of a defect and of a change request: each in its order, with its message
// and the box that gets the focus; blank is empty after trimming (a multi-line
// description of blanks and line breaks too) and the module's length is counted as
// typed. What passes them is stored.
TEST(RegisterEntry, ChecksComeInOrderWithTheirMessageAndBox)
{
    const QHash<QString, QString> defect{{"cmb_mod_name", "Core"},
                                         {"txt_comp_name", "Login"},
                                         {"cmb_comp_type", "Form"},
                                         {"txt_bug_desc", "Crash"},
                                         {"txt_reportedby", "Ann"}};
    const QHash<QString, QString> change{{"txt_chmid", "CR-7'"},
                                         {"cmb_mod_name", "Core"},
                                         {"txt_reportedby", "Ann"},
                                         {"cmb_cats", "Enhancement"},
                                         {"txt_bug_desc", "More fields"}};
    // Takes texts by value so each case gets its own copy, and insert() of a hash replaces the
    // values of keys already present.
    const auto with = [](QHash<QString, QString> texts, const QHash<QString, QString>& changed) {
        texts.insert(changed);
        return texts;
    };
    const QString fifty(50, QLatin1Char('m'));
    struct Case
    {
        const char* name;
        const RegisterDescription& description;
        QHash<QString, QString> texts;
        const char* message; // nullptr: the entry passes
        const char* box;
    };
    const RegisterDescription& defects = tracking::defectRegister();
    const RegisterDescription& changes = tracking::changeRegister();
    // Each blank-check case leaves the other required fields filled, so only the field under test
    // can refuse; the cases with several blanks show which check runs first. A module of 51 spaces
    // is refused as blank, not as too long, so the blank check comes before the length check.
    const Case cases[] = {
        {"defect complete", defects, defect, nullptr, nullptr},
        {"defect without phase, task or date", defects,
         with(defect, {{"cmb_phase", " "}, {"cmb_task", ""}, {"dt_repdt", ""}}), nullptr, nullptr},
        {"everything blank", defects, {}, "Module Name is blank", "cmb_mod_name"},
        {"blank module", defects, with(defect, {{"cmb_mod_name", "  "}}), "Module Name is blank",
         "cmb_mod_name"},
        {"51 blanks are blank before too long", defects,
         with(defect, {{"cmb_mod_name", QString(51, QLatin1Char(' '))}}), "Module Name is blank",
         "cmb_mod_name"},
        {"module of 50", defects, with(defect, {{"cmb_mod_name", fifty}}), nullptr, nullptr},
        {"module of 51", defects, with(defect, {{"cmb_mod_name", fifty + "m"}}),
         "Module Name can not have more than 50 characters", "cmb_mod_name"},
        {"module of 50 between blanks", defects, with(defect, {{"cmb_mod_name", fifty + " "}}),
         "Module Name can not have more than 50 characters", "cmb_mod_name"},
        {"blank component", defects, with(defect, {{"txt_comp_name", "\t"}}),
         "Component Name is blank", "txt_comp_name"},
        {"blank description", defects, with(defect, {{"txt_bug_desc", " "}}),
         "Defect Description is blank", "txt_bug_desc"},
        {"blank reporter", defects, with(defect, {{"txt_reportedby", ""}}), "Reported By is blank",
         "txt_reportedby"},
        {"no component type", defects, with(defect, {{"cmb_comp_type", ""}}),
         "Component Type is blank", "cmb_comp_type"},
        {"the component comes before the reporter and the type", defects,
         with(defect, {{"txt_comp_name", ""}, {"txt_reportedby", ""}, {"cmb_comp_type", ""}}),
         "Component Name is blank", "txt_comp_name"},
        {"the reporter comes before the type", defects,
         with(defect, {{"txt_reportedby", ""}, {"cmb_comp_type", ""}}), "Reported By is blank",
         "txt_reportedby"},

        {"request complete", changes, change, nullptr, nullptr},
        {"a description longer than can be typed", changes,
         with(change, {{"txt_bug_desc", QString(151, QLatin1Char('d'))}}), nullptr, nullptr},
        {"request with blank module", changes, with(change, {{"cmb_mod_name", ""}}),
         "Module Name is blank", "cmb_mod_name"},
        {"request with module of 51", changes, with(change, {{"cmb_mod_name", fifty + "m"}}),
         "Module Name can not have more than 50 characters", "cmb_mod_name"},
        {"blank request id", changes, with(change, {{"txt_chmid", "  "}}),
         "Change Request Id is blank", "txt_chmid"},
        {"description of blanks and line breaks", changes, with(change, {{"txt_bug_desc", " \n "}}),
         "Change Request Description is blank", "txt_bug_desc"},
        {"blank requester", changes, with(change, {{"txt_reportedby", " "}}),
         "Change Requested By is blank", "txt_reportedby"},
        {"no category", changes, with(change, {{"cmb_cats", ""}}), "Change Category is blank",
         "cmb_cats"},
        {"the description comes before the requester and the category", changes,
         with(change, {{"txt_bug_desc", ""}, {"txt_reportedby", ""}, {"cmb_cats", ""}}),
         "Change Request Description is blank", "txt_bug_desc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // checkEntry gives nothing when every check passes; otherwise it gives the first failing
        // check's message and the index of its field.
        const auto refusal =
            tracking::checkEntry(c.description.checks, entryOf(c.description, c.texts));
        if (!c.message) {
            // The streamed message is only evaluated when the expectation fails, which is exactly
            // when there is a refusal to dereference.
            EXPECT_FALSE(refusal) << refusal->message.toStdString();
            continue;
        }
        // A missing refusal ends the whole test here, not just this case, since the lines after it
        // dereference the refusal.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
        // The refusal names its field by index; looking that index up with value() turns it back
        // into the box that would get the focus.
        EXPECT_EQ(c.description.fields.value(refusal->field).box, QString::fromLatin1(c.box));
    }
}

// Every description holds together: what it refers to by index is one of its fields,
// its boxes and captions have names of their own, the printed register has the four
// columns and three stages a register line holds, and a list that takes its entries
// from a table names it.
class RegisterDescriptionTest : public ::testing::TestWithParam<const RegisterDescription& (*)()>
{
};

TEST_P(RegisterDescriptionTest, HoldsTogether)
{
    // GetParam() yields the function, and the trailing () calls it to get the description.
    const RegisterDescription& d = GetParam()();
    const int fields = int(d.fields.size());
    // An empty field list ends the test, since every index range checked below would then be
    // empty.
    ASSERT_GT(fields, 0);
    EXPECT_TRUE(d.descriptionField >= 0 && d.descriptionField < fields);
    for (const tracking::ListColumn& column : d.listColumns)
        EXPECT_TRUE(column.field >= 0 && column.field < fields) << column.heading.toStdString();
    for (const tracking::EntryCheck& check : d.checks)
        EXPECT_TRUE(check.field >= 0 && check.field < fields) << check.message.toStdString();

    // Seeded with names that count as already taken, so no box or label may reuse one of them;
    // each field's names are added as they are seen, which also catches two fields sharing a name.
    QSet<QString> names{"cmb_projname", "lbl_projname", "summarylist", "lbl_summary",
                        "fra_def",      "cmd_save_def", "cmd_delete",  "wbslist",
                        "lbl_list",     "cmb_filter",   "cmd_wbs_rep"};
    bool phases = false;
    bool tasks = false;
    for (const tracking::RegisterField& field : d.fields) {
        for (const QString& name : {field.box, field.label}) {
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
            names << name;
        }
        // Only the two reference kinds of choices read a table, and they must name both the table
        // and the column; any other kind must name neither.
        const bool fromTable = field.choices == tracking::Choices::Reference ||
                               field.choices == tracking::Choices::ReferenceForEveryProject;
        EXPECT_EQ(fromTable, !field.choicesTable.isEmpty()) << field.box.toStdString();
        EXPECT_EQ(fromTable, !field.choicesColumn.isEmpty()) << field.box.toStdString();
        const bool list =
            field.input == tracking::Input::List || field.input == tracking::Input::EditableList;
        // Only a list or an editable list may have choices at all.
        EXPECT_TRUE(list || field.choices == tracking::Choices::None) << field.box.toStdString();
        phases = phases || field.choices == tracking::Choices::Phases;
        tasks = tasks || field.choices == tracking::Choices::Tasks;
    }
    // Phases and tasks come as a pair: a description with a phase list must have a task list, and
    // the other way round.
    EXPECT_EQ(phases, tasks) << "a phase lists its tasks";

    EXPECT_EQ(d.printedColumns.size(), 4);
    // Only stages with a non-empty allocatedTo count as printed, and exactly three must.
    int printedStages = 0;
    for (const tracking::RegisterStage& stage : d.stages)
        printedStages += stage.allocatedTo.isEmpty() ? 0 : 1;
    EXPECT_EQ(printedStages, 3);
    EXPECT_NE(d.printedLine, nullptr);
}

// The name generator relies on the order of Values: index 0 is the defect register and index 1 the
// change register.
INSTANTIATE_TEST_SUITE_P(Registers, RegisterDescriptionTest,
                         ::testing::Values(&tracking::defectRegister, &tracking::changeRegister),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Defects" : "Changes");
                         });

// The stores of the samples: each member lands in its own column and reads back into
// itself; a request without a date is stored with a Null date and reads back an invalid
// one, and a request stored without a description (Null) says it has none.
// Each case runs on the files and on a team database.
class TypedRegisterStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        // An engine that the test context cannot provide skips the case with its reason instead of
        // failing it.
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_main.Conopen();
    }
    QSqlDatabase& db() { return m_main.cn(); }
    // Returns the first row of the query as text, with "<null>" standing for SQL Null so that it
    // differs from an empty string; no row gives an empty list.
    QStringList row(const QString& sql)
    {
        QSqlQuery q = data::exec(db(), sql);
        QStringList out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        return out;
    }

    // m_t is declared before m_main because members are built in declaration order and m_main is
    // built from m_t.context().
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_main{m_t.context()};
};

TEST_P(TypedRegisterStoreTest, EachMemberHasItsColumn)
{
    tracking::DefectStore defects(db());
    const tracking::DefectEntry defect{"Core",   "Login",
                                       "Form",   "Crash",
                                       "Design", "Review the design",
                                       "Ann",    QDate(1999, 12, 31)};
    // The raw SELECT shows which column each member lands in, and that the date is stored in ISO
    // form.
    defects.add("P1", defect);
    EXPECT_EQ(row("SELECT focbm_projectid, focbm_module, focbm_componentname, focbm_com_type, "
                  "foc_bm_bug_desc, focbm_com_phase, focbm_com_task, focbm_reportedby, "
                  "focbm_reportingdate FROM tocbm_bug"),
              QStringList({"P1", "Core", "Login", "Form", "Crash", "Design", "Review the design",
                           "Ann", "1999-12-31"}));
    // Reading back checks the mapping in the other direction, with the date compared through
    // base::isoDate.
    const auto storedDefects = defects.defects("P1");
    ASSERT_EQ(storedDefects.size(), 1);
    const tracking::DefectEntry& d = storedDefects[0].entry;
    EXPECT_EQ(QStringList({d.module, d.component, d.type, d.description, d.phase, d.task,
                           d.reportedBy, base::isoDate(d.reportedOn)}),
              QStringList({"Core", "Login", "Form", "Crash", "Design", "Review the design", "Ann",
                           "1999-12-31"}));
    EXPECT_TRUE(storedDefects[0].hasDescription);

    tracking::ChangeStore changes(db());
    // An invalid QDate is stored as Null, as the "<null>" in the expected row shows.
    changes.add("P1", {"CR-1", "Core", "Faster", "Bob", QDate(), "Enhancement"});
    EXPECT_EQ(row("SELECT foccm_project_id, focm_chm_id, foccm_module, focm_chm_desc, "
                  "foccm_reportedby, foccm_reportingdate, foccm_chmcategory FROM toccm_chgmgr"),
              QStringList({"P1", "CR-1", "Core", "Faster", "Bob", "<null>", "Enhancement"}));
    // Inserted directly so that the description column stays Null, which the store then reports as
    // hasDescription false rather than as an empty text.
    data::exec(db(),
               "INSERT INTO toccm_chgmgr (foccm_project_id, focm_chm_id) VALUES ('P1', 'CR-2')");
    const auto storedChanges = changes.changes("P1");
    ASSERT_EQ(storedChanges.size(), 2);
    // The request added through the store is expected first in the read order.
    const tracking::ChangeEntry& c = storedChanges[0].entry;
    EXPECT_EQ(QStringList({c.requestId, c.module, c.description, c.requestedBy, c.category}),
              QStringList({"CR-1", "Core", "Faster", "Bob", "Enhancement"}));
    EXPECT_FALSE(c.requestedOn.isValid());
    EXPECT_TRUE(storedChanges[0].hasDescription);
    EXPECT_EQ(storedChanges[1].entry.requestId, "CR-2");
    EXPECT_FALSE(storedChanges[1].hasDescription);
    // Rows are read per project, so another project sees none.
    EXPECT_TRUE(changes.changes("P2").isEmpty());
}

// Runs the store cases once for each engine in kEngines, each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TypedRegisterStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
