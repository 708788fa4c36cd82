#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An entry of a register of the tracking screens, as typed, and the checks it has to
// pass before it is stored.
namespace tracking {

// The fields of an entry in the order of its register's fields: texts as typed, a
// date as its ISO text (empty for none).
using RegisterEntry = QStringList;

// The text of a date field: the ISO date, empty for an invalid date.
QString isoDateText(const QDate& date);
// The date of a date field's text; invalid when the text is empty or not a date.
QDate dateOfIsoText(const QString& text);

// One check of an entry.
struct EntryCheck
{
    enum Kind
    {
        Blank,  // refuses a field that is empty after trimming
        TooLong // refuses a field of more than `length` characters as typed
    };
    Kind kind;
    int field; // the field checked, which also gets the focus when refused
    QString message;
    int length = 0;

    static EntryCheck blank(int field, const QString& message) { return {Blank, field, message}; }
    static EntryCheck tooLong(int field, int length, const QString& message)
    {
        return {TooLong, field, message, length};
    }
};

// The first of `checks`, in their order, that refuses `entry`; none when it passes
// them all. A field the entry does not have counts as empty.
std::optional<EntryCheck> checkEntry(const QList<EntryCheck>& checks, const RegisterEntry& entry);

} // namespace tracking
