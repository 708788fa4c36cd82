// The figures of the grouped reads against a literal reading of the metrics: one
// statement per attribute, element, defect, project and phase, summed row by row, as
// the screen's figures are defined. Both run over the same generated organisation.
#include "base/numbers.h"
#include "data/connection.h"
#include "data/query.h"
#include "reports/refresh.h"
#include "support/test_context.h"
#include "tracking/orgmetrics/org_metrics.h"
#include "tracking/orgmetrics/org_metrics_store.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace orgmetrics;
using Rows = QList<QStringList>;

// Rounds to two decimals through base::roundHalfEven, so both sides apply the same rule and the
// row texts can match.
double round2(double v)
{
    return base::roundHalfEven(v, 2);
}
// Turns each figure into the text that is compared, so two rows are equal only when their strings
// are equal, not merely their values.
QString plain(double v)
{
    return base::plainText(v);
}

// The metrics read the slow way.
class Literal
{
public:
    // Keeps copies of both handles: the tracking tables are read through m_main, and only
    // report_estimationdata is read through m_rep.
    Literal(const QSqlDatabase& main, const QSqlDatabase& reports) : m_main(main), m_rep(reports) {}

    // Builds one row per attribute that has recorded work, in the attributes' rowid order:
    // attribute, size, effort in days and size per day.
    Rows productivity() const
    {
        Rows rows;
        for (const QString& attribute :
             data::column(m_main, "SELECT foc_pm_attrib FROM tocsz_attributes ORDER BY rowid")) {
            double size = 0;
            double hours = 0;
            // Components are matched by the database's own equality on the attribute text, so a
            // component spelled "Nothing" adds to no row at all.
            QSqlQuery c =
                data::exec(m_main,
                           "SELECT foc_wbs_module, foc_wbs_com_name, foc_wbs_com_act_size "
                           "FROM tocsz_pro_component WHERE (foc_wbs_com_act_attribute = ?) "
                           "ORDER BY rowid",
                           {attribute});
            while (c.next()) {
                if (!c.value(2).isNull())
                    size += c.value(2).toDouble();
                // Hours are looked up once per component row, so two components with the same
                // module and name each add that pair's hours again.
                QSqlQuery t =
                    data::exec(m_main,
                               "SELECT ts_totaltime FROM timesheets WHERE (ts_module = ?) "
                               "AND (ts_component = ?) ORDER BY rowid",
                               {c.value(0), c.value(1)});
                while (t.next())
                    hours += t.value(0).toDouble();
            }
            // Hours become person-days at eight hours a day and are rounded before the zero test:
            // 20.25 hours give 2.53125, which is kept as 2.53.
            const double effort = round2(hours / 8);
            // When no matching component has a non-Null size, the size is shown as 1, so the ratio
            // becomes 1 / effort instead of zero.
            if (size == 0)
                size = 1;
            // An attribute with no matched hours is left out, so the ratio never divides by zero;
            // a size of 12 over 2.53 days gives about 4.743, shown as 4.74.
            if (effort != 0)
                rows << QStringList{attribute, plain(size), plain(round2(effort)),
                                    plain(round2(size / effort))};
        }
        return rows;
    }

