#pragma once

#include <QString>

#include <functional>

namespace base {

// Every message box and question of the application goes through this interface.
// The application installs the message-box implementation; tests install a recorder.
class MessageService
{
public:
    enum class Icon
    {
        None,
        Information,
        Question,
        Warning,
        Critical
    };
    enum class Buttons
    {
        Ok,
        YesNo,
        OkCancel,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    struct Message
    {
        QString text;
        QString title; // the empty title shows the application's title
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
        QString details = {}; // shown on asking ("Details"): the raw text of a failure
    };

    static QString applicationTitle() { return QStringLiteral("Veltrano"); }

    virtual ~MessageService() = default;
    virtual Answer show(const Message& message) = 0;

    // A short confirmation that needs no answer ("Saved: ..."): shown for a few seconds
    // in the main window's status bar, never as a box to dismiss.
    void confirm(const QString& text)
    {
        if (confirmations)
            confirmations(text);
    }
    // Where confirmations go; the main window sets it to its status bar.
    std::function<void(const QString&)> confirmations;

    // A message with an information icon and an OK button.
    void info(const QString& text, const QString& title = {})
    {
        show({text, title, Icon::Information, Buttons::Ok});
    }
    // A message with another icon (for example a warning).
    void notify(const QString& text, Icon icon, const QString& title = {})
    {
        show({text, title, icon, Buttons::Ok});
    }
    // A question; the answer is one of the buttons asked for.
    Answer ask(const QString& text, Buttons buttons = Buttons::YesNo, const QString& title = {},
               Icon icon = Icon::Question)
    {
        return show({text, title, icon, buttons});
    }
};

} // namespace base
