#pragma once

#include "estimation/isbsg/isbsg.h"
#include "kit/screen.h"

#include <memory>
#include <optional>

namespace Ui {
class frm_isbsg;
}

namespace reports {
class ReportViewer;
}

namespace isbsg {

class EffortChart;

// "ISBSG Metrics": the efforts that the ISBSG regression equations predict for a
// function point project of the given size and maximum team size, listed and drawn
// beside the project's own estimate, and printed as a report shown in place of the
// inputs until "Exit".
class IsbsgScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit IsbsgScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~IsbsgScreen() override;

    const QString& projectId() const { return m_projectId; }
    // The efforts as the list and the chart last showed them.
    const Efforts& efforts() const { return m_efforts; }

private:
    void setUpControls();
    void setUpChart();
    void fillProjects();
    void selectProject(int index);
    // The size box's text: empty for a size without a value.
    void showSize(std::optional<double> size);
    void calculate();
    void showOwnEstimate();
    void showChart();
    void recalculateClicked();
    void sizeLeft();
    void printReport();
    void exitReport();

    std::unique_ptr<Ui::frm_isbsg> m_ui;
    reports::ReportViewer* m_report = nullptr;
    EffortChart* m_chart = nullptr;

    QString m_projectId;
    QString m_projectName;
    // The size box's text and value when it last got the focus.
    QString m_rememberedText;
    double m_rememberedSize = 0;
    Efforts m_efforts{};
    // The project's own estimate in person-months; nothing when it has none.
    std::optional<double> m_ownEstimate;
};

} // namespace isbsg
