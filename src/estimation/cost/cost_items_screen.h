#pragma once

#include "kit/screen.h"

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class matls;
}

namespace cost {

// "Maintain Cost Items": the master list of cost items and their unit costs, from
// which the cost lines of a project are chosen.
class CostItemsScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit CostItemsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~CostItemsScreen() override;

private:
    void fillList();
    void pick(QTreeWidgetItem* item);
    void save();
    void remove();
    void clearEntry();

    std::unique_ptr<Ui::matls> m_ui;
};

} // namespace cost
