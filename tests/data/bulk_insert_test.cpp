#include "data/bulk_insert.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/row.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testing_support::Engine;
using testing_support::TestContext;

namespace {

class BulkInsertTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        m_holder.Conopen();
        ASSERT_TRUE(m_holder.isOpen());
    }
    QSqlDatabase& db() { return m_holder.cn(); }

    TestContext m_t{GetParam()};
    data::Timeconnectionclass m_holder{m_t.context()};
};

const QStringList kColumns = {QStringLiteral("foc_sz_project_id"),
                              QStringLiteral("foc_sz_project_name"),
                              QStringLiteral("foc_sz_equi_fp")};

// Texts and numbers come back exactly as added, whatever characters they hold, Null
// as Null and the empty text as text; rows keep the order they were added in across
// the statements that carry them.
TEST_P(BulkInsertTest, RowsComeBackExactlyAndInTheOrderAdded)
{
    const struct
    {
        QVariant name;
        QVariant number;
    } kValues[] = {
        {QStringLiteral("O'Brien's"), 0.1},
        {QStringLiteral(R"(a "quoted" {brace}, comma)"), 1e-300},
        {QStringLiteral(R"(back\slash\)"), -2.5},
        {QStringLiteral("NULL"), 123456789.123456789},
        {QString(QLatin1String("")), 1.0 / 3.0},
        {QVariant(), std::numeric_limits<double>::max()},
        {QStringLiteral(" Café ü 漢字 "), QVariant()},
        {QStringLiteral("{}"), 0.0},
    };
    constexpr int kRows = 2345; // more than one statement's worth on either engine
    data::BulkInsert insert(db(), QStringLiteral("project"), kColumns);
    for (int i = 0; i < kRows; ++i) {
        const auto& v = kValues[i % std::size(kValues)];
        insert.add({QStringLiteral("P%1").arg(i), v.name, v.number});
    }
    insert.flush();
    insert.flush(); // nothing pending: nothing added

    QSqlQuery q = data::exec(db(), QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name, "
                                                  "foc_sz_equi_fp FROM project ORDER BY ") +
                                       data::storedOrder());
    int i = 0;
    for (; q.next(); ++i) {
        const auto& v = kValues[i % std::size(kValues)];
        ASSERT_EQ(q.value(0).toString(), QStringLiteral("P%1").arg(i));
        EXPECT_EQ(q.value(1).isNull(), v.name.isNull()) << i;
        EXPECT_EQ(q.value(1).toString(), v.name.toString()) << i;
        EXPECT_EQ(q.value(2).isNull(), v.number.isNull()) << i;
        if (!v.number.isNull())
            EXPECT_EQ(q.value(2).toDouble(), v.number.toDouble()) << i;
    }
    EXPECT_EQ(i, kRows);
}

// A row of the wrong width and a column the table does not have are refused, and a
// failed statement leaves no row of its batch.
TEST_P(BulkInsertTest, BadRowsAndColumnsAreRefused)
{
    data::BulkInsert insert(db(), QStringLiteral("project"), kColumns);
    EXPECT_THROW(insert.add({QStringLiteral("P1"), QStringLiteral("name")}), data::DbError);

    EXPECT_THROW(
        {
            data::BulkInsert odd(db(), QStringLiteral("project"),
                                 {QStringLiteral("foc_sz_project_id"), QStringLiteral("no_such")});
            odd.add({QStringLiteral("P1"), 1});
            odd.flush();
        },
        data::DbError);

    testing_support::refuseWrites(db(), QStringLiteral("INSERT"), QStringLiteral("project"),
                                  QStringLiteral("disk full"),
                                  QStringLiteral("NEW.foc_sz_project_id = 'P3'"));
    data::BulkInsert refused(db(), QStringLiteral("project"), kColumns);
    for (const char* id : {"P1", "P2", "P3", "P4"})
        refused.add({QString::fromLatin1(id), QString(), 1.5});
    EXPECT_THROW(refused.flush(), data::DbError);
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT count(*) FROM project")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, BulkInsertTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
