/*
 * Checks the query helpers in data. exec, scalar, column, prepare and run execute SQL with bound
 * values and throw DbError on any failure. Row finds or adds a row by key columns, collects set()
 * values and writes them with store(). Transaction nests per connection, rolling back unless
 * committed, with inner levels acting as savepoints. distinctValues and DistinctReader list a
 * column's distinct values in stored order. Each test runs on the main database opened by the
 * RowTest fixture, and some create a scratch table t on it.
 */
#include "data/connection.h"
#include "data/query.h"
#include "data/row.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// Members are initialised in declaration order, so m_t must stay declared before m_holder, which
// is built from m_t.context(); SetUp then opens the main database before each test.
class RowTest : public ::testing::Test
{
protected:
    void SetUp() override { m_holder.Conopen(); }
    QSqlDatabase& db() { return m_holder.cn(); }
    // The table name is joined into the SQL text as is; it is only called with fixed table names.
    int count(const QString& table)
    {
        return data::scalar(db(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    TestContext m_t;
    data::Timeconnectionclass m_holder{m_t.context()};
};

TEST_F(RowTest, FindOrAddAddsOnceThenUpdatesTheSameRow)
{
    // The identifier mixes apostrophes, double-byte letters and a percent sign, so every statement
    // that finds or stores it must keep it exact.
    const QString id = QStringLiteral("O'Brien's Café 50%");
    data::Row row = data::Row::findOrAdd(db(), QStringLiteral("project"),
                                         {{QStringLiteral("foc_sz_project_id"), id}});
    // No row matches the key, so findOrAdd gives an unsaved row that stays new until store().
    EXPECT_TRUE(row.isNew());
    // set returns the row itself, so several columns can be set in one chain before a single
    // store().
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
    // Position 9 is the tenth column, foc_sz_estime, matching the column order the schema test
    // pins down.
    EXPECT_DOUBLE_EQ(again.value(9).toDouble(), 12.5);
    // Storing a found row updates it in place: the count below stays 1 and the estimate becomes
    // 20.
    again.set(QStringLiteral("foc_sz_estime"), 20).store();
    EXPECT_EQ(count(QStringLiteral("project")), 1);
    EXPECT_EQ(data::scalar(db(), QStringLiteral("SELECT foc_sz_estime FROM project")).toInt(), 20);
    // Columns not set keep their stored value.
    EXPECT_EQ(
        data::scalar(db(), QStringLiteral("SELECT foc_sz_project_name FROM project")).toString(),
        QStringLiteral("Quote \"test\""));
}

// A QString without characters is stored as the empty text; Null is asked for by a
// null QVariant, of no type or of the text type.
TEST_F(RowTest, AnEmptyTextIsStoredAsTextAndANullVariantAsNull)
{
    // Scratch table with one TEXT column; the seven insertions below land in rowid order, matching
    // the seven typeof results.
    data::exec(db(), "CREATE TABLE t (v TEXT)");
    // Traced: QString() gives text, "" text, "x" text, an invalid QVariant null, and a
    // QString-typed QVariant holding no value null; then the prepared run of QString() and the Row
    // set to QString() both give text.
    const QVariantList values{QVariant(QString()), QVariant(QStringLiteral("")),
                              QVariant(QStringLiteral("x")), QVariant(),
                              QVariant(QMetaType(QMetaType::QString))};
    for (const QVariant& v : values)
        data::exec(db(), "INSERT INTO t (v) VALUES (?)", {v});
    // A prepared statement run with run() must treat an empty QString the same way exec does.
    QSqlQuery prepared = data::prepare(db(), "INSERT INTO t (v) VALUES (?)");
    data::run(prepared, {QVariant(QString())});
    data::Row::findOrAdd(db(), "t", {{"v", QStringLiteral("y")}}).set("v", QString()).store();
    EXPECT_EQ(data::column(db(), "SELECT typeof(v) FROM t ORDER BY rowid"),
              QStringList({"text", "text", "text", "null", "null", "text", "text"}));
}

// "The row found": the first alike row goes, in stored order, compared as the columns
// are declared (letter case ignored); a key that matches nothing deletes nothing.
TEST_F(RowTest, DeleteFirstRemovesOnlyTheFirstRowFound)
{
    // Column a compares without case and b exactly, so ('X','y') matches a='x', b='y', but
    // ('x','Y') does not.
    data::exec(db(), "CREATE TABLE t (a TEXT COLLATE NOCASE, b TEXT, n INTEGER)");
    data::exec(db(), "INSERT INTO t VALUES ('x', 'y', 1), ('X', 'y', 2), ('x', 'Y', 3), "
                     "('x', 'y', 4)");
    // The first call removes n=1, the first stored match; the second removes n=2, the 'X' row,
    // leaving 3 and 4.
    EXPECT_TRUE(data::deleteFirst(db(), "t", {{"a", "x"}, {"b", "y"}}));
    EXPECT_EQ(data::column(db(), "SELECT n FROM t ORDER BY rowid"), QStringList({"2", "3", "4"}));
    EXPECT_TRUE(data::deleteFirst(db(), "t", {{"a", "x"}, {"b", "y"}}));
    EXPECT_EQ(data::column(db(), "SELECT n FROM t ORDER BY rowid"), QStringList({"3", "4"}));
    EXPECT_FALSE(data::deleteFirst(db(), "t", {{"a", "z"}}));
    // An unknown column throws instead of returning false, and the check after it shows no row was
    // removed.
    EXPECT_THROW(data::deleteFirst(db(), "t", {{"no such", "x"}}), data::DbError);
    EXPECT_EQ(data::column(db(), "SELECT n FROM t ORDER BY rowid"), QStringList({"3", "4"}));
}

// Rows come back as they were stored, whatever their values and after an update;
// "the first row found" is the first stored; SQL kept as text (report templates)
// names the same order with STORED_ORDER, bare or behind an alias.
TEST_F(RowTest, StoredOrderIsTheOrderRowsWereStoredIn)
{
    data::exec(db(), "CREATE TABLE t (a TEXT, n INTEGER)");
    data::exec(db(), "INSERT INTO t VALUES ('c', 1), ('a', 2), ('b', 3), ('a', 4)");
    // An update changes a value but not the row's place: stored order still gives 1, 2, 3, 4.
    data::exec(db(), "UPDATE t SET a = 'z' WHERE n = 1");
    const auto numbers = [&](const QString& sql) { return data::column(db(), sql); };
    // storedOrder() yields an ORDER BY term for the stored order; storedOrder("x") qualifies it
    // with the table alias, and DESC reverses it.
    EXPECT_EQ(numbers("SELECT n FROM t ORDER BY " + data::storedOrder()),
              QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(numbers("SELECT x.n FROM t x ORDER BY " + data::storedOrder("x") + " DESC"),
              QStringList({"4", "3", "2", "1"}));

    // whereFirst limits the update to the first stored row matching the condition: only ('a', 2)
    // becomes 12, not ('a', 4). Without a condition, the first stored row ('z', 1) becomes 101.
    data::exec(db(), "UPDATE t SET n = n + 10" + data::whereFirst("t", "a = ?"), {"a"});
    data::exec(db(), "UPDATE t SET n = n + 100" + data::whereFirst("t"));
    EXPECT_EQ(numbers("SELECT n FROM t ORDER BY " + data::storedOrder()),
              QStringList({"101", "12", "3", "4"}));

    // withStoredOrder replaces the STORED_ORDER word in SQL text, bare or after an alias. In the
    // third case the quoted 'STORED_ORDERS' stays text: ordered by a (a, a, b, z), then by stored
    // order, it gives 12, 4, 3, 101.
    const struct
    {
        const char* sql;
        QStringList expected;
    } cases[] = {
        {"SELECT n FROM t ORDER BY STORED_ORDER", {"101", "12", "3", "4"}},
        {"SELECT p.n FROM t p WHERE p.a = 'a' ORDER BY p.STORED_ORDER DESC LIMIT 1", {"4"}},
        {"SELECT n FROM t WHERE a <> 'STORED_ORDERS' ORDER BY a, STORED_ORDER",
         {"12", "4", "3", "101"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers(data::withStoredOrder(QString::fromUtf8(c.sql))), c.expected) << c.sql;
    // A longer name that merely contains the word is not rewritten.
    EXPECT_EQ(data::withStoredOrder("SELECT my_STORED_ORDER FROM t"),
              QStringLiteral("SELECT my_STORED_ORDER FROM t"));
}

TEST_F(RowTest, FindReportsAMissingRowAndUnknownColumnsThrow)
{
    // find returns an empty optional for a key that matches no row, rather than adding one.
    EXPECT_FALSE(data::Row::find(db(), QStringLiteral("project"),
                                 {{QStringLiteral("foc_sz_project_id"), QStringLiteral("none")}})
                     .has_value());
    data::Row row =
        data::Row::findOrAdd(db(), QStringLiteral("project"),
                             {{QStringLiteral("foc_sz_project_id"), QStringLiteral("x")}});
    // set rejects an unknown column with DbError, while value() gives an invalid QVariant for an
    // unknown name or an out-of-range position.
    EXPECT_THROW(row.set(QStringLiteral("no_such_column"), 1), data::DbError);
    EXPECT_FALSE(row.value(QStringLiteral("no_such_column")).isValid());
    EXPECT_FALSE(row.value(500).isValid());
}

TEST_F(RowTest, AFailedStoreThrowsWithTheDatabaseMessage)
{
    data::Row first =
        data::Row::findOrAdd(db(), QStringLiteral("project"),
                             {{QStringLiteral("foc_sz_project_id"), QStringLiteral("P1")}});
    first.store();
    // A second new row with the same identifier breaks the unique key.
    data::exec(db(), QStringLiteral("DELETE FROM project"));
    data::Row a =
        data::Row::findOrAdd(db(), QStringLiteral("project"),
                             {{QStringLiteral("foc_sz_project_id"), QStringLiteral("P2")}});
    // "p2" is not found because a has not been stored yet, so both rows are new. Storing b after a
    // then collides on the id, which ignores case.
    data::Row b =
        data::Row::findOrAdd(db(), QStringLiteral("project"),
                             {{QStringLiteral("foc_sz_project_id"), QStringLiteral("p2")}});
    a.store();
    try {
        b.store();
        FAIL() << "expected a unique-key failure";
    } catch (const data::DbError& e) {
        // The thrown error carries the database's own text, checked here for the word UNIQUE.
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive))
            << e.what();
    }
}

TEST_F(RowTest, TransactionRollsBackUnlessCommitted)
{
    {
        // Leaving the block without commit() rolls the insert back.
        data::Transaction tx(db());
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('a', 'b')"));
    }
    EXPECT_EQ(count(QStringLiteral("drk_labels")), 0);
    try {
        data::Transaction tx(db());
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('a', 'b')"));
        // This statement throws, so commit() is skipped and the transaction's destruction during
        // unwinding undoes the earlier insert as well.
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

// A transaction opened inside another on the same connection is a savepoint: its
// commit leaves the outcome to the outer one, its rollback undoes only its own rows.
TEST_F(RowTest, NestedTransactionsKeepOrUndoTheirOwnRows)
{
    // Writes one drk_labels row whose first column is the given text, so the kept rows show which
    // levels survived.
    const auto label = [this](const char* old) {
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES (?, 'x')"),
                   {QString::fromLatin1(old)});
    };
    // An inner commit keeps "inner" only if the outer level also commits; an inner rollback drops
    // just "inner"; an outer rollback drops everything.
    const struct
    {
        bool commitInner;
        bool commitOuter;
        QStringList kept;
    } cases[] = {
        {true, true, {"before", "inner", "after"}},
        {false, true, {"before", "after"}},
        {true, false, {}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        data::exec(db(), QStringLiteral("DELETE FROM drk_labels"));
        {
            data::Transaction outer(db());
            label("before");
            {
                data::Transaction inner(db());
                // openDepth counts the transactions currently open on this connection.
                EXPECT_EQ(data::Transaction::openDepth(db()), 2);
                label("inner");
                if (c.commitInner)
                    inner.commit();
            }
            EXPECT_EQ(data::Transaction::openDepth(db()), 1);
            label("after");
            if (c.commitOuter)
                outer.commit();
        }
        // Every case ends with the connection outside any transaction, whatever was committed.
        EXPECT_EQ(data::Transaction::openDepth(db()), 0);
        EXPECT_EQ(data::column(db(), QStringLiteral("SELECT drk_old_label FROM drk_labels ORDER BY "
                                                    "rowid")),
                  c.kept)
            << "inner " << c.commitInner << ", outer " << c.commitOuter;
    }
}

TEST_F(RowTest, ThreeLevelsAndAFailureInsideTheMiddleOne)
{
    {
        data::Transaction outer(db());
        data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('outer', 'x')"));
        try {
            // The middle level fails after its inner level committed into it, so its rollback
            // removes both 'middle' and 'inner' while 'outer' is still committed.
            data::Transaction middle(db());
            data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('middle', 'x')"));
            {
                data::Transaction inner(db());
                data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('inner', 'x')"));
                inner.commit();
            }
            data::exec(db(), QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
            middle.commit();
        } catch (const data::DbError&) {
        }
        outer.commit();
    }
    EXPECT_EQ(data::column(db(), QStringLiteral("SELECT drk_old_label FROM drk_labels")),
              QStringList{QStringLiteral("outer")});
    // The connection is out of every transaction: a new one begins and commits.
    data::Transaction again(db());
    data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('again', 'x')"));
    again.commit();
    // Two rows: 'outer' from before and 'again' from the new transaction.
    EXPECT_EQ(count(QStringLiteral("drk_labels")), 2);
}

TEST_F(RowTest, ATransactionCannotEndBeforeTheOneInsideItOrTwice)
{
    data::Transaction outer(db());
    data::exec(db(), QStringLiteral("INSERT INTO drk_labels VALUES ('a', 'b')"));
    {
        data::Transaction inner(db());
        // Ending an outer level while an inner one is open throws, and so does committing the same
        // level a second time; the outer level can still commit afterwards.
        EXPECT_THROW(outer.commit(), data::DbError);
        inner.commit();
        EXPECT_THROW(inner.commit(), data::DbError);
    }
    outer.commit();
    EXPECT_EQ(count(QStringLiteral("drk_labels")), 1);
}

// Another connection to the same file has transactions of its own.
TEST_F(RowTest, TransactionsOfTwoConnectionsDoNotNest)
{
    data::AccessClass other(m_t.context());
    other.Conopen();
    data::Transaction mine(db());
    // Depth is counted per connection: a transaction on db() leaves the other connection at 0, and
    // one begun there does not raise db()'s depth above 1.
    EXPECT_EQ(data::Transaction::openDepth(other.acn()), 0);
    {
        data::Transaction theirs(other.acn());
        EXPECT_EQ(data::Transaction::openDepth(other.acn()), 1);
        EXPECT_EQ(data::Transaction::openDepth(db()), 1);
    }
}

// A transaction takes the write lock when it begins: while another connection writes,
// beginning waits (here briefly) and then fails before anything is written, with a
// failure that reads as "another program is using the database".
TEST_F(RowTest, ATransactionTakesTheWriteLockWhenItBegins)
{
    data::Timeconnectionclass other(m_t.context());
    other.Conopen();
    // A short busy timeout, in milliseconds, makes the second connection give up quickly instead
    // of waiting long for the lock.
    data::exec(other.cn(), "PRAGMA busy_timeout = 20");
    {
        data::Transaction mine(db());
        // The insert inside mine holds the write lock while theirs tries to begin.
        data::exec(db(), "INSERT INTO drk_labels VALUES ('a', 'b')");
        try {
            data::Transaction theirs(other.cn());
            ADD_FAILURE() << "began while another connection held the write lock";
        } catch (const data::DbError& e) {
            // plainWords reduces the error text to plain words, whose beginning must say another
            // program holds the database.
            EXPECT_TRUE(data::plainWords(e.message()).startsWith("Another program is using"))
                << e.what();
        }
        // The failed begin leaves no open transaction on the other connection.
        EXPECT_EQ(data::Transaction::openDepth(other.cn()), 0);
        mine.commit();
    }
    // Once mine has committed the lock is free, so the other connection begins, writes and
    // commits; the count is 2.
    data::Transaction theirs(other.cn());
    data::exec(other.cn(), "INSERT INTO drk_labels VALUES ('c', 'd')");
    theirs.commit();
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM drk_labels").toInt(), 2);
}

TEST_F(RowTest, DistinctValuesComeInFirstAppearanceOrderIgnoringCase)
{
    // Removes the shipped task rows so only the values inserted here are listed.
    data::exec(db(), QStringLiteral("DELETE FROM tocsz_task_master"));
    for (const char* type : {"TP", "SDP", "tp", "ERP", "", "SDP"})
        data::exec(db(),
                   QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype) VALUES (?)"),
                   {QString::fromUtf8(type)});
    data::exec(db(),
               QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype) VALUES (NULL)"));
    // "tp" repeats "TP" and the first spelling is kept; the empty text and the NULL are left out,
    // giving TP, SDP, ERP.
    EXPECT_EQ(data::distinctValues(db(), QStringLiteral("tocsz_task_master"),
                                   QStringLiteral("foc_sz_prjtype")),
              QStringList({QStringLiteral("TP"), QStringLiteral("SDP"), QStringLiteral("ERP")}));
}

// Read a part at a time, the list is the one the database gives in one statement:
// each value once as the column compares them (ASCII letters without case, other
// letters exact), as first stored, blanks kept or left out, whatever the part size
// and however the values repeat across parts.
TEST_F(RowTest, DistinctValuesReadInPartsMatchTheWholeStatement)
{
    data::exec(db(), QStringLiteral("DELETE FROM tocsz_task_master"));
    // Fourteen values. After the first ERP is deleted, blanks skipped: TP, SDP, Éa, éa, "tP " (its
    // trailing space makes it differ), ERP, Zed. That is 7; with NULL and "" added it is 9.
    const QVariantList values{
        QStringLiteral("TP"),  QStringLiteral("SDP"), QStringLiteral("tp"), QVariant(),
        QStringLiteral("ERP"), QStringLiteral(""),    QStringLiteral("Éa"), QStringLiteral("éa"),
        QStringLiteral("sdp"), QStringLiteral("tP "), QVariant(),           QStringLiteral(""),
        QStringLiteral("ERP"), QStringLiteral("Zed")};
    for (const QVariant& v : values)
        data::exec(
            db(), QStringLiteral("INSERT INTO tocsz_task_master (foc_sz_prjtype) VALUES (?)"), {v});
    // A row deleted in the middle leaves a gap in the stored order.
    data::exec(db(), QStringLiteral("DELETE FROM tocsz_task_master WHERE foc_sz_prjtype = 'ERP' "
                                    "AND rowid = (SELECT MIN(rowid) FROM tocsz_task_master "
                                    "WHERE foc_sz_prjtype = 'ERP')"));
    const QString table = QStringLiteral("tocsz_task_master");
    const QString column = QStringLiteral("foc_sz_prjtype");
    for (const bool skipBlank : {true, false}) {
        const QStringList whole = data::distinctValues(db(), table, column, {}, {}, skipBlank);
        ASSERT_EQ(whole.size(), skipBlank ? 7 : 9) << whole.join('|').toStdString();
        // Part sizes from 1 to 100; 100 exceeds every total, so one call returns the whole list.
        for (const qsizetype part : {1, 2, 3, 5, 100}) {
            SCOPED_TRACE(testing::Message() << "skipBlank " << skipBlank << ", parts of " << part);
            data::DistinctReader reader(db(), table, column, skipBlank);
            QStringList read;
            while (!reader.atEnd()) {
                const QStringList more = reader.next(part);
                EXPECT_LE(more.size(), part);
                // A part shorter than requested must be the last one.
                if (more.size() < part)
                    EXPECT_TRUE(reader.atEnd());
                read += more;
            }
            EXPECT_EQ(read, whole);
            // Asking again after the end returns an empty part.
            EXPECT_TRUE(reader.next(part).isEmpty());
        }
    }
}

TEST_F(RowTest, StatementsOnAClosedConnectionOrWithBadSqlThrow)
{
    EXPECT_THROW(data::exec(db(), QStringLiteral("SELECT nonsense FROM nowhere")), data::DbError);
    // identifier throws for text that is not a plain name, so a statement cannot be smuggled in as
    // a table name.
    EXPECT_THROW(data::identifier(QStringLiteral("project; DROP TABLE project")), data::DbError);
    // After close(), any statement on the same connection throws instead of running.
    m_holder.close();
    EXPECT_THROW(data::exec(db(), QStringLiteral("SELECT 1")), data::DbError);
}

} // namespace
