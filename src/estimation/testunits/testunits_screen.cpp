/*
 * Runs the test units screen: it fills the project, application type and language lists, and
 * choosing a project refreshes the project's staged estimation data in the report database and
 * shows its staged size. It then loads the project's stored record, or the default tests when
 * there is none. Every input that changes the estimate goes through recalculate, which reads the
 * boxes and the rows in m_tests, calls testunits::recalculate and writes the figures back. The
 * test list is edited in m_tests and then redrawn by showTests. Saving recalculates and then
 * stores the record. Printing stages summary lines from the stored record and opens the report
 * viewer.
 */
#include "estimation/testunits/testunits_screen.h"

#include "base/format_up_to_two.h"
#include "base/numbers.h"
#include "data/query.h"
#include "estimation/refresh.h"
#include "estimation/testunits/testunits_store.h"
#include "kit/input_helpers.h"
#include "kit/labels.h"
#include "ui_testunits_screen.h"

#include <QEvent>
#include <QHeaderView>

#include <functional>

namespace testunits {
namespace {

// Typing limits in characters for the size box, the factor weight boxes, a test name and a test
// weight.
constexpr int kSizeLength = 8;
constexpr int kWeightLength = 5;
constexpr int kTestNameLength = 50;
constexpr int kTestWeightLength = 6;

const QString kReportRequest = QStringLiteral("Test Points Estimation");

// A Null value shows as an empty box rather than as 0.
QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : base::plainText(v.toDouble());
}

// Reads the box through base::val and narrows it to float, so every input of the calculation is at
// single precision.
float single(const QLineEdit* box)
{
    return static_cast<float>(base::val(box->text()));
}

} // namespace

TestUnitsScreen::TestUnitsScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent), m_ui(std::make_unique<Ui::frm_tstpts>()), m_acn(context)
{
    // The widgets must exist before setUpControls and connectControls touch them, and load runs
    // last so that the project it selects sees the finished controls.
    m_ui->setupUi(this);
    setUpControls();
    connectControls();
    load();
}

TestUnitsScreen::~TestUnitsScreen() = default;

void TestUnitsScreen::setUpControls()
{
    kit::limitTyping(m_ui->txt_size, kSizeLength);
    kit::limitTyping(m_ui->txt_techwt, kWeightLength);
    // The weight boxes take the single-point filter and the shorter weight length, while the test
    // weight box further down allows one more character.
    for (QLineEdit* box :
         {m_ui->txt_apwt, m_ui->txt_langwt, m_ui->txt_toolswt, m_ui->txt_productivity}) {
        kit::attachSinglePointFilter(box);
        kit::limitTyping(box, kWeightLength);
    }
    kit::attachSinglePointFilter(m_ui->txt_wt);
    kit::limitTyping(m_ui->txt_wt, kTestWeightLength);
    kit::limitTyping(m_ui->txt_test, kTestNameLength);
    for (QLineEdit* box : {m_ui->txt_size, m_ui->txt_apwt, m_ui->txt_langwt, m_ui->txt_toolswt,
                           m_ui->txt_test, m_ui->txt_wt, m_ui->txt_techwt, m_ui->txt_productivity})
        kit::selectAllOnFocus(box);
    // Enter on the screen presses Save.
    kit::setDefaultButton(this, m_ui->cmd_save);
    m_ui->tstlist->header()->setStretchLastSection(true);
    m_ui->tstlist->setColumnWidth(0, 60);
    m_ui->tstlist->setColumnWidth(1, 260);
}

