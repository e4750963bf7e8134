#include "Numbers.h"

#include "Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QChar g_decimalSeparator = QLatin1Char('.');

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QChar DecimalSeparator() { return g_decimalSeparator; }

void SetDecimalSeparator(QChar separator) { g_decimalSeparator = separator; }

Extended ParseDecimal(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() == ' ')
            ++i;
    };

    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    Extended accumulator = 0;
    bool readSomething = false;
    while (i < n && isDigit(text[i])) {
        accumulator = accumulator * 10 + (text[i].unicode() - '0');
        readSomething = true;
        ++i;
    }
    long long fractionCount = 0;
    if (i < n && text[i] == g_decimalSeparator) {
        readSomething = true;
        ++i;
        while (i < n && isDigit(text[i])) {
            accumulator = accumulator * 10 + (text[i].unicode() - '0');
            ++fractionCount;
            ++i;
        }
    }
    if (!readSomething)
        throw InvalidFloatValue(text);

    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        // Reading stops once the exponent reaches 500; a digit after that stays unread.
        while (i < n && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i].unicode() - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    skipBlanks();
    if (i != n)
        throw InvalidFloatValue(text);

    // 10^10000 is already beyond the extended range, so larger powers change nothing.
    const long long power = exponent - fractionCount;
    const auto magnitude = static_cast<unsigned>(std::min<long long>(power < 0 ? -power : power, 10000));
    Extended value = power >= 0 ? accumulator * Power10(magnitude) : accumulator / Power10(magnitude);
    if (negative)
        value = -value;
    if (!std::isfinite(value))
        throw InvalidFloatValue(text);
    return value;
}

std::int32_t ParseInteger(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].unicode() == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }

    std::uint64_t value = 0;
    qsizetype digits = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int h = hexValue(text[i]);
            if (h < 0)
                break;
            value = value * 16 + static_cast<unsigned>(h);
            if (value > 0xFFFFFFFFu)
                throw InvalidIntegerValue(text);
            ++digits;
        }
    } else {
        const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
        for (; i < n && isDigit(text[i]); ++i) {
            value = value * 10 + (text[i].unicode() - '0');
            if (value > limit)
                throw InvalidIntegerValue(text);
            ++digits;
        }
    }
    if (digits == 0 || i != n)
        throw InvalidIntegerValue(text);

    // A hexadecimal value is a 32-bit pattern: from 80000000 upwards it is negative.
    const auto pattern = static_cast<std::uint32_t>(value);
    const std::uint32_t result = negative ? 0u - pattern : pattern;
    return static_cast<std::int32_t>(result);
}

namespace {

constexpr int kMaxDigit = 37;

using DigitFactors = std::array<double, 2 * kMaxDigit + 1>;

// The factor of each digit as a stored double, worked out once instead of on every call (on
// first use, so that a caller's own static initialisation finds it ready).
const DigitFactors& digitFactors()
{
    static const DigitFactors table = [] {
        DigitFactors factors{};
        for (int digit = -kMaxDigit; digit <= kMaxDigit; ++digit) {
            const unsigned magnitude = static_cast<unsigned>(digit < 0 ? -digit : digit);
            double factor = 1;
            if (digit > 0)
                factor = store(Power10(magnitude));
            else if (digit < 0)
                factor = store(1.0L / Power10(magnitude));
            factors[static_cast<std::size_t>(digit + kMaxDigit)] = factor;
        }
        return factors;
    }();
    return table;
}

} // namespace

double RoundToDigit(double x, int digit)
{
    if (digit < -kMaxDigit || digit > kMaxDigit)
        RaiseInvalidOperation();
    const double factor = digitFactors()[static_cast<std::size_t>(digit + kMaxDigit)];

    const Extended quotient = Extended(x) / factor; // every factor of the table is above zero
    // The current mode: nearest, ties to even. rint, not nearbyint: the two differ only in the
    // inexact flag, which nothing reads, and nearbyint saves and restores the whole x87
    // environment around the rounding, which costs more than the rest of this function.
    const Extended rounded = std::rint(quotient);
    if (!(rounded >= -0x1p63L && rounded < 0x1p63L))
        RaiseInvalidOperation();
    return store(rounded * factor);
}

namespace {

// The 18 digits of |x| by printf, for the values the exact integer arithmetic below cannot hold.
DecimalExpansion expandByPrintf(Extended x)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(x));
    DecimalExpansion expansion{};
    int count = 0;
    int p = 0;
    for (; p < length && buffer[p] != 'e'; ++p) {
        if (buffer[p] >= '0' && buffer[p] <= '9' && count < 18)
            expansion.digits[static_cast<std::size_t>(count++)] = buffer[p];
    }
    // printf writes d.ddd…e±X, that is 0.dddd × 10^(X+1).
    expansion.exponent = std::atoi(buffer + p + 1) + 1;
    return expansion;
}

// The fraction's digits one by one: times ten, the bits above the binary point are the next
// digit. Word is wide enough to hold ten times the fraction.
template <typename Word>
void appendFractionDigits(Word fraction, int fractionBits, std::array<char, 19>& digits, int& count, int& exponent,
                          bool& rest)
{
    const Word mask = (Word(1) << fractionBits) - 1;
    while (count < 19 && fraction != 0) {
        fraction *= 10;
        const auto digit = static_cast<char>(fraction >> fractionBits);
        fraction &= mask;
        if (count == 0 && digit == 0)
            --exponent; // a zero before the first significant digit only moves the point
        else
            digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + digit);
    }
    if (fraction != 0)
        rest = true;
}

} // namespace

