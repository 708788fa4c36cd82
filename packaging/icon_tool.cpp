// veltrano-icon SVG DIR SIZE...: renders the icon drawing into DIR/<size>x<size>/veltrano.png
// for the desktop's icon theme.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Needs a drawing, a folder and at least one size; a usage error exits with 2 and other
    // failures with 1.
    if (args.size() < 4) {
        err << "usage: veltrano-icon SVG DIR SIZE...\n";
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        err << "veltrano-icon: not a drawing: " << args[1] << "\n";
        return 1;
    }
    // Every argument from the fourth on is a size. toInt gives 0 for text that is not a number,
    // and the size <= 0 test below rejects it before mkpath runs.
    for (const QString& text : args.mid(3)) {
        const int size = text.toInt();
        const QString dir = QDir(args[2]).filePath(QStringLiteral("%1x%1").arg(size));
        QImage image(size, size, QImage::Format_ARGB32);
        // A new ARGB32 image is not initialised, so it is cleared to transparent before painting.
        image.fill(Qt::transparent);
        {
            // Leaving this block ends the painter, so drawing is finished before the image is
            // saved.
            QPainter painter(&image);
            renderer.render(&painter);
        }
        if (size <= 0 || !QDir().mkpath(dir) ||
            !image.save(QDir(dir).filePath(QStringLiteral("veltrano.png")))) {
            err << "veltrano-icon: cannot write the " << text << " pixel icon in " << dir << "\n";
            return 1;
        }
    }
    return 0;
}
