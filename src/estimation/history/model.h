#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the organisation's completed projects of a technique predict for a new one: the
// likely effort (P50) and its range (P10, P80, P90), from a model chosen among simple
// candidates by how well each predicted the history's own projects from the others.
// Pure functions: no widgets, no SQL. Efforts are in person-days.
namespace history {

// A completed project as the model learns from it: its size in the technique's unit
// and the effort it took; `reference`, when known for every project, is the
// technique's own uncalibrated estimate (COCOMO-I's a × KLOC^b × EAF), which a model
// may scale.
struct Observation
{
    double size = 0;
    double actualDays = 0;
    std::optional<double> reference;
};

// The candidates, from the simplest:
//  - Default: the technique's published productivity (fewer than kModelMinimum
//    projects);
//  - MedianProductivity: effort = p × size, p the median of actual / size;
//  - PowerLaw: effort = a × size^b, least squares of ln effort on ln size (economies or
//    diseconomies of scale);
//  - ScaledReference: effort = k × reference, k the median of actual / reference.
enum class ModelKind
{
    Default,
    MedianProductivity,
    PowerLaw,
    ScaledReference
};

// A model needs this many projects; with fewer, the default productivity and spread
// stand.
constexpr int kModelMinimum = 5;
// The spread of ln(actual / estimate) assumed without a history: P90 / P50 about 1.9.
constexpr double kDefaultSpread = 0.5;

struct HistoryModel
{
    ModelKind kind = ModelKind::Default;
    int projects = 0;
    double a = 0; // effort = a × size^b, or a × reference
    double b = 1;
    // The smallest and the largest size a power law was fitted on: beyond them the
    // effort goes on in proportion to the size (see powerLawEffort).
    double least = 0;
    double most = 0;
    // The model's own out-of-sample errors, ln(actual / predicted) of each project
    // predicted from the others: their median (added so that P50 is the median) and
    // their spread.
    double centre = 0;
    double spread = kDefaultSpread;
    // How many spreads P90 lies above P50: the Student t quantile for the errors seen,
    // so that a small history's range holds what it claims.
    double z90 = 1.2815515655446004;
    double z80 = 0.8416212335729143;
    // The inner leave-one-out's mean absolute error of each candidate tried, in
    // person-days (0 when not tried).
    double maeMedian = 0;
    double maePowerLaw = 0;
    double maeReference = 0;
};

// Fits the model to the history; `defaultDaysPerUnit` is the technique's published
// productivity in person-days per size unit, used below kModelMinimum projects.
// Projects without a size or an effort above 0 are left out.
HistoryModel fitModel(const QList<Observation>& history, double defaultDaysPerUnit);

struct Prediction
{
    double p10 = 0;
    double p50 = 0;
    double p80 = 0;
    double p90 = 0;
};

// The effort of a new project of `size`. A ScaledReference model scales `reference`,
// which the caller must then give (without one it predicts 0).
Prediction predict(const HistoryModel& model, double size,
                   std::optional<double> reference = std::nullopt);

// In a sentence, what the range rests on: "From 23 completed projects, fitted effort =
// 0.81 × size^1.07." or "Default spread: needs 5 completed projects, has 3."
QString modelBasis(const HistoryModel& model, const QString& sizeUnit);

// a × size^b between the sizes `least` and `most`, and in proportion to the size from
// the nearer of them beyond (a power law fitted on 90 to 600 function points says
// nothing of a 37 FP project's curve). 0 for a size not above 0.
double powerLawEffort(double a, double b, double size, double least, double most);

// Each project's effort predicted by the candidate fitted to all the others, in the
// order of `projects` (every one with a size and an effort above 0, and a reference
// for ScaledReference). Worked out from one fit to all, as fitModel() does: one sort
// for a median, the leverage of each point for the power law.
QList<double> leaveOneOutPredictions(const QList<Observation>& projects, ModelKind kind);
// The same by refitting without each project in turn: slow, the definition.
QList<double> leaveOneOutByRefitting(const QList<Observation>& projects, ModelKind kind);

// A project's range as the model gave it beside what the project took.
struct PredictedProject
{
    double size = 0;
    double actualDays = 0;
    Prediction range;
};

// The figures a model is judged by, over projects it had not seen.
struct ModelAccuracy
{
    int projects = 0;
    double mae = 0;   // mean absolute error of P50, person-days
    double sa = 0;    // 1 - MAE / the MAE of guessing each effort as another project's
    double mdmre = 0; // median magnitude of relative error of P50
    double pred25 = 0;
    double inside = 0;     // share of actual efforts within P10-P90
    double above = 0;      // share above P50
    double aboveSmall = 0; // the same in the smallest third by size
    double aboveLarge = 0; // and in the largest third
    double width = 0;      // mean P90 / P10
};
// Random guessing is taken exactly: every project guessed as every other one. All zero
// for no projects.
ModelAccuracy modelAccuracy(QList<PredictedProject> projects);

// Each project of the history predicted by the model fitted to all the others (as the
// screens would have predicted it); left out when fewer than kModelMinimum others.
QList<PredictedProject> leaveOneOutRanges(const QList<Observation>& history,
                                          double defaultDaysPerUnit);

// The upper quantile of Student's t distribution with `df` degrees of freedom at
// probability p (0.8 or 0.9); the normal quantile for large df.
double studentT(double p, int df);

// The least-squares line of ln effort on ln size: the means of both logs, their sums of
// squares and products, and the slope (1 when the sizes are all alike). Every log-log
// fit of the system, the power law candidate and the log-log baseline, is this one.
struct LogLine
{
    double mx = 0;
    double my = 0;
    double sxx = 0;
    double sxy = 0;
    bool sloped = false;
    double slope = 1;
    // The effort the line gives at `size`, unbounded (the baseline's form).
    double at(double size) const;
};
LogLine logLine(const QList<Observation>& projects);

// The history model judged beside the two simple baselines, the median productivity
// and the log-log fit, each project predicted only from the projects `seen(i)` lets it
// learn from; a project with fewer than kModelMinimum to learn from is left out.
struct Evaluation
{
    ModelAccuracy model;
    ModelAccuracy median;
    ModelAccuracy logLog;
};
Evaluation evaluateAgainstBaselines(const QList<Observation>& projects,
                                    const std::function<QList<qsizetype>(qsizetype)>& seen,
                                    double defaultDaysPerUnit);
// Each project from all the others.
Evaluation leaveOneOutEvaluation(const QList<Observation>& projects, double defaultDaysPerUnit);
// Each project only from those that finished strictly before it (as a user lives it);
// `finished` gives each project's finish as a number that orders them (a day or a year).
Evaluation timeOrderEvaluation(const QList<Observation>& projects, const QList<double>& finished,
                               double defaultDaysPerUnit);

} // namespace history
