// veltrano-pictures [--size=WxH] [--every-tab] OUTDIR [DATADIR]: the pictures of the
// user guide. Opens every registered screen in a main window under the offscreen
// platform and saves a picture of each as OUTDIR/<screen id>.png, so the guide shows
// the screens as they are built. DATADIR, when given, holds the databases to show (for
// example the sample estimates, with which each technique's screen opens on a project
// of its own); otherwise the screens show a fresh pair of empty databases.
// To look at the screens at another size of the main window (1280x800 for the guide),
// give --size; --every-tab adds a picture of each page of a screen's tab strips, as
// OUTDIR/<screen id>-<tab strip>-<page>.png.
#include "app/features.h"
#include "app/main_window.h"
#include "app/team_database.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/schema.h"
#include "estimation/refresh.h"
#include "estimation/technique.h"
#include "kit/screen_registry.h"
#include "register/project_store.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Questions get the answer that changes nothing; messages are left unread.
class CautiousMessages : public base::MessageService
{
public:
    Answer show(const Message& message) override
    {
        switch (message.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
        }
        return Answer::Ok;
    }
};

class NoFiles : public base::FileChooser
{
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

// The first project estimated with `technique`, as the open-estimate dialog hands it
// over; an empty hand-over when there is none.
base::HandOver projectOf(base::AppContext& context, const estimation::Technique& technique)
{
    data::Timeconnectionclass connection(context);
    connection.Conopen();
    if (!connection.isOpen())
        return {};
    std::optional<QPair<QString, QString>> first;
    try {
        first = reg::ProjectStore(connection.cn()).firstEstimatedWith(technique.name);
    } catch (const data::DbError&) {
    }
    if (!first)
        return {};
    return {first->second, first->first, technique.name};
}

// Lets the screen's layouts settle before a picture: a layout applied may ask for
// another (a chart whose rows need more height once its names are wrapped).
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// The pictures of each page of the screen's tab strips; false when one cannot be
// written.
bool savePages(QWidget* screen, const QString& outDir, const QString& id)
{
    const QList<QTabWidget*> strips = screen->findChildren<QTabWidget*>();
    for (qsizetype n = 0; n < strips.size(); ++n) {
        QTabWidget* tabs = strips[n];
        const int current = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            settle();
            const QString file =
                QDir(outDir).filePath(QStringLiteral("%1-%2-%3.png").arg(id).arg(n).arg(page));
            if (!screen->grab().save(file))
                return false;
        }
        tabs->setCurrentIndex(current);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QTextStream err(stderr);
    QStringList args = application.arguments();
    QSize windowSize(1280, 800);
    bool everyTab = false;
    static const QRegularExpression sizeOption(QStringLiteral("^--size=(\\d+)x(\\d+)$"));
    for (qsizetype i = args.size() - 1; i > 0; --i) {
        if (const auto match = sizeOption.match(args[i]); match.hasMatch()) {
            windowSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
            args.removeAt(i);
        } else if (args[i] == QLatin1String("--every-tab")) {
            everyTab = true;
            args.removeAt(i);
        }
    }
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: veltrano-pictures [--size=WxH] [--every-tab] OUTDIR [DATADIR]\n";
        return 2;
    }
    const QString outDir = args[1];
    if (!QDir().mkpath(outDir)) {
        err << "veltrano-pictures: cannot make " << outDir << "\n";
        return 1;
    }
    QTemporaryDir scratch;
    QString dataDir = args.size() == 3 ? args[2] : scratch.path();
    // The screens write as they open (refreshes, seed rows): they work on a copy.
    for (const auto kind : {data::DatabaseKind::Main, data::DatabaseKind::Report}) {
        const QString name = data::databaseFileName(kind);
        const QString copy = QDir(scratch.path()).filePath(name);
        if (args.size() == 3 && !QFile::copy(QDir(dataDir).filePath(name), copy)) {
            err << "veltrano-pictures: cannot copy " << name << " from " << dataDir << "\n";
            return 1;
        }
        QString error;
        if (!data::createOrUpgradeFile(copy, kind, &error)) {
            err << "veltrano-pictures: " << error << "\n";
            return 1;
        }
    }

    base::AppContext context(scratch.path(), std::make_unique<CautiousMessages>(),
                             std::make_unique<NoFiles>(), std::make_unique<base::Clock>());
    context.endProgram = [](int) {};
    // The report viewer shows the summary of the data, from the templates of the build.
    context.setSharedDir(QStringLiteral(VELTRANO_TEMPLATE_DIR));
    estimation::refreshEstimationData(context);
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(context, registry);
    window.resize(windowSize);
    window.show();
    window.load();
    // Whoever builds the guide, the pictures show the user of its worked examples.
    context.user.userid = QStringLiteral("asha");

    int written = 0;
    for (const QString& id : registry.ids()) {
        context.handOver = {};
        for (const estimation::Technique* technique : estimation::techniques())
            if (technique->screen == id)
                context.handOver = projectOf(context, *technique);
        QMdiSubWindow* child = window.openScreen(id);
        if (!child)
            continue;
        if (id == kit::screen::reportViewer)
            if (auto* viewer = dynamic_cast<kit::ReportTarget*>(child->widget()))
                viewer->showReport({QStringLiteral("Estimation Summary"), {}, {}});
        settle();
        const QString file = QDir(outDir).filePath(id + QStringLiteral(".png"));
        if (!child->widget()->grab().save(file)) {
            err << "veltrano-pictures: cannot write " << file << "\n";
            return 1;
        }
        ++written;
        if (everyTab && !savePages(child->widget(), outDir, id)) {
            err << "veltrano-pictures: cannot write the pages of " << id << "\n";
            return 1;
        }
        child->close();
        QCoreApplication::processEvents();
    }
    // The main window itself, at the size of a small screen, with its menus and tool bar.
    window.resize(1024, 768);
    QCoreApplication::processEvents();
    const QString whole = QDir(outDir).filePath(QStringLiteral("main_window.png"));
    if (!window.grab().save(whole)) {
        err << "veltrano-pictures: cannot write " << whole << "\n";
        return 1;
    }
    ++written;
    // The dialog that connects to a team database, with an example address.
    {
        app::ConnectDialog connect(context, QStringLiteral("postgresql://db.example.org/estimates"),
                                   &window);
        connect.show();
        settle();
        const QString file = QDir(outDir).filePath(QStringLiteral("team_database.png"));
        if (!connect.grab().save(file)) {
            err << "veltrano-pictures: cannot write " << file << "\n";
            return 1;
        }
        ++written;
    }
    QTextStream(stdout) << written << " pictures in " << outDir << "\n";
    return written > 0 ? 0 : 1;
}
