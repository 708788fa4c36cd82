// Importing completed projects from the File menu's screen: the file is checked when
// chosen (a preview of its first rows, or every fault with its line), Import stores all
// of it or nothing, a cancel stores nothing, and the open screens read the history
// again. On both engines.
#include "calibration/calibration_screen.h"
#include "calibration/import_screen.h"
#include "kit/history_events.h"
#include "support/screen_test.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::EngineScreenTest;

// The eight columns in the order the file gives them; the missing-column fault quotes this same
// list.
const QString kHeader = QStringLiteral(
    "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on\n");

// Fixture for the import screen: chooseFile hands a freshly written file to the chooser and clicks
// Choose, and the small accessors read the fault list, summary, preview, Import button and stored
// project count.
class ImportScreenTest : public EngineScreenTest
{
protected:
    // Writes `text` (as bytes) to a file of the test's folder and has the chooser
    // answer it at the next Choose.
    void chooseFile(const QByteArray& bytes)
    {
        // Each call takes a new name, past-1.csv, past-2.csv and so on, so a later choice never
        // overwrites an earlier file.
        const QString path = m_t.dir() + QStringLiteral("/past-%1.csv").arg(++m_files);
        QFile f(path);
        // A failed fatal assertion returns only from this helper.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        m_t.files().paths << path;
        // Choose checks the file at once, so callers read the faults and summary right after this.
        click(QStringLiteral("cmd_import_choose"));
    }
    // `n` good function point projects P1..Pn, completed in 2025.
    static QString projects(int n)
    {
        // For n = 2 the lines are P1 with size 10 and effort 12, and P2 with size 20 and effort
        // 24, equivalent_fp left empty.
        QString text = kHeader;
        for (int i = 1; i <= n; ++i)
            text += QStringLiteral("P%1,Past %1,Function Points,%2,,%3,person-days,2025-06-30\n")
                        .arg(i)
                        .arg(10 * i)
                        .arg(12 * i);
        return text;
    }
    QStringList faults()
    {
        QStringList out;
        auto* list = child<QListWidget>(QStringLiteral("Lst_import_faults"));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QString summary() { return child<QLabel>(QStringLiteral("lbl_import_summary"))->text(); }
    QTreeWidget* preview() { return child<QTreeWidget>(QStringLiteral("Lvw_import_preview")); }
    bool importable() { return child<QPushButton>(QStringLiteral("cmd_import"))->isEnabled(); }
    // The number of rows in the project table, that is, how many projects are stored.
    int stored() { return count(QStringLiteral("project")); }

    // Counter for the file names; the first file is past-1.csv.
    int m_files = 0;
};

TEST_P(ImportScreenTest, AGoodFileIsPreviewedThenImportedAndTheOpenScreensFollow)
{
    // The calibration screen is open beside: it reads the history again after the import.
    auto* calibration = new calibration::CalibrationScreen(m_t.context());
    // Shown before the import screen opens, so its accuracy list starts empty and has to refill by
    // itself after the import.
    show(calibration);
    auto* accuracy = testing_support::child<QTreeWidget>(calibration, "Lvw_accuracy");
    EXPECT_EQ(accuracy->topLevelItemCount(), 0);
    open<calibration::ImportScreen>();
    // Spies on the shared history-changed signal; one import must emit it exactly once.
    QSignalSpy told(&m_t.context().shared<kit::HistoryEvents>(), &kit::HistoryEvents::changed);
    EXPECT_FALSE(importable());

    chooseFile(projects(25).toUtf8());
    EXPECT_TRUE(faults().isEmpty()) << faults().join(u'\n').toStdString();
    EXPECT_EQ(summary(), QStringLiteral("25 projects ready to import, no faults."));
    // 25 projects are ready, but the preview holds only kPreviewRows of them.
    ASSERT_EQ(preview()->topLevelItemCount(), calibration::ImportScreen::kPreviewRows);
    QStringList first;
    for (int c = 0; c < preview()->columnCount(); ++c)
        first << preview()->topLevelItem(0)->text(c);
    // A preview row starts with the project's file line, 2 for the first after the header, and an
    // empty cell stays empty text.
    EXPECT_EQ(first,
              QStringList({"2", "P1", "Past 1", "Function Points", "10", "", "12", "2025-06-30"}));
    EXPECT_EQ(stored(), 0); // checking writes nothing
    ASSERT_TRUE(importable());

    click(QStringLiteral("cmd_import"));
    EXPECT_EQ(messages(), QStringList{"25 projects imported."});
    EXPECT_EQ(stored(), 25);
    EXPECT_EQ(told.count(), 1);
    // Once imported the choice is spent: Import is disabled and the preview cleared.
    EXPECT_FALSE(importable());
    EXPECT_EQ(preview()->topLevelItemCount(), 0);
    ASSERT_EQ(accuracy->topLevelItemCount(), 1);
    // Column 1 of the accuracy row counts the projects, now all 25 imported ones, without a
    // Refresh.
    EXPECT_EQ(accuracy->topLevelItem(0)->text(1), QStringLiteral("25"));

    // The same file again clashes with what is now stored: every line says so.
    chooseFile(projects(25).toUtf8());
    // Every one of the 25 lines clashes with a stored identifier, so each gets its own fault.
    EXPECT_EQ(faults().size(), 25);
    EXPECT_EQ(faults().first(),
              QStringLiteral("line 2: a project with the identifier P1 is already in the "
                             "database"));
    EXPECT_FALSE(importable());

    // One project is said in the singular.
    m_t.recorder().clear();
    chooseFile((kHeader + "Q1,Single,LOC,5,,3,person-days,2025-01-02\n").toUtf8());
    EXPECT_EQ(summary(), QStringLiteral("1 project ready to import, no faults."));
    click(QStringLiteral("cmd_import"));
    EXPECT_EQ(messages(), QStringList{"1 project imported."});
    // The earlier 25 plus Q1.
    EXPECT_EQ(stored(), 26);
}

TEST_P(ImportScreenTest, FaultsAreListedWithTheirLinesAndNothingCanBeImported)
{
    open<calibration::ImportScreen>();
    const struct
    {
        const char* name;
        QByteArray bytes;
        QStringList faults;
        QString summary;
    } cases[] = {
        {"faults on three lines",
         (kHeader +
          "G1,Good,Function Points,10,,5,person-days,2024-01-01\n"
          "B1,Bad,Astrology,10,,5,person-days,2024-01-01\n"
          "B2,\"Quoted, with a\nline break\",Function Points,x,,5,person-days,2024-01-01\n"
          "B3,Later,Function Points,10,,5,person-days,2026-03-16\n")
             .toUtf8(),
         {"line 3: unknown technique \"Astrology\"", "line 4: the size \"x\" is not a number",
          "line 6: the completion date 2026-03-16 is after today"},
         "3 faults: nothing can be imported until they are mended in the file."},
        {"a header without a column",
         "identifier,name,technique,size\nA,B,LOC,1\n",
         {"line 1: the column actual_effort is missing (the columns are "
          "identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,"
          "completed_on)"},
         "1 fault: nothing can be imported until it is mended in the file."},
        {"not UTF-8",
         kHeader.toUtf8() + "L1,Caf\xe9,LOC,5,,5,person-days,2024-01-01\n",
         {"line 2: the file is not UTF-8 text (save it as CSV UTF-8 and import it again)"},
         "Nothing can be imported: the file is not UTF-8 text."},
    };
    // One screen checks every file in turn, and each list of faults must match exactly, so nothing
    // from a previous choice may remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooseFile(c.bytes);
        EXPECT_EQ(faults(), c.faults);
        EXPECT_EQ(summary(), c.summary);
        EXPECT_EQ(preview()->topLevelItemCount(), 0);
        EXPECT_FALSE(importable());
        // Any fault means nothing is stored.
        EXPECT_EQ(stored(), 0);
    }
    // Checking a file reports only on the screen, never through messages.
    EXPECT_TRUE(messages().isEmpty());
}

