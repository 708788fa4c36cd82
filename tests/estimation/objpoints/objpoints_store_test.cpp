#include "data/connection.h"
#include "data/query.h"
#include "estimation/objpoints/objpoints_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using objpoints::Complexity;
using objpoints::ObjectType;

// Each case runs on the files and on a team database.
class ObjStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_cn.Conopen();
        data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                         "foc_et_est_tech) VALUES ('P1', 'Shop', 'Object Points'), "
                         "('P2', 'Other', 'Object Points')");
    }
    QSqlDatabase& db() { return m_cn.cn(); }
    QVariant value(const QString& sql) { return data::scalar(db(), sql); }
    void save(const char* type, const char* module, const char* name, const char* complexity,
              double reuse = 0, const char* project = "P1")
    {
        m_store.saveObject(project,
                           {QString::fromUtf8(module), QString::fromUtf8(name),
                            QString::fromUtf8(type), QString::fromUtf8(complexity)},
                           reuse);
    }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
    objpoints::ObjStore m_store{m_cn.cn()};
};

// An object is project + type + module + name: the same name under another type or
// module is a second object, the same identity an update. Quotes and non-ASCII
// letters are stored and found as typed.
TEST_P(ObjStoreTest, IdentifiesAnObjectByTypeModuleAndName)
{
    save("Screens", "Bob's", "O'Hara", "Low");
    save("Reports", "Bob's", "O'Hara", "Medium");
    save("Screens", "Kasse", "O'Hara", "High");
    save("Screens", "Bob's", "O'Hara", "Medium"); // an update
    save("Screens", "Größe", "Übersicht", "Low");
    save("Screens", "Bob's", "O'Hara", "High", 0, "P2");

    const QList<objpoints::Object> screens = m_store.objects("P1", "Screens");
    ASSERT_EQ(screens.size(), 3);
    EXPECT_EQ(screens[0].module, "Bob's");
    EXPECT_EQ(screens[0].name, "O'Hara");
    EXPECT_EQ(screens[0].complexity, "Medium");
    EXPECT_EQ(screens[1].module, "Kasse");
    EXPECT_EQ(screens[2].name, QString::fromUtf8("Übersicht"));
    EXPECT_EQ(m_store.objects("P1", "Reports").size(), 1);
    EXPECT_EQ(m_store.modules("P1"), (QStringList{"Bob's", "Kasse", QString::fromUtf8("Größe")}));

    EXPECT_FALSE(m_store.deleteObject("P1", "Reports", "Kasse", "O'Hara"));
    EXPECT_TRUE(m_store.deleteObject("P1", "Reports", "Bob's", "O'Hara"));
    EXPECT_TRUE(m_store.objects("P1", "Reports").isEmpty());
    EXPECT_EQ(m_store.objects("P2", "Screens").size(), 1);
}

// One grouped query counts every pair; a 3GL component that is not High and names
// that are not exactly a type are left out.
TEST_P(ObjStoreTest, CountsTheWorkedExampleInOneGroupedQuery)
{
    save("Screens", "M", "s1", "Low");
    save("Screens", "M", "s2", "Low");
    save("Screens", "M", "s3", "Medium");
    save("Screens", "M", "s4", "High");
    save("Reports", "M", "r1", "Medium");
    save("3GL Components", "M", "c1", "High");
    save("3GL Components", "M", "c2", "High");
    save("3GL Components", "M", "c3", "Low");
    save("screens", "M", "s5", "Low");
    save("Screens", "M", "x", "Low", 0, "P2");

    const objpoints::Counts counts = m_store.countObjects("P1");
    EXPECT_EQ(counts.count(ObjectType::Screens, Complexity::Low), 2);
    EXPECT_EQ(counts.count(ObjectType::Components3GL, Complexity::High), 2);
    EXPECT_EQ(counts.total(), 33);
}

