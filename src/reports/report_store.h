#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the report screens read from the main database. Failures throw data::DbError.
namespace reports {

// A project as the report chooser lists it.
struct ProjectChoice
{
    QString id;
    QString name;
};

class ReportStore
{
public:
    explicit ReportStore(const QSqlDatabase& db) : m_db(db) {}

    // Every project, in storage order.
    QList<ProjectChoice> projects() const;
    // The technique of the project; nothing when there is no such project.
    std::optional<QString> technique(const QString& projectId) const;
    // The company name that heads every report (empty when none is recorded).
    QString companyName() const;

private:
    QSqlDatabase m_db;
};

} // namespace reports
