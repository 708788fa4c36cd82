#include "estimation/history/model.h"

#include "base/numbers.h"
#include "estimation/history/statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace history {
namespace {

// A candidate fitted to some projects: its prediction for a project.
using Predictor = std::function<double(const Observation&)>;
using Fitter = std::function<Predictor(const QList<Observation>&)>;

Predictor medianProductivity(const QList<Observation>& projects, double* a)
{
    QList<double> ratios;
    for (const Observation& o : projects)
        ratios << o.actualDays / o.size;
    const double p = median(ratios);
    if (a)
        *a = p;
    return [p](const Observation& o) { return p * o.size; };
}

} // namespace

double powerLawEffort(double a, double b, double size, double least, double most)
{
    if (!(size > 0))
        return 0;
    // Beyond the sizes it was fitted on, the law's curve is not known: the effort goes
    // on in proportion to the size from the nearest of them.
    if (least > 0 && size < least)
        return a * std::pow(least, b) * (size / least);
    if (most > 0 && size > most)
        return a * std::pow(most, b) * (size / most);
    return a * std::pow(size, b);
}

LogLine logLine(const QList<Observation>& projects)
{
    LogLine line;
    if (projects.isEmpty())
        return line;
    for (const Observation& o : projects) {
        line.mx += std::log(o.size);
        line.my += std::log(o.actualDays);
    }
    const double n = double(projects.size());
    line.mx /= n;
    line.my /= n;
    for (const Observation& o : projects) {
        const double dx = std::log(o.size) - line.mx;
        line.sxx += dx * dx;
        line.sxy += dx * (std::log(o.actualDays) - line.my);
    }
    line.sloped = line.sxx > 1e-12;
    line.slope = line.sloped ? line.sxy / line.sxx : 1.0;
    return line;
}

double LogLine::at(double size) const
{
    return std::exp(my + slope * (std::log(size) - mx));
}

namespace {

// Least squares of ln effort on ln size. Sizes all alike leave the slope undefined: the
// line through their mean with slope 1 then (a productivity).
Predictor powerLaw(const QList<Observation>& projects, double* a, double* b,
                   double* least = nullptr, double* most = nullptr)
{
    const LogLine line = logLine(projects);
    const double slope = line.slope;
    const double intercept = std::exp(line.my - slope * line.mx);
    double smallest = projects.first().size, largest = smallest;
    for (const Observation& o : projects) {
        smallest = std::min(smallest, o.size);
        largest = std::max(largest, o.size);
    }
    if (a)
        *a = intercept;
    if (b)
        *b = slope;
    if (least)
        *least = smallest;
    if (most)
        *most = largest;
    return [=](const Observation& o) {
        return powerLawEffort(intercept, slope, o.size, smallest, largest);
    };
}

Predictor scaledReference(const QList<Observation>& projects, double* a)
{
    QList<double> ratios;
    for (const Observation& o : projects)
        ratios << o.actualDays / *o.reference;
    const double k = median(ratios);
    if (a)
        *a = k;
    return [k](const Observation& o) { return k * o.reference.value_or(0); };
}

// Each project predicted from all the others: ln(actual / predicted), and the mean
// absolute error in person-days.
struct OutOfSample
{
    QList<double> logErrors;
    double mae = 0;
};

OutOfSample fromPredictions(const QList<Observation>& projects, const QList<double>& predicted)
{
    OutOfSample out;
    double total = 0;
    for (qsizetype i = 0; i < projects.size(); ++i) {
        const double p = std::max(predicted[i], 1e-9);
        out.logErrors << std::log(projects[i].actualDays / p);
        total += std::abs(projects[i].actualDays - p);
    }
    out.mae = total / double(projects.size());
    return out;
}

// Refits without each project in turn: the plain form, for the cases below that have
// no shortcut.
double refitWithout(const QList<Observation>& projects, qsizetype i, const Fitter& fit)
{
    QList<Observation> others = projects;
    others.removeAt(i);
    return fit(others)(projects[i]);
}

// A median of ratios without each project: with the ratios sorted, the median of the
// others is one or two neighbours of the middle, so the whole leave-one-out takes one
// sort, not one per project.
OutOfSample leaveOneOutMedian(const QList<Observation>& projects,
                              const std::function<double(const Observation&)>& base)
{
    const qsizetype n = projects.size();
    QList<qsizetype> order(n);
    for (qsizetype i = 0; i < n; ++i)
        order[i] = i;
    QList<double> ratio(n);
    for (qsizetype i = 0; i < n; ++i)
        ratio[i] = projects[i].actualDays / base(projects[i]);
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return ratio[a] < ratio[b]; });
    QList<double> sorted(n);
    QList<qsizetype> rank(n);
    for (qsizetype k = 0; k < n; ++k) {
        sorted[k] = ratio[order[k]];
        rank[order[k]] = k;
    }
    const qsizetype m = n - 1; // the others
    // The j-th smallest of the others when the k-th smallest is left out.
    const auto at = [&](qsizetype j, qsizetype k) { return sorted[j < k ? j : j + 1]; };
    QList<double> predicted(n);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype k = rank[i];
        const double med = m % 2 == 1 ? at(m / 2, k) : (at(m / 2 - 1, k) + at(m / 2, k)) / 2;
        predicted[i] = med * base(projects[i]);
    }
    return fromPredictions(projects, predicted);
}

