#pragma once

#include "kit/screen.h"

#include <memory>

namespace Ui {
class frm_estimation_reps;
}

namespace reports {

// Chooses between the summary of all estimates and the report of one project, and
// shows it in the report viewer.
class EstimationReports : public kit::Screen
{
    Q_OBJECT

public:
    explicit EstimationReports(base::AppContext& context, QWidget* parent = nullptr);
    ~EstimationReports() override;

    // The project chosen for a project report; empty for the summary.
    const QString& prjname() const { return m_prjname; }

private:
    void fillProjects();
    void reportTypeChanged();
    void generate();

    std::unique_ptr<Ui::frm_estimation_reps> m_ui;
    QString m_prjname;
};

} // namespace reports
