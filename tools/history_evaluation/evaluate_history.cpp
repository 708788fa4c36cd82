// veltrano-evaluate-history: how well the techniques and their calibration predict the
// actual effort of the public software-effort data sets (read from ../shared/data
// beside the repository, or the folder given as the argument; never copied into it).
// Each data set is written as a history file, imported through the history import into
// a temporary database and read back as completed projects; each project is then
// estimated from all the others (leave-one-out):
//  - uncalibrated: COCOMO-81 with the published intermediate constants and the
//    project's effort multipliers; function point sets at the function point screen's
//    default of 10 person-hours per FP; lines-of-code sets at 25 lines per person-day;
//    use case points at 20 person-hours per UCP;
//  - calibrated: the productivity (or each COCOMO mode's constant) fitted to the other
//    projects, with the P10-P90 range from the others' actual / estimate ratios; the
//    median relative error of both fits is shown beside it.
// It prints a markdown table. It is not a test: it needs data the repository does not
// hold, and stops saying so when they are missing.
#include "data/query.h"
#include "data/schema.h"
#include "estimation/common/effort.h"
#include "estimation/history/calibration.h"
#include "estimation/history/history_csv.h"
#include "estimation/history/history_store.h"
#include "estimation/history/model.h"
#include "estimation/history/statistics.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <random>

namespace {

using estimation::EffortUnit;

// Days here assume 8 hours per person-day: 10 / 8 gives 1.25 person-days per function point, and
// 20 / 8 gives 2.5 per use case point.
constexpr double kFpDaysPerFp = 10.0 / 8.0;    // 10 person-hours per FP
constexpr double kLocDaysPerLine = 1.0 / 25.0; // 25 lines per person-day
constexpr double kUcpDaysPerUcp = 20.0 / 8.0;  // 20 person-hours per UCP

// One past project of a data set, as the history file carries it, with what COCOMO-I
// needs beside it (the file has no column for the mode and the multipliers).
struct Record
{
    // Formed by addRecord as the file name before its first dot, a hyphen and the 1-based count of
    // kept records, e.g. "albrecht-4". knownProjects uses it, lowercased, to find the record again
    // after the import.
    QString id;
    QString technique;
    // In the technique's own unit: function points, lines (Miyazaki KLOC times 1000), use case
    // points, or the loc column for COCOMO-I.
    double size = 0;
    // Set only by functionPoints, where it equals size; the other sets write an empty field.
    std::optional<double> equivalentFp;
    // In `unit`. It is not converted here; the import turns it into person-days.
    double effort = 0;
    EffortUnit unit = EffortUnit::PersonHours;
    // Set only for COCOMO-I records, after addRecord has kept the row.
    std::optional<cocomo::Mode> mode;
    // The product of the fifteen COCOMO-81 multipliers. It stays 1 for every other technique.
    double eaf = 1;
    // When the project finished, in years (for the evaluation in time order); none when
    // the data set does not say.
    std::optional<double> finished;
};

struct DataSet
{
    QString file;
    QString title;
    QList<Record> records;
    // The zero is the switch that fitted, fitOf, evaluate, observation and main all test to take
    // the COCOMO path instead of size times days per unit.
    double defaultDaysPerUnit = 0; // 0 for COCOMO-I
};

// Header names and rows as raw strings. A row may be shorter than the header, so every reader
// checks its length before indexing.
struct Table
{
    QStringList columns;
    QList<QStringList> rows;
    // Returns the first header match, ignoring case, or -1 when absent. Callers must test for -1
    // before indexing a row.
    int column(const QString& name) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// Returns an empty string when the file cannot be opened, so an unreadable file gives an empty
// table rather than an error.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // A leading byte order mark would otherwise become part of the first column name and make
    // column() miss it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The first non-empty line is the header. Fields are split at every separator with no handling of
// quotes. Trimming each line also drops the carriage return of CRLF files.
Table readCsv(const QString& path, QChar separator)
{
    Table t;
    const QStringList lines = readText(path).split(u'\n', Qt::SkipEmptyParts);
    for (int i = 0; i < lines.size(); ++i) {
        QStringList fields = lines[i].trimmed().split(separator);
        for (QString& f : fields)
            f = f.trimmed();
        if (i == 0)
            t.columns = fields;
        else
            t.rows << fields;
    }
    return t;
}

// Column names come from the @attribute lines, in order, until @data. After @data, every
// non-comment line is one comma-separated row. Lines starting with % are skipped everywhere.
Table readArff(const QString& path)
{
    Table t;
    bool inData = false;
    for (QString line : readText(path).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'%'))
            continue;
        if (!inData && line.startsWith(QLatin1String("@attribute"), Qt::CaseInsensitive)) {
            // "@attribute" is 10 characters long, so this keeps the name and type that follow it.
            QString rest = line.mid(10).trimmed();
            QString name;
            if (rest.startsWith(u'\'')) {
                // A quoted name runs from the first quote to the next one, so it may contain
                // spaces.
                name = rest.mid(1, rest.indexOf(u'\'', 1) - 1);
            } else {
                // An unquoted name is the first whitespace-separated word, e.g. "KLOC numeric"
                // gives "KLOC".
                name = rest.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
            }
            t.columns << name.trimmed();
        } else if (line.startsWith(QLatin1String("@data"), Qt::CaseInsensitive)) {
            inData = true;
        } else if (inData) {
            QStringList fields = line.split(u',');
            for (QString& f : fields)
                f = f.trimmed();
            t.rows << fields;
        }
    }
    return t;
}

