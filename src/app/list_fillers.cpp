/*
 * Fills a combo box or list box from one list that the main connection reads. Each public filler
 * hands `fill` a pointer to one reader of `Timeconnectionclass`. `fill` runs that reader under
 * `guarded`. `ListTarget` writes to whichever control it was built with and skips the null
 * pointer.
 */
#include "app/list_fillers.h"

#include "app/db_failure.h"
#include "data/connection.h"

#include <QComboBox>
#include <QListWidget>

namespace app {
namespace {

void fill(data::Timeconnectionclass& cn, ListTarget cbo,
          QStringList (data::Timeconnectionclass::*read)(), bool addNew)
{
    // When `guarded` gives no result, the function returns here. The control is cleared only after
    // a successful read, so it keeps its old items.
    const auto texts = guarded(cn.context().messages(), [&] { return (cn.*read)(); });
    if (!texts)
        return;
    cbo.clear();
    if (addNew)
        cbo.add(QStringLiteral("Add New"));
    for (const QString& text : *texts)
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

// An empty `want` adds a leading "Add New". For example, `want` "" with projects A and B gives
// "Add New", "A", "B".
void projectnames_list(data::Timeconnectionclass& cn, ListTarget cbo, const QString& want)
{
    fill(cn, cbo, &data::Timeconnectionclass::projectNames, want.isEmpty());
}

void Phasenames(data::Timeconnectionclass& cn, ListTarget cbo, const QString& /*want*/)
{
    fill(cn, cbo, &data::Timeconnectionclass::standardPhases, false);
}

} // namespace app
