#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <QPair>

#include <optional>

// Reading and writing the project register and the company record. Every statement
// binds its values. Failures throw data::DbError.
namespace reg {

// The header of a project as the administration screen edits it.
struct ProjectHeader
{
    QString id;
    QString name;
    QString type;
    QString incharge;
    QDate start;
    QDate end;
    QString gl;
    QString pm;
    QString tech;
    double estime = 0; // Null reads 0
};

// A row of the register's list of projects: what the list shows.
struct ListedProject
{
    QString id;
    QString name;
    QString type;
    QString incharge;
    QDate start;
    QDate end;
    double estime = 0; // Null reads 0
};

struct CompanyRecord
{
    QString name;
    QString address;
};

// The register's list read a part at a time, in the order of ProjectStore::listByName():
// a screen shows the first rows at once and reads the others while the user looks.
// The statement stays open between parts; the reader closes it at the end.
class ProjectListReader
{
public:
    explicit ProjectListReader(const QSqlDatabase& db);
    // Up to `count` more rows; fewer at the end.
    QList<ListedProject> next(qsizetype count);
    bool atEnd() const { return m_end; }

private:
    QSqlQuery m_query;
    bool m_end = false;
};

class ProjectStore
{
public:
    explicit ProjectStore(const QSqlDatabase& db) : m_db(db) {}

    // Every project as the register lists it, ordered by name.
    QList<ListedProject> listByName() const;
    // Every identifier, in storage order.
    QStringList ids() const;
    // Every project name, in storage order (a name given twice is listed twice).
    QStringList names() const;
    // The identifier and name of the first project (in storage order) estimated with
    // the technique, if any.
    std::optional<QPair<QString, QString>> firstEstimatedWith(const QString& technique) const;
    // The project types that have phases, in the order they first appear.
    QStringList projectTypes() const;
    std::optional<ProjectHeader> byId(const QString& id) const;
    // The first project (in storage order) with the name.
    std::optional<ProjectHeader> byName(const QString& name) const;
    // Adds the project, or updates the one with the same identifier (letter case
    // ignored). The identifier is stored as given; callers trim it. A new name also
    // moves the rows keyed by the project's name (software size units) to that name,
    // or copies them when another project keeps the old name: several statements,
    // the caller holds them in one transaction. No project takes the name of another
    // project, whether new or renamed (their rows keyed by name would merge, and lists
    // of names would show one of them only): NameTaken, and nothing stored. An
    // identifier or a name longer than base::kProjectIdLength / kProjectNameLength:
    // TooLong, and nothing stored.
    enum class SaveResult
    {
        Saved,
        NameTaken,
        TooLong
    };
    SaveResult save(const ProjectHeader& project);
    // Allocates the project to employee `empid` from `from`, unless a current
    // allocation to that employee is there already (employee 0 gets one from the
    // database as each project is added).
    void allocate(const QString& id, qint64 empid, const QDate& from);
    // Whether a project other than `id` has the name (letter case ignored, as the
    // database compares names).
    bool nameTakenByAnother(const QString& id, const QString& name) const;

    // Names of the employees of a group, in storage order; with `activeOnly`, only
    // those whose status is "A".
    QStringList employees(const QString& group, bool activeOnly) const;

    // The first row of the company record, if any.
    std::optional<CompanyRecord> company() const;
    // Replaces the first row of the company record (or adds the first), keeping it
    // the first row that reports read. Two statements: the caller holds them in one
    // transaction.
    void saveCompany(const CompanyRecord& record);

private:
    void carryNameKeyedRows(const QString& id, const QString& oldName, const QString& newName);

    QSqlDatabase m_db;
};

} // namespace reg