std::optional<double> number(const QString& text, bool decimalComma = false)
{
    bool ok = false;
    const double v = (decimalComma ? QString(text).replace(u',', u'.') : text).toDouble(&ok);
    // Infinite and NaN values count as unknown, the same as text that does not parse.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Rows whose size or effort is unknown or not above 0 are left out.
void addRecord(DataSet& set, const QString& technique, std::optional<double> size,
               std::optional<double> equivalentFp, std::optional<double> effort, EffortUnit unit)
{
    if (!size || *size <= 0 || !effort || *effort <= 0)
        return;
    // The count is taken before appending, so ids run 1, 2, 3 over kept rows only, even when rows
    // in between were dropped. Mode, multipliers and finish date start empty; callers fill them in
    // afterwards.
    set.records << Record{
        QStringLiteral("%1-%2").arg(set.file.section(u'.', 0, 0)).arg(set.records.size() + 1),
        technique,
        *size,
        equivalentFp,
        *effort,
        unit,
        std::nullopt,
        1,
        std::nullopt};
}

// When a project of a data set finished, in years, from its row.
using Finish = std::function<std::optional<double>(const Table&, const QStringList&)>;

DataSet functionPoints(const QString& dir, const QString& file, const QString& title,
                       const QString& fpColumn, const QString& effortColumn, double effortScale,
                       EffortUnit unit, const Finish& finish = {})
{
    // When either column is missing, the set comes back with no records.
    DataSet set{file, title, {}, kFpDaysPerFp};
    const Table t = readArff(QDir(dir).filePath(file));
    const int fp = t.column(fpColumn);
    const int effort = t.column(effortColumn);
    if (fp < 0 || effort < 0)
        return set;
    for (const QStringList& row : t.rows) {
        if (row.size() <= std::max(fp, effort))
            continue;
        const auto size = number(row[fp]);
        auto e = number(row[effort]);
        if (e)
            *e *= effortScale;
        // Comparing the size before and after tells whether addRecord kept the row. Only then does
        // the finish date belong to the last record.
        const qsizetype before = set.records.size();
        addRecord(set, QStringLiteral("Function Points"), size, size, e, unit);
        if (set.records.size() > before && finish)
            set.records.last().finished = finish(t, row);
    }
    return set;
}

// Maxwell: the start year and the duration in months.
std::optional<double> maxwellFinish(const Table& t, const QStringList& row)
{
    const int year = t.column(QStringLiteral("Syear"));
    const int months = t.column(QStringLiteral("Duration"));
    if (year < 0 || months < 0 || row.size() <= std::max(year, months))
        return std::nullopt;
    const auto y = number(row[year]);
    const auto m = number(row[months]);
    if (!y || !m)
        return std::nullopt;
    // For example, Syear 1990 and Duration 18 give 1991.5.
    return *y + *m / 12;
}

// Kitchenham: the start date and the duration in days.
std::optional<double> kitchenhamFinish(const Table& t, const QStringList& row)
{
    const int start = t.column(QStringLiteral("Actual.start.date"));
    const int days = t.column(QStringLiteral("Actual.duration"));
    if (start < 0 || days < 0 || row.size() <= std::max(start, days))
        return std::nullopt;
    QString text = row[start];
    // Quotes are stripped and only the first 10 characters are read, so a value like "2000-06-01
    // 00:00" parses as an ISO date.
    text.remove(u'"').remove(u'\'');
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const auto d = number(row[days]);
    if (!date.isValid() || !d)
        return std::nullopt;
    // The duration is truncated to whole days.
    const QDate end = date.addDays(qint64(*d));
    // For example, an end of 2000-07-02 is day 184, which gives 2000 + 183 / 365.25 ≈ 2000.501.
    return end.year() + (end.dayOfYear() - 1) / 365.25;
}

// Desharnais: the year of completion.
std::optional<double> desharnaisFinish(const Table& t, const QStringList& row)
{
    const int year = t.column(QStringLiteral("YearEnd"));
    if (year < 0 || row.size() <= year)
        return std::nullopt;
    // The YearEnd value is used exactly as the file gives it.
    return number(row[year]);
}

DataSet cocomo81(const QString& dir)
{
    DataSet set{QStringLiteral("cocomo81.csv"), QStringLiteral("COCOMO-81"), {}, 0};
    const Table t = readCsv(QDir(dir).filePath(set.file), u',');
    const QStringList multipliers{"rely", "data", "cplx", "time", "stor", "virt", "turn", "acap",
                                  "aexp", "pcap", "vexp", "lexp", "modp", "tool", "sced"};
    const int mode = t.column(QStringLiteral("dev_mode"));
    const int loc = t.column(QStringLiteral("loc"));
    const int actual = t.column(QStringLiteral("actual"));
    for (const QStringList& row : t.rows) {
        // Rows shorter than the header are skipped, so indexing the multiplier columns below stays
        // within the row.
        if (mode < 0 || loc < 0 || actual < 0 || row.size() < t.columns.size())
            continue;
        const QString m = row[mode].toLower();
        // Text starting with "org" means organic and "semi" means semi-detached. Anything else,
        // including empty or unknown text, is treated as embedded.
        const cocomo::Mode parsed = m.startsWith(QLatin1String("org")) ? cocomo::Mode::Organic
                                    : m.startsWith(QLatin1String("semi"))
                                        ? cocomo::Mode::SemiDetached
                                        : cocomo::Mode::Embedded;
        double eaf = 1;
        // A multiplier that does not parse counts as 1. For example, rely 1.15 and cplx 0.85 with
        // all others at 1 give 0.9775.
        for (const QString& name : multipliers)
            eaf *= number(row[t.column(name)]).value_or(1);
        const qsizetype before = set.records.size();
        addRecord(set, QStringLiteral("COCOMO-I"), number(row[loc]), std::nullopt,
                  number(row[actual]), EffortUnit::PersonMonths);
        // Mode and multipliers are attached only when the row was kept, so they land on the right
        // record.
        if (set.records.size() > before) {
            set.records.last().mode = parsed;
            set.records.last().eaf = eaf;
        }
    }
    return set;
}

DataSet miyazaki(const QString& dir)
{
    DataSet set{QStringLiteral("miyazaki94.arff"),
                QStringLiteral("Miyazaki-94 (LOC)"),
                {},
                kLocDaysPerLine};
    const Table t = readArff(QDir(dir).filePath(set.file));
    const int kloc = t.column(QStringLiteral("KLOC"));
    const int mm = t.column(QStringLiteral("MM"));
    for (const QStringList& row : t.rows) {
        if (kloc < 0 || mm < 0 || row.size() <= std::max(kloc, mm))
            continue;
        auto lines = number(row[kloc]);
        // KLOC becomes lines, e.g. 12.5 gives 12,500 lines. At 1/25 day per line that is 500
        // person-days uncalibrated.
        if (lines)
            *lines *= 1000;
        addRecord(set, QStringLiteral("LOC"), lines, std::nullopt, number(row[mm]),
                  EffortUnit::PersonMonths);
    }
    return set;
}

DataSet useCasePoints(const QString& dir)
{
    DataSet set{QStringLiteral("ucp_dataset.csv"), QStringLiteral("UCP"), {}, kUcpDaysPerUcp};
    const Table t = readCsv(QDir(dir).filePath(set.file), u';');
    const int uaw = t.column(QStringLiteral("UAW"));
    const int uucw = t.column(QStringLiteral("UUCW"));
    const int tcf = t.column(QStringLiteral("TCF"));
    const int ecf = t.column(QStringLiteral("ECF"));
    const int effort = t.column(QStringLiteral("Real_Effort_Person_Hours"));
    for (const QStringList& row : t.rows) {
        // If any of the five columns is missing, every row is skipped.
        if (std::min({uaw, uucw, tcf, ecf, effort}) < 0 ||
            row.size() <= std::max({uaw, uucw, tcf, ecf, effort}))
            continue;
        const auto a = number(row[uaw], true);
        const auto u = number(row[uucw], true);
        const auto tf = number(row[tcf], true);
        const auto ef = number(row[ecf], true);
        std::optional<double> ucp;
        // For example, (10 + 150) × 1.0 × 0.9 = 144 UCP, which is 360 person-days at 2.5 days per
        // UCP. If any factor is unknown, ucp stays empty and addRecord drops the row.
        if (a && u && tf && ef)
            ucp = (*a + *u) * *tf * *ef;
        addRecord(set, QStringLiteral("Use Case Points"), ucp, std::nullopt,
                  number(row[effort], true), EffortUnit::PersonHours);
    }
    return set;
}

QList<DataSet> dataSets(const QString& dir)
{
    const auto ph = EffortUnit::PersonHours;
    const auto pm = EffortUnit::PersonMonths;
    // This order sets the row order of every table. Only Desharnais, Maxwell and Kitchenham have a
    // Finish, so only they can get time-order rows.
    return {
        cocomo81(dir),
        functionPoints(dir, "desharnais.arff", "Desharnais", "PointsAdjust", "Effort", 1, ph,
                       desharnaisFinish),
        // Thousands of person-hours.
        functionPoints(dir, "albrecht.arff", "Albrecht", "AdjFP", "Effort", 1000, ph),
        functionPoints(dir, "kemerer.arff", "Kemerer", "AdjFP", "EffortMM", 1, pm),
        functionPoints(dir, "maxwell.arff", "Maxwell", "Size", "Effort", 1, ph, maxwellFinish),
        functionPoints(dir, "finnish.arff", "Finnish", "FP", "dev.eff.hrs.", 1, ph),
        functionPoints(dir, "kitchenham.arff", "Kitchenham", "Adjusted.function.points",
                       "Actual.effort", 1, ph, kitchenhamFinish),
        miyazaki(dir),
        useCasePoints(dir),
    };
}

QString historyFile(const DataSet& set)
{
    // The fields below are written in a fixed order that has to line up with this header. 'g' with
    // 15 digits keeps enough precision that the import reads back the same numbers.
    QString text = history::kHistoryColumns.join(u',') + u'\n';
    for (const Record& r : set.records)
        text += QStringList{r.id,
                            history::csvField(set.title + u' ' + r.id),
                            r.technique,
                            QString::number(r.size, 'g', 15),
                            r.equivalentFp ? QString::number(*r.equivalentFp, 'g', 15) : QString(),
                            QString::number(r.effort, 'g', 15),
                            history::effortUnitText(r.unit),
                            QStringLiteral("2000-01-01")}
                    .join(u',') +
                u'\n';
    return text;
}

// The completed projects as the import stored them, or none with the reason.
std::optional<QList<history::CompletedProject>> imported(const DataSet& set, QString* why)
{
    // The temporary folder and the database inside it are deleted when this function returns. Only
    // the projects read back survive.
    QTemporaryDir dir;
    const QString path = dir.filePath(data::databaseFileName(data::DatabaseKind::Main));
    if (!data::createOrUpgradeFile(path, data::DatabaseKind::Main, why))
        return std::nullopt;
    std::optional<QList<history::CompletedProject>> out;
    // Each data set gets its own connection name, so a connection left over from one set cannot
    // clash with the next.
    const QString name = QStringLiteral("evaluate-") + set.file;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            *why = QStringLiteral("cannot open the temporary database");
        } else {
            const history::ImportOutcome outcome =
                history::importHistory(db, historyFile(set), QDate::currentDate());
            if (!outcome.error.isEmpty())
                *why = outcome.error;
            else
                out = history::completedProjects(db);
            db.close();
        }
    }
    // The database handle is confined to the block above because Qt requires every QSqlDatabase
    // copy to be gone before removeDatabase. Otherwise the connection is reported as still in use.
    QSqlDatabase::removeDatabase(name);
    return out;
}

