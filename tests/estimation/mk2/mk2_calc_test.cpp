/*
 * Checks the Mk II helpers directly, with no database or widgets. It covers the TCAF from the
 * ratings, the index and effort that a summary gives under each rounding, where the first rating
 * above five is found, how the ten ETR slots fill and close up, the order of the transaction
 * checks, and the conversion of effort to equivalent function points. Worked numbers are traced in
 * the comments, so a changed weight or rounding shows up as one failing expectation.
 */
#include "base/numbers.h"
#include "estimation/common/productivity.h"
#include "estimation/mk2/mk2.h"

#include <gtest/gtest.h>

namespace {

// Builds a ratings table with every position set to the same rating, so the sum is the rating
// times the table size.
mk2::Ratings all(int rating)
{
    mk2::Ratings r;
    r.fill(rating);
    return r;
}

TEST(Mk2ScreenTcaf, IsTheBasePlusHalfAPercentPerRatingPointToThreeDecimals)
{
    // TCAF is 0.65 plus 0.005 per rating point. Twenty fives sum to 100, giving 1.15, and twenty
    // threes sum to 60, giving 0.95. A single 1 gives 0.655, so the third decimal must survive.
    EXPECT_DOUBLE_EQ(mk2::screenTcaf(all(0)), 0.65);
    EXPECT_DOUBLE_EQ(mk2::screenTcaf(all(5)), 1.15);
    EXPECT_DOUBLE_EQ(mk2::screenTcaf(all(3)), 0.95);
    mk2::Ratings one{};
    one[19] = 1;
    EXPECT_DOUBLE_EQ(mk2::screenTcaf(one), 0.655);
}

TEST(Mk2Summary, RoundsTheEffortAsEachCallerWants)
{
    // 0.65 × (2 × 1.66 + 10 × 0.58 + 5 × 0.26) = 6.773; × 0.7 = 4.7411.
    const mk2::Totals totals{2, 10, 5};
    // Totals are ETRs, input elements and output elements, in that order. The index prints to
    // three decimals in every mode. Summary rounds the effort to three decimals, Saved rounds it
    // to two, and Unrounded keeps 4.7411.
    const struct
    {
        mk2::EffortRounding rounding;
        double effort;
    } cases[] = {{mk2::EffortRounding::Summary, 4.741},
                 {mk2::EffortRounding::Unrounded, 6.773 * 0.7},
                 {mk2::EffortRounding::Saved, 4.74}};
    for (const auto& c : cases) {
        const mk2::Summary s = mk2::summary(totals, 0.65, 0.7, c.rounding);
        EXPECT_EQ(base::plainText(s.fpi), QStringLiteral("6.773"));
        EXPECT_NEAR(s.effort, c.effort, 1e-12) << int(c.rounding);
    }
    // Zero totals print as a bare 0, not as 0.000.
    EXPECT_EQ(base::plainText(mk2::summary({}, 0.65, 0.66, mk2::EffortRounding::Summary).fpi),
              QStringLiteral("0"));
}

TEST(Mk2Summary, SumsBeyondSixteenBitsStayExact)
{
    // 40 transactions of 999 output elements each: 39,960, past 32,767.
    const mk2::Summary s = mk2::summary({0, 0, 40 * 999}, 1.0, 1.0, mk2::EffortRounding::Saved);
    // With a TCAF of 1 the index is the raw weighted sum: 39,960 × 0.26 = 10,389.6.
    EXPECT_DOUBLE_EQ(s.fpi, 39960 * 0.26);
    // Five billion ETRs at 1.66 give about 8.3e9, a sum that needs more than 32 bits.
    const mk2::Summary big =
        mk2::summary({5'000'000'000LL, 0, 0}, 1.0, 1.0, mk2::EffortRounding::Unrounded);
    EXPECT_GT(big.fpi, 8e9);
}

TEST(Mk2Ratings, AreCheckedInTheTabsOwnOrderAndFiveIsValid)
{
    // Builds zeroed ratings with only the listed positions set.
    const auto with = [](std::initializer_list<std::pair<int, int>> set) {
        mk2::Ratings r{};
        for (auto [position, rating] : set)
            r[size_t(position)] = rating;
        return r;
    };
    // A rating of five is accepted. With all sixes, position 0 is reported, so the positions below
    // 14 come first, in table order.
    EXPECT_FALSE(mk2::firstRatingAboveFive(all(5)).has_value());
    EXPECT_EQ(mk2::firstRatingAboveFive(all(6)), 0);
    // Table positions: 14 other apps, 15 security, 16 training, 17 third parties,
    // 18 documentation, 19 user defined. The tab checks 15, 18, 19, 17, 16, 14.
    const struct
    {
        mk2::Ratings ratings;
        int first;
    } cases[] = {
        {with({{14, 6}, {18, 7}}), 18}, {with({{17, 9}, {19, 6}}), 19},
        {with({{16, 6}, {17, 6}}), 17}, {with({{13, 8}, {15, 6}}), 13},
        {with({{14, 6}, {16, 6}}), 16},
    };
    // Each case holds two ratings above five and expects the one the tab checks first: 18 beats
    // 14, 19 beats 17, 17 beats 16 and 16 beats 14. 13 beats 15 because the first fourteen
    // positions come before the tab's own order.
    for (const auto& c : cases)
        EXPECT_EQ(mk2::firstRatingAboveFive(c.ratings), c.first) << c.first;
}

TEST(Mk2EtrSlots, FillTheFirstFreeSlotUpToTen)
{
    mk2::EtrSlots slots;
    // A name made only of blanks is refused and takes no slot.
    EXPECT_EQ(slots.add(QStringLiteral("   ")), mk2::EtrSlots::Added::Blank);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(slots.add(QStringLiteral("E%1").arg(i)), mk2::EtrSlots::Added::Yes);
    EXPECT_EQ(slots.add(QStringLiteral("Eleventh")), mk2::EtrSlots::Added::Full);
    EXPECT_EQ(slots.used(), 10);
    EXPECT_EQ(slots.slots()[9], QStringLiteral("E10"));
    slots.clear();
    EXPECT_EQ(slots.used(), 0);
    // Names are not deduplicated, so each add takes a new slot.
    slots.add(QStringLiteral("O'Brien"));
    slots.add(QStringLiteral("O'Brien"));
    EXPECT_EQ(slots.used(), 2) << "the same name twice is two references";
}

TEST(Mk2EtrSlots, DeletingClosesTheGapAndKeepsTheOrder)
{
    mk2::EtrSlots slots;
    for (const char* n : {"Customer", "Order", "Invoice"})
        slots.add(QString::fromLatin1(n));
    // Removing a name shifts the later names down one slot, so Invoice moves to slot 1 and the
    // next add lands at index 2.
    EXPECT_TRUE(slots.remove(QStringLiteral("Order")));
    EXPECT_EQ(slots.slots()[0], QStringLiteral("Customer"));
    EXPECT_EQ(slots.slots()[1], QStringLiteral("Invoice"));
    EXPECT_TRUE(slots.slots()[2].isEmpty());
    EXPECT_FALSE(slots.remove(QStringLiteral("order"))) << "an exact name";
    EXPECT_EQ(slots.add(QStringLiteral("Payment")), mk2::EtrSlots::Added::Yes);
    EXPECT_EQ(slots.slots()[2], QStringLiteral("Payment"));

    // Stored columns keep their slot numbers, gaps included.
    mk2::EtrSlots::Slots stored;
    stored[0] = QStringLiteral("A");
    stored[3] = QStringLiteral("D");
    // load keeps each name at its stored index instead of packing the names, and used counts only
    // the non-empty slots.
    slots.load(stored);
    EXPECT_EQ(slots.used(), 2);
    EXPECT_EQ(slots.slots()[3], QStringLiteral("D"));
}

TEST(Mk2Transaction, ChecksComeInTheirOrder)
{
    using F = mk2::TransactionFault;
    const struct
    {
        const char* name;
        int etrs;
        const char* inputs;
        const char* outputs;
        F fault;
    } cases[] = {
        {"", 0, "", "", F::NoName},
        {"Order", 0, "", "", F::NoEtrs},
        {"Order", 1, "", "", F::NoOutputDets},
        {"Order", 1, "", "5", F::NoInputDets},
        {"Order", 1, "1000", "1000", F::OutputDetsAbove999},
        {"Order", 1, "1000", "999", F::InputDetsAbove999},
        {"Order", 1, "10", "99999", F::OutputDetsAbove999},
        {"Order", 1, "999", "00999", F::None},
        {"Order", 1, "0", "0", F::None},
    };
    // Each case leaves the earlier checks satisfied, so the order is: name, ETR count, blank
    // output, blank input, output above 999, input above 999. Leading zeros are read as a number,
    // and zero elements pass; only a blank box is refused.
    for (const auto& c : cases)
        EXPECT_EQ(mk2::checkTransaction(QString::fromLatin1(c.name), c.etrs,
                                        QString::fromLatin1(c.inputs),
                                        QString::fromLatin1(c.outputs)),
                  c.fault)
            << c.name << "/" << c.etrs << "/" << c.inputs << "/" << c.outputs;
    EXPECT_EQ(mk2::faultMessage(F::OutputDetsAbove999),
              QStringLiteral("Output DET quantity can not be greater than 999"));
}

TEST(EquivalentFunctionPoints, ConvertTheEffortToPersonDaysFirst)
{
    using estimation::Unit;
    // Person hours are divided by eight to give person days, then by the days per point: 80 / 8 /
    // 0.5 = 20. The result is rounded to two decimals, so 10 / 3 gives 3.33.
    EXPECT_EQ(estimation::equivalentFp(80, Unit::PersonHours, 0.5), 20.0);
    EXPECT_EQ(estimation::equivalentFp(80, Unit::PersonDays, 0.5), 160.0);
    EXPECT_EQ(estimation::equivalentFp(10, Unit::PersonDays, 3), 3.33);
    // A zero or negative days-per-point value yields no value instead of a division.
    for (double none : {0.0, -1.0})
        EXPECT_FALSE(estimation::equivalentFp(80, Unit::PersonDays, none).has_value())
            << "no divisor: " << none;
}

} // namespace
