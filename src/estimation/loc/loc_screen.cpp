/*
 * Edits the components of one project sized in lines of code. Each component's module, name, type
 * and minimum, most likely and maximum lines go to the LOC store. The list, the total, the effort,
 * the range and the equivalent function points are then recomputed from what the store returns.
 * The effort is the total divided by the lines-per-person-day box: it is rounded after a load or a
 * component save and unrounded when that box is left, and m_effort keeps the last one for the
 * range and the function points. Saving the project first checks the productivity, then claims the
 * estimate and writes its figures in one transaction.
 */
#include "estimation/loc/loc_screen.h"

#include "base/numbers.h"
#include "data/query.h"
#include "kit/input_helpers.h"
#include "kit/report_list.h"
#include "ui_loc_screen.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>

namespace loc {
namespace {

constexpr int kNameLength = 50;
const QString kInformation = QStringLiteral("Information");

const QStringList& componentTypes()
{
    // The first type is the default, since load selects index 0.
    static const QStringList types{"Program", "Stored Procedure", "Report", "Table Script", "Form",
                                   "DLL"};
    return types;
}

} // namespace

LocScreen::LocScreen(base::AppContext& context, QWidget* parent)
    : estimation::TechniqueScreen(context, QStringLiteral("LOC"), parent),
      m_ui(std::make_unique<Ui::Loc>())
{
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

LocScreen::~LocScreen() = default;

void LocScreen::setUpControls()
{
    m_ui->CmpType->addItems(componentTypes());
    // The calibrated productivity is offered in lines per person-day, as the box takes it.
    offerCalibrationIn(m_ui->txt_locpd, [](double daysPerLine) {
        return CalibratedText{locPerDayText(daysPerLine), QStringLiteral("LOC per person-day")};
    });
    // The range takes its sizes from the list's minimum and maximum lines.
    m_ui->tabLayout->insertWidget(m_ui->tabLayout->indexOf(m_ui->Frame2) + 1,
                                  addRange(m_ui->cmd_rep, false));
    // The most likely count passes the decimal filter and the minimum and maximum only digits;
    // each box is limited to 6 characters.
    kit::attachKeyFilter(m_ui->MinLines, kit::filter_digits);
    kit::limitTyping(m_ui->MinLines, 6);
    kit::attachKeyFilter(m_ui->LkLines, kit::filter_decimal);
    kit::limitTyping(m_ui->LkLines, 6);
    kit::attachKeyFilter(m_ui->MaxLines, kit::filter_digits);
    kit::limitTyping(m_ui->MaxLines, 6);
    kit::attachSinglePointFilter(m_ui->txt_locpd);
    kit::limitTyping(m_ui->txt_locpd, 4);
    for (QLineEdit* box : {m_ui->MinLines, m_ui->LkLines, m_ui->MaxLines, m_ui->txt_locpd,
                           m_ui->Modname->lineEdit()})
        kit::selectAllOnFocus(box);
    // Watched in eventFilter, which refills the component names when the box gets the focus.
    m_ui->CmpName->installEventFilter(this);
    kit::makeReportList(m_ui->Loc_list);
    m_ui->Loc_list->header()->setStretchLastSection(true);
    m_ui->Loc_list->setColumnWidth(0, 50);
    m_ui->Loc_list->setColumnWidth(1, 180);
    m_ui->Loc_list->setColumnWidth(2, 200);
    m_ui->Loc_list->setColumnWidth(3, 120);
}

void LocScreen::connectControls()
{
    connect(m_ui->CmdSave, &QPushButton::clicked, this, &LocScreen::saveComponent);
    connect(m_ui->CMDCancel, &QPushButton::clicked, this, &LocScreen::deleteComponent);
    connect(m_ui->Command1, &QPushButton::clicked, this, &LocScreen::saveProject);
    connect(m_ui->cmd_rep, &QPushButton::clicked, this, &LocScreen::printReport);
    connect(m_ui->Loc_list, &QTreeWidget::itemClicked, this, &LocScreen::rowClicked);
    connect(m_ui->Loc_list, &QTreeWidget::itemDoubleClicked, this, &LocScreen::rowDoubleClicked);
    // Typing only: a long name filled in from the list or a double-click is shown as
    // it is stored.
    for (QComboBox* box : {m_ui->Modname, m_ui->CmpName})
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, box](const QString& text) { nameTyped(box, text); });
    // Leaving the productivity box recomputes the unrounded effort and redraws the range.
    kit::onLeave(m_ui->txt_locpd, [this] { productivityLeft(); });
}

