#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListView;

// The list fillers: they write lists a store has read into the list controls of a
// screen. A screen reads the list inside guarded() and fills only when the read
// succeeded, so a failure leaves the control as it was.
namespace kit {

// A list control that the list fillers write into: a combo box, or a list view over a
// string model (made when the view has none), which takes the whole list at once
// however long it is.
class ListTarget
{
public:
    ListTarget(QComboBox* combo) : m_combo(combo) {}
    ListTarget(QListView* list) : m_list(list) {}
    void set(const QStringList& texts);

private:
    QComboBox* m_combo = nullptr;
    QListView* m_list = nullptr;
};

// Fills `cbo` with the project names (in the order given), after an "Add New" item
// when `want` is the empty text.
void projectnames_list(ListTarget cbo, const QStringList& names, const QString& want);

// Fills `cbo` with the phases given (those of the standard project type).
void Phasenames(ListTarget cbo, const QStringList& phases);

} // namespace kit