DecimalExpansion ExpandDecimal(Extended x)
{
    // The x87 extended layout: a 64-bit significand with an explicit integer bit, then the sign
    // and the 15-bit biased exponent. |x| = significand × 2^(biased − 16383 − 63).
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
    };
    static_assert(sizeof(Layout) <= sizeof(Extended));
    Layout layout;
    std::memcpy(&layout, &x, sizeof layout);
    const std::uint64_t significand = layout.significand;
    const int binaryExponent = (layout.signAndExponent & 0x7FFF) - 16383 - 63;

    // Exact in 128-bit integers: an integer part below 2^64, and a fraction of at most 124 bits,
    // so that ten times it still fits (|x| from about 4.3E-19 to 1.8E19). Subnormal, huge and tiny
    // values go through printf, which works in multiple precision.
    const bool normal = (significand >> 63) != 0 && (layout.signAndExponent & 0x7FFF) != 0;
    if (!normal || binaryExponent > 0 || binaryExponent < -124)
        return expandByPrintf(x);

    const int fractionBits = -binaryExponent;
    const std::uint64_t integerPart = fractionBits >= 64 ? 0 : significand >> fractionBits;

    // 19 significant digits, the last only to round on, and whether anything nonzero follows them.
    std::array<char, 19> digits;
    int count = 0;
    int exponent = 0;
    bool rest = false;
    if (integerPart != 0) {
        char reversed[20];
        int length = 0;
        for (std::uint64_t n = integerPart; n != 0; n /= 10)
            reversed[length++] = static_cast<char>('0' + n % 10);
        exponent = length;
        for (int k = length - 1; k >= 0; --k) {
            if (count < 19)
                digits[static_cast<std::size_t>(count++)] = reversed[k];
            else if (reversed[k] != '0')
                rest = true;
        }
    }
    if (fractionBits > 0) {
        if (fractionBits <= 60) {
            const std::uint64_t fraction = significand & ((std::uint64_t(1) << fractionBits) - 1);
            appendFractionDigits(fraction, fractionBits, digits, count, exponent, rest);
        } else {
            const unsigned __int128 fraction =
                fractionBits >= 64 ? significand : significand & ((std::uint64_t(1) << fractionBits) - 1);
            appendFractionDigits(fraction, fractionBits, digits, count, exponent, rest);
        }
    }
    while (count < 19)
        digits[static_cast<std::size_t>(count++)] = '0';

    // To 18 digits: nearest, and on an exact tie the even one, as printf rounds.
    const char next = digits[18];
    const bool up = next > '5' || (next == '5' && (rest || (digits[17] - '0') % 2 != 0));
    DecimalExpansion expansion{};
    std::copy_n(digits.begin(), 18, expansion.digits.begin());
    expansion.exponent = exponent;
    if (up) {
        int k = 17;
        while (k >= 0 && expansion.digits[static_cast<std::size_t>(k)] == '9') {
            expansion.digits[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k < 0) {
            expansion.digits[0] = '1'; // 999… became 1000…, one digit longer
            ++expansion.exponent;
        } else {
            ++expansion.digits[static_cast<std::size_t>(k)];
        }
    }
    return expansion;
}

QString FormatNumber(Extended x)
{
    if (std::isnan(x))
        RaiseInvalidOperation();
    if (std::isinf(x))
        RaiseOverflow();
    if (x == 0)
        return QStringLiteral("0");

    DecimalExpansion expansion = ExpandDecimal(x);
    char* const digits = expansion.digits.data();
    int exponent = expansion.exponent;

    // 15 significant digits, rounding half up on the 18-digit expansion.
    int count = 15;
    if (digits[15] >= '5') {
        int k = 14;
        while (k >= 0 && digits[k] == '9') {
            digits[k] = '0';
            --k;
        }
        if (k < 0) {
            digits[0] = '1';
            count = 1;
            ++exponent;
        } else {
            ++digits[k];
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    QString text;
    text.reserve(32);
    if (x < 0)
        text += QLatin1Char('-');
    const QChar separator = g_decimalSeparator;
    if (exponent >= -3 && exponent <= 15) {
        if (exponent > 0) {
            for (int k = 0; k < exponent; ++k)
                text += k < count ? QLatin1Char(digits[k]) : QLatin1Char('0');
            if (count > exponent) {
                text += separator;
                for (int k = exponent; k < count; ++k)
                    text += QLatin1Char(digits[k]);
            }
        } else {
            text += QLatin1Char('0');
            text += separator;
            for (int k = 0; k < -exponent; ++k)
                text += QLatin1Char('0');
            for (int k = 0; k < count; ++k)
                text += QLatin1Char(digits[k]);
        }
    } else {
        text += QLatin1Char(digits[0]);
        if (count > 1) {
            text += separator;
            for (int k = 1; k < count; ++k)
                text += QLatin1Char(digits[k]);
        }
        text += QLatin1Char('E');
        const int shown = exponent - 1;
        if (shown < 0)
            text += QLatin1Char('-');
        text += QString::number(shown < 0 ? -shown : shown);
    }
    return text;
}

QString IntToStr(std::int32_t value) { return QString::number(value); }

QString FormatFixed(double x, int decimals)
{
    QString text = FormatRounded(x, -decimals);
    if (decimals <= 0 || text.contains(QLatin1Char('E')))
        return text;
    const qsizetype point = text.indexOf(DecimalSeparator());
    const qsizetype shown = point < 0 ? 0 : text.size() - point - 1;
    if (point < 0)
        text += DecimalSeparator();
    return text + QString(decimals - shown, QLatin1Char('0'));
}

bool IsMissingInput(const QString& text) { return text.isEmpty() || text == QLatin1String("0"); }
