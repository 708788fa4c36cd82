#pragma once

#include "tracking/progress.h"
#include "tracking/register_description.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <variant>

class QSqlQuery;

// The entries of a register of the tracking screens, stored in the table its
// description names. Every method throws data::DbError when a statement fails.
namespace tracking {

// A stored entry: its key and, field by field, the stored text; none where the column
// is Null. A date field holds the ISO text of the stored date; none when the column is
// Null or holds no readable date.
struct StoredEntry
{
    qint64 id = 0;
    QList<std::optional<QString>> values;
};

class RegisterStore
{
public:
    RegisterStore(const QSqlDatabase& main, const RegisterDescription& description)
        : m_db(main), m_description(description)
    {
    }

    // The project's entries in the order they were stored.
    QList<StoredEntry> entries(const QString& projectId) const;
    // One entry by its key.
    std::optional<StoredEntry> entry(qint64 id) const;

    // Adds an entry of the project; returns its key. An empty date is stored as Null.
    qint64 add(const QString& projectId, const RegisterEntry& entry);
    // Rewrites the fields of the entry `id` (its project stays); false when there is
    // no such entry any more.
    bool rewrite(qint64 id, const RegisterEntry& entry);

    // Progress of each stage over the project's entries, in the order of the stages.
    QList<ProgressCounts> summary(const QString& projectId) const;

    // The rows of the reference table of `field` (see Choices) in stored order.
    QStringList choices(const RegisterField& field) const;

    // The project's printed register, in the order the entries were stored.
    QList<RegisterLine> registerLines(const QString& projectId, const EmployeeNames& names) const;

private:
    QString selectEntries() const;
    QVariantList values(const RegisterEntry& entry) const;
    StoredEntry read(const QSqlQuery& q) const;

    QSqlDatabase m_db;
    const RegisterDescription& m_description;
};

// A register's entries as a value type of their own, for code that stores entries
// without the screen (the samples). Each field of the register is held by a member of
// `Entry`, named in the order of the fields.
template <typename Entry> using EntryMember = std::variant<QString Entry::*, QDate Entry::*>;

template <typename Entry> struct StoredAs
{
    qint64 id = 0;
    Entry entry;
    bool hasDescription = false; // the description's column is not Null
};

template <typename Entry> class TypedRegisterStore
{
public:
    TypedRegisterStore(const QSqlDatabase& main, const RegisterDescription& description,
                       QList<EntryMember<Entry>> members)
        : m_store(main, description), m_description(description), m_members(std::move(members))
    {
    }

    // The project's entries in the order they were stored; Null columns read as empty
    // texts and an invalid date.
    QList<StoredAs<Entry>> entries(const QString& projectId) const
    {
        QList<StoredAs<Entry>> out;
        for (const StoredEntry& stored : m_store.entries(projectId)) {
            StoredAs<Entry> e{stored.id, {}, false};
            for (int i = 0; i < m_members.size(); ++i)
                set(e.entry, m_members[i], stored.values.value(i).value_or(QString()));
            e.hasDescription = stored.values.value(m_description.descriptionField).has_value();
            out << e;
        }
        return out;
    }

    // Adds an entry of the project; returns its key.
    qint64 add(const QString& projectId, const Entry& entry)
    {
        RegisterEntry fields;
        for (const EntryMember<Entry>& member : m_members)
            fields << get(entry, member);
        return m_store.add(projectId, fields);
    }

private:
    static QString get(const Entry& entry, const EntryMember<Entry>& member)
    {
        return std::visit([&](auto held) { return fieldText(entry.*held); }, member);
    }
    static void set(Entry& entry, const EntryMember<Entry>& member, const QString& value)
    {
        std::visit([&](auto held) { setField(entry.*held, value); }, member);
    }
    static QString fieldText(const QString& text) { return text; }
    static QString fieldText(const QDate& date) { return isoDateText(date); }
    static void setField(QString& text, const QString& value) { text = value; }
    static void setField(QDate& date, const QString& value) { date = dateOfIsoText(value); }

    RegisterStore m_store;
    const RegisterDescription& m_description;
    QList<EntryMember<Entry>> m_members;
};

} // namespace tracking
