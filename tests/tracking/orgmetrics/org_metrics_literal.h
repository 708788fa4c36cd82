/*
 * Recomputes each organisational metric list the slow way: one query per attribute, component,
 * defect, project and phase, with sums built row by row in rowid order where one is given. Literal
 * keeps copies of a main and a report connection. fp() feeds defects() and changes(), and typeOf()
 * feeds defects() and origins(). Every list method only reads, so they can be called in any order
 * once both databases hold data. The figures come back as text rows, so they can be compared
 * directly with the rows built from the grouped reads.
 */
#pragma once

// A literal reading of the organisational metrics: one statement per attribute,
// element, defect, project and phase, summed row by row, as the figures are defined.
// The tests hold the grouped reads of the screen against it; the benchmark times it.
#include "base/numbers.h"
#include "data/query.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>
#include <utility>

namespace orgmetrics_literal {

using Rows = QList<QStringList>;

// Rounds every figure to two decimals through base::roundHalfEven, the same rule on each side.
inline double round2(double v)
{
    return base::roundHalfEven(v, 2);
}
// Figures are compared as the text this returns, not as numbers.
inline QString plain(double v)
{
    return base::plainText(v);
}

// The metrics read the slow way.
class Literal
{
public:
    Literal(const QSqlDatabase& main, const QSqlDatabase& reports) : m_main(main), m_rep(reports) {}

    // Builds one row per attribute with hours: size, effort in days and size per day. A size of
    // zero is shown as 1, and attributes with zero effort are omitted.
    Rows productivity() const
    {
        Rows rows;
        for (const QString& attribute :
             data::column(m_main, "SELECT foc_pm_attrib FROM tocsz_attributes ORDER BY rowid")) {
            double size = 0;
            double hours = 0;
            QSqlQuery c =
                data::exec(m_main,
                           "SELECT foc_wbs_module, foc_wbs_com_name, foc_wbs_com_act_size "
                           "FROM tocsz_pro_component WHERE (foc_wbs_com_act_attribute = ?) "
                           "ORDER BY rowid",
                           {attribute});
            while (c.next()) {
                if (!c.value(2).isNull())
                    size += c.value(2).toDouble();
                // Hours are looked up per component row, so repeated module and component pairs
                // add their hours again.
                QSqlQuery t =
                    data::exec(m_main,
                               "SELECT ts_totaltime FROM timesheets WHERE (ts_module = ?) "
                               "AND (ts_component = ?) ORDER BY rowid",
                               {c.value(0), c.value(1)});
                while (t.next())
                    hours += t.value(0).toDouble();
            }
            // Converts hours to days at eight per day and rounds them: 20.25 hours give 2.53, and
            // a size of 12 then yields about 4.74 per day.
            const double effort = round2(hours / 8);
            if (size == 0)
                size = 1;
            if (effort != 0)
                rows << QStringList{attribute, plain(size), plain(round2(effort)),
                                    plain(round2(size / effort))};
        }
        return rows;
    }

    // Sums the non-Null FP in float in rowid order, because the float result depends on the order
    // of adding.
    float fp() const
    {
        float fp = 0;
        QSqlQuery q =
            data::exec(m_rep, "SELECT foc_sz_equi_fp FROM report_estimationdata ORDER BY rowid");
        while (q.next())
            if (!q.value(0).isNull())
                fp += q.value(0).toFloat();
        return fp;
    }

    // The first type of a category: its origin and severity.
    std::optional<std::pair<QString, QString>> typeOf(const QVariant& category) const
    {
        // A Null or untyped category returns nullopt. Otherwise it returns the origin and severity
        // of the first type row by rowid.
        QSqlQuery q = data::exec(m_main,
                                 "SELECT focbm_bug_source, focbm_bug_severity FROM tocbm_bug_type "
                                 "WHERE focbm_real_bug = ? ORDER BY rowid",
                                 {category});
        if (!q.next())
            return std::nullopt;
        return std::pair{q.value(0).toString(), q.value(1).toString()};
    }

    // Divides the FP by the count. A zero count gives an empty cell rather than the FP: 250.5 over
    // 3 shows 83.5, and over 0 shows nothing.
    static QString density(float fp, qint64 n)
    {
        const double shown = base::singleAsShown(fp);
        return n > 0 ? plain(round2(shown / double(n))) : QString();
    }

    // The total includes bugs with Null or untyped categories. Severities are matched exactly, so
    // "critical" counts toward no severity.
    Rows defects() const
    {
        const float fp = this->fp();
        qint64 total = 0, critical = 0, major = 0, minor = 0;
        QSqlQuery q = data::exec(m_main, "SELECT focbm_bugcategory FROM tocbm_bug ORDER BY rowid");
        while (q.next()) {
            ++total;
            if (const auto type = typeOf(q.value(0))) {
                if (type->second == "Critical")
                    ++critical;
                else if (type->second == "Major")
                    ++major;
                else if (type->second == "Minor")
                    ++minor;
            }
        }
        return {{"Estimated Size in FP", plain(round2(base::singleAsShown(fp)))},
                {"Total Defects Uncovered", QString::number(total)},
                {"FP per Defects(Defect Density)", density(fp, total)},
                {"Total Critical Defects Uncovered", QString::number(critical)},
                {"FP per Critical Defects (Critical Defect Density )", density(fp, critical)},
                {"Total Major Defects Uncovered", QString::number(major)},
                {"Major Defects per FP(Major Defect Density)", density(fp, major)},
                {"Total MinorDefects Uncovered", QString::number(minor)},
                {"Minor Defects per FP(Minor Defect Density)", density(fp, minor)}};
    }

