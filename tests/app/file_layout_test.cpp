#include "app/app_icon.h"
#include "app/file_layout.h"
#include "reports/catalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installed tree: <root>/bin beside <root>/share/veltrano with the pristine pair.
class InstalledTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
        ASSERT_TRUE(QDir().mkpath(share()));
        ASSERT_TRUE(writeFile(share() + "/durako.db", "pristine main"));
        ASSERT_TRUE(writeFile(share() + "/drkreps.db", "pristine report"));
    }
    QString bin() const { return m_root.filePath("usr/bin"); }
    QString share() const { return m_root.filePath("usr/share/veltrano"); }
    QString userData() const { return m_root.filePath("home/.local/share/Veltrano"); }

    QTemporaryDir m_root;
};

TEST(FileLayout, RunFromTheBuildEverythingStaysBesideTheExecutable)
{
    QTemporaryDir build;
    QTemporaryDir user;
    const app::FileLayoutResult result =
        app::resolveFileLayout(build.path(), user.filePath("Veltrano"));
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.layout.dataDir, build.path());
    EXPECT_TRUE(result.layout.sharedDir.isEmpty());
    EXPECT_FALSE(QDir(user.filePath("Veltrano")).exists()) << "nothing is made for the user";
}

TEST_F(InstalledTree, FirstStartCopiesThePristineDatabasesIntoTheUserDataFolder)
{
    const app::FileLayoutResult result = app::resolveFileLayout(bin(), userData());
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.layout.dataDir, userData());
    EXPECT_EQ(result.layout.sharedDir, QDir::cleanPath(share()));
    EXPECT_EQ(readFile(userData() + "/durako.db"), "pristine main");
    EXPECT_EQ(readFile(userData() + "/drkreps.db"), "pristine report");
    EXPECT_TRUE(QDir(userData()).entryList(QDir::Files | QDir::Hidden).size() == 2)
        << QDir(userData()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
}

// A database the user already has is never replaced, damaged or not; only a missing
// one is copied.
TEST_F(InstalledTree, ExistingDatabasesAreKeptAndOnlyAMissingOneIsCopied)
{
    ASSERT_TRUE(QDir().mkpath(userData()));
    ASSERT_TRUE(writeFile(userData() + "/durako.db", "damaged \x01\x02 bytes"));
    const app::FileLayoutResult result = app::resolveFileLayout(bin(), userData());
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_EQ(readFile(userData() + "/durako.db"), "damaged \x01\x02 bytes");
    EXPECT_EQ(readFile(userData() + "/drkreps.db"), "pristine report");
}

TEST_F(InstalledTree, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten)
{
    // A file where the data folder's parent should be: no user, root included, can
    // make a folder inside it.
    ASSERT_TRUE(writeFile(m_root.filePath("home"), "a file"));
    const app::FileLayoutResult result = app::resolveFileLayout(bin(), userData());
    EXPECT_EQ(result.error.toStdString(),
              ("The data folder " + QDir::toNativeSeparators(userData()) + " cannot be created.")
                  .toStdString());
}

TEST_F(InstalledTree, ACopyThatFailsLeavesNoHalfCopiedDatabase)
{
    // The pristine report database cannot be read: the main one is copied, the report
    // one fails, and no partial or temporary file is left in the data folder.
    ASSERT_TRUE(QFile::remove(share() + "/drkreps.db"));
    ASSERT_TRUE(QDir().mkpath(share() + "/drkreps.db"));
    const app::FileLayoutResult result = app::resolveFileLayout(bin(), userData());
    EXPECT_TRUE(result.error.startsWith("The database drkreps.db could not be copied to the "
                                        "data folder "))
        << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(userData() + "/drkreps.db"));
    EXPECT_EQ(QDir(userData()).entryList(QDir::Files | QDir::Hidden), QStringList({"durako.db"}));
}

TEST(FileLayout, CopyWholeWritesTheWholeFileOrReportsWhy)
{
    QTemporaryDir dir;
    QByteArray big(300 * 1024, 'x'); // more than one buffer
    big[299 * 1024] = 'y';
    ASSERT_TRUE(writeFile(dir.filePath("from"), big));
    EXPECT_TRUE(app::copyWhole(dir.filePath("from"), dir.filePath("to")).isEmpty());
    EXPECT_EQ(readFile(dir.filePath("to")), big);
    EXPECT_FALSE(app::copyWhole(dir.filePath("absent"), dir.filePath("to2")).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("to2")));
}

// Installed, a template the user adapted in the data folder wins over the shipped one;
// run from the build, the templates lie beside the databases.
// A failed copy names its cause: a full disk by the space left, never "Unknown error".
TEST(FileLayout, ACopyFailureNamesItsCause)
{
    const struct
    {
        const char* error;
        qint64 needed;
        qint64 available;
        const char* said;
    } cases[] = {
        {"Unknown error", 800000, 4096, "the disk is full (4096 bytes free, 800000 needed)"},
        {"No space left on device", 800000, 0, "the disk is full (0 bytes free, 800000 needed)"},
        {"Unknown error", 800000, 10000000, "the disk may be full, or the folder may not be"},
        {"", 800000, -1, "the disk may be full"},
        {"Permission denied", 800000, 10000000, "Permission denied"},
    };
    for (const auto& c : cases) {
        const QString reason =
            app::copyFailureReason(QString::fromLatin1(c.error), c.needed, c.available);
        EXPECT_TRUE(reason.contains(QLatin1String(c.said))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QLatin1String("Unknown error"))) << reason.toStdString();
    }
}

TEST(FileLayout, TemplatesComeFromTheDataFolderFirstThenTheSharedFolder)
{
    QTemporaryDir data;
    QTemporaryDir shared;
    ASSERT_TRUE(writeFile(data.filePath("rpt_fp.rpt"), "adapted"));
    EXPECT_EQ(reports::templateFile(data.path(), shared.path(), "rpt_fp.rpt"),
              data.filePath("rpt_fp.rpt"));
    EXPECT_EQ(reports::templateFile(data.path(), shared.path(), "rpt_loc.rpt"),
              QDir(shared.path()).filePath("rpt_loc.rpt"));
    EXPECT_EQ(reports::templateFile(data.path(), QString(), "rpt_loc.rpt"),
              data.filePath("rpt_loc.rpt"));
}

TEST(ApplicationIcon, IsDrawnAtEverySizeFromTheCompiledDrawing)
{
    const QImage small = app::applicationIconImage(16);
    const QImage large = app::applicationIconImage(256);
    ASSERT_EQ(large.size(), QSize(256, 256));
    // The corner is transparent (rounded), the middle is the painted ground.
    EXPECT_EQ(qAlpha(large.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(large.pixel(128, 30)), 255);
    EXPECT_EQ(qAlpha(small.pixel(8, 8)), 255);
    EXPECT_GE(app::applicationIcon().availableSizes().size(), 5);
}

} // namespace