    // Sums the equivalent FP in single precision and skips Nulls. Float sums depend on the order
    // of adding, so the rows are taken in rowid order.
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
        // A Null category is bound as Null, and "= Null" matches no row in SQL, so a bug without a
        // category gets no type.
        QSqlQuery q = data::exec(m_main,
                                 "SELECT focbm_bug_source, focbm_bug_severity FROM tocbm_bug_type "
                                 "WHERE focbm_real_bug = ? ORDER BY rowid",
                                 {category});
        // A category that has no type row, such as "LAYOUT" or "Unknown", yields nullopt and adds
        // to no severity and no origin.
        if (!q.next())
            return std::nullopt;
        return std::pair{q.value(0).toString(), q.value(1).toString()};
    }

    // Divides the FP by the count. When the count is zero, the FP itself is shown, so 250.5 FP
    // over 3 defects give 83.5 and over 0 defects give 250.5.
    static QString density(float fp, qint64 n)
    {
        const double shown = base::singleAsShown(fp);
        return plain(n > 0 ? round2(shown / double(n)) : round2(shown));
    }

    // The total counts every bug, including bugs with a Null or untyped category. Severity is
    // compared exactly, so types marked "critical" or "Cosmetic" add to none of the three counts.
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
        // Returns nine label and value rows in a fixed order. The labels must match the grouped
        // read character for character, stray spaces included, or the lists differ.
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

    // Counts the bugs of each type row in rowid order and omits categories with no bugs. Bugs
    // under untyped names add to no row.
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

    // Each distinct origin starts at "0" and stays in the list even if no bug reaches it, unlike
    // the category lists.
    Rows origins() const
    {
        Rows rows;
        // There is no ORDER BY here, so the rows come in whatever order the engine returns for
        // DISTINCT. EXPECT_EQ compares lists in order, so the grouped read must produce that same
        // order.
        for (const QString& origin :
             data::column(m_main, "SELECT DISTINCT focbm_bug_source FROM tocbm_bug_type"))
            rows << QStringList{origin, "0"};
        QSqlQuery q = data::exec(m_main, "SELECT focbm_bugcategory FROM tocbm_bug ORDER BY rowid");
        // Each typed bug adds one to the origin of its category's first type. The match is exact
        // QString equality, so "coding" and "Coding" stay separate rows.
        while (q.next())
            if (const auto type = typeOf(q.value(0)))
                for (QStringList& row : rows)
                    if (row[0] == type->first) {
                        row[1] = QString::number(row[1].toLongLong() + 1);
                        break;
                    }
        return rows;
    }

    // Builds one row per estimation record in rowid order: project name, estimated effort, actual
    // hours and variance percent.
    Rows projects() const
    {
        Rows rows;
        QSqlQuery q = data::exec(m_rep, "SELECT focsz_prjid, focsz_pd FROM report_estimationdata "
                                        "ORDER BY rowid");
        while (q.next()) {
            // A Null effort counts as 0, which leaves the variance cell empty.
            const double estimated = q.value(1).isNull() ? 0 : round2(q.value(1).toDouble());
            double actual = 0;
            QSqlQuery t = data::exec(m_main,
                                     "SELECT ts_totaltime FROM timesheets WHERE ts_prjid = ? "
                                     "ORDER BY rowid",
                                     {q.value(0)});
            // Hours are summed raw and are not converted to days, so actual and estimated are
            // compared as they stand.
            while (t.next())
                actual += t.value(0).toDouble();
            const QString name = data::scalar(m_main,
                                              "SELECT foc_sz_project_name FROM project "
                                              "WHERE foc_sz_project_id = ?",
                                              {q.value(0)})
                                     .toString();
            // The variance is given only when both sides are positive: an estimate of 10 against
            // 12.5 actual gives 100 × 2.5 / 10 = 25.
            rows << QStringList{name, plain(estimated), plain(actual),
                                estimated > 0 && actual > 0
                                    ? plain(round2(100 * (actual - estimated) / estimated))
                                    : QString()};
        }
        return rows;
    }

    // Builds one row per distinct phase: phase, estimated, actual hours, variance percent and
    // share of all hours. The share cell stays empty until every phase's hours are known.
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
            // The estimates are summed in float like fp(). Values such as 1/3 are not exact, so
            // both precision and the order of adding shape the text.
            float estimated = 0;
            QSqlQuery e = data::exec(m_main,
                                     "SELECT tocpm_pd FROM tcdrk_eff_dist WHERE "
                                     "(tocpm_phase = ?) ORDER BY rowid",
                                     {phase});
            while (e.next())
                if (!e.value(0).isNull())
                    estimated += e.value(0).toFloat();
            // The variance divides by singleAsShown of the float sum, not by the float itself.
            const double shown = base::singleAsShown(estimated);
            rows << QStringList{phase, base::plainTextSingle(estimated), plain(actual),
                                estimated > 0 ? plain(round2(100 * (actual - shown) / shown))
                                              : QString(),
                                QString()};
            // Raw hours are kept beside the rows, so the shares use unrounded figures.
            actuals << actual;
            total += actual;
        }
        // When no phase has hours, the share column stays empty. Otherwise 30 and 10 hours give 75
        // and 25. Hours under other descriptions, such as "Other", are not part of the total.
        if (total != 0)
            for (int i = 0; i < rows.size(); ++i)
                rows[i][4] = plain(round2(100 * actuals[i] / total));
        return rows;
    }

    // Returns three rows: FP, number of changes and FP per change. Unlike density(), a zero count
    // leaves the last figure empty.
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
    // Changes filed as "SCOPE" or "None" appear in no row, though changes() still counts them.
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

