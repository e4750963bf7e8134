/*
 * Qt Test checks of the program's number handling: reading decimal and integer text, rounding to a
 * power of ten, the 18-digit decimal expansion, the general and fixed text forms, integer text,
 * arithmetic error messages and the test for missing input. Most checks come in pairs: a slot
 * ending in _data declares columns and adds named rows, and QtTest then runs the slot of the same
 * name once per row, which takes the row's values with QFETCH. initTestCase switches to the
 * Russian locale first, so every later row also shows that the helpers keep the point as the
 * decimal separator whatever the locale says. Failures are compared by message text through
 * errorOf. ExpandDecimal is checked digit for digit against the C library's printf through two
 * local helpers.
 */
#include "Error.h"
#include "Extended.h"
#include "Numbers.h"
#include "TestSupport.h"

#include <QLocale>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// QtTest calls the private slots in the order they are declared, and each _data slot feeds the
// slot that shares its name.
class NumericTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        // If the locale could not be switched, the rows that accept "1.5" and refuse "1,5" would
        // prove nothing. A failure in initTestCase stops the run before any test slot.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }

    void parseDecimal_data();
    void parseDecimal();
    void parseDecimalRefuses_data();
    void parseDecimalRefuses();
    void parseDecimalHostile_data();
    void parseDecimalHostile();
    void storeOverflowAfterConversion();

    void parseInteger_data();
    void parseInteger();
    void parseIntegerRefuses_data();
    void parseIntegerRefuses();

    void roundToDigit_data();
    void roundToDigit();
    void roundToDigitOutOfRange();

    void expandDecimal_data();
    void expandDecimal();
    void expandDecimalAgreesWithPrintf();
    void formatNumber_data();
    void formatNumber();
    void formatFixed_data();
    void formatFixed();
    void intToStrIgnoresTheLocale_data();
    void intToStrIgnoresTheLocale();

    void arithmeticErrors();
    void extendedEvaluation();

    void missingInput_data();
    void missingInput();

};

// The rows accept a lone point as 0, an empty exponent as no exponent, and spaces on both sides.
void NumericTests::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("1.5") << "1.5" << 1.5;
    QTest::newRow("5.") << "5." << 5.0;
    QTest::newRow(".5") << ".5" << 0.5;
    QTest::newRow("dot alone") << "." << 0.0;
    QTest::newRow("blanks around") << " 2 " << 2.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("minus sign") << "-2.25" << -2.25;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("empty exponent") << "1E" << 1.0;
    QTest::newRow("negative exponent") << "25e-2" << 0.25;
    // The mantissa is 10^-500 and the exponent 500 brings it back to 1, so an exponent of exactly
    // 500 is taken whole, while the refused rows show that 5000 and 99999 are not.
    QTest::newRow("exponent 500 is read whole") << QString("0." + QString(499, '0') + "1e500") << 1.0;
    QTest::newRow("double zero") << "00" << 0.0;
    QTest::newRow("zero point zero") << "0.0" << 0.0;
    // Underflow gives zero and no error.
    QTest::newRow("tiny underflows silently") << "1e-400" << 0.0;
    // A hundred thousand zeros after the point still read as zero, whereas a hundred thousand
    // significant digits are refused in the hostile rows.
    QTest::newRow("many zeros after the point") << QString("0." + QString(100000, '0')) << 0.0;
    QTest::newRow("12.345") << "12.345" << 12.345;
}

void NumericTests::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // ParseDecimal gives an Extended, so each result goes through store to reach the double the
    // row expects.
    QCOMPARE(store(ParseDecimal(text)), expected);
}

void NumericTests::parseDecimalRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // The comma is refused even though it is the locale's decimal point.
    QTest::newRow("comma") << "1,5";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("double minus") << "--1";
    QTest::newRow("exponent past 500") << "1e5000";
    QTest::newRow("exponent 99999") << "1e99999";
    QTest::newRow("letters") << "abc";
    QTest::newRow("cyrillic") << "ю";
    QTest::newRow("full-width digit") << QString(QChar(0xFF17));
    // Only the space counts as a blank, so a leading tab is refused.
    QTest::newRow("tab is not a blank") << "\t1";
    QTest::newRow("NUL character") << QString(QChar(0)) + "1";
    QTest::newRow("sql") << "70); delete from alc; --";
    QTest::newRow("exponent alone") << "E5";
    QTest::newRow("blank inside") << "1 2";
}

