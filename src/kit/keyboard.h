#pragma once

#include <functional>

class QAbstractItemView;
class QDateEdit;
class QPushButton;
class QWidget;

// The keyboard as every screen takes it:
//  - Enter on a focused button presses it (tool buttons too);
//  - Escape presses the screen's cancel button, where it has one;
//  - a date typed into a date box changes it: the part of the date under the cursor is
//    selected when the box takes the focus or a click, so typed digits replace it and a
//    typed separator moves on to the next part.
namespace kit {

// Sets up the screen's buttons and date boxes as above; the screen base class calls it
// when a screen is first shown. Later calls set up controls added since.
void applyKeyboardConventions(QWidget* screen);

// The button Escape presses on `screen` (Cancel or Close of a dialog-like screen).
void setCancelButton(QWidget* screen, QPushButton* button);

// A date box that takes typed dates as described above.
void makeDateTypable(QDateEdit* box);

// Runs `handler` when Enter is pressed in the list (on its current entry).
void onReturn(QAbstractItemView* list, std::function<void()> handler);

} // namespace kit
