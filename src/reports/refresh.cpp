#include "reports/refresh.h"

#include "app/db_failure.h"
#include "base/numbers.h"
#include "data/connection.h"
#include "data/query.h"
#include "estimation/mk2/mk2_store.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace reports {
namespace {

struct Figures
{
    std::optional<double> size;
    std::optional<double> effort; // person-days
};

// The last row read decides, as rows are read in storage order.
template <class F>
QHash<QString, Figures> lastRowPerKey(const QSqlDatabase& db, const QString& sql, F read)
{
    QHash<QString, Figures> out;
    QSqlQuery q = data::exec(db, sql);
    while (q.next())
        out.insert(q.value(0).toString().toLower(), read(q));
    return out;
}

std::optional<double> number(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

double toDays(double effort, bool inHours) { return inHours ? effort / kHoursPerDay : effort; }

double round2(double v) { return base::roundHalfEven(v, 2); }

// Figures of every project of one technique, by lower-case key.
struct Sources
{
    QHash<QString, Figures> objectPoints;  // by id; effort in the productivity's unit
    QHash<QString, Figures> functionPoints; // by id
    QHash<QString, Figures> useCasePoints;  // by id
    QHash<QString, double> taskSums;        // by id
    QHash<QString, double> locSums;         // by id
    QHash<QString, Figures> cocomo;         // by id; effort in person-months
    QHash<QString, std::pair<Figures, bool>> ssu; // by name; effort, in hours?
};

Sources readSources(const QSqlDatabase& db)
{
    Sources s;
    const auto sizeAndEffort = [](const QSqlQuery& q) {
        return Figures{number(q.value(1)), number(q.value(2))};
    };
    s.objectPoints = lastRowPerKey(db,
                                   QStringLiteral("SELECT projectid, TotalObjectPoints, "
                                                  "EffortPerMonth FROM report_objectpoints ORDER "
                                                  "BY rowid"),
                                   sizeAndEffort);
    s.functionPoints = lastRowPerKey(db,
                                     QStringLiteral("SELECT projectid, T_AdjFP, PerDays FROM "
                                                    "report_fp ORDER BY rowid"),
                                     sizeAndEffort);
    s.useCasePoints = lastRowPerKey(db,
                                    QStringLiteral("SELECT Project_Id, aucp, Effort_Req FROM "
                                                   "report_usecase ORDER BY rowid"),
                                    sizeAndEffort);
    s.cocomo = lastRowPerKey(db,
                             QStringLiteral("SELECT foc_sz_prjno, foc_sz_loc, foc_sz_effort FROM "
                                            "tocsz_cocomo1 ORDER BY rowid"),
                             sizeAndEffort);
    QSqlQuery tasks = data::exec(db, QStringLiteral("SELECT lower(foc_sz_project_id), "
                                                    "sum(foc_sz_average) FROM tocsz_task_values "
                                                    "GROUP BY 1"));
    while (tasks.next())
        s.taskSums.insert(tasks.value(0).toString(), tasks.value(1).toDouble());
    QSqlQuery loc = data::exec(db, QStringLiteral("SELECT lower(projid), sum(foc_sz_exp_loc) FROM "
                                                  "tocsz_loc GROUP BY 1"));
    while (loc.next())
        s.locSums.insert(loc.value(0).toString(), loc.value(1).toDouble());
    QSqlQuery ssu = data::exec(db, QStringLiteral("SELECT ssu_prjname, ssu_size, ssu_tot_effort, "
                                                  "ssu_time_unit FROM ssu_summary ORDER BY rowid"));
    while (ssu.next()) {
        const bool hours = ssu.value(3).toString().trimmed().startsWith(QLatin1String("PH"));
        const QString effort = ssu.value(2).toString();
        s.ssu.insert(ssu.value(0).toString().toLower(),
                     {Figures{number(ssu.value(1)),
                              effort.trimmed().isEmpty() ? std::nullopt
                                                         : std::optional(base::val(effort))},
                      hours});
    }
    return s;
}

struct Project
{
    QString id;
    QString name;
    QString tech;
    QVariant equiFp;
    QVariant productivity;
    bool inHours = false;
};

// Size in the technique's unit and effort in person-days; whether foc_sz_estime is
// rewritten with that effort.
struct Outcome
{
    Figures figures;
    bool rewriteEffort = false;
};

Outcome figuresOf(const Project& p, const Sources& s, const QSqlDatabase& main)
{
    const QString key = p.id.toLower();
    const auto converted = [&](const QHash<QString, Figures>& source) {
        Outcome o;
        const auto it = source.constFind(key);
        if (it == source.constEnd())
            return o;
        o.figures.size = it->size;
        if (it->effort) {
            o.figures.effort = round2(toDays(*it->effort, p.inHours));
            o.rewriteEffort = true;
        }
        return o;
    };
    if (p.tech == QLatin1String("Object Points"))
        return converted(s.objectPoints);
    if (p.tech == QLatin1String("Function Points"))
        return converted(s.functionPoints);
    if (p.tech == QLatin1String("Use Case Points"))
        return converted(s.useCasePoints);
    if (p.tech == QLatin1String("Task Based Estimation")) {
        Outcome o;
        if (const auto it = s.taskSums.constFind(key); it != s.taskSums.constEnd()) {
            o.figures.effort = round2(*it);
            o.rewriteEffort = true;
        }
        return o;
    }
    if (p.tech == QLatin1String("LOC")) {
        Outcome o;
        const float size = float(s.locSums.value(key, 0.0));
        const double productivity = p.productivity.toDouble(); // Null reads 0
        o.figures.size = double(size);
        o.figures.effort = 0;
        if (productivity > 0) {
            o.figures.effort = round2(base::singleAsShown(size / float(productivity)));
            o.rewriteEffort = true;
        }
        return o;
    }
    if (p.tech == QLatin1String("COCOMO-I")) {
        Outcome o;
        o.figures = Figures{0.0, 0.0};
        if (const auto it = s.cocomo.constFind(key); it != s.cocomo.constEnd()) {
            o.figures.size = it->size.value_or(0);
            o.figures.effort = round2(personMonthsToDays(it->effort.value_or(0)));
            o.rewriteEffort = true;
        }
        return o;
    }
    if (p.tech == QLatin1String("FPAII")) {
        const mk2::ReportFigures f = mk2::fillfpa2rep(main, p.id);
        Outcome o;
        o.figures.size = base::singleAsShown(f.fpi);
        o.figures.effort = round2(toDays(f.effort, p.inHours));
        o.rewriteEffort = true;
        return o;
    }
    if (p.tech == QLatin1String("SSU")) {
        Outcome o;
        const auto it = s.ssu.constFind(p.name.toLower());
        if (it == s.ssu.constEnd())
            return o;
        o.figures.size = it->first.size;
        if (it->first.effort) {
            o.figures.effort = round2(toDays(*it->first.effort, it->second));
            o.rewriteEffort = true;
        }
        return o;
    }
    return {};
}

QVariant orNull(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw data::DbError(("Cannot prepare: " + sql).toStdString());
    return q;
}

void run(QSqlQuery& q, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        throw data::DbError(q.lastError().text().toStdString());
}

} // namespace

double personMonthsToDays(double personMonths) { return personMonths * 2000.0 / 12.0 / 8.0; }

namespace {

// The report database attached to the main connection for the length of a refresh,
// so that one transaction covers both files.
class AttachedReport
{
public:
    AttachedReport(const QSqlDatabase& main, const QSqlDatabase& report) : m_main(main)
    {
        data::exec(m_main, QStringLiteral("ATTACH DATABASE ? AS veltrano_report"),
                   {report.databaseName()});
    }
    ~AttachedReport()
    {
        QSqlQuery q(m_main);
        q.exec(QStringLiteral("DETACH DATABASE veltrano_report"));
    }
    AttachedReport(const AttachedReport&) = delete;
    AttachedReport& operator=(const AttachedReport&) = delete;

private:
    QSqlDatabase m_main;
};

} // namespace

void refreshEstimationData(const QSqlDatabase& main, const QSqlDatabase& report)
{
    const AttachedReport attached(main, report);
    data::Transaction transaction(main);
    const Sources sources = readSources(main);
    data::exec(main, QStringLiteral("DELETE FROM veltrano_report.report_estimationdata"));
    QSqlQuery insert = prepared(main, QStringLiteral(
        "INSERT INTO veltrano_report.report_estimationdata (focsz_prjid, focsz_prjname, "
        "focsz_tech, foc_sz_equi_fp, focsz_size, focsz_pd) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery update = prepared(main, QStringLiteral(
        "UPDATE main.project SET foc_sz_estime = ? WHERE rowid = ?"));
    QSqlQuery projects = data::exec(main, QStringLiteral(
        "SELECT rowid, foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, foc_sz_equi_fp, "
        "foc_sz_productivity, foc_sz_prod_type FROM main.project ORDER BY rowid"));
    QList<std::pair<qint64, Project>> all;
    while (projects.next()) {
        Project p{projects.value(1).toString(), projects.value(2).toString(),
                  projects.value(3).toString(), projects.value(4), projects.value(5),
                  projects.value(6).toString() == QLatin1String("Person Hours")};
        all.append({projects.value(0).toLongLong(), p});
    }
    projects.finish();
    for (const auto& [rowid, p] : all) {
        const Outcome o = figuresOf(p, sources, main);
        run(insert, {p.id, p.name, p.tech, p.equiFp, orNull(o.figures.size),
                     orNull(o.figures.effort)});
        if (o.rewriteEffort)
            run(update, {*o.figures.effort, rowid});
    }
    insert.finish();
    update.finish();
    transaction.commit();
}

bool estimationdata(base::AppContext& context)
{
    data::Timeconnectionclass main(context);
    data::AccessClass report(context);
    report.Conopen();
    main.Conopen();
    if (!main.isOpen() || !report.isOpen())
        return false;
    return app::guarded(context.messages(),
                        [&] { refreshEstimationData(main.cn(), report.acn()); });
}

} // namespace reports
