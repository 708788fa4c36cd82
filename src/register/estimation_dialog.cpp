/*
 * Runs the dialog that either opens an existing project for estimating or leads to the copy
 * screen. The constructor wires the option buttons, OK, Cancel, double-click and Return on the
 * list, then fills the list with project names. On OK, the copy option closes this screen and
 * opens the copy screen. Otherwise the selected name is looked up, its identifier and technique
 * are written into the context's hand-over values, and the screen of that technique is opened.
 */
#include "register/estimation_dialog.h"
#include "register/register_feature.h"

#include "data/query.h"
#include "estimation/technique.h"
#include "kit/input_helpers.h"
#include "kit/keyboard.h"
#include "kit/labels.h"
#include "kit/list_fillers.h"
#include "kit/screen_registry.h"
#include "register/project_store.h"
#include "ui_estimation_dialog.h"

namespace reg {

QString techniqueScreen(const QString& technique)
{
    // A text that names no technique gives a null pointer and so an empty screen name, which ok()
    // takes as nothing to open.
    const estimation::Technique* t = estimation::findTechnique(technique);
    return t ? t->screen : QString();
}

EstimationDialog::EstimationDialog(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_estimationdialog>())
{
    m_ui->setupUi(this);
    connect(m_ui->opt_open, &QRadioButton::toggled, this, &EstimationDialog::optionChanged);
    connect(m_ui->cmd_ok, &QPushButton::clicked, this, &EstimationDialog::ok);
    connect(m_ui->cmd_cancel, &QPushButton::clicked, this, &EstimationDialog::closeScreen);
    connect(m_ui->lst_projects, &QListView::doubleClicked, this, &EstimationDialog::ok);
    kit::onReturn(m_ui->lst_projects, [this] { ok(); });
    kit::setDefaultButton(this, m_ui->cmd_ok);
    kit::setCancelButton(this, m_ui->cmd_cancel);
    load();
}

EstimationDialog::~EstimationDialog() = default;

void EstimationDialog::load()
{
    openConnection();
    kit::flat_buttons(this);
    if (const auto names = guarded([&] { return ProjectStore(db()).names(); }))
        kit::projectnames_list(m_ui->lst_projects, *names, QStringLiteral("N"));
    kit::setlbls(m_context, this, QStringLiteral("est dialog"));
}

void EstimationDialog::optionChanged()
{
    // Only the open option enables the estimates frame and the project list; choosing copy greys
    // both out.
    const bool open = m_ui->opt_open->isChecked();
    m_ui->fra_estimates->setEnabled(open);
    m_ui->lst_projects->setEnabled(open);
}

void EstimationDialog::ok()
{
    base::AppContext& context = m_context;
    if (m_ui->opt_copy->isChecked()) {
        closeScreen();
        context.openScreen(reg::kCopyEstimate);
        return;
    }
    const QModelIndex item = m_ui->lst_projects->currentIndex();
    // A current index is not enough on its own: the list can have a current item that is not
    // selected, so both must hold before a name is read.
    if (!item.isValid() || !m_ui->lst_projects->selectionModel()->isSelected(item)) {
        messages().info(QStringLiteral("Please Select/Create a Project"),
                        QStringLiteral("Project"));
        m_ui->lst_projects->setFocus();
        return;
    }
    const QString name = item.data().toString();
    // found is the outcome of the guarded call, not whether the project exists: a name with no row
    // still goes on, with the hand-over identifier and technique set empty.
    const bool found = guarded([&] {
        const auto project = ProjectStore(db()).byName(name);
        context.handOver.Project_Id = project ? project->id : QString();
        context.handOver.tech = project ? project->tech : QString();
    });
    if (!found)
        return;
    context.handOver.nameproject = name;
    closeScreen();
    // The screen follows the technique just handed over; an empty result leaves this dialog closed
    // with nothing opened.
    const QString screen = techniqueScreen(context.handOver.tech);
    if (!screen.isEmpty())
        context.openScreen(screen);
}

} // namespace reg
