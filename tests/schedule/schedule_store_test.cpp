// The schedule's store and its spreadsheet export, on fresh databases.
#include "schedule/schedule_export.h"
#include "schedule/schedule_store.h"

#include "base/dates.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/schema.h"
#include "support/test_context.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace schedule;

// Parses a yyyy-MM-dd literal into a QDate; a string in any other form gives an invalid date.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Each case runs on the files and on a team database.
class ScheduleStoreTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    // A test is skipped, not failed, when its engine cannot be used here, and the reason is
    // reported.
    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
        // Every test runs on an open connection of the chosen engine.
        m_cn.Conopen();
        ASSERT_TRUE(m_cn.isOpen());
    }
    QSqlDatabase& db() { return m_cn.cn(); }

    // m_t is declared before m_cn, so it is built first and the connection can take its context.
    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_cn{m_t.context()};
};

TEST_P(ScheduleStoreTest, ShipsTheActivityTemplateInItsOrder)
{
    // The template loaded on a fresh database.
    const QList<Activity> a = ScheduleStore(db()).activities();
    ASSERT_EQ(a.size(), kActivityCount);
    EXPECT_EQ(a.first().task, QStringLiteral("Project kick-off meeting"));
    EXPECT_EQ(a.last().task, QStringLiteral("Project close-out"));
    double requirements = 0, design = 0, construction = 0;
    // Activities are numbered from 1, hence a[n - 1]: 2 to 14 are requirements, 15 to 28 design
    // and 29 to 50 construction.
    for (int n = 2; n <= 50; ++n)
        (n <= 14 ? requirements : n <= 28 ? design : construction) += a[n - 1].percentage;
    // The percentages add up to 100, 167 and 340 for those three groups.
    EXPECT_EQ(requirements, 100);
    EXPECT_EQ(design, 167);
    EXPECT_EQ(construction, 340);
    // The first and last activities take no share of the effort.
    EXPECT_EQ(a.first().percentage, 0);
    EXPECT_EQ(a.last().percentage, 0);
}

// A file from before the template was shipped gets it when it is brought up to date;
// a template of the user's own is kept.
TEST_P(ScheduleStoreTest, AnOlderFileGetsTheTemplateUnlessItHasOne)
{
    // The version upgrade is only checked on database files.
    if (GetParam() == testing_support::Engine::Server)
        GTEST_SKIP() << "an upgrade of a file of an older version";
    for (const bool own : {false, true}) {
        // The template is emptied, or holds one activity of the user's own, before the upgrade
        // runs.
        data::exec(db(), "DELETE FROM tocsz_sched_master");
        if (own)
            data::exec(db(), "INSERT INTO tocsz_sched_master VALUES ('Our kick-off', 0)");
        // The file is marked as SQLite version 4 so that the upgrade has work to do.
        data::exec(db(), "PRAGMA user_version = 4");
        data::upgradeIfOlder(db(), data::DatabaseKind::Main);
        const QList<Activity> a = ScheduleStore(db()).activities();
        // An empty template is filled with the shipped activities; a filled one is left at its
        // single row.
        EXPECT_EQ(a.size(), own ? 1 : kActivityCount) << own;
        EXPECT_EQ(a.first().task, own ? "Our kick-off" : "Project kick-off meeting") << own;
    }
}

TEST_P(ScheduleStoreTest, PhaseEffortsAddTheRowAndSaveScheduleOnlyUpdatesIt)
{
    ScheduleStore store(db());
    // Start date, the eight phase efforts, analysts, programmers and the total person-days.
    const ScheduleFigures figures{d("2026-03-12"), {3, 15, 25, 35, 20, 5, 5, 5}, 2, 3, 113};
    // Nothing to update yet: nothing is written.
    EXPECT_FALSE(store.saveSchedule("P1", figures));
    EXPECT_FALSE(store.schedule("P1"));

    // Phase efforts insert the project's row, with no start date or team.
    store.savePhaseEfforts("P1", {3, 4.1f, 2.5f, 0, 0, 0, 5, 5});
    auto s = store.schedule("P1");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->start.isNull());
    EXPECT_TRUE(s->analysts.isNull());
    // Single-precision efforts are stored as their text shows them.
    EXPECT_EQ(s->efforts[1].toDouble(), 4.1);
    EXPECT_EQ(s->efforts[2].toDouble(), 2.5);

    // Now that the row exists, saveSchedule updates it.
    EXPECT_TRUE(store.saveSchedule("P1", figures));
    s = store.schedule("P1");
    EXPECT_EQ(s->start.toString(), QStringLiteral("2026-03-12"));
    EXPECT_EQ(s->efforts[3].toDouble(), 35);
    EXPECT_EQ(s->analysts.toInt(), 2);
    EXPECT_EQ(s->programmers.toInt(), 3);
    EXPECT_EQ(data::scalar(db(), "SELECT foc_sz_eff_pd FROM schedule").toDouble(), 113);
    // The update did not add a second row.
    EXPECT_EQ(data::scalar(db(), "SELECT count(*) FROM schedule").toInt(), 1);
}