// This order also fixes the "geo. mean / median" column, which prints mdmreByFit[0] and then
// mdmreByFit[1].
const history::Fit kFits[] = {history::Fit::GeometricMean, history::Fit::Median};

struct Result
{
    int projects = 0;
    history::Accuracy uncalibrated;
    history::Accuracy calibrated;
    QList<double> mdmreByFit; // the calibrated MdMRE with each fit, in the order of kFits
    // Both shares are divided by all projects. A project that got no range counts as neither
    // inside nor above, but it stays in the denominator.
    double inside = 0;        // share of actuals within P10-P90
    double above = 0;         // share of actuals above P50
};

// A project as the leave-one-out sees it: its size, actual effort in person-days and,
// for COCOMO-I, its mode and multipliers.
struct Known
{
    double size = 0;
    // Converted by the import from the record's unit.
    double actualDays = 0;
    std::optional<cocomo::Mode> mode;
    double eaf = 1;
    std::optional<double> finished;
};

// The estimates of every project but `left` from a model fitted to them all, and the
// estimate of `left` from the same model.
using Model = std::function<double(const Known&)>;

Model fitted(const QList<Known>& others, const DataSet& set, history::Fit fit)
{
    // COCOMO-I path. Actuals go back to person-months for calibrateCocomo, and the returned model
    // turns its person-month estimate into days. It dereferences mode, so every project here needs
    // a mode.
    if (set.defaultDaysPerUnit == 0) {
        QList<history::CocomoProject> projects;
        for (const Known& k : others)
            projects << history::CocomoProject{*k.mode, k.size, k.eaf,
                                               k.actualDays / estimation::personMonthsToDays(1)};
        const auto calibration = history::calibrateCocomo(projects, fit);
        // The calibration is captured by value, so the model stays usable after this function
        // returns.
        return [calibration](const Known& k) {
            return estimation::personMonthsToDays(history::cocomoEffort(
                *k.mode, k.size, k.eaf, history::coefficientFor(calibration, *k.mode)));
        };
    }
    QList<history::SizedActual> sized;
    for (const Known& k : others)
        sized << history::SizedActual{k.size, k.actualDays};
    // When calibrateProductivity returns no value, the published days per unit are used instead.
    const double perUnit =
        history::calibrateProductivity(sized, fit).value.value_or(set.defaultDaysPerUnit);
    return [perUnit](const Known& k) { return k.size * perUnit; };
}

