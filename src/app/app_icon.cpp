#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The drawing is a resource of a static library: it must be registered by name, or
// the linker leaves it out of the program.
static void registerIconResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(app_icon);
        return true;
    }();
    (void)registered;
}

namespace app {

QImage applicationIconImage(int size)
{
    registerIconResource();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/veltrano/veltrano.svg"));
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    return icon;
}

} // namespace app
