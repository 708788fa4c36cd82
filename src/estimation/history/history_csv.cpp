/*
 * Reads a CSV file of completed projects into HistoryRow values and quotes values for writing CSV.
 * decodeUtf8 turns the bytes into text. parseHistory strips a byte order mark, splits the records
 * with splitCsv and maps the header names to columns. It then hands each record's fields, in
 * kHistoryColumns order, to readRow, and its COCOMO-I columns to readCocomo, before checking the
 * date and duplicates. Faults of all records are gathered, and any fault leaves the returned rows
 * empty.
 */
#include "estimation/history/history_csv.h"

#include "base/numbers.h"
#include "base/text_limits.h"

#include <QHash>
#include <QStringDecoder>

#include <cmath>
#include <variant>

namespace history {
namespace {

// A fault's text in its own type, so that readRow's variant and readCocomo's optional hold either
// a result or a reason.
struct Fault
{
    QString text;
};

QString lineError(int line, const QString& text)
{
    return QStringLiteral("line %1: %2").arg(line).arg(text);
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are ignored; text that does not parse, and infinite or NaN values, give
    // none.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The row of one line, or the text of its fault.
std::variant<HistoryRow, Fault> readRow(const QStringList& f, const QStringList& techniques)
{
    // f is indexed in kHistoryColumns order as parseHistory builds it. Checks run in sequence and
    // the first that fails is the record's only fault.
    HistoryRow row;
    row.id = f[0].trimmed();
    row.name = f[1].trimmed();
    if (row.id.isEmpty())
        return Fault{QStringLiteral("the identifier is missing")};
    if (row.name.isEmpty())
        return Fault{QStringLiteral("the name is missing")};
    if (row.id.size() > base::kProjectIdLength)
        return Fault{QStringLiteral("the identifier has %1 characters, at most %2 are allowed")
                         .arg(row.id.size())
                         .arg(base::kProjectIdLength)};
    if (row.name.size() > base::kProjectNameLength)
        return Fault{QStringLiteral("the name has %1 characters, at most %2 are allowed")
                         .arg(row.name.size())
                         .arg(base::kProjectNameLength)};
    // Letter case is ignored, but the listed spelling is stored; readCocomo relies on that when it
    // compares the technique exactly.
    for (const QString& t : techniques)
        if (t.compare(f[2].trimmed(), Qt::CaseInsensitive) == 0)
            row.technique = t;
    if (row.technique.isEmpty())
        return Fault{QStringLiteral("unknown technique \"%1\"").arg(f[2].trimmed())};
    const auto size = number(f[3]);
    if (!size)
        return Fault{QStringLiteral("the size \"%1\" is not a number").arg(f[3].trimmed())};
    // This comes before the plausible range so that 0 or a negative size gets its own message.
    if (*size <= 0)
        return Fault{QStringLiteral("the size must be above 0, not %1").arg(f[3].trimmed())};
    if (*size < kLeastSize || *size > kMostSize)
        return Fault{
            QStringLiteral("the size %1 is outside the plausible range of %2 to %3")
                .arg(f[3].trimmed(), base::plainText(kLeastSize), base::plainText(kMostSize))};
    row.size = *size;
    // A blank field, or a file without the column (parseHistory then passes an empty string),
    // leaves equivalentFp empty.
    if (!f[4].trimmed().isEmpty()) {
        row.equivalentFp = number(f[4]);
        if (!row.equivalentFp || *row.equivalentFp < 0)
            return Fault{QStringLiteral("the equivalent FP \"%1\" is not a number of 0 or more")
                             .arg(f[4].trimmed())};
        if (*row.equivalentFp > kMostEquivalentFp)
            return Fault{QStringLiteral("the equivalent FP %1 is above the plausible most of %2")
                             .arg(f[4].trimmed(), base::plainText(kMostEquivalentFp))};
    }
    const auto effort = number(f[5]);
    if (!effort || *effort <= 0)
        return Fault{
            QStringLiteral("the actual effort \"%1\" is not a number above 0").arg(f[5].trimmed())};
    const auto unit = effortUnitFromText(f[6].trimmed());
    if (!unit)
        return Fault{QStringLiteral("unknown effort unit \"%1\" (person-hours, person-days or "
                                    "person-months)")
                         .arg(f[6].trimmed())};
    // Converting to person-days first lets one pair of limits apply whatever unit the file uses.
    row.actual = estimation::Effort::in(*effort, *unit);
    const double days = row.actual.personDays();
    if (!std::isfinite(days) || days < kLeastEffortDays || days > kMostEffortDays)
        return Fault{QStringLiteral("the actual effort %1 %2 is outside the plausible range of "
                                    "1 person-hour to %3 person-days")
                         .arg(f[5].trimmed(), f[6].trimmed(), base::plainText(kMostEffortDays))};
    row.completedOn = QDate::fromString(f[7].trimmed(), Qt::ISODate);
    // Requiring exactly ten characters keeps the accepted form to YYYY-MM-DD.
    if (!row.completedOn.isValid() || f[7].trimmed().size() != 10)
        return Fault{QStringLiteral("the completion date \"%1\" is not a date YYYY-MM-DD")
                         .arg(f[7].trimmed())};
    return row;
}

// The mode and the ratings of a COCOMO-I row from the fields of cocomoColumns() (empty
// when the file lacks the column); a fault when they are given for another technique
// or are not what COCOMO-I offers.
std::optional<Fault> readCocomo(const QStringList& f, HistoryRow& row)
{
    // When all COCOMO fields are blank, or the file lacks those columns, there is nothing to
    // check, even for a COCOMO-I row.
    bool any = false;
    for (const QString& field : f)
        any = any || !field.trimmed().isEmpty();
    if (!any)
        return std::nullopt;
    if (row.technique != QLatin1String("COCOMO-I"))
        return Fault{QStringLiteral("a mode and cost driver ratings are for COCOMO-I projects "
                                    "only")};
    const QString mode = f[0].trimmed();
    if (mode.isEmpty())
        return Fault{QStringLiteral("the ratings of a COCOMO-I project need its mode (organic, "
                                    "semi-detached or embedded)")};
    for (cocomo::Mode m : cocomo::kModes)
        if (cocomo::modeName(m).compare(mode, Qt::CaseInsensitive) == 0)
            row.mode = m;
    // row.mode stays empty until a mode name matches, ignoring case.
    if (!row.mode)
        return Fault{
            QStringLiteral("unknown mode \"%1\" (organic, semi-detached or embedded)").arg(mode)};
    // f[0] is the mode, so driver d sits at f[d + 1], following cocomoColumns. Blank ratings are
    // skipped and stay empty.
    for (int d = 0; d < cocomo::kDriverCount; ++d) {
        const QString given = f[d + 1].trimmed();
        if (given.isEmpty())
            continue;
        const cocomo::Driver& driver = cocomo::drivers()[size_t(d)];
        const QStringList offered = cocomo::ratings(driver);
        for (const QString& rating : offered)
            if (rating.compare(given, Qt::CaseInsensitive) == 0)
                row.ratings[size_t(d)] = rating;
        if (row.ratings[size_t(d)].isEmpty())
            return Fault{QStringLiteral("the rating \"%1\" of %2 is not one it offers (%3)")
                             .arg(given, QString::fromLatin1(driver.code),
                                  offered.join(QStringLiteral(", ")).toLower())};
    }
    return std::nullopt;
}

} // namespace

QStringList cocomoColumns()
{
    // Names are lower case to match parseHistory, which lowers each header name before looking it
    // up.
    QStringList out{QStringLiteral("mode")};
    for (const cocomo::Driver& d : cocomo::drivers())
        out << QString::fromLatin1(d.code).toLower();
    return out;
}

std::optional<estimation::EffortUnit> effortUnitFromText(const QString& text)
{
    // Matching ignores case, so "Person-Days" gives PersonDays; any other text gives none.
    for (auto u : {estimation::EffortUnit::PersonHours, estimation::EffortUnit::PersonDays,
                   estimation::EffortUnit::PersonMonths})
        if (effortUnitText(u).compare(text, Qt::CaseInsensitive) == 0)
            return u;
    return std::nullopt;
}

QString effortUnitText(estimation::EffortUnit unit)
{
    switch (unit) {
    case estimation::EffortUnit::PersonHours:
        return QStringLiteral("person-hours");
    case estimation::EffortUnit::PersonDays:
        return QStringLiteral("person-days");
    case estimation::EffortUnit::PersonMonths:
        return QStringLiteral("person-months");
    }
    return {};
}

QList<CsvRecord> splitCsv(const QString& text, QString* error)
{
    QList<CsvRecord> records;
    CsvRecord record;
    QString field;
    int line = 1;
    bool quoted = false;   // inside a quoted field
    // Whitespace alone does not set it, so a line of spaces is dropped. A comma or a quote does,
    // so ",," is a record of three empty fields.
    bool anything = false; // the record has a character or a quote so far
    const auto endField = [&] {
        record.fields << field;
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        // A line with nothing on it is no record.
        if (anything)
            records << record;
        record = CsvRecord();
        anything = false;
    };
    record.line = line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // After the closing quote, any further characters join the same field.
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c; // commas and line breaks belong to the field
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            anything = true;
        } else if (c == u',') {
            endField();
            anything = true;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // the CR of a CRLF
        } else if (c == u'\n') {
            endRecord();
            ++line;
            record.line = line;
        } else {
            field += c;
            anything = anything || !c.isSpace();
        }
    }
    // An unclosed quote reports the line where its record began, and no records are returned.
    if (quoted) {
        if (error)
            *error = lineError(record.line, QStringLiteral("a quoted field is not closed"));
        return {};
    }
    // An empty last line adds nothing, because anything is still false.
    endRecord(); // the last line, when it has no line break
    return records;
}

