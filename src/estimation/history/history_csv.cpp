#include "estimation/history/history_csv.h"

#include "base/numbers.h"
#include "base/text_limits.h"

#include <QHash>

#include <cmath>
#include <variant>

namespace history {
namespace {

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
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The row of one line, or the text of its fault.
std::variant<HistoryRow, Fault> readRow(const QStringList& f, const QStringList& techniques)
{
    if (f.size() != kHistoryColumns.size())
        return Fault{QStringLiteral("%1 columns expected, found %2")
                         .arg(kHistoryColumns.size())
                         .arg(f.size())};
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
    for (const QString& t : techniques)
        if (t.compare(f[2].trimmed(), Qt::CaseInsensitive) == 0)
            row.technique = t;
    if (row.technique.isEmpty())
        return Fault{QStringLiteral("unknown technique \"%1\"").arg(f[2].trimmed())};
    const auto size = number(f[3]);
    if (!size)
        return Fault{QStringLiteral("the size \"%1\" is not a number").arg(f[3].trimmed())};
    if (*size <= 0)
        return Fault{QStringLiteral("the size must be above 0, not %1").arg(f[3].trimmed())};
    if (*size < kLeastSize || *size > kMostSize)
        return Fault{
            QStringLiteral("the size %1 is outside the plausible range of %2 to %3")
                .arg(f[3].trimmed(), base::plainText(kLeastSize), base::plainText(kMostSize))};
    row.size = *size;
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
    row.actual = estimation::Effort::in(*effort, *unit);
    const double days = row.actual.personDays();
    if (!std::isfinite(days) || days < kLeastEffortDays || days > kMostEffortDays)
        return Fault{QStringLiteral("the actual effort %1 %2 is outside the plausible range of "
                                    "1 person-hour to %3 person-days")
                         .arg(f[5].trimmed(), f[6].trimmed(), base::plainText(kMostEffortDays))};
    row.completedOn = QDate::fromString(f[7].trimmed(), Qt::ISODate);
    if (!row.completedOn.isValid() || f[7].trimmed().size() != 10)
        return Fault{QStringLiteral("the completion date \"%1\" is not a date YYYY-MM-DD")
                         .arg(f[7].trimmed())};
    return row;
}

} // namespace

std::optional<estimation::EffortUnit> effortUnitFromText(const QString& text)
{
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

QStringList splitCsvLine(const QString& line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    out << field;
    return out;
}

QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"'))
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

ParsedHistory parseHistory(const QString& text, const QStringList& techniques)
{
    ParsedHistory out;
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines[0].startsWith(QChar(0xFEFF)))
        lines[0].remove(0, 1);
    QStringList header;
    if (!lines.isEmpty())
        for (const QString& h : splitCsvLine(lines[0]))
            header << h.trimmed().toLower();
    if (header != kHistoryColumns) {
        out.error =
            lineError(1, QStringLiteral("the header must be ") + kHistoryColumns.join(u','));
        return out;
    }
    QHash<QString, int> seen;  // identifier, lower case -> line
    QHash<QString, int> names; // name, lower case -> line
    for (int i = 1; i < lines.size(); ++i) {
        const int line = i + 1;
        if (lines[i].trimmed().isEmpty())
            continue;
        auto read = readRow(splitCsvLine(lines[i]), techniques);
        if (auto* fault = std::get_if<Fault>(&read)) {
            out.error = lineError(line, fault->text);
            out.rows.clear();
            return out;
        }
        HistoryRow row = std::get<HistoryRow>(std::move(read));
        row.line = line;
        const QString key = row.id.toLower();
        if (seen.contains(key)) {
            out.error = lineError(line, QStringLiteral("the identifier %1 is already on line %2")
                                            .arg(row.id)
                                            .arg(seen[key]));
            out.rows.clear();
            return out;
        }
        seen.insert(key, line);
        const QString nameKey = row.name.toLower();
        if (names.contains(nameKey)) {
            out.error = lineError(line, QStringLiteral("the name %1 is already on line %2")
                                            .arg(row.name)
                                            .arg(names[nameKey]));
            out.rows.clear();
            return out;
        }
        names.insert(nameKey, line);
        out.rows << row;
    }
    return out;
}

} // namespace history