bool LocScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The component names are refilled whenever the user moves into the box; not when
    // its own drop-down closes or the window is activated again.
    if (watched == m_ui->CmpName && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            refillComponentNames();
    }
    // The event is passed on to kit::Screen instead of being consumed here.
    return kit::Screen::eventFilter(watched, event);
}

void LocScreen::load()
{
    // The hand-over must be copied before its Project_Id is read.
    copyHandOver();
    m_projectId = m_handOver.Project_Id;
    // The connection must be open before the store reads below.
    openConnection();
    setLabelsAndCaption(QStringLiteral("loc"));
    m_ui->CmpType->setCurrentIndex(0);
    std::optional<estimation::ProjectHeader> header;
    // If the read fails, header stays empty: no productivity is shown and the
    // person-days-per-point box keeps the default.
    guarded([&] {
        const LocStore store(db());
        fillModules(store);
        showComponents(store.components(m_projectId));
        header = estimation::readProjectHeader(db(), m_projectId);
    });
    if (header && !header->productivity.isNull())
        m_ui->txt_locpd->setText(base::plainText(header->productivity.toDouble()));
    // This must follow the line above, since effortOfTotal reads the productivity from the box.
    showEffort(effortOfTotal());
    // The default is shown even when no header could be read.
    m_ui->TxtPdFp->setText(base::plainText(kDefaultPdPerFp));
    if (!header)
        return;
    const double pdPerFp =
        header->perDaysPerFp.isNull() ? kDefaultPdPerFp : header->perDaysPerFp.toDouble();
    m_ui->TxtPdFp->setText(base::plainText(pdPerFp));
    // A stored equivalent takes precedence; otherwise it comes from the effort just shown, e.g. 33
    // person-days at 0.66 gives 50, and 0 without an effort.
    showEquivalentFp(header->equivalentFp.isNull() ? equivalentFp(m_effort.value_or(0), pdPerFp)
                                                   : header->equivalentFp.toDouble());
}

void LocScreen::fillModules(const LocStore& store)
{
    const QStringList modules = store.modules(m_projectId);
    m_ui->Modname->clear();
    m_ui->Modname->addItems(modules);
    // With no modules the index is -1, so the box shows no selection.
    m_ui->Modname->setCurrentIndex(modules.isEmpty() ? -1 : 0);
}

void LocScreen::showComponents(const QList<Component>& components)
{
    QList<LineCounts> counts;
    QList<QTreeWidgetItem*> rows;
    counts.reserve(components.size());
    rows.reserve(components.size());
    int number = 0;
    for (const Component& c : components) {
        counts << c.counts;
        // Row numbers are 1-based, like m_position in rowClicked.
        rows << new kit::ListRow(
            QStringList{QString::number(++number), c.module, c.name, c.type,
                        base::plainText(c.counts.minimum), base::plainText(c.counts.likely),
                        base::plainText(c.counts.maximum), QString::number(expectedLoc(c.counts))});
    }
    m_ui->Loc_list->clear();
    m_ui->Loc_list->addTopLevelItems(rows);
    // With a productivity of 0, figures only gives the total, not an effort.
    m_totalLoc = figures(counts, 0).totalLoc;
    // The low and high sums add the raw minimum and maximum lines without rounding; with the
    // rounded expected total they bound the range.
    m_lowLoc = m_highLoc = 0;
    for (const LineCounts& c : counts) {
        m_lowLoc += c.minimum;
        m_highLoc += c.maximum;
    }
    m_ui->txt_totloc->setText(QString::number(m_totalLoc));
}

void LocScreen::showEffort(std::optional<double> effort)
{
    if (!effort)
        return; // the box keeps its text
    m_effort = effort;
    m_ui->txt_pd->setText(base::plainText(*effort));
    // The range follows every new effort.
    rangeInputsChanged();
}

void LocScreen::rangeInputsChanged()
{
    // Lines per day: a line takes the inverse in person-days.
    const double perDay = locPerDay();
    // E.g. 50 lines per day means 0.02 person-days per line; an empty or 0 box passes 0.
    showRange(m_effort.value_or(0), estimation::Unit::PersonDays,
              {m_lowLoc, double(m_totalLoc), m_highLoc}, perDay > 0 ? 1 / perDay : 0);
    showCalibration();
}

void LocScreen::productivityUsed()
{
    // Applying a productivity is handled like leaving its box.
    productivityLeft();
}

