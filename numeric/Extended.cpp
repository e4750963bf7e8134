/*
 * Raises the arithmetic errors for unstorable values and zero divisors, and builds powers of ten
 * by binary exponentiation.
 */
#include "Extended.h"

#include "Error.h"

#include <cmath>

void RaiseUnstorable(Extended value)
{
    if (std::isnan(value))
        RaiseInvalidOperation();
    RaiseOverflow();
}

Extended divide(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            RaiseInvalidOperation();
        RaiseDivisionByZero();
    }
    return a / b;
}

Extended Power10(unsigned n)
{
    Extended result = 1;
    Extended base = 10;
    while (n != 0) {
        if (n & 1u)
            result *= base;
        n >>= 1;
        // The square after the last bit would never be used, so it is skipped.
        if (n != 0)
            base *= base;
    }
    return result;
}
