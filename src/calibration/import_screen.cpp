/*
 * Builds the completed-project import screen in code and runs a two-step import: choosing a file
 * checks it, and Import stores what the check accepted. check decodes the file as UTF-8 and checks
 * it against the database and today's date. It lists the faults, previews the first rows and keeps
 * the rows in m_rows; only a check without errors enables Import. import stores m_rows behind a
 * cancellable progress dialog, clears the screen on success and emits HistoryEvents::changed so
 * that other screens reread the history.
 */
#include "calibration/import_screen.h"

#include "base/numbers.h"
#include "estimation/history/history_store.h"
#include "kit/accessibility.h"
#include "kit/history_events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace calibration {
namespace {

// Lists that ask for little room, so that the screen opens whole on a small or a
// scaled screen; they grow with the window.
class CompactTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    // A small preferred size; the stretch factors given in the layout let the lists grow with the
    // window.
    QSize sizeHint() const override { return {480, 150}; }
};

class CompactList : public QListWidget
{
public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override { return {480, 80}; }
};

QString projectsText(qsizetype n)
{
    // Gives "1 project" or "N projects"; 0 gives "0 projects".
    return n == 1 ? QStringLiteral("1 project") : QStringLiteral("%1 projects").arg(n);
}

} // namespace

ImportScreen::ImportScreen(base::AppContext& context, QWidget* parent)
    : kit::Screen(context, parent)
{
    setObjectName(QStringLiteral("frm_import_history"));
    setWindowTitle(QStringLiteral("Import Completed Projects"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(
        QStringLiteral("A comma-separated file of past projects, UTF-8, its first line naming "
                       "the columns: identifier, name, technique, size, equivalent_fp (may be "
                       "left out), actual_effort, effort_unit (person-hours, person-days or "
                       "person-months) and completed_on (YYYY-MM-DD, not after today)."),
        this);
    intro->setObjectName(QStringLiteral("lbl_import_intro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("&File"), this);
    fileLabel->setObjectName(QStringLiteral("lbl_import_file"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txt_import_file"));
    // Read-only: the path changes only through Choose, which checks every file it sets.
    m_file->setReadOnly(true);
    fileLabel->setBuddy(m_file);
    m_choose = new QPushButton(QStringLiteral("&Choose…"), this);
    m_choose->setObjectName(QStringLiteral("cmd_import_choose"));
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_choose);
    layout->addLayout(fileRow);

    auto* previewLabel = new QLabel(
        QStringLiteral("&Preview: the first %1 projects as they would be stored").arg(kPreviewRows),
        this);
    previewLabel->setObjectName(QStringLiteral("lbl_import_preview"));
    m_preview = new CompactTree(this);
    m_preview->setObjectName(QStringLiteral("Lvw_import_preview"));
    m_preview->setRootIsDecorated(false);
    m_preview->setUniformRowHeights(true);
    m_preview->setAlternatingRowColors(true);
    m_preview->setAllColumnsShowFocus(true);
    m_preview->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Identifier"),
                                QStringLiteral("Name"), QStringLiteral("Technique"),
                                QStringLiteral("Size"), QStringLiteral("Equivalent FP"),
                                QStringLiteral("Actual (PD)"), QStringLiteral("Completed on")});
    previewLabel->setBuddy(m_preview);
    layout->addWidget(previewLabel);
    // Stretch 2 against 1 for the faults list: the preview takes twice the spare height.
    layout->addWidget(m_preview, 2);

    auto* faultsLabel = new QLabel(QStringLiteral("F&aults"), this);
    faultsLabel->setObjectName(QStringLiteral("lbl_import_faults"));
    m_faults = new CompactList(this);
    m_faults->setObjectName(QStringLiteral("Lst_import_faults"));
    faultsLabel->setBuddy(m_faults);
    layout->addWidget(faultsLabel);
    layout->addWidget(m_faults, 1);

    m_summary = new QLabel(QStringLiteral("Choose a file."), this);
    m_summary->setObjectName(QStringLiteral("lbl_import_summary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_import = new QPushButton(QStringLiteral("&Import"), this);
    m_import->setObjectName(QStringLiteral("cmd_import"));
    m_import->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("C&lose"), this);
    m_close->setObjectName(QStringLiteral("cmd_import_close"));
    buttons->addWidget(m_import);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    QWidget::setTabOrder(m_choose, m_preview);
    QWidget::setTabOrder(m_preview, m_faults);
    QWidget::setTabOrder(m_faults, m_import);
    QWidget::setTabOrder(m_import, m_close);
    // The file field takes focus only when clicked, and the tab order skips it, going from Choose
    // straight to the preview.
    m_file->setFocusPolicy(Qt::ClickFocus);

    connect(m_choose, &QPushButton::clicked, this, &ImportScreen::choose);
    connect(m_import, &QPushButton::clicked, this, &ImportScreen::import);
    connect(m_close, &QPushButton::clicked, this, &ImportScreen::closeScreen);
    resize(720, 460);
    kit::nameInputs(this);
    // The connection is opened here, before check or import can use db().
    openConnection();
}

void ImportScreen::choose()
{
    const QString path =
        m_context.files().openFile(QStringLiteral("Import Completed Projects"), QString(),
                                   QStringLiteral("Comma-separated files (*.csv);;All files (*)"));
    // A cancelled file dialog gives an empty path and leaves the earlier check as it was.
    if (!path.isEmpty())
        check(path);
}

// Forgets the last check's rows and lists and disables Import. The file field and the summary are
// left to the caller.
void ImportScreen::clearFile()
{
    m_rows.clear();
    m_preview->clear();
    m_faults->clear();
    m_import->setEnabled(false);
}

void ImportScreen::check(const QString& path)
{
    // Earlier rows are dropped first, so a file that fails any step below leaves Import disabled.
    clearFile();
    m_file->setText(QDir::toNativeSeparators(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_summary->setText(QStringLiteral("The file %1 cannot be read: %2.")
                               .arg(QFileInfo(path).fileName(), file.errorString()));
        return;
    }
    // The encoding is checked before any parsing; a file that is not UTF-8 shows the decoder's
    // error as its only fault.
    const history::DecodedFile decoded = history::decodeUtf8(file.readAll());
    if (!decoded.error.isEmpty()) {
        m_faults->addItem(decoded.error);
        m_summary->setText(QStringLiteral("Nothing can be imported: the file is not UTF-8 text."));
        return;
    }
    history::ParsedHistory checked;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = guarded(
        [&] { checked = history::checkHistory(db(), decoded.text, m_context.clock().today()); });
    QGuiApplication::restoreOverrideCursor();
    // A failure of the database check was handled by guarded(); the summary says so, and nothing
    // is kept.
    if (!read) {
        m_summary->setText(QStringLiteral("The file could not be checked against the database."));
        return;
    }
    m_faults->addItems(checked.faults);
    // Faults beyond those listed are only counted and shown as a single "… and N more" line.
    if (checked.moreFaults > 0)
        m_faults->addItem(QStringLiteral("… and %1 more").arg(checked.moreFaults));
    // Any error rejects the whole file: no rows are kept, so nothing is ever partly imported.
    if (!checked.error.isEmpty()) {
        // The count includes the unlisted faults: 20 listed and 5 more gives "25 faults: nothing
        // can be imported until they are mended in the file."
        const qsizetype faults = checked.faults.size() + checked.moreFaults;
        m_summary->setText(
            QStringLiteral("%1: nothing can be imported until %2 mended in the file.")
                .arg(faults == 1 ? QStringLiteral("1 fault")
                                 : QStringLiteral("%1 faults").arg(faults),
                     faults == 1 ? QStringLiteral("it is") : QStringLiteral("they are")));
        return;
    }
    m_rows = checked.rows;
    // Only the first kPreviewRows rows are shown, but every checked row is kept for the import.
    for (qsizetype i = 0; i < m_rows.size() && i < kPreviewRows; ++i) {
        const history::HistoryRow& r = m_rows[i];
        // The actual effort shows in person-days at two decimals, half to even. Equivalent FP is
        // blank when the file left it out, and the date is in ISO form.
        auto* item = new QTreeWidgetItem(
            m_preview, {QString::number(r.line), r.id, r.name, r.technique, base::plainText(r.size),
                        r.equivalentFp ? base::plainText(*r.equivalentFp) : QString(),
                        base::plainText(base::roundHalfEven(r.actual.personDays(), 2)),
                        r.completedOn.toString(Qt::ISODate)});
        // Line, size, equivalent FP and actual effort are right-aligned as figures.
        for (int c : {0, 4, 5, 6})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 0; c < m_preview->columnCount(); ++c)
        m_preview->resizeColumnToContents(c);
    // A valid file with no rows is not an error, but it leaves Import disabled.
    m_summary->setText(
        m_rows.isEmpty()
            ? QStringLiteral("The file holds no projects.")
            : QStringLiteral("%1 ready to import, no faults.").arg(projectsText(m_rows.size())));
    m_import->setEnabled(!m_rows.isEmpty());
}

void ImportScreen::import()
{
    // Nothing happens without checked rows.
    if (m_rows.isEmpty())
        return;
    // The maximum is the row count; the callback moves the value to the number of rows stored so
    // far.
    QProgressDialog progress(QStringLiteral("Importing %1…").arg(projectsText(m_rows.size())),
                             QStringLiteral("Cancel"), 0, int(m_rows.size()), this);
    progress.setObjectName(QStringLiteral("dlg_import_progress"));
    progress.setWindowTitle(QStringLiteral("Import Completed Projects"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if storing takes longer than half a second.
    progress.setMinimumDuration(500);
    history::ImportOutcome outcome;
    const bool stored = guarded([&] {
        // The callback processes events so that Cancel can be clicked during the store; returning
        // false asks storeHistory to stop.
        outcome = history::storeHistory(db(), m_rows, [&progress](int done, int) {
            progress.setValue(done);
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    });
    // reset closes the dialog before any message is shown.
    progress.reset();
    if (!stored)
        return; // the failure was shown; nothing was stored
    // After a cancel the checked rows stay and Import stays enabled, so the import can be started
    // again without a new check.
    if (outcome.cancelled) {
        messages().info(QStringLiteral("The import was cancelled: nothing was imported."));
        return;
    }
    // A store error means the file no longer fits the database. The rows are dropped and Import
    // disabled, so the file must be chosen and checked again.
    if (!outcome.error.isEmpty()) {
        m_faults->clear();
        m_faults->addItem(outcome.error);
        m_rows.clear();
        m_import->setEnabled(false);
        m_summary->setText(QStringLiteral("Nothing was imported: the database changed since the "
                                          "file was checked."));
        return;
    }
    // The count comes from the store's outcome, and the text is built before clearFile empties
    // m_rows.
    const QString done = QStringLiteral("%1 imported.").arg(projectsText(outcome.imported));
    clearFile();
    m_file->clear();
    m_summary->setText(done);
    // The same text goes to the summary and to an information box.
    messages().info(done);
    // The calibration screen, among any others listening, refreshes on this signal.
    Q_EMIT m_context.shared<kit::HistoryEvents>().changed();
}

} // namespace calibration
