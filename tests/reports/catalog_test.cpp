/*
 * Tests reports::findReport, the catalog lookup from a request name to the definition of its
 * report. A definition gives the template file, the database of each of its tables in order, the
 * values its parameters take, and at most one subreport with its own tables and parameters. One
 * table-driven test covers thirteen requests, and another shows that names differing only in case,
 * a trailing blank or a missing word find nothing.
 */
#include "reports/catalog.h"

#include <gtest/gtest.h>

namespace {

using reports::Database;
using reports::Value;

// Each request keeps its template, the database of each table and what each
// parameter receives, whether the report is a technique's or one of the two others.
TEST(Catalog, EveryRequestHasItsTemplateTablesAndParameters)
{
    constexpr Database M = Database::Main;
    constexpr Database R = Database::Report;
    constexpr Value C = Value::CompanyName;
    constexpr Value I = Value::ProjectId;
    constexpr Value N = Value::ProjectName;
    // A null subreport means the definition must have none; otherwise it must have exactly one,
    // with this name.
    const struct
    {
        const char* request;
        const char* file;
        QList<Database> tables;
        QList<Value> parameters;
        const char* subreport;
        QList<Database> subTables;
        QList<Value> subParameters;
    } cases[] = {
        {"Function Points", "rpt_fpa.rpt", {M}, {C, I}, nullptr, {}, {}},
        {"Object Points", "rpt_obj.rpt", {M}, {C, I}, nullptr, {}, {}},
        {"Use Case Points", "rpt_ucp.rpt", {M}, {C, I}, nullptr, {}, {}},
        {"Task Based Estimation", "rpt_task.rpt", {M, M}, {C, I}, "task_summary", {M, M}, {I}},
        {"LOC", "rpt_loc.rpt", {M, M}, {C, I}, "Project Summary", {M}, {I}},
        {"FPAII", "rpt_fpa2.rpt", {M, M, M}, {I, C}, nullptr, {}, {}},
        {"COCOMO-I", "rpt_cocomo.rpt", {M}, {C, I}, nullptr, {}, {}},
        {"Test Points Estimation", "rpt_tstpts.rpt", {R}, {C, N}, nullptr, {}, {}},
        {"SSU", "rpt_ssu_estimate.rpt", {M}, {C, N}, "ssu_summary", {M}, {N}},
        {"Project Costing", "rpt_costing.rpt", {M}, {C, I}, nullptr, {}, {}},
        {"Estimation Summary", "rpt_est_summary.rpt", {R}, {C}, nullptr, {}, {}},
        {"ISBSG Metrics", "rpt_isbsg.rpt", {M}, {C, I}, nullptr, {}, {}},
        {"Project Schedule", "rpt_schedule.rpt", {R}, {C, I}, nullptr, {}, {}},
    };
    // ASSERT_NE returns from the whole test, so a request missing from the catalog stops the
    // checks of every later case too.
    for (const auto& c : cases) {
        const reports::ReportDefinition* d = reports::findReport(QString::fromLatin1(c.request));
        ASSERT_NE(d, nullptr) << c.request;
        EXPECT_EQ(d->file, QString::fromLatin1(c.file)) << c.request;
        EXPECT_EQ(d->tables, c.tables) << c.request;
        // Lists compare element by element, so the order counts: FPAII's {I, C} is not {C, I}.
        EXPECT_EQ(d->parameters, c.parameters) << c.request;
        if (!c.subreport) {
            EXPECT_TRUE(d->subreports.isEmpty()) << c.request;
            continue;
        }
        ASSERT_EQ(d->subreports.size(), 1) << c.request;
        EXPECT_EQ(d->subreports[0].name, QString::fromLatin1(c.subreport));
        EXPECT_EQ(d->subreports[0].tables, c.subTables) << c.request;
        EXPECT_EQ(d->subreports[0].parameters, c.subParameters) << c.request;
    }
}

// The empty request, "fpaii", "SSU " with its blank and a part such as "Schedule" all give a null
// definition.
TEST(Catalog, OtherRequestsHaveNoReport)
{
    for (const char* request : {"", "fpaii", "Estimation summary", "Guesswork", "SSU ",
                                "Project costing", "ISBSG metrics", "Project schedule", "Schedule"})
        EXPECT_EQ(reports::findReport(QString::fromLatin1(request)), nullptr) << request;
}

} // namespace
