/*
 * Checks a history file against the database, stores the rows it passes, and reads completed
 * projects back to judge each technique's estimates. checkHistory parses the text against the
 * system's technique names and then looks for identifiers and names already in the project table.
 * storeHistory writes the passed rows in one transaction and repeats that clash check inside it;
 * importHistory runs both in turn. completedProjects pairs each actual effort with its stored
 * estimate. The accuracy, evaluation and range functions group those projects by technique
 * (techniquesOf gives the order) and feed them to the calibration and model functions; the table
 * functions print a missing or non-finite figure as "-".
 */
#include "estimation/history/history_store.h"

#include "data/bulk_insert.h"
#include "data/query.h"
#include "data/row.h"
#include "estimation/cocomo/cocomo_store.h"
#include "estimation/common/actual_effort.h"
#include "estimation/common/project_results.h"
#include "estimation/history/history_csv.h"
#include "estimation/technique.h"

#include <QSet>
#include <QSqlQuery>

#include <limits>

#include <algorithm>
#include <cmath>

namespace history {
namespace {

// The stored names of every technique estimation::techniques() lists, in its order: the names
// parseHistory accepts in a row's technique column.
QStringList techniqueNames()
{
    QStringList out;
    for (const estimation::Technique* t : estimation::techniques())
        out << t->name;
    return out;
}

// A NULL column becomes none rather than 0, so later code can tell a figure never stored from one
// stored as zero.
std::optional<double> optionalNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// A figure that cannot be worked out (none, or not finite) prints "-", never inf or nan.
QString formatted(std::optional<double> value, int decimals)
{
    // For example, 1.23456 with 2 decimals gives "1.23", while none, infinity or NaN give "-".
    return value && std::isfinite(*value) ? QString::number(*value, 'f', decimals)
                                          : QStringLiteral("-");
}

} // namespace

namespace {

// The rows of `rows` whose identifier or name the database already has (letter case
// ignored), as faults with their lines. The register is read once, not once a row.
void noteClashes(const QSqlDatabase& db, const QList<HistoryRow>& rows, ParsedHistory& out)
{
    // Both sets are lower-cased, so a row with identifier "P1" clashes with a stored "p1".
    QSet<QString> takenIds, takenNames; // lower case
    QSqlQuery q = data::exec(
        db, QStringLiteral("SELECT foc_sz_project_id, foc_sz_project_name FROM project"));
    while (q.next()) {
        takenIds.insert(q.value(0).toString().toLower());
        // A NULL name is never put in the set, so it clashes with no row.
        if (!q.value(1).isNull())
            takenNames.insert(q.value(1).toString().toLower());
    }
    for (const HistoryRow& row : rows) {
        // The name is checked only when the identifier is free, so one row gives at most one clash
        // fault.
        if (takenIds.contains(row.id.toLower()))
            out.addFault(
                QStringLiteral("line %1: a project with the identifier %2 is already in the "
                               "database")
                    .arg(row.line)
                    .arg(row.id));
        else if (takenNames.contains(row.name.toLower()))
            out.addFault(QStringLiteral("line %1: a project called %2 is already in the database")
                             .arg(row.line)
                             .arg(row.name));
    }
}

} // namespace

ParsedHistory checkHistory(const QSqlDatabase& db, const QString& text, const QDate& today)
{
    // Clashes are looked for only when the file itself has no fault, so a faulty file never lists
    // clashes too.
    ParsedHistory parsed = parseHistory(text, techniqueNames(), today);
    if (!parsed.error.isEmpty())
        return parsed;
    noteClashes(db, parsed.rows, parsed);
    // Clearing the rows keeps the rule that a ParsedHistory with an error holds no rows.
    if (!parsed.error.isEmpty())
        parsed.rows.clear();
    return parsed;
}

ImportOutcome storeHistory(const QSqlDatabase& db, const QList<HistoryRow>& rows,
                           const ImportProgress& progress)
{
    ImportOutcome out;
    // Every return before commit() leaves the transaction uncommitted, so nothing of a refused or
    // cancelled import is kept.
    data::Transaction transaction(db);
    // Checked again inside the transaction: someone may have added a project since.
    ParsedHistory clashes;
    noteClashes(db, rows, clashes);
    if (!clashes.error.isEmpty()) {
        out.error = clashes.error;
        return out; // the transaction rolls back
    }
    // The register rows in bulk, a slice at a time so that progress is told and a
    // cancel heard; their results and actual efforts through their owners.
    constexpr qsizetype kSlice = 10'000;
    const qsizetype total = rows.size();
    // With 25,000 rows the slices are 0-9,999, 10,000-19,999 and 20,000-24,999, and progress is
    // asked with 0, 10,000 and 20,000 of 25,000.
    for (qsizetype from = 0; from < total; from += kSlice) {
        // An empty std::function tests false, so without a progress callback the import can't be
        // cancelled.
        if (progress && !progress(int(from), int(total))) {
            out.cancelled = true;
            return out; // nothing of it stays
        }
        const qsizetype to = std::min(total, from + kSlice);
        QList<estimation::NewCompletedProject> added;
        QList<cocomo::ImportedRecord> cocomoRecords;
        added.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) {
            const HistoryRow& row = rows[i];
            // The actual effort is stored in person-days whatever unit the file used; an
            // equivalent FP left empty stays none.
            added.append({row.id,
                          row.name,
                          row.technique,
                          {.size = row.size, .equivalentFp = row.equivalentFp},
                          {row.actual.personDays(), row.completedOn}});
            // Only rows that gave a COCOMO-I mode get a COCOMO record. Their size is in thousands
            // of lines, so 12.5 is written as 12,500.
            if (row.mode)
                cocomoRecords << cocomo::ImportedRecord{row.id, row.size * 1000, *row.mode,
                                                        row.ratings};
        }
        // Each slice is written before progress is asked about the next one, so the done count
        // matches what has been inserted.
        estimation::insertCompletedProjects(db, added);
        if (!cocomoRecords.isEmpty())
            cocomo::writeImportedRecords(db, cocomoRecords);
    }
    // This last call comes after every slice is written but before the commit, so a cancel here
    // still rolls everything back.
    if (progress && !progress(int(total), int(total))) {
        out.cancelled = true;
        return out;
    }
    transaction.commit();
    // The count is set only after the commit, so a refused or cancelled outcome reports 0
    // imported.
    out.imported = int(total);
    return out;
}

