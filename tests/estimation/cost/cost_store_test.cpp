/*
 * Checks the cost store against a real database: project names and ids read from the project
 * table, reading and saving one project's costing, writing report rows, and the shipped cost item
 * list. Each case runs once for each engine in testing_support::kEngines. SetUp skips the case
 * when the context is not available and opens the connection before any test body calls db(). The
 * exec and value helpers send SQL with positional binds through data::exec and data::scalar
 * against that one connection.
 */
#include "data/connection.h"
#include "data/query.h"
#include "estimation/cost/cost_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class CostStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        // GTEST_SKIP returns from SetUp, so a skipped case never opens the connection.
        m_cn.Conopen();
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { data::exec(db(), sql, binds); }
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        return data::scalar(db(), sql, binds);
    }

    // m_t is declared before m_cn, so it is constructed first and m_cn can be built from its
    // context.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_P(CostStoreTest, ListsProjectNamesOnceSortedWithoutRegardToCase)
{
    // The doubled quotes are SQL escapes for apostrophes. The empty and NULL names must be left
    // out, and the second 'Billing' must appear only once.
    exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name) VALUES "
         "('1', 'payroll'), ('2', 'Billing'), ('3', 'O''Brien''s shop'), ('4', ''), "
         "('5', NULL), ('6', 'Billing'), ('7', 'ledger')");
    cost::CostStore store(db());
    // The sort ignores letter case, which places "ledger" between "Billing" and "O'Brien's shop".
    EXPECT_EQ(store.projectNames(),
              (QStringList{"Billing", "ledger", "O'Brien's shop", "payroll"}));
    EXPECT_EQ(store.projectId("Billing"), QStringLiteral("2")) << "the first of the name";
    EXPECT_EQ(store.projectId("O'Brien's shop"), QStringLiteral("3"));
    // An unknown name yields an empty optional, not an empty id.
    EXPECT_FALSE(store.projectId("Nothing").has_value());
}

TEST_P(CostStoreTest, SavesAndReadsTheCostingOfTheProjectRow)
{
    // P2 is there to show that a save touches only the row of its own project.
    exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_sz_cost3) VALUES "
         "('P1', 'Payroll', 'Old'), ('P2', 'Other', 'Untouched')");
    cost::CostStore store(db());
    const cost::StoredCosting fresh = *store.costing("P1");
    EXPECT_FALSE(fresh.costPerPd.has_value());
    EXPECT_FALSE(fresh.lines[0].description.has_value());
    EXPECT_EQ(fresh.lines[2].description, QStringLiteral("Old"));
    EXPECT_FALSE(fresh.lines[2].quantity.has_value());
    EXPECT_FALSE(store.costing("P9").has_value());

    cost::SavedCosting saved;
    saved.costPerPd = 3000;
    // Every line is set to the "0" placeholder first, so untouched lines are saved as "0" with
    // zero figures.
    for (cost::SavedLine& line : saved.lines)
        line = {"0", 0, 0};
    saved.lines[0] = {"Men's kit", 2, 45.5};
    saved.lines[9] = {"Hosting", 12, 5000};
    {
        data::Transaction outer(db());
        ASSERT_TRUE(store.saveCosting("P1", saved));
        // Rolled back with the caller's transaction.
    }
    EXPECT_FALSE(store.costing("P1")->costPerPd.has_value());
    ASSERT_TRUE(store.saveCosting("P1", saved));
    // There is no row for P9, so the save reports failure.
    EXPECT_FALSE(store.saveCosting("P9", saved));

    const cost::StoredCosting back = *store.costing("P1");
    EXPECT_EQ(back.costPerPd, 3000);
    EXPECT_EQ(back.lines[0].description, QStringLiteral("Men's kit"));
    EXPECT_EQ(back.lines[0].quantity, 2);
    EXPECT_EQ(back.lines[0].unitCost, 45.5);
    EXPECT_EQ(back.lines[2].description, QStringLiteral("0"));
    EXPECT_EQ(back.lines[2].quantity, 0);
    EXPECT_EQ(back.lines[9].description, QStringLiteral("Hosting"));
    EXPECT_EQ(back.lines[9].unitCost, 5000);
    // The update is limited to P1, so P2's foc_sz_cost3 keeps its old text.
    EXPECT_EQ(value("SELECT foc_sz_cost3 FROM project WHERE foc_sz_project_id = 'P2'").toString(),
              QStringLiteral("Untouched"));
}