// A small organisation drawn with a fixed seed: names that differ in letter case or
// carry quotes, Null sizes, categories without a type, hours in quarter hours (so that
// any order of adding gives the same sum).
class BothWays : public ::testing::Test
{
protected:
    // Opens both connections first, because every later step runs queries through them. It then
    // clears the lookup tables, generates the data, refreshes the estimation data and sets the
    // efforts.
    BothWays()
    {
        m_main.Conopen();
        m_rep.Conopen();
        // These five tables are emptied so that the lists read back only generated rows.
        for (const char* table : {"tocsz_attributes", "tocbm_bug_type", "toccm_chmcategory",
                                  "tocsz_task_master", "tcdrk_eff_dist"})
            exec(QString("DELETE FROM %1").arg(table));
        {
            // All the single-row inserts are grouped into one commit.
            data::Transaction transaction(main());
            generate(std::mt19937(20261213));
            transaction.commit();
        }
        reports::refreshEstimationData(main(), rep());
        // Efforts for the estimation data, so that the variances have figures to show.
        QSqlQuery q = data::exec(rep(), "SELECT rowid FROM report_estimationdata ORDER BY rowid");
        QVariantList ids;
        while (q.next())
            ids << q.value(0);
        // Every fourth record (i = 0, 4, …) gets a Null effort, which exercises the empty-variance
        // path. The others get 2.5i + 0.125, whose third decimal is always 5, so each one is a
        // rounding tie for round2.
        for (int i = 0; i < ids.size(); ++i)
            data::exec(rep(), "UPDATE report_estimationdata SET focsz_pd = ? WHERE rowid = ?",
                       {i % 4 == 0 ? QVariant() : QVariant(2.5 * i + 0.125), ids[i]});
    }

    QSqlDatabase& main() { return m_main.cn(); }
    QSqlDatabase& rep() { return m_rep.acn(); }
    void exec(const QString& sql, const QVariantList& binds = {})
    {
        data::exec(main(), sql, binds);
    }

    // Draws from a by-value copy of the generator, and both lambdas share it. Adding, removing or
    // reordering any draw shifts all later data. The same seed gives the same data only within one
    // standard library, because uniform_int_distribution's algorithm is implementation-defined.
    void generate(std::mt19937 random)
    {
        auto pick = [&](const QStringList& from) {
            return from[std::uniform_int_distribution<int>(0, int(from.size()) - 1)(random)];
        };
        auto number = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const QStringList attributes{"Screen", "Report", "O'Batch", "Interface", "Table"};
        for (const QString& a : attributes)
            exec("INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES (?)", {a});
        // The attributes given to components include case variants of listed attributes and
        // "Nothing", which matches none of them.
        const QStringList spelled{"Screen", "SCREEN", "report", "O'Batch", "Interface", "Nothing"};
        const QStringList modules{"Billing", "billing", "Ledger", "O'Neil"};
        const QStringList components{"Login", "Menu", "Invoice", "Post"};
        const QStringList phases{"Design", "Coding", "Testing", "Review's"};
        // Creates eight projects, P1 to P8. P4 has a Null FP, the odd-indexed projects get an
        // actual end date, and every FP value is a whole or half point.
        for (int i = 0; i < 8; ++i) {
            const QString id = QString("P%1").arg(i + 1);
            exec("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, foc_et_est_tech, "
                 "foc_sz_equi_fp, foc_sz_project_end_date, foc_sz_prj_act_enddt) "
                 "VALUES (?, ?, 'Function Points', ?, '2026-03-10', ?)",
                 {id, QString("Project %1's").arg(i + 1),
                  i == 3 ? QVariant() : QVariant(number(10, 400) + 0.5 * number(0, 1)),
                  i % 2 ? QVariant("2026-03-13") : QVariant()});
            for (int c = 0; c < 5; ++c)
                exec("INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, "
                     "foc_wbs_com_name, "
                     "foc_wbs_com_act_attribute, foc_wbs_com_act_size) VALUES (?, ?, ?, ?, ?)",
                     {id, pick(modules), pick(components), pick(spelled),
                      number(0, 5) == 0 ? QVariant() : QVariant(number(1, 30))});
        }
        // Project ids come as "P" or "p" and run up to 9, which has no project. Hours run from
        // 0.25 to 10 in quarter steps, and the descriptions include "design" and "Other", which
        // are not listed phases.
        for (int t = 0; t < 300; ++t)
            exec("INSERT INTO timesheets (ts_prjid, ts_module, ts_component, ts_description, "
                 "ts_totaltime) VALUES (?, ?, ?, ?, ?)",
                 {QString(number(0, 1) ? "P%1" : "p%1").arg(number(1, 9)), pick(modules),
                  pick(components), pick(phases + QStringList{"design", "Other"}),
                  0.25 * number(1, 40)});
        const QStringList severities{"Critical", "Major", "Minor", "critical", "Cosmetic"};
        const QStringList origins{"Coding", "Design", "Require'ments", "coding"};
        const QStringList categories{"Crash", "Layout", "Typo", "Data loss", "Slow", "crash"};
        for (const QString& category : categories)
            exec(
                "INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) "
                "VALUES (?, ?, ?)",
                {category, pick(origins), pick(severities)});
        // About one bug in ten has a Null category, and "LAYOUT" and "Unknown" have no type row.
        for (int b = 0; b < 120; ++b)
            exec("INSERT INTO tocbm_bug (focbm_projectid, focbm_bugcategory) VALUES (?, ?)",
                 {QString("P%1").arg(number(1, 8)),
                  number(0, 9) == 0
                      ? QVariant()
                      : QVariant(pick(categories + QStringList{"LAYOUT", "Unknown"}))});
        for (const char* c : {"Scope", "Design", "O'Hara", "scope"})
            exec("INSERT INTO toccm_chmcategory (foccm_chm_category) VALUES (?)", {c});
        // Changes filed as "SCOPE" or "None" point at no listed category.
        for (int c = 0; c < 40; ++c)
            exec("INSERT INTO toccm_chgmgr (foccm_project_id, foccm_chmcategory) VALUES (?, ?)",
                 {QString("P%1").arg(number(1, 8)),
                  pick({"Scope", "SCOPE", "Design", "O'Hara", "None"})});
        for (const QString& phase : phases)
            exec("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
                 "VALUES ('Web', ?, 'Work')",
                 {phase});
        // Adds a second spelling of a phase under another project type, so the DISTINCT phase list
        // meets it as well.
        exec("INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) "
             "VALUES ('Batch', 'DESIGN', 'Work')");
        // About one effort in seven is Null, and the rest are thirds, which are not exact in
        // binary.
        for (int d = 0; d < 30; ++d)
            exec(
                "INSERT INTO tcdrk_eff_dist (tocpm_projid, tocpm_phase, tocpm_pd) VALUES (?, ?, ?)",
                {QString("P%1").arg(number(1, 8)), pick(phases + QStringList{"coding"}),
                 number(0, 6) == 0 ? QVariant() : QVariant(number(1, 400) / 3.0)});
    }

