#pragma once

#include <QString>

// Where the application finds its files. Run from its build directory, everything lies
// beside the executable. Installed, the executable's directory is not the user's to
// write: the databases then live in the user's data folder, copied there the first
// time from the pristine pair that the package installs, and the shipped templates and
// the user guide are read from the package's shared folder.
namespace app {

struct FileLayout
{
    QString dataDir;   // the databases, and templates the user has adapted
    QString sharedDir; // shipped templates and the user guide; empty when run from the build
};

struct FileLayoutResult
{
    FileLayout layout;
    QString error; // why the application cannot start; empty when it can
};

// The package's shared folder when the executable in `exeDir` is installed (a
// "share/veltrano" beside its "bin" holding the pristine databases), otherwise empty.
QString installedSharedDir(const QString& exeDir);

// The layout for the executable in `exeDir`. Installed, `userDataDir` is made when
// missing and each database that is missing there is copied from the pristine one; a
// database that exists is never touched, even when it is damaged (opening it reports
// that). A copy that fails leaves no file behind.
FileLayoutResult resolveFileLayout(const QString& exeDir, const QString& userDataDir);

// Copies `from` to `to` through a temporary file in the folder of `to`, so that `to`
// appears only complete. Returns the reason of a failure, or an empty text.
QString copyWhole(const QString& from, const QString& to);

// Why a copy of `needed` bytes failed, in words a user can act on: a full disk when
// fewer bytes are free than needed, the file system's own reason otherwise, and never
// a bare "Unknown error".
QString copyFailureReason(const QString& errorString, qint64 needed, qint64 available);

} // namespace app
