#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/ssu/ssu.h"

#include <QString>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class frm_ssu;
}

namespace ssu {

// The software size units screen: the process elements of one project by module,
// their size, and the effort of four phases. Every row it reads or writes is keyed
// by the project's name, copied when the screen opens. Its units are its own (hours
// per SSU or SSU per day), so it takes only the project header and buttons of a
// technique screen.
class SsuScreen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit SsuScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~SsuScreen() override;

    const QString& projectName() const { return m_project; }

private:
    void setUpControls();
    void connectControls();
    void load();
    void tabShown(int index);
    void fill_ssu_modules();
    void load_ssu_summary();
    void compute_size();
    void compute_phase_efforts();
    void fill_pe_list();
    void weightLeft(QLineEdit* box, float defaultWeight, float& weight);
    void takeWeightsFromBoxes();
    void openForEditing(QTreeWidgetItem* item);
    void savePe();
    bool validatePe();
    void deletePe();
    void saveProject() override;
    void rangeInputsChanged() override;
    // "Use it": the phases' productivities scaled to the calibrated figure.
    void useCalibrated(double daysPerSsu);
    bool validateProject();
    std::array<QLineEdit*, kPhases> phaseNameBoxes() const;
    std::array<QLineEdit*, kPhases> productivityBoxes() const;
    std::array<QLineEdit*, kPhases> effortBoxes() const;
    // Changes a caption and the name its input is announced by.
    void setCaption(QLabel* label, const QString& text);

    std::unique_ptr<Ui::frm_ssu> m_ui;
    // The project's name as handed over when the screen opened: the key of every row.
    QString m_project;
    Weights m_weights;
    // The figures last shown, which the efforts and "Save Project" work from.
    double m_size = 0;
    Efforts m_efforts;
};

} // namespace ssu