    // m_t must stay declared first: members are initialised in declaration order, and both
    // connections take its context.
    testing_support::TestContext m_t;
    data::Timeconnectionclass m_main{m_t.context()};
    data::AccessClass m_rep{m_t.context()};
};

TEST_F(BothWays, EveryListShowsTheSameFigures)
{
    const Literal literal(main(), rep());
    const OrgMetricsStore store(main());
    const EstimationDataStore estimation(rep());
    // One FP total is shared by the defect and change lists, matching fp() on the literal side.
    const float fp = functionPoints(estimation.equivalentFp());

    const Rows productivityRows = textRows(productivity(store.attributes(), store.components()));
    EXPECT_EQ(productivityRows, literal.productivity());
    // Fails if no productivity row comes back, so two empty lists cannot pass the comparison
    // above.
    EXPECT_FALSE(productivityRows.isEmpty());

    const DefectMetrics defects =
        defectMetrics({fp, store.bugTypes(), store.origins(), store.defectsByCategory()});
    EXPECT_EQ(textRows(defects.metrics), literal.defects());
    EXPECT_EQ(textRows(defects.byCategory), literal.defectCategories());
    EXPECT_EQ(textRows(defects.byOrigin), literal.origins());

    const Rows projects = textRows(
        projectEffort(estimation.estimates(), store.projectNames(), store.hoursByProject()));
    EXPECT_EQ(projects, literal.projects());
    // Expects one row per generated project.
    EXPECT_EQ(projects.size(), 8);
    EXPECT_EQ(textRows(phaseEffort(store.phases(), store.distribution(), store.hoursByPhase())),
              literal.phases());

    const ChangeMetrics changes =
        changeMetrics(fp, store.changeCount(), store.changeCategories(), store.changesByCategory());
    EXPECT_EQ(textRows(changes.metrics), literal.changes());
    EXPECT_EQ(textRows(changes.byCategory), literal.changeCategories());
}

} // namespace