TEST_P(CostStoreTest, WritesOneReportRowPerProjectKeepingNulls)
{
    cost::ReportRow row;
    row.lines[0] = {"Laptop computer", 2, 55000};
    row.amounts[0] = 110000;
    row.effort = 12.12;
    cost::CostStore store(db());
    store.writeReportRow("P1", row);
    // The second write for P1 must replace the first row, not add one: the count of 2 covers P1
    // and P2.
    row.costPerPd = 2500;
    row.effortCost = 30300;
    row.totalCost = 140300;
    store.writeReportRow("P1", row);
    store.writeReportRow("P2", cost::ReportRow());
    EXPECT_EQ(value("SELECT count(*) FROM report_costing").toInt(), 2);
    EXPECT_EQ(value("SELECT foc_sz_tot_cost FROM report_costing WHERE foc_sz_project_id = 'P1'")
                  .toDouble(),
              140300);
    EXPECT_EQ(
        value("SELECT foc_sz_amt1 FROM report_costing WHERE foc_sz_project_id = 'P1'").toDouble(),
        110000);
    for (const char* column : {"foc_sz_cost2", "foc_sz_qt2", "foc_sz_amt2"})
        EXPECT_TRUE(value(QStringLiteral("SELECT %1 FROM report_costing WHERE "
                                         "foc_sz_project_id = 'P1'")
                              .arg(QLatin1String(column)))
                        .isNull())
            << column;
    // A default ReportRow writes Null for the cost of effort.
    EXPECT_TRUE(value("SELECT foc_sz_eff_cost FROM report_costing WHERE foc_sz_project_id = 'P2'")
                    .isNull());
}

TEST_P(CostStoreTest, CostItemsAreShippedAndSavedByDescription)
{
    cost::CostStore store(db());
    const QList<cost::CostItem> shipped = store.items();
    // Twelve items come with the schema, and each unit cost is at most cost::kMaxUnitCost.
    ASSERT_EQ(shipped.size(), 12);
    EXPECT_EQ(shipped.first().description, QStringLiteral("Desktop computer"));
    EXPECT_EQ(shipped.first().unitCost, 40000);
    for (const cost::CostItem& item : shipped)
        EXPECT_LE(*item.unitCost, cost::kMaxUnitCost) << item.description.toStdString();

    // An existing description, in another letter case, updates the item.
    store.saveItem("laptop COMPUTER", 52000);
    // The description matched regardless of case, so the count stays at 12 and the stored spelling
    // is kept.
    EXPECT_EQ(store.items().size(), 12);
    EXPECT_EQ(store.unitCost("Laptop computer"), cost::Stored(52000));
    // A new one is added at the end with the next identifier.
    store.saveItem("Men's kit", 99999);
    EXPECT_EQ(store.itemDescriptions().last(), QStringLiteral("Men's kit"));
    // The new item gets identifier 13, one past the twelve shipped items.
    EXPECT_EQ(value("SELECT foc_sz_cst_itm_id FROM tocsz_cost_items WHERE foc_sz_cst_itm_desc = ?",
                    {"Men's kit"})
                  .toInt(),
              13);
    EXPECT_FALSE(store.unitCost("Nothing").has_value());
    // An item with no rate gives a present outer optional holding an empty Stored. An unknown item
    // gives an empty outer optional.
    exec("INSERT INTO tocsz_cost_items (foc_sz_cst_itm_desc) VALUES ('No rate')");
    ASSERT_TRUE(store.unitCost("No rate").has_value());
    EXPECT_FALSE(store.unitCost("No rate")->has_value());

    // Removal matches regardless of case. The second call finds nothing and returns false. The
    // count of 13 is the 12 shipped items plus "No rate".
    EXPECT_TRUE(store.removeItem("men's kit"));
    EXPECT_FALSE(store.removeItem("Men's kit"));
    EXPECT_EQ(store.items().size(), 13);
}

// Instantiates the suite once per engine, naming each run with engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CostStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