QStringList splitCsvLine(const QString& line)
{
    // No records, for a blank line or an unclosed quote, give one empty field.
    const QList<CsvRecord> records = splitCsv(line, nullptr);
    return records.isEmpty() ? QStringList{QString()} : records.first().fields;
}

QString csvField(const QString& value)
{
    // Only values with a comma, a quote or a line break are quoted, with their quotes doubled: say
    // "hi" becomes "say ""hi""", which splitCsv reads back unchanged.
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') &&
        !value.contains(u'\r'))
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

DecodedFile decodeUtf8(const QByteArray& bytes)
{
    DecodedFile out;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out.text = decoder.decode(bytes);
    if (!decoder.hasError())
        return out;
    // The line of the first byte that is not UTF-8.
    int line = 1;
    qsizetype start = 0;
    // Each line is decoded on its own until one fails, so line ends as the number of the first bad
    // line. Because LF is a single byte, no UTF-8 sequence spans a line. i == bytes.size() covers
    // a last line without a line break.
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n')
            continue;
        QStringDecoder one(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(one.decode(bytes.mid(start, i - start)));
        if (one.hasError())
            break;
        ++line;
        start = i + 1;
    }
    // The text is cleared, so a caller never parses partly decoded text.
    out.text.clear();
    out.error = lineError(line, QStringLiteral("the file is not UTF-8 text (save it as CSV "
                                               "UTF-8 and import it again)"));
    return out;
}

