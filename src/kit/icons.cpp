/*
 * Renders the application's built-in SVG drawings into icons by name. kIcons pairs each name with
 * the address of a drawing defined elsewhere; icon() looks the name up in order and draws the
 * match at five sizes, and iconNames() lists the names in table order.
 */
#include "kit/icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <utility>

extern const char* const veltrano_icon_administration;
extern const char* const veltrano_icon_changes;
extern const char* const veltrano_icon_copy;
extern const char* const veltrano_icon_defects;
extern const char* const veltrano_icon_metrics;
extern const char* const veltrano_icon_open;
extern const char* const veltrano_icon_timesheet;
extern const char* const veltrano_icon_wbs;

namespace kit {
namespace {

// The drawings are built into the program: no icon theme and no plugin is needed to
// show them.
const std::pair<const char*, const char* const*> kIcons[] = {
    {"administration", &veltrano_icon_administration},
    {"changes", &veltrano_icon_changes},
    {"copy", &veltrano_icon_copy},
    {"defects", &veltrano_icon_defects},
    {"metrics", &veltrano_icon_metrics},
    {"open", &veltrano_icon_open},
    {"timesheet", &veltrano_icon_timesheet},
    {"wbs", &veltrano_icon_wbs},
};

} // namespace

QIcon icon(const QString& name)
{
    for (const auto& [key, svg] : kIcons) {
        if (name != QLatin1String(key))
            continue;
        QSvgRenderer renderer{QByteArray(*svg)};
        QIcon out;
        // One pixmap per size lets the icon pick the nearest one, such as 24 for a 24-pixel
        // toolbar, instead of scaling one image.
        for (const int size : {16, 24, 32, 48, 64}) {
            QPixmap pixmap(size, size);
            // A new pixmap's contents are undefined, so it is cleared before drawing.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
            painter.end();
            out.addPixmap(pixmap);
        }
        return out;
    }
    return {};
}

QStringList iconNames()
{
    QStringList names;
    for (const auto& entry : kIcons)
        names << QLatin1String(entry.first);
    return names;
}

} // namespace kit