// The power law without each project, from the fit to all: a least-squares residual
// left out is the residual over 1 - h, h the point's leverage.
OutOfSample leaveOneOutPowerLaw(const QList<Observation>& projects)
{
    const qsizetype n = projects.size();
    const LogLine line = logLine(projects);
    const double mx = line.mx, my = line.my, sxx = line.sxx, slope = line.slope;
    const Fitter fit = [](const QList<Observation>& p) { return powerLaw(p, nullptr, nullptr); };
    const bool sloped = line.sloped;
    // The project is alone at an end of the sizes: the others' sizes do not reach it.
    QList<double> sizes;
    for (const Observation& o : projects)
        sizes << o.size;
    std::sort(sizes.begin(), sizes.end());
    const auto outside = [&](qsizetype i) {
        const double size = projects[i].size;
        return (size == sizes.first() && sizes[1] > size) ||
               (size == sizes.last() && sizes[n - 2] < size);
    };
    QList<double> predicted(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double x = std::log(projects[i].size);
        const double y = std::log(projects[i].actualDays);
        const double residual = y - (my + slope * (x - mx));
        const double leverage =
            sloped ? 1.0 / double(n) + (x - mx) * (x - mx) / sxx : 1.0 / double(n);
        // Without a slope of their own the sizes share one and the shortcut holds too.
        // A point whose leverage is whole (the others' sizes all alike), or outside the
        // others' sizes (where the law is not extrapolated), is refitted.
        if (1 - leverage < 1e-9 || outside(i)) {
            predicted[i] = refitWithout(projects, i, fit);
            continue;
        }
        predicted[i] = std::exp(y - residual / (1 - leverage));
    }
    return fromPredictions(projects, predicted);
}

} // namespace

// The leave-one-out of any candidate by refitting, kept for the test that holds the
// shortcuts to it.
QList<double> leaveOneOutByRefitting(const QList<Observation>& projects, ModelKind kind)
{
    const Fitter fit = [kind](const QList<Observation>& p) -> Predictor {
        if (kind == ModelKind::PowerLaw)
            return powerLaw(p, nullptr, nullptr);
        if (kind == ModelKind::ScaledReference)
            return scaledReference(p, nullptr);
        return medianProductivity(p, nullptr);
    };
    QList<double> out;
    for (qsizetype i = 0; i < projects.size(); ++i)
        out << refitWithout(projects, i, fit);
    return out;
}

