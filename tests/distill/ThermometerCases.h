#pragma once
// The cases of the still's thermometer calculator, shared by the test of the computations and
// the tests that press the buttons of the real window.
//
// Columns (as in CutsCases.h):
//   inputs      by temperature: Edit1 (pressure, mmHg), Edit2 (temperature, °C);
//               by strength: Edit1 (pressure, mmHg), Edit3 (strength, % vol)
//   deliveries  "Label=text" for each text written, in the order written
//   warning     the warning box's text, or empty
//   error       the message of the error that ends the calculation, or empty

#include "DilutionCases.h"

namespace cases {

inline QStringList Strengths(const char* liquid, const char* vapour)
{
    return {QStringLiteral("Label7=") + QString::fromUtf8(liquid) + QStringLiteral(" % об."),
            QStringLiteral("Label9=") + QString::fromUtf8(vapour) + QStringLiteral(" % об.")};
}

inline QStringList Boils(const char* celsius, const char* vapour)
{
    return {QStringLiteral("Label13=") + QString::fromUtf8(celsius) + QStringLiteral(" °C"),
            QStringLiteral("Label15=") + QString::fromUtf8(vapour) + QStringLiteral(" % об.")};
}

inline void BoilingStrengthRows()
{
    Columns();
    Row("92 °C", {"760", "92"}, Strengths("11.1", "57.6"));
    Row("85 °C", {"760", "85"}, Strengths("32.9", "77.3"));
    Row("78.5 °C", {"760", "78.5"}, Strengths("91.1", "92.9"));
    Row("98 °C at 740 mmHg", {"740", "98"}, Strengths("1.3", "14.3"));
    Row("above water's 99.27 °C at 740 mmHg", {"740", "99.3"}, {}, kNoSuchData);
    Row("below the azeotrope's 78.15 °C", {"760", "77.5"}, {}, kNoSuchData);
    // Water boils at 100.02 °C and the azeotrope at 78.151 °C under 760 mmHg.
    Row("100 °C, a trace", {"760", "100"}, Strengths("0", "0.2"));
    Row("just above water", {"760", "100.1"}, {}, kNoSuchData);
    Row("just above the azeotrope", {"760", "78.16"}, Strengths("96.4", "96.5"));
    Row("just below the azeotrope", {"760", "78.15"}, {}, kNoSuchData);
    Row("lowest pressure", {"500", "80"}, Strengths("13.9", "62.4"));
    Row("lowest pressure, near water's 88.68 °C", {"500", "88.5"}, Strengths("0.2", "2.4"));
    Row("highest pressure", {"800", "90"}, Strengths("19", "68.6"));
    Row("highest pressure, above water's 101.46 °C", {"800", "101.5"}, {}, kNoSuchData);
    Row("below the lowest pressure", {"499.9", "80"}, {}, kNoSuchData);
    Row("above the highest pressure", {"800.1", "90"}, {}, kNoSuchData);
    Row("450 mmHg", {"450", "80"}, {}, kNoSuchData);
    Row("negative pressure", {"-760", "92"}, {}, kNoSuchData);
    Row("pressure 0.0 passes the first check", {"0.0", "92"}, {}, kNoSuchData);
    Row("0 °C is a temperature at which nothing boils", {"760", "0"}, {}, kNoSuchData);
    Row("far below freezing", {"760", "-1e300"}, {}, kNoSuchData);
    Row("far above any boiling point", {"760", "1e300"}, {}, kNoSuchData);
    Row("pressure 0", {"0", "92"}, {}, kMissing);
    Row("pressure empty", {"", "92"}, {}, kMissing);
    Row("temperature empty", {"760", ""}, {}, kMissing);
    Row("pressure no number", {"7.6.0", "92"}, {}, {}, NotAFloat(QStringLiteral("7.6.0")));
    Row("temperature no number", {"760", "9..2"}, {}, {}, NotAFloat(QStringLiteral("9..2")));
    Row("pressure checked before the temperature", {"x", "y"}, {}, {}, NotAFloat(QStringLiteral("x")));
    Row("pressure beyond double", {Huge(), "92"}, {}, {}, kOverflow);
    Row("temperature beyond double", {"760", Huge()}, {}, {}, kOverflow);
}

inline void BoilingPointRows()
{
    Columns();
    Row("10 %", {"760", "10"}, Boils("92.6", "55.1"));
    Row("40 %", {"760", "40"}, Boils("83.8", "79.7"));
    Row("96 %", {"760", "96"}, Boils("78.2", "96.2"));
    Row("5 % at 720 mmHg", {"720", "5"}, Boils("94.3", "38.7"));
    Row("10 % at 600 mmHg", {"600", "10"}, Boils("86.4", "55.1"));
    Row("past the azeotrope's 97.21 %", {"760", "97.3"}, {}, kNoSuchData);
    Row("just short of the azeotrope", {"760", "97.2"}, Boils("78.2", "97.2"));
    Row("pure ethanol is past the azeotrope", {"760", "100"}, {}, kNoSuchData);
    Row("above 100 %", {"760", "100.1"}, {}, kNoSuchData);
    Row("pure water", {"760", "0.0"}, Boils("100", "0"));
    Row("a trace", {"760", "0.1"}, Boils("99.9", "1.2"));
    Row("lowest pressure", {"500", "10"}, Boils("81.8", "55"));
    Row("lowest pressure, its azeotrope is stronger", {"500", "97.5"}, Boils("67.9", "97.5"));
    Row("highest pressure", {"800", "10"}, Boils("94", "55.2"));
    Row("below the lowest pressure", {"499.9", "10"}, {}, kNoSuchData);
    Row("above the highest pressure", {"800.1", "10"}, {}, kNoSuchData);
    Row("450 mmHg", {"450", "10"}, {}, kNoSuchData);
    Row("negative strength", {"760", "-1"}, {}, kNoSuchData);
    Row("pressure 0", {"0", "10"}, {}, kMissing);
    Row("pressure empty", {"", "10"}, {}, kMissing);
    Row("strength 0", {"760", "0"}, {}, kMissing);
    Row("strength empty", {"760", ""}, {}, kMissing);
    Row("strength no number", {"760", "1.2.3"}, {}, {}, NotAFloat(QStringLiteral("1.2.3")));
    Row("pressure checked before the strength", {"x", "y"}, {}, {}, NotAFloat(QStringLiteral("x")));
    Row("strength beyond double", {"760", Huge()}, {}, {}, kOverflow);
}

} // namespace cases
