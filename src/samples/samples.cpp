/*
 * Fills the main database with one sample project per estimation technique, then hangs tracking,
 * effort distribution, costing and schedule data on the task-based sample and test units on the
 * function point sample. addSamples is the entry point: inside one data::Transaction it refuses
 * when any sample id already names a project, runs each adder in a fixed order, reads the headers
 * back and only then commits. Each adder writes through its technique's own store and works out
 * figures with that technique's functions. The later adders read effort and size that earlier ones
 * stored, which fixes their order.
 */
#include "samples/samples.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/cocomo/cocomo.h"
#include "estimation/cocomo/cocomo_store.h"
#include "estimation/common/project_results.h"
#include "estimation/cost/cost.h"
#include "estimation/cost/cost_store.h"
#include "estimation/effdist/effdist.h"
#include "estimation/effdist/effdist_store.h"
#include "estimation/fpa/fpa.h"
#include "estimation/fpa/fpa_store.h"
#include "estimation/loc/loc.h"
#include "estimation/loc/loc_store.h"
#include "estimation/mk2/mk2.h"
#include "estimation/mk2/mk2_store.h"
#include "estimation/objpoints/objpoints.h"
#include "estimation/objpoints/objpoints_store.h"
#include "estimation/ssu/ssu.h"
#include "estimation/ssu/ssu_store.h"
#include "estimation/taskbased/taskbased.h"
#include "estimation/taskbased/taskbased_store.h"
#include "estimation/technique.h"
#include "estimation/testunits/testunits.h"
#include "estimation/testunits/testunits_store.h"
#include "estimation/ucp/ucp.h"
#include "estimation/ucp/ucp_store.h"
#include "register/project_store.h"
#include "schedule/schedule.h"
#include "schedule/schedule_store.h"
#include "tracking/changes_store.h"
#include "tracking/defects_store.h"
#include "tracking/timesheet/timesheet_store.h"
#include "tracking/tracking_store.h"
#include "tracking/wbs/wbs.h"
#include "tracking/wbs/wbs_store.h"

#include <QDate>

#include <algorithm>

