/*
 * Drives the project schedule screen. Choosing a project loads its stored schedule row, or saves
 * default phase efforts for a project that has none. calculate() then turns the efforts, team
 * sizes, start date and holiday calendar into phase durations and spans, which feed the phase
 * list, the chart and the finish boxes. Most edits lead back to calculate(), so both tabs, the
 * export and the report read the members it last filled. Database calls run inside guarded(),
 * whose result is empty or false when the call did not complete.
 */
#include "schedule/schedule_screen.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "data/query.h"
#include "estimation/history/history_store.h"
#include "estimation/technique.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "schedule/date_edit.h"
#include "schedule/schedule_export.h"
#include "schedule/schedule_report.h"
#include "schedule/schedule_store.h"
#include "ui_schedule_screen.h"

#include <QSignalBlocker>
#include <QStyle>

namespace schedule {
namespace {

// The request under which the catalog knows the schedule's report.
const QString kReportRequest = QStringLiteral("Project Schedule");

} // namespace

// setUpControls() runs before load() so that the combo's first selection reaches selectProject
// through the connection made there.
ScheduleScreen::ScheduleScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Schedule>()), m_reports(context)
{
    m_ui->setupUi(this);
    setUpControls();
    load();
}

ScheduleScreen::~ScheduleScreen() = default;

void ScheduleScreen::setUpControls()
{
    // Team sizes take digits only, at most four, and leaving either box recalculates because the
    // durations depend on the headcounts.
    for (QLineEdit* team : {m_ui->txt_analysts, m_ui->txt_pgmrs}) {
        kit::attachKeyFilter(team, kit::filter_digits);
        kit::limitTyping(team, 4);
        kit::onLeave(team, [this] { calculate(); });
    }
    // Digits and one point: a negative effort would end a phase before it starts.
    kit::attachSinglePointFilter(m_ui->txt_ph_pd);
    kit::limitTyping(m_ui->txt_ph_pd, 5);
    // Leaving the start date recalculates too, since every span is laid out from it.
    showShortDates(m_ui->dt_prj_stdt);
    kit::onLeave(m_ui->dt_prj_stdt, [this] { calculate(); });
    m_ui->cmd_sch_edt->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_ui->lvw_sched->header()->setStretchLastSection(false);
    // Nothing to print until a project is shown.
    m_ui->cmd_print_sch->setEnabled(false);
    // The folder row stays hidden until showExport has a folder, and exportSchedule hides it
    // again.
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->lbl_folder), static_cast<QWidget*>(m_ui->txt_folder),
          static_cast<QWidget*>(m_ui->cmd_exp_go)})
        w->hide();

    connect(m_ui->cmb_proj_name, &QComboBox::currentIndexChanged, this,
            &ScheduleScreen::selectProject);
    // A double click copies that row's phase into the edit boxes; loadPhase ignores the -1 that
    // indexOfTopLevelItem gives for an item it cannot find.
    connect(m_ui->lvw_sched, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        loadPhase(m_ui->lvw_sched->indexOfTopLevelItem(item));
    });
    connect(m_ui->cmd_sch_edt, &QPushButton::clicked, this, &ScheduleScreen::savePhase);
    connect(m_ui->cmd_resch, &QPushButton::clicked, this, &ScheduleScreen::reschedule);
    connect(m_ui->cmd_save_sch, &QPushButton::clicked, this, &ScheduleScreen::saveSchedule);
    connect(m_ui->tab_sched, &QTabWidget::currentChanged, this, &ScheduleScreen::tabChanged);
    connect(m_ui->cmd_exp_sch, &QPushButton::clicked, this, &ScheduleScreen::showExport);
    connect(m_ui->cmd_exp_go, &QPushButton::clicked, this, &ScheduleScreen::exportSchedule);
    connect(m_ui->cmd_print_sch, &QPushButton::clicked, this, &ScheduleScreen::printReport);
}

void ScheduleScreen::load()
{
    // The connection is opened before any guarded query below uses db().
    openConnection();
    // Today is only a starting value; selectProject replaces it with the stored start when there
    // is one.
    m_ui->dt_prj_stdt->setDate(m_context.clock().today());
    // The first names show at once and the rest of a long list follows while the user
    // looks; a failure to read ends the list where it stands.
    std::shared_ptr<data::DistinctReader> reader;
    // If the reader cannot be made, reader stays null and the combo receives no names.
    guarded([&] {
        reader = std::make_shared<data::DistinctReader>(ScheduleStore(db()).projectNameReader());
    });
    // The lambda holds its own copy of the shared reader, so the reader outlives load() for the
    // parts fetched later; after a failed read it is reset and every later part is empty.
    kit::fillComboInParts(m_ui->cmb_proj_name, [this, reader](qsizetype count) mutable {
        if (!reader)
            return QStringList();
        auto names = guarded([&] { return reader->next(count); });
        if (!names)
            reader.reset();
        return names.value_or(QStringList());
    });
    m_ui->tab_sched->setCurrentIndex(0);
    if (m_ui->cmb_proj_name->count() > 0)
        m_ui->cmb_proj_name->setCurrentIndex(0); // selects the project
    kit::setlbls(m_context, this, QStringLiteral("schedule"));
}

