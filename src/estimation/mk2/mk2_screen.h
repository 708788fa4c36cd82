#pragma once

#include "estimation/common/technique_screen.h"
#include "estimation/mk2/mk2.h"

#include <array>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class mkiifpa;
}

namespace mk2 {

class Mk2Store;

// The Mk II function point screen: the logical transactions of one project with
// their entity references and data elements, the twenty technical complexity ratings,
// and the effort and equivalent function points they give.
class Mk2Screen : public estimation::TechniqueScreen
{
    Q_OBJECT

public:
    explicit Mk2Screen(base::AppContext& context, QWidget* parent = nullptr);
    ~Mk2Screen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpControls();
    void connectControls();
    void load();
    bool loadProject();
    void tabShown(int index);

    // The twenty rating boxes, in the order of the tocsz_tcaf columns.
    std::array<QLineEdit*, kRatingCount> ratingBoxes() const;
    Ratings boxRatings() const;
    void Sz_VAF_Display();
    void showTcaf(double tcaf);
    void SZ_VAF_Save();

    void addEtr();
    void deleteEtr();
    void show_etr_slots();
    void saveTransaction();
    void fillTransactionList();
    void openForEditing(QTreeWidgetItem* item);
    void load_transaction_etrs(const QString& name);
    void deleteTransaction();
    void clearEntry();

    void show_mk2_summary();
    void showSummary(const Summary& summary);
    void show_equivalent_fp();
    void productivityLeft();
    void unitChanged();
    void perDaysPerFpFocused();
    void perDaysPerFpChanged();
    void saveProject() override;
    void printReport() override;
    void rangeInputsChanged() override;
    void productivityUsed() override;
    // Runs `change` and rebuilds the report row in one transaction; false when the
    // project is gone or the database failed (the user has been told).
    // `claim`: a save of the estimate (see claimEstimate).
    bool changeProject(const std::function<void(Mk2Store&)>& change, bool rebuildReport,
                       bool claim = false);

    std::unique_ptr<Ui::mkiifpa> m_ui;
    EtrSlots m_slots;
    Summary m_summary;         // as last shown
    double m_equivalentFp = 0; // as last shown
};

} // namespace mk2
