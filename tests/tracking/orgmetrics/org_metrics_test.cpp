/*
 * Tests the computations behind the organizational metrics, working on plain values rather than
 * the database: productivity per attribute, the single-precision FP sum, defect densities and
 * counts by category and origin, effort per project and per phase, change figures, schedule
 * variance and the layout of the printed blocks. Results are compared as formatted text through
 * textRows and texts, so rounding half to even and the rule that a ratio with nothing to divide by
 * shows empty are seen in the strings. Table-driven cases pass their name to the failure message.
 */
#include "tracking/orgmetrics/org_metrics.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using namespace orgmetrics;

// Takes the values of the metrics in order, leaving their captions out.
QStringList metricValues(const QList<Metric>& metrics)
{
    QStringList out;
    for (const Metric& m : metrics)
        out << m.value;
    return out;
}

TEST(OrgMetrics, ProductivityPerAttribute)
{
    // Each case gives the attribute list and components as attribute, size and hours; expected
    // rows hold attribute, size, effort in person-days and productivity.
    const struct
    {
        const char* name;
        QStringList attributes;
        QList<Component> components;
        QList<QStringList> expected;
    } cases[] = {
        {"no recorded time gives no row", {"Screen"}, {{QString("Screen"), 10.0, 0}}, {}},
        {"sizes and hours of the attribute's components add up",
         {"Screen", "Report"},
         {{QString("Screen"), 10.0, 16}, {QString("Report"), 4.0, 8}, {QString("Screen"), 5.0, 8}},
         {{"Screen", "15", "3", "5"}, {"Report", "4", "1", "4"}}},
        // A size of 0 (or none recorded) counts as 1.
        {"size 0 becomes 1",
         {"Screen"},
         {{QString("Screen"), std::nullopt, 16}},
         {{"Screen", "1", "2", "0.5"}}},
        // 1 hour is 0.125 person-days, rounded half to even to 0.12; the
        // productivity divides by that rounded effort.
        {"effort rounded before dividing",
         {"Screen"},
         {{QString("Screen"), 3.0, 1}},
         {{"Screen", "3", "0.12", "25"}}},
        // Under 0.04 hours the effort rounds to 0: no row.
        {"effort rounding to 0", {"Screen"}, {{QString("Screen"), 3.0, 0.03}}, {}},
        {"attribute names ignore letter case",
         {"screen"},
         {{QString("SCREEN"), 2.0, 8}},
         {{"screen", "2", "1", "2"}}},
        {"blanks count", {"Screen"}, {{QString("Screen "), 2.0, 8}}, {}},
        {"quotes in names",
         {"O'Brien's"},
         {{QString("O'Brien's"), 2.0, 8}},
         {{"O'Brien's", "2", "1", "2"}}},
        {"an element without attribute counts nowhere", {"Screen"}, {{std::nullopt, 2.0, 8}}, {}},
        {"a repeated attribute repeats its row",
         {"Screen", "Screen"},
         {{QString("Screen"), 8.0, 16}},
         {{"Screen", "8", "2", "4"}, {"Screen", "8", "2", "4"}}},
    };
    // In the second case Screen adds 10 + 5 = 15 and 16 + 8 = 24 hours, which is 3 person-days, so
    // 15 / 3 = 5; Report has 4 and 8 hours, 1 person-day, so 4. Matching is exact apart from
    // letter case, so "Screen " with a blank finds nothing.
    for (const auto& c : cases)
        EXPECT_EQ(textRows(productivity(c.attributes, c.components)), c.expected) << c.name;
}

TEST(OrgMetrics, FunctionPointsAddUpInSinglePrecision)
{
    // A missing size adds nothing.
    EXPECT_EQ(functionPoints({100.0, std::nullopt, 50.0}), 150.0f);
    EXPECT_EQ(functionPoints({}), 0.0f);
    // Three 33.33 add up to the single 99.99001, not the double 99.99.
    const float fp = functionPoints({33.33, 33.33, 33.33});
    // The sum is done in float: the same three float additions give the same value.
    EXPECT_EQ(fp, 33.33f + 33.33f + 33.33f);
    EXPECT_NE(double(fp), 33.33 + 33.33 + 33.33);
}

