#pragma once

#include <QList>
#include <QString>

#include <optional>

// Effort distribution across the phases of a project: the equal split of the
// estimated effort, the assigned total and its percentage of the estimate, and the
// checks of an edited phase's person-days. No widgets, no SQL.
namespace effdist {

// One row of the distribution as the list shows it: the phase and its person-days
// as text (a stored or split figure, or the text the user typed).
struct PhaseRow
{
    QString phase;
    QString pd;

    friend bool operator==(const PhaseRow&, const PhaseRow&) = default;
};

// The effort divided equally over the phases: each phase gets effort / n rounded to
// 2 decimals (halves to even), as plain number text ("33.33", "25").
QList<PhaseRow> equalSplit(const QStringList& phases, double effort);

// The person-days of every row summed and held in single precision, each row read as
// its leading number (blank and non-numeric read 0).
float totalAssigned(const QList<PhaseRow>& rows);

// "Total Assigned PD" as shown: the single-precision total as plain text ("99.99").
QString totalText(float total);

// "Total Assigned percentage": total / effort × 100, rounded to 2 decimals. Nothing
// when the effort is not above 0 (the box then keeps what it showed).
std::optional<double> percentage(float total, double effort);

// A phase's person-days as the edit box shows them, in the "#####.00" form: two
// decimals and no leading zero ("33.33", "40.00", ".50"); the empty text stays empty.
QString editText(const QString& pd);

// The message refusing a typed person-days text: "Assigned PD is blank" or
// "Assigned PD should be numeric only"; nothing when the text is a number.
std::optional<QString> pdRefusal(const QString& text);

} // namespace effdist
