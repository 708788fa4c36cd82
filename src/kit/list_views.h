#pragma once

class QAbstractItemView;
class QWidget;

// How the lists of every screen show their texts:
//  - when a list is filled, its columns take the width of their contents (heading
//    included), and the last column takes what is left, so a maximized window uses its
//    width; a column the screen sized or stretched itself is left as it is;
//  - a text cut short in its cell shows whole in a tool tip.
namespace kit {

// Sets up the screen's lists as above; the screen base class calls it when a screen is
// first shown. Later calls set up lists added since.
void applyListConventions(QWidget* screen);

// The same for one list.
void fitColumnsToContents(QAbstractItemView* view);

} // namespace kit
