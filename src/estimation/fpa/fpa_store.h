#pragma once

#include "estimation/fpa/fpa.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The SQL of function point analysis: components, ratings, guidance texts, the
// report row and the project's results. Failures throw data::DbError.
namespace fpa {

struct Component
{
    QString module;
    QString name;
    QString type;
    QString complexity;
    QVariant ftrs; // Null when never set
    QVariant dets;
    QVariant notes;
};

// The project as the screen loads it.
struct ProjectSettings
{
    QString id;
    QVariant productivity; // Null when none is stored
    QString prodType;
};

class FpaStore
{
public:
    explicit FpaStore(const QSqlDatabase& db) : m_db(db) {}

    // Names of the function point projects, in storage order.
    QStringList projectNames() const;
    QString projectName(const QString& projectId) const;
    // The first project with the name.
    std::optional<ProjectSettings> projectSettings(const QString& projectName) const;
    std::optional<ProjectSettings> projectSettingsById(const QString& projectId) const;

    QStringList modules(const QString& projectId) const;
    // The project's components of one type, in stored order.
    QList<Component> components(const QString& projectId, const QString& typeName) const;
    CountTable countComponents(const QString& projectId) const;

    std::optional<Component> findComponent(const QString& projectId, const QString& module,
                                           const QString& name) const;
    // Stores a component: updates the one with the same module and name, or adds it
    // (a new row keeps at most 50 characters of the module).
    void saveComponent(const QString& projectId, const Component& component);
    // Deletes the component with this module and name; false when there was none.
    bool deleteComponent(const QString& projectId, const QString& module, const QString& name);

    // The characteristics that have guidance, in the order they first appear.
    QStringList gscNames() const;
    // The six guidance texts of a characteristic, degree 0 first.
    QStringList guidance(const QString& gsc) const;
    std::optional<Ratings> ratings(const QString& projectId) const;
    // Stores one rating (adding the project's row, all 0, when missing) and returns
    // all fourteen.
    Ratings saveRating(const QString& projectId, int gsc, int degree);

    bool projectExists(const QString& projectId) const;
    // Size, equivalent function points, effort, productivity and its unit. False
    // (nothing written) when the project row is missing.
    bool writeProjectResults(const QString& projectId, const Figures& figures);
    // The report row (added when missing): counts and row totals, UFP, VAF, adjusted
    // FP, productivity, effort and unit.
    void writeReport(const QString& projectId, const Figures& figures);

private:
    QSqlDatabase m_db;
};

} // namespace fpa
