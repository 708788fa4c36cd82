/*
 * Finds where the databases and shared files live. installedSharedDir detects an installed program
 * by finding the pristine main database under ../share/veltrano. Without one, resolveFileLayout
 * uses the executable's folder for data. Otherwise it creates the user data folder and copies in
 * each missing database with copyWhole, turning a failure into readable words with
 * copyFailureReason. A failure is returned in the result's error field, alongside the layout as
 * far as it was set.
 */
#include "app/file_layout.h"

#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace app {

QString installedSharedDir(const QString& exeDir)
{
    // For example, an exeDir of /opt/x/bin gives /opt/x/share/veltrano once cleaned.
    const QString shared = QDir::cleanPath(exeDir + QStringLiteral("/../share/veltrano"));
    const QString pristine =
        QDir(shared).filePath(data::databaseFileName(data::DatabaseKind::Main));
    return QFileInfo(pristine).isFile() ? shared : QString();
}

QString copyFailureReason(const QString& errorString, qint64 needed, qint64 available)
{
    // A negative `available` means the free space is unknown, so the full-disk reason is given
    // only when the free space is known and short; 500 free with 2000 needed reads "the disk is
    // full (500 bytes free, 2000 needed)".
    if (available >= 0 && available < needed)
        return QStringLiteral("the disk is full (%1 bytes free, %2 needed)")
            .arg(available)
            .arg(needed);
    const QString reason = errorString.trimmed();
    if (reason.isEmpty() ||
        reason.compare(QLatin1String("Unknown error"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("the file could not be written (the disk may be full, or the "
                              "folder may not be writable)");
    return reason;
}

QString copyWhole(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    // Copies in 64 KiB chunks until read returns 0 at the end of the source.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            // cancelWriting discards the temporary file, so no partial target is left behind.
            target.cancelWriting();
            return source.errorString();
        }
        if (read == 0)
            break;
        if (target.write(buffer, read) != read) {
            // The reason is taken before cancelWriting, so the write error is the one returned.
            const QString reason = target.errorString();
            target.cancelWriting();
            return reason;
        }
    }
    // commit moves the finished temporary file onto `to`; a failure here is returned as well.
    if (!target.commit())
        return target.errorString();
    return {};
}

FileLayoutResult resolveFileLayout(const QString& exeDir, const QString& userDataDir)
{
    FileLayoutResult result;
    const QString shared = installedSharedDir(exeDir);
    // No shared folder means the program runs from its build: data stays beside the executable,
    // sharedDir stays empty and nothing is copied.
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
        // A database already in place is left as it is.
        if (QFileInfo::exists(target))
            continue;
        const QString source = QDir(shared).filePath(name);
        QString reason = copyWhole(source, target);
        if (!reason.isEmpty()) {
            // The source's size is the space needed; the free space is measured on the data
            // folder's volume.
            reason = copyFailureReason(reason, QFileInfo(source).size(),
                                       QStorageInfo(userDataDir).bytesAvailable());
            result.error = QStringLiteral("The database %1 could not be copied to the data folder "
                                          "%2: %3")
                               .arg(name, QDir::toNativeSeparators(userDataDir), reason);
            // Stops at the first failure; Main is copied before Report, so a failure on Report
            // leaves Main already copied.
            return result;
        }
    }
    return result;
}

} // namespace app
