#pragma once

#include "estimation/history/history_csv.h"
#include "kit/screen.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace calibration {

// "Import Completed Projects": past projects from a history file (see history_csv.h)
// into the organisation's history. Choosing a file checks it at once against the
// database and shows the first rows as they would be stored, with every fault and its
// line; Import stores all of them or, on a fault or a cancel, none. Large files show
// their progress with a Cancel button. The open screens are told when the history
// changed.
class ImportScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit ImportScreen(base::AppContext& context, QWidget* parent = nullptr);

    // The rows the preview shows at most.
    static constexpr int kPreviewRows = 20;

private:
    void choose();
    // Reads and checks the file; shows its preview and faults.
    void check(const QString& path);
    void import();
    void clearFile();

    QLineEdit* m_file = nullptr;
    QPushButton* m_choose = nullptr;
    QTreeWidget* m_preview = nullptr;
    QListWidget* m_faults = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_close = nullptr;
    QList<history::HistoryRow> m_rows; // checked and ready to store
};

} // namespace calibration