qint64 ScheduleScreen::analysts() const
{
    // Read from the box on each call, so a typed value counts even before the box is left.
    return base::toWhole(base::val(m_ui->txt_analysts->text()));
}

qint64 ScheduleScreen::programmers() const
{
    return base::toWhole(base::val(m_ui->txt_pgmrs->text()));
}

void ScheduleScreen::selectProject()
{
    const QString name = m_ui->cmb_proj_name->currentText();
    // An empty name, as with an empty combo, leaves the screen as it was.
    if (name.isEmpty())
        return;
    // The spread is dropped first so that a project without a stored range shows none from the
    // project shown before.
    m_spread.reset();
    guarded([&] {
        ScheduleStore store(db());
        const auto id = store.projectId(name);
        // An unknown name leaves m_projectId and m_projectName as they were.
        if (!id)
            return;
        m_projectId = *id;
        m_projectName = name;
        m_ui->cmd_print_sch->setEnabled(true);
        // A missing or negative estimate counts as 0 person days.
        m_estimated = std::max(0.0, estimation::effortInPersonDays(db(), *id).value_or(0));
        if (const auto range = history::storedProjectRange(db(), *id))
            m_spread = *range;
        m_ui->txt_pd->setText(base::plainText(m_estimated));
        const auto stored = store.schedule(*id);
        // With no stored row, the defaults derived from the estimate are saved at once so later
        // saves find the row; the return only leaves the lambda, and calculate() below still runs.
        if (!stored) {
            // A project gets its row of phase efforts when it is first shown.
            setDefaults();
            store.savePhaseEfforts(m_projectId, m_efforts);
            return;
        }
        // A Null column leaves the box or the effort unchanged.
        if (!stored->analysts.isNull())
            m_ui->txt_analysts->setText(QString::number(stored->analysts.toLongLong()));
        if (!stored->programmers.isNull())
            m_ui->txt_pgmrs->setText(QString::number(stored->programmers.toLongLong()));
        for (int i = 0; i < kPhaseCount; ++i)
            if (!stored->efforts[size_t(i)].isNull())
                m_efforts[size_t(i)] = float(stored->efforts[size_t(i)].toDouble());
        // A start that is missing or is not an ISO date falls back to today.
        const QDate start = base::fromIsoDate(stored->start.toString());
        m_ui->dt_prj_stdt->setDate(start.isValid() ? start : m_context.clock().today());
    });
    // Runs even when the lookup failed; calculate() returns by itself while no project has been
    // chosen.
    calculate();
}

void ScheduleScreen::setDefaults()
{
    // Every phase effort becomes the split of the estimate that defaultEfforts gives; callers save
    // it themselves.
    m_efforts = defaultEfforts(m_estimated);
}

void ScheduleScreen::savePhaseEfforts()
{
    guarded([&] { ScheduleStore(db()).savePhaseEfforts(m_projectId, m_efforts); });
}

void ScheduleScreen::calculate()
{
    // Without a project there is nothing to lay out.
    if (m_projectId.isEmpty())
        return;
    // The calendar is read once for the whole calculation.
    const auto holidays = guarded([&] { return HolidayStore(db()).holidays(); });
    // A calendar that cannot be read counts as having no holidays.
    m_holidays = Holidays(holidays.value_or(QList<QDate>()));
    // Durations come first because the spans lay them out from the start date around m_holidays;
    // showPhases and showFinish then read these members.
    m_durations = durations(m_efforts, analysts(), programmers());
    m_spans = layOutPhases(m_ui->dt_prj_stdt->date(), m_durations, m_holidays);
    showPhases();
    showFinish();
}

FinishRange ScheduleScreen::finish() const
{
    // Team sizes and start date are taken from the boxes as they are now, and the holidays from
    // the last calculate().
    return finishRange(
        {m_estimated, m_efforts, analysts(), programmers(), m_ui->dt_prj_stdt->date(), m_holidays},
        m_spread);
}

void ScheduleScreen::showFinish()
{
    // The planned end is the end of the CloseOut span as calculate() laid it out.
    m_ui->txt_plan_end->setText(base::shortDate(m_spans[CloseOut].end));
    const FinishRange ends = finish();
    m_ui->txt_fin_p50->setText(base::shortDate(ends.p50));
    m_ui->txt_fin_p80->setText(base::shortDate(ends.p80));
    m_ui->txt_fin_p90->setText(base::shortDate(ends.p90));
    m_ui->lbl_spread->setText(ends.note);
}

