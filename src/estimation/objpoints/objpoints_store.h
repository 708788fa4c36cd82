#pragma once

#include "estimation/objpoints/objpoints.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The SQL of object points: the objects and the report row; the project row is read
// and written by the shared technique pieces.
// Failures throw data::DbError.
namespace objpoints {

struct Object
{
    QString module;
    QString name;
    QString type;
    QString complexity;
};

class ObjStore
{
public:
    explicit ObjStore(const QSqlDatabase& db) : m_db(db) {}

    // The project of this name: `preferredId` when it names such a project (two
    // projects may share a name), else the first one stored.
    std::optional<QString> projectId(const QString& projectName,
                                     const QString& preferredId = {}) const;
    bool projectExists(const QString& projectId) const;

    // The modules of the project, blank ones left out, in order of first use.
    QStringList modules(const QString& projectId) const;
    // The project's objects of one type, in stored order.
    QList<Object> objects(const QString& projectId, const QString& typeName) const;
    // Objects counted by type and complexity, with one grouped query; names that are
    // not exactly a type and a counted complexity are left out.
    Counts countObjects(const QString& projectId) const;
    // The reuse of the object stored last (0 when it has none); nothing without objects.
    std::optional<double> reuse(const QString& projectId) const;

    // Adds the object identified by project, type, module and name, or updates it.
    void saveObject(const QString& projectId, const Object& object, double reuse);
    // Deletes the object so identified; false when there was none.
    bool deleteObject(const QString& projectId, const QString& typeName, const QString& module,
                      const QString& name);
    // The reuse of every object of the project, in one statement.
    void setReuse(const QString& projectId, double reuse);

    // The productivity kept in the report row, when there is one.
    std::optional<double> product(const QString& projectId) const;
    // The report row (added when missing): counts, points, NOP and reuse; the effort
    // when there is one, and the productivity when it is above 0.
    void writeReport(const QString& projectId, const Figures& figures, double productivity);
    // Only the productivity of the report row (added when missing).
    void writeProduct(const QString& projectId, double productivity);

private:
    QSqlDatabase m_db;
};

} // namespace objpoints
