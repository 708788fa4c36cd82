#include "app/file_layout.h"

#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace app {

QString installedSharedDir(const QString& exeDir)
{
    const QString shared = QDir::cleanPath(exeDir + QStringLiteral("/../share/veltrano"));
    const QString pristine =
        QDir(shared).filePath(data::databaseFileName(data::DatabaseKind::Main));
    return QFileInfo(pristine).isFile() ? shared : QString();
}

QString copyWhole(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            target.cancelWriting();
            return source.errorString();
        }
        if (read == 0)
            break;
        if (target.write(buffer, read) != read) {
            const QString reason = target.errorString();
            target.cancelWriting();
            return reason;
        }
    }
    if (!target.commit())
        return target.errorString();
    return {};
}

FileLayoutResult resolveFileLayout(const QString& exeDir, const QString& userDataDir)
{
    FileLayoutResult result;
    const QString shared = installedSharedDir(exeDir);
    if (shared.isEmpty()) {
        result.layout.dataDir = exeDir;
        return result;
    }
    result.layout.dataDir = userDataDir;
    result.layout.sharedDir = shared;
    if (!QDir().mkpath(userDataDir)) {
        result.error = QStringLiteral("The data folder %1 cannot be created.")
                           .arg(QDir::toNativeSeparators(userDataDir));
        return result;
    }
    for (const auto kind : {data::DatabaseKind::Main, data::DatabaseKind::Report}) {
        const QString name = data::databaseFileName(kind);
        const QString target = QDir(userDataDir).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        const QString reason = copyWhole(QDir(shared).filePath(name), target);
        if (!reason.isEmpty()) {
            result.error = QStringLiteral("The database %1 could not be copied to the data folder "
                                          "%2: %3")
                               .arg(name, QDir::toNativeSeparators(userDataDir), reason);
            return result;
        }
    }
    return result;
}

} // namespace app
