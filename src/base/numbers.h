#pragma once

#include <QString>
#include <QStringView>

// How every screen reads numbers from text and shows computed numbers. Number text is
// the same under every locale: a decimal point, never a comma, whatever the C locale
// that the application takes from the environment says (the stores, files and imports
// depend on it).
namespace base {

// The leading numeric part of a text: leading blanks are skipped, then an optional
// sign, digits with at most one decimal point and an optional exponent are read as
// far as they go. "12abc" is 12, "1.2.3" is 1.2, "" and "abc" are 0.
double val(QStringView text);

// True when the trimmed text is completely a decimal number ("12", "-1.5", ".5",
// "2e3"); "", ".", "1.2.3" and "12abc" are not.
bool isNumeric(QStringView text);

// Rounds to `decimals` places with halves going to the even neighbour. The decision
// is taken on the decimal value as plainText() shows it (15 significant digits), so
// 90 * 0.35, shown as 31.5, rounds to 32 although the double is a hair below 31.5.
double roundHalfEven(double value, int decimals);

// Conversion to a whole number, halves to even (2.5 -> 2, 3.5 -> 4). A value beyond
// the range of long long gives the nearest end of it, NaN gives 0: never undefined.
long long toWhole(double value);
// Whether toWhole(value) is the value rounded, not a range end or 0 for NaN.
bool fitsWhole(double value);

// The plain decimal text of a double: at most 15 significant digits, no exponent,
// no trailing zeros ("107", "0.125", "-3.5"). The text of a finite double always reads
// back through val() as a finite double: at the ends of the range, where 15 digits
// would round past the largest double, 17 digits are shown.
QString plainText(double value);

// The same for a single-precision value: at most 7 significant digits.
QString plainTextSingle(float value);

// A single-precision figure as the double its text shows: 6.773f gives 6.773, not
// 6.77299976. Figures kept at single precision are stored this way.
double singleAsShown(float value);

// The "#####.00" form of an amount: rounded to 2 decimals (halves to even, on the value
// as plainText() shows it), always 2 decimals, and no 0 before the point of an amount
// below 1 (0.5 shows ".50", 0 shows ".00", 12.125 shows "12.12").
QString amountText(double value);

} // namespace base