// Cancel in the progress window stores nothing; the file stays chosen and can be
// imported afterwards.
TEST_P(ImportScreenTest, ACancelledImportStoresNothing)
{
    open<calibration::ImportScreen>();
    QSignalSpy told(&m_t.context().shared<kit::HistoryEvents>(), &kit::HistoryEvents::changed);
    chooseFile(projects(30).toUtf8());
    ASSERT_TRUE(importable());
    bool cancelled = false;
    // cancelled becomes true only if the progress dialog exists when this queued call runs, and
    // the assertion after the click requires that.
    QTimer::singleShot(0, m_screen, [&] {
        if (auto* progress = m_screen->findChild<QProgressDialog*>("dlg_import_progress")) {
            progress->cancel();
            cancelled = true;
        }
    });
    click(QStringLiteral("cmd_import"));
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(messages(), QStringList{"The import was cancelled: nothing was imported."});
    EXPECT_EQ(stored(), 0);
    // Nothing stored, so no history change is announced.
    EXPECT_EQ(told.count(), 0);
    // Import stays enabled because the file stays chosen.
    EXPECT_TRUE(importable());

    m_t.recorder().clear();
    // A second Import with no new choice stores all 30 projects.
    click(QStringLiteral("cmd_import"));
    EXPECT_EQ(messages(), QStringList{"30 projects imported."});
    EXPECT_EQ(stored(), 30);
}

// Runs every test of the fixture once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, ImportScreenTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
