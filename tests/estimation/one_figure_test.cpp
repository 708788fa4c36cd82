// One project, one figure: every sample estimate shows the same effort in person-days
// on its technique screen (converted from the unit that screen shows), through the one
// reader, in the staged estimation data of the summary, and on every screen that
// follows the techniques. An object points project whose unit was never saved (the
// screen's default of 10 person hours per object point) is added through its screen.
#include "app/features.h"
#include "base/numbers.h"
#include "data/query.h"
#include "estimation/common/effort.h"
#include "estimation/cost/cost_feature.h"
#include "estimation/effdist/effdist_feature.h"
#include "estimation/isbsg/isbsg_feature.h"
#include "estimation/objpoints/objpoints_technique.h"
#include "estimation/refresh.h"
#include "estimation/ssu/ssu.h"
#include "estimation/stored_results.h"
#include "estimation/technique.h"
#include "estimation/testunits/testunits_feature.h"
#include "kit/screen_registry.h"
#include "samples/samples.h"
#include "schedule/schedule_feature.h"
#include "support/screen_test.h"
#include "tracking/orgmetrics/orgmetrics_feature.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using estimation::Effort;

// This id is not among samples::projectIds, so projects() appends it; the name is what handOver
// and the organisational metrics list match by.
const QString kHoursProject = QStringLiteral("SAMPLE-OBJ-PH");
const QString kHoursName = QStringLiteral("Help Desk Hours (Object Points)");

// How a technique screen shows its effort: the box, and the unit it is in.
struct EffortShown
{
    // Compared exactly with the project's technique text in onTechniqueScreen; each project needs
    // a matching entry or that method throws.
    const char* technique;
    const char* box;
    // Gets the box's number and the open screen, so a converter can read the unit the screen
    // currently selects.
    std::function<Effort(double value, QWidget* screen)> effort;
};

QString comboText(QWidget* screen, const char* name)
{
    // Reads the selection as it stands after the screen has loaded the handed-over project.
    return testing_support::child<QComboBox>(screen, QLatin1String(name))->currentText();
}

// "PH per ..." is person hours; a list with nothing chosen counts in hours too, as
// those screens do.
Effort fromProductivityList(double value, QWidget* screen)
{
    // Any other non-empty text, for example a person-days option, counts as days.
    const QString unit = comboText(screen, "cmb_productivity");
    return unit.isEmpty() || unit.startsWith(QLatin1String("PH")) ? Effort::hours(value)
                                                                  : Effort::days(value);
}

const EffortShown kShown[] = {
    {"Function Points", "Txt_Per_Days", fromProductivityList},
    {"FPAII", "txt_effort", fromProductivityList},
    {"Object Points", "Txt_Est_Eff_Pm", fromProductivityList},
    {"Use Case Points", "Txt_UAW8", fromProductivityList},
    {"SSU", "txt_totpd",
     [](double value, QWidget* screen) {
         // The SSU screen's own conversion is reused with its time-unit text, so this test
         // converts exactly as that screen does.
         return ssu::totalEffort(value, comboText(screen, "cmb_time_unit"));
     }},
    {"LOC", "txt_pd", [](double value, QWidget*) { return Effort::days(value); }},
    {"Task Based Estimation", "txt_totpd",
     [](double value, QWidget*) { return Effort::days(value); }},
    {"COCOMO-I", "txt_co_eff", [](double value, QWidget*) { return Effort::months(value); }},
};

