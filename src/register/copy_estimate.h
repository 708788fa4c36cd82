#pragma once

#include "kit/screen.h"

#include <memory>

namespace Ui {
class Frm_AddNew_Project;
}

namespace reg {

struct ProjectHeader;

// Starts the estimate of a project that has none yet as a copy of the estimate of
// another project of the same technique.
class CopyEstimate : public kit::Screen
{
    Q_OBJECT

public:
    explicit CopyEstimate(base::AppContext& context, QWidget* parent = nullptr);
    ~CopyEstimate() override;

    // Both lists are rebuilt whenever the user comes back to the screen.
    void windowActivated() override;

private:
    void load();
    void fillEmployees();
    void refresh();
    void targetChosen(int index);
    void fillSources();
    // The sources of the target shown as the screen opens are read once it shows.
    void fillPendingSources();
    void sourceChosen(int index);
    void clearSource();
    void save();

    std::unique_ptr<Ui::Frm_AddNew_Project> m_ui;
    QString m_targetId; // the identifier of the target shown
    bool m_opening = false;
    bool m_sourcesPending = false;
};

} // namespace reg
