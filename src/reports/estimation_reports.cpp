/*
 * Screen that picks between the summary of all estimates and the report of one project, then asks
 * the context to show it. The project combo holds each project's name as text and its identifier
 * as item data, filled once at construction. For the summary, generate refreshes the estimation
 * data first and shows "Estimation Summary" with no identifier or name. For a project, it looks up
 * the project's technique by identifier and shows the report named after that technique. m_prjname
 * follows the combo text, is empty for the summary and is exposed through prjname().
 */
#include "reports/estimation_reports.h"

#include "data/query.h"
#include "estimation/refresh.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "reports/report_store.h"
#include "ui_estimation_reports.h"

#include <optional>

namespace reports {
namespace {

// These strings are both the combo's visible items and the values compared in reportTypeChanged
// and generate, so changing one changes both.
const QString kSummary = QStringLiteral("Summary of all Estimates");
const QString kProject = QStringLiteral("Estimate Report for a Project");

} // namespace

EstimationReports::EstimationReports(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_estimation_reps>())
{
    m_ui->setupUi(this);
    kit::setDefaultButton(this, m_ui->cmd_generate);
    connect(m_ui->cmb_reptype, qOverload<int>(&QComboBox::activated), this,
            &EstimationReports::reportTypeChanged);
    connect(m_ui->cmb_project, qOverload<int>(&QComboBox::activated), this,
            [this] { m_prjname = m_ui->cmb_project->currentText(); });
    connect(m_ui->cmd_generate, &QPushButton::clicked, this, &EstimationReports::generate);
    connect(m_ui->cmd_close, &QPushButton::clicked, this, &EstimationReports::closeScreen);

    // The connection is opened before fillProjects reads the project list from it.
    openConnection();
    fillProjects();
    // The first project is preselected; an empty list leaves no current item (index -1).
    m_ui->cmb_project->setCurrentIndex(m_ui->cmb_project->count() > 0 ? 0 : -1);
    m_ui->cmb_reptype->addItems({kSummary, kProject});
    m_ui->cmb_reptype->setCurrentIndex(0);
    // Called once by hand: the combo's activated signal fires only on user choice, and this call
    // hides the project controls for the initial summary choice.
    reportTypeChanged();
    kit::setlbls(m_context, this, QStringLiteral("estimation reps"));
}

EstimationReports::~EstimationReports() = default;

void EstimationReports::fillProjects()
{
    // Each entry carries its project's identifier: two projects may share a name.
    guarded([&] {
        // The project's identifier is stored as item data; generate reads it back to find the
        // technique.
        for (const ProjectChoice& p : ReportStore(db()).projects())
            m_ui->cmb_project->addItem(p.name, p.id);
    });
}

void EstimationReports::reportTypeChanged()
{
    const bool project = m_ui->cmb_reptype->currentText() == kProject;
    m_ui->lbl_project->setVisible(project);
    m_ui->cmb_project->setVisible(project);
    // Leaving project mode clears the name, so prjname() is empty whenever the summary is chosen.
    m_prjname = project ? m_ui->cmb_project->currentText() : QString();
}

void EstimationReports::generate()
{
    // A failed refresh stops here, and no summary is shown from stale data.
    if (m_ui->cmb_reptype->currentText() != kProject) {
        m_prjname.clear();
        if (!estimation::refreshEstimationData(m_context))
            return;
        m_context.showReport({QStringLiteral("Estimation Summary"), {}, {}});
        return;
    }
    m_prjname = m_ui->cmb_project->currentText();
    // A name of only spaces counts as no selection.
    if (m_prjname.trimmed().isEmpty()) {
        messages().info(QStringLiteral("Please Select/Create a Project"),
                        QStringLiteral("Project"));
        return;
    }
    // The identifier, not the name, selects the project, since two projects may carry the same
    // name.
    const QString id = m_ui->cmb_project->currentData().toString();
    guarded([&] {
        const std::optional<QString> technique = ReportStore(db()).technique(id);
        if (!technique)
            return; // removed since the list was filled
        m_context.showReport({*technique, id, m_prjname});
    });
}

} // namespace reports