void TestUnitsScreen::connectControls()
{
    connect(m_ui->cmb_prjname, qOverload<int>(&QComboBox::activated), this,
            &TestUnitsScreen::projectSelected);
    connect(m_ui->cmb_app, qOverload<int>(&QComboBox::activated), this,
            &TestUnitsScreen::applicationChosen);
    connect(m_ui->cmb_lang, qOverload<int>(&QComboBox::activated), this,
            &TestUnitsScreen::languageChosen);
    connect(m_ui->chk_tools, &QCheckBox::clicked, this, &TestUnitsScreen::toolsClicked);
    // Leaving the application weight does not recalculate: the factors follow at the
    // next recalculation.
    for (QLineEdit* box : {m_ui->txt_techwt, m_ui->txt_langwt, m_ui->txt_toolswt})
        kit::onLeave(box, [this] { recalculate(); });
    kit::onLeave(m_ui->txt_productivity, [this] { productivityLeft(); });
    // Remembers the size on entry so that sizeLeft can put it back when the user declines the
    // change.
    kit::onEnter(m_ui->txt_size, [this] { m_rememberedSize = single(m_ui->txt_size); });
    kit::onLeave(m_ui->txt_size, [this] { sizeLeft(); });
    connect(m_ui->tstlist, &QTreeWidget::itemClicked, this, &TestUnitsScreen::listClicked);
    connect(m_ui->tstlist, &QTreeWidget::itemDoubleClicked, this, &TestUnitsScreen::editRow);
    connect(m_ui->cmd_tstsave, &QPushButton::clicked, this, &TestUnitsScreen::saveTest);
    connect(m_ui->cmd_deltest, &QPushButton::clicked, this, &TestUnitsScreen::deleteTest);
    connect(m_ui->cmd_save, &QPushButton::clicked, this, &TestUnitsScreen::save);
    connect(m_ui->cmd_rpttstpts, &QPushButton::clicked, this, &TestUnitsScreen::printReport);
    connect(m_ui->cmd_close, &QPushButton::clicked, this, &TestUnitsScreen::closeScreen);
}

void TestUnitsScreen::load()
{
    // Both connections are opened before the lists are read, and a failure here does not stop the
    // screen from loading.
    openConnection();
    openReportConnection();
    guarded([&] {
        TestUnitsStore store(db());
        kit::fillCombo(m_ui->cmb_prjname, store.projectNames());
        kit::fillCombo(m_ui->cmb_app, store.applicationTypes());
        kit::fillCombo(m_ui->cmb_lang, store.languages());
    });
    // setCurrentIndex does not emit activated, so projectSelected is called directly. With no
    // projects the combo stays blank and m_projectId stays empty, so save does nothing.
    if (m_ui->cmb_prjname->count() > 0) {
        m_ui->cmb_prjname->setCurrentIndex(0);
        projectSelected();
    } else {
        m_ui->cmb_prjname->setCurrentIndex(-1);
    }
    // The test name box and Save Test wait for a double-clicked row, and Delete waits for a click
    // on the list.
    m_ui->txt_size->setEnabled(true);
    m_ui->txt_test->setEnabled(false);
    m_ui->cmd_deltest->setEnabled(false);
    m_ui->cmd_tstsave->setEnabled(false);
    kit::setlbls(m_context, this, QStringLiteral("tstpts"));
}

bool TestUnitsScreen::openReportConnection()
{
    // Opens the report connection only when it is closed, and reports whether it is open
    // afterwards so callers can stop early.
    if (!m_acn.isOpen())
        m_acn.Conopen();
    return m_acn.isOpen();
}

void TestUnitsScreen::projectSelected()
{
    const QString name = m_ui->cmb_prjname->currentText();
    const bool found = guarded([&] {
        const std::optional<ProjectHeader> header = TestUnitsStore(db()).project(name);
        // An unknown name clears m_projectId, so the steps below and save are skipped.
        m_projectId = header ? header->id : QString();
        if (!header)
            return;
        m_ui->txt_tech->setText(header->technique);
        // If the report connection cannot be opened, the technique is still shown and loadRecord
        // and recalculate still run, using the size already in the box.
        if (!openReportConnection())
            return;
        // The size shown is the one staged for the project, brought up to date first.
        estimation::refreshProject(db(), m_acn.acn(), m_projectId);
        // No staged row: the size box keeps what it shows.
        if (const std::optional<QVariant> size = stagedSize(m_acn.acn(), m_projectId))
            m_ui->txt_size->setText(numberText(*size));
    });
    // Stops when the block failed or the name matched no project.
    if (!found || m_projectId.isEmpty())
        return;
    loadRecord();
    recalculate();
}

