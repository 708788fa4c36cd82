// The user guide is a chain of pages: the contents list them in reading order and each
// page links to its neighbours. These checks keep the chain whole as pages are added.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString guideDir()
{
    return QStringLiteral(VELTRANO_HELP_DIR);
}

// The guide as the build leaves it beside the executable, with the pictures of the
// screens that the build takes.
QString builtGuideDir()
{
    return QStringLiteral(VELTRANO_BUILT_HELP_DIR);
}

QString readPage(const QString& name)
{
    QFile file(QDir(guideDir()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The pages of the contents list, in reading order.
QStringList contents()
{
    const QString index = readPage(QStringLiteral("index.html"));
    const qsizetype start = index.indexOf(QStringLiteral("<ol>"));
    const qsizetype end = index.indexOf(QStringLiteral("</ol>"), start);
    QStringList pages;
    if (start < 0 || end < 0)
        return pages;
    static const QRegularExpression item(QStringLiteral(R"re(<li>\s*<a href="([^"#]+)")re"));
    for (auto it = item.globalMatch(index.mid(start, end - start)); it.hasNext();)
        pages << it.next().captured(1);
    return pages;
}

// The target of the navigation link labelled `which` ("Previous" or "Next"), or an
// empty text when the page has none.
QString navLink(const QString& page, const QString& which)
{
    const QString text = readPage(page);
    const qsizetype nav = text.indexOf(QStringLiteral("<p class=\"nav\">"));
    if (nav < 0)
        return QStringLiteral("<no nav>");
    const QString bar = text.mid(nav, text.indexOf(QStringLiteral("</p>"), nav) - nav);
    const QRegularExpression link(which + QStringLiteral(R"re(:\s*<a href="([^"]+)")re"));
    const auto m = link.match(bar);
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST(UserGuide, ContentsListEveryPageOnceAndEveryListedPageExists)
{
    const QStringList pages = contents();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(QSet<QString>(pages.begin(), pages.end()).size(), pages.size()) << "a page twice";

    QStringList onDisk = QDir(guideDir()).entryList({QStringLiteral("*.html")}, QDir::Files);
    onDisk.removeAll(QStringLiteral("index.html"));
    for (const QString& page : pages)
        EXPECT_TRUE(onDisk.contains(page)) << page.toStdString() << " is listed but missing";
    for (const QString& page : onDisk)
        EXPECT_TRUE(pages.contains(page)) << page.toStdString() << " is not in the contents";
}

TEST(UserGuide, PreviousAndNextFollowTheContents)
{
    const QStringList pages = contents();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(navLink(QStringLiteral("index.html"), QStringLiteral("Next")), pages.first());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString previous = i == 0 ? QStringLiteral("index.html") : pages[i - 1];
        const QString next = i + 1 < pages.size() ? pages[i + 1] : QString();
        EXPECT_EQ(navLink(pages[i], QStringLiteral("Previous")), previous)
            << pages[i].toStdString();
        EXPECT_EQ(navLink(pages[i], QStringLiteral("Next")), next) << pages[i].toStdString();
    }
}

TEST(UserGuide, EveryLinkOfEveryPageLeadsToAFileOfTheGuide)
{
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    const QStringList files = QDir(guideDir()).entryList(QDir::Files);
    for (const QString& page :
         QDir(guideDir()).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        for (auto it = link.globalMatch(readPage(page)); it.hasNext();) {
            const QString target = it.next().captured(1).section(u'#', 0, 0);
            if (target.isEmpty() || target.contains(QStringLiteral("://")) ||
                target.startsWith(QStringLiteral("mailto:")))
                continue;
            EXPECT_TRUE(QFileInfo::exists(QDir(guideDir()).filePath(target)) ||
                        QFileInfo::exists(QDir(builtGuideDir()).filePath(target)))
                << page.toStdString() << " links to " << target.toStdString();
        }
    }
    EXPECT_FALSE(files.isEmpty());
}

// Every screen the build takes a picture of is shown on a page of the guide.
TEST(UserGuide, EveryPictureOfAScreenIsShownOnAPage)
{
    const QStringList pictures =
        QDir(builtGuideDir() + QStringLiteral("/images")).entryList({QStringLiteral("*.png")});
    ASSERT_FALSE(pictures.isEmpty()) << "the build took no pictures";
    QString allPages;
    for (const QString& page : QDir(guideDir()).entryList({QStringLiteral("*.html")}, QDir::Files))
        allPages += readPage(page);
    for (const QString& picture : pictures)
        EXPECT_TRUE(allPages.contains(QStringLiteral("src=\"images/%1\"").arg(picture)))
            << picture.toStdString() << " is shown on no page";
}

TEST(UserGuide, EachPageTitleIsItsHeading)
{
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    static const QRegularExpression heading(QStringLiteral("<h1>([^<]*)</h1>"));
    for (const QString& page : contents()) {
        const QString text = readPage(page);
        EXPECT_EQ(title.match(text).captured(1), heading.match(text).captured(1))
            << page.toStdString();
    }
}

} // namespace
