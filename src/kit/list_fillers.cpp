#include "kit/list_fillers.h"

#include <QComboBox>
#include <QListWidget>

namespace kit {
namespace {

void fill(ListTarget cbo, const QStringList& texts, bool addNew)
{
    cbo.clear();
    if (addNew)
        cbo.add(QStringLiteral("Add New"));
    for (const QString& text : texts)
        cbo.add(text);
}

} // namespace

void ListTarget::clear()
{
    if (m_combo)
        m_combo->clear();
    if (m_list)
        m_list->clear();
}

void ListTarget::add(const QString& text)
{
    if (m_combo)
        m_combo->addItem(text);
    if (m_list)
        m_list->addItem(text);
}

void projectnames_list(ListTarget cbo, const QStringList& names, const QString& want)
{
    fill(cbo, names, want.isEmpty());
}

void Phasenames(ListTarget cbo, const QStringList& phases)
{
    fill(cbo, phases, false);
}

} // namespace kit
