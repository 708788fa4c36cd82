#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace base {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the longest prefix of `s` (from `pos`) that reads as a decimal number;
// 0 when there is no digit at all.
qsizetype numberPrefixLength(QStringView s, qsizetype pos)
{
    const qsizetype start = pos;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-'))
        ++pos;
    qsizetype digits = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < s.size() && s[pos] == u'.') {
        ++pos;
        while (pos < s.size() && isDigit(s[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (pos < s.size() && (s[pos] == u'e' || s[pos] == u'E')) {
        qsizetype e = pos + 1;
        if (e < s.size() && (s[e] == u'+' || s[e] == u'-'))
            ++e;
        if (e < s.size() && isDigit(s[e])) {
            while (e < s.size() && isDigit(s[e]))
                ++e;
            pos = e;
        }
    }
    return pos - start;
}

// Reads a text that numberPrefixLength() accepted in whole. The conversion never
// looks at the C locale (strtod would read "12.5" as 12 under a decimal-comma locale);
// a value beyond the range of a double reads as 0, as an empty text does.
double parse(QStringView s)
{
    char buf[400];
    std::string longText;
    const char* begin = buf;
    const char* end = buf;
    if (s.size() < qsizetype(sizeof buf)) {
        char* out = buf;
        for (QChar c : s)
            *out++ = char(c.unicode()); // the prefix holds ASCII only
        end = out;
    } else {
        longText = s.toString().toStdString();
        begin = longText.data();
        end = begin + longText.size();
    }
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, v, std::chars_format::general);
    (void)ptr;
    if (ec != std::errc() || !std::isfinite(v))
        return 0.0;
    return negative ? -v : v;
}

// Decimal digits and exponent of a value at `precision` significant digits:
// value = 0.d1d2d3... * 10^exponent10 (digits without leading zeros).
struct Decimal
{
    bool negative = false;
    std::string digits; // significant digits, no trailing zeros
    int pointPos = 0;   // number of digits before the decimal point (may be <= 0)
};

Decimal decompose(double value, int precision)
{
    Decimal d;
    // Independent of the C locale, unlike printf: always a decimal point.
    char buf[64];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    const char* p = buf;
    if (ec != std::errc())
        return d; // cannot happen for a finite value in 64 characters
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    std::string mant;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            mant.push_back(*p);
    int exp = 0;
    if (p < end && *p == 'e') {
        ++p;
        if (p < end && *p == '+')
            ++p;
        std::from_chars(p, end, exp);
    }
    while (!mant.empty() && mant.back() == '0')
        mant.pop_back();
    d.digits = mant;
    d.pointPos = exp + 1;
    if (d.digits.empty())
        d.negative = false;
    return d;
}

QString compose(const Decimal& d)
{
    if (d.digits.empty())
        return QStringLiteral("0");
    std::string out;
    if (d.negative)
        out.push_back('-');
    const int n = static_cast<int>(d.digits.size());
    if (d.pointPos <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.pointPos), '0');
        out += d.digits;
    } else if (d.pointPos >= n) {
        out += d.digits;
        out.append(static_cast<size_t>(d.pointPos - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<size_t>(d.pointPos));
        out.push_back('.');
        out += d.digits.substr(static_cast<size_t>(d.pointPos));
    }
    return QString::fromStdString(out);
}

} // namespace

double val(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t'))
        ++pos;
    const qsizetype len = numberPrefixLength(text, pos);
    return len == 0 ? 0.0 : parse(text.mid(pos, len));
}

bool isNumeric(QStringView text)
{
    const QStringView t = text.trimmed();
    return !t.isEmpty() && numberPrefixLength(t, 0) == t.size();
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    Decimal d = decompose(value, 15);
    const int keep = d.pointPos + decimals; // significant digits to keep
    if (keep >= static_cast<int>(d.digits.size()))
        return value; // nothing beyond the wanted decimals
    if (keep < 0)
        return 0.0;
    // Decide on the dropped digits: above half rounds up, exactly half goes to even.
    const std::string dropped = d.digits.substr(static_cast<size_t>(keep));
    std::string kept = d.digits.substr(0, static_cast<size_t>(keep));
    const bool exactHalf = dropped == "5";
    bool up = dropped[0] > '5' || (dropped[0] == '5' && !exactHalf);
    if (exactHalf)
        up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            ++d.pointPos;
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    d.digits = kept;
    return parse(compose(d));
}

bool fitsWhole(double value)
{
    // 2^63 is the first double past long long; the last below it converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    return std::isfinite(value) && value > -kLimit && value < kLimit;
}

long long toWhole(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = fitsWhole(value) ? roundHalfEven(value, 0) : value;
    if (!fitsWhole(whole))
        return whole < 0 ? std::numeric_limits<long long>::min()
                         : std::numeric_limits<long long>::max();
    return static_cast<long long>(whole);
}

QString plainText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // At the very end of the range, 15 digits round past the largest double and the
    // text would not read back; 17 digits always do.
    constexpr double kEdge = 1.797693134862315e308;
    return compose(decompose(value, std::fabs(value) >= kEdge ? 17 : 15));
}

double singleAsShown(float value)
{
    return val(plainTextSingle(value));
}

QString plainTextSingle(float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return compose(decompose(static_cast<double>(value), 7));
}

QString amountText(double value)
{
    QString text = plainText(roundHalfEven(value, 2));
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        point = text.size();
        text += u'.';
    }
    while (text.size() - point < 3)
        text += u'0';
    // The integer part is a "#" field: a lone 0 is not shown.
    const bool negative = text.startsWith(u'-');
    const qsizetype digits = negative ? 1 : 0;
    if (point - digits == 1 && text[digits] == u'0')
        text.remove(digits, 1);
    return text == QLatin1String("-.00") ? QStringLiteral(".00") : text;
}

} // namespace base
