#include "data/connection.h"
#include "data/query.h"
#include "data/row.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

class RowTest : public ::testing::Test
{
protected:
    void SetUp() override { m_holder.Conopen(); }
    QSqlDatabase& db() { return m_holder.cn(); }
    int count(const QString& table)
    {
        return data::scalar(db(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    TestContext m_t;
    data::Timeconnectionclass m_holder{m_t.context()};
};

TEST_F(RowTest, FindOrAddAddsOnceThenUpdatesTheSameRow)
{
    const QString id = QStringLiteral("O'Brien's Café 50%");
    data::Row row = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                         {{QStringLiteral("foc_sz_project_id"), id}});
    EXPECT_TRUE(row.isNew());
    row.set(QStringLiteral("foc_sz_project_name"), QStringLiteral("Quote \"test\""))
        .set(QStringLiteral("foc_sz_estime"), 12.5);
    row.store();
    EXPECT_FALSE(row.isNew());

    data::Row again = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                           {{QStringLiteral("foc_sz_project_id"), id}});
    EXPECT_FALSE(again.isNew());
    EXPECT_EQ(again.value(QStringLiteral("foc_sz_project_name")).toString(),
              QStringLiteral("Quote \"test\""));
    // By position in the table: 1 is the name, 9 the estimated effort.
    EXPECT_EQ(again.value(1).toString(), QStringLiteral("Quote \"test\""));
    EXPECT_DOUBLE_EQ(again.value(9).toDouble(), 12.5);
    again.set(QStringLiteral("foc_sz_estime"), 20).store();
    EXPECT_EQ(count(QStringLiteral("project")), 1);
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT foc_sz_estime FROM project")).toInt(), 20);
    // Columns not set keep their stored value.
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT foc_sz_project_name FROM project"))
                  .toString(),
              QStringLiteral("Quote \"test\""));
}

TEST_F(RowTest, FindReportsAMissingRowAndUnknownColumnsThrow)
{
    EXPECT_FALSE(data::Row::find(db(), QStringLiteral("project"),
                                 {{QStringLiteral("foc_sz_project_id"), QStringLiteral("none")}})
                     .has_value());
    data::Row row = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                         {{QStringLiteral("foc_sz_project_id"), QStringLiteral("x")}});
    EXPECT_THROW(row.set(QStringLiteral("no_such_column"), 1), data::DbError);
    EXPECT_FALSE(row.value(QStringLiteral("no_such_column")).isValid());
    EXPECT_FALSE(row.value(500).isValid());
}

TEST_F(RowTest, AFailedStoreThrowsWithTheDatabaseMessage)
{
    data::Row first = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                           {{QStringLiteral("foc_sz_project_id"), QStringLiteral("P1")}});
    first.store();
    // A second new row with the same identifier breaks the unique key.
    data::exec(db(), QStringLiteral("DELETE FROM project"));
    data::Row a = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                       {{QStringLiteral("foc_sz_project_id"), QStringLiteral("P2")}});
    data::Row b = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                       {{QStringLiteral("foc_sz_project_id"), QStringLiteral("p2")}});
    a.store();
    try {
        b.store();
        FAIL() << "expected a unique-key failure";
    } catch (const data::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive))
            << e.what();
    }
}

TEST_F(RowTest, TransactionRollsBackUnlessCommitted)
{
    {
        data::Transaction tx(db());
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('a', 'b')"));
    }
    EXPECT_EQ(count(QStringLiteral("drk_labels")), 0);
    try {
        data::Transaction tx(db());
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('a', 'b')"));
        data::exec(db(), QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        tx.commit();
    } catch (const data::DbError&) {
    }
    EXPECT_EQ(count(QStringLiteral("drk_labels")), 0);
    {
        data::Transaction tx(db());
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('a', 'b')"));
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("drk_labels")), 1);
}

TEST_F(RowTest, DistinctValuesComeInFirstAppearanceOrderIgnoringCase)
{
    data::exec(db(), QStringLiteral("DELETE FROM tocsz_task_master"));
    for (const char* type : {"TP", "SDP", "tp", "ERP", "", "SDP"})
        data::exec(db(), QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype) VALUES (?)"),
                   {QString::fromUtf8(type)});
    data::exec(db(), QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype) VALUES (NULL)"));
    EXPECT_EQ(data::distinctValues(db(), QStringLiteral("tocsz_task_master"),
                                   QStringLiteral("foc_sz_prjtype")),
              QStringList({QStringLiteral("TP"), QStringLiteral("SDP"), QStringLiteral("ERP")}));
}

TEST_F(RowTest, StatementsOnAClosedConnectionOrWithBadSqlThrow)
{
    EXPECT_THROW(data::exec(db(), QStringLiteral("SELECT nonsense FROM nowhere")), data::DbError);
    EXPECT_THROW(data::identifier(QStringLiteral("project; DROP TABLE project")), data::DbError);
    m_holder.close();
    EXPECT_THROW(data::exec(db(), QStringLiteral("SELECT 1")), data::DbError);
}

} // namespace
