#pragma once

#include "estimation/cocomo/cocomo.h"
#include "estimation/common/effort.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The file of past projects that `veltrano-db history import` reads (UTF-8, RFC 4180):
// a header line naming the columns, then one project a record, fields separated by
// commas (a field in double quotes may hold commas, line breaks, and "" for a quote):
//
//   identifier,name,technique,size,equivalent_fp,actual_effort,effort_unit,completed_on
//
// technique  the stored name of one of the techniques ("Function Points", "COCOMO-I",
//            ...), letter case ignored;
// size       in the technique's own unit, a number above 0;
// equivalent_fp  a number of 0 or more, or empty;
// actual_effort  a number above 0, in effort_unit: person-hours, person-days or
//            person-months (8 hours a day; a person-month is 2000 / 12 hours, 20.83
//            person-days, as everywhere in the system);
// completed_on  YYYY-MM-DD, not after today.
// A COCOMO-I project may also give what its constants are fitted to (columns that may
// be left out, and must be empty on rows of other techniques): its size is then in
// thousands of lines, and
// mode       organic, semi-detached or embedded;
// rely, data, cplx, time, stor, virt, turn, acap, aexp, pcap, vexp, lexp, modp, tool,
//            sced  the rating of each cost driver (very low, low, nominal, high, very
//            high, extra high, as the driver offers them); empty counts as nominal.
// The identifier and the name take at most base::kProjectIdLength and
// kProjectNameLength characters, and no two rows have the same name. Figures must be
// plausible for a software project (see below): a size of 1e-300 or an effort of 1e300
// would make every ratio and average of the history infinite or zero.
// Pure: no widgets, no SQL.
namespace history {

// The plausible ranges of the figures of a past project.
inline constexpr double kLeastSize = 0.01;       // in the technique's own unit
inline constexpr double kMostSize = 100'000'000; // in the technique's own unit
inline constexpr double kMostEquivalentFp = 10'000'000;
inline constexpr double kLeastEffortDays = 1.0 / 8; // one person-hour
inline constexpr double kMostEffortDays = 1'000'000;

// The optional columns of a COCOMO-I project: the mode, then the drivers' codes in
// the order of cocomo::drivers().
QStringList cocomoColumns();

inline const QStringList kHistoryColumns{
    QStringLiteral("identifier"),  QStringLiteral("name"),          QStringLiteral("technique"),
    QStringLiteral("size"),        QStringLiteral("equivalent_fp"), QStringLiteral("actual_effort"),
    QStringLiteral("effort_unit"), QStringLiteral("completed_on")};

struct HistoryRow
{
    int line = 0; // in the file, the header being line 1
    QString id;
    QString name;
    QString technique; // as the system stores it
    double size = 0;
    std::optional<double> equivalentFp;
    estimation::Effort actual = estimation::Effort::days(0);
    QDate completedOn;
    // A COCOMO-I project's mode and the rating text of each driver in the order of
    // cocomo::drivers() ("" where none was given), when the file gives a mode.
    std::optional<cocomo::Mode> mode = {};
    std::array<QString, cocomo::kDriverCount> ratings = {};
};

// The faults a check lists at most; the ones beyond are counted.
inline constexpr int kMostFaults = 100;

struct ParsedHistory
{
    QList<HistoryRow> rows; // none when there is a fault
    // Empty when every row is good; else the first fault: "line 4: ...".
    QString error;
    // Every fault, one a line of the file, at most kMostFaults; `moreFaults` beyond.
    QStringList faults;
    int moreFaults = 0;

    // Notes a fault ("line 4: ..."): the first is also `error`; past kMostFaults they
    // are counted.
    void addFault(const QString& fault)
    {
        if (error.isEmpty())
            error = fault;
        if (faults.size() < kMostFaults)
            faults << fault;
        else
            ++moreFaults;
    }
};

// Reads the whole text; a bad header stops it, a bad record is noted and the reading
// goes on, and any fault returns no rows. The
// columns are found by their names, in any order (equivalent_fp may be left out);
// fields follow RFC 4180: a field in double quotes may hold commas, doubled quotes and
// line breaks, and a line's number is that of the line its record starts on.
// `techniques` are the stored names of the techniques a row may name; a completion
// date after `today` is refused.
ParsedHistory parseHistory(const QString& text, const QStringList& techniques, const QDate& today);

// The text of a file that must be UTF-8; a file that is not gives no text and the
// line of its first byte that is not ("line 7: the file is not UTF-8 text ...").
struct DecodedFile
{
    QString text;
    QString error;
};
DecodedFile decodeUtf8(const QByteArray& bytes);

// "person-hours", "person-days", "person-months" (letter case ignored).
std::optional<estimation::EffortUnit> effortUnitFromText(const QString& text);
QString effortUnitText(estimation::EffortUnit unit);

// The records of a CSV text, each with the line it starts on; lines with nothing on
// them are left out. A quoted field left open at the end gives no records and the
// error "line N: a quoted field is not closed".
struct CsvRecord
{
    int line = 0;
    QStringList fields;
};
QList<CsvRecord> splitCsv(const QString& text, QString* error);
// One line of the file as its fields.
QStringList splitCsvLine(const QString& line);
// A field as the file writes it: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& value);

} // namespace history