void NumericTests::parseDecimalRefuses()
{
    QFETCH(QString, text);
    // The message quotes the input unchanged, so this also checks that the refused text is
    // reported as typed.
    QCOMPARE(errorOf([&] { ParseDecimal(text); }),
             QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// Each row gives the exact message: very long inputs are refused with the ordinary message
// carrying the whole text, while values too large for a double parse and fail only in store.
void NumericTests::parseDecimalHostile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString digits(100000, '7');
    QTest::newRow("100000 digits") << digits << QStringLiteral("'%1' is not a valid floating point value").arg(digits);
    const QString fraction = "0." + digits;
    QTest::newRow("100000 fraction digits") << fraction << QStringLiteral("'%1' is not a valid floating point value").arg(fraction);
    QTest::newRow("1 MB of letters") << QString(1 << 20, 'x') << QStringLiteral("'%1' is not a valid floating point value").arg(QString(1 << 20, 'x'));
    QTest::newRow("1e400 overflows the double") << "1e400" << "Floating point overflow";
    QTest::newRow("-1e400 overflows the double") << "-1e400" << "Floating point overflow";
    // A leading zero in the exponent still counts as 500, so the text is read and the error comes
    // from store.
    QTest::newRow("exponent 0500 reaches 500 and is read") << "1e0500" << "Floating point overflow";
    QTest::newRow("exponent 5000 leaves a digit unread") << "1e5000" << "'1e5000' is not a valid floating point value";
    QTest::newRow("control characters") << QString("\x01\x02\x7f") << QStringLiteral("'%1' is not a valid floating point value").arg(QString("\x01\x02\x7f"));
}

void NumericTests::parseDecimalHostile()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // store is inside the lambda so that the overflow of the conversion is caught along with parse
    // errors.
    QCOMPARE(errorOf([&] { store(ParseDecimal(text)); }), message);
}

void NumericTests::storeOverflowAfterConversion()
{
    // 10^400 lies within Extended's range (the largest is about 1.19×10^4932) but beyond a
    // double's (about 1.8×10^308), so parsing succeeds and only the store fails.
    const QString big = "1" + QString(400, '0');
    const Extended value = ParseDecimal(big);
    QVERIFY(std::isfinite(value));
    QVERIFY(value > 1e399L);
    QCOMPARE(errorOf([&] { store(value); }), QStringLiteral("Floating point overflow"));
}

// Hex is accepted after "$", "x", "0x" or "0X" in either case, a sign may come before the prefix,
// and a leading blank is allowed.
void NumericTests::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("1000") << "1000" << 1000;
    QTest::newRow("leading blank") << " 42" << 42;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("$FF") << "$FF" << 255;
    QTest::newRow("0xff") << "0xff" << 255;
    QTest::newRow("xFF") << "xFF" << 255;
    QTest::newRow("0XfF") << "0XfF" << 255;
    // Eight hex digits are taken as the 32 bits of an int, so $FFFFFFFF reads as -1 and $80000000
    // as the minimum.
    QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << -1;
    QTest::newRow("$80000000") << "$80000000" << int(0x80000000u);
    QTest::newRow("-$FF") << "-$FF" << -255;
    QTest::newRow("minimum") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("maximum") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("negative") << "-1500" << -1500;
    QTest::newRow("zero") << "0" << 0;
}

void NumericTests::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(ParseInteger(text), expected);
}

void NumericTests::parseIntegerRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("just above the range") << "2147483648";
    QTest::newRow("just below the range") << "-2147483649";
    // Unlike ParseDecimal, ParseInteger refuses a trailing blank.
    QTest::newRow("trailing blank") << "42 ";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("empty") << "";
    QTest::newRow("plus alone") << "+";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("$ alone") << "$";
    // Nine hex digits are refused even though the leading one is a 1.
    QTest::newRow("hex too long") << "$100000000";
    QTest::newRow("hex digit missing") << "0x";
    QTest::newRow("100000 digits") << QString(100000, '9');
    QTest::newRow("full-width digit") << QString(QChar(0xFF17));
    QTest::newRow("cyrillic") << "ю";
    QTest::newRow("NUL") << QString(QChar(0));
}