// The fit the calibration uses for the data set's technique.
history::Fit fitOf(const DataSet& set)
{
    return set.defaultDaysPerUnit == 0 ? history::kCocomoFit : history::kProductivityFit;
}

// For each project, every model is fitted to the others only: the published one, the technique's
// own fit, and each fit in kFits. The range comes from the others' actual / estimate ratios under
// the technique's fitted model. This takes three fits and one pass over the others per project, so
// the time grows with the square of the set size.
Result evaluate(const QList<Known>& projects, const DataSet& set)
{
    Result r;
    r.projects = int(projects.size());
    QList<history::EstimateAndActual> uncalibrated, calibrated;
    QList<QList<history::EstimateAndActual>> byFit(std::size(kFits));
    int inside = 0;
    int above = 0;
    const Model published =
        set.defaultDaysPerUnit == 0 ? Model([](const Known& k) {
            return estimation::personMonthsToDays(history::cocomoEffort(*k.mode, k.size, k.eaf));
        })
                                    : Model([&set](const Known& k) {
                                          return k.size * set.defaultDaysPerUnit;
                                      });
    for (int i = 0; i < projects.size(); ++i) {
        // Copying and removing index i leaves the project itself out of every fit below.
        QList<Known> others = projects;
        others.removeAt(i);
        const Known& k = projects[i];
        uncalibrated << history::EstimateAndActual{published(k), k.actualDays};
        const Model model = fitted(others, set, fitOf(set));
        const double estimate = model(k);
        calibrated << history::EstimateAndActual{estimate, k.actualDays};
        for (std::size_t f = 0; f < std::size(kFits); ++f)
            byFit[f] << history::EstimateAndActual{fitted(others, set, kFits[f])(k), k.actualDays};
        QList<double> ratios;
        // Each ratio compares another project's actual with what the fitted model predicts for it.
        // These ratios spread the estimate into P10, P50 and P90.
        for (const Known& o : others)
            ratios << o.actualDays / model(o);
        const auto range = history::rangeFromHistory(estimate, ratios);
        // Without a range, the project adds to neither counter but still counts in the division
        // below.
        if (!range)
            continue;
        // Both bounds are inclusive. Above P50 is strict, so an actual equal to P50 does not
        // count.
        if (k.actualDays >= range->p10 && k.actualDays <= range->p90)
            ++inside;
        if (k.actualDays > range->p50)
            ++above;
    }
    r.uncalibrated = history::accuracy(uncalibrated);
    r.calibrated = history::accuracy(calibrated);
    for (const auto& list : byFit)
        r.mdmreByFit << history::accuracy(list).mdmre;
    r.inside = double(inside) / double(projects.size());
    r.above = double(above) / double(projects.size());
    return r;
}