ParsedHistory parseHistory(const QString& text, const QStringList& techniques, const QDate& today)
{
    ParsedHistory out;
    // A bad record is noted and the reading goes on, so that every fault of the file
    // is listed at once (up to kMostFaults); no rows are returned when there is one.
    const auto refuse = [&](int line, const QString& fault) {
        out.addFault(lineError(line, fault));
    };
    QString body = text;
    // Without this the first header name would carry the mark and be refused as unknown.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    QString splitError;
    const QList<CsvRecord> records = splitCsv(body, &splitError);
    if (!splitError.isEmpty()) {
        out.addFault(splitError);
        return out;
    }
    // The columns are found by their names, in any order; equivalent_fp may be left
    // out. Files written before a column was added still import.
    const QString expected = kHistoryColumns.join(u',');
    if (records.isEmpty() || records.first().line != 1) {
        refuse(1, QStringLiteral("the header must name the columns ") + expected);
        return out;
    }
    QList<int> columnOf(kHistoryColumns.size(), -1);
    const QStringList cocomoNames = cocomoColumns();
    QList<int> cocomoColumnOf(cocomoNames.size(), -1);
    const QStringList header = records.first().fields;
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].trimmed().toLower();
        const int known = int(kHistoryColumns.indexOf(name));
        // COCOMO names are checked apart from kHistoryColumns. A header fault ends the reading at
        // once, since no record could be mapped.
        if (const int c = int(cocomoNames.indexOf(name)); c >= 0) {
            if (cocomoColumnOf[c] >= 0) {
                refuse(1, QStringLiteral("the column %1 is named twice").arg(name));
                return out;
            }
            cocomoColumnOf[c] = i;
            continue;
        }
        if (known < 0) {
            refuse(1, QStringLiteral("unknown column \"%1\" (the columns are %2; for COCOMO-I "
                                     "also %3)")
                          .arg(header[i].trimmed(), expected, cocomoNames.join(u',')));
            return out;
        }
        if (columnOf[known] >= 0) {
            refuse(1, QStringLiteral("the column %1 is named twice").arg(name));
            return out;
        }
        columnOf[known] = i;
    }
    for (int k = 0; k < kHistoryColumns.size(); ++k) {
        // Only equivalent_fp may be missing; its index stays -1, and readRow sees an empty field.
        if (columnOf[k] < 0 && kHistoryColumns[k] != QLatin1String("equivalent_fp")) {
            refuse(1, QStringLiteral("the column %1 is missing (the columns are %2)")
                          .arg(kHistoryColumns[k], expected));
            return out;
        }
    }
    QHash<QString, int> ids;   // identifier, lower case -> line
    QHash<QString, int> names; // name, lower case -> line
    // The line that had the value before (letter case ignored), or 0 when it is new
    // and is noted at `line`.
    const auto earlier = [](QHash<QString, int>& seen, const QString& value, int line) {
        const QString key = value.toLower();
        if (const auto it = seen.constFind(key); it != seen.constEnd())
            return it.value();
        seen.insert(key, line);
        return 0;
    };
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // Each record must have exactly the header's number of fields; a short or long record is
        // refused without reading it.
        if (record.fields.size() != header.size()) {
            refuse(record.line, QStringLiteral("%1 columns expected, found %2")
                                    .arg(header.size())
                                    .arg(record.fields.size()));
            continue;
        }
        QStringList fields;
        // Reordered into kHistoryColumns order, with an empty field for a missing column, which is
        // the layout readRow indexes.
        for (int k = 0; k < kHistoryColumns.size(); ++k)
            fields << (columnOf[k] >= 0 ? record.fields[columnOf[k]] : QString());
        auto read = readRow(fields, techniques);
        if (auto* fault = std::get_if<Fault>(&read)) {
            refuse(record.line, fault->text);
            continue;
        }
        HistoryRow row = std::get<HistoryRow>(std::move(read));
        row.line = record.line;
        QStringList cocomoFields;
        for (int c : cocomoColumnOf)
            cocomoFields << (c >= 0 ? record.fields[c] : QString());
        if (const auto fault = readCocomo(cocomoFields, row)) {
            refuse(record.line, fault->text);
            continue;
        }
        // An invalid today skips this check.
        if (today.isValid() && row.completedOn > today) {
            refuse(record.line, QStringLiteral("the completion date %1 is after today")
                                    .arg(row.completedOn.toString(Qt::ISODate)));
            continue;
        }
        // Refused records never reach this point, so they do not claim an identifier or a name. A
        // duplicate identifier returns before its name is noted.
        if (const int first = earlier(ids, row.id, record.line)) {
            refuse(
                record.line,
                QStringLiteral("the identifier %1 is already on line %2").arg(row.id).arg(first));
            continue;
        }
        if (const int first = earlier(names, row.name, record.line)) {
            refuse(record.line,
                   QStringLiteral("the name %1 is already on line %2").arg(row.name).arg(first));
            continue;
        }
        out.rows << row;
    }
    // The rows are dropped when any fault was noted.
    if (!out.error.isEmpty())
        out.rows.clear();
    return out;
}

} // namespace history
