#pragma once

#include "estimation/loc/loc.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The SQL of LOC sizing: the project's components and its figures in the project
// row. Failures throw data::DbError.
namespace loc {

struct Component
{
    QString module;
    QString name;
    QString type;
    LineCounts counts;
};

class LocStore
{
public:
    explicit LocStore(const QSqlDatabase& db) : m_db(db) {}

    bool projectExists(const QString& projectId) const;

    // The project's module names, each once, in the order they first appear.
    QStringList modules(const QString& projectId) const;
    // The component names of one module, each once.
    QStringList componentNames(const QString& projectId, const QString& module) const;
    // The components ordered by module, then type, then as stored.
    QList<Component> components(const QString& projectId) const;

    // Updates the component with the same module and name, or adds it; the expected
    // lines are stored with it.
    void saveComponent(const QString& projectId, const Component& component);
    // Deletes the first component with this module and name; false when none.
    bool deleteComponent(const QString& projectId, const QString& module, const QString& name);

    // After a component save: effort, productivity and both function point figures
    // as the screen shows them. False when the project row is missing.
    bool writeComponentFigures(const QString& projectId, double effort, double locPerDay,
                               double pdPerFp, double equivalentFp);
    // After "Save": productivity, person-days per function point, the equivalent
    // function points when given, and the unit "Person Days"; the effort is left.
    bool writeProjectFigures(const QString& projectId, double locPerDay, double pdPerFp,
                             std::optional<double> equivalentFp);

private:
    QSqlDatabase m_db;
};

} // namespace loc
