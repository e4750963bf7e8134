#pragma once
// The arithmetic model of every calculation: a step is evaluated in the x87 80-bit
// extended format and its result is stored as a double before the next step uses it.
// Invalid operation, division by zero and overflow are errors, never values.

#include <cfloat>
#include <cmath>

static_assert(LDBL_MANT_DIG == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");

using Extended = long double;

// The error of a value that has no double: NaN or beyond the double range.
[[noreturn]] void RaiseUnstorable(Extended value);

// Stores an extended result as a double. NaN raises "Invalid floating point operation";
// a value beyond the double range raises "Floating point overflow". Underflow is silent.
// Inline, with the error out of line: every step of every calculation goes through it.
inline double store(Extended value)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]]
        RaiseUnstorable(value);
    return stored;
}

// a / b in extended precision. b == 0 raises "Floating point division by zero",
// or "Invalid floating point operation" when a is zero as well (0/0).
Extended divide(Extended a, Extended b);

// 10 to the power n in extended precision by repeated squaring (exact up to n = 27).
// Yields infinity for powers beyond the extended range; callers check.
Extended Power10(unsigned n);