void ScheduleScreen::showPhases()
{
    QTreeWidget* list = m_ui->lvw_sched;
    // Rebuilt on every calculate; rows are numbered from 1 in phase order.
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < kPhaseCount; ++i) {
        const auto n = size_t(i);
        items << new QTreeWidgetItem(
            QStringList{QString::number(i + 1), phaseNames()[i],
                        base::plainTextSingle(m_efforts[n]), QString::number(m_durations[n]),
                        base::shortDate(m_spans[n].start), base::shortDate(m_spans[n].end)});
    }
    list->addTopLevelItems(items);
    for (int c = 0; c < list->columnCount(); ++c)
        list->resizeColumnToContents(c);
    m_ui->txt_tot_sch_pd->setText(base::plainText(totalEffort(m_efforts)));
    // Today is passed on each redraw so the chart follows the clock.
    m_ui->gch_sched->setToday(m_context.clock().today());
    m_ui->gch_sched->setSchedule(phaseNames(), QList<Span>(m_spans.begin(), m_spans.end()),
                                 m_holidays);
}

void ScheduleScreen::loadPhase(int row)
{
    // Rows outside the phase list are ignored.
    if (row < 0 || row >= kPhaseCount)
        return;
    const QTreeWidgetItem* item = m_ui->lvw_sched->topLevelItem(row);
    // Column 1 holds the phase name and column 2 its effort, as showPhases fills them.
    m_ui->txt_phase->setText(item->text(1));
    m_ui->txt_ph_pd->setText(item->text(2));
}

void ScheduleScreen::savePhase()
{
    // The phase is found by the name that loadPhase put in the box.
    const int phase = phaseIndex(m_ui->txt_phase->text());
    if (m_projectId.isEmpty() || m_ui->txt_phase->text().isEmpty())
        return;
    // An empty effort box gets a message, while an unknown phase name is dropped without one.
    if (m_ui->txt_ph_pd->text().isEmpty()) {
        messages().info(QStringLiteral("Effort in Person Days box is empty!!"));
        return;
    }
    if (phase < 0)
        return;
    // The edited effort is saved and recalculated at once, then both boxes are cleared so the next
    // edit starts from a double click.
    m_efforts[size_t(phase)] = float(base::val(m_ui->txt_ph_pd->text()));
    savePhaseEfforts();
    calculate();
    m_ui->txt_phase->clear();
    m_ui->txt_ph_pd->clear();
}

void ScheduleScreen::reschedule()
{
    if (m_projectId.isEmpty())
        return;
    // Only an Ok answer goes on; any other answer keeps the current efforts.
    if (messages().ask(QStringLiteral("Warning! - This will remove the existing schedule and "
                                      "makes schedule afresh - Do you wish to continue?"),
                       base::MessageService::Buttons::OkCancel) != base::MessageService::Answer::Ok)
        return;
    // The defaults come from m_estimated, the estimate read when the project was selected.
    setDefaults();
    savePhaseEfforts();
    calculate();
}

void ScheduleScreen::saveSchedule()
{
    if (m_projectId.isEmpty())
        return;
    // Takes the figures on screen as they are, with the total being what totalEffort gives for the
    // current efforts.
    const ScheduleFigures figures{m_ui->dt_prj_stdt->date(), m_efforts, analysts(), programmers(),
                                  totalEffort(m_efforts)};
    // The confirmation shows only when the store call completed.
    if (guarded([&] { ScheduleStore(db()).saveSchedule(m_projectId, figures); }))
        confirmSaved(QStringLiteral("the schedule"));
}

void ScheduleScreen::tabChanged()
{
    // The detail tab's project name box is filled only when that tab comes into view.
    if (m_ui->tab_sched->currentWidget() == m_ui->tab_detail)
        m_ui->txt_prjname->setText(m_projectName);
    // A box may still hold a change the user has not left: the tab click hides it
    // before its leave handler could run, so both tabs are worked out afresh here.
    calculate();
    showDetail();
}

