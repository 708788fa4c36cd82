/*
 * Drives the project costing screen. Choosing a project loads its stored costing into m_lines and
 * m_figures, the entry boxes place or remove cost lines in that copy, and saveCosting writes the
 * copy back to the project row. A change of cost per person-day moves only the effort part of the
 * figures through withCostPerPd, while placing or deleting a line recomputes the lines part in
 * rebuild. print reads the costing as stored, not the screen copy, into the report row and swaps
 * the input frame for the report view.
 */
#include "estimation/cost/cost_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "estimation/cost/cost_store.h"
#include "estimation/technique.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "reports/report_viewer.h"
#include "ui_cost_screen.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace cost {
namespace {

// The request under which the catalog knows the cost report.
const QString kReportRequest = QStringLiteral("Project Costing");

} // namespace

CostScreen::CostScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_cost_estimation>())
{
    // setUpControls runs before the lists are filled, so the signal connections exist when
    // fillProjects chooses the first project.
    m_ui->setupUi(this);
    setUpControls();
    openConnection();
    fillProjects();
    fillItems();
    kit::setlbls(m_context, this, QStringLiteral("cost estimation"));
}

CostScreen::~CostScreen() = default;

void CostScreen::setUpControls()
{
    m_ui->savematl->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_ui->Command2->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    kit::attachSinglePointFilter(m_ui->txt_cost_pd);
    kit::selectAllOnFocus(m_ui->txt_cost_pd);
    kit::attachSinglePointFilter(m_ui->txt_qty);
    kit::limitTyping(m_ui->txt_qty, 5);
    kit::selectAllOnFocus(m_ui->txt_qty);
    m_ui->cmd_prntcost->setEnabled(false);
    m_ui->lvw_cost->header()->setStretchLastSection(false);
    m_ui->lvw_cost->header()->setSectionResizeMode(1, QHeaderView::Stretch);

    connect(m_ui->cmb_proj_name, &QComboBox::currentIndexChanged, this, &CostScreen::selectProject);
    connect(m_ui->txt_costitem, &QComboBox::currentIndexChanged, this, &CostScreen::selectItem);
    kit::onLeave(m_ui->txt_cost_pd, [this] { costPerPdLeft(); });
    connect(m_ui->savematl, &QToolButton::clicked, this, &CostScreen::saveLine);
    connect(m_ui->Command2, &QToolButton::clicked, this, &CostScreen::deleteLine);
    connect(m_ui->Command1, &QPushButton::clicked, this, &CostScreen::saveCosting);
    connect(m_ui->cmd_prntcost, &QPushButton::clicked, this, &CostScreen::print);
    connect(m_ui->cmdrepexit, &QPushButton::clicked, this, &CostScreen::closeReport);
}

void CostScreen::fillProjects()
{
    const auto names = guarded([&] { return CostStore(db()).projectNames(); });
    {
        // The blocker keeps the refill itself from loading projects. The first project is chosen
        // after it, where a change of index reaches selectProject.
        const QSignalBlocker blocker(m_ui->cmb_proj_name);
        kit::fillCombo(m_ui->cmb_proj_name, names.value_or(QStringList()));
    }
    if (m_ui->cmb_proj_name->count() > 0)
        m_ui->cmb_proj_name->setCurrentIndex(0);
}

void CostScreen::fillItems()
{
    const auto items = guarded([&] { return CostStore(db()).itemDescriptions(); });
    if (!items)
        return;
    QComboBox* box = m_ui->txt_costitem;
    const QString chosen = box->currentText();
    {
        const QSignalBlocker blocker(box);
        kit::fillCombo(box, *items);
        if (box->count() > 0)
            box->setCurrentIndex(std::max(0, box->findText(chosen)));
    }
    // Called directly because the blocker hid the index change from the connection.
    selectItem();
}

void CostScreen::windowActivated()
{
    fillItems();
}