TEST(OrgMetrics, DefectDensitiesAreFunctionPointsPerDefect)
{
    const QList<BugType> types = {{QString("Crash"), "Coding", "Critical"},
                                  {QString("Typo"), "Coding", "Minor"},
                                  {QString("Layout"), "Design", "Major"},
                                  {QString("Other"), "Design", "Cosmetic"}};
    // Expected values in order: FP, total, FP per defect, critical, FP per critical, major, the
    // major density, minor, FP per minor.
    const struct
    {
        const char* name;
        float fp;
        QList<CategoryCount> defects;
        QStringList expected;
    } cases[] = {
        // 100 + 50 FP, 30 defects of which 3 critical.
        {"150 FP, 30 defects, 3 critical",
         150,
         {{QString("Crash"), 3}, {QString("Typo"), 27}},
         {"150", "30", "5", "3", "50", "0", "", "27", "5.56"}},
        // A ratio with nothing to count shows nothing, never the function points.
        {"no defects: no density", 150, {}, {"150", "0", "", "0", "", "0", "", "0", ""}},
        // Letter case is ignored; an unknown category and one without a name count
        // in the total only; a severity other than the three counts in the total.
        {"unknown and odd categories",
         12,
         {{QString("CRASH"), 2}, {QString("Nothing"), 1}, {std::nullopt, 1}, {QString("Other"), 2}},
         {"12", "6", "2", "2", "6", "0", "", "0", ""}},
        {"no function points",
         0,
         {{QString("Layout"), 4}},
         {"0", "4", "0", "0", "", "4", "0", "0", ""}},
    };
    // The first case has 150 / 27 = 5.555…, shown as 5.56. In the third, 2 + 1 + 1 + 2 make 6 in
    // total, 12 / 6 = 2; CRASH matches Crash as 2 critical, so 12 / 2 = 6, while Other's cosmetic
    // severity counts in the total only.
    for (const auto& c : cases) {
        // Arguments in order: FP, defect types, origins and the counts per category.
        const DefectMetrics m = defectMetrics({c.fp, types, {"Coding", "Design"}, c.defects});
        EXPECT_EQ(metricValues(m.metrics), c.expected) << c.name;
        EXPECT_FALSE(m.tooManyOrigins);
    }
    const DefectMetrics m = defectMetrics(
        {150, types, {"Coding", "Design"}, {{QString("Crash"), 3}, {QString("typo"), 27}}});
    EXPECT_EQ(m.metrics[2].caption, "FP per Defects(Defect Density)");
    EXPECT_EQ(m.metrics[4].caption, "FP per Critical Defects (Critical Defect Density )");
    EXPECT_EQ(m.metrics[7].caption, "Total MinorDefects Uncovered");
    EXPECT_EQ(m.metrics[6].caption, "Major Defects per FP(Major Defect Density)");
    EXPECT_EQ(textRows(m.byCategory), (QList<QStringList>{{"Crash", "3"}, {"Typo", "27"}}));
    EXPECT_EQ(textRows(m.byOrigin), (QList<QStringList>{{"Coding", "30"}, {"Design", "0"}}));
}

TEST(OrgMetrics, DefectsByCategoryFollowTheTypesAndOriginsListEveryOrigin)
{
    // A category listed twice among the types is counted twice; the first type of a
    // category gives its origin.
    const QList<BugType> types = {{QString("Crash"), "Coding", "Critical"},
                                  {QString("Layout"), "Design", "Major"},
                                  {QString("crash"), "Design", "Minor"}};
    // 51 numbered origins with Coding put first make 52, over the limit of 50.
    QStringList origins;
    for (int i = 1; i <= 51; ++i)
        origins << QString("Origin %1").arg(i);
    origins.prepend("Coding");
    const DefectMetrics m = defectMetrics({10, types, origins, {{QString("Crash"), 2}}});
    // Both Crash and crash are types, so the 2 Crash defects are listed under each.
    EXPECT_EQ(textRows(m.byCategory), (QList<QStringList>{{"Crash", "2"}, {"crash", "2"}}));
    EXPECT_TRUE(m.tooManyOrigins);
    ASSERT_EQ(m.byOrigin.size(), 52);
    // The 2 defects go to Coding, the origin of the first matching type.
    EXPECT_EQ(textRows(m.byOrigin).front(), (QStringList{"Coding", "2"}));
    EXPECT_EQ(m.metrics[3].value, "2"); // critical, from the first type
    // The second crash type is minor, but only the first type's severity is taken, so minor stays
    // 0.
    EXPECT_EQ(m.metrics[7].value, "0");
    // Exactly 50 origins are within the limit.
    EXPECT_FALSE(defectMetrics({10, types, origins.mid(0, 50), {}}).tooManyOrigins);
}