void NumericTests::parseIntegerRefuses()
{
    QFETCH(QString, text);
    QCOMPARE(errorOf([&] { ParseInteger(text); }), QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// digit is a power of ten: -2 means hundredths, 0 units, 2 hundreds. Exact halves go to the even
// neighbour: 2.5 gives 2, 3.5 gives 4, and 1250 at hundreds gives 1200.
void NumericTests::roundToDigit_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("digit");
    QTest::addColumn<double>("expected");
    QTest::newRow("3.4 hundredths") << 3.4 << -2 << 3.4;
    // The double nearest 2.675 lies just below it, so the value rounds down to 2.67. The same
    // holds for 1.005 and 0.15.
    QTest::newRow("2.675 hundredths") << 2.675 << -2 << 2.67;
    QTest::newRow("1.005 hundredths") << 1.005 << -2 << 1.0;
    // 0.125 is exact in binary, so this is a true tie, and it goes to the even 2.
    QTest::newRow("0.125 hundredths") << 0.125 << -2 << 0.12;
    QTest::newRow("0.05 tenths, exact tie") << 0.05 << -1 << 0.0;
    QTest::newRow("0.15 tenths") << 0.15 << -1 << 0.1;
    QTest::newRow("0.35 tenths") << 0.35 << -1 << 0.30000000000000004;
    QTest::newRow("2.5 units") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5 units") << 3.5 << 0 << 4.0;
    QTest::newRow("-2.5 units") << -2.5 << 0 << -2.0;
    // 617.25 is exact in binary, and the tie at tenths goes to the even 2.
    QTest::newRow("617.25 tenths") << 617.25 << -1 << 617.2;
    QTest::newRow("hundreds") << 1250.0 << 2 << 1200.0;
}

void NumericTests::roundToDigit()
{
    QFETCH(double, x);
    QFETCH(int, digit);
    QFETCH(double, expected);
    QCOMPARE(RoundToDigit(x, digit), expected);
}

// The refused calls scale to 10^19 and 9.3×10^18, beyond 2^63 ≈ 9.22×10^18, while 9.2×10^18 at
// units lies below it and comes back unchanged.
void NumericTests::roundToDigitOutOfRange()
{
    QCOMPARE(errorOf([] { RoundToDigit(1e17, -2); }), QStringLiteral("Invalid floating point operation"));
    QCOMPARE(errorOf([] { RoundToDigit(-1e17, -2); }), QStringLiteral("Invalid floating point operation"));
    QCOMPARE(errorOf([] { RoundToDigit(9.3e18, 0); }), QStringLiteral("Invalid floating point operation"));
    // A digit of 38 is refused with the same message.
    QCOMPARE(errorOf([] { RoundToDigit(1.0, 38); }), QStringLiteral("Invalid floating point operation"));
    QCOMPARE(RoundToDigit(9.2e18, 0), 9.2e18);
}

namespace {

// The expansion written the way printf writes "%.17Le": d.ddddddddddddddddde±XX.
QString printfForm(const DecimalExpansion& expansion)
{
    // Only the first digit goes before the point and at most 17 more follow it, giving 18
    // significant digits. The expansion's exponent is one more than the scientific one: 1.0 has
    // exponent 1 and prints as e+00. %+03d writes the sign and at least two digits.
    const auto& d = expansion.digits;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%c.%.17se%+03d", d[0], d.data() + 1, expansion.exponent - 1);
    return QString::fromLatin1(buffer);
}

// What FormatNumber's digits came from before it had an expansion of its own: the C library,
// in multiple precision, with the current (nearest, ties to even) rounding. The point it writes
// is the C locale's (a comma under the Russian one), so the text is taken apart and rewritten.
QString printfReference(Extended x)
{
    char buffer[64];
    // fabs is used because the expansion carries no sign, and the negative rows expect unsigned
    // text.
    const int length = std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(x));
    DecimalExpansion expansion{};
    std::size_t count = 0;
    int p = 0;
    // Only digits are copied, so the point is skipped whatever character the C library writes for
    // it. The count check keeps the copy inside the digit array.
    for (; p < length && buffer[p] != 'e'; ++p)
        if (buffer[p] >= '0' && buffer[p] <= '9' && count < expansion.digits.size())
            expansion.digits[count++] = buffer[p];
    // atoi reads the signed exponent after the 'e'. The +1 turns it into the expansion's
    // convention.
    expansion.exponent = std::atoi(buffer + p + 1) + 1;
    return printfForm(expansion);
}

} // namespace