class OneFigureTest : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        // Screens are found through m_registry, so features must be registered before any
        // openScreen.
        app::registerFeatures(m_registry);
        QString error;
        // On failure addSamples fills error, which is printed with the assertion.
        ASSERT_TRUE(samples::addSamples(db(), &error)) << error.toStdString();
        addHoursObjectPoints();
        // Any message raised by a screen during setup, such as a failed save, fails every test.
        ASSERT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    }

    QWidget* openScreen(const QString& id)
    {
        // Only one screen is open at a time, so child lookups cannot pick a widget from an earlier
        // screen.
        closeScreens();
        const kit::ScreenRegistry::Entry* entry = m_registry.find(id);
        if (!entry)
            throw std::runtime_error("no screen " + id.toStdString());
        QWidget* screen = entry->create(m_t.context());
        show(screen);
        return screen;
    }
    void closeScreens()
    {
        for (QMdiSubWindow* w : m_area.subWindowList())
            delete w;
        m_screen = nullptr;
    }

    // Seven Low screens stored, the eighth entered on the screen: the screen counts
    // in its default unit, 10 person hours per object point, and stages 80 person
    // hours (10 person-days). The project is never saved.
    void addHoursObjectPoints()
    {
        // The null last value leaves that column empty, so the Object Points screen falls back to
        // its default unit.
        addProject(kHoursProject, kHoursName, QStringLiteral("Object Points"), QVariant());
        // 7 stored plus 1 entered Low screens: 8 × 1 = 8 object points; 8 × 10 PH = 80 PH; 80 / 8
        // = 10 PD.
        for (int i = 1; i <= 7; ++i)
            data::exec(db(),
                       "INSERT INTO tocsz_obj (foc_sz_prj_id, foc_sz_obj_type, foc_sz_obj_module, "
                       "foc_sz_obj_name, foc_sz_complexity, foc_sz_reuse) VALUES "
                       "(?, 'Screens', 'DESK', ?, 'Low', 0)",
                       {kHoursProject, QStringLiteral("Screen %1").arg(i)});
        // The hand-over must be set before the screen is created, since the screen reads it to
        // load its project.
        m_t.context().handOver = {kHoursName, kHoursProject, QStringLiteral("Object Points")};
        openScreen(objpoints::kScreenId);
        child<QComboBox>("cmb_module")->setEditText(QStringLiteral("DESK"));
        child<QLineEdit>("Txt_Obj_Name")->setText(QStringLiteral("Screen 8"));
        auto* types = child<QComboBox>("Cbo_Obj_Type");
        // findText returns -1 if the text is absent, which would leave the list with no selection.
        types->setCurrentIndex(types->findText(QStringLiteral("Screens")));
        auto* complexities = child<QComboBox>("Cbo_Complexity");
        complexities->setCurrentIndex(complexities->findText(QStringLiteral("Low")));
        click(QStringLiteral("Cmd_OSave"));
        closeScreens();
    }

    struct Project
    {
        QString id;
        QString name;
        QString tech;
    };
    // Projects with no row in project are dropped, so the size assertion in the test catches a
    // sample that failed to load.
    QList<Project> projects()
    {
        QList<Project> out;
        QStringList ids = samples::projectIds();
        ids << kHoursProject;
        for (const QString& id : ids) {
            QSqlQuery q = data::exec(db(),
                                     "SELECT foc_sz_project_name, foc_et_est_tech FROM project "
                                     "WHERE foc_sz_project_id = ?",
                                     {id});
            if (q.next())
                out << Project{id, q.value(0).toString(), q.value(1).toString()};
        }
        return out;
    }

    // The effort its technique screen shows, in person-days to 2 decimals.
    double onTechniqueScreen(const Project& p)
    {
        // The technique text stored on the project picks the screen to open.
        const estimation::Technique* technique = estimation::findTechnique(p.tech);
        if (!technique)
            throw std::runtime_error("no technique " + p.tech.toStdString());
        m_t.context().handOver = {p.name, p.id, p.tech};
        QWidget* screen = openScreen(technique->screen);
        // The box text is parsed with base::val, converted through the entry's unit, then rounded
        // to person-days by stagedDays, as the staged data is.
        for (const EffortShown& shown : kShown)
            if (p.tech == QLatin1String(shown.technique))
                return estimation::stagedDays(shown.effort(
                    base::val(child<QLineEdit>(QLatin1String(shown.box))->text()), screen));
        throw std::runtime_error("no effort box for " + p.tech.toStdString());
    }

    // Chooses the project in a screen's project list, as the user does.
    void choose(const char* list, const Project& p)
    {
        auto* box = child<QComboBox>(QLatin1String(list));
        // Lists holding ids in their item data are matched by id; others fall back to the visible
        // name.
        int index = box->findData(p.id);
        if (index < 0)
            index = box->findText(p.name);
        if (index < 0)
            throw std::runtime_error("no entry for " + p.id.toStdString() + " in " + list);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so it is emitted by hand to make the screen
        // load the chosen project.
        Q_EMIT box->activated(index);
    }
    double number(const char* box)
    {
        return base::val(child<QLineEdit>(QLatin1String(box))->text());
    }

    kit::ScreenRegistry m_registry;
};