ImportOutcome importHistory(const QSqlDatabase& db, const QString& text, const QDate& today)
{
    // No progress callback is passed on, so this path can't be cancelled.
    const ParsedHistory parsed = checkHistory(db, text, today);
    if (!parsed.error.isEmpty()) {
        ImportOutcome out;
        out.error = parsed.error;
        return out;
    }
    return storeHistory(db, parsed.rows);
}

QList<CompletedProject> completedProjects(const QSqlDatabase& db)
{
    // The projects and their actual efforts in one statement; the estimates as the
    // one figure of each, read for many at once.
    QList<estimation::CompletedActual> done;
    // Projects with no actual effort, or one of 0 or less, are dropped here, so every later ratio
    // divides by a positive actual.
    for (const estimation::CompletedActual& a : estimation::completedActuals(db))
        if (a.actualDays && *a.actualDays > 0)
            done << a;
    // facts is built in the same order as done, so figures[i] belongs to done[i].
    QList<std::pair<QString, estimation::ProjectFacts>> facts;
    facts.reserve(done.size());
    for (const estimation::CompletedActual& a : done)
        facts.append(
            {a.technique, estimation::projectFacts(a.id, a.name, a.productivity, a.prodType)});
    const QList<std::optional<estimation::Figures>> figures =
        estimation::manyProjectFigures(db, facts);
    QList<CompletedProject> out;
    out.reserve(done.size());
    for (qsizetype i = 0; i < done.size(); ++i) {
        const estimation::CompletedActual& a = done[i];
        CompletedProject p{
            a.id,          a.technique,  optionalNumber(a.size), optionalNumber(a.equivalentFp),
            *a.actualDays, std::nullopt, a.completedOn};
        const auto& f = figures[i];
        // An estimate that is missing or not above 0 leaves estimateDays none. Such a project
        // still counts for productivity but not for accuracy.
        if (f && f->effort && *f->effort > 0)
            p.estimateDays = f->effort;
        out << p;
    }
    return out;
}

namespace {

// The techniques that have completed projects, in the order of the technique list,
// then those the system does not know, by name.
QStringList techniquesOf(const QList<CompletedProject>& projects)
{
    // seen.remove returns true only on a name's first removal, so each known technique is listed
    // once. Names left over are techniques the list doesn't know, sorted after them. Names are
    // compared with letter case.
    QSet<QString> seen;
    for (const CompletedProject& p : projects)
        seen.insert(p.technique);
    QStringList out;
    for (const estimation::Technique* t : estimation::techniques())
        if (seen.remove(t->name))
            out << t->name;
    QStringList others(seen.begin(), seen.end());
    std::sort(others.begin(), others.end());
    return out + others;
}

} // namespace