TEST(OrgMetrics, EffortPerProject)
{
    // Names and hours are keyed by lower-case ids, while the estimates use other cases and are
    // matched ignoring case.
    const QHash<QString, QString> names{{"p1", "Billing"}, {"p2", "O'Brien's Shop"}};
    const QHash<QString, double> hours{{"p1", 12}, {"p3", 5}, {"p2", 56}};
    const QList<Estimate> estimates = {
        {"P1", 10.004}, {"p2", 7.0}, {"P3", std::nullopt}, {"P4", 0.0}};
    // Both in person-days: the hours recorded are 8 to a day (12 hours against 10 PD
    // is 1.5 PD, -85 %; 56 hours against 7 PD is exactly the estimate). The variance
    // needs both above 0; a project missing from the register has no name.
    EXPECT_EQ(textRows(projectEffort(estimates, names, hours)),
              (QList<QStringList>{{"Billing", "10", "1.5", "-85"},
                                  {"O'Brien's Shop", "7", "7", "0"},
                                  {"", "0", "0.62", ""}, // 0.625, half to even
                                  {"", "0", "0", ""}}));
    // No timesheets at all: every actual is 0 and every variance empty.
    for (const QStringList& row : textRows(projectEffort(estimates, names, {})))
        EXPECT_EQ(row.mid(2), (QStringList{"0", ""}));
}

TEST(OrgMetrics, EffortPerPhase)
{
    // Each case gives the phases, the estimates per phase, the hours keyed by lower-case phase,
    // and rows of phase, estimate, actual, variance and share of hours.
    const struct
    {
        const char* name;
        QStringList phases;
        QList<Distribution> distribution;
        QHash<QString, double> hours;
        QList<QStringList> expected;
    } cases[] = {
        // 12 hours are 1.5 PD against 10 PD estimated; the shares are of the hours.
        {"variance -85; spent 25 and 75",
         {"Design", "Coding"},
         {{"Design", 10.0}, {"Coding", 40.0}},
         {{"design", 12}, {"coding", 36}},
         {{"Design", "10", "1.5", "-85", "25"}, {"Coding", "40", "4.5", "-88.75", "75"}}},
        {"on estimate",
         {"Design"},
         {{"Design", 2.5}},
         {{"design", 20}},
         {{"Design", "2.5", "2.5", "0", "100"}}},
        // Nothing recorded: -100 where an estimate exists, no share of nothing.
        {"no hours",
         {"Design", "Test"},
         {{"DESIGN", 4.0}, {"Design", std::nullopt}},
         {},
         {{"Design", "4", "0", "-100", ""}, {"Test", "0", "0", "", ""}}},
        {"single precision sum",
         {"Coding"},
         {{"Coding", 33.33}, {"Coding", 33.33}, {"Coding", 33.33}},
         {{"coding", 800}},
         {{"Coding", "99.99001", "100", "0.01", "100"}}},
    };
    // Coding has 36 hours, 4.5 PD, against 40: (4.5 - 40) / 40 × 100 = -88.75; its share is 36 of
    // 48 hours, 75. In the last case 800 hours are 100 PD against the float sum 99.99001, giving
    // 0.00999… %, shown as 0.01.
    for (const auto& c : cases)
        EXPECT_EQ(textRows(phaseEffort(c.phases, c.distribution, c.hours)), c.expected) << c.name;
}

TEST(OrgMetrics, ChangeMetrics)
{
    const QStringList categories{"Scope", "Design", "O'Hara"};
    const QHash<QString, qint64> counts{{"scope", 3}, {"o'hara", 1}, {"other", 4}};
    // Arguments: FP, number of changes, categories and counts keyed by lower-case category; 150 /
    // 8 = 18.75.
    ChangeMetrics m = changeMetrics(150, 8, categories, counts);
    EXPECT_EQ(textRows(m.metrics), (QList<QStringList>{{"Estimated Size in FP", "150"},
                                                       {"Number of Changes", "8"},
                                                       {"FP (Estimated) per Change", "18.75"}}));
    // Design has no count and is left out; "other" is not a category and is dropped.
    EXPECT_EQ(textRows(m.byCategory), (QList<QStringList>{{"Scope", "3"}, {"O'Hara", "1"}}));
    // No changes: the figure per change stays empty (no fall-back to the FP).
    m = changeMetrics(150, 0, categories, {});
    EXPECT_EQ(m.metrics[2].value, "");
    EXPECT_TRUE(m.byCategory.isEmpty());
}

