#include "estimation/effdist/effdist.h"

#include "base/numbers.h"

namespace effdist {

QList<PhaseRow> equalSplit(const QStringList& phases, double effort)
{
    QList<PhaseRow> rows;
    if (phases.isEmpty())
        return rows;
    const QString share = base::plainText(base::roundHalfEven(effort / phases.size(), 2));
    rows.reserve(phases.size());
    for (const QString& phase : phases)
        rows.append({phase, share});
    return rows;
}

float totalAssigned(const QList<PhaseRow>& rows)
{
    // The figures are added as the list shows them and the sum is held as a single.
    // Adding in single precision instead would drift: three shares of 33.33 would
    // total 99.99001, not 99.99.
    double total = 0;
    for (const PhaseRow& row : rows)
        total += base::val(row.pd);
    return float(total);
}

QString totalText(float total)
{
    return base::plainTextSingle(total);
}

std::optional<double> percentage(float total, double effort)
{
    if (!(effort > 0))
        return std::nullopt;
    return base::roundHalfEven(base::singleAsShown(total) / effort * 100, 2);
}

QString editText(const QString& pd)
{
    if (pd.trimmed().isEmpty())
        return QString();
    QString text = QString::number(base::roundHalfEven(base::val(pd), 2), 'f', 2);
    // "#" places no digit for a leading zero.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

std::optional<QString> pdRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Assigned PD is blank");
    if (!base::isNumeric(text))
        return QStringLiteral("Assigned PD should be numeric only");
    return std::nullopt;
}

} // namespace effdist