void TestUnitsScreen::loadRecord()
{
    guarded([&] {
        TestUnitsStore store(db());
        // A stored record wins, and the default tests are used only when the project has none.
        if (const std::optional<Record> record = store.record(m_projectId)) {
            showRecord(*record);
            return;
        }
        // Only the tests are reset: the other inputs keep the previous project's values.
        m_tests.clear();
        // Default weights are shown to at most two decimals, and a Null weight gives an empty
        // weight cell.
        for (const DefaultTest& test : store.defaultTests())
            m_tests << TestRow{test.name, test.weight.isNull() ? QString()
                                                               : base::formatUpToTwoDecimals(
                                                                     test.weight.toDouble())};
    });
    // Runs even when the block failed, redrawing whatever m_tests holds.
    showTests();
}

void TestUnitsScreen::showRecord(const Record& r)
{
    m_tests = rowsOfRecord(r);
    m_ui->chk_tools->setChecked(r.tools);
    // The tools weight shows only while the tools flag is set.
    m_ui->txt_toolswt->setText(r.tools ? numberText(r.toolswt) : QString());
    // A project saved without a productivity shows kDefaultProductivity.
    m_ui->txt_productivity->setText(r.productivity.isNull() ? base::plainText(kDefaultProductivity)
                                                            : numberText(r.productivity));
    // A Null effort leaves the effort box as it was.
    if (!r.effort.isNull())
        m_ui->txt_effort->setText(numberText(r.effort));
    m_ui->txt_tpsize->setText(numberText(r.tstpts));
    m_ui->txt_vaf->setText(numberText(r.vaf));
    m_ui->txt_techwt->setText(numberText(r.convfactor));
    // The lists' selection handlers run only on a user's choice, so the stored
    // weights set after the selection are the ones that stay.
    const int app =
        m_ui->cmb_app->findText(r.aptype.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored type missing from the list keeps the combo's current choice, but the stored weight
    // is still shown below.
    if (app >= 0)
        m_ui->cmb_app->setCurrentIndex(app);
    m_ui->txt_apwt->setText(numberText(r.apwt));
    const int lang =
        m_ui->cmb_lang->findText(r.lang.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (lang >= 0)
        m_ui->cmb_lang->setCurrentIndex(lang);
    m_ui->txt_langwt->setText(numberText(r.langwt));
}

void TestUnitsScreen::showTests()
{
    // Rows are numbered from 1 in m_tests order, so the tree index of a row equals its index in
    // m_tests, and editRow and deleteTest rely on this.
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < m_tests.size(); ++i)
        items << new QTreeWidgetItem(
            QStringList{QString::number(i + 1), m_tests[i].name, m_tests[i].weight});
    m_ui->tstlist->clear();
    m_ui->tstlist->addTopLevelItems(items);
}

void TestUnitsScreen::recalculate()
{
    Inputs in;
    in.weights = rowWeights(m_tests);
    in.applicationWeight = single(m_ui->txt_apwt);
    in.languageWeight = single(m_ui->txt_langwt);
    in.tools = m_ui->chk_tools->isChecked();
    in.toolsWeight = single(m_ui->txt_toolswt);
    in.size = single(m_ui->txt_size);
    in.conversionFactor = single(m_ui->txt_techwt);
    in.productivity = single(m_ui->txt_productivity);
    // The figures are kept so that productivityLeft can redo the effort alone.
    m_figures = testunits::recalculate(in);
    // When the calculation replaced the conversion factor, the box shows 1 so it matches the value
    // used.
    if (m_figures.conversionReplaced)
        m_ui->txt_techwt->setText(QStringLiteral("1"));
    // VAF is shown as a double, while the unadjusted points and the STU size are shown at single
    // precision.
    m_ui->txt_vaf->setText(base::plainText(m_figures.composite));
    m_ui->txt_utp->setText(base::plainTextSingle(m_figures.unadjusted));
    m_ui->txt_tpsize->setText(base::plainTextSingle(m_figures.stuSize));
    showFigures();
}

void TestUnitsScreen::showFigures()
{
    if (m_figures.productivityReplaced)
        m_ui->txt_productivity->setText(QStringLiteral("1"));
    m_ui->txt_effort->setText(base::plainText(m_figures.effort));
}

void TestUnitsScreen::productivityLeft()
{
    // Only the effort is redone from the last figures. VAF, UTP and STU size keep their values.
    recalculateEffort(m_figures, single(m_ui->txt_productivity));
    showFigures();
}

void TestUnitsScreen::applicationChosen()
{
    guarded([&] {
        if (const auto w = TestUnitsStore(db()).applicationWeight(m_ui->cmb_app->currentText()))
            m_ui->txt_apwt->setText(base::plainText(w->toDouble()));
    });
}

void TestUnitsScreen::languageChosen()
{
    guarded([&] {
        if (const auto w = TestUnitsStore(db()).languageWeight(m_ui->cmb_lang->currentText()))
            m_ui->txt_langwt->setText(base::plainText(w->toDouble()));
    });
}

void TestUnitsScreen::toolsClicked()
{
    // Ticking loads the tools weight and unticking clears it. Either way the figures are
    // recalculated.
    if (m_ui->chk_tools->isChecked()) {
        guarded([&] {
            // No "Tools" row: the weight box keeps its text.
            if (const auto w = TestUnitsStore(db()).toolsWeight())
                m_ui->txt_toolswt->setText(numberText(*w));
        });
    } else {
        m_ui->txt_toolswt->clear();
    }
    recalculate();
}

void TestUnitsScreen::sizeLeft()
{
    // Asked on every leave, changed or not.
    if (messages().ask(QStringLiteral("Do you wish to change the size?")) ==
        base::MessageService::Answer::Yes)
        recalculate();
    else
        m_ui->txt_size->setText(base::plainTextSingle(m_rememberedSize));
}

void TestUnitsScreen::listClicked()
{
    // Any click on a non-empty list enables Delete, and deleteTest then works from the current
    // item.
    if (m_ui->tstlist->topLevelItemCount() > 0)
        m_ui->cmd_deltest->setEnabled(true);
}

void TestUnitsScreen::editRow(QTreeWidgetItem* item)
{
    const int row = m_ui->tstlist->indexOfTopLevelItem(item);
    if (row < 0 || row >= m_tests.size())
        return;
    // m_editRow tells saveTest which row to replace. It is kept after saving, so saving again
    // without a new double-click rewrites the same row.
    m_editRow = row;
    m_ui->txt_test->setText(m_tests[row].name);
    m_ui->txt_wt->setText(m_tests[row].weight);
    m_ui->cmd_tstsave->setEnabled(true);
    // A fixed test keeps its name: its name box is disabled and only the weight can change.
    const bool fixed = isFixedTest(m_tests[row].name);
    m_ui->txt_test->setEnabled(!fixed);
    if (!fixed)
        m_ui->txt_test->setFocus();
}

void TestUnitsScreen::saveTest()
{
    // editError returns an empty text when the name and weight are accepted. A blank name sends
    // the focus to the name box if it is editable, and any other refusal sends it to the weight
    // box.
    const QString refusal = editError(m_ui->txt_test->text(), m_ui->txt_wt->text());
    if (!refusal.isEmpty()) {
        messages().info(refusal);
        if (refusal == kNameBlank) {
            if (m_ui->txt_test->isEnabled())
                m_ui->txt_test->setFocus();
        } else {
            m_ui->txt_wt->setFocus();
        }
        return;
    }
    // With no row taken for editing, even valid input is not applied.
    if (m_editRow < 0 || m_editRow >= m_tests.size())
        return;
    applyEdit(m_tests, m_editRow, m_ui->txt_test->text(), m_ui->txt_wt->text());
    clearEditBoxes();
    m_ui->cmd_tstsave->setEnabled(false);
    showTests();
    recalculate();
}

void TestUnitsScreen::deleteTest()
{
    QTreeWidgetItem* item = m_ui->tstlist->currentItem();
    const int row = item ? m_ui->tstlist->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= m_tests.size())
        return;
    const QString name = m_tests[row].name;
    // A fixed test is refused with a message and nothing changes in the list.
    if (isFixedTest(name)) {
        messages().info(QStringLiteral("You can not delete this Test :") + name.trimmed());
        clearEditBoxes();
        m_ui->cmd_deltest->setEnabled(false);
        return;
    }
    if (messages().ask(QStringLiteral("Do you want to Delete :") + name) !=
        base::MessageService::Answer::Yes) {
        m_ui->cmd_deltest->setEnabled(false);
        return;
    }
    deleteRow(m_tests, row);
    clearEditBoxes();
    m_ui->cmd_deltest->setEnabled(false);
    showTests();
    recalculate();
}

