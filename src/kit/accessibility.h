#pragma once

class QLabel;
class QString;
class QWidget;

namespace kit {

// Gives every input of `screen` the accessible name a screen reader announces: the
// text of its caption label (the label's buddy), without the mnemonic ampersand. The
// text part of an editable combo box or of a date edit gets the name too, so that a
// reader names it rather than reading the value. Runs after label customisation, so
// a renamed caption renames its input as well. Tool buttons without a text of their
// own (the overflow button of a tool bar) are named by their tool tip or a caption of
// their own.
void nameInputs(QWidget* screen);

// Changes a caption while the screen is open (a caption that follows a unit, say)
// and renames the input it captions with it.
void setCaption(QLabel* label, const QString& text);

// The caption as a reader says it: "&Save" reads "Save", "R&&D" reads "R&D".
QString spokenCaption(const QString& caption);

} // namespace kit
