/*
 * Tests the reader for files of past projects. parseHistory takes the CSV text, the known
 * technique names and today's date. It returns either all rows or an error that names the first
 * bad line, and that error leaves the row list empty. Columns are matched by header name. COCOMO-I
 * rows may add a mode and cost driver ratings. decodeUtf8 guards the bytes before parsing, and
 * csvField with splitCsvLine must undo each other.
 */
#include "estimation/history/history_csv.h"

#include <gtest/gtest.h>

namespace {

using namespace history;

// A row's technique is matched against these names regardless of letter case and is stored in this
// spelling.
const QStringList kTechniques{QStringLiteral("Function Points"), QStringLiteral("COCOMO-I")};
// A fixed "today" keeps the check against future completion dates independent of the clock.
const QDate kToday(2026, 3, 15);

// The eight standard columns. Tests append data rows to this header, or extra columns to its
// trimmed form.
const QString kHeader = QStringLiteral(
    "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");

TEST(HistoryFile, ReadsEveryFieldAndConvertsTheEffort)
{
    // The input mixes CRLF and LF line ends, a blank line, a quoted name holding a comma, a
    // lower-case technique, an empty equivalent_fp and effort units in different letter cases.
    const ParsedHistory parsed = parseHistory(
        kHeader + QStringLiteral("H1,\"Loans, phase 2\",function points,120,120,960,"
                                 "person-hours,2025-06-30\r\n"
                                 "\n"
                                 "H2,Pump,COCOMO-I,12.5,,3,Person-Months,2024-01-15\n"
                                 "H3,Desk,Function Points,80,,40.5,person-days,2023-12-01\n"),
        kTechniques, kToday);
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    ASSERT_EQ(parsed.rows.size(), 3);
    const HistoryRow& a = parsed.rows[0];
    EXPECT_EQ(a.line, 2);
    EXPECT_EQ(a.id, QStringLiteral("H1"));
    EXPECT_EQ(a.name, QStringLiteral("Loans, phase 2"));
    EXPECT_EQ(a.technique, QStringLiteral("Function Points")); // as stored
    EXPECT_DOUBLE_EQ(a.size, 120);
    // equivalentFp is optional, so it is compared as an optional holding 120.
    EXPECT_EQ(a.equivalentFp, 120.0);
    // Efforts are kept in person-days, so 960 person-hours at 8 hours a day gives 120.
    EXPECT_DOUBLE_EQ(a.actual.personDays(), 120); // 960 h at 8 h a day
    EXPECT_EQ(a.completedOn, QDate(2025, 6, 30));
    const HistoryRow& b = parsed.rows[1];
    EXPECT_EQ(b.line, 4); // the empty line 3 still counts
    EXPECT_FALSE(b.equivalentFp);
    // Person-months count as 2000 / 12 hours each: 3 × 166.67 h = 500 h, which is 62.5 days.
    // EXPECT_NEAR allows for the rounding of the divisions.
    EXPECT_NEAR(b.actual.personDays(), 3 * 2000.0 / 12 / 8, 1e-12); // 62.5
    EXPECT_DOUBLE_EQ(parsed.rows[2].actual.personDays(), 40.5);
}

TEST(HistoryFile, RefusesTheFileAtItsFirstBadLine)
{
    const QString good = QStringLiteral("G1,Good,COCOMO-I,10,,5,person-months,2024-01-01\n");
    // Each bad body is paired with its exact error. Duplicates are found regardless of letter case
    // (g1 against G1, GOOD against Good), and the message quotes the later spelling. Texts are
    // limited to 50 characters. Figures must be plausible: a size from 0.01 to 100000000, an
    // equivalent FP up to 10000000, and an effort from 1 person-hour to 1000000 person-days. 1e400
    // does not fit a double, so it is reported as not a number above 0. For 1e-300 with 1e300, the
    // size fault is reported rather than the effort fault.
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
    // A trailing good row follows each bad one, so the empty row list shows that one bad line
    // discards the good rows on both sides of it.
    for (const auto& c : cases) {
        // The bad line comes after a good one and before another: nothing is returned.
        const ParsedHistory parsed =
            parseHistory(kHeader + good + c.body +
                             QStringLiteral("G9,Last,COCOMO-I,1,,1,person-days,2024-01-01\n"),
                         kTechniques, kToday);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_TRUE(parsed.rows.isEmpty()) << c.error.toStdString();
    }
}

TEST(HistoryFile, TheHeaderMustNameTheColumns)
{
    EXPECT_EQ(parseHistory(QStringLiteral("id,name\n"), kTechniques, kToday).error,
              QStringLiteral("line 1: unknown column \"id\" (the columns are identifier,name,"
                             "technique,size,equivalent_fp,actual_effort,effort_unit,"
                             "completed_on; for COCOMO-I also mode,rely,data,cplx,time,stor,"
                             "virt,turn,acap,aexp,pcap,vexp,lexp,modp,tool,sced)"));
    // Empty text must give some error; its wording is not fixed here.
    EXPECT_FALSE(parseHistory(QString(), kTechniques, kToday).error.isEmpty());
    // Letter case, blanks and a byte-order mark are no fault.
    const ParsedHistory bom =
        parseHistory(QChar(0xFEFF) + kHeader.toUpper().replace(u',', QStringLiteral(" , ")),
                     kTechniques, kToday);
    EXPECT_TRUE(bom.error.isEmpty());
    EXPECT_TRUE(bom.rows.isEmpty());
}

// A COCOMO-I project may give its mode and its drivers' ratings, in any letter case and
// any order of columns; an empty rating counts as none. Other techniques' rows leave
// them empty, and what COCOMO-I does not offer is refused with the line.
TEST(HistoryFile, CocomoProjectsMayGiveTheirModeAndRatings)
{
    // The extra columns come in mixed case and in an order unlike the driver order: SCED, then
    // mode, RELY and DATA.
    const QString header = kHeader.trimmed() + QStringLiteral(",SCED,mode,rely,data\n");
    // C1 rates SCED high, gives the mode in mixed case, rates RELY very low and leaves DATA empty.
    // C2 and F1 leave all four columns empty.
    const ParsedHistory good = parseHistory(
        header + QStringLiteral("C1,Pump,COCOMO-I,12.5,,3,person-months,2024-01-15,high,"
                                "Semi-Detached,very low,\n"
                                "C2,Plain,COCOMO-I,4,,1,person-months,2024-02-15,,,,\n"
                                "F1,Desk,Function Points,80,,40,person-days,2023-12-01,,,,\n"),
        kTechniques, kToday);
    ASSERT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    ASSERT_EQ(good.rows.size(), 3);
    EXPECT_EQ(good.rows[0].mode, cocomo::Mode::SemiDetached);
    // Ratings are placed by driver position, not by column position, and are expected upper-cased;
    // unrated drivers stay empty strings.
    std::array<QString, cocomo::kDriverCount> ratings{};
    ratings[0] = QStringLiteral("VERY LOW"); // RELY
    ratings[14] = QStringLiteral("HIGH");    // SCED
    EXPECT_EQ(good.rows[0].ratings, ratings);
    // Empty mode cells give an optional with no value, for a COCOMO-I row as well as for another
    // technique's row.
    EXPECT_FALSE(good.rows[1].mode);
    EXPECT_FALSE(good.rows[2].mode);

    // The bad rows use the same four extra columns in order. They cover, in turn: a mode on a
    // function point row, a SCED rating with no mode, an unknown mode, and a DATA rating that DATA
    // does not offer, whose message lists the ratings it does offer.
    const struct
    {
        const char* row;
        const char* fault;
    } bad[] = {
        {"F1,Desk,Function Points,80,,40,person-days,2023-12-01,,organic,,",
         "line 2: a mode and cost driver ratings are for COCOMO-I projects only"},
        {"C1,Pump,COCOMO-I,12.5,,3,person-months,2024-01-15,high,,,",
         "line 2: the ratings of a COCOMO-I project need its mode (organic, semi-detached or "
         "embedded)"},
        {"C1,Pump,COCOMO-I,12.5,,3,person-months,2024-01-15,,agile,,",
         "line 2: unknown mode \"agile\" (organic, semi-detached or embedded)"},
        {"C1,Pump,COCOMO-I,12.5,,3,person-months,2024-01-15,,organic,,very low",
         "line 2: the rating \"very low\" of DATA is not one it offers (low, nominal, high, "
         "very high)"},
    };
    for (const auto& c : bad) {
        const ParsedHistory parsed =
            parseHistory(header + QString::fromLatin1(c.row) + u'\n', kTechniques, kToday);
        EXPECT_EQ(parsed.error, QString::fromLatin1(c.fault));
        EXPECT_TRUE(parsed.rows.isEmpty());
    }
}

// Standard CSV (RFC 4180): a quoted field holds commas, doubled quotes and line
// breaks, and a record's line is the line it starts on.
TEST(HistoryFile, QuotedFieldsMayHoldLineBreaks)
{
    const ParsedHistory parsed = parseHistory(
        kHeader + QStringLiteral("H1,\"Loans,\r\nphase \"\"2\"\"\",Function Points,120,,960,"
                                 "person-hours,2025-06-30\r\n"
                                 "H2,Pump,COCOMO-I,12.5,,3,person-months,2024-01-15\n"
                                 "H3,Bad,COCOMO-I,x,,3,person-months,2024-01-15\n"),
        kTechniques, kToday);
    EXPECT_EQ(parsed.error, QStringLiteral("line 5: the size \"x\" is not a number"));
    const ParsedHistory good = parseHistory(
        kHeader + QStringLiteral("H1,\"Loans,\nphase \"\"2\"\"\",Function Points,120,,960,"
                                 "person-hours,2025-06-30\n"),
        kTechniques, kToday);
    ASSERT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    ASSERT_EQ(good.rows.size(), 1);
    // Doubled quotes inside a quoted field become one quote, and the line break inside it is kept.
    EXPECT_EQ(good.rows[0].name, QStringLiteral("Loans,\nphase \"2\""));
    // An unclosed quote runs to the end of the text, and the fault is given at the line where the
    // record starts.
    EXPECT_EQ(parseHistory(kHeader + QStringLiteral("H1,\"Open,Function Points,1,,1,person-days,"
                                                    "2025-01-01\n"),
                           kTechniques, kToday)
                  .error,
              QStringLiteral("line 2: a quoted field is not closed"));
}

// Columns are read by their names, in any order; equivalent_fp may be left out, so a
// file written without it still imports. A column missing, unknown or named twice is
// refused on line 1.
TEST(HistoryFile, ColumnsAreReadByTheirNames)
{
    // The columns come in shuffled order and without equivalent_fp, which then has no value.
    const ParsedHistory parsed = parseHistory(
        QStringLiteral("completed_on,actual_effort,effort_unit,technique,size,name,identifier\n"
                       "2025-06-30,960,person-hours,Function Points,120,Loans,H1\n"),
        kTechniques, kToday);
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    ASSERT_EQ(parsed.rows.size(), 1);
    EXPECT_EQ(parsed.rows[0].id, QStringLiteral("H1"));
    EXPECT_EQ(parsed.rows[0].name, QStringLiteral("Loans"));
    EXPECT_DOUBLE_EQ(parsed.rows[0].size, 120);
    EXPECT_FALSE(parsed.rows[0].equivalentFp);
    EXPECT_DOUBLE_EQ(parsed.rows[0].actual.personDays(), 120);
    const struct
    {
        QString header;
        QString error;
    } cases[] = {
        {"identifier,name,technique,size,actual_effort,effort_unit",
         "line 1: the column completed_on is missing"},
        {"identifier,name,technique,size,actual_effort,effort_unit,completed_on,colour",
         "line 1: unknown column \"colour\""},
        {"identifier,name,Name,technique,size,actual_effort,effort_unit,completed_on",
         "line 1: the column name is named twice"},
    };
    // startsWith is used because the messages may go on after the part being checked. "name" and
    // "Name" count as the same column.
    for (const auto& c : cases)
        EXPECT_TRUE(parseHistory(c.header + "\n", kTechniques, kToday).error.startsWith(c.error))
            << c.header.toStdString();
    // The header has seven columns, so each row must have seven; this row has six.
    EXPECT_EQ(parseHistory(QStringLiteral("identifier,name,technique,size,actual_effort,"
                                          "effort_unit,completed_on\nH1,A,LOC,1,1,person-days\n"),
                           kTechniques, kToday)
                  .error,
              QStringLiteral("line 2: 7 columns expected, found 6"));
}

// A project cannot have been completed after today (Administration refuses it too).
TEST(HistoryFile, ACompletionDateAfterTodayIsRefused)
{
    // %1 is replaced with the completion date for each check.
    const QString row = QStringLiteral("H1,Loans,Function Points,120,,960,person-hours,%1\n");
    // A completion date equal to kToday passes, and the day after it is refused.
    EXPECT_TRUE(parseHistory(kHeader + row.arg("2026-03-15"), kTechniques, kToday).error.isEmpty());
    EXPECT_EQ(parseHistory(kHeader + row.arg("2026-03-16"), kTechniques, kToday).error,
              QStringLiteral("line 2: the completion date 2026-03-16 is after today"));
}

// The file must be UTF-8: another encoding would garble every name. The line of the
// first byte that is not is named.
TEST(HistoryFile, AFileThatIsNotUtf8IsRefusedWithTheLine)
{
    // The é becomes two bytes in UTF-8, which must decode back to the same text.
    const QByteArray utf8 = QStringLiteral("a\nCaf\u00e9\n").toUtf8();
    const DecodedFile good = decodeUtf8(utf8);
    EXPECT_TRUE(good.error.isEmpty());
    EXPECT_EQ(good.text, QStringLiteral("a\nCaf\u00e9\n"));
    const DecodedFile latin1 = decodeUtf8(QByteArray("header\nfine\nCaf\xe9\nmore\n"));
    EXPECT_TRUE(latin1.text.isEmpty());
    EXPECT_TRUE(latin1.error.startsWith(QStringLiteral("line 3: the file is not UTF-8 text")))
        << latin1.error.toStdString();
}

TEST(HistoryFile, FieldsRoundTripThroughTheirCsvForm)
{
    // The values cover a comma, quotes, a line break and the empty string, each of which csvField
    // must quote or leave as needed.
    for (const QString& value :
         {QStringLiteral("plain"), QStringLiteral("a, b"), QStringLiteral("say \"hi\""),
          QStringLiteral("two\nlines"), QString()}) {
        const QStringList fields =
            splitCsvLine(csvField(value) + u',' + csvField(QStringLiteral("x")));
        // A second field is appended, so exactly two fields show that the quoted field ended where
        // it should and its inner comma did not split it.
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0], value);
    }
}

} // namespace