using Evaluation = history::Evaluation;

// Only COCOMO-I observations carry a reference, the published COCOMO estimate in days. For the
// other sets it stays empty.
history::Observation observation(const Known& k, const DataSet& set)
{
    history::Observation o{k.size, k.actualDays, std::nullopt};
    if (set.defaultDaysPerUnit == 0)
        o.reference = estimation::personMonthsToDays(history::cocomoEffort(*k.mode, k.size, k.eaf));
    return o;
}

// The projects as the import stored them, with what the data set says beside them (the
// COCOMO-I mode and multipliers, when each finished).
QList<Known> knownProjects(const DataSet& set, const QList<history::CompletedProject>& projects)
{
    // Ids are matched lowercased, so a change of letter case during the import still finds the
    // record.
    QHash<QString, const Record*> byId;
    for (const Record& r : set.records)
        byId.insert(r.id.toLower(), &r);
    QList<Known> known;
    for (const history::CompletedProject& p : projects) {
        const Record* r = byId.value(p.id.toLower());
        // A project with no size gets 0. A project with no matching record gets no mode,
        // multipliers of 1 and no finish date.
        known << Known{p.size.value_or(0), p.actualDays, r ? r->mode : std::nullopt, r ? r->eaf : 1,
                       r ? r->finished : std::nullopt};
    }
    return known;
}