TEST(OrgMetrics, ScheduleVarianceInCalendarDays)
{
    // The variance is the actual date minus the planned one in days, or none when either date is
    // invalid.
    const struct
    {
        QDate planned;
        QDate actual;
        std::optional<qint64> days;
    } cases[] = {
        {{2026, 3, 10}, {2026, 3, 13}, 3}, {{2026, 3, 10}, {2026, 3, 8}, -2},
        {{2025, 12, 30}, {2026, 1, 2}, 3}, // across a year end
        {{2028, 2, 28}, {2028, 3, 1}, 2},  // across a leap day
        {{2026, 3, 10}, {}, std::nullopt}, // not ended
        {{}, {2026, 3, 10}, std::nullopt}, // no plan
    };
    for (const auto& c : cases)
        EXPECT_EQ(scheduleRow("P", c.planned, c.actual).varianceDays, c.days)
            << c.planned.toString(Qt::ISODate).toStdString();
    // An unended row leaves its third and fourth texts empty but keeps its second.
    const QStringList shown = texts(scheduleRow("P", {2026, 3, 10}, {}));
    EXPECT_EQ(shown[2], "");
    EXPECT_EQ(shown[3], "");
    EXPECT_FALSE(shown[1].isEmpty());
}

TEST(OrgMetrics, PrintedBlocks)
{
    // Only productivity, defects and phases have rows; the other five blocks still print empty.
    PrintedLists lists;
    lists.productivity = {{"Screen", "15", "3", "5"}};
    lists.defects = {{"Estimated Size in FP", "150"}, {"Total Defects Uncovered", "30"}};
    lists.phases = {{"Design", "10", "12", "20", "25"}};
    // Each block is title, rule, heading, rule, its rows and a closing rule, so n + 5 lines: 40
    // plus the 1 + 2 + 1 rows.
    const QList<tracking::RegisterLine> lines = printedLines(lists);
    // Eight blocks of n + 5 lines.
    ASSERT_EQ(lines.size(), 8 * 5 + 1 + 2 + 1);
    // Shows the seven fields of a line, marking null fields as "<null>" so they differ from empty
    // text.
    auto fields = [](const tracking::RegisterLine& line) {
        QStringList out;
        for (int i = 0; i < 7; ++i)
            out << (line[i].isNull() ? QString("<null>") : line[i].toString());
        return out;
    };
    // The rule gives each of the seven columns its own width.
    const QStringList rule{"=================", "===============", "=========", "=========",
                           "=========",         "=========",       "========="};
    EXPECT_EQ(fields(lines[0]).front(), "Productivity Metrics");
    EXPECT_EQ(fields(lines[1]), rule);
    EXPECT_EQ(fields(lines[2]),
              (QStringList{"Sl No", "Attribute", "Size", "Effort in PD", "Productivity",
                           "Project Productivity", "Org Productivity"}));
    EXPECT_EQ(fields(lines[3]), rule);
    // Fields past a block's columns stay null.
    EXPECT_EQ(fields(lines[4]), (QStringList{"1", "Screen", "15", "3", "5", "<null>", "<null>"}));
    EXPECT_EQ(fields(lines[5]), rule);
    EXPECT_EQ(fields(lines[6]).front(), "Defect Metrics");
    // A heading pads its unused columns with empty text, not null.
    EXPECT_EQ(fields(lines[8]), (QStringList{"Sl. No", "Attribute", "Metric", "", "", "", ""}));
    EXPECT_EQ(fields(lines[11]).mid(0, 3), (QStringList{"2", "Total Defects Uncovered", "30"}));
    QStringList titles;
    // Titles are the lines whose second field is null.
    for (const tracking::RegisterLine& line : lines)
        if (line[1].isNull())
            titles << line[0].toString();
    EXPECT_EQ(titles, (QStringList{"Productivity Metrics", "Defect Metrics", "Defect by Origin",
                                   "Defects by Category", "Effort Variance Metrics",
                                   "Phase-wise Effort Metrics", "Change Metrics",
                                   "Category-wise Changes"}));
    // The heading of the effort block keeps its own spelling.
    bool atribute = false;
    for (const auto& line : lines)
        atribute = atribute || fields(line).mid(0, 5) ==
                                   QStringList{"Sl. No", "Atribute", "Estimated (person-days)",
                                               "Actual (person-days)", "%Variance"};
    EXPECT_TRUE(atribute);
}

} // namespace