// Every row is a place where digit generation or its rounding can go wrong; the expected text
// is printf's for the same value, and the rows outside the range of exact integer arithmetic
// show that the hand-over to printf is seamless.
void NumericTests::expandDecimal_data()
{
    QTest::addColumn<Extended>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1.0L << "1.00000000000000000e+00";
    QTest::newRow("0.1 as a double") << Extended(0.1) << "1.00000000000000006e-01";
    QTest::newRow("0.1 in extended") << 0.1L << "1.00000000000000000e-01";
    QTest::newRow("1/3 as a double, negative") << Extended(-1.0 / 3) << "3.33333333333333315e-01";
    QTest::newRow("1/3 in extended") << 1.0L / 3 << "3.33333333333333333e-01";
    QTest::newRow("10^15 - 1") << 999999999999999.0L << "9.99999999999999000e+14";
    QTest::newRow("10^15 + 1") << 1000000000000001.0L << "1.00000000000000100e+15";
    QTest::newRow("10^17 - 1") << 99999999999999999.0L << "9.99999999999999990e+16";
    QTest::newRow("10^17 + 1") << 100000000000000001.0L << "1.00000000000000001e+17";
    // Near 10^18 the 19-digit integers lose their last digit: 10^18+1 drops a 1, and 10^18+9
    // rounds the 18th digit up.
    QTest::newRow("10^18 - 1, 18 nines") << 999999999999999999.0L << "9.99999999999999999e+17";
    QTest::newRow("10^18") << 1e18L << "1.00000000000000000e+18";
    QTest::newRow("10^18 + 1, the 19th digit dropped") << 1000000000000000001.0L << "1.00000000000000000e+18";
    QTest::newRow("10^18 + 9, the 19th digit rounds up") << 1000000000000000009.0L << "1.00000000000000001e+18";
    QTest::newRow("2^63 - 1") << 9223372036854775807.0L << "9.22337203685477581e+18";
    // 2^63 is ...808 and 2^63-1 is ...807, and both round at the 18th digit to ...581.
    QTest::newRow("2^63") << 0x1p63L << "9.22337203685477581e+18";
    QTest::newRow("2^63, negative") << -0x1p63L << "9.22337203685477581e+18";
    QTest::newRow("2^64 - 1, the largest integer part") << 18446744073709551615.0L << "1.84467440737095516e+19";
    QTest::newRow("2^64, by printf") << 0x1p64L << "1.84467440737095516e+19";
    // The dropped 19th digit is exactly 5, so the tie keeps the even 0 here and raises the odd 1
    // to 2 in the next row.
    QTest::newRow("tie, 19 digits, stays even") << 1000000000000000005.0L << "1.00000000000000000e+18";
    QTest::newRow("tie, 19 digits, up to even") << 1000000000000000015.0L << "1.00000000000000002e+18";
    QTest::newRow("tie, 20 digits, stays even") << 10000000000000000050.0L << "1.00000000000000000e+19";
    QTest::newRow("20 digits, just above the tie") << 10000000000000000051.0L << "1.00000000000000001e+19";
    // 17 integer digits plus ".25" put the tie at the 18th digit: it keeps the even 2, while ".75"
    // raises the 7 to 8.
    QTest::newRow("tie at 0.25, stays even") << 10000000000000000.25L << "1.00000000000000002e+16";
    QTest::newRow("tie at 0.75, up to even") << 10000000000000000.75L << "1.00000000000000008e+16";
    QTest::newRow("tie at 0.5, up to even") << 100000000000000001.5L << "1.00000000000000002e+17";
    // Eighteen nines followed by a 5 tie and round up, and the carry runs through every digit into
    // 10^19.
    QTest::newRow("carry into a 20th digit") << 9999999999999999995.0L << "1.00000000000000000e+19";
    // 1-2^-64 is 0.99999999999999999994..., so the 18th digit rounds up and carries into 1.
    QTest::newRow("carry into the units") << 1 - 0x1p-64L << "1.00000000000000000e+00";
    QTest::newRow("carry into the tens") << 10 - 0x1p-60L << "1.00000000000000000e+01";
    // 1-2^-60 is 0.999999999999999999133..., whose 19th digit 1 leaves the eighteen nines as they
    // are.
    QTest::newRow("largest fraction of 60 bits") << 1 - 0x1p-60L << "9.99999999999999999e-01";
    QTest::newRow("smallest of 2^-61") << 0x1p-61L << "4.33680868994201774e-19";
    QTest::newRow("largest with a 124-bit fraction") << 0x1.fffffffffffffffep-61L << "8.67361737988403547e-19";
    QTest::newRow("just below 2^-61, by printf") << 0x1.fffffffffffffffep-62L << "4.33680868994201774e-19";
    QTest::newRow("10^-18") << 1e-18L << "1.00000000000000000e-18";
    QTest::newRow("10^-19, by printf") << 1e-19L << "1.00000000000000000e-19";
    QTest::newRow("smallest subnormal double") << Extended(std::numeric_limits<double>::denorm_min())
                                               << "4.94065645841246544e-324";
    QTest::newRow("smallest subnormal extended") << std::numeric_limits<Extended>::denorm_min()
                                                 << "3.64519953188247460e-4951";
    QTest::newRow("largest extended") << std::numeric_limits<Extended>::max() << "1.18973149535723177e+4932";
}