void ScheduleScreen::showDetail()
{
    // The detail is cleared first, so without a project the list ends up empty and showEndNote
    // hides its note.
    m_detail.clear();
    if (!m_projectId.isEmpty()) {
        // An activity template that cannot be read gives an empty detail list.
        const auto activities = guarded([&] { return ScheduleStore(db()).activities(); });
        // Team sizes are passed as the box text, not as the numbers analysts() and programmers()
        // give.
        m_detail =
            detailedSchedule(activities.value_or(QList<Activity>()), m_durations, m_spans,
                             m_ui->txt_analysts->text(), m_ui->txt_pgmrs->text(), m_holidays);
    }
    QTreeWidget* list = m_ui->lvw_det_sch;
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_detail.size());
    for (qsizetype i = 0; i < m_detail.size(); ++i) {
        const DetailedRow& r = m_detail[i];
        items << new QTreeWidgetItem(QStringList{
            QString::number(i + 1), r.activity, QString::number(r.duration),
            base::shortDate(r.start), base::shortDate(r.end), r.predecessor, r.resources});
    }
    list->addTopLevelItems(items);
    for (int c = 0; c < list->columnCount(); ++c)
        list->resizeColumnToContents(c);
    // The note compares the rebuilt m_detail with the spans, so it has to run last.
    showEndNote();
}

void ScheduleScreen::showEndNote()
{
    // The two tabs end the project on different days when the activities' shares of the
    // requirements analysis add up to other durations than the phases': say so.
    const QDate detailEnd = m_detail.isEmpty() ? QDate() : m_detail.last().end;
    // m_spans means something only once a project is chosen, so without one the phase end stays
    // invalid.
    const QDate phaseEnd = m_projectId.isEmpty() ? QDate() : m_spans[CloseOut].end;
    // There is no note when either side has no date.
    const bool differ = detailEnd.isValid() && phaseEnd.isValid() && detailEnd != phaseEnd;
    m_ui->lbl_detail_end->setVisible(differ);
    if (differ)
        m_ui->lbl_detail_end->setText(
            QStringLiteral("The detailed schedule ends on %1, the phase schedule on %2: each "
                           "activity lasts its share of the requirements analysis, while each "
                           "phase lasts its own effort shared by its team.")
                .arg(base::shortDate(detailEnd), base::shortDate(phaseEnd)));
}

void ScheduleScreen::showExport()
{
    // An empty answer changes nothing, and the previous folder and controls stay.
    const QString folder = m_context.files().folder(QStringLiteral("Export Schedule"), m_folder);
    if (folder.isEmpty())
        return;
    // The folder is kept as the starting point of the next choice and as the target of
    // exportSchedule.
    m_folder = folder;
    m_ui->txt_folder->setText(folder);
    // The choose button gives way to the folder row and its go button, which takes the focus.
    m_ui->cmd_exp_sch->hide();
    m_ui->lbl_folder->show();
    m_ui->txt_folder->show();
    m_ui->cmd_exp_go->show();
    m_ui->cmd_exp_go->setFocus();
}

void ScheduleScreen::exportSchedule()
{
    if (m_projectId.isEmpty())
        return;
    // Exports m_detail as showDetail last built it, without a fresh calculation.
    const QString file = exportFileName(m_folder, m_projectName);
    const ExportResult result =
        writeSchedule(file, {m_projectName, m_ui->dt_prj_stdt->date()}, m_detail);
    // Each outcome is reported to the user, a failed write with the error text that writeSchedule
    // gave.
    switch (result.status) {
    case ExportResult::Status::Written:
        messages().info(QStringLiteral("Excel file is created at - ") + file);
        break;
    case ExportResult::Status::InvalidFolder:
        messages().info(QStringLiteral("Invalid Drive Selected"));
        break;
    case ExportResult::Status::WriteFailed:
        messages().info(result.error);
        break;
    }
    // Either way the folder can be chosen afresh.
    m_ui->lbl_folder->hide();
    m_ui->txt_folder->hide();
    m_ui->cmd_exp_go->hide();
    m_ui->cmd_exp_sch->show();
}

void ScheduleScreen::printReport()
{
    if (m_projectId.isEmpty())
        return;
    // A box may still hold a change the user has not left: the report shows what the
    // screen shows once every box is taken.
    calculate();
    showDetail();
    // When the open fails, the connection stays closed and the print stops here.
    if (!m_reports.isOpen())
        m_reports.Conopen(); // says so when the report database cannot be opened
    if (!m_reports.isOpen())
        return;
    // Team sizes and start come from the boxes, matching the recalculation just made.
    const ReportProject project{m_projectId, m_projectName, m_ui->dt_prj_stdt->date(), analysts(),
                                programmers()};
    const ScheduleReport report =
        scheduleReport(project, m_efforts, m_durations, m_spans, m_detail, finish());
    // commit runs only when stage completed without throwing.
    const bool staged = guarded([&] {
        data::Transaction transaction(m_reports.acn());
        ScheduleReportStore(m_reports.acn()).stage(report);
        transaction.commit();
    });
    // The viewer reads the file on a connection of its own.
    m_reports.close();
    // The report is asked for only after a successful stage, while the connection is closed either
    // way.
    if (staged)
        m_context.showReport({kReportRequest, m_projectId, m_projectName});
}

} // namespace schedule
