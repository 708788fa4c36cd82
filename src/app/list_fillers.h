#pragma once

#include <QString>

class QComboBox;
class QListWidget;

namespace data {
class Timeconnectionclass;
}

// The list fillers of the main connection: they write the lists the connection
// reads into the list controls of a screen.
namespace app {

// A list control that the list fillers write into: a combo box or a list box.
class ListTarget
{
public:
    ListTarget(QComboBox* combo) : m_combo(combo) {}
    ListTarget(QListWidget* list) : m_list(list) {}
    void clear();
    void add(const QString& text);

private:
    QComboBox* m_combo = nullptr;
    QListWidget* m_list = nullptr;
};

// Fills `cbo` with every project name in storage order, after an "Add New" item
// when `want` is the empty text. A database failure is shown and the list keeps
// what it held.
void projectnames_list(data::Timeconnectionclass& cn, ListTarget cbo, const QString& want);

// Fills `cbo` with the phases of the standard project type "SDP" (each once, in the
// order they first appear, without blanks). `want` is not used. A database failure
// is shown and the list keeps what it held.
void Phasenames(data::Timeconnectionclass& cn, ListTarget cbo, const QString& want = {});

} // namespace app