void NumericTests::expandDecimal()
{
    QFETCH(Extended, x);
    QFETCH(QString, expected);
    QCOMPARE(printfReference(x), expected); // the row is right on this C library
    QCOMPARE(printfForm(ExpandDecimal(x)), expected);
}

// Values of every kind a calculation gives, compared with printf one by one. Fixed seed: a
// failure names its value and comes back on every run.
void NumericTests::expandDecimalAgreesWithPrintf()
{
    std::mt19937_64 random(20261212);
    std::vector<Extended> values;
    // Any 64-bit significand, from beyond the integer range down past the smallest fraction.
    for (int e = -140; e <= 8; ++e)
        for (int k = 0; k < 500; ++k)
            values.push_back(std::ldexp(static_cast<Extended>(random() | (std::uint64_t(1) << 63)), e - 63));
    // Doubles: from [1, 10) at every decimal scale of the range a result can have, and any bits.
    std::uniform_real_distribution<double> unit(1, 10);
    for (int scale = -24; scale <= 24; ++scale)
        for (int k = 0; k < 1000; ++k)
            values.push_back(unit(random) * std::pow(10.0, scale));
    for (int k = 0; k < 10000; ++k) {
        // Raw random bits read as a double cover every exponent, subnormals included. Infinities,
        // NaNs and zero are dropped because printf writes no digits for them to compare.
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d) && d != 0)
            values.push_back(d);
    }
    // Shown results: rounded to units and to hundredths, of sizes up to the int64 limit.
    std::uniform_real_distribution<double> exponent(-3, 18.9);
    for (int k = 0; k < 20000; ++k) {
        // The sign alternates with k, and 10^18.9 ≈ 7.9×10^18 keeps the magnitude below the limit
        // that RoundToDigit refuses.
        const double x = std::pow(10.0, exponent(random)) * (k % 2 == 0 ? 1 : -1);
        values.push_back(RoundToDigit(x, 0));
        // At hundredths the scaled value is 100|x|, so the bound 9×10^16 keeps it at 9×10^18 or
        // less, below 2^63.
        if (std::fabs(x) < 9e16)
            values.push_back(RoundToDigit(x, -2));
    }
    // Integers of 19 and 20 digits ending in 5 and 50: ties at the 18th digit, both ways.
    std::uniform_int_distribution<std::uint64_t> head19(100000000000000000u, 999999999999999999u);
    // The upper bound gives at most 18446744073709551550, still below 2^64-1 =
    // 18446744073709551615, so the products fit in uint64.
    std::uniform_int_distribution<std::uint64_t> head20(100000000000000000u, 184467440737095515u);
    for (int k = 0; k < 5000; ++k) {
        values.push_back(static_cast<Extended>(head19(random) * 10 + 5));
        values.push_back(static_cast<Extended>(head20(random) * 100 + 50));
    }

    int failures = 0;
    for (const Extended x : values) {
        // Rounding small values to units can give zero, which is left out of the comparison.
        if (x == 0)
            continue;
        const QString expected = printfReference(x);
        const QString actual = printfForm(ExpandDecimal(x));
        // Every mismatch is counted, but only the first ten are printed.
        if (actual != expected && ++failures <= 10) {
            char hex[64];
            std::snprintf(hex, sizeof hex, "%La", x);
            // The replace makes the hex form read with a point whatever separator the C library
            // writes.
            const QString value = QString::fromLatin1(hex).replace(QLatin1Char(','), QLatin1Char('.'));
            qWarning("%s: %s, printf %s", qPrintable(value), qPrintable(actual), qPrintable(expected));
        }
    }
    QCOMPARE(failures, 0);
}

