// The high-level and detailed schedule computation.
#include "schedule/finish_range.h"
#include "schedule/schedule.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace {

using namespace schedule;

// Parses an ISO date such as "2026-03-12"; an empty or malformed string yields an invalid QDate,
// which the cases below use to mean that no date is expected.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The first value and the last two stay at 3, 5 and 5 whatever the effort. The middle five take
// 15, 25, 35, 20 and 5 per cent of it, each rounded half to even. A negative effort gives the same
// zeros as 0.
TEST(ScheduleDefaults, SplitTheEstimatedEffortRoundingHalvesToEven)
{
    const struct
    {
        double effort;
        Efforts expected;
    } cases[] = {
        {100, {3, 15, 25, 35, 20, 5, 5, 5}},
        // 4.5, 7.5, 10.5 and 1.5: a single-precision 0.15 would make 30 * 0.15 exceed 4.5.
        {30, {3, 4, 8, 10, 6, 2, 5, 5}},
        // 31.5 as the decimal text shows it rounds to 32.
        {90, {3, 14, 22, 32, 18, 4, 5, 5}},
        {0, {3, 0, 0, 0, 0, 0, 5, 5}},
        {-40, {3, 0, 0, 0, 0, 0, 5, 5}},
        {12.5, {3, 2, 3, 4, 2, 1, 5, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultEfforts(c.effort), c.expected) << c.effort;
    // The total counts all eight values, 3 + 15 + 25 + 35 + 20 + 5 + 5 + 5 = 113, so the fixed
    // days come on top of the estimated 100.
    EXPECT_EQ(totalEffort(defaultEfforts(100)), 113);
}

TEST(ScheduleDurations, DivideAnalystAndProgrammerPhasesByTheirTeams)
{
    // The same values defaultEfforts(100) gives in the test above.
    const Efforts e100{3, 15, 25, 35, 20, 5, 5, 5};
    const struct
    {
        const char* name;
        Efforts efforts;
        qint64 analysts;
        qint64 programmers;
        Durations expected;
    } cases[] = {
        {"one each", e100, 1, 1, {3, 15, 25, 35, 20, 5, 5, 5}},
        {"two analysts, three programmers", e100, 2, 3, {3, 8, 12, 12, 7, 2, 5, 5}},
        {"no analysts: their phases take the effort", e100, 0, 3, {3, 15, 25, 12, 7, 2, 5, 5}},
        {"no programmers", e100, 2, 0, {3, 8, 12, 35, 20, 5, 5, 5}},
        {"30 with one analyst", defaultEfforts(30), 1, 1, {3, 4, 8, 10, 6, 2, 5, 5}},
        {"edited 2.5 and 4.1",
         {2.5f, 4.1f, 3.5f, 0, 0, 0, 5.5f, 0},
         1,
         1,
         {2, 4, 4, 0, 0, 0, 6, 0}},
        {"negative effort takes no days", {-5, -5, 0, -5, 0, 0, 0, 0}, 1, 1, {}},
        {"large teams", e100, 9999, 9999, {3, 0, 0, 0, 0, 0, 5, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(durations(c.efforts, c.analysts, c.programmers), c.expected) << c.name;
}

// Kick-off begins after the project start day, not on it, and each phase starts the working day
// after the previous one ends. The sixth phase starts with the fifth and runs beside it, while the
// seventh waits only for the fifth. A one-day phase starts and ends on the same day.
TEST(SchedulePhases, FollowOneAnotherWithTestingAndDocumentationSideBySide)
{
    const struct
    {
        const char* name;
        const char* projectStart;
        Durations days;
        QList<QDate> holidays;
        // Dates in phase order: entry 2i is the start of phase i and entry 2i + 1 is its end.
        std::array<const char*, 2 * kPhaseCount> expected;
    } cases[] = {
        {"effort 100, one each, from a Thursday",
         "2026-03-12",
         {3, 15, 25, 35, 20, 5, 5, 5},
         {},
         {"2026-03-13", "2026-03-17", "2026-03-18", "2026-04-07", "2026-04-08", "2026-05-12",
          "2026-05-13", "2026-06-30", "2026-07-01", "2026-07-28", "2026-07-01", "2026-07-07",
          "2026-07-29", "2026-08-04", "2026-08-05", "2026-08-11"}},
        {"two analysts, three programmers, four holidays",
         "2026-03-12",
         {3, 8, 12, 12, 7, 2, 5, 5},
         {d("2026-03-18"), d("2026-04-03"), d("2026-05-25"), d("2026-07-04")},
         {"2026-03-13", "2026-03-17", "2026-03-19", "2026-03-30", "2026-03-31", "2026-04-16",
          "2026-04-17", "2026-05-04", "2026-05-05", "2026-05-13", "2026-05-05", "2026-05-06",
          "2026-05-14", "2026-05-20", "2026-05-21", "2026-05-28"}},
        {"from a Friday: kick-off starts on Monday",
         "2026-03-13",
         {3, 1, 1, 1, 1, 1, 1, 1},
         {},
         {"2026-03-16", "2026-03-18", "2026-03-19", "2026-03-19", "2026-03-20", "2026-03-20",
          "2026-03-23", "2026-03-23", "2026-03-24", "2026-03-24", "2026-03-24", "2026-03-24",
          "2026-03-25", "2026-03-25", "2026-03-26", "2026-03-26"}},
        // Training follows testing even when documentation ends later; the kick-off
        // is moved off two holidays onto a Saturday and kept there.
        {"documentation longer than testing, holidays at the year end",
         "2026-12-30",
         {1, 1, 1, 1, 1, 4, 1, 1},
         {d("2026-12-31"), d("2027-01-01")},
         {"2027-01-02", "2027-01-04", "2027-01-05", "2027-01-05", "2027-01-06", "2027-01-06",
          "2027-01-07", "2027-01-07", "2027-01-08", "2027-01-08", "2027-01-08", "2027-01-13",
          "2027-01-11", "2027-01-11", "2027-01-12", "2027-01-12"}},
    };
    for (const auto& c : cases) {
        // In the second case the 8-day second phase starts on 19 March, because the 18th is a
        // holiday, and runs to Monday 30 March.
        const Spans spans = layOutPhases(d(c.projectStart), c.days, Holidays(c.holidays));
        for (int i = 0; i < kPhaseCount; ++i) {
            EXPECT_EQ(spans[size_t(i)].start, d(c.expected[size_t(2 * i)]))
                << c.name << ", phase " << i + 1;
            EXPECT_EQ(spans[size_t(i)].end, d(c.expected[size_t(2 * i + 1)]))
                << c.name << ", phase " << i + 1;
        }
    }
}

// The shipped template: 54 activities, percentages of the requirements duration.
QList<Activity> shippedTemplate()
{
    // Indexed by activity number minus one. Against an 8-day requirements phase, A2 at 10 % gives
    // 0.8 and so 1 day, and A15 at 20 % gives 1.6 and so 2 days.
    const double pct[kActivityCount] = {0,  10, 5,  15, 10, 15, 5,  5,  5,  10, 10, 5,  3,  2,
                                        20, 20, 15, 10, 10, 10, 15, 20, 10, 10, 7,  10, 5,  5,
                                        10, 5,  20, 10, 15, 20, 40, 40, 20, 15, 10, 20, 10, 10,
                                        5,  10, 20, 30, 10, 15, 3,  2,  20, 30, 15, 0};
    QList<Activity> out;
    // Names run A1, A2 and so on, so row(n, ...) below matches activity n.
    for (int i = 0; i < kActivityCount; ++i)
        out << Activity{QStringLiteral("A%1").arg(i + 1), pct[i]};
    return out;
}

// The second layout case of the phase test, reused by the detailed tests: the durations for two
// analysts and three programmers, the four holidays and the spans from Thursday 12 March.
struct Plan
{
    Durations days{3, 8, 12, 12, 7, 2, 5, 5};
    Holidays holidays{{d("2026-03-18"), d("2026-04-03"), d("2026-05-25"), d("2026-07-04")}};
    // Members are initialised in declaration order, so spans must stay after days and holidays,
    // which it reads.
    Spans spans = layOutPhases(d("2026-03-12"), days, holidays);
};

// Builds the expected row for activity n from its duration in days, first and last day,
// predecessor text and resources text.
DetailedRow row(qint64 n, qint64 duration, const char* start, const char* end, const char* pred,
                const char* resources)
{
    return {QStringLiteral("A%1").arg(n),  duration, d(start), d(end), QString::fromLatin1(pred),
            QString::fromLatin1(resources)};
}

// The end of the project at another effort than the planned one: every phase scaled,
// laid out on the same calendar. Worked by hand from a Monday start, one analyst and
// one programmer, holidays on Wednesday 11 March, Good Friday, Easter Monday and 1 May.
TEST(ScheduleFinish, ScalesEveryPhaseAndLaysItOutOverWeekendsAndHolidays)
{
    const Efforts planned = defaultEfforts(20); // 3, 3, 5, 7, 4, 1, 5, 5
    const Holidays holidays{{d("2026-03-11"), d("2026-04-03"), d("2026-04-06"), d("2026-05-01")}};
    const struct
    {
        const char* what;
        double effort;
        const char* end;
    } cases[] = {
        // 32 working days of the chain kick-off .. close-out.
        {"the plan itself", 20, "2026-04-17"},
        // x 1.52320: 5, 5, 8, 11, 6, (2), 8, 8 -> 51 working days.
        {"P80 of the default spread", 20 * 1.5231958, "2026-05-18"},
        // x 1.89795: 6, 6, 9, 13, 8, (2), 9, 9 -> 60 working days.
        {"P90 of the default spread", 20 * 1.8979527, "2026-05-29"},
    };
    // finishFor is given the effort to lay out, the planned effort of 20, the planned efforts, one
    // analyst, one programmer, the start and the holidays. The ratio of the first two scales every
    // phase, as the factors in the cases show.
    for (const auto& c : cases)
        EXPECT_EQ(finishFor(c.effort, 20, planned, 1, 1, d("2026-03-02"), holidays), d(c.end))
            << c.what;
    // At the planned effort the finish must equal the close-out end of the plain layout, so a
    // factor of 1 changes nothing.
    EXPECT_EQ(finishFor(20, 20, planned, 1, 1, d("2026-03-02"), holidays),
              layOutPhases(d("2026-03-02"), durations(planned, 1, 1), holidays)[CloseOut].end);
    // A planned effort of zero, like an effort of zero below, yields an invalid QDate rather than
    // a finish.
    EXPECT_FALSE(finishFor(30, 0, planned, 1, 1, d("2026-03-02"), holidays).isValid())
        << "nothing planned";
    EXPECT_FALSE(finishFor(0, 20, planned, 1, 1, d("2026-03-02"), holidays).isValid())
        << "no effort";
}

// The ends the screen shows and the report prints, from the range of the effort: the
// worked example above at the default spread about 20 PD, a spread from history, and
// none without a spread or an estimated effort.
TEST(ScheduleFinish, FinishRangeGivesTheEndsAtP50P80AndP90AndSaysWhy)
{
    // The plan of the previous test, with the same start and holidays, so its dates carry over.
    const FinishPlan plan{
        20,
        defaultEfforts(20),
        1,
        1,
        d("2026-03-02"),
        Holidays{{d("2026-03-11"), d("2026-04-03"), d("2026-04-06"), d("2026-05-01")}}};
    // A three-point range of 20, 20 and 20 with the flag false and a count of 3. Its P80 and P90
    // efforts, 30.46 and 37.96, are 20 times the factors of the previous test, so its ends are the
    // dates found there.
    const history::RangeOutcome defaultSpread{history::rangeFromThreePoint({20, 20, 20}, 1), false,
                                              3};
    // A range from 7 projects with the flag true; the note gives its P50, P80 and P90 as 30, 33.82
    // and 36.
    const history::RangeOutcome fromHistory{{24, 30, 36}, true, 7};
    const struct
    {
        const char* what;
        FinishPlan plan;
        std::optional<history::RangeOutcome> spread;
        // nullptr asks for the dates to be recomputed from the spread's figures, while an empty
        // string expects an invalid date.
        const char* p50;
        const char* p80;
        const char* p90;
        // Fragments the note must contain, not the whole note.
        QStringList said;
    } cases[] = {
        {"default spread",
         plan,
         defaultSpread,
         "2026-04-17",
         "2026-05-18",
         "2026-05-29",
         {"20, 30.46 and 37.96 person-days in place of the estimated 20", "the default spread",
          "has 3 completed projects"}},
        // P80 between P50 and P90 on the same log-normal curve.
        {"history",
         plan,
         fromHistory,
         nullptr,
         nullptr,
         nullptr,
         {"30, 33.82 and 36 person-days", "from the 7 completed projects"}},
        {"no spread", plan, std::nullopt, "", "", "", {"no estimated effort"}},
        {"no effort",
         FinishPlan{0, plan.efforts, 1, 1, plan.start, plan.holidays},
         defaultSpread,
         "",
         "",
         "",
         {"no estimated effort"}},
    };
    for (const auto& c : cases) {
        const FinishRange r = finishRange(c.plan, c.spread);
        // A null p50 selects the recomputing branch. An empty string is not null, so it is
        // compared against the invalid date from d("").
        if (c.p50) {
            EXPECT_EQ(r.p50, d(c.p50)) << c.what;
            EXPECT_EQ(r.p80, d(c.p80)) << c.what;
            EXPECT_EQ(r.p90, d(c.p90)) << c.what;
        } else {
            // Reached only in the history case, whose spread is set. Each of the P50, P80 and P90
            // efforts goes through finishFor with the planned 20, so the range must agree with it
            // point by point.
            const history::ScheduleFigures f = history::scheduleFigures(c.spread->range);
            for (const auto& [end, effort] :
                 {std::pair{r.p50, f.p50}, std::pair{r.p80, f.p80}, std::pair{r.p90, f.p90}})
                EXPECT_EQ(
                    end, finishFor(effort, 20, c.plan.efforts, 1, 1, c.plan.start, c.plan.holidays))
                    << c.what;
            // The ends must also be in order, P50 before P90.
            EXPECT_LT(r.p50, r.p90) << c.what;
        }
        for (const QString& part : c.said)
            EXPECT_TRUE(r.note.contains(part)) << c.what << ": " << r.note.toStdString();
    }
}

TEST(DetailedSchedule, LaysTheActivitiesOutFromTheirPhases)
{
    const Plan p;
    // The team sizes are passed as text; " 2 " comes out as "Analysts -2", so surrounding spaces
    // are dropped.
    const auto rows = detailedSchedule(shippedTemplate(), p.days, p.spans, " 2 ", "3", p.holidays);
    // ASSERT stops the test when the count differs, so the indexing below stays inside the list.
    ASSERT_EQ(rows.size(), kActivityCount);
    // A two-day activity from Friday 27 March ends on Monday 30 March, its start day counting as
    // its first day.
    const struct
    {
        int n;
        DetailedRow expected;
    } cases[] = {
        {1, row(1, 3, "2026-03-13", "2026-03-17", "", "")},
        // From the start of requirements, moved off the holiday of 18 March.
        {2, row(2, 1, "2026-03-19", "2026-03-19", "1", "Analysts -2")},
        // 5 % of 8 days is 0.4: no day, a milestone on its day; the next starts then too.
        {3, row(3, 0, "2026-03-20", "2026-03-20", "2", "Analysts -2")},
        {4, row(4, 1, "2026-03-20", "2026-03-20", "3", "Analysts -2")},
        {15, row(15, 2, "2026-03-27", "2026-03-30", "14", "Analysts -2")},
        {28, row(28, 0, "2026-04-17", "2026-04-17", "27", "Analysts -2")},
        // Programmer activities start again from the start of design.
        {29, row(29, 1, "2026-03-31", "2026-03-31", "28", "Programmers -3")},
        {50, row(50, 0, "2026-05-08", "2026-05-08", "49", "Programmers -3")},
        {51, row(51, 2, "2026-05-08", "2026-05-11", "46", "Analysts -2")},
        {52, row(52, 2, "2026-05-08", "2026-05-11", "47", "Analysts -2")},
        {53, row(53, 1, "2026-05-08", "2026-05-08", "48", "Analysts -2")},
        // From the end day of 53 (not the day after), D8 days without the minus one.
        {54, row(54, 5, "2026-05-08", "2026-05-15", "53", "")},
    };
    // Rows are indexed from zero, activities numbered from one.
    for (const auto& c : cases)
        EXPECT_EQ(rows[c.n - 1], c.expected) << "row " << c.n;
}

// Closing activities of no days are milestones on the day the last programmer activity
// left off; the close-out starts that day, after them. No activity ends before it
// starts.
TEST(DetailedSchedule, CloseOutFollowsTheClosingMilestonesOnTheirDay)
{
    const Plan p;
    QList<Activity> activities = shippedTemplate();
    // With no percentage, the three closing activities round to no days.
    for (int n : {51, 52, 53})
        activities[n - 1].percentage = 0;
    const auto rows = detailedSchedule(activities, p.days, p.spans, "2", "3", p.holidays);
    ASSERT_EQ(rows.size(), kActivityCount);
    EXPECT_EQ(rows[52], row(53, 0, "2026-05-08", "2026-05-08", "48", "Analysts -2"));
    // The close-out keeps its five days from 8 May even after the zero-day milestones.
    EXPECT_EQ(rows[53], row(54, 5, "2026-05-08", "2026-05-15", "53", ""));
    // Every row, not only those checked above, must start no later than it ends.
    for (const DetailedRow& r : rows)
        EXPECT_LE(r.start, r.end) << r.activity.toStdString();
}

// Rows follow the activities given but are capped at kActivityCount: 60 activities give 54 rows,
// and fewer give as many rows as there are activities.
TEST(DetailedSchedule, ComputesTheActivitiesThereAreAndNoMore)
{
    const Plan p;
    const QList<Activity> full = shippedTemplate();
    for (qsizetype n : {0, 1, 2, 29, 53, 54, 60}) {
        // Takes the first n template activities, at most all of them, and then pads with 10 %
        // "extra" activities up to n.
        QList<Activity> activities = full.mid(0, std::min<qsizetype>(n, full.size()));
        while (activities.size() < n)
            activities << Activity{QStringLiteral("extra"), 10};
        const auto rows = detailedSchedule(activities, p.days, p.spans, "", "", p.holidays);
        EXPECT_EQ(rows.size(), std::min<qsizetype>(n, kActivityCount)) << n;
        // A second row exists only from two activities on; with an empty analyst count its
        // resources read "Analysts -".
        if (n >= 2) {
            EXPECT_EQ(rows[1].resources, QStringLiteral("Analysts -")) << n;
        }
    }
}

TEST(SchedulePhases, NamesAreFoundExactly)
{
    EXPECT_EQ(phaseIndex(QStringLiteral("Integration & System Testing")), Testing);
    EXPECT_EQ(phaseIndex(QStringLiteral("Project Close Out")), CloseOut);
    // Matching is exact, so a different letter case gives -1 and not an index.
    EXPECT_EQ(phaseIndex(QStringLiteral("project close out")), -1);
    // One name per phase.
    EXPECT_EQ(phaseNames().size(), kPhaseCount);
}

} // namespace