TEST_P(ScheduleStoreTest, ProjectNamesAreListedOnceInStoredOrder)
{
    // 'Zeta' appears twice, and the doubled quote stores O'Neil.
    for (const char* row : {"'P2', 'Zeta'", "'P1', 'Alpha'", "'P3', 'Zeta'", "'P4', 'O''Neil'"})
        data::exec(db(), QStringLiteral("INSERT INTO project (foc_sz_project_id, "
                                        "foc_sz_project_name) VALUES (%1)")
                             .arg(QLatin1String(row)));
    ScheduleStore store(db());
    // Each name is listed once, in the order stored, not alphabetically.
    EXPECT_EQ(store.projectNames(), (QStringList{"Zeta", "Alpha", "O'Neil"}));
    // A name shared by two projects gives the first one stored.
    EXPECT_EQ(store.projectId("Zeta"), QStringLiteral("P2"));
    EXPECT_EQ(store.projectId("O'Neil"), QStringLiteral("P4"));
    // An unknown name gives an empty result.
    EXPECT_FALSE(store.projectId("Nobody"));
}

TEST_P(ScheduleStoreTest, HolidaysAreKeptOnceEachInDateOrder)
{
    HolidayStore store(db());
    EXPECT_TRUE(store.holidays().isEmpty()); // shipped empty
    for (const char* day : {"2026-12-31", "2028-02-29", "2026-01-01"})
        EXPECT_TRUE(store.add(d(day))) << day;
    EXPECT_FALSE(store.add(d("2026-12-31")));
    // A row written with a time part is the same holiday; a row that is no date is
    // left out of the calendar.
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('2027-05-01T00:00:00')");
    data::exec(db(), "INSERT INTO tocsz_holidays (foc_sz_holiday) VALUES ('soon')");
    // The row with a time part counts as 1 May 2027, so adding that day again is refused.
    EXPECT_FALSE(store.add(d("2027-05-01")));
    // The text that is not a date is left out, and the days come back in date order.
    EXPECT_EQ(store.holidays(),
              (QList<QDate>{d("2026-01-01"), d("2026-12-31"), d("2027-05-01"), d("2028-02-29")}));
    // remove returns the number of days it removed, 0 for a day no longer stored.
    EXPECT_EQ(store.remove(d("2026-12-31")), 1);
    EXPECT_EQ(store.remove(d("2026-12-31")), 0);
    EXPECT_EQ(store.holidays().size(), 3);
}

// The export, read back from the file it wrote.
class ScheduleExportTest : public ::testing::Test
{
protected:
    // Each test writes into its own temporary folder, which is deleted with the fixture.
    QTemporaryDir m_dir;
};

QList<DetailedRow> sampleRows()
{
    // The fields are the activity, duration, start, end, predecessor and resources.
    return {{"Project kick-off meeting", 3, d("2026-03-13"), d("2026-03-17"), "", ""},
            {"Study the existing system", 2, d("2028-02-29"), d("2028-03-01"), "1", "Analysts -2"},
            {"Project close-out", 5, d("2026-12-31"), d("2027-01-07"), "50, 53", ""}};
}

// Spreadsheet programs count days from 30 December 1899.
QString serial(const char* iso)
{
    // For example, 1 January 1900 gives 2.
    return QString::number(QDate(1899, 12, 30).daysTo(d(iso)));
}

// The angle brackets check that markup characters in the name come back as written.
const SheetTitle kTitle{"Billing <North>", d("2026-03-12")};

