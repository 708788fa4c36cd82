#pragma once

#include "base/context.h"
#include "base/messages.h"

namespace app {

// Shows messages as modal message boxes over the active window.
class MessageBoxService : public base::MessageService
{
public:
    Answer show(const Message& message) override;
};

// File and folder choosers as the system's file dialogs.
class DialogFileChooser : public base::FileChooser
{
public:
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString folder(const QString& caption, const QString& dir) override;
};

} // namespace app
