/*
 * Lets the user pick a function point project and fills the size and team boxes from its stored
 * record or from its count. The eight benchmark efforts are recomputed into the list and the chart
 * whenever the project changes, a changed size is confirmed or the recalculate button is pressed.
 * calculate() is the only method that writes m_efforts, so the list, the chart and a printed
 * record share its figures. Printing saves the boxes and those efforts as the project's record,
 * and then the report viewer takes the input frame's place until exit swaps them back. When
 * guarded reports a failed database call, the method returns before changing the screen.
 */
#include "estimation/isbsg/isbsg_screen.h"

#include "base/numbers.h"
#include "estimation/isbsg/effort_chart.h"
#include "estimation/isbsg/isbsg_store.h"
#include "estimation/stored_results.h"
#include "estimation/technique.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "reports/report_viewer.h"
#include "ui_isbsg_screen.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace isbsg {
namespace {

const QString kReportRequest = QStringLiteral("ISBSG Metrics");
const QString kOwnEstimate = QStringLiteral("This project's estimate");
// Bars of the benchmark and of the project's own estimate.
const QColor kBenchmarkColour(0x3b, 0x6e, 0xa8);
const QColor kOwnColour(0xd9, 0x82, 0x2b);

QString sizeText(double size)
{
    return base::plainText(size);
}

} // namespace

IsbsgScreen::IsbsgScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_isbsg>())
{
    m_ui->setupUi(this);
    setUpControls();
    setUpChart();
    openConnection();
    fillProjects();
    kit::setlbls(m_context, this, QStringLiteral("isbsg"));
}

IsbsgScreen::~IsbsgScreen() = default;

void IsbsgScreen::setUpControls()
{
    kit::attachSinglePointFilter(m_ui->txt_wt);
    kit::limitTyping(m_ui->txt_wt, 5);
    kit::selectAllOnFocus(m_ui->txt_wt);
    // The text and its value as the box gets the focus are the baseline that sizeLeft compares
    // against when the box is left.
    kit::onEnter(m_ui->txt_wt, [this] {
        m_rememberedText = m_ui->txt_wt->text();
        m_rememberedSize = base::val(m_rememberedText);
    });
    kit::attachKeyFilter(m_ui->txt_team, kit::filter_digits);
    kit::limitTyping(m_ui->txt_team, 3);
    m_ui->matlist1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The report takes the place of the inputs until "Exit".
    m_report = new reports::ReportViewer(m_context, reports::ReportViewer::Kind::Estimation, this);
    m_report->setObjectName(QStringLiteral("RptView"));
    m_report->hide();
    m_ui->lay_main->addWidget(m_report, 1);

    // Connected before fillProjects runs, so the first project it selects is loaded through
    // selectProject.
    connect(m_ui->cmb_project, &QComboBox::currentIndexChanged, this, &IsbsgScreen::selectProject);
    connect(m_ui->savematl, &QPushButton::clicked, this, &IsbsgScreen::recalculateClicked);
    connect(m_ui->cmd_rep, &QPushButton::clicked, this, &IsbsgScreen::printReport);
    connect(m_ui->cmdrepexit, &QPushButton::clicked, this, &IsbsgScreen::exitReport);
    kit::onLeave(m_ui->txt_wt, [this] { sizeLeft(); });
    kit::setDefaultButton(this, m_ui->savematl);
}

void IsbsgScreen::setUpChart()
{
    m_chart = new EffortChart(m_ui->chartHost);
    m_chart->setObjectName(QStringLiteral("chart_efforts"));
    m_chart->setAccessibleName(m_ui->lbl_chart->text());
    auto* layout = new QVBoxLayout(m_ui->chartHost);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chart);
}

void IsbsgScreen::fillProjects()
{
    // Only projects estimated with function points are offered; on a failed read the combo stays
    // empty.
    const auto projects = guarded([&] { return IsbsgStore(db()).functionPointProjects(); });
    if (!projects)
        return;
    // The identifier travels with the name, so two projects of one name stay apart.
    QStringList names;
    QStringList ids;
    names.reserve(projects->size());
    ids.reserve(projects->size());
    for (const ProjectEntry& p : *projects) {
        names << p.name;
        ids << p.id;
    }
    kit::fillKeyedCombo(m_ui->cmb_project, names, ids);
    if (m_ui->cmb_project->count() > 0)
        m_ui->cmb_project->setCurrentIndex(0);
}