// The reuse shown is the last object's in stored order; the reuse box's leave writes
// every object of the project and no other.
TEST_P(ObjStoreTest, ReadsTheLastObjectsReuseAndSetsEveryObjectsReuse)
{
    EXPECT_EQ(m_store.reuse("P1"), std::nullopt);
    save("Screens", "M", "a", "Low", 10);
    save("Screens", "M", "b", "Low", 40);
    save("Screens", "M", "c", "Low", 40, "P2");
    EXPECT_EQ(m_store.reuse("P1"), 40);
    save("Screens", "M", "a", "Low", 25); // an update keeps its place
    EXPECT_EQ(m_store.reuse("P1"), 40);
    data::exec(db(), "UPDATE tocsz_obj SET foc_sz_reuse = NULL WHERE foc_sz_obj_name = 'b'");
    EXPECT_EQ(m_store.reuse("P1"), 0);

    m_store.setReuse("P1", 12.5);
    EXPECT_EQ(value("SELECT count(*) FROM tocsz_obj WHERE foc_sz_reuse = 12.5").toInt(), 2);
    EXPECT_EQ(value("SELECT foc_sz_reuse FROM tocsz_obj WHERE foc_sz_prj_id = 'P2'").toDouble(),
              40);
}

TEST_P(ObjStoreTest, WritesOneReportRowAndKeepsTheProductivityWhenNoneIsGiven)
{
    objpoints::Counts counts;
    counts.add(ObjectType::Screens, Complexity::Low, 2);
    counts.add(ObjectType::Reports, Complexity::Medium);
    counts.add(ObjectType::Components3GL, Complexity::High, 2);
    objpoints::Figures f =
        objpoints::figures({counts, 30, false, 10, objpoints::Unit::PersonHours, 0.66, {}, {}});
    EXPECT_EQ(m_store.product("P1"), std::nullopt);
    m_store.writeReport("P1", f, 10);
    m_store.writeReport("P1", f, 0); // no productivity: the stored one stays
    EXPECT_EQ(value("SELECT count(*) FROM report_objectpoints").toInt(), 1);
    EXPECT_EQ(m_store.product("P1"), 10);
    QSqlQuery q = data::exec(db(), "SELECT ScreenLow, ReportMedium, CompHigh, ScreenObjectPoints, "
                                   "ReportObjectPoints, CompObjectPoints, TotalObjectPoints, "
                                   "NewObjectPoints, reuse, EffortPerMonth, ScreenHigh "
                                   "FROM report_objectpoints WHERE projectid = 'P1'");
    ASSERT_TRUE(q.next());
    const double expected[] = {2, 1, 2, 2, 6, 20, 28, 19.6, 30, 196, 0};
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(q.value(i).toDouble(), expected[i]) << "column " << i;

    f.effort.reset(); // an effort never computed leaves the stored one
    f.nop = 5;
    m_store.writeReport("P1", f, 10);
    EXPECT_EQ(value("SELECT EffortPerMonth FROM report_objectpoints").toDouble(), 196);
    EXPECT_EQ(value("SELECT NewObjectPoints FROM report_objectpoints").toDouble(), 5);

    m_store.writeProduct("P2", 0.7);
    EXPECT_EQ(m_store.product("P2"), 0.7);
}

TEST_P(ObjStoreTest, FindsTheProjectByNamePreferringTheHandedOverOne)
{
    EXPECT_EQ(m_store.projectId("Shop"), "P1");
    EXPECT_EQ(m_store.projectId("shop"), "P1"); // names compare without case
    EXPECT_EQ(m_store.projectId("Nowhere"), std::nullopt);
    data::exec(db(), "INSERT INTO project (foc_sz_project_id, foc_sz_project_name) VALUES "
                     "('P3', 'Shop')");
    EXPECT_EQ(m_store.projectId("Shop", "P3"), "P3");
    EXPECT_EQ(m_store.projectId("Shop", "P2"), "P1"); // P2 is not called Shop
}

INSTANTIATE_TEST_SUITE_P(Engines, ObjStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