void CostScreen::selectProject()
{
    const QString name = m_ui->cmb_proj_name->currentText();
    // An empty name leaves the previous project's state untouched.
    if (name.isEmpty())
        return;
    struct Loaded
    {
        QString id;
        double effort = 0;
        StoredCosting costing;
    };
    const auto loaded = guarded([&]() -> std::optional<Loaded> {
        CostStore store(db());
        const std::optional<QString> id = store.projectId(name);
        // An unknown name and a project without a costing both give an empty inner result, which
        // is reported below as a wrong name. An empty outer result returns without a further
        // message here.
        const std::optional<StoredCosting> costing = id ? store.costing(*id) : std::nullopt;
        if (!costing)
            return std::nullopt;
        return Loaded{*id, effortShown(estimation::effortInPersonDays(db(), *id)), *costing};
    });
    // Until a project loads, none is chosen: what the boxes still show belongs to the
    // project chosen before and must not be saved or printed under this name.
    m_projectId.clear();
    m_projectName.clear();
    if (!loaded)
        return;
    if (!*loaded) {
        messages().info(QStringLiteral("Wrong Project Name"));
        return;
    }
    const Loaded& project = **loaded;
    m_projectId = project.id;
    m_projectName = name;
    m_effort = project.effort;
    const double costPerPd = costPerPdShown(project.costing.costPerPd);
    // The box shows the default cost per person-day when the project has none, and the figures are
    // computed from that same value.
    m_ui->txt_cost_pd->setText(base::plainText(costPerPd));
    m_lines = loadedLines(project.costing.lines);
    m_figures = figures(m_effort, costPerPd, m_lines);
    showFigures();
    showLines(View::Loaded);
    m_ui->cmd_prntcost->setEnabled(true);
}

void CostScreen::selectItem()
{
    const QString item = m_ui->txt_costitem->currentText();
    const auto unitCost = guarded([&] { return CostStore(db()).unitCost(item); });
    QString shown;
    // The unit cost is shown only when the call succeeded and both inner levels of its result hold
    // a value; otherwise the box is emptied.
    if (unitCost && *unitCost && **unitCost)
        shown = base::plainText(***unitCost);
    m_ui->txt_utrt->setText(shown);
}

void CostScreen::costPerPdLeft()
{
    // The figures follow the box when it loses focus, using the number base::val reads from its
    // text.
    m_figures = withCostPerPd(m_figures, m_effort, base::val(m_ui->txt_cost_pd->text()));
    showFigures();
}

void CostScreen::showFigures()
{
    m_ui->txt_pd->setText(base::plainText(m_effort));
    m_ui->txt_cost_eff->setText(base::plainText(m_figures.costOfEffort));
    m_ui->txt_amt->setText(base::plainText(m_figures.projectCost));
}

void CostScreen::showLines(View view)
{
    QTreeWidget* list = m_ui->lvw_cost;
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < kLineCount; ++i) {
        auto* item =
            new QTreeWidgetItem(QStringList{QString::number(i + 1)} + columns(m_lines[i], view));
        for (int column : {2, 3, 4})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list->addTopLevelItems(items);
}

void CostScreen::saveLine()
{
    const Refusal refusal = placeLine(m_lines, m_ui->txt_costitem->currentText(),
                                      m_ui->txt_qty->text(), m_ui->txt_utrt->text());
    if (refusal != Refusal::None) {
        messages().info(message(refusal));
        // Only quantity refusals move the focus; the others leave it where it was.
        if (refusal == Refusal::QuantityBlank || refusal == Refusal::QuantityNotNumeric)
            m_ui->txt_qty->setFocus();
        return;
    }
    rebuild();
}

