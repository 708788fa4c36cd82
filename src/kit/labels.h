#pragma once

#include "base/context.h"
#include "data/connection.h"

#include <QHash>
#include <QString>

class QWidget;

namespace kit {

// Renames captions to an organisation's own vocabulary, from the table drk_labels
// (old caption -> new caption, the old one matched on the whole text, ignoring
// letter case). Labels, command buttons, frames, menu entries and tab captions get
// the new caption; text boxes (date edits among them), combo boxes and list views get
// it as their tool tip; other controls keep theirs. The screen's own caption is looked up last.
class LabelCustomiser
{
public:
    explicit LabelCustomiser(base::AppContext& context);

    // Applies the table to `screen`, known by its key ("MDI", "admin", "fpa", ...).
    // A key that names no screen changes no caption. Then names every input after
    // its caption label (kit::nameInputs), so that a screen reader follows a renamed
    // caption.
    void setlbls(QWidget* screen, const QString& key);

    static bool isScreenKey(const QString& key);

private:
    void relabel(QWidget* screen, const QString& key);
    // The table, read once per call: first row wins for each old caption.
    QHash<QString, QString> readTable();
    data::Timeconnectionclass m_connection;
};

// Label customisation with the run's one customiser.
void setlbls(base::AppContext& context, QWidget* screen, const QString& key);

} // namespace kit
