#include "estimation/ucp/ucp_factors.h"
#include "refdata/ucwts_store.h"
#include "refdata/use_case_factors_screen.h"
#include "refdata_fixture.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

class UseCaseFactorsTest : public RefdataTest
{
protected:
    refdata::UseCaseFactorsScreen* screen = nullptr;

    void openScreen() { screen = open<refdata::UseCaseFactorsScreen>(); }
    QTreeWidget* factlist() { return screen->findChild<QTreeWidget*>("factlist"); }
    QLineEdit* factor() { return screen->findChild<QLineEdit*>("txt_factor"); }
    QLineEdit* weight() { return screen->findChild<QLineEdit*>("txt_wt"); }
    void save(const QString& description, const QString& w)
    {
        factor()->setText(description);
        weight()->setText(w);
        screen->findChild<QToolButton*>("cmd_save")->click();
    }
    // Description and weight of a factor as stored.
    QStringList stored(const QString& textColumn, const QString& weightColumn)
    {
        QSqlQuery q =
            data::exec(db(), "SELECT " + textColumn + ", " + weightColumn + " FROM tocsz_ucwts");
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()} : QStringList{};
    }
    QStringList allStored()
    {
        QSqlQuery q = data::exec(db(), "SELECT * FROM tocsz_ucwts");
        QStringList out;
        if (q.next())
            for (int i = 0; i < 42; ++i)
                out << q.value(i).toString();
        return out;
    }
};

// The list shows the 21 factors of the shipped row, numbered, with their weights as
// plain number text.
TEST_P(UseCaseFactorsTest, ListsTheTwentyOneShippedFactors)
{
    openScreen();
    EXPECT_EQ(screen->windowTitle(), "Maintain TCF & ECF for Use Case Points ");
    EXPECT_EQ(screen->objectName(), "frm_ucwts");
    EXPECT_EQ(factlist()->toolTip(), "Double Click on Row to edit values");
    EXPECT_EQ(screen->findChild<QToolButton*>("cmd_save")->toolTip(), "Save Modifications");
    ASSERT_EQ(factlist()->topLevelItemCount(), 21);
    QStringList ids, descriptions;
    for (const auto& f : ucp::kTechnicalFactors)
        ids << f.id, descriptions << f.description;
    for (const auto& f : ucp::kEnvironmentalFactors)
        ids << f.id, descriptions << f.description;
    EXPECT_EQ(columnTexts(factlist(), 1), ids);
    EXPECT_EQ(columnTexts(factlist(), 2), descriptions);
    EXPECT_EQ(columnTexts(factlist(), 3),
              QStringList({"2", "1", "1",   "1",   "1", "0.5", "0.5", "2", "1",  "1", "1",
                           "1", "1", "1.5", "0.5", "1", "0.5", "1",   "2", "-1", "-1"}));
    EXPECT_EQ(columnTexts(factlist(), 0).first(), "1");
    EXPECT_EQ(columnTexts(factlist(), 0).last(), "21");
}

// A double-click opens a factor (its description trimmed); Save writes the description
// as typed and the weight as a number to that factor's columns, empties the boxes and
// lists the new values.
TEST_P(UseCaseFactorsTest, SaveWritesTheFactorOpenedForEditing)
{
    data::exec(db(), "UPDATE tocsz_ucwts SET ucwts_ef3 = '  Padded  '");
    openScreen();
    doubleClick(factlist(), 15);
    EXPECT_EQ(factor()->text(), "Padded");
    EXPECT_EQ(weight()->text(), "1");
    doubleClick(factlist(), 1);
    EXPECT_EQ(factor()->text(), "Response Adjectives");
    save("  Customer's data", "9");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored("ucwts_tf2", "ucwts_tw2"), QStringList({"  Customer's data", "9"}));
    EXPECT_EQ(stored("ucwts_ef2", "ucwts_ew2"), QStringList({"Application Experience", "0.5"}));
    EXPECT_TRUE(factor()->text().isEmpty());
    EXPECT_TRUE(weight()->text().isEmpty());
    EXPECT_EQ(factlist()->topLevelItem(1)->text(2), "  Customer's data");
    EXPECT_EQ(factlist()->topLevelItem(1)->text(3), "9");

    // The factor stays opened after the save: the next one writes to it again.
    save("Response", "0.001");
    EXPECT_EQ(stored("ucwts_tf2", "ucwts_tw2"), QStringList({"Response", "0.001"}));

    // A stored negative weight passes, unchanged or edited.
    doubleClick(factlist(), 19);
    EXPECT_EQ(weight()->text(), "-1");
    screen->findChild<QToolButton*>("cmd_save")->click();
    EXPECT_EQ(stored("ucwts_ef7", "ucwts_ew7"), QStringList({"Part Time Workers", "-1"}));
    doubleClick(factlist(), 19);
    save("Part Time Workers", "-15");
    EXPECT_EQ(stored("ucwts_ef7", "ucwts_ew7"), QStringList({"Part Time Workers", "-15"}));
    EXPECT_TRUE(messages().isEmpty());
}

