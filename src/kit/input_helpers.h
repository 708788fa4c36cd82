#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QWidget;

// Shared behaviours of entry controls. Each is attached to a control in one line.
namespace kit {

// Keystroke filters: `key` is the character code of a typed key; a filter sets it
// to 0 to discard the keystroke.
// Digits and Backspace.
void filter_digits(int& key);
// Digits, Backspace and any number of decimal points.
void filter_decimal(int& key);
// Backspace, blank, ASCII letters and digits, "-", ".", "/" and "_".
void filter_name_chars(int& key);

using KeyFilter = void (*)(int&);

// Applies a keystroke filter to what is typed into `box` (a line edit, or an
// editable combo box). Keys that type no character (arrows, Delete, Home...) pass.
// Pasted text (Ctrl+V, Shift+Insert, the context menu) keeps only the characters the
// filter keeps. A box whose filter keeps the decimal point takes a comma as the point
// (numbers are written with a point under every locale): "12,5" is 12.5, typed or
// pasted; in a pasted "1,234.5" the comma groups thousands and is dropped.
void attachKeyFilter(QWidget* box, KeyFilter filter);

// Limits typing and pasting to `maxLength` characters without cutting a longer text
// set from code (a line edit, an editable combo box or a multi-line plain text box):
// a paste brings as much of the clipboard as fits.
void limitTyping(QWidget* box, int maxLength);

// Digits, Backspace and one decimal point: a second point is discarded, typed or
// pasted; a comma stands for the point.
void attachSinglePointFilter(QLineEdit* box);

// Selects the whole text when the box gets the focus, so typing replaces it. With
// `trimmedLength`, only as many characters as the text has without its surrounding
// blanks are selected (from the start).
void selectAllOnFocus(QLineEdit* box, bool trimmedLength = false);
// The same for a multi-line box: its whole text is selected when it gets the focus,
// again after the mouse press that gave the focus (which places the cursor).
void selectAllOnFocus(QPlainTextEdit* box);

// Draws every command button of the screen flat, with a thin sunken edge.
void flat_buttons(QWidget* screen);

// Runs `handler` when the focus leaves `box` for another control of the same
// window. It does not run when a message box opens or another window is activated,
// nor again while its own handler is running (the handler may show a message and
// put the focus back).
void onLeave(QWidget* box, std::function<void()> handler);

// "Entering a box": runs `handler` when the user moves the focus into `box`, not when
// it comes back because a message box closed or the user returned from another window
// or a menu (what a box remembers on entry must not be overwritten then).
void onEnter(QWidget* box, std::function<void()> handler);

// Puts the focus back on `box` and selects its whole text: what a leave handler
// does after refusing the value. The selection is made again once the focus change
// that the handler interrupted has finished (it would otherwise clear it).
void returnFocus(QWidget* box);

// Makes `button` the one that Enter presses on `screen` (a child window, where
// QPushButton::setDefault has no effect). Multi-line boxes keep their Enter. Calling
// it again moves the default to another button; null removes it.
void setDefaultButton(QWidget* screen, QPushButton* button);
QPushButton* defaultButton(QWidget* screen);

// Replaces the entries of a combo box; the list starts with nothing selected, and an
// editable box keeps the text typed in it. The entries go in as one string model, so
// a list of every project (100,000 of them) fills at once. A list longer than a
// screenful is not measured entry by entry to size the box, its drop-down lays out
// rows of one height, and the user finds an entry by typing part of it: a pop-up
// lists the entries containing the typed text (letter case ignored) and choosing one
// selects it; text that names no entry is put back when the box is left.
void fillCombo(QComboBox* box, const QStringList& items);

// The same for a list read a part at a time (every project name, in stored order):
// the first `first` entries go in at once, the others are appended `part` at a time
// on the event loop, and all that is left at once when the user reaches for the box
// (a click, a key, the focus) or finishFilling() is called. `next(count)` gives up to
// `count` more entries, fewer only at the end; it must not throw (a screen wraps its
// reads in guarded() and ends the list on a failure). Filling the box again drops
// what was still to come.
void fillComboInParts(QComboBox* box, std::function<QStringList(qsizetype)> next,
                      qsizetype first = 200, qsizetype part = 5000);
// Reads at once what fillComboInParts() left to read.
void finishFilling(QComboBox* box);

// The same for entries that each carry a key (a project's identifier, read back with
// itemData()), so that two entries of one text stay apart. `keys` holds one key for
// each text. The list is replaced whole; it takes no entries one by one.
void fillKeyedCombo(QComboBox* box, const QStringList& texts, const QStringList& keys);

// Selects the entry with exactly `text` (letter case counts) when the list holds one;
// otherwise the selection stays as it is.
void selectIfListed(QComboBox* box, const QString& text);

// `items` in alphabetical order without regard to letter case; equal names keep
// their order.
QStringList sortedCaseInsensitive(QStringList items);

} // namespace kit
