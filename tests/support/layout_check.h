#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {

// What a user would find wrong with how `screen` is laid out at its present size, one
// line a fault, naming the control:
// - a caption (label), a button or the chosen entry of a drop-down list whose text
//   does not fit the room it was given, so that the text is cut off (a list the user
//   types into may scroll its text);
// - a label, button or input that lies partly outside the widget that holds it, so
//   that it is cut off at the edge of a group, a page or the window. A control inside
//   a scroll area is in sight once scrolled to, so the check stops there (the MDI area
//   of the main window does not scroll a maximized screen: it counts as a window);
// - two visible labels, buttons or inputs of one parent that lie on each other.
// Hidden controls (another tab page, a hidden frame) are left out.
QStringList layoutFaults(QWidget* screen);

} // namespace testing_support