QList<double> leaveOneOutPredictions(const QList<Observation>& projects, ModelKind kind)
{
    OutOfSample errors;
    if (kind == ModelKind::PowerLaw)
        errors = leaveOneOutPowerLaw(projects);
    else if (kind == ModelKind::ScaledReference)
        errors = leaveOneOutMedian(projects, [](const Observation& o) { return *o.reference; });
    else
        errors = leaveOneOutMedian(projects, [](const Observation& o) { return o.size; });
    QList<double> out;
    for (qsizetype i = 0; i < projects.size(); ++i)
        out << projects[i].actualDays / std::exp(errors.logErrors[i]);
    return out;
}

namespace {

OutOfSample leaveOneOut(const QList<Observation>& projects, ModelKind kind)
{
    if (kind == ModelKind::PowerLaw)
        return leaveOneOutPowerLaw(projects);
    if (kind == ModelKind::ScaledReference)
        return leaveOneOutMedian(projects, [](const Observation& o) { return *o.reference; });
    return leaveOneOutMedian(projects, [](const Observation& o) { return o.size; });
}

} // namespace

double studentT(double p, int df)
{
    // Upper quantiles of Student's t at 0.8 and 0.9 for 1..30 degrees of freedom, then
    // 40, 60 and 120; the normal quantile beyond.
    static constexpr std::array<double, 30> t80{
        1.376, 1.061, 0.978, 0.941, 0.920, 0.906, 0.896, 0.889, 0.883, 0.879,
        0.876, 0.873, 0.870, 0.868, 0.866, 0.865, 0.863, 0.862, 0.861, 0.860,
        0.859, 0.858, 0.858, 0.857, 0.856, 0.856, 0.855, 0.855, 0.854, 0.854};
    static constexpr std::array<double, 30> t90{
        3.078, 1.886, 1.638, 1.533, 1.476, 1.440, 1.415, 1.397, 1.383, 1.372,
        1.363, 1.356, 1.350, 1.345, 1.341, 1.337, 1.333, 1.330, 1.328, 1.325,
        1.323, 1.321, 1.319, 1.318, 1.316, 1.315, 1.314, 1.313, 1.311, 1.310};
    const bool ninety = p > 0.85;
    const double normal = ninety ? 1.2815515655446004 : 0.8416212335729143;
    if (df < 1)
        df = 1;
    if (df <= 30)
        return ninety ? t90[size_t(df - 1)] : t80[size_t(df - 1)];
    if (df <= 40)
        return ninety ? 1.303 : 0.851;
    if (df <= 60)
        return ninety ? 1.296 : 0.848;
    if (df <= 120)
        return ninety ? 1.289 : 0.845;
    return normal;
}

