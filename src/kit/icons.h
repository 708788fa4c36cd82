#pragma once

#include <QIcon>
#include <QString>

namespace kit {

// An icon of the application's own, drawn for what it opens: "copy", "open",
// "timesheet", "defects", "wbs", "changes", "metrics", "administration". A null
// icon for any other name.
QIcon icon(const QString& name);

// The names icon() knows.
QStringList iconNames();

} // namespace kit