QList<TechniqueAccuracy> accuracyByTechnique(const QList<CompletedProject>& projects)
{
    QList<TechniqueAccuracy> out;
    // Each technique filters the whole list again, so the work grows with techniques times
    // projects.
    for (const QString& technique : techniquesOf(projects)) {
        QList<CompletedProject> mine;
        for (const CompletedProject& p : projects)
            if (p.technique == technique)
                mine << p;
        TechniqueAccuracy row;
        row.technique = technique;
        row.projects = int(mine.size());
        // One project of the technique without an equivalent FP above 0 switches the whole
        // technique to its own size unit, so productivities are never mixed across units.
        row.perEquivalentFp = std::all_of(mine.begin(), mine.end(), [](const CompletedProject& p) {
            return p.equivalentFp && *p.equivalentFp > 0;
        });
        QList<SizedActual> sized;
        QList<EstimateAndActual> estimated;
        for (const CompletedProject& p : mine) {
            // A project whose chosen size is missing or 0 is left out of productivity but can
            // still count for accuracy through its estimate.
            const std::optional<double> size = row.perEquivalentFp ? p.equivalentFp : p.size;
            if (size && *size > 0)
                sized << SizedActual{*size, p.actualDays};
            if (p.estimateDays)
                estimated << EstimateAndActual{*p.estimateDays, p.actualDays};
        }
        row.productivityReached = productivityReached(sized);
        row.calibration = calibrateProductivity(sized);
        row.accuracy = accuracy(estimated);
        out << row;
    }
    return out;
}

QList<TechniqueAccuracy> accuracyByTechnique(const QSqlDatabase& db)
{
    return accuracyByTechnique(completedProjects(db));
}

Calibration calibrateProductivityOf(const QList<CompletedProject>& projects,
                                    const QString& technique)
{
    // Unlike accuracyByTechnique, this always uses the technique's own size, never equivalent FP,
    // matching the unit its screen multiplies the productivity with.
    QList<SizedActual> sized;
    for (const CompletedProject& p : projects)
        if (p.technique == technique && p.size && *p.size > 0)
            sized << SizedActual{*p.size, p.actualDays};
    return calibrateProductivity(sized);
}

QList<Observation> observationsOf(const QList<CompletedProject>& projects, const QString& technique,
                                  bool* byEstimate, QList<double>* finished)
{
    QList<Observation> sized, estimated;
    QList<double> sizedFinished, estimatedFinished;
    for (const CompletedProject& p : projects) {
        if (p.technique != technique)
            continue;
        // An undated project gets NaN. It is appended in step with its observation, so finished[i]
        // always belongs to observation i.
        const double day = p.completedOn.isValid() ? double(p.completedOn.toJulianDay())
                                                   : std::numeric_limits<double>::quiet_NaN();
        // A project can enter both lists; only one list is returned.
        if (p.size && *p.size > 0) {
            sized << Observation{*p.size, p.actualDays, std::nullopt};
            sizedFinished << day;
        }
        if (p.estimateDays && *p.estimateDays > 0) {
            estimated << Observation{*p.estimateDays, p.actualDays, std::nullopt};
            estimatedFinished << day;
        }
    }
    // A technique that keeps no size (task-based estimation adds up its tasks' days)
    // learns from its estimates instead: the estimate is then the size the model
    // predicts from.
    const bool fromEstimates = sized.isEmpty() && !estimated.isEmpty();
    // Both outputs are optional and skipped when null. A technique with even one sized project
    // learns from sizes alone and ignores its estimates.
    if (byEstimate)
        *byEstimate = fromEstimates;
    if (finished)
        *finished = fromEstimates ? estimatedFinished : sizedFinished;
    return fromEstimates ? estimated : sized;
}

QList<TechniqueEvaluation> evaluateTechniques(const QList<CompletedProject>& projects)
{
    QList<TechniqueEvaluation> out;
    for (const QString& technique : techniquesOf(projects)) {
        bool byEstimate = false;
        QList<double> finished;
        const QList<Observation> observations =
            observationsOf(projects, technique, &byEstimate, &finished);
        TechniqueEvaluation e;
        e.technique = technique;
        // The basis is worked out from a model fitted to all of the technique's observations at
        // once, and it names what the model predicts from.
        e.basis = modelBasis(fitModel(observations, 0),
                             byEstimate ? QStringLiteral("the estimate") : QStringLiteral("size"));
        // The model never falls back to a default here: a project with fewer than
        // kModelMinimum others is left out.
        e.leaveOneOut = leaveOneOutEvaluation(observations, 0);
        // finished lines up with observations, so each project is predicted only from those with
        // earlier completion days.
        e.timeOrder = timeOrderEvaluation(observations, finished, 0);
        out << e;
    }
    return out;
}

