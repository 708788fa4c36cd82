#include "kit/accessibility.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

namespace kit {
namespace {

// The text box inside a composite input (an editable combo box, a date edit): a
// reader that lands in it asks the box itself for its name.
QLineEdit* innerTextBox(QWidget* input)
{
    if (auto* combo = qobject_cast<QComboBox*>(input))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(input))
        return input->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void nameInput(QWidget* input, const QString& name)
{
    input->setAccessibleName(name);
    if (QLineEdit* inner = innerTextBox(input))
        inner->setAccessibleName(name);
}

// A tool bar shows the buttons that do not fit behind a checkable overflow button
// that has neither a text nor an action of its own.
void nameOverflowButtons(QWidget* screen)
{
    for (QToolBar* bar : screen->findChildren<QToolBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            if (!button->defaultAction() && button->text().isEmpty() &&
                button->accessibleName().isEmpty())
                button->setAccessibleName(QStringLiteral("More buttons"));
}

// A caption in the label column of a form row is the caption of the row's field.
void pairFormRows(QWidget* screen)
{
    for (QFormLayout* form : screen->findChildren<QFormLayout*>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* caption = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            auto* label = caption ? qobject_cast<QLabel*>(caption->widget()) : nullptr;
            if (label && !label->buddy() && field && field->widget())
                label->setBuddy(field->widget());
        }
    }
}

} // namespace

void setCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    if (QWidget* input = label->buddy())
        nameInput(input, spokenCaption(text));
}

QString spokenCaption(const QString& caption)
{
    QString text = Qt::mightBeRichText(caption)
                       ? QTextDocumentFragment::fromHtml(caption).toPlainText()
                       : caption;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&';
            else
                continue;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out.simplified();
}

void nameInputs(QWidget* screen)
{
    if (!screen)
        return;
    pairFormRows(screen);
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (QWidget* input = label->buddy())
            nameInput(input, spokenCaption(label->text()));
    // Inputs named in their form rather than by a label: their text part follows.
    for (QWidget* input : screen->findChildren<QWidget*>())
        if (QLineEdit* inner = innerTextBox(input); inner && !input->accessibleName().isEmpty())
            inner->setAccessibleName(input->accessibleName());
    nameOverflowButtons(screen);
}

} // namespace kit
