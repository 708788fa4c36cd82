/*
 * Maps each factor id to its pair of text and weight columns in tocsz_ucwts, and reads or writes
 * those columns on the row that data::Row::find returns with no criteria. The same mapping serves
 * two purposes: factors walks every technical id and then every environmental id through it, and
 * write uses it to reject an unknown id, so both agree on which ids exist.
 */
#include "refdata/ucwts_store.h"

#include "data/row.h"
#include "estimation/ucp/ucp_factors.h"

#include <QRegularExpression>

namespace refdata {
namespace {

const QString kTable = QStringLiteral("tocsz_ucwts");

struct Columns
{
    QString text;
    QString weight;
};

// The columns of a factor id: Tn to ucwts_tfn and ucwts_twn, En to ucwts_efn and
// ucwts_ewn.
std::optional<Columns> columnsOf(const QString& id)
{
    // The number has one or two digits and no leading zero, so "T0" and "T05" do not match; the
    // factor counts below then set the upper bound.
    static const QRegularExpression form(QStringLiteral("^([TE])([1-9][0-9]?)$"));
    const auto m = form.match(id);
    if (!m.hasMatch())
        return std::nullopt;
    const bool technical = m.captured(1) == QLatin1String("T");
    const int n = m.captured(2).toInt();
    // An id with the right form but past its kind's count gives nothing, and write then refuses
    // it.
    if (n > (technical ? ucp::kTechnicalFactorCount : ucp::kEnvironmentalFactorCount))
        return std::nullopt;
    const QString prefix = technical ? QStringLiteral("ucwts_t") : QStringLiteral("ucwts_e");
    // For example, "T3" gives ucwts_tf3 and ucwts_tw3, and "E2" gives ucwts_ef2 and ucwts_ew2.
    return Columns{prefix + QStringLiteral("f%1").arg(n), prefix + QStringLiteral("w%1").arg(n)};
}

} // namespace

std::optional<QList<FactorRow>> UcwtsStore::factors() const
{
    const auto row = data::Row::find(m_db, kTable, {});
    if (!row)
        return std::nullopt;
    QList<FactorRow> out;
    auto add = [&](QChar kind, int count) {
        // The ids built here run from 1 to the same counts that columnsOf checks against.
        for (int n = 1; n <= count; ++n) {
            const QString id = kind + QString::number(n);
            const Columns c = *columnsOf(id);
            // The weight stays a QVariant, so a column never set comes out Null rather than 0.
            out.append({id, row->value(c.text).toString(), row->value(c.weight)});
        }
    };
    add(u'T', ucp::kTechnicalFactorCount);
    add(u'E', ucp::kEnvironmentalFactorCount);
    return out;
}

bool UcwtsStore::write(const QString& id, const QString& description, double weight)
{
    // The id is checked before the row is looked up, so an unknown id causes no query.
    const auto columns = columnsOf(id);
    if (!columns)
        return false;
    auto row = data::Row::find(m_db, kTable, {});
    if (!row)
        return false;
    row->set(columns->text, description).set(columns->weight, weight).store();
    return true;
}

} // namespace refdata