TEST_F(ScheduleExportTest, WritesATitleHeadingsAndRowsWithRealDateCells)
{
    // The name is trimmed and given the .xlsx extension inside the folder.
    const QString file = exportFileName(m_dir.path(), "  Billing  ");
    EXPECT_EQ(file, m_dir.path() + "/Billing.xlsx");
    // An existing file is replaced.
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // A file already stands at the path, so the export has to replace it.
        old.write("old");
    }
    const ExportResult result = writeSchedule(file, kTitle, sampleRows());
    ASSERT_EQ(result.status, ExportResult::Status::Written) << result.error.toStdString();

    const testing_support::XlsxSheet sheet(file);
    ASSERT_TRUE(sheet.ok);
    const QStringList headings{"Activity", "Duration",    "Start Date",
                               "End Date", "Predecessor", "Resources"};
    // The headings are in row 2, from column A ('A' + 0) to F.
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(sheet.text(QString(QChar('A' + c)) + "2"), headings[c]);

    const struct
    {
        const char* ref;
        QString text;
        bool number;
        int format;
    } cells[] = {
        // The title row: the project and its start date.
        {"A1", "Billing <North>", false, 0},
        {"B1", "Start Date", false, 0},
        {"C1", serial("2026-03-12"), true, 14},
        {"A3", "Project kick-off meeting", false, 0},
        {"B3", "3", true, 0},
        {"C3", serial("2026-03-13"), true, 14},
        {"D3", serial("2026-03-17"), true, 14},
        {"C4", serial("2028-02-29"), true, 14},
        {"E4", "1", true, 0}, // one predecessor: a number
        {"F4", "Analysts -2", false, 0},
        {"D5", serial("2027-01-07"), true, 14},
        {"E5", "50, 53", false, 0}, // two: text
    };
    for (const auto& c : cells) {
        const auto cell = sheet.cell(c.ref);
        EXPECT_EQ(cell.text, c.text) << c.ref;
        EXPECT_EQ(cell.isNumber, c.number) << c.ref;
        EXPECT_EQ(cell.numberFormat, c.format) << c.ref;
    }
    // Three data rows fill rows 3 to 5 and nothing comes after them.
    EXPECT_FALSE(sheet.has("A6"));
    // An empty predecessor leaves no cell at all, not an empty text cell.
    EXPECT_FALSE(sheet.has("E3")); // no predecessor: an empty cell
    // The title and the headings stay in view.
    EXPECT_EQ(sheet.pane.state, "frozen");
    EXPECT_EQ(sheet.pane.rows, 2);
    EXPECT_EQ(sheet.pane.columns, 0);
}

// A predecessor is a number cell when it is one whole number, text otherwise.
TEST_F(ScheduleExportTest, APredecessorThatIsOneNumberIsWrittenAsANumber)
{
    // Surrounding spaces are trimmed; a sign, a decimal point, letters or a second number make the
    // predecessor text.
    const struct
    {
        const char* predecessor;
        const char* text; // as read back; null: no cell
        bool number;
    } cases[] = {
        {"48", "48", true},    {" 7 ", "7", true},    {"50, 53", "50, 53", false},
        {"3,4", "3,4", false}, {"12a", "12a", false}, {"-1", "-1", false},
        {"2.5", "2.5", false}, {"", nullptr, false},
    };
    QList<DetailedRow> rows;
    // One row per case, in order, so case i lands in row i + 3.
    for (const auto& c : cases)
        rows << DetailedRow{"Work", 1, d("2026-03-13"), d("2026-03-13"), c.predecessor, ""};
    const QString file = exportFileName(m_dir.path(), "Predecessors");
    ASSERT_EQ(writeSchedule(file, kTitle, rows).status, ExportResult::Status::Written);
    const testing_support::XlsxSheet sheet(file);
    ASSERT_TRUE(sheet.ok);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString ref = QStringLiteral("E%1").arg(i + 3);
        if (!cases[i].text) {
            EXPECT_FALSE(sheet.has(ref)) << cases[i].predecessor;
            continue;
        }
        EXPECT_EQ(sheet.text(ref), cases[i].text) << cases[i].predecessor;
        EXPECT_EQ(sheet.cell(ref).isNumber, cases[i].number) << cases[i].predecessor;
    }
}

// Every column is at least as wide as the longest text it shows, title and headings
// included, and not much wider.
TEST_F(ScheduleExportTest, ColumnsAreAsWideAsTheirLongestContent)
{
    QList<DetailedRow> rows = sampleRows();
    // A long activity, a seven-digit duration, a list of five predecessors and a long resource
    // text push every column past its headings.
    rows << DetailedRow{"Define external interface requirements with the payment provider",
                        1234567,
                        d("2026-03-13"),
                        d("2026-03-13"),
                        "48, 49, 50, 51, 52",
                        "Programmers -9999"};
    const QString file = exportFileName(m_dir.path(), "Widths");
    const SheetTitle title{
        "The project whose name is longer than any activity of the schedule, by far",
        d("2026-03-12")};
    ASSERT_EQ(writeSchedule(file, title, rows).status, ExportResult::Status::Written);
    const testing_support::XlsxSheet sheet(file);
    ASSERT_TRUE(sheet.ok);

    QList<double> longest(6, 0);
    for (auto it = sheet.cells().constBegin(); it != sheet.cells().constEnd(); ++it) {
        // The column is taken from the first letter of the cell reference, which is enough for
        // columns A to F.
        const int column = it.key().at(0).unicode() - 'A';
        const testing_support::XlsxCell& cell = it.value();
        // A date cell shows the short date of its day, never fewer than ten characters.
        const qsizetype shown =
            cell.numberFormat == 14
                ? std::max<qsizetype>(
                      10,
                      base::shortDate(QDate(1899, 12, 30).addDays(cell.text.toLongLong())).size())
                : cell.text.size();
        longest[column] = std::max(longest[column], double(shown));
    }
    // The project name in the title is longer than any activity, so it sets the width of column A.
    EXPECT_EQ(longest[0], title.projectName.size());
    // "Start Date" in the title row (10) is wider than "Duration" (8) and than 1234567 (7).
    EXPECT_EQ(longest[1], 10) << "Start Date, above the durations";
    // "48, 49, 50, 51, 52" is 18 characters.
    EXPECT_EQ(longest[4], 18);
    for (int c = 0; c < 6; ++c) {
        // Sheet columns are numbered from 1, the list from 0.
        EXPECT_GE(sheet.columnWidth(c + 1), longest[c]) << "column " << c + 1;
        // A width may go up to one and a half times the longest text plus four.
        EXPECT_LE(sheet.columnWidth(c + 1), longest[c] * 1.5 + 4) << "column " << c + 1;
    }
}