// The rows show 15 significant digits with trailing zeros dropped, fixed form from 10^-4 up to
// below 10^15, and otherwise an upper-case E with no plus sign and no leading zeros in the
// exponent.
void NumericTests::formatNumber_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero is written without a sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("0.7") << 0.7 << "0.7";
    QTest::newRow("-2.5") << -2.5 << "-2.5";
    QTest::newRow("1/3") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("2/3") << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("0.0001") << 0.0001 << "0.0001";
    QTest::newRow("0.00001") << 0.00001 << "1E-5";
    QTest::newRow("0.00000015") << 0.00000015 << "1.5E-7";
    QTest::newRow("999999999999999") << 999999999999999.0 << "999999999999999";
    QTest::newRow("123456789012345.6") << 123456789012345.6 << "123456789012346";
    QTest::newRow("1E15") << 1e15 << "1E15";
    QTest::newRow("1E20") << 1e20 << "1E20";
    // Rounded to 15 digits this is 0.300000000000000, and dropping the zeros leaves "0.3".
    QTest::newRow("0.30000000000000004") << 0.30000000000000004 << "0.3";
    // Rounding to 15 digits carries out of the leading 9 and adds a digit, giving "10".
    QTest::newRow("carry out of the first digit") << 9.9999999999999995 << "10";
    QTest::newRow("1E-6") << 1e-6 << "1E-6";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.79769313486232E308";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    QTest::newRow("10000000000000") << 1e13 << "10000000000000";
    QTest::newRow("-945") << -945.0 << "-945";
    QTest::newRow("1745.53") << 1745.53 << "1745.53";
    // ...359499|6 rounds to ...3595 in 18 digits, and that half rounds up to 15.
    QTest::newRow("rounded twice, 18 digits then 15") << 0.1234567890123595 << "0.12345678901236";
}

void NumericTests::formatNumber()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(FormatNumber(x), text);
}

// The rows show the value rounded to the given number of places and then padded with zeros. From
// 10^15 up, FormatNumber's scientific form is kept unpadded.
void NumericTests::formatFixed_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole, two places") << 5.0 << 2 << "5.00";
    QTest::newRow("one place short") << 12.5 << 2 << "12.50";
    QTest::newRow("four places, zeros kept") << 1.08 << 4 << "1.0800";
    QTest::newRow("rounded, then padded") << 1.08297243 << 4 << "1.0830";
    QTest::newRow("negative") << -3.0 << 1 << "-3.0";
    QTest::newRow("zero") << 0.0 << 1 << "0.0";
    // -0.004 rounds to a negative zero at tenths, and it is shown without a sign.
    QTest::newRow("a small negative rounds to zero, unsigned") << -0.004 << 1 << "0.0";
    QTest::newRow("already full") << 0.9835339 << 4 << "0.9835";
    QTest::newRow("half rounds as RoundToDigit does") << 0.15 << 1 << "0.1";
    QTest::newRow("no places") << 2.5 << 0 << "2";
    QTest::newRow("large, fixed form") << 123456789012.3456 << 2 << "123456789012.35";
    QTest::newRow("scientific form kept") << 1e15 << 2 << "1E15";
}

