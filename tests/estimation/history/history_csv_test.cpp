#include "estimation/history/history_csv.h"

#include <gtest/gtest.h>

namespace {

using namespace history;

const QStringList kTechniques{QStringLiteral("Function Points"), QStringLiteral("COCOMO-I")};
const QString kHeader = QStringLiteral(
    "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");

TEST(HistoryFile, ReadsEveryFieldAndConvertsTheEffort)
{
    const ParsedHistory parsed = parseHistory(
        kHeader + QStringLiteral("H1,\"Loans, phase 2\",function points,120,120,960,"
                                 "person-hours,2025-06-30\r\n"
                                 "\n"
                                 "H2,Pump,COCOMO-I,12.5,,3,Person-Months,2024-01-15\n"
                                 "H3,Desk,Function Points,80,,40.5,person-days,2023-12-01\n"),
        kTechniques);
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    ASSERT_EQ(parsed.rows.size(), 3);
    const HistoryRow& a = parsed.rows[0];
    EXPECT_EQ(a.line, 2);
    EXPECT_EQ(a.id, QStringLiteral("H1"));
    EXPECT_EQ(a.name, QStringLiteral("Loans, phase 2"));
    EXPECT_EQ(a.technique, QStringLiteral("Function Points")); // as stored
    EXPECT_DOUBLE_EQ(a.size, 120);
    EXPECT_EQ(a.equivalentFp, 120.0);
    EXPECT_DOUBLE_EQ(a.actual.personDays(), 120); // 960 h at 8 h a day
    EXPECT_EQ(a.completedOn, QDate(2025, 6, 30));
    const HistoryRow& b = parsed.rows[1];
    EXPECT_EQ(b.line, 4); // the empty line 3 still counts
    EXPECT_FALSE(b.equivalentFp);
    EXPECT_NEAR(b.actual.personDays(), 3 * 2000.0 / 12 / 8, 1e-12); // 62.5
    EXPECT_DOUBLE_EQ(parsed.rows[2].actual.personDays(), 40.5);
}

TEST(HistoryFile, RefusesTheFileAtItsFirstBadLine)
{
    const QString good = QStringLiteral("G1,Good,COCOMO-I,10,,5,person-months,2024-01-01\n");
    const struct
    {
        QString body;
        QString error;
    } cases[] = {
        {QStringLiteral("B1,Bad,COCOMO-I,10,,5,person-months\n"),
         QStringLiteral("line 3: 8 columns expected, found 7")},
        {QStringLiteral(",Bad,COCOMO-I,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the identifier is missing")},
        {QStringLiteral("B1,,COCOMO-I,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the name is missing")},
        {QStringLiteral("B1,Bad,Guesswork,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: unknown technique \"Guesswork\"")},
        {QStringLiteral("B1,Bad,COCOMO-I,-10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the size must be above 0, not -10")},
        {QStringLiteral("B1,Bad,COCOMO-I,0,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the size must be above 0, not 0")},
        {QStringLiteral("B1,Bad,COCOMO-I,ten,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the size \"ten\" is not a number")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,-1,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the equivalent FP \"-1\" is not a number of 0 or more")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,0,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the actual effort \"0\" is not a number above 0")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,5,person-weeks,2024-01-01\n"),
         QStringLiteral("line 3: unknown effort unit \"person-weeks\" (person-hours, "
                        "person-days or person-months)")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,5,person-months,2024-02-30\n"),
         QStringLiteral("line 3: the completion date \"2024-02-30\" is not a date YYYY-MM-DD")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,5,person-months,1/2/2024\n"),
         QStringLiteral("line 3: the completion date \"1/2/2024\" is not a date YYYY-MM-DD")},
        {QStringLiteral("g1,Again,COCOMO-I,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the identifier g1 is already on line 2")},
        {QStringLiteral("B1,GOOD,COCOMO-I,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the name GOOD is already on line 2")},
        // Texts no screen could show in whole.
        {QString(51, QLatin1Char('I')) +
             QStringLiteral(",Bad,COCOMO-I,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the identifier has 51 characters, at most 50 are allowed")},
        {QStringLiteral("B1,") + QString(10000, QLatin1Char('N')) +
             QStringLiteral(",COCOMO-I,10,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the name has 10000 characters, at most 50 are allowed")},
        // Figures no software project has: their ratios would be infinite or zero.
        {QStringLiteral("B1,Bad,COCOMO-I,1e-300,,1e300,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the size 1e-300 is outside the plausible range of 0.01 to "
                        "100000000")},
        {QStringLiteral("B1,Bad,COCOMO-I,1e9,,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the size 1e9 is outside the plausible range of 0.01 to "
                        "100000000")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,1e300,5,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the equivalent FP 1e300 is above the plausible most of "
                        "10000000")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,1e300,person-months,2024-01-01\n"),
         QStringLiteral("line 3: the actual effort 1e300 person-months is outside the plausible "
                        "range of 1 person-hour to 1000000 person-days")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,0.5,person-hours,2024-01-01\n"),
         QStringLiteral("line 3: the actual effort 0.5 person-hours is outside the plausible "
                        "range of 1 person-hour to 1000000 person-days")},
        {QStringLiteral("B1,Bad,COCOMO-I,10,,1e400,person-days,2024-01-01\n"),
         QStringLiteral("line 3: the actual effort \"1e400\" is not a number above 0")},
    };
    for (const auto& c : cases) {
        // The bad line comes after a good one and before another: nothing is returned.
        const ParsedHistory parsed =
            parseHistory(kHeader + good + c.body +
                             QStringLiteral("G9,Last,COCOMO-I,1,,1,person-days,2024-01-01\n"),
                         kTechniques);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_TRUE(parsed.rows.isEmpty()) << c.error.toStdString();
    }
}

TEST(HistoryFile, TheHeaderMustNameTheColumns)
{
    EXPECT_EQ(parseHistory(QStringLiteral("id,name\n"), kTechniques).error,
              QStringLiteral("line 1: the header must be identifier,name,technique,size,"
                             "equivalent_fp,actual_effort,effort_unit,completed_on"));
    EXPECT_FALSE(parseHistory(QString(), kTechniques).error.isEmpty());
    // Letter case, blanks and a byte-order mark are no fault.
    const ParsedHistory bom = parseHistory(
        QChar(0xFEFF) + kHeader.toUpper().replace(u',', QStringLiteral(" , ")), kTechniques);
    EXPECT_TRUE(bom.error.isEmpty());
    EXPECT_TRUE(bom.rows.isEmpty());
}

TEST(HistoryFile, FieldsRoundTripThroughTheirCsvForm)
{
    for (const QString& value : {QStringLiteral("plain"), QStringLiteral("a, b"),
                                 QStringLiteral("say \"hi\""), QString()}) {
        const QStringList fields =
            splitCsvLine(csvField(value) + u',' + csvField(QStringLiteral("x")));
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0], value);
    }
}

} // namespace