void TestUnitsScreen::clearEditBoxes()
{
    m_ui->txt_test->clear();
    m_ui->txt_wt->clear();
}

Record TestUnitsScreen::recordFromScreen() const
{
    // Each numeric box is stored as the value base::val gives for its text.
    auto number = [](const QLineEdit* box) { return QVariant(base::val(box->text())); };
    Record r;
    r.size = number(m_ui->txt_size);
    r.tech = m_ui->txt_tech->text();
    r.aptype = m_ui->cmb_app->currentText();
    r.apwt = number(m_ui->txt_apwt);
    r.lang = m_ui->cmb_lang->currentText();
    r.langwt = number(m_ui->txt_langwt);
    r.convfactor = number(m_ui->txt_techwt);
    r.vaf = m_figures.composite;
    // The stored STU size is the single-precision figure as shown.
    r.tstpts = base::singleAsShown(m_figures.stuSize);
    // At most kSlots rows are stored and later rows are dropped. Slots beyond the list keep the
    // Record defaults.
    for (int i = 0; i < kSlots && i < m_tests.size(); ++i) {
        r.names[static_cast<size_t>(i)] = m_tests[i].name;
        r.weights[static_cast<size_t>(i)] = base::val(m_tests[i].weight);
    }
    r.tools = m_ui->chk_tools->isChecked();
    r.toolswt = number(m_ui->txt_toolswt);
    r.productivity = number(m_ui->txt_productivity);
    r.effort = m_figures.effort;
    return r;
}

