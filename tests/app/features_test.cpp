#include "app/features.h"
#include "kit/screen_registry.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace {

kit::ScreenRegistry everyFeature()
{
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    return registry;
}

QSet<QString> filesIn(const char* dir, const char* pattern)
{
    const QStringList names =
        QDir(QString::fromUtf8(dir)).entryList({QString::fromLatin1(pattern)}, QDir::Files);
    return {names.begin(), names.end()};
}

// Each template and guide page belongs to the feature that registers it: a registered
// file exists, and no file is left that no feature names (the guide's own pages
// aside), so a feature added or removed keeps its files with it.
TEST(Features, RegisterEveryTemplateAndGuidePageThatExists)
{
    const kit::ScreenRegistry registry = everyFeature();
    const QSet<QString> templates(registry.templates().begin(), registry.templates().end());
    EXPECT_EQ(templates.size(), registry.templates().size()) << "a template registered twice";
    EXPECT_EQ(templates, filesIn(VELTRANO_TEMPLATE_DIR, "*.rpt"));

    QSet<QString> pages(registry.guidePages().begin(), registry.guidePages().end());
    EXPECT_EQ(pages.size(), registry.guidePages().size()) << "a guide page registered twice";
    // The guide's own pages: contents, overview, the main window, the team database and
    // the tracking side.
    pages +=
        {"index.html", "overview.html", "main_window.html", "team_database.html", "tracking.html"};
    EXPECT_EQ(pages, filesIn(VELTRANO_HELP_DIR, "*.html"));
}

// Every menu entry and tool bar button opens a registered screen, and each has a name
// of its own (the tests and the label table find them by it).
TEST(Features, EntriesAndButtonsOpenRegisteredScreensUnderNamesOfTheirOwn)
{
    const kit::ScreenRegistry registry = everyFeature();
    QSet<QString> names;
    for (const auto& [screen, entry] : registry.menuEntries()) {
        EXPECT_TRUE(registry.has(screen)) << entry.objectName.toStdString();
        EXPECT_FALSE(names.contains(entry.objectName)) << entry.objectName.toStdString();
        names << entry.objectName;
    }
    for (const auto& [screen, button] : registry.toolButtons()) {
        EXPECT_TRUE(registry.has(screen)) << button.objectName.toStdString();
        EXPECT_FALSE(names.contains(button.objectName)) << button.objectName.toStdString();
        names << button.objectName;
    }
    EXPECT_GE(registry.menuEntries().size(), 15);
    EXPECT_EQ(registry.toolButtons().size(), 8);
}

} // namespace