void IsbsgScreen::selectProject(int index)
{
    if (index < 0)
        return;
    // The item data holds the id that fillProjects stored next to the name.
    const QString id = m_ui->cmb_project->itemData(index).toString();
    std::optional<Record> record;
    AdjustedCount count;
    std::optional<double> ownDays;
    const bool read = guarded([&] {
        const IsbsgStore store(db());
        // The count is read only when no record exists, because a stored record's size takes
        // precedence.
        record = store.record(id);
        if (!record)
            count = store.adjustedCount(id);
        ownDays = estimation::effortInPersonDays(db(), id);
    });
    if (!read)
        return;
    // The id and name change only after a successful read, so after a failed read printing still
    // goes to the previous project.
    m_projectId = id;
    m_projectName = m_ui->cmb_project->itemText(index);
    // The stored size wins over a later recount: the record is what was last printed.
    if (record) {
        showSize(record->size);
        // A stored team of 0 or less shows as 1.
        m_ui->txt_team->setText(sizeText(storedTeam(record->team)));
    } else {
        // A count row without a value leaves the box empty: it reads 0, which the
        // button refuses. Either way the team is this project's, not the previous one's.
        showSize(count.counted && !count.value
                     ? std::nullopt
                     : std::optional(initialSize(count.value, count.counted)));
        m_ui->txt_team->setText(QStringLiteral("1"));
    }
    // Reset first, so a project without an estimate doesn't keep the previous project's bar.
    m_ownEstimate.reset();
    // An effort of 0 is no estimate yet.
    if (ownDays && *ownDays > 0)
        m_ownEstimate = estimation::round2(*ownDays / estimation::personMonthsToDays(1));
    m_ui->txt_own->setText(m_ownEstimate ? base::plainText(*m_ownEstimate) : QString());
    calculate();
}

void IsbsgScreen::showSize(std::optional<double> size)
{
    // The text and the remembered value are set together, so a freshly loaded size never counts as
    // a change when the box is later left.
    m_ui->txt_wt->setText(size ? sizeText(*size) : QString());
    m_rememberedText = m_ui->txt_wt->text();
    m_rememberedSize = size.value_or(0);
}

void IsbsgScreen::calculate()
{
    // The boxes are read as they stand; a size or team of 0 or less gives efforts of 0 through
    // effort().
    m_efforts = isbsg::efforts(base::val(m_ui->txt_wt->text()), base::val(m_ui->txt_team->text()));
    QTreeWidget* list = m_ui->matlist1;
    // Rebuilt from scratch each time, with rows numbered from 1 in the order of kEquations.
    list->clear();
    for (int i = 0; i < kEquationCount; ++i)
        list->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(i + 1), QString::fromLatin1(kEquations[size_t(i)].projectType),
             effortText(m_efforts[size_t(i)])}));
    showChart();
}

void IsbsgScreen::showChart()
{
    QList<EffortChart::Bar> bars;
    for (int i = 0; i < kEquationCount; ++i)
        bars.append({QString::fromLatin1(kEquations[size_t(i)].projectType), m_efforts[size_t(i)],
                     effortText(m_efforts[size_t(i)]), kBenchmarkColour});
    // The project's own estimate becomes a ninth bar in its own colour only when it has one, and
    // the chart scales to the largest bar, this one included.
    if (m_ownEstimate)
        bars.append({kOwnEstimate, *m_ownEstimate, base::plainText(*m_ownEstimate), kOwnColour});
    m_chart->setBars(bars);
}

void IsbsgScreen::sizeLeft()
{
    // Compared as floats: a remembered 131.61 and a retyped "131.610" count as no change and ask
    // nothing.
    if (!sizeChanged(m_rememberedSize, base::val(m_ui->txt_wt->text())))
        return;
    if (messages().ask(QStringLiteral("Do you wish to change the size?")) ==
        base::MessageService::Answer::Yes) {
        m_rememberedText = m_ui->txt_wt->text();
        m_rememberedSize = base::val(m_rememberedText);
        calculate();
    } else {
        // Declining restores the text the box had when it got the focus, so the shown efforts
        // still match it.
        m_ui->txt_wt->setText(m_rememberedText);
    }
}

void IsbsgScreen::recalculateClicked()
{
    // A size of 0 or less is refused, the focus goes back to the box, and the previous efforts
    // stay shown.
    if (base::val(m_ui->txt_wt->text()) <= 0) {
        messages().info(QStringLiteral("Size in FP be can not be less than or equal to zero"));
        kit::returnFocus(m_ui->txt_wt);
        return;
    }
    calculate();
}

void IsbsgScreen::printReport()
{
    // Without a project there is nothing to store under and no report to show.
    if (m_projectId.isEmpty())
        return;
    Record record;
    // Size and team are taken from the boxes, and the efforts are taken as text from m_efforts as
    // the list shows them.
    record.size = base::val(m_ui->txt_wt->text());
    record.team = base::val(m_ui->txt_team->text());
    for (int i = 0; i < kEquationCount; ++i)
        record.efforts[size_t(i)] = effortText(m_efforts[size_t(i)]);
    // If the save fails, the inputs stay in place and no report is shown.
    if (!guarded([&] { IsbsgStore(db()).saveRecord(m_projectId, m_projectName, record); }))
        return;
    m_ui->fra_input->hide();
    m_report->show();
    m_ui->cmdrepexit->show();
    // The report is requested by its name together with the project's id and name.
    m_report->showReport({kReportRequest, m_projectId, m_projectName});
}

void IsbsgScreen::exitReport()
{
    // Only the viewer and its button are hidden; the efforts and boxes are as printing left them.
    m_report->hide();
    m_ui->cmdrepexit->hide();
    m_ui->fra_input->show();
}

} // namespace isbsg