    Rows defectCategories() const
    {
        Rows rows;
        for (const QString& category :
             data::column(m_main, "SELECT focbm_real_bug FROM tocbm_bug_type ORDER BY rowid")) {
            const qint64 n =
                data::scalar(m_main, "SELECT count(*) FROM tocbm_bug WHERE (focbm_bugcategory = ?)",
                             {category})
                    .toLongLong();
            if (n > 0)
                rows << QStringList{category, QString::number(n)};
        }
        return rows;
    }

    // Every distinct origin is listed, starting at "0". Each typed bug adds one to its origin by
    // exact QString comparison, and the DISTINCT order is the engine's.
    Rows origins() const
    {
        Rows rows;
        for (const QString& origin :
             data::column(m_main, "SELECT DISTINCT focbm_bug_source FROM tocbm_bug_type"))
            rows << QStringList{origin, "0"};
        QSqlQuery q = data::exec(m_main, "SELECT focbm_bugcategory FROM tocbm_bug ORDER BY rowid");
        while (q.next())
            if (const auto type = typeOf(q.value(0)))
                for (QStringList& row : rows)
                    if (row[0] == type->first) {
                        row[1] = QString::number(row[1].toLongLong() + 1);
                        break;
                    }
        return rows;
    }

    // Builds one row per estimation record in rowid order. A Null effort counts as 0, which blanks
    // the variance.
    Rows projects() const
    {
        Rows rows;
        QSqlQuery q = data::exec(m_rep, "SELECT focsz_prjid, focsz_pd FROM report_estimationdata "
                                        "ORDER BY rowid");
        while (q.next()) {
            const double estimated = q.value(1).isNull() ? 0 : round2(q.value(1).toDouble());
            double actual = 0;
            QSqlQuery t = data::exec(m_main,
                                     "SELECT ts_totaltime FROM timesheets WHERE ts_prjid = ? "
                                     "ORDER BY rowid",
                                     {q.value(0)});
            while (t.next())
                actual += t.value(0).toDouble();
            // 42 hours give 5.25 days. The variance then compares days with days: an estimate of 5
            // against 5.25 gives 100 × 0.25 / 5 = 5.
            actual = round2(actual / 8); // recorded hours as person-days
            const QString name = data::scalar(m_main,
                                              "SELECT foc_sz_project_name FROM project "
                                              "WHERE foc_sz_project_id = ?",
                                              {q.value(0)})
                                     .toString();
            rows << QStringList{name, plain(estimated), plain(actual),
                                estimated > 0 && actual > 0
                                    ? plain(round2(100 * (actual - estimated) / estimated))
                                    : QString()};
        }
        return rows;
    }

    // Builds one row per distinct phase. The share column is filled after the loop, once the total
    // is known.
    Rows phases() const
    {
        Rows rows;
        QList<double> actuals;
        double total = 0;
        for (const QString& phase :
             data::column(m_main, "SELECT DISTINCT foc_sz_Phase FROM tocsz_task_master")) {
            double actual = 0;
            QSqlQuery t = data::exec(m_main,
                                     "SELECT ts_totaltime FROM timesheets WHERE "
                                     "(ts_description = ?) ORDER BY rowid",
                                     {phase});
            while (t.next())
                actual += t.value(0).toDouble();
            // Sums the estimates in float and skips Nulls. Values such as thirds are inexact, so
            // the order of adding matters.
            float estimated = 0;
            QSqlQuery e = data::exec(m_main,
                                     "SELECT tocpm_pd FROM tcdrk_eff_dist WHERE "
                                     "(tocpm_phase = ?) ORDER BY rowid",
                                     {phase});
            while (e.next())
                if (!e.value(0).isNull())
                    estimated += e.value(0).toFloat();
            const double shown = base::singleAsShown(estimated);
            // Rounds the hours to days before the variance: 100 hours give 12.5 days, which
            // against an estimate shown as 10 gives 25.
            const double days = round2(actual / 8); // recorded hours as person-days
            rows << QStringList{
                phase, base::plainTextSingle(estimated), plain(days),
                estimated > 0 ? plain(round2(100 * (days - shown) / shown)) : QString(), QString()};
            // The shares use raw hours, not the rounded days, so rounding in one phase does not
            // shift another phase's share.
            actuals << actual;
            total += actual;
        }
        // With no hours in any phase, the share cells stay empty. Otherwise 30 and 10 hours give
        // 75 and 25.
        if (total != 0)
            for (int i = 0; i < rows.size(); ++i)
                rows[i][4] = plain(round2(100 * actuals[i] / total));
        return rows;
    }

    // A zero change count leaves FP per change empty. The FP is the same float sum that defects()
    // uses.
    Rows changes() const
    {
        const float fp = this->fp();
        const qint64 n = data::scalar(m_main, "SELECT count(*) FROM toccm_chgmgr").toLongLong();
        const double shown = base::singleAsShown(fp);
        return {
            {"Estimated Size in FP", plain(round2(shown))},
            {"Number of Changes", QString::number(n)},
            {"FP (Estimated) per Change", n > 0 ? plain(round2(shown / double(n))) : QString()}};
    }

    // Counts the changes of each listed category in rowid order and omits categories with none.
    // Changes under unlisted names appear in no row.
    Rows changeCategories() const
    {
        Rows rows;
        for (const QString& category : data::column(
                 m_main, "SELECT foccm_chm_category FROM toccm_chmcategory ORDER BY rowid")) {
            const qint64 n =
                data::scalar(m_main,
                             "SELECT count(*) FROM toccm_chgmgr WHERE (foccm_chmcategory = ?)",
                             {category})
                    .toLongLong();
            if (n > 0)
                rows << QStringList{category, QString::number(n)};
        }
        return rows;
    }

private:
    QSqlDatabase m_main;
    QSqlDatabase m_rep;
};

} // namespace orgmetrics_literal