namespace {

QStringList accuracyCells(const QString& technique, const QString& order, const ModelAccuracy& m,
                          const ModelAccuracy& median, const ModelAccuracy& logLog)
{
    // A share of 0.254 prints as "25%".
    const auto share = [](double v) { return QString::number(qRound(v * 100)) + u'%'; };
    // Twelve cells, matching modelAccuracyHeadings; with no projects predicted, every figure after
    // the count is "-".
    if (m.projects == 0)
        return QStringList{technique,           order,
                           QStringLiteral("0"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-")};
    // The last cell takes the better of the two baselines' PRED(25), so the model is compared with
    // the stronger baseline.
    return QStringList{technique,
                       order,
                       QString::number(m.projects),
                       formatted(m.mae, 1),
                       formatted(m.sa, 2),
                       formatted(m.mdmre, 2),
                       share(m.pred25),
                       share(m.inside),
                       share(m.above),
                       formatted(median.sa, 2),
                       formatted(logLog.sa, 2),
                       share(std::max(median.pred25, logLog.pred25))};
}

} // namespace

QStringList modelAccuracyHeadings()
{
    // The order here must match the cells accuracyCells fills.
    return {QStringLiteral("Technique"),  QStringLiteral("Order"),
            QStringLiteral("Projects"),   QStringLiteral("MAE (PD)"),
            QStringLiteral("SA"),         QStringLiteral("MdMRE"),
            QStringLiteral("PRED(25)"),   QStringLiteral("In P10-P90"),
            QStringLiteral("Above P50"),  QStringLiteral("Median prod. SA"),
            QStringLiteral("Log-log SA"), QStringLiteral("Best baseline PRED(25)")};
}

QList<QStringList> modelAccuracyRows(const QList<TechniqueEvaluation>& evaluations)
{
    QList<QStringList> rows;
    for (const TechniqueEvaluation& e : evaluations) {
        // Each technique gives two rows, leave-one-out first, each judging the model beside its
        // two baselines under the same order.
        rows << accuracyCells(e.technique, QStringLiteral("leave-one-out"), e.leaveOneOut.model,
                              e.leaveOneOut.median, e.leaveOneOut.logLog);
        rows << accuracyCells(e.technique, QStringLiteral("time order"), e.timeOrder.model,
                              e.timeOrder.median, e.timeOrder.logLog);
    }
    return rows;
}

QString modelAccuracyTable(const QList<CompletedProject>& projects)
{
    const QList<TechniqueEvaluation> evaluations = evaluateTechniques(projects);
    // The text is tab-separated: the headings, then all rows, then one basis line per technique.
    QString out = modelAccuracyHeadings().join(u'\t') + u'\n';
    for (const QStringList& row : modelAccuracyRows(evaluations))
        out += row.join(u'\t') + u'\n';
    for (const TechniqueEvaluation& e : evaluations)
        out += e.technique + QStringLiteral(": ") + e.basis + u'\n';
    return out;
}

TechniqueRange::TechniqueRange(const QList<CompletedProject>& projects, const QString& technique)
{
    // No completion days are asked for, since a range doesn't depend on dates.
    const QList<Observation> observations = observationsOf(projects, technique, &m_byEstimate);
    // The default is never predicted from: without a model the range is the three
    // sizes' about the screen's own estimate.
    m_model = fitModel(observations, 0);
    m_basis =
        modelBasis(m_model, m_byEstimate ? QStringLiteral("the estimate") : QStringLiteral("size"));
}

RangeOutcome TechniqueRange::effortRange(double estimateDays, const ThreePoint& size,
                                         double daysPerUnit) const
{
    // With no fitted model, or a likely size that isn't above 0 (NaN included), the range comes
    // from the three sizes, and the false flag says history wasn't used.
    if (m_model.kind == ModelKind::Default || !(size.likely > 0))
        return {rangeFromThreePoint(size, daysPerUnit), false, m_model.projects, m_basis};
    // A technique that learnt from estimates predicts from this estimate rather than from the
    // size.
    const Prediction p = predict(m_model, m_byEstimate ? estimateDays : size.likely);
    // The size's own spread (low and high as its P10 and P90) joins the model's, as a
    // size error moves the effort by the model's exponent.
    const double low = std::min(size.low > 0 ? size.low : size.likely, size.likely);
    const double high = std::max(size.high, size.likely);
    const double sizeSpread = (std::log(high) - std::log(low)) / (2 * kZ90);
    const double modelWidth = std::log(p.p90 / p.p50);
    // The two spreads add in quadrature. When low, likely and high are equal, sizeSpread is 0 and
    // the width is the model's alone: with P50 100 and P90 150 the range is about 66.7, 100 and
    // 150.
    const double width =
        std::sqrt(modelWidth * modelWidth + std::pow(kZ90 * m_model.b * sizeSpread, 2));
    return {{p.p50 * std::exp(-width), p.p50, p.p50 * std::exp(width)},
            true,
            m_model.projects,
            m_basis};
}

std::optional<RangeOutcome> TechniqueRange::projectRange(std::optional<double> size,
                                                         std::optional<double> effortDays) const
{
    if (!effortDays || *effortDays <= 0)
        return std::nullopt;
    // Without a size one unit stands in, so 30 days gives three sizes of 1 at 30 days per unit.
    const double units = size && *size > 0 ? *size : 1;
    // A technique ranged by its estimate doesn't need a size, so only size-based techniques fall
    // back here.
    if (!m_byEstimate && (!size || *size <= 0)) // no size to predict from: the default spread
        return RangeOutcome{rangeFromThreePoint({units, units, units}, *effortDays / units), false,
                            m_model.projects, m_basis};
    // Low, likely and high are equal, so only the model's own spread widens the range.
    return effortRange(*effortDays, {units, units, units}, *effortDays / units);
}

RangeOutcome effortRange(const QList<CompletedProject>& projects, const QString& technique,
                         double estimateDays, const ThreePoint& size, double daysPerUnit)
{
    // Each call fits the model again; ranging many estimates of one technique should build one
    // TechniqueRange and reuse it.
    return TechniqueRange(projects, technique).effortRange(estimateDays, size, daysPerUnit);
}

std::optional<RangeOutcome> projectRange(const QList<CompletedProject>& history,
                                         const QString& technique, std::optional<double> size,
                                         std::optional<double> effortDays)
{
    return TechniqueRange(history, technique).projectRange(size, effortDays);
}

std::optional<RangeOutcome> storedProjectRange(const QSqlDatabase& db, const QString& projectId)
{
    const std::optional<estimation::Figures> figures = estimation::projectFigures(db, projectId);
    // A project without figures or an effort returns before the technique is read.
    if (!figures || !figures->effort)
        return std::nullopt;
    const QString technique =
        data::scalar(db,
                     QStringLiteral("SELECT foc_et_est_tech FROM project WHERE "
                                    "foc_sz_project_id = ?"),
                     {projectId})
            .toString();
    // Each call reads all completed projects of the database again.
    return projectRange(completedProjects(db), technique, figures->size, figures->effort);
}

QHash<QString, QList<CompletedProject>> byTechnique(const QList<CompletedProject>& projects)
{
    QHash<QString, QList<CompletedProject>> out;
    // A QHash has no key order, but each technique's list keeps the order of the input.
    for (const CompletedProject& p : projects)
        out[p.technique] << p;
    return out;
}

QString accuracyTable(const QList<TechniqueAccuracy>& rows)
{
    QString out = QStringLiteral("Technique\tProjects\tPD per\tReached\tCalibrated\tEstimated\t"
                                 "MMRE\tMdMRE\tPRED(25)\n");
    for (const TechniqueAccuracy& r : rows) {
        // A technique with no estimated projects prints "-" for MMRE, MdMRE and PRED(25).
        const bool estimated = r.accuracy.projects > 0;
        out += QStringList{r.technique,
                           QString::number(r.projects),
                           r.perEquivalentFp ? QStringLiteral("EFP") : QStringLiteral("size unit"),
                           formatted(r.productivityReached, 3),
                           r.calibration.value ? formatted(r.calibration.value, 3)
                                               : r.calibration.note,
                           QString::number(r.accuracy.projects),
                           estimated ? formatted(r.accuracy.mmre, 2) : QStringLiteral("-"),
                           estimated ? formatted(r.accuracy.mdmre, 2) : QStringLiteral("-"),
                           estimated ? QString::number(qRound(r.accuracy.pred25 * 100)) + u'%'
                                     : QStringLiteral("-")}
                   .join(u'\t') +
               u'\n';
    }
    return out;
}

} // namespace history
