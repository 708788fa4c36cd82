#pragma once

#include "app/screen.h"
#include "estimation/cocomo/cocomo.h"

#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class frm_cocomo1;
}

namespace cocomo {

// The Intermediate COCOMO screen: size, development mode and the ratings of the
// fifteen cost drivers give the effort in person-months and the equivalent
// function points.
class CocomoScreen : public app::Screen
{
    Q_OBJECT

public:
    explicit CocomoScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~CocomoScreen() override;

    const QString& projectId() const { return m_projectId; }

private:
    // The driver lists in screen order.
    std::array<QComboBox*, kDriverCount> driverLists() const;
    void setUpControls();
    void load();
    Inputs inputs() const;
    void recalculate();
    void showEquivalentFp(double equivalentFp);
    void pdPerFpLeft();
    // Stores the record with the effort recalculated; false when nothing was saved.
    bool saveRecord();
    void save();
    void printReport();

    std::unique_ptr<Ui::frm_cocomo1> m_ui;
    // The hand-over values as they were when the screen opened: other screens change
    // the shared ones while this one stays open.
    base::HandOver m_handOver;
    QString m_projectId;
    // The figures as last shown.
    double m_effort = 0;
    double m_equivalentFp = 0;
};

} // namespace cocomo