// The list shows the lines as held, Project Cost follows them, and the entry boxes are
// ready for the next line: the chosen item's unit cost is shown again, so that it can
// be saved again without choosing it anew.
void CostScreen::rebuild()
{
    showLines(View::Rebuilt);
    // The cost of effort is kept as last computed, so a cost per person-day changed in the box
    // counts here only once the box has been left.
    m_figures.projectCost = m_figures.costOfEffort + linesTotal(m_lines);
    showFigures();
    m_ui->txt_qty->clear();
    m_ui->txt_utrt->clear();
    m_ui->txt_costitem->setFocus();
    if (m_ui->txt_costitem->currentIndex() < 0 && m_ui->txt_costitem->count() > 0)
        m_ui->txt_costitem->setCurrentIndex(0);
    selectItem();
}

void CostScreen::deleteLine()
{
    QTreeWidgetItem* current = m_ui->lvw_cost->currentItem();
    if (!current)
        return;
    // showLines adds exactly kLineCount rows in line order, so the row index is also the index
    // into m_lines.
    const int line = m_ui->lvw_cost->indexOfTopLevelItem(current);
    if (line < 0 || line >= kLineCount)
        return;
    const QString description = m_lines[line].description;
    if (messages().ask(QStringLiteral("You are Deleting : ") + description,
                       base::MessageService::Buttons::OkCancel) == base::MessageService::Answer::Ok)
        clearItem(m_lines, description);
    // The lines close up and the reminder comes whatever the answer was.
    compact(m_lines);
    rebuild();
    messages().info(
        QStringLiteral("You need to Save project Costing for the changes to take effect"));
}

void CostScreen::saveCosting()
{
    if (m_projectId.isEmpty())
        return;
    // The print button is enabled before the blank check, so it is on even when the save is
    // refused.
    m_ui->cmd_prntcost->setEnabled(true);
    if (m_ui->txt_cost_pd->text().trimmed().isEmpty()) {
        messages().info(QStringLiteral("Cost Per PD Canot Be Blank...!"));
        m_ui->txt_cost_pd->setFocus();
        return;
    }
    const SavedCosting costing = toSave(m_ui->txt_cost_pd->text(), m_lines);
    const auto saved = guarded([&] {
        data::Transaction transaction(db());
        const bool found = CostStore(db()).saveCosting(m_projectId, costing);
        transaction.commit();
        return found;
    });
    // An inner false, the store's answer for m_projectId, is reported as a wrong name.
    if (saved && !*saved)
        messages().info(QStringLiteral("Wrong project Name"));
    else if (saved)
        confirmSaved(QStringLiteral("the costing"));
}

void CostScreen::print()
{
    if (m_projectId.isEmpty()) {
        messages().info(QStringLiteral("No project selected"));
        m_ui->cmb_proj_name->setFocus();
        return;
    }
    const auto written = guarded([&] {
        data::Transaction transaction(db());
        CostStore store(db());
        // The report is built from the costing as last saved, so unsaved line changes do not
        // appear in it. m_effort is the effort loaded with the project.
        const std::optional<StoredCosting> costing = store.costing(m_projectId);
        if (!costing)
            return false;
        store.writeReportRow(m_projectId, reportRow(*costing, m_effort));
        transaction.commit();
        return true;
    });
    if (!written)
        return;
    if (!*written) {
        messages().info(QStringLiteral("Wrong project Name"));
        return;
    }
    // The viewer is created on the first print, parented to reportHost, and reused after that.
    if (!m_viewer) {
        m_viewer = new reports::ReportViewer(m_context, reports::ReportViewer::Kind::Estimation,
                                             m_ui->reportHost);
        m_viewer->setObjectName(QStringLiteral("RptView"));
        m_ui->reportHost->layout()->addWidget(m_viewer);
    }
    m_ui->fra_input->hide();
    m_viewer->showReport({kReportRequest, m_projectId, m_projectName});
    m_ui->reportHost->show();
    m_ui->cmdrepexit->show();
}

void CostScreen::closeReport()
{
    m_ui->reportHost->hide();
    m_ui->cmdrepexit->hide();
    // Printing stays off until a project is chosen again or the costing is saved.
    m_ui->cmd_prntcost->setEnabled(false);
    m_ui->fra_input->show();
}

} // namespace cost
