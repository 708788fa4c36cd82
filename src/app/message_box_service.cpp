/*
 * Shows the program's messages and file choices as Qt's modal dialogs, parented to the
 * application's active window. `show` maps the message's icon and button set onto a `QMessageBox`,
 * runs it modally, and maps the button pressed back to an `Answer`. Any result other than Yes, No
 * or Cancel is reported as Ok. The three choosers return the path the user picked from the
 * standard file dialogs, or an empty string when the dialog is cancelled.
 */
#include "app/message_box_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace app {
namespace {

QMessageBox::Icon toIcon(base::MessageService::Icon icon)
{
    using I = base::MessageService::Icon;
    switch (icon) {
    case I::None:
        return QMessageBox::NoIcon;
    case I::Information:
        return QMessageBox::Information;
    case I::Question:
        return QMessageBox::Question;
    case I::Warning:
        return QMessageBox::Warning;
    case I::Critical:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the listed enumerators.
    return QMessageBox::Information;
}

QMessageBox::StandardButtons toButtons(base::MessageService::Buttons buttons)
{
    using B = base::MessageService::Buttons;
    switch (buttons) {
    case B::Ok:
        return QMessageBox::Ok;
    case B::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case B::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case B::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // As with icons, an unknown button set falls back to a plain Ok box.
    return QMessageBox::Ok;
}

} // namespace

base::MessageService::Answer MessageBoxService::show(const Message& message)
{
    // A message without its own title uses `applicationTitle()`.
    const QString title = message.title.isEmpty() ? applicationTitle() : message.title;
    QMessageBox box(toIcon(message.icon), title, message.text, toButtons(message.buttons),
                    QApplication::activeWindow());
    // Messages name projects, files and values as users typed them: plain text.
    box.setTextFormat(Qt::PlainText);
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    // For example, a YesNoCancel box answered with Cancel gives `Answer::Cancel`, while an Ok box
    // gives Ok through the default case.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

QString DialogFileChooser::openFile(const QString& caption, const QString& dir,
                                    const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString DialogFileChooser::saveFile(const QString& caption, const QString& dir,
                                    const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString DialogFileChooser::folder(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

} // namespace app
