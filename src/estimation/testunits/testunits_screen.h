#pragma once

#include "estimation/testunits/testunits.h"
#include "kit/screen.h"

#include <QList>
#include <QString>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class frm_tstpts;
}

namespace testunits {

// The software test units screen: chooses a project from its own list, turns the
// project's development size into STU and testing effort through the weights of the
// tests, application, language and tools, stores one record per project, and prints
// the summary through the report viewer.
class TestUnitsScreen : public kit::Screen
{
    Q_OBJECT

public:
    explicit TestUnitsScreen(base::AppContext& context, QWidget* parent = nullptr);
    ~TestUnitsScreen() override;

    const QString& projectId() const { return m_projectId; }
    // The figures last shown.
    const Figures& figures() const { return m_figures; }

private:
    void setUpControls();
    void connectControls();
    void load();
    void projectSelected();
    void loadRecord();
    void showRecord(const Record& record);
    void showTests();
    void recalculate();
    void showFigures();
    void productivityLeft();
    void applicationChosen();
    void languageChosen();
    void toolsClicked();
    void sizeLeft();
    void listClicked();
    void editRow(QTreeWidgetItem* item);
    void saveTest();
    void deleteTest();
    void clearEditBoxes();
    void save();
    Record recordFromScreen() const;
    void printReport();
    bool openReportConnection();

    std::unique_ptr<Ui::frm_tstpts> m_ui;
    data::AccessClass m_acn;
    QString m_projectId;
    // The list rows as shown; weights as typed.
    QList<TestRow> m_tests;
    Figures m_figures;
    // The size when the size box got the focus, at single precision.
    float m_rememberedSize = 0;
    // The list row taken for editing by the last double-click.
    int m_editRow = -1;
};

} // namespace testunits
