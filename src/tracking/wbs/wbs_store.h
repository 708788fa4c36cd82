#pragma once

#include "tracking/progress.h"
#include "tracking/wbs/wbs.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <array>
#include <optional>

namespace wbs {

// The SQL of the work breakdown screen (the project, its modules, phases and tasks
// come from tracking::TrackingStore). Every method throws data::DbError when a
// statement fails.
class WbsStore
{
public:
    explicit WbsStore(const QSqlDatabase& main) : m_db(main) {}

    // The modules of the project's size estimate, by its technique (for Mk II function
    // points its logical transactions); none for the other techniques. Blanks are
    // left out; each module once, in the order of the estimate.
    QStringList estimateModules(const QString& technique, const QString& projectId) const;
    QStringList attributes() const;
    QStringList componentTypes() const;

    // The project's elements in the order they were stored: all of them for
    // construction, else only those flagged for that kind of work.
    QList<Element> elements(const QString& projectId, Work filter) const;
    // The element of the project with the module, component, phase and task of `key`.
    std::optional<Element> find(const QString& projectId, const Element& key) const;
    // Adds the element, or rewrites the one of the same module, component, phase and
    // task (its type, attribute, size, effort and flags).
    void save(const QString& projectId, const Element& element);

    bool hasAttribute(const QString& name) const;
    void addAttribute(const QString& name);

    // The progress of each kind of work (by Work), in one pass over the elements.
    std::array<tracking::ProgressCounts, 4> progress(const QString& projectId) const;
    // Who did each kind of work of each element and when it ended, in stored order.
    QList<ElementProgress> registerElements(const QString& projectId) const;

private:
    QSqlDatabase m_db;
};

} // namespace wbs