namespace samples {
namespace {

// The eight project ids: projectIds() lists each of them, addSamples refuses when any is taken,
// and the adders key their rows by them, apart from the SSU store calls.
const QString kLocId = QStringLiteral("SAMPLE-LOC");
const QString kCocomoId = QStringLiteral("SAMPLE-COCOMO");
const QString kTaskId = QStringLiteral("SAMPLE-TASK");
const QString kObjId = QStringLiteral("SAMPLE-OBJ");
const QString kFpaId = QStringLiteral("SAMPLE-FPA");
const QString kUcpId = QStringLiteral("SAMPLE-UCP");
const QString kSsuId = QStringLiteral("SAMPLE-SSU");
const QString kMk2Id = QStringLiteral("SAMPLE-MK2");

// Saves the header every sample shares apart from id, name and technique; the type set here is the
// one addEffortDistribution asks tracking phases for, and the technique is what addSamples hands
// back for each project.
void addHeader(const QSqlDatabase& db, const QString& id, const QString& name, const QString& tech)
{
    reg::ProjectHeader h;
    h.id = id;
    h.name = name;
    h.type = QStringLiteral("SDP");
    h.incharge = QStringLiteral("Sample Manager");
    h.start = QDate(2026, 1, 5);
    h.end = QDate(2026, 6, 30);
    h.tech = tech;
    reg::ProjectStore(db).save(h);
}

// An order-entry system sized in lines of code, 25 lines a person-day.
void addLoc(const QSqlDatabase& db)
{
    addHeader(db, kLocId, QStringLiteral("Sample Order Entry (LOC)"), QStringLiteral("LOC"));
    // The same lines-per-day value goes to figures() and to both stored figure rows.
    const double locPerDay = 25;
    const QList<loc::Component> components{
        {QStringLiteral("ORDERS"),
         QStringLiteral("Order form"),
         QStringLiteral("Screen"),
         {400, 600, 900}},
        {QStringLiteral("ORDERS"),
         QStringLiteral("Order validation"),
         QStringLiteral("Module"),
         {800, 1200, 2000}},
        {QStringLiteral("BILLING"),
         QStringLiteral("Invoice print"),
         QStringLiteral("Report"),
         {300, 450, 700}},
    };
    loc::LocStore store(db);
    QList<loc::LineCounts> counts;
    // Each component is saved and its three line counts collected, so the figures below rest on
    // exactly the rows stored.
    for (const loc::Component& c : components) {
        store.saveComponent(kLocId, c);
        counts.append(c.counts);
    }
    const loc::Figures f = loc::figures(counts, locPerDay);
    // When figures() yields no effort, 0 is stored and the equivalent FP is derived from that 0.
    const double effort = f.effort.value_or(0);
    const double eq = loc::equivalentFp(effort, loc::kDefaultPdPerFp);
    store.writeComponentFigures(kLocId, effort, locPerDay, loc::kDefaultPdPerFp, eq);
    store.writeProjectFigures(kLocId, locPerDay, loc::kDefaultPdPerFp, eq);
}

// An embedded controller estimated with Intermediate COCOMO, nominal drivers but a
// more complex product.
void addCocomo(const QSqlDatabase& db)
{
    addHeader(db, kCocomoId, QStringLiteral("Sample Pump Controller (COCOMO-I)"),
              QStringLiteral("COCOMO-I"));
    cocomo::Inputs in;
    in.loc = 12000;
    in.mode = cocomo::Mode::SemiDetached;
    // Each driver is rated HIGH when its code is CPLX and NOMINAL otherwise, but only when
    // ratings() offers that word for the driver; otherwise its rating is left empty.
    for (int i = 0; i < cocomo::kDriverCount; ++i) {
        const QStringList offered = cocomo::ratings(cocomo::drivers()[size_t(i)]);
        const bool complex =
            QLatin1String(cocomo::drivers()[size_t(i)].code) == QLatin1String("CPLX");
        const QString wanted = complex ? QStringLiteral("HIGH") : QStringLiteral("NOMINAL");
        in.ratings[size_t(i)] = offered.contains(wanted) ? wanted : QString();
    }
    const double effort = cocomo::effort(in);
    // The record keeps the inputs as set, with the mode stored by name, beside the effort worked
    // out from them.
    cocomo::Record record;
    record.loc = in.loc;
    record.mode = cocomo::modeName(*in.mode);
    record.ratings = in.ratings;
    record.effort = effort;
    cocomo::CocomoStore store(db);
    store.saveRecord(kCocomoId, record);
    // The COCOMO sample uses the LOC module's default person-days per FP.
    const double pdPerFp = loc::kDefaultPdPerFp;
    store.writeProjectFigures(kCocomoId, effort, pdPerFp, cocomo::equivalentFp(effort, pdPerFp));
}

// A small web shop estimated task by task in person-days.
void addTaskBased(const QSqlDatabase& db)
{
    const QString name = QStringLiteral("Sample Web Shop (Task Based)");
    addHeader(db, kTaskId, name, QStringLiteral("Task Based Estimation"));
    struct Row
    {
        const char* module;
        const char* phase;
        const char* task;
        taskbased::Estimates e;
    };
    // Three estimates per task, in the order taskbased::Estimates takes them; each task's average
    // comes from expectedValue on those three.
    const Row rows[] = {
        {"SHOP", "Requirements analysis", "Elicit and document requirements", {3, 5, 9}},
        {"SHOP", "Design", "Define the system architecture", {4, 6, 10}},
        {"SHOP", "Coding", "Code the catalogue pages", {8, 12, 20}},
        {"CHECKOUT", "Testing", "Test the payment flow", {3, 4, 7}},
    };
    taskbased::TaskStore store(db);
    for (const Row& r : rows) {
        taskbased::Task t;
        t.module = QString::fromLatin1(r.module);
        t.phase = QString::fromLatin1(r.phase);
        t.name = QString::fromLatin1(r.task);
        t.estimates = r.e;
        t.average = taskbased::expectedValue(r.e);
        store.saveTask(kTaskId, t);
    }
    // The total is taken from store.efforts, read back after refreshReport, not summed from the
    // rows here.
    store.refreshReport(kTaskId);
    const double total = double(taskbased::figures(store.efforts(kTaskId)).total);
    // 0 is what pdPerFpOrDefault gets as the entered value; whatever it returns feeds both the
    // equivalent FP and the stored figures.
    const double pdPerFp = taskbased::pdPerFpOrDefault(0);
    const double eq = taskbased::equivalentFp(total, pdPerFp);
    store.writeProjectFigures(kTaskId, total, pdPerFp, eq);
}

// A help-desk front end counted in object points, half a person-day per new object
// point with a fifth of the objects reused.
void addObjectPoints(const QSqlDatabase& db)
{
    addHeader(db, kObjId, QStringLiteral("Sample Help Desk (Object Points)"),
              QStringLiteral("Object Points"));
    using objpoints::Complexity;
    using objpoints::ObjectType;
    struct Row
    {
        const char* module;
        const char* name;
        ObjectType type;
        Complexity complexity;
    };
    const Row rows[] = {
        {"TICKETS", "Ticket entry", ObjectType::Screens, Complexity::Medium},
        {"TICKETS", "Ticket search", ObjectType::Screens, Complexity::Low},
        {"TICKETS", "Escalation rules", ObjectType::Components3GL, Complexity::High},
        {"REPORTS", "Open tickets by team", ObjectType::Reports, Complexity::Medium},
        {"REPORTS", "Monthly service levels", ObjectType::Reports, Complexity::High},
    };
    // Reuse is a percentage: 20 is the fifth of the objects the heading speaks of, and it is saved
    // with every object.
    const double reuse = 20;
    const double productivity = 0.5;
    objpoints::ObjStore store(db);
    for (const Row& r : rows) {
        const objpoints::Object object{QString::fromLatin1(r.module), QString::fromLatin1(r.name),
                                       objpoints::typeName(r.type),
                                       objpoints::complexityName(r.complexity)};
        store.saveObject(kObjId, object, reuse);
    }
    objpoints::Inputs in;
    // The counts are read back from the saved objects rather than taken from the rows above.
    in.counts = store.countObjects(kObjId);
    in.reuse = reuse;
    in.productivity = productivity;
    in.unit = objpoints::Unit::PersonDays;
    const objpoints::Figures f = objpoints::figures(in);
    store.writeReport(kObjId, f, productivity);

    estimation::ProjectResults results;
    // Effort::in converts the effort from f.unit; a missing effort is stored as 0.
    results.effort = estimation::Effort::in(f.effort.value_or(0), f.unit);
    results.perDaysPerFp = objpoints::kDefaultPerDaysFp;
    results.equivalentFp = objpoints::storedEquivalentFp(f.equivalentFp);
    estimation::writeProjectResults(db, kObjId, results);
}

// A library loan system counted in function points, every characteristic of average
// influence, half a person-day per function point.
void addFunctionPoints(const QSqlDatabase& db)
{
    addHeader(db, kFpaId, QStringLiteral("Sample Library Loans (Function Points)"),
              QStringLiteral("Function Points"));
    using fpa::ComponentType;
    struct Row
    {
        const char* module;
        const char* name;
        ComponentType type;
        int ftrs;
        int dets;
    };
    const Row rows[] = {
        {"LOANS", "Lend a book", ComponentType::ExternalInput, 2, 8},
        {"LOANS", "Return a book", ComponentType::ExternalInput, 1, 4},
        {"LOANS", "Overdue notice", ComponentType::ExternalOutput, 2, 10},
        {"LOANS", "Member loans", ComponentType::ExternalQuery, 2, 6},
        {"CATALOGUE", "Book", ComponentType::InternalLogicalFile, 2, 15},
        {"CATALOGUE", "Member", ComponentType::InternalLogicalFile, 1, 12},
        {"CATALOGUE", "Publisher feed", ComponentType::ExternalInterfaceFile, 1, 9},
    };
    fpa::FpaStore store(db);
    for (const Row& r : rows) {
        fpa::Component c;
        c.module = QString::fromLatin1(r.module);
        c.name = QString::fromLatin1(r.name);
        c.type = fpa::typeName(r.type);
        // Complexity is not typed in: classify_component derives it from the type and the ftrs and
        // dets counts, and the store keeps its name.
        c.complexity = fpa::complexityName(fpa::classify_component(r.type, r.ftrs, r.dets));
        c.ftrs = r.ftrs;
        c.dets = r.dets;
        store.saveComponent(kFpaId, c);
    }
    // Every entry of fpa::kGscs gets the rating 3; ratings() reads them back for the figures.
    for (int gsc = 0; gsc < int(fpa::kGscs.size()); ++gsc)
        store.saveRating(kFpaId, gsc, 3);
    // Figures come from the counts and ratings as stored, with 0.5 as productivity in person-days.
    const fpa::Figures f = fpa::figures(store.countComponents(kFpaId), store.ratings(kFpaId), 0.5,
                                        fpa::Unit::PersonDays);
    // The project's result row and the report row are written from the same figures.
    store.writeProjectResults(kFpaId, f);
    store.writeReport(kFpaId, f);
}

// A clinic appointment system in use case points: every factor rated 3, the factor
// table's weights, 20 person-hours per use case point.
void addUseCasePoints(const QSqlDatabase& db)
{
    addHeader(db, kUcpId, QStringLiteral("Sample Clinic Appointments (Use Case Points)"),
              QStringLiteral("Use Case Points"));
    const double productivity = 20;
    ucp::UcpStore store(db);
    // Both rating arrays start zeroed and are then filled with 3, one rating per factor.
    std::array<int, ucp::kTechnicalFactorCount> technical{};
    technical.fill(3);
    std::array<int, ucp::kEnvironmentalFactorCount> environmental{};
    environmental.fill(3);
    store.saveTechnicalRatings(kUcpId, technical);
    store.saveEnvironmentalRatings(kUcpId, environmental);
    // A stored factor table supplies the weights; without one the default weights are used for
    // both factor kinds.
    const std::optional<ucp::FactorTable> table = store.factorTable();
    const ucp::FactorFigures factors = ucp::factorFigures(
        table ? table->technicalWeights : ucp::defaultTechnicalWeights(), technical,
        table ? table->environmentalWeights : ucp::defaultEnvironmentalWeights(), environmental);

    // The three numbers after each complexity are kept as ucp::StoredUseCase takes them; the
    // figures use the totals read back from these rows.
    const ucp::StoredUseCase useCases[] = {
        {QStringLiteral("BOOKING"), QStringLiteral("Book an appointment"),
         ucp::complexityName(ucp::Complexity::Average), 1, 1, 0},
        {QStringLiteral("BOOKING"), QStringLiteral("Cancel an appointment"),
         ucp::complexityName(ucp::Complexity::Simple), 1, 0, 0},
        {QStringLiteral("ROSTER"), QStringLiteral("Plan the doctors' week"),
         ucp::complexityName(ucp::Complexity::Complex), 0, 1, 1},
    };
    for (const ucp::StoredUseCase& u : useCases)
        store.saveUseCase(kUcpId, u, productivity);
    const ucp::Figures f =
        ucp::figures(store.totals(kUcpId), factors.tcf, factors.ecf, productivity);
    // A missing effort becomes 0 from here on.
    const double effort = f.effort.value_or(0);
    store.writeSummary(kUcpId, {f, factors.tcf, factors.ecf, productivity, effort,
                                estimation::EffortUnit::PersonHours});
    // The saved effort is rounded to two decimals in hours before it goes to the summary figures
    // and project figures, while writeSummary above and the equivalent FP below use the unrounded
    // value.
    const estimation::Effort saved = estimation::Effort::hours(base::roundHalfEven(effort, 2));
    store.saveSummaryFigures(kUcpId, productivity, saved, factors.tcf, factors.ecf);
    const double pdPerFp = 0.66;
    store.writeProjectFigures(
        kUcpId, saved, pdPerFp,
        ucp::equivalentFp(effort, ucp::Unit::PersonHours, pdPerFp).value_or(0));
}

// A payroll interface in software size units (kept by project name), with the
// default phases and productivities in person-hours per unit.
void addSoftwareSizeUnits(const QSqlDatabase& db)
{
    // SsuStore keys every row by this name, not by kSsuId, so the header and the store calls must
    // use the same string.
    const QString name = QStringLiteral("Sample Payroll Interface (SSU)");
    addHeader(db, kSsuId, name, QStringLiteral("SSU"));
    // natures() is indexed by position; value() yields an empty string where the list is shorter,
    // so a short list stores an empty nature.
    const QStringList natures = ssu::natures();
    const QList<ssu::ProcessElement> pes{
        {QStringLiteral("IMPORT"),
         QStringLiteral("Read the time records"),
         natures.value(1),
         {12, 3, 1}},
        {QStringLiteral("IMPORT"), QStringLiteral("Match employees"), natures.value(0), {8, 4, 2}},
        {QStringLiteral("EXPORT"),
         QStringLiteral("Write the payroll file"),
         natures.value(2),
         {15, 2, 1}},
    };
    ssu::SsuStore store(db);
    for (const ssu::ProcessElement& pe : pes)
        store.savePe(name, pe);
    const ssu::Weights weights;
    // Size comes from the elements read back from the store, weighed with default-constructed
    // ssu::Weights; the same weights go into the summary.
    const double size = ssu::projectSize(store.processElements(name), weights);
    const QString unit = ssu::kHoursPerSsu;
    const QStringList productivities = ssu::defaultProductivities();
    std::array<double, ssu::kPhases> perPhase{};
    for (int i = 0; i < ssu::kPhases; ++i)
        perPhase[size_t(i)] = base::val(productivities.value(i));
    // The default person-days per FP is looked up for the hours-per-unit time unit used
    // throughout.
    const double pdPerFp = base::val(ssu::defaultPdPerFp(unit));
    const ssu::Efforts efforts = ssu::phaseEfforts(size, perPhase, unit, pdPerFp);

    ssu::Summary summary;
    summary.size = size;
    summary.phaseNames = ssu::defaultPhaseNames();
    summary.productivities = productivities;
    summary.timeUnit = unit;
    // The summary holds text: the total and the two weights are formatted with the base helpers.
    summary.totalEffort = base::plainText(efforts.total);
    summary.adeWeight = base::singleAsShown(weights.ade);
    summary.cdeWeight = base::singleAsShown(weights.cde);
    store.saveSummary(name, summary);
    // Project results get the person-days per FP, the equivalent FP, the size and the total effort
    // as totalEffort gives it for the unit.
    store.writeProjectResults(
        name, {pdPerFp, efforts.equivalentFp, size, ssu::totalEffort(efforts.total, unit)});
}

// A room booking service in Mk II function points: every technical complexity
// adjustment rated 2, a fifth of a person-day per function point.
void addMk2(const QSqlDatabase& db)
{
    addHeader(db, kMk2Id, QStringLiteral("Sample Room Booking (FPAII)"), QStringLiteral("FPAII"));
    struct Row
    {
        const char* name;
        long long inputDets;
        long long outputDets;
        std::initializer_list<const char*> entities;
    };
    const Row rows[] = {
        {"Book a room", 6, 3, {"Room", "Booking", "Member"}},
        {"Cancel a booking", 2, 2, {"Booking"}},
        {"List free rooms", 3, 12, {"Room", "Booking"}},
    };
    mk2::Mk2Store store(db);
    for (const Row& r : rows) {
        mk2::LogicalTransaction t;
        t.name = QString::fromLatin1(r.name);
        t.inputDets = r.inputDets;
        t.outputDets = r.outputDets;
        // Each entity name fills the next etrs slot, in the order given; no row here names more
        // than three.
        size_t slot = 0;
        for (const char* entity : r.entities)
            t.etrs[slot++] = QString::fromLatin1(entity);
        store.saveTransaction(kMk2Id, t);
        // The report rows are rebuilt after each transaction and once more at the end, so the last
        // rebuild follows the ratings and the results.
        mk2::fillfpa2rep(db, kMk2Id);
    }
    mk2::Ratings ratings{};
    ratings.fill(2);
    // The ratings are saved and also passed straight to screenTcaf, so the factor does not depend
    // on reading them back.
    store.saveRatings(kMk2Id, ratings);

    const double productivity = 0.2;
    // EffortRounding::Saved picks how the effort is rounded; shown.effort then feeds both the
    // stored effort and the equivalent FP unchanged.
    const mk2::Summary shown = mk2::summary(store.inputs(kMk2Id).totals, mk2::screenTcaf(ratings),
                                            productivity, mk2::EffortRounding::Saved);
    estimation::ProjectResults results;
    results.effort = estimation::Effort::days(shown.effort);
    results.productivity = productivity;
    results.perDaysPerFp = mk2::kDefaultPerDaysPerFp;
    // As the screen shows them once the productivity is entered.
    results.equivalentFp = estimation::equivalentFp(shown.effort, estimation::Unit::PersonDays,
                                                    mk2::kDefaultPerDaysPerFp);
    estimation::writeProjectResults(db, kMk2Id, results);
    mk2::fillfpa2rep(db, kMk2Id);
}

// The web shop's effort spread equally over the phases of its project type, as the
// effort distribution screen first proposes and saves it.
void addEffortDistribution(const QSqlDatabase& db)
{
    // Reads the task sample's effort in person-days, so addTaskBased must run first; 0 when none
    // is found.
    const double effort = estimation::effortInPersonDays(db, kTaskId).value_or(0);
    // The phases are those tracking holds for the SDP type that addHeader gives every sample.
    const QStringList phases = tracking::TrackingStore(db).phases(QStringLiteral("SDP"));
    effdist::EffDistStore(db).replace(kTaskId, effdist::equalSplit(phases, effort));
}

// The web shop's costing: a person-day rate and three other cost lines, saved and
// then printed (which writes the cost report row).
void addCosting(const QSqlDatabase& db)
{
    // Lines start value-initialized; only the first three are filled, each with three text fields.
    cost::Lines lines{};
    lines[0] = {QStringLiteral("Web server licence"), QStringLiteral("1"), QStringLiteral("1200")};
    lines[1] = {QStringLiteral("Test devices"), QStringLiteral("3"), QStringLiteral("450")};
    lines[2] = {QStringLiteral("Payment gateway set-up"), QStringLiteral("1"),
                QStringLiteral("300")};
    cost::CostStore store(db);
    // The person-day rate goes in as the text 400; toSave builds the stored costing from it and
    // the lines.
    store.saveCosting(kTaskId, cost::toSave(QStringLiteral("400"), lines));
    const double effort = estimation::effortInPersonDays(db, kTaskId).value_or(0);
    // The report row is written from the costing as read back, and only when it reads back; effort
    // comes from the task sample.
    if (const std::optional<cost::StoredCosting> costing = store.costing(kTaskId))
        store.writeReportRow(kTaskId, cost::reportRow(*costing, effort));
}

// The web shop's schedule: the default split of its effort over the phases, two
// analysts and three programmers from the project's start.
void addSchedule(const QSqlDatabase& db)
{
    // A negative effort is clamped to 0 before it is split.
    const double effort = std::max(0.0, estimation::effortInPersonDays(db, kTaskId).value_or(0));
    // The same per-phase split is saved alone and again within the schedule, together with its
    // total.
    const schedule::Efforts efforts = schedule::defaultEfforts(effort);
    schedule::ScheduleStore store(db);
    store.savePhaseEfforts(kTaskId, efforts);
    store.saveSchedule(kTaskId, {QDate(2026, 1, 5), efforts, 2, 3, schedule::totalEffort(efforts)});
}

// Test units of the function point sample: its size as the estimation-data refresh
// stages it, the reference weights of an application type and a language (or 1 when
// the lists are empty), the default tests and 5 test units a person-day.
void addTestUnits(const QSqlDatabase& db)
{
    // Without the Function Points technique no test units are added; with it, its name is stored
    // as the record's technique.
    const estimation::Technique* technique =
        estimation::findTechnique(QStringLiteral("Function Points"));
    if (!technique)
        return;
    // The size is the function point sample's stored size, 0 when there are no figures or no size;
    // addSamples runs this after addFunctionPoints.
    const double size =
        estimation::projectFigures(db, kFpaId).value_or(estimation::Figures{}).size.value_or(0);

    testunits::TestUnitsStore store(db);
    // value(0) gives an empty string on an empty list, and an empty name takes weight 1 without a
    // lookup; a name with no stored weight also takes 1.
    const QString application = store.applicationTypes().value(0);
    const QString language = store.languages().value(0);
    const double applicationWeight =
        application.isEmpty() ? 1 : store.applicationWeight(application).value_or(1).toDouble();
    const double languageWeight =
        language.isEmpty() ? 1 : store.languageWeight(language).value_or(1).toDouble();
    QList<testunits::TestRow> tests;
    // A stored default test with a null weight keeps an empty weight string.
    for (const testunits::DefaultTest& t : store.defaultTests())
        tests.append({t.name, t.weight.isNull() ? QString() : t.weight.toString()});
    // When the store has no default tests, these four are used instead.
    if (tests.isEmpty())
        tests = {{QStringLiteral("Unit Testing"), QStringLiteral("0.5")},
                 {QStringLiteral("Integration Testing"), QStringLiteral("0.3")},
                 {QStringLiteral("System Testing"), QStringLiteral("0.4")},
                 {QStringLiteral("Acceptance Testing"), QStringLiteral("0.2")}};

    testunits::Inputs in;
    in.weights = testunits::rowWeights(tests);
    // The calculation takes floats, so the doubles are narrowed here and the results widened back
    // into the record.
    in.applicationWeight = float(applicationWeight);
    in.languageWeight = float(languageWeight);
    in.size = float(size);
    in.conversionFactor = 1;
    in.productivity = float(testunits::kDefaultProductivity);
    const testunits::Figures f = testunits::recalculate(in);

    testunits::Record r;
    r.size = size;
    r.tech = technique->name;
    r.aptype = application;
    r.apwt = applicationWeight;
    r.lang = language;
    r.langwt = languageWeight;
    r.convfactor = double(f.conversionFactor);
    r.vaf = f.composite;
    r.tstpts = base::singleAsShown(f.stuSize);
    // At most kSlots tests are copied; any beyond that count are left out of the record.
    for (int i = 0; i < testunits::kSlots && i < tests.size(); ++i) {
        r.names[size_t(i)] = tests[i].name;
        r.weights[size_t(i)] = base::val(tests[i].weight);
    }
    r.toolswt = 0.0;
    r.productivity = testunits::kDefaultProductivity;
    r.effort = f.effort;
    store.save(kFpaId, r);
}

// The web shop under way: its work breakdown, two defects found in testing and two
// change requests from the customer.
void addTracking(const QSqlDatabase& db)
{
    const QString id = kTaskId;
    struct ElementRow
    {
        const char* module;
        const char* component;
        const char* type;
        double size;
        double effort;
        const char* phase;
        const char* task;
    };
    // The phases and tasks named here are ones addTaskBased saved; two elements share the
    // catalogue coding task.
    const ElementRow elements[] = {
        {"SHOP", "Catalogue pages", "Form", 12, 8, "Coding", "Code the catalogue pages"},
        {"SHOP", "Product search", "Program", 6, 4, "Coding", "Code the catalogue pages"},
        {"CHECKOUT", "Payment flow", "Program", 8, 6, "Testing", "Test the payment flow"},
    };
    wbs::WbsStore wbsStore(db);
    for (const ElementRow& r : elements) {
        wbs::Element e;
        e.module = QString::fromLatin1(r.module);
        e.component = QString::fromLatin1(r.component);
        e.type = QString::fromLatin1(r.type);
        e.attribute = QStringLiteral("New");
        e.size = r.size;
        e.effort = r.effort;
        e.phase = QString::fromLatin1(r.phase);
        e.task = QString::fromLatin1(r.task);
        e.review = true;
        e.unitTesting = true;
        // Integration is set for CHECKOUT elements only, while review and unit testing are set for
        // all.
        e.integration = qstrcmp(r.module, "CHECKOUT") == 0;
        wbsStore.save(id, e);
        // The New attribute is added to the attribute list only the first time an element uses it.
        if (!wbsStore.hasAttribute(e.attribute))
            wbsStore.addAttribute(e.attribute);
    }

    tracking::DefectStore defects(db);
    // Both defects are logged against the testing task by the same tester, two days apart.
    defects.add(id, {QStringLiteral("SHOP"), QStringLiteral("Product search"),
                     QStringLiteral("Functional"),
                     QStringLiteral("Searching for a word with an accent finds nothing."),
                     QStringLiteral("Testing"), QStringLiteral("Test the payment flow"),
                     QStringLiteral("Sample Tester"), QDate(2026, 3, 2)});
    defects.add(id, {QStringLiteral("CHECKOUT"), QStringLiteral("Payment flow"),
                     QStringLiteral("Functional"),
                     QStringLiteral("A declined card leaves the basket locked."),
                     QStringLiteral("Testing"), QStringLiteral("Test the payment flow"),
                     QStringLiteral("Sample Tester"), QDate(2026, 3, 4)});

    tracking::ChangeStore changes(db);
    changes.add(id, {QStringLiteral("CR-1"), QStringLiteral("SHOP"),
                     QStringLiteral("Show delivery times on the product pages."),
                     QStringLiteral("Sample Customer"), QDate(2026, 2, 16),
                     QStringLiteral("Enhancement")});
    changes.add(id, {QStringLiteral("CR-2"), QStringLiteral("CHECKOUT"),
                     QStringLiteral("Accept gift vouchers at checkout."),
                     QStringLiteral("Sample Customer"), QDate(2026, 2, 23),
                     QStringLiteral("New requirement")});

    // Two days of time recorded by the one local user (employee 0), on days that hold
    // none yet: a user's own timesheet is never replaced.
    timesheet::TimesheetStore sheets(db);
    // Builds one period for the task sample; the hours are passed in, not worked out from the
    // times, and match them: 13:00 to 17:30 is 4.5.
    const auto period = [&](const char* module, const char* component, const char* phase,
                            const char* task, const char* from, const char* to, double hours) {
        return timesheet::NewPeriod{id,
                                    QString::fromLatin1(module),
                                    QString::fromLatin1(component),
                                    QString::fromLatin1(phase),
                                    QString::fromLatin1(task),
                                    QString::fromLatin1(from),
                                    QString::fromLatin1(to),
                                    hours};
    };
    // The first sample day gets 7.5 hours over two periods and the last gets 4.
    const QList<QPair<QDate, QList<timesheet::NewPeriod>>> days{
        {timesheetSampleDays().first(),
         {period("SHOP", "Catalogue pages", "Coding", "Code the catalogue pages", "09:00", "12:00",
                 3),
          period("SHOP", "Product search", "Coding", "Code the catalogue pages", "13:00", "17:30",
                 4.5)}},
        {timesheetSampleDays().last(),
         {period("CHECKOUT", "Payment flow", "Testing", "Test the payment flow", "09:00", "13:00",
                 4)}},
    };
    // The whole day is skipped when day() returns any entry for employee 0, even if these periods
    // are not among them.
    for (const auto& [date, periods] : days)
        if (sheets.day(0, date).isEmpty())
            sheets.replaceDay(0, date, periods);
}

} // namespace

// addTracking records time on the first and the last of these days, so the list must hold at least
// one.
QList<QDate> timesheetSampleDays()
{
    return {QDate(2026, 3, 2), QDate(2026, 3, 3)};
}

// This order governs the duplicate check and the projects handed back, not the order the adders
// run in.
QStringList projectIds()
{
    return {kFpaId, kObjId, kUcpId, kTaskId, kLocId, kCocomoId, kSsuId, kMk2Id};
}

// Returns false with nothing added when any sample exists; error and added may be null and are
// written only when given.
bool addSamples(const QSqlDatabase& main, QString* error, QList<Project>* added)
{
    // All the adders write inside this one transaction; commit is reached only after every adder
    // and the read-back have returned.
    data::Transaction transaction(main);
    QStringList taken;
    for (const QString& id : projectIds()) {
        // Each id is counted on its own so the message can name every one already present.
        if (data::scalar(main,
                         QStringLiteral("SELECT COUNT(*) FROM project WHERE foc_sz_project_id = ?"),
                         {id})
                .toInt() > 0)
            taken.append(id);
    }
    if (!taken.isEmpty()) {
        if (error)
            *error = QStringLiteral("the sample projects are already there (%1); nothing was added")
                         .arg(taken.join(QStringLiteral(", ")));
        return false;
    }
    // Order matters: addTestUnits reads the function point sample's size, and the effort
    // distribution, costing and schedule read the task sample's effort, so those come after
    // addFunctionPoints and addTaskBased.
    addFunctionPoints(main);
    addUseCasePoints(main);
    addLoc(main);
    addCocomo(main);
    addSoftwareSizeUnits(main);
    addMk2(main);
    addTaskBased(main);
    addObjectPoints(main);
    addTracking(main);
    addEffortDistribution(main);
    addCosting(main);
    addSchedule(main);
    addTestUnits(main);
    QList<Project> stored;
    // The headers are read back rather than built from the constants, so added holds what the
    // store returned; an id that does not read back is left out.
    const reg::ProjectStore store(main);
    for (const QString& id : projectIds())
        if (const std::optional<reg::ProjectHeader> header = store.byId(id))
            stored.append({header->id, header->name, header->tech});
    transaction.commit();
    // added is filled only after the commit has been made.
    if (added)
        *added = stored;
    return true;
}

} // namespace samples
