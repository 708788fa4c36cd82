#include "estimation/common/technique_screen.h"

#include "base/numbers.h"
#include "kit/accessibility.h"
#include "kit/labels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estimation {

TechniqueScreen::TechniqueScreen(base::AppContext& context, const QString& technique,
                                 QWidget* parent)
    : kit::Screen(context, parent), m_technique(technique)
{
}

void TechniqueScreen::copyHandOver()
{
    m_handOver = m_context.handOver;
}

void TechniqueScreen::setLabelsAndCaption(const QString& labelKey)
{
    kit::setlbls(m_context, this, labelKey);
    setWindowTitle(m_handOver.nameproject);
}

void TechniqueScreen::setUpProductivity(QComboBox* units, QLineEdit* productivity,
                                        QLabel* effortCaption)
{
    m_units = units;
    m_productivity = productivity;
    m_effortCaption = effortCaption;
    units->addItems({listText(Unit::PersonHours), listText(Unit::PersonDays)});
    units->setCurrentIndex(-1);
}

void TechniqueScreen::selectUnit(Unit unit)
{
    m_units->setCurrentIndex(unit == Unit::PersonHours ? 0 : 1);
}

bool TechniqueScreen::unitSelected() const
{
    return m_units->currentIndex() >= 0;
}

Unit TechniqueScreen::unit() const
{
    return unitFromListText(m_units->currentText());
}

double TechniqueScreen::productivity() const
{
    return base::val(m_productivity->text());
}

void TechniqueScreen::applyUnit()
{
    if (m_productivity->text().trimmed().isEmpty())
        m_productivity->setText(defaultProductivity(unit()));
    if (m_effortCaption)
        kit::setCaption(m_effortCaption, effortCaption(unit()));
}

void TechniqueScreen::connectProjectButtons(QPushButton* save, QPushButton* print,
                                            QPushButton* close)
{
    m_print = print;
    connect(save, &QPushButton::clicked, this, [this] { saveProject(); });
    connect(print, &QPushButton::clicked, this, [this] { printReport(); });
    connect(close, &QPushButton::clicked, this, &TechniqueScreen::closeScreen);
}

void TechniqueScreen::printReport()
{
    enablePrint(false);
    m_context.showReport({m_technique, m_projectId, m_handOver.nameproject});
}

void TechniqueScreen::enablePrint(bool enabled)
{
    if (m_print)
        m_print->setEnabled(enabled);
}

bool TechniqueScreen::writeResults(const ProjectResults& results)
{
    return writeProjectResults(db(), m_projectId, results);
}

} // namespace estimation