TEST_F(OneFigureTest, EveryScreenShowsTheSameEffortInPersonDays)
{
    const QList<Project> all = projects();
    // Every sample project plus the hours project must be present.
    ASSERT_EQ(all.size(), samples::projectIds().size() + 1);

    // Technique screens first: opening one may stage its figures anew.
    QHash<QString, double> days;
    for (const Project& p : all)
        days.insert(p.id, onTechniqueScreen(p));
    closeScreens();
    // 80 person hours at 8 hours per day give 10 person-days.
    EXPECT_DOUBLE_EQ(days.value(kHoursProject), 10) << "80 PH are 10 PD";

    data::AccessClass report(m_t.context());
    report.Conopen();
    // The summary table is rebuilt only after every technique screen has staged its figures;
    // running it earlier would miss them.
    estimation::refreshEstimationData(db(), report.acn());
    for (const Project& p : all) {
        SCOPED_TRACE(p.id.toStdString() + " " + p.tech.toStdString());
        const double pd = days.value(p.id);
        EXPECT_GT(pd, 0);
        // value_or(-1) makes a missing figure fail, since every pd was checked to be above 0.
        EXPECT_DOUBLE_EQ(estimation::effortInPersonDays(db(), p.id).value_or(-1), pd) << "reader";
        EXPECT_DOUBLE_EQ(data::scalar(report.acn(),
                                      "SELECT focsz_pd FROM report_estimationdata WHERE "
                                      "focsz_prjid = ?",
                                      {p.id})
                             .toDouble(),
                         pd)
            << "estimation summary";
    }

    openScreen(cost::kScreenId);
    for (const Project& p : all) {
        choose("cmb_proj_name", p);
        EXPECT_DOUBLE_EQ(number("txt_pd"), days.value(p.id)) << "cost " << p.id.toStdString();
    }
    openScreen(schedule::kScreenId);
    for (const Project& p : all) {
        choose("cmb_proj_name", p);
        EXPECT_DOUBLE_EQ(number("txt_pd"), days.value(p.id)) << "schedule " << p.id.toStdString();
    }
    openScreen(effdist::kScreenId);
    for (const Project& p : all) {
        choose("cmb_prjname", p);
        EXPECT_DOUBLE_EQ(number("txt_effort"), days.value(p.id))
            << "effort distribution " << p.id.toStdString();
    }
    openScreen(isbsg::kScreenId);
    for (const Project& p : all) {
        // Only Function Points projects are checked on this screen.
        if (p.tech != QLatin1String("Function Points"))
            continue;
        choose("cmb_project", p);
        // ISBSG compares in person-months: the same figure, converted.
        EXPECT_DOUBLE_EQ(number("txt_own"),
                         estimation::round2(days.value(p.id) / estimation::personMonthsToDays(1)))
            << "isbsg " << p.id.toStdString();
    }
    openScreen(testunits::kScreenId);
    for (const Project& p : all) {
        // Projects with no size figure are skipped, as there is nothing to compare.
        const std::optional<double> size = estimation::projectFigures(db(), p.id)->size;
        if (!size)
            continue;
        choose("cmb_prjname", p);
        EXPECT_DOUBLE_EQ(number("txt_size"), *size) << "test units " << p.id.toStdString();
    }
    openScreen(orgmetrics::kScreenId);
    // Index 2 is the third tab, where the effort list is read.
    child<QTabWidget>("SSTab1")->setCurrentIndex(2);
    auto* list = child<QTreeWidget>("lsw_effort");
    QHash<QString, double> estimated;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        estimated.insert(list->topLevelItem(i)->text(1), base::val(list->topLevelItem(i)->text(2)));
    for (const Project& p : all)
        EXPECT_DOUBLE_EQ(estimated.value(p.name, -1), days.value(p.id))
            << "organisational metrics " << p.id.toStdString();
    closeScreens();
}

} // namespace