HistoryModel fitModel(const QList<Observation>& history, double defaultDaysPerUnit)
{
    QList<Observation> usable;
    bool allReferenced = true;
    for (const Observation& o : history) {
        if (!(o.size > 0) || !(o.actualDays > 0) || !std::isfinite(o.size) ||
            !std::isfinite(o.actualDays))
            continue;
        usable << o;
        allReferenced = allReferenced && o.reference && *o.reference > 0;
    }
    HistoryModel m;
    m.projects = int(usable.size());
    if (usable.size() < kModelMinimum) {
        m.kind = ModelKind::Default;
        m.a = defaultDaysPerUnit;
        m.b = 1;
        return m;
    }
    // Each candidate is judged by the mean absolute error of its predictions of the
    // history's projects, each from the others; the lowest wins, the simpler on a tie.
    struct Candidate
    {
        ModelKind kind;
        OutOfSample errors;
    };
    QList<Candidate> candidates{{ModelKind::MedianProductivity, {}}, {ModelKind::PowerLaw, {}}};
    if (allReferenced)
        candidates.append({ModelKind::ScaledReference, {}});
    const Candidate* best = nullptr;
    for (Candidate& c : candidates) {
        c.errors = leaveOneOut(usable, c.kind);
        if (c.kind == ModelKind::MedianProductivity)
            m.maeMedian = c.errors.mae;
        else if (c.kind == ModelKind::PowerLaw)
            m.maePowerLaw = c.errors.mae;
        else
            m.maeReference = c.errors.mae;
        if (!best || c.errors.mae < best->errors.mae)
            best = &c;
    }
    m.kind = best->kind;
    switch (m.kind) {
    case ModelKind::MedianProductivity:
        medianProductivity(usable, &m.a);
        m.b = 1;
        break;
    case ModelKind::PowerLaw:
        powerLaw(usable, &m.a, &m.b, &m.least, &m.most);
        break;
    case ModelKind::ScaledReference:
        scaledReference(usable, &m.a);
        m.b = 1;
        break;
    case ModelKind::Default:
        break;
    }
    // The range comes from the chosen model's own errors on projects it had not seen,
    // so that nothing is corrected twice: P50 their median, P10 and P90 a t quantile of
    // their spread either side (the t of n - 1 degrees of freedom widens a small
    // history's range to what it can claim).
    const QList<double>& errors = best->errors.logErrors;
    m.centre = median(errors);
    double squares = 0;
    for (double e : errors)
        squares += (e - m.centre) * (e - m.centre);
    m.spread = std::sqrt(squares / double(errors.size() - 1));
    m.z90 = studentT(0.9, int(errors.size()) - 1);
    m.z80 = studentT(0.8, int(errors.size()) - 1);
    return m;
}

Prediction predict(const HistoryModel& m, double size, std::optional<double> reference)
{
    double point = 0;
    switch (m.kind) {
    case ModelKind::Default:
    case ModelKind::MedianProductivity:
        point = m.a * size;
        break;
    case ModelKind::PowerLaw:
        point = powerLawEffort(m.a, m.b, size, m.least, m.most);
        break;
    case ModelKind::ScaledReference:
        point = m.a * reference.value_or(0);
        break;
    }
    const double p50 = point * std::exp(m.centre);
    return Prediction{p50 * std::exp(-m.z90 * m.spread), p50, p50 * std::exp(m.z80 * m.spread),
                      p50 * std::exp(m.z90 * m.spread)};
}

ModelAccuracy modelAccuracy(QList<PredictedProject> list)
{
    ModelAccuracy m;
    m.projects = int(list.size());
    if (list.isEmpty())
        return m;
    QList<EstimateAndActual> pairs;
    double absolute = 0, width = 0;
    int inside = 0, above = 0;
    for (const PredictedProject& p : list) {
        pairs << EstimateAndActual{p.range.p50, p.actualDays};
        absolute += std::abs(p.actualDays - p.range.p50);
        inside += p.actualDays >= p.range.p10 && p.actualDays <= p.range.p90;
        above += p.actualDays > p.range.p50;
        width += p.range.p10 > 0 ? p.range.p90 / p.range.p10 : 0;
    }
    const double n = double(list.size());
    m.mae = absolute / n;
    double guessing = 0;
    for (const PredictedProject& a : list)
        for (const PredictedProject& b : list)
            guessing += std::abs(a.actualDays - b.actualDays);
    if (list.size() > 1)
        guessing /= n * (n - 1);
    m.sa = guessing > 0 ? 1 - m.mae / guessing : 0;
    const Accuracy acc = accuracy(pairs);
    m.mdmre = acc.mdmre;
    m.pred25 = acc.pred25;
    m.inside = inside / n;
    m.above = above / n;
    m.width = width / n;
    std::stable_sort(
        list.begin(), list.end(),
        [](const PredictedProject& a, const PredictedProject& b) { return a.size < b.size; });
    const qsizetype third = list.size() / 3;
    const auto share = [&](qsizetype from, qsizetype to) {
        int count = 0;
        for (qsizetype i = from; i < to; ++i)
            count += list[i].actualDays > list[i].range.p50;
        return to > from ? double(count) / double(to - from) : 0.0;
    };
    m.aboveSmall = share(0, third);
    m.aboveLarge = share(list.size() - third, list.size());
    return m;
}

