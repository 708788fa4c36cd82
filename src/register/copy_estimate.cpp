#include "register/copy_estimate.h"

#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "register/copy_store.h"
#include "register/project_store.h"
#include "ui_copy_estimate.h"

#include <QSignalBlocker>
#include <QTimer>

namespace reg {
namespace {

constexpr int kEndDays = 30; // a new target's end date, counted from today

// A date box shows nothing for a project without the date.
void showDate(QDateEdit* box, const QDate& date)
{
    box->setDate(date.isValid() ? date : box->minimumDate());
}

// Replaces the entries of a list, each holding its project's identifier, without
// running the list's selection handler, which the caller runs once for the entry it
// then selects.
void fillQuietly(QComboBox* box, const QList<ListedName>& projects)
{
    QStringList names;
    QStringList ids;
    names.reserve(projects.size());
    ids.reserve(projects.size());
    for (const ListedName& p : projects) {
        names << p.name;
        ids << p.id;
    }
    kit::fillKeyedCombo(box, names, ids);
}

} // namespace

CopyEstimate::CopyEstimate(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::Frm_AddNew_Project>())
{
    m_ui->setupUi(this);
    for (QDateEdit* box :
         {m_ui->dtp_newstart, m_ui->dtp_newend, m_ui->dtp_existstart, m_ui->dtp_existend})
        box->setSpecialValueText(QStringLiteral(" "));
    kit::attachKeyFilter(m_ui->cmb_newproj, kit::filter_name_chars);
    connect(m_ui->cmb_newproj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CopyEstimate::targetChosen);
    connect(m_ui->cmb_existproj, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CopyEstimate::sourceChosen);
    connect(m_ui->cmd_save, &QPushButton::clicked, this, &CopyEstimate::save);
    connect(m_ui->cmd_close, &QPushButton::clicked, this, &CopyEstimate::closeScreen);
    load();
}

CopyEstimate::~CopyEstimate() = default;

void CopyEstimate::load()
{
    openConnection();
    kit::flat_buttons(this);
    const QDate today = m_context.clock().today();
    m_ui->dtp_newstart->setDate(today);
    m_ui->dtp_newend->setDate(today.addDays(kEndDays));
    // The people lists are filled before a target is shown in them.
    fillEmployees();
    // The list of sources, sorted from every project of the target's technique, is
    // the longest read: the screen shows first, with the targets, and reads it then.
    m_opening = true;
    refresh();
    m_opening = false;
    kit::setlbls(m_context, this, QStringLiteral("Copy Project"));
}

void CopyEstimate::windowActivated()
{
    refresh();
}

void CopyEstimate::fillEmployees()
{
    guarded([&] {
        const CopyStore store(db());
        kit::fillCombo(m_ui->cmb_leader, store.employees(QStringLiteral("Project Leader")));
        kit::fillCombo(m_ui->cmb_pm, store.employees(QStringLiteral("Project Manager")));
        kit::fillCombo(m_ui->cmb_gl, store.employees(QStringLiteral("Group Leader")));
    });
}

void CopyEstimate::refresh()
{
    m_ui->SSTab1->setCurrentIndex(0);
    QList<ListedName> targets;
    guarded([&] { targets = CopyStore(db()).unestimated(); });
    fillQuietly(m_ui->cmb_newproj, targets);
    if (!targets.isEmpty()) {
        m_ui->cmb_newproj->setCurrentIndex(0);
        return;
    }
    // Nothing left to copy into: no earlier target or source stays on show.
    m_targetId.clear();
    m_ui->txt_esttech->clear();
    fillQuietly(m_ui->cmb_existproj, {});
    clearSource();
}

void CopyEstimate::targetChosen(int index)
{
    if (index < 0)
        return;
    std::optional<ProjectHeader> target;
    const QString id = m_ui->cmb_newproj->itemData(index).toString();
    if (!guarded([&] { target = ProjectStore(db()).byId(id); }))
        return;
    // A project gone since the list was read leaves no target to copy into.
    m_targetId = target ? target->id : QString();
    m_ui->txt_esttech->setText(target ? target->tech : QString());
    if (target) {
        m_ui->cmb_leader->setEditText(target->incharge);
        m_ui->cmb_pm->setEditText(target->pm);
        m_ui->cmb_gl->setEditText(target->gl);
        for (QComboBox* box : {m_ui->cmb_leader, m_ui->cmb_pm, m_ui->cmb_gl})
            box->setEnabled(false);
        showDate(m_ui->dtp_newstart, target->start);
        showDate(m_ui->dtp_newend, target->end);
    }
    fillSources();
}

void CopyEstimate::fillPendingSources()
{
    if (m_sourcesPending)
        fillSources();
}

void CopyEstimate::fillSources()
{
    if (m_opening) {
        clearSource();
        fillQuietly(m_ui->cmb_existproj, {});
        if (!m_sourcesPending)
            QTimer::singleShot(0, this, &CopyEstimate::fillPendingSources);
        m_sourcesPending = true;
        return;
    }
    m_sourcesPending = false;
    // A source shown for an earlier target (perhaps of another technique) must never
    // be copied into this one: the source fields are emptied with the list.
    clearSource();
    QList<ListedName> sources;
    guarded([&] {
        sources =
            CopyStore(db()).sources(m_ui->txt_esttech->text(), m_ui->cmb_newproj->currentText());
    });
    fillQuietly(m_ui->cmb_existproj, sources);
    if (!sources.isEmpty())
        m_ui->cmb_existproj->setCurrentIndex(0);
}

void CopyEstimate::clearSource()
{
    m_ui->txt_projid->clear();
    m_ui->txt_projtype->clear();
    showDate(m_ui->dtp_existstart, {});
    showDate(m_ui->dtp_existend, {});
}

void CopyEstimate::sourceChosen(int index)
{
    if (index < 0)
        return;
    std::optional<ProjectHeader> source;
    const QString id = m_ui->cmb_existproj->itemData(index).toString();
    if (!guarded([&] { source = ProjectStore(db()).byId(id); }))
        return;
    if (!source) {
        clearSource();
        return;
    }
    m_ui->txt_projid->setText(source->id);
    m_ui->txt_projtype->setText(source->type);
    showDate(m_ui->dtp_existstart, source->start);
    showDate(m_ui->dtp_existend, source->end);
}

void CopyEstimate::save()
{
    fillPendingSources();
    const QString targetName = m_ui->cmb_newproj->currentText();
    // The technique screens take the target's name from here, even when the copy is
    // refused.
    m_context.handOver.nameproject = targetName;
    const QString sourceId = m_ui->txt_projid->text();
    if (targetName.trimmed().isEmpty()) {
        messages().info(QStringLiteral("Enter the New Project Name"),
                        QStringLiteral("Information"));
        m_ui->cmb_newproj->setFocus();
        return;
    }
    std::optional<CopyOutcome> outcome = guarded([&] {
        return copyEstimate(db(), {sourceId, m_targetId, m_ui->txt_esttech->text()});
    });
    if (!outcome)
        return; // the failure is shown; nothing was written and the screen stays
    if (*outcome == CopyOutcome::NotFound) {
        messages().info(QStringLiteral(
            "Project not copied - either the selected existing project is empty or not existing"));
        return;
    }
    messages().info(QStringLiteral("Project saved"), QStringLiteral("Information"));
    closeScreen();
}

} // namespace reg
