#include "base/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ValCase
{
    const char* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumericPart)
{
    const ValCase cases[] = {
        {"12abc", 12}, {"", 0},          {"abc", 0},   {"1.2.3", 1.2}, {"  42", 42},
        {"\t7x", 7},   {"-3.5kg", -3.5}, {"+8", 8},    {".5", 0.5},    {"5.", 5},
        {"1e3", 1000}, {"2E-1", 0.2},    {"3e", 3},    {"3e+", 3},     {"-", 0},
        {".", 0},      {"12 34", 12},    {"0099", 99}, {"1,5", 1},     {"  ", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(base::val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(IsNumeric, AcceptsOnlyACompleteDecimalNumber)
{
    const struct
    {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true}, {" 12 ", true},   {"-1.5", true},   {".5", true},
        {"5.", true}, {"2e3", true},    {"+7", true},     {"", false},
        {".", false}, {"1.2.3", false}, {"12abc", false}, {"abc", false},
        {"-", false}, {"1 2", false},   {"   ", false},   {"1e", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::isNumeric(QString::fromUtf8(c.text)), c.numeric) << c.text;
}

TEST(RoundHalfEven, TakesHalvesToTheEvenNeighbour)
{
    const struct
    {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},      {4.5, 0, 4},      {0.125, 2, 0.12},
        {0.135, 2, 0.14}, {-2.5, 0, -2},    {-3.5, 0, -4},    {2.51, 0, 3},
        {2.49, 0, 2},     {0.5, 0, 0},      {1.5, 0, 2},      {0.4, 0, 0},
        {0.6, 0, 1},      {999.5, 0, 1000}, {9.995, 2, 10},   {1234.5678, 2, 1234.57},
        {0.004, 2, 0},    {0.005, 2, 0},    {0.015, 2, 0.02}, {12345, -2, 12300},
        {1e-9, 2, 0},     {7, 2, 7},        {0, 2, 0},        {747.916666666667, 2, 747.92},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(base::roundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

TEST(RoundHalfEven, DecidesOnTheValueAsItsTextShowsIt)
{
    // 90 * 0.35 is a hair below 31.5 as a double, but shows (and rounds) as 31.5.
    const double product = 90 * 0.35;
    ASSERT_LT(product, 31.5);
    EXPECT_EQ(base::plainText(product), QStringLiteral("31.5"));
    EXPECT_DOUBLE_EQ(base::roundHalfEven(product, 0), 32);
    EXPECT_EQ(base::toWhole(product), 32);
    EXPECT_EQ(base::toWhole(2.5), 2);
    EXPECT_EQ(base::toWhole(-0.5), 0);
}

// Values beyond long long are held at its ends, never converted with undefined
// behaviour (a pasted 1e30 once came out as the most negative number).
TEST(Numbers, WholeNumbersBeyondTheRangeStopAtItsEnds)
{
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    const struct
    {
        double value;
        long long whole;
        bool fits;
    } cases[] = {
        {1e30, kMax, false},
        {-1e30, kMin, false},
        {9223372036854775808.0, kMax, false}, // 2^63
        {-9223372036854775808.0, kMin, false},
        {9223372036854774784.0, 9223372036854774784LL, true}, // the last double below 2^63
        {std::numeric_limits<double>::infinity(), kMax, false},
        {-std::numeric_limits<double>::infinity(), kMin, false},
        {std::numeric_limits<double>::quiet_NaN(), 0, false},
        {999999.5, 1000000, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::toWhole(c.value), c.whole) << c.value;
        EXPECT_EQ(base::fitsWhole(c.value), c.fits) << c.value;
    }
}

TEST(PlainText, ShowsUpTo15SignificantDigitsWithoutTrailingZeros)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {100 * 1.07, "107"},
        {0.1 + 0.2, "0.3"},
        {0, "0"},
        {-0.0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {-3.5, "-3.5"},
        {125, "125"},
        {1e15, "1000000000000000"},
        {1.5e-5, "0.000015"},
        {123456789.123, "123456789.123"},
        {0.66, "0.66"},
        {2.0 / 3, "0.666666666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::plainText(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(PlainTextSingle, ShowsUpTo7SignificantDigits)
{
    EXPECT_EQ(base::plainTextSingle(1.0f / 3), QStringLiteral("0.3333333"));
    EXPECT_EQ(base::plainTextSingle(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(base::plainTextSingle(1234567.8f), QStringLiteral("1234568"));
    EXPECT_EQ(base::plainTextSingle(2.5f), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(base::singleAsShown(6.773f), 6.773);
    EXPECT_DOUBLE_EQ(base::singleAsShown(1.07f), 1.07);
}

// The "#####.00" form of amounts in the cost lists and the cost item boxes.
TEST(AmountText, ShowsTwoDecimalsWithoutALeadingZero)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {30300, "30300.00"},
        {12.125, "12.12"}, // halves to even
        {12.135, "12.14"},
        {90 * 0.35, "31.50"}, // the value as shown, not the double below it
        {0.5, ".50"},
        {0, ".00"},
        {-0.001, ".00"}, // no minus sign before a zero amount
        {-2.5, "-2.50"},
        {-0.25, "-.25"},
        {99999, "99999.00"},
        {1234567.891, "1234567.89"}, // more digits than the five places
        {0.004, ".00"},
        {0.006, ".01"},
        {1e15, "1000000000000000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::amountText(c.value), QString::fromUtf8(c.text)) << c.text;
}

} // namespace

#include "support/locale_scope.h"

#include <QStringList>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Under a decimal-comma C locale (the one QApplication takes from LANG), number text
// is still read and written with a point: strtod and printf once read "12.5" as 12
// and wrote 28.66 as "2,.866".
class NumbersUnderLocale : public ::testing::TestWithParam<const char*>
{
};

TEST_P(NumbersUnderLocale, TextIsTheSameAsUnderTheCLocale)
{
    VELTRANO_ENTER_LOCALE(scope, GetParam());
    // The locale really is in force: the C library writes a decimal comma.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    ASSERT_STREQ(buf, "2,5");

    EXPECT_DOUBLE_EQ(base::val(u"12.5"), 12.5);
    EXPECT_DOUBLE_EQ(base::val(u"-0.66e1"), -6.6);
    EXPECT_DOUBLE_EQ(base::val(u"1,5"), 1); // a comma still ends the number in stored text
    EXPECT_DOUBLE_EQ(base::roundHalfEven(31.5, 0), 32);
    EXPECT_DOUBLE_EQ(base::roundHalfEven(28.655, 2), 28.66);
    EXPECT_EQ(base::plainText(28.66), QStringLiteral("28.66"));
    EXPECT_EQ(base::plainText(0.66), QStringLiteral("0.66"));
    EXPECT_EQ(base::plainTextSingle(6.773f), QStringLiteral("6.773"));
    EXPECT_EQ(base::amountText(1234.5), QStringLiteral("1234.50"));
    EXPECT_DOUBLE_EQ(base::singleAsShown(1.07f), 1.07);
    EXPECT_TRUE(base::isNumeric(u"2.75"));
    EXPECT_EQ(base::toWhole(2.5), 2);
}

INSTANTIATE_TEST_SUITE_P(DecimalComma, NumbersUnderLocale,
                         ::testing::ValuesIn(testsupport::kDecimalCommaLocales));

// The text of any finite double reads back as a finite double within the rounding of
// its 15 significant digits, at the ends of the range too (the largest negative
// double once came back as 0).
TEST(PlainText, ReadsBackWithinItsRounding)
{
    const double edges[] = {DBL_MAX,
                            -DBL_MAX,
                            DBL_MIN,
                            -DBL_MIN,
                            1.797693134862315e308,
                            9.999999999999999e307,
                            1e308,
                            1e-300,
                            123456789012345678.0,
                            5e-324}; // the smallest subnormal
    for (double x : edges) {
        const double back = base::val(base::plainText(x));
        EXPECT_TRUE(std::isfinite(back)) << x;
        if (std::fabs(x) >= DBL_MIN) {
            EXPECT_LE(std::fabs(back - x), std::fabs(x) * 1e-14) << x;
        } else {
            EXPECT_LE(std::fabs(back - x), 1e-320) << x; // subnormals keep few digits
        }
    }
    EXPECT_EQ(base::plainText(-DBL_MAX).size(), 310); // sign and 309 digits, no exponent

    std::mt19937_64 random(20261214);
    int tried = 0;
    while (tried < 20000) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x) || std::fabs(x) < DBL_MIN)
            continue;
        ++tried;
        const double back = base::val(base::plainText(x));
        ASSERT_TRUE(std::isfinite(back)) << x;
        ASSERT_LE(std::fabs(back - x), std::fabs(x) * 1e-14) << x;
    }
}

} // namespace