void LocScreen::showEquivalentFp(double equivalentFp)
{
    m_equivalentFp = equivalentFp;
    m_ui->TxtEqFps->setText(base::plainText(equivalentFp));
}

void LocScreen::refillComponentNames()
{
    const QString module = m_ui->Modname->currentText();
    QStringList names;
    // If the read fails, the box keeps its previous names.
    if (!guarded([&] { names = LocStore(db()).componentNames(m_projectId, module); }))
        return;
    m_ui->CmpName->clear();
    m_ui->CmpName->addItems(names);
    m_ui->CmpName->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // Everything is selected, so typing replaces the first offered name.
    m_ui->CmpName->lineEdit()->selectAll();
}

void LocScreen::nameTyped(QWidget* box, const QString& text)
{
    // Up to kNameLength characters pass; at 51 the message appears and the focus returns to the
    // box, but the text is not cut.
    if (text.size() <= kNameLength)
        return;
    messages().info(QStringLiteral("Module name can not be more than 50 characters in length"),
                    kInformation);
    box->setFocus();
}

void LocScreen::rowClicked(QTreeWidgetItem* item)
{
    // m_position stores the row's index plus 1.
    if (item)
        m_position = m_ui->Loc_list->indexOfTopLevelItem(item) + 1;
}

void LocScreen::rowDoubleClicked(QTreeWidgetItem* item)
{
    rowClicked(item);
    // Nothing happens when the list is empty or no row is chosen.
    if (m_ui->Loc_list->topLevelItemCount() == 0 || m_position < 1)
        return;
    // The columns are the ones showComponents writes: number, module, name, type, then the three
    // counts.
    const QTreeWidgetItem* row = m_ui->Loc_list->topLevelItem(m_position - 1);
    m_ui->Modname->setEditText(row->text(1));
    m_ui->CmpName->setEditText(row->text(2));
    m_ui->MinLines->setText(row->text(4));
    m_ui->LkLines->setText(row->text(5));
    m_ui->MaxLines->setText(row->text(6));
    // A type text that the type box doesn't contain leaves the box as it is.
    const int type = m_ui->CmpType->findText(row->text(3), Qt::MatchExactly);
    if (type >= 0)
        m_ui->CmpType->setCurrentIndex(type);
    // Delete is enabled only once a row is loaded into the boxes; saveComponent disables it again.
    m_ui->CMDCancel->setEnabled(true);
}

bool LocScreen::validateComponent()
{
    const auto refuse = [this](const QString& text, QWidget* focus) {
        messages().info(text, kInformation);
        focus->setFocus();
        return false;
    };
    // Every count must be numeric before the names are checked, and the first failing box gets the
    // focus.
    for (QLineEdit* box : {m_ui->MinLines, m_ui->LkLines, m_ui->MaxLines})
        if (!base::isNumeric(box->text()))
            return refuse(QStringLiteral("Only numerics permitted"), box);
    if (m_ui->CmpName->currentText().isEmpty())
        return refuse(QStringLiteral("Component name can not be blank"), m_ui->CmpName);
    if (m_ui->Modname->currentText().isEmpty())
        return refuse(QStringLiteral("Module name can not be blank"), m_ui->Modname);
    return true;
}

void LocScreen::saveComponent()
{
    // Disabled at once, also when the save is refused below.
    m_ui->CMDCancel->setEnabled(false);
    bool exists = false;
    // The project's existence is read from the store on each save.
    if (!guarded([&] { exists = LocStore(db()).projectExists(m_projectId); }))
        return;
    if (!exists) {
        messages().info(QStringLiteral("Non-Existent Project"), kInformation);
        return;
    }
    if (!validateComponent())
        return;
    const Component component{m_ui->Modname->currentText(),
                              m_ui->CmpName->currentText(),
                              m_ui->CmpType->currentText(),
                              {base::val(m_ui->MinLines->text()), base::val(m_ui->LkLines->text()),
                               base::val(m_ui->MaxLines->text())}};
    QList<Component> components;
    if (!guarded([&] {
            LocStore store(db());
            // The component and the project figures are written in one transaction that commits
            // only after both succeed.
            data::Transaction transaction(db());
            store.saveComponent(m_projectId, component);
            components = store.components(m_projectId);
            QList<LineCounts> counts;
            for (const Component& c : components)
                counts << c.counts;
            const Figures f = figures(counts, locPerDay());
            // Without a productivity above 0, the effort held so far is written instead, or 0 when
            // there is none.
            const double effort = f.effort ? *f.effort : m_effort.value_or(0);
            store.writeComponentFigures(m_projectId, effort, locPerDay(),
                                        base::val(m_ui->TxtPdFp->text()), m_equivalentFp);
            transaction.commit();
        }))
        return;
    // The list is refreshed from the rows that were read inside the transaction.
    showComponents(components);
    showEffort(effortOfTotal());
}