void TestUnitsScreen::save()
{
    if (m_projectId.isEmpty())
        return;
    // A blank productivity is refused before anything is recalculated or stored.
    if (m_ui->txt_productivity->text().trimmed().isEmpty()) {
        messages().info(QStringLiteral("Enter Productivity vlaue"));
        return;
    }
    // Recalculated first, so that the stored figures always match the stored weights.
    recalculate();
    // The report button is enabled only after the record was stored.
    if (guarded([&] { TestUnitsStore(db()).save(m_projectId, recordFromScreen()); }))
        m_ui->cmd_rpttstpts->setEnabled(true);
}

// The report is built from the stored record, not from the screen, so unsaved edits do not appear
// in it.
void TestUnitsScreen::printReport()
{
    const QString name = m_ui->cmb_prjname->currentText();
    if (!openReportConnection())
        return;
    std::optional<QString> id;
    bool staged = false;
    const bool ran = guarded([&] {
        TestUnitsStore store(db());
        const std::optional<ProjectHeader> header = store.project(name);
        if (!header)
            return; // no project chosen
        id = header->id;
        // Clearing and appending are committed together, so the staging table holds only this
        // project's lines.
        data::Transaction transaction(m_acn.acn());
        clearSummary(m_acn.acn());
        if (const std::optional<Record> record = store.record(*id)) {
            appendSummary(m_acn.acn(), reportLines(*record));
            staged = true;
        }
        transaction.commit();
    });
    if (!ran || !id)
        return;
    // With no stored record, the staging table has already been emptied and committed, and no
    // report is shown.
    if (!staged) {
        messages().info(QStringLiteral("Select another Project"));
        return;
    }
    // The report connection is closed before the viewer opens, and openReportConnection reopens it
    // when it is next needed.
    m_acn.close();
    // Asked for by name, so that a renamed caption still shows this report.
    m_context.showReport({kReportRequest, *id, name});
    // The report stays disabled until the next successful save.
    m_ui->cmd_rpttstpts->setEnabled(false);
}

} // namespace testunits