TEST_F(ScheduleExportTest, ProjectNamesStayInsideTheChosenFolder)
{
    const struct
    {
        const char* name;
        const char* file;
    } cases[] = {
        {"A/B", "A_B.xlsx"},
        {"Phase 2: rollout", "Phase 2: rollout.xlsx"},
        {"../up", ".._up.xlsx"},
        {"A\\B", "A_B.xlsx"},
        {"<b>bold</b>", "<b>bold<_b>.xlsx"},
        // A right-to-left override would show "Invoice\u202Eslx.exe" as "Invoiceexe.xls".
        {"Invoice\u202Eslx.exe", "Invoiceslx.exe.xlsx"},
        {"Tab\there\u200F", "Tabhere.xlsx"},
        {"\u202E", "schedule.xlsx"},
        {"..", "schedule.xlsx"},
    };
    for (const auto& c : cases) {
        // A trailing space on the folder is dropped; slashes and backslashes become underscores,
        // the colon stays, and direction and control marks are removed.
        const QString file = exportFileName(m_dir.path() + " ", c.name);
        // A name that is empty after cleaning, or is "..", becomes "schedule".
        EXPECT_EQ(file, m_dir.path() + "/" + c.file) << c.name;
        EXPECT_EQ(writeSchedule(file, kTitle, sampleRows()).status, ExportResult::Status::Written)
            << c.name;
        EXPECT_TRUE(QFile::exists(file)) << c.name;
    }
    // A name longer than a file system takes is cut to whole characters that fit.
    const QString file = exportFileName(m_dir.path(), QString(200, QChar(0x00E9)));
    EXPECT_LE(QFileInfo(file).fileName().toUtf8().size(), 255);
    EXPECT_TRUE(QFileInfo(file).fileName().endsWith(".xlsx"));
    EXPECT_EQ(writeSchedule(file, kTitle, sampleRows()).status, ExportResult::Status::Written);
}

TEST_F(ScheduleExportTest, AMissingOrUnwritableFolderIsRefusedAndOtherFailuresReported)
{
    const QString missing = m_dir.path() + "/missing";
    // A folder that does not exist is refused and is not created.
    EXPECT_EQ(writeSchedule(exportFileName(missing, "P"), kTitle, sampleRows()).status,
              ExportResult::Status::InvalidFolder);
    EXPECT_FALSE(QFile::exists(missing));

    // A folder in the place of the file: the writer's own message.
    const QString file = exportFileName(m_dir.path(), "Taken");
    // A directory with the file's name cannot be opened as a file, so the writer fails and gives
    // its own error text.
    ASSERT_TRUE(QDir().mkdir(file));
    const ExportResult result = writeSchedule(file, kTitle, sampleRows());
    EXPECT_EQ(result.status, ExportResult::Status::WriteFailed);
    EXPECT_FALSE(result.error.isEmpty());

    // A file chosen in the place of a folder.
    const QString plain = m_dir.path() + "/plain";
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A plain file where the folder should be is refused in the same way as a missing folder.
    EXPECT_EQ(writeSchedule(exportFileName(plain, "P"), kTitle, sampleRows()).status,
              ExportResult::Status::InvalidFolder);

    // A read-only folder (the administrator writes anywhere: then it is written).
    const QString locked = m_dir.path() + "/locked";
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // The expected result follows whether the folder really is read-only for the account running
    // the tests.
    const bool rightsApply = !QFileInfo(locked).isWritable();
    EXPECT_EQ(writeSchedule(exportFileName(locked, "P"), kTitle, sampleRows()).status,
              rightsApply ? ExportResult::Status::InvalidFolder : ExportResult::Status::Written);
    // Write permission is given back so that the temporary folder can be deleted.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Each store test runs once for each engine and is named after it.
INSTANTIATE_TEST_SUITE_P(Engines, ScheduleStoreTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