// Weights that read as 0 or exceed 9 are refused, with nothing written and the focus
// on the weight box.
TEST_P(UseCaseFactorsTest, RefusesZeroAndVeryHighWeights)
{
    openScreen();
    doubleClick(factlist(), 0);
    const QStringList before = allStored();
    const struct
    {
        const char* weight;
        const char* message;
    } cases[] = {
        {"0", "Factor Weight contains invalid characters "},
        {"0.0", "Factor Weight contains invalid characters "},
        {".", "Factor Weight contains invalid characters "},
        {"00", "Factor Weight contains invalid characters "},
        {"9.5", "Weight seems to be very high - please check"},
        {"10", "Weight seems to be very high - please check"},
    };
    for (const auto& c : cases) {
        m_t.recorder().clear();
        save("Distributed", c.weight);
        EXPECT_EQ(messages(), QStringList{c.message}) << c.weight;
        EXPECT_TRUE(weight()->hasFocus());
        EXPECT_EQ(factor()->text(), "Distributed");
    }
    EXPECT_EQ(allStored(), before);
}

// Empty boxes are filled from the factor that will be written, not from a row
// selected since: T2 keeps its own text and weight, E7 is untouched.
TEST_P(UseCaseFactorsTest, EmptyBoxesTakeTheOpenedFactorNotTheSelectedRow)
{
    openScreen();
    const QStringList before = allStored();
    doubleClick(factlist(), 1);
    factlist()->setCurrentItem(factlist()->topLevelItem(19));
    save("", "");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(allStored(), before);
    // Only the weight empty: the typed description goes with T2's own weight.
    factlist()->setCurrentItem(factlist()->topLevelItem(19));
    save("Responsive", "");
    EXPECT_EQ(stored("ucwts_tf2", "ucwts_tw2"), QStringList({"Responsive", "1"}));
    EXPECT_EQ(stored("ucwts_ef7", "ucwts_ew7"), QStringList({"Part Time Workers", "-1"}));
}

// Before any double-click nothing is written: an empty weight with nothing selected
// reads 0 and is refused; with a row selected it passes and only empties the boxes.
TEST_P(UseCaseFactorsTest, NothingIsWrittenBeforeAFactorIsOpened)
{
    openScreen();
    const QStringList before = allStored();
    factlist()->setCurrentItem(nullptr);
    save("Something", "");
    EXPECT_EQ(messages(), QStringList{"Factor Weight contains invalid characters "});
    m_t.recorder().clear();
    factlist()->setCurrentItem(factlist()->topLevelItem(3));
    save("", "");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(weight()->text().isEmpty());
    save("Other", "3");
    EXPECT_EQ(allStored(), before);
}

// Typing: the weight takes digits and one point, up to 5 characters; the description
// stops at 35 characters.
TEST_P(UseCaseFactorsTest, TypingIsFilteredAndLimited)
{
    openScreen();
    weight()->setFocus();
    QTest::keyClicks(weight(), "-1.2.3a45678");
    EXPECT_EQ(weight()->text(), "1.234");
    factor()->setFocus();
    QTest::keyClicks(factor(), QString(40, u'x'));
    EXPECT_EQ(factor()->text(), QString(35, u'x'));
}

// Without a factor row the list is empty and Save writes nothing (the database tool
// adds the row to such a file when it is next brought up to date).
TEST_P(UseCaseFactorsTest, WithoutTheRowTheListIsEmptyAndNothingIsAdded)
{
    data::exec(db(), "DELETE FROM tocsz_ucwts");
    openScreen();
    EXPECT_EQ(factlist()->topLevelItemCount(), 0);
    save("X", "2");
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM tocsz_ucwts").toInt(), 0);
    EXPECT_FALSE(refdata::UcwtsStore(db()).write("T1", "X", 2));
    EXPECT_TRUE(messages().isEmpty());
}

TEST(UcwtsStore, FactorIdsMapToTheirOwnColumnsOnly)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    refdata::UcwtsStore store(cn.cn());
    for (const char* bad : {"T0", "T14", "E9", "X1", "t1", "E", ""})
        EXPECT_FALSE(store.write(bad, "x", 1)) << bad;
    EXPECT_TRUE(store.write("E8", "Language", 2.5));
    EXPECT_TRUE(store.write("T13", "Training", 3));
    const auto factors = store.factors();
    ASSERT_TRUE(factors);
    ASSERT_EQ(factors->size(), 21);
    EXPECT_EQ(factors->at(12).id, "T13");
    EXPECT_EQ(factors->at(12).description, "Training");
    EXPECT_EQ(factors->at(20).id, "E8");
    EXPECT_EQ(factors->at(20).weight.toDouble(), 2.5);
    EXPECT_EQ(factors->at(19).description, "Part Time Workers");
}

INSTANTIATE_TEST_SUITE_P(Engines, UseCaseFactorsTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