void LocScreen::deleteComponent()
{
    QTreeWidget* list = m_ui->Loc_list;
    // Positions outside 1 to the row count mean no row is chosen.
    if (m_position < 1 || m_position > list->topLevelItemCount()) {
        messages().info(QStringLiteral("Please Select an Item to be removed from the List..."),
                        QStringLiteral("Delete Items"));
        list->setFocus();
        return;
    }
    QTreeWidgetItem* row = list->topLevelItem(m_position - 1);
    const QString module = row->text(1);
    const QString name = row->text(2);
    if (messages().ask(QStringLiteral("Delete this component ") + name + QStringLiteral("?"),
                       base::MessageService::Buttons::OkCancel) !=
        base::MessageService::Answer::Ok) {
        // On cancel the same row is selected again and focused.
        list->setCurrentItem(row);
        list->setFocus();
        return;
    }
    if (!guarded([&] { LocStore(db()).deleteComponent(m_projectId, module, name); }))
        return;
    // The item is deleted only after the store delete has succeeded.
    delete row;
    if (list->topLevelItemCount() == 0)
        m_ui->CMDCancel->setEnabled(false);
}

void LocScreen::productivityLeft()
{
    // Not rounded here: 1000 lines at 30 per day stay 33.333…; without a productivity above 0 the
    // effort box keeps its text.
    if (const auto effort = unroundedEffort(m_totalLoc, locPerDay())) {
        m_effort = effort;
        m_ui->txt_pd->setText(base::plainText(*effort));
    }
    // The range is redrawn even when the effort didn't change.
    rangeInputsChanged();
}

void LocScreen::saveProject()
{
    const double perDay = locPerDay();
    // E.g. 0 or an empty box is refused as not above zero, 300 as too high, and 250 passes.
    switch (checkLocPerDay(perDay)) {
    case ProductivityCheck::NotAboveZero:
        messages().info(QStringLiteral("LOC per PD can not be less than or equal to zero"));
        kit::returnFocus(m_ui->txt_locpd);
        return;
    case ProductivityCheck::TooHigh:
        messages().info(
            QStringLiteral("LOC per PD seems to be very high - can not be more than 250"));
        kit::returnFocus(m_ui->txt_locpd);
        return;
    case ProductivityCheck::Ok:
        break;
    }
    // An emptied box means the default, also for the function points computed here.
    const double pdPerFp =
        m_ui->TxtPdFp->text().isEmpty() ? kDefaultPdPerFp : base::val(m_ui->TxtPdFp->text());
    // Computed from the effort currently held, so it follows the last load, save or leaving of the
    // productivity box.
    const double eq = equivalentFp(m_effort.value_or(0), pdPerFp);
    bool written = false;
    bool claimed = true;
    if (!guarded([&] {
            data::Transaction transaction(db());
            // claimEstimate runs inside the transaction; when it refuses, nothing is written and
            // the method returns before the report button is enabled.
            if (!(claimed = claimEstimate()))
                return;
            written = LocStore(db()).writeProjectFigures(m_projectId, perDay, pdPerFp, eq);
            if (written)
                transaction.commit();
        }) ||
        !claimed)
        return;
    // When nothing was written, the boxes stay as they were, but the report button is still
    // enabled below.
    if (written) {
        m_ui->TxtPdFp->setText(base::plainText(pdPerFp));
        showEquivalentFp(eq);
        confirmProjectSaved();
    }
    m_ui->cmd_rep->setEnabled(true);
}

void LocScreen::printReport()
{
    // Disabled while the report is shown; saveProject enables it again.
    m_ui->cmd_rep->setEnabled(false);
    estimation::TechniqueScreen::printReport();
}

std::optional<double> LocScreen::effortOfTotal() const
{
    // Rounded to 2 decimals; there is no effort without a productivity above 0.
    return roundedEffort(m_totalLoc, locPerDay());
}

double LocScreen::locPerDay() const
{
    // The productivity is always read from the box's current text, so it reflects typing before
    // the box is left.
    return base::val(m_ui->txt_locpd->text());
}

} // namespace loc