QString two(double v)
{
    // Three decimal places, e.g. 0.41237 gives "0.412".
    return QString::number(v, 'f', 3);
}
QString percent(double share)
{
    // Rounded to a whole percent, e.g. 0.756 gives "76%".
    return QString::number(qRound(share * 100)) + u'%';
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // With no argument, the folder defined at compile time as VELTRANO_DATA_DIR is used.
    const QString dir =
        app.arguments().size() > 1 ? app.arguments()[1] : QStringLiteral(VELTRANO_DATA_DIR);
    QStringList missing;
    for (const char* file :
         {"cocomo81.csv", "desharnais.arff", "albrecht.arff", "kemerer.arff", "maxwell.arff",
          "finnish.arff", "kitchenham.arff", "miyazaki94.arff", "ucp_dataset.csv"})
        if (!QFileInfo::exists(QDir(dir).filePath(QString::fromLatin1(file))))
            missing << QString::fromLatin1(file);
    // Any missing file stops the run before anything is written to standard output, and the exit
    // code is 1.
    if (!QDir(dir).exists() || !missing.isEmpty()) {
        err << "veltrano-evaluate-history: the public data sets are not in " << dir
            << (QDir(dir).exists() ? QStringLiteral(" (missing: ") + missing.join(u' ') + u')'
                                   : QStringLiteral(" (no such folder)"))
            << ". Give their folder as the argument.\n";
        return 1;
    }
    out << "| Data set | n | Uncal. MMRE | Uncal. MdMRE | Uncal. PRED(25) | Cal. MMRE | Cal. "
           "MdMRE | Cal. PRED(25) | MdMRE by fit: geo. mean / median | In P10-P90 | Above P50 | "
           "Cal. lowers MdMRE | P10-P90 75-85 % | P50 balanced "
           "±10 |\n";
    // Fourteen columns; the alignment row must keep the same count as the header.
    out << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|---|\n";
    // Each data set is imported once; every table below reads the same projects.
    int failures = 0;
    QList<std::pair<DataSet, QList<Known>>> loaded;
    for (const DataSet& set : dataSets(dir)) {
        QString why;
        const auto projects = imported(set, &why);
        // A set that fails to import is reported and left out of all three tables. The others are
        // still printed, but the exit code becomes 1.
        if (!projects) {
            err << "veltrano-evaluate-history: " << set.file << ": " << why << "\n";
            ++failures;
            continue;
        }
        loaded.append({set, knownProjects(set, *projects)});
    }
    // The goals are that calibration lowers MdMRE, that 75–85 % of actuals fall within P10–P90,
    // and that the share above P50 is within 0.40–0.60.
    for (const auto& [set, known] : loaded) {
        const Result r = evaluate(known, set);
        const auto met = [](bool ok) {
            return ok ? QStringLiteral("met") : QStringLiteral("not met");
        };
        out << "| " << set.title << " | " << r.projects << " | " << two(r.uncalibrated.mmre)
            << " | " << two(r.uncalibrated.mdmre) << " | " << percent(r.uncalibrated.pred25)
            << " | " << two(r.calibrated.mmre) << " | " << two(r.calibrated.mdmre) << " | "
            << percent(r.calibrated.pred25) << " | " << two(r.mdmreByFit[0]) << " / "
            << two(r.mdmreByFit[1]) << " | " << percent(r.inside) << " | " << percent(r.above)
            << " | " << met(r.calibrated.mdmre < r.uncalibrated.mdmre) << " | "
            << met(r.inside >= 0.75 && r.inside <= 0.85) << " | "
            << met(std::abs(r.above - 0.5) <= 0.10) << " |\n";
    }
    out << "\nThe history model (the one the screens use), beside the two baselines, each "
           "project estimated from the others (leave-one-out) and, where the data set dates its "
           "projects, only from those that finished before it (time order; projects with fewer "
           "than 5 before them left out). SA: standardized accuracy against guessing each "
           "project's effort as another's. Above P50: overall / smallest third / largest third "
           "by size.\n\n";
    out << "| Data set | Order | n | Model MAE | Model SA | Median prod. SA | Log-log SA | Model "
           "MdMRE | Model PRED(25) | Best baseline PRED(25) | In P10-P90 | Above P50 | P90/P10 "
           "| SA goal | PRED goal | Range goals |\n";
    out << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---|---|---|\n";
    for (const auto& [set, known] : loaded) {
        QList<history::Observation> observations;
        QList<double> finished;
        bool dated = false;
        for (const Known& k : known) {
            observations << observation(k, set);
            // An undated project learns from none and is left out of the time order.
            finished << k.finished.value_or(std::numeric_limits<double>::quiet_NaN());
            dated = dated || k.finished.has_value();
        }
        const double fallback =
            set.defaultDaysPerUnit > 0 ? set.defaultDaysPerUnit : estimation::personMonthsToDays(1);
        QList<std::pair<QString, Evaluation>> runs{
            {"leave-one-out", history::leaveOneOutEvaluation(observations, fallback)}};
        // The time-order row appears only when at least one project of the set has a finish date.
        if (dated)
            runs.append(
                {"time order", history::timeOrderEvaluation(observations, finished, fallback)});
        for (const auto& [order, e] : runs) {
            // The best baseline is the better of median productivity and log-log on each measure
            // separately, so the two maxima may come from different baselines.
            const double bestSa = std::max(e.median.sa, e.logLog.sa);
            const double bestPred = std::max(e.median.pred25, e.logLog.pred25);
            // Besides 75–85 % inside and 45–55 % above P50 overall, the smallest and largest
            // thirds by size must each have 35–65 % above P50.
            const bool range = e.model.inside >= 0.75 && e.model.inside <= 0.85 &&
                               e.model.above >= 0.45 && e.model.above <= 0.55 &&
                               e.model.aboveSmall >= 0.35 && e.model.aboveSmall <= 0.65 &&
                               e.model.aboveLarge >= 0.35 && e.model.aboveLarge <= 0.65;
            out << "| " << set.title << " | " << order << " | " << e.model.projects << " | "
                << QString::number(e.model.mae, 'f', 1) << " | " << two(e.model.sa) << " | "
                << two(e.median.sa) << " | " << two(e.logLog.sa) << " | " << two(e.model.mdmre)
                << " | " << percent(e.model.pred25) << " | " << percent(bestPred) << " | "
                << percent(e.model.inside) << " | " << percent(e.model.above) << " / "
                << percent(e.model.aboveSmall) << " / " << percent(e.model.aboveLarge) << " | "
                << QString::number(e.model.width, 'f', 1) << " | "
                << (e.model.sa >= bestSa - 0.02 ? "met" : "not met") << " | "
                << (e.model.pred25 >= bestPred - 0.03 ? "met" : "not met") << " | "
                << (range ? "met" : "not met") << " |\n";
        }
    }
    // Small histories: 1,000 random draws of 5 to 9 projects of each set, each predicting
    // one further project of the set.
    out << "\nSmall histories: the share of a further project within P10-P90 when the model "
           "learns from 5 to 9 projects drawn at random from the set (1,000 draws each).\n\n";
    out << "| Data set | 5 | 6 | 7 | 8 | 9 | Goal (at least 75 %) "
           "|\n|---|---:|---:|---:|---:|---:|---|\n";
    for (const auto& [set, known] : loaded) {
        // Reseeding for each set keeps its draws independent of the sets printed before it.
        std::mt19937 random(12345); // the same draws on every run
        const double fallback =
            set.defaultDaysPerUnit > 0 ? set.defaultDaysPerUnit : estimation::personMonthsToDays(1);
        out << "| " << set.title;
        bool met = true;
        for (int n = 5; n <= 9; ++n) {
            int inside = 0;
            const int draws = 1000;
            for (int d = 0; d < draws; ++d) {
                // Each draw shuffles all indices. The first n are the history and index n is the
                // further project, so the project being predicted is never in its own history.
                QList<int> order(known.size());
                std::iota(order.begin(), order.end(), 0);
                std::shuffle(order.begin(), order.end(), random);
                QList<history::Observation> h;
                for (int i = 0; i < n; ++i)
                    h << observation(known[order[i]], set);
                const history::Observation next = observation(known[order[n]], set);
                const history::Prediction p =
                    history::predict(history::fitModel(h, fallback), next.size, next.reference);
                // The bool adds 1 when the actual lies within P10–P90, both bounds inclusive.
                inside += next.actualDays >= p.p10 && next.actualDays <= p.p90;
            }
            const double share = double(inside) / draws;
            // The goal is met only if all five history sizes reach 75 %.
            met = met && share >= 0.75;
            out << " | " << percent(share);
        }
        out << " | " << (met ? "met" : "not met") << " |\n";
    }
    out << "\nCalibrated: the median of actual / size for a productivity, the geometric "
           "mean for each COCOMO-I mode's constant. Uncalibrated: COCOMO-81 published intermediate "
           "constants with the "
           "project's multipliers; 10 person-hours per FP; 25 lines per person-day; 20 "
           "person-hours per UCP. Leave-one-out throughout.\n";
    // Any data set that failed to import makes the exit code 1, even though the tables were
    // printed.
    return failures == 0 ? 0 : 1;
}