void NumericTests::formatFixed()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FormatFixed(x, decimals), text);
}

// Under the Russian locale of the tests, a locale-aware conversion would group the thousands
// with a no-break space and might write a typographic minus: the texts go into labels and
// files that must read the same on every desktop.
void NumericTests::intToStrIgnoresTheLocale_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("negative, hyphen-minus") << -12 << "-12";
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("thousands, not grouped") << 1234567 << "1234567";
    QTest::newRow("largest") << std::numeric_limits<int>::max() << "2147483647";
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << "-2147483648";
}

void NumericTests::intToStrIgnoresTheLocale()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(IntToStr(value), text);
}

void NumericTests::arithmeticErrors()
{
    // A non-zero value divided by zero gives the division message whatever its sign, while 0/0 is
    // an invalid operation.
    QCOMPARE(errorOf([] { divide(1, 0); }), QStringLiteral("Floating point division by zero"));
    QCOMPARE(errorOf([] { divide(-1, 0); }), QStringLiteral("Floating point division by zero"));
    QCOMPARE(errorOf([] { divide(0, 0); }), QStringLiteral("Invalid floating point operation"));
    // 10^309 is still finite in Extended, so the overflow appears only when store narrows it to a
    // double.
    QCOMPARE(errorOf([] { store(Extended(1e308) * 10); }), QStringLiteral("Floating point overflow"));
    QCOMPARE(errorOf([] { store(std::numeric_limits<Extended>::quiet_NaN()); }),
             QStringLiteral("Invalid floating point operation"));
    QCOMPARE(store(Extended(1e-308) / 1e100), 0.0); // underflow is no error
    // Infinity handed to FormatNumber is reported as an overflow rather than written out.
    QCOMPARE(errorOf([] { FormatNumber(std::numeric_limits<Extended>::infinity()); }),
             QStringLiteral("Floating point overflow"));
}

void NumericTests::extendedEvaluation()
{
    // 0.538 × 7250 lies just below 3900.5 in extended and is stored as exactly 3900.5;
    // in double arithmetic it would be 3900.5000000000005.
    const double weight = 7250;
    QCOMPARE(store(0.538L * weight), 3900.5);
    QVERIFY(0.538 * weight != 3900.5);
    // The stored 3900.5 is a tie at units, so it goes to the even 3900.
    QCOMPARE(RoundToDigit(store(0.538L * weight), 0), 3900.0);

    // 12.345 × 50 is stored as exactly 617.25, which rounds to tenths as 617.2.
    const double sugar = ParseStored(QStringLiteral("12.345"));
    QCOMPARE(FormatRounded(store(Extended(sugar) * 50), -1), QStringLiteral("617.2"));

    // Power10(27) must equal the Extended nearest 10^27 that the 1e27L literal gives.
    QCOMPARE(Power10(27), 1e27L);
    // 0.1 read in Extended and shown with 15 digits comes back as "0.1".
    QCOMPARE(FormatNumber(ParseDecimal(QStringLiteral("0.1"))), QStringLiteral("0.1"));
}

// Only the exact texts "0" and "" count as missing. Other spellings of zero, or a zero after a
// blank, do not.
void NumericTests::missingInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("missing");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("00") << "00" << false;
    QTest::newRow("0.0") << "0.0" << false;
    QTest::newRow("0.") << "0." << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("blank zero") << " 0" << false;
}

void NumericTests::missingInput()
{
    QFETCH(QString, text);
    QFETCH(bool, missing);
    QCOMPARE(IsMissingInput(text), missing);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, and the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(NumericTests)
#include "NumericTests.moc"
