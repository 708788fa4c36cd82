#pragma once

#include <QIcon>
#include <QImage>

namespace app {

// The application's icon, rendered from the one drawing of it (packaging/veltrano.svg,
// compiled into the program) at the sizes desktops ask for.
QIcon applicationIcon();

// The icon as an image of `size` by `size` pixels on a transparent ground.
QImage applicationIconImage(int size);

} // namespace app
