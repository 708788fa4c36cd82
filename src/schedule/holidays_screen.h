#pragma once

#include "kit/screen.h"

#include <QDate>
#include <QList>

#include <memory>

namespace Ui {
class holidays;
}

namespace schedule {

// "Maintain Holidays": the calendar's holidays in date order, and a picked date
// added to them. Deleting is for administrators only.
class HolidaysScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit HolidaysScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~HolidaysScreen() override;

private:
    void fillList();
    void listClicked();
    void add();
    void remove();

    std::unique_ptr<Ui::holidays> m_ui;
    QList<QDate> m_shown; // the dates of the list rows
};

} // namespace schedule
