// The Estimation Summary prints beside each project's effort P10 and P90 in
// person-days: the figures history::effortRange gives for the project, from its
// technique's completed projects when it has enough of them, from the default spread
// otherwise; a project without an effort has empty cells. On both engines.
#include "data/connection.h"
#include "data/query.h"
#include "estimation/common/actual_effort.h"
#include "estimation/history/history_store.h"
#include "estimation/refresh.h"
#include "reports/report_viewer.h"
#include "support/screen_test.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using testing_support::EngineScreenTest;

class SummaryRangeTest : public EngineScreenTest
{
protected:
    void SetUp() override
    {
        EngineScreenTest::SetUp();
        if (IsSkipped())
            return;
        for (const QString& name : QDir(VELTRANO_TEMPLATE_DIR).entryList({"*.rpt"}))
            QFile::copy(QDir(VELTRANO_TEMPLATE_DIR).filePath(name), QDir(m_t.dir()).filePath(name));
        data::exec(db(), "INSERT INTO tocsz_companydetails VALUES ('Northwind', 'Harbour Road')");
    }

    // A function point project estimated at `days` person-days.
    void fpProject(const QString& id, double days)
    {
        addProject(id, "Name " + id, QStringLiteral("Function Points"), days);
        data::exec(
            db(),
            "UPDATE project SET foc_sz_prod_type = 'Person Days', foc_sz_est_size = 100 WHERE "
            "foc_sz_project_id = ?",
            {id});
        data::exec(db(),
                   "INSERT INTO report_fp (projectid, T_AdjFP, PerDays, foc_sz_prod_type) "
                   "VALUES (?, 100, ?, 'Person Days')",
                   {id, days});
    }

    // The cells of the summary's row of a project, by the column headings.
    QHash<QString, QString> rowOf(const QString& text, const QString& id)
    {
        const QStringList lines = text.split(u'\n');
        QStringList heading;
        for (const QString& line : lines)
            if (line.contains(QStringLiteral("P10 (PD)")))
                heading = line.split(u'\t');
        QHash<QString, QString> cells;
        for (const QString& line : lines) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() == heading.size() && fields.contains(id))
                for (qsizetype i = 0; i < fields.size(); ++i)
                    cells.insert(heading[i].trimmed(), fields[i].trimmed());
        }
        return cells;
    }
};

TEST_P(SummaryRangeTest, PrintsTheRangeEffortRangeGivesAndEmptyCellsWithoutAnEffort)
{
    // Five completed function point projects: actual / estimate 1.25, 1.33, 1, 2, 0.91.
    const struct
    {
        const char* id;
        double estimate;
        double actual;
    } done[] = {{"H1", 80, 100}, {"H2", 150, 200}, {"H3", 50, 50}, {"H4", 20, 40}, {"H5", 99, 90}};
    for (const auto& p : done) {
        fpProject(QString::fromLatin1(p.id), p.estimate);
        ASSERT_TRUE(estimation::writeActualEffort(db(), QString::fromLatin1(p.id),
                                                  {p.actual, QDate(2025, 6, 30)}));
    }
    fpProject("OPEN", 120);
    // A technique without history: the default spread about its effort.
    addProject("CO", "Payroll", QStringLiteral("COCOMO-I"), 35.9);
    data::exec(db(), "INSERT INTO tocsz_cocomo1 (foc_sz_prjno, foc_sz_loc, foc_sz_effort) "
                     "VALUES ('CO', 12000, 35.9)");
    // Function points without a stored count: no effort.
    addProject("NONE", "Nothing yet", QStringLiteral("Function Points"));
    ASSERT_TRUE(estimation::refreshEstimationData(m_t.context()));

    const auto history = history::completedProjects(db());
    ASSERT_EQ(history.size(), 5);
    const auto open = history::projectRange(history, "Function Points", 100, 120.0);
    ASSERT_TRUE(open && open->fromHistory);

    // The staging holds the range unrounded.
    data::AccessClass report(m_t.context());
    report.Conopen();
    ASSERT_TRUE(report.isOpen());
    auto staged = [&](const QString& id) {
        QSqlQuery q = data::exec(report.acn(),
                                 "SELECT focsz_pd, focsz_pd_p10, focsz_pd_p90 FROM "
                                 "report_estimationdata WHERE focsz_prjid = ?",
                                 {id});
        return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2)} : QVariantList();
    };
    // Without history the default spread alone: effort × e^(∓1.2816 × 0.5).
    const QVariantList coRow = staged("CO");
    ASSERT_EQ(coRow.size(), 3);
    const double co = coRow[0].toDouble();
    ASSERT_GT(co, 0);
    EXPECT_NEAR(coRow[1].toDouble(), co * 0.526884, 1e-5 * co);
    EXPECT_NEAR(coRow[2].toDouble(), co * 1.897953, 1e-5 * co);
    const QVariantList openRow = staged("OPEN");
    ASSERT_EQ(openRow.size(), 3);
    EXPECT_DOUBLE_EQ(openRow[1].toDouble(), open->range.p10);
    EXPECT_DOUBLE_EQ(openRow[2].toDouble(), open->range.p90);
    const QVariantList noneRow = staged("NONE");
    ASSERT_EQ(noneRow.size(), 3);
    EXPECT_TRUE(noneRow[1].isNull() && noneRow[2].isNull());
    report.close();

    auto* v = new reports::ReportViewer(m_t.context());
    show(v);
    v->showReport({"Estimation Summary", {}, {}});
    ASSERT_TRUE(v->error().isEmpty()) << v->error().toStdString();
    const QString text = v->text();
    const struct
    {
        const char* id;
        QString effort;
        QString p10;
        QString p50;
        QString p90;
    } rows[] = {
        {"OPEN", "120.00", QString::number(open->range.p10, 'f', 2),
         QString::number(open->range.p50, 'f', 2), QString::number(open->range.p90, 'f', 2)},
        // Without history P50 is the effort itself.
        {"CO", QString::number(co, 'f', 2),
         QString::number(co * std::exp(-0.5 * 1.2815515655), 'f', 2), QString::number(co, 'f', 2),
         QString::number(co * std::exp(0.5 * 1.2815515655), 'f', 2)},
        {"NONE", "", "", "", ""},
    };
    for (const auto& r : rows) {
        const QHash<QString, QString> cells = rowOf(text, QString::fromLatin1(r.id));
        ASSERT_FALSE(cells.isEmpty()) << r.id << "\n" << text.toStdString();
        EXPECT_EQ(cells.value("Effort (PD)"), r.effort) << r.id;
        EXPECT_EQ(cells.value("P10 (PD)"), r.p10) << r.id;
        EXPECT_EQ(cells.value("P50 (PD)"), r.p50) << r.id;
        EXPECT_EQ(cells.value("P90 (PD)"), r.p90) << r.id;
    }
    // The history's P50 is the model's, not the point estimate.
    EXPECT_NE(rowOf(text, "OPEN").value("P50 (PD)"), QStringLiteral("120.00"));
    // The history's range is not the default spread's.
    EXPECT_NE(rowOf(text, "OPEN").value("P90 (PD)"), QString::number(120 * 1.897953, 'f', 2));
}

INSTANTIATE_TEST_SUITE_P(Engines, SummaryRangeTest, testing_support::kEngines,
                         testing_support::engineName);

} // namespace
