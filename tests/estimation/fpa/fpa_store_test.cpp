#include "data/connection.h"
#include "data/query.h"
#include "estimation/fpa/fpa_screen.h"
#include "estimation/fpa/fpa_store.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each case runs on the files and on a team database.
class FpaStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('P1', 'Billing', 'Function Points')");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    int count(const char* table)
    {
        return data::scalar(db(), QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table))
            .toInt();
    }
    static fpa::Component component(const char* name)
    {
        return {"Core", QString::fromLatin1(name), "External Input", "Low", 1, 1, QVariant()};
    }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

// The store opens no transaction of its own: what it writes stands or falls with
// the caller's.
TEST_P(FpaStoreTest, WritesStandOrFallWithTheCallersTransaction)
{
    {
        data::Transaction outer(db());
        fpa::FpaStore store(db());
        store.saveComponent("P1", component("Login"));
        store.saveRating("P1", 0, 5);
        EXPECT_EQ(count("tocsz_component"), 1);
    }
    EXPECT_EQ(count("tocsz_component"), 0);
    EXPECT_EQ(count("tocsz_vaf"), 0);

    {
        data::Transaction outer(db());
        fpa::FpaStore store(db());
        store.saveComponent("P1", component("Login"));
        store.saveRating("P1", 0, 5);
        outer.commit();
    }
    EXPECT_EQ(count("tocsz_component"), 1);
    EXPECT_EQ(count("tocsz_vaf"), 1);
}

// A caller that nests a step of its own undoes just that step when it fails.
TEST_P(FpaStoreTest, AFailedNestedStepLeavesTheOuterWritesToCommit)
{
    testing_support::refuseWrites(db(), "INSERT", "tocsz_vaf", "disk full");
    {
        data::Transaction outer(db());
        fpa::FpaStore store(db());
        store.saveComponent("P1", component("Login"));
        try {
            data::Transaction step(db());
            store.saveComponent("P1", component("Logout"));
            store.saveRating("P1", 0, 5);
            step.commit();
            ADD_FAILURE() << "the rating should have been refused";
        } catch (const data::DbError& e) {
            EXPECT_TRUE(e.message().contains("disk full")) << e.what();
        }
        outer.commit();
    }
    EXPECT_EQ(data::column(db(), "SELECT foc_sz_comp_desc FROM tocsz_component"),
              QStringList{"Login"});
    EXPECT_EQ(count("tocsz_vaf"), 0);
}

// The screen holds the component and the report row in one transaction: when the
// report row cannot be written, the component is not stored either, the failure is
// shown and the entry stays for another try.
TEST_P(FpaStoreTest, ScreenSaveThatFailsHalfWayStoresNothingAndKeepsTheEntry)
{
    testing_support::refuseWrites(db(), "INSERT", "report_fp", "disk full");
    m_t.context().handOver = {"Billing", "P1", "Function Points"};
    QMdiArea area;
    auto* screen = new fpa::FpaScreen(m_t.context());
    testing_support::openInMdi(area, screen);
    screen->findChild<QComboBox*>("cmb_module_name")->setEditText("Core");
    screen->findChild<QLineEdit*>("Txt_comp_Desc")->setText("Login");
    screen->findChild<QLineEdit*>("txt_ftrs")->setText("1");
    screen->findChild<QLineEdit*>("txt_dets")->setText("4");
    screen->findChild<QPushButton*>("Cmd_Save")->click();

    ASSERT_EQ(m_t.recorder().messages.size(), 1);
    EXPECT_TRUE(m_t.recorder().messages[0].text.contains("disk full"));
    EXPECT_EQ(m_t.recorder().messages[0].icon, base::MessageService::Icon::Critical);
    EXPECT_EQ(count("tocsz_component"), 0);
    EXPECT_EQ(screen->findChild<QLineEdit*>("Txt_comp_Desc")->text(), QStringLiteral("Login"));
    EXPECT_EQ(screen->findChild<QLineEdit*>("Txt_total_UFP")->text(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FpaStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
