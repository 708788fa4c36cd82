#pragma once

#include "estimation/history/calibration.h"
#include "estimation/history/history_csv.h"
#include "estimation/history/model.h"
#include "estimation/history/statistics.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// The completed projects of a database: past projects brought in from a file, and the
// accuracy of each technique's estimates against what its projects really took.
// Failures of the database throw data::DbError.
namespace history {

struct ImportOutcome
{
    int imported = 0;
    QString error;          // empty on success; "line 4: ..." when the file was refused
    bool cancelled = false; // the user stopped it: nothing was stored
};

// Told how many rows of how many are stored; returning false cancels the import.
using ImportProgress = std::function<bool(int done, int total)>;

// Reads a history file and checks it against the main database without writing:
// every fault with its line (those of the file, then identifiers and names the
// database already has), or the rows to store.
ParsedHistory checkHistory(const QSqlDatabase& db, const QString& text, const QDate& today);

// Stores rows that checkHistory passed, all in one transaction: the clashes are checked
// again inside it, and a cancel through `progress` (asked before each slice of 10,000
// rows and at the end) leaves nothing stored.
ImportOutcome storeHistory(const QSqlDatabase& db, const QList<HistoryRow>& rows,
                           const ImportProgress& progress = {});

// Adds the projects of a history file (see history_csv.h) to the main database, each
// with its technique, size, equivalent FP, actual effort in person-days and completion
// date, all in one transaction: a bad line, a completion date after `today`, or an
// identifier or a name the database already has, refuses the whole file and nothing is
// stored.
ImportOutcome importHistory(const QSqlDatabase& db, const QString& text, const QDate& today);

// A project with a completion date and a known actual effort.
struct CompletedProject
{
    QString id;
    QString technique;
    std::optional<double> size;         // foc_sz_est_size, in the technique's unit
    std::optional<double> equivalentFp; // foc_sz_equi_fp
    double actualDays = 0;
    std::optional<double> estimateDays; // the stored estimate; none when there is none
    QDate completedOn = {};
};

// Every completed project, in the order of their identifiers.
QList<CompletedProject> completedProjects(const QSqlDatabase& db);

// What the completed projects of one technique say.
struct TechniqueAccuracy
{
    QString technique;
    int projects = 0;
    // Whether productivities are per equivalent FP (every project has one above 0) or
    // per the technique's own size unit.
    bool perEquivalentFp = false;
    std::optional<double> productivityReached; // person-days per size unit
    Calibration calibration;                   // of the productivity
    Accuracy accuracy; // over the projects with a stored estimate (accuracy.projects)
};

// One entry per technique with completed projects, in the order of the technique list
// (unknown techniques after them, by name).
QList<TechniqueAccuracy> accuracyByTechnique(const QList<CompletedProject>& projects);
QList<TechniqueAccuracy> accuracyByTechnique(const QSqlDatabase& db);

// The productivity of the technique calibrated to its completed projects, in
// person-days per unit of the technique's own size (the unit its screen multiplies the
// productivity with).
Calibration calibrateProductivityOf(const QList<CompletedProject>& projects,
                                    const QString& technique);

// The range of an estimate made with the technique, in person-days: from the history
// model of the technique's completed projects with a size (estimated here or imported;
// for a technique that keeps no size, with a stored estimate, which then stands for the
// size) when it has at least kModelMinimum of them: P10, P50 and P90 of the model at the
// likely size, widened by the spread of the low and high sizes; otherwise from the
// three sizes at `daysPerUnit` (rangeFromThreePoint) about the estimate.
RangeOutcome effortRange(const QList<CompletedProject>& projects, const QString& technique,
                         double estimateDays, const ThreePoint& size, double daysPerUnit);

// The range of a project's effort as the staging and the screens after the techniques
// show it: effortRange of its technique with its one size (low, likely and high the
// same, so without history the spread is the default productivity spread alone) and
// the person-days per size unit its effort gives. `history` may hold only the
// technique's projects: the refresh hands each technique its own, read once. None for
// a project without an effort above 0.
std::optional<RangeOutcome> projectRange(const QList<CompletedProject>& history,
                                         const QString& technique, std::optional<double> size,
                                         std::optional<double> effortDays);

// The ranges of one technique's estimates, its history model fitted once for them all:
// the same figures as effortRange and projectRange, for a refresh that ranges every
// project and a screen that ranges each change.
class TechniqueRange
{
public:
    TechniqueRange(const QList<CompletedProject>& projects, const QString& technique);
    RangeOutcome effortRange(double estimateDays, const ThreePoint& size, double daysPerUnit) const;
    std::optional<RangeOutcome> projectRange(std::optional<double> size,
                                             std::optional<double> effortDays) const;

private:
    HistoryModel m_model;
    bool m_byEstimate = false; // learnt from the estimates: the technique keeps no size
    QString m_basis;           // modelBasis of m_model
};

// The range of a stored project's effort: projectRange with its technique, its
// figures (estimation::projectFigures, the ones the refresh stages) and the completed
// projects of the database. None when the project, its technique or its effort is
// unknown. Reads only. Throws data::DbError.
std::optional<RangeOutcome> storedProjectRange(const QSqlDatabase& db, const QString& projectId);

// The completed projects of `projects` by technique, each list in the given order.
QHash<QString, QList<CompletedProject>> byTechnique(const QList<CompletedProject>& projects);

// What the history model of a technique learns from: its completed projects with a
// size, or, for a technique that keeps no size, with a stored estimate (then
// `byEstimate` says so and the estimate stands for the size). `finished`, when given,
// receives each one's completion day (a Julian day; NaN without a date), in the same
// order.
QList<Observation> observationsOf(const QList<CompletedProject>& projects, const QString& technique,
                                  bool* byEstimate, QList<double>* finished = nullptr);

// How the history model of a technique predicts its own completed projects beside the
// two simple baselines: each from all the others, and each only from those completed
// before it (time order).
struct TechniqueEvaluation
{
    QString technique;
    QString basis; // modelBasis of the model fitted to them all
    Evaluation leaveOneOut;
    Evaluation timeOrder;
};
// One entry per technique with completed projects, in the order of the technique list
// (unknown techniques after them, by name). The model is refitted for each project: a history
// of n projects costs n fits.
QList<TechniqueEvaluation> evaluateTechniques(const QList<CompletedProject>& projects);

// The evaluation as table rows, two a technique (leave-one-out, time order), under
// modelAccuracyHeadings(): the projects predicted, the model's MAE in person-days, SA,
// MdMRE, PRED(25), the share within P10-P90 and above P50, and the SA of the median
// productivity and of the log-log fit and the better baseline PRED(25). "-" for a
// figure without projects. The same figures as the evaluation program's.
QStringList modelAccuracyHeadings();
QList<QStringList> modelAccuracyRows(const QList<TechniqueEvaluation>& evaluations);
// The same as a plain-text table for the database tool, each technique's model in a
// sentence below it.
QString modelAccuracyTable(const QList<CompletedProject>& projects);

// The accuracy as a plain-text table, one technique a line, for the database tool.
QString accuracyTable(const QList<TechniqueAccuracy>& rows);

} // namespace history