QList<PredictedProject> leaveOneOutRanges(const QList<Observation>& history,
                                          double defaultDaysPerUnit)
{
    QList<PredictedProject> out;
    for (qsizetype i = 0; i < history.size(); ++i) {
        QList<Observation> others = history;
        others.removeAt(i);
        const HistoryModel m = fitModel(others, defaultDaysPerUnit);
        if (m.kind == ModelKind::Default)
            continue;
        out << PredictedProject{history[i].size, history[i].actualDays,
                                predict(m, history[i].size, history[i].reference)};
    }
    return out;
}

QString modelBasis(const HistoryModel& m, const QString& sizeUnit)
{
    const auto figure = [](double v, int decimals) {
        return base::plainText(base::roundHalfEven(v, decimals));
    };
    switch (m.kind) {
    case ModelKind::Default:
        return QStringLiteral("Default spread: a range from the history needs %1 completed "
                              "projects of the technique with a size and an actual effort, "
                              "has %2.")
            .arg(kModelMinimum)
            .arg(m.projects);
    case ModelKind::MedianProductivity:
        return QStringLiteral("From %1 completed projects: median productivity, effort = %2 PD "
                              "× %3.")
            .arg(m.projects)
            .arg(figure(m.a, 3), sizeUnit);
    case ModelKind::PowerLaw:
        return QStringLiteral("From %1 completed projects: fitted effort = %2 × %3^%4 PD.")
            .arg(m.projects)
            .arg(figure(m.a, 3), sizeUnit, figure(m.b, 2));
    case ModelKind::ScaledReference:
        return QStringLiteral("From %1 completed projects: effort = %2 × the published "
                              "estimate.")
            .arg(m.projects)
            .arg(figure(m.a, 3));
    }
    return {};
}

Evaluation evaluateAgainstBaselines(const QList<Observation>& projects,
                                    const std::function<QList<qsizetype>(qsizetype)>& seen,
                                    double defaultDaysPerUnit)
{
    QList<PredictedProject> model, median, logLog;
    for (qsizetype i = 0; i < projects.size(); ++i) {
        QList<Observation> others;
        for (qsizetype j : seen(i))
            others << projects[j];
        if (others.size() < kModelMinimum)
            continue;
        const Observation& self = projects[i];
        const HistoryModel m = fitModel(others, defaultDaysPerUnit);
        model << PredictedProject{self.size, self.actualDays,
                                  predict(m, self.size, self.reference)};
        QList<double> ratios;
        for (const Observation& o : others)
            ratios << o.actualDays / o.size;
        median << PredictedProject{
            self.size, self.actualDays, {0, history::median(ratios) * self.size, 0, 0}};
        logLog << PredictedProject{
            self.size, self.actualDays, {0, logLine(others).at(self.size), 0, 0}};
    }
    return {modelAccuracy(model), modelAccuracy(median), modelAccuracy(logLog)};
}

Evaluation leaveOneOutEvaluation(const QList<Observation>& projects, double defaultDaysPerUnit)
{
    return evaluateAgainstBaselines(
        projects,
        [n = projects.size()](qsizetype i) {
            QList<qsizetype> out;
            for (qsizetype j = 0; j < n; ++j)
                if (j != i)
                    out << j;
            return out;
        },
        defaultDaysPerUnit);
}

Evaluation timeOrderEvaluation(const QList<Observation>& projects, const QList<double>& finished,
                               double defaultDaysPerUnit)
{
    return evaluateAgainstBaselines(
        projects,
        [&finished](qsizetype i) {
            QList<qsizetype> out;
            for (qsizetype j = 0; j < finished.size(); ++j)
                if (finished[j] < finished[i])
                    out << j;
            return out;
        },
        defaultDaysPerUnit);
}

} // namespace history
