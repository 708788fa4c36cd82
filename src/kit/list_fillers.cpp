/*
 * Writes a string list into a combo box or a list view through ListTarget::set(), which replaces
 * the whole contents each time. The fillers differ only in whether an "Add New" entry leads the
 * list.
 */
#include "kit/list_fillers.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

namespace kit {
namespace {

void fill(ListTarget cbo, const QStringList& texts, bool addNew)
{
    if (!addNew)
        return cbo.set(texts);
    QStringList all;
    all.reserve(texts.size() + 1);
    // "Add New" takes index 0, so the first name given sits at index 1.
    all << QStringLiteral("Add New") << texts;
    cbo.set(all);
}

} // namespace

void ListTarget::set(const QStringList& texts)
{
    if (m_combo) {
        m_combo->clear();
        m_combo->addItems(texts);
    }
    if (m_list) {
        auto* model = qobject_cast<QStringListModel*>(m_list->model());
        // A view with a model of another type gets a new string model, which it owns as parent.
        if (!model) {
            model = new QStringListModel(m_list);
            m_list->setModel(model);
        }
        model->setStringList(texts);
    }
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
