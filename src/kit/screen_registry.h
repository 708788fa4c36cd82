#pragma once

#include "base/context.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <functional>

namespace kit {

// Identifiers of the screens the main window itself opens; every other screen's
// identifier belongs to the feature that registers it.
namespace screen {
inline const QString reportViewer = QStringLiteral("report_viewer");
} // namespace screen

// A screen that shows reports handed to it (the report viewer).
class ReportTarget
{
public:
    virtual ~ReportTarget() = default;
    virtual void showReport(const base::ReportRequest& request) = 0;
};

// Where a screen appears in a menu of the main window. `menu` is the menu's path:
// "File", "File/Estimation", "Tools", "Reports" (the main window's own), or another
// path, which becomes a menu of its own before "Window". Entries of a menu come in
// the order of their positions.
struct MenuEntry
{
    QString menu;
    int position = 0;
    QString objectName;
    QString text;
};

// A tool bar button that opens a screen; buttons come in the order of their positions,
// before the main window's own "stop" and "help". The text is its tool tip; the label,
// a word or two, stands under the icon. The icon is one of kit::icon()'s, or else the
// style's standard pixmap.
struct ToolButton
{
    int position = 0;
    QString objectName;
    QString text;
    QStyle::StandardPixmap icon = QStyle::SP_FileIcon;
    QString label;
    QString iconName;
};

// What the features of the application registered: each feature folder offers one
// function that adds its screens (with where they appear), its report templates and
// its guide pages. The main window builds its menus and tool bar from it.
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget*(base::AppContext&)>;

    // How the child window of a screen is shown: most open maximized; dialog-like
    // screens at their own size; a fixed one cannot be resized, minimized or maximized.
    enum class Placement
    {
        Maximized,
        Normal,
        Fixed
    };

    struct Entry
    {
        Factory create;
        Placement placement = Placement::Maximized;
    };

    struct Command
    {
        QString screen;
        MenuEntry entry;
    };
    struct Button
    {
        QString screen;
        ToolButton button;
    };

    void add(const QString& id, Factory create, Placement placement = Placement::Maximized)
    {
        m_entries.insert(id, Entry{std::move(create), placement});
    }
    // The screen `id` appears in a menu and/or on the tool bar.
    void addMenuEntry(const QString& id, MenuEntry entry) { m_menu.append({id, std::move(entry)}); }
    void addToolButton(const QString& id, ToolButton button)
    {
        m_buttons.append({id, std::move(button)});
    }
    // Report templates (file names beside the executable) and guide pages (file names
    // in the guide's folder) that belong to the feature.
    void addTemplates(const QStringList& files) { m_templates << files; }
    void addGuidePages(const QStringList& pages) { m_guidePages << pages; }

    bool has(const QString& id) const { return m_entries.contains(id); }
    // The identifiers of every screen that has a factory, sorted.
    QStringList ids() const
    {
        QStringList out = m_entries.keys();
        out.sort();
        return out;
    }
    const Entry* find(const QString& id) const
    {
        const auto it = m_entries.constFind(id);
        return it == m_entries.constEnd() ? nullptr : &it.value();
    }
    // In the order registered.
    const QList<Command>& menuEntries() const { return m_menu; }
    const QList<Button>& toolButtons() const { return m_buttons; }
    const QStringList& templates() const { return m_templates; }
    const QStringList& guidePages() const { return m_guidePages; }

private:
    QHash<QString, Entry> m_entries;
    QList<Command> m_menu;
    QList<Button> m_buttons;
    QStringList m_templates;
    QStringList m_guidePages;
};

} // namespace kit
