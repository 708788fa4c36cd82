// veltrano-db: creates the main and the report database in a directory, or brings
// existing files up to the current schema without touching their rows.
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("create")) {
        err << "usage: veltrano-db create DIR\n";
        return 2;
    }
    const QDir dir(args[2]);
    if (!dir.exists()) {
        err << "veltrano-db: no such directory: " << args[2] << "\n";
        return 1;
    }
    int status = 0;
    for (const auto kind : {data::DatabaseKind::Main, data::DatabaseKind::Report}) {
        QString error;
        if (!data::createOrUpgradeFile(dir.filePath(data::databaseFileName(kind)), kind, &error)) {
            err << "veltrano-db: " << error << "\n";
            status = 1;
        }
    }
    return status;
}
