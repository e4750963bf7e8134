/*
 * Builds the expected-outcome tables for the wash-strength calculator's four computations: two
 * hydrometer scales, the refractometer and the alcohol yield. Each row function first calls
 * Columns() and then adds rows through Row(). A row gives the input texts, the texts expected to
 * be delivered in order, and either a warning or an error that stops the calculation. Wash,
 * Refracted and Alcohol build the delivery lists, so every successful row of one computation names
 * the same labels in the same order. The computation tests and the window tests share these rows,
 * so changing a label or the order of writes means changing these helpers.
 */
#pragma once
// The cases of the wash-strength calculator, shared by the test of the computations and the
// tests that press the buttons of the real window.
//
// Columns (as in CutsCases.h):
//   inputs      hydrometer: Edit1 (reading before), Edit2 (its °C), Edit3 (reading after),
//               Edit4 (its °C), Edit5 (calibration °C), on the scale the table names;
//               refractometer: Edit6 (°Bx before), Edit7 (°Bx after), Edit8 (WCF);
//               alcohol: Edit9 (volume, l), Edit10 (strength, % vol), Edit11 (raw spirit, % vol)
//   deliveries  "Label=text" (or "Edit10=text") for each text written, in the order written
//   warning     the warning box's text, or empty
//   error       the message of the error that ends the calculation, or empty
// Expected figures come from the published formulas worked apart from the program (a script of
// the sucrose table, the cubic, Kell's water and the alcoholometric formula).

#include "DilutionCases.h"

namespace cases {

// The warning when the reading after fermentation, once corrected to 20 °C, is above the one
// before. Rows with equal reading texts but a warmer after reading reach it too.
inline const QString kAfterAbove = QStringLiteral("После брожения показание выше, чем до!");

// Label7 and Edit10: the strength; Label9: both readings at 20 °C in both scales.
inline QStringList Wash(const char* strength, const char* before, const char* after)
{
    // Edit10 is written last, after both labels, and gets the strength text unchanged. So "12.5"
    // is expected both as "Label7=12.5 % об." and as "Edit10=12.5".
    return {QStringLiteral("Label7=") + QString::fromUtf8(strength) + QStringLiteral(" % об."),
            QStringLiteral("Label9=") + QString::fromUtf8(before) + QStringLiteral(" → ") + QString::fromUtf8(after),
            QStringLiteral("Edit10=") + QString::fromUtf8(strength)};
}

inline QStringList Refracted(const char* strength, const char* finalGravity)
{
    // Like Wash, but with the refractometer's labels; Edit10 again takes the strength.
    return {QStringLiteral("Label14=") + QString::fromUtf8(strength) + QStringLiteral(" % об."),
            QStringLiteral("Label16=") + QString::fromUtf8(finalGravity),
            QStringLiteral("Edit10=") + QString::fromUtf8(strength)};
}

inline QStringList Alcohol(const char* absolute, const char* rawSpirit)
{
    // Nothing goes to Edit10 here. Worked: 40 l at 12.5 % holds 40 × 0.125 = 5.00 l of absolute
    // alcohol, which at 40 % raw spirit makes 5.00 / 0.40 = 12.50 l.
    return {QStringLiteral("Label21=") + QString::fromUtf8(absolute) + QStringLiteral(" лит."),
            QStringLiteral("Label23=") + QString::fromUtf8(rawSpirit) + QStringLiteral(" лит.")};
}

// The saccharometer's scale, RadioButton1.
inline void SugarScaleRows()
{
    // Inputs are the five hydrometer texts in order, Edit1 to Edit5. The edge rows below show that
    // readings run from -10 to 35 % and every temperature from 10 to 30 °C inclusive.
    Columns();
    Row("20 → -3", {"20", "20", "-3", "20", "20"}, Wash("12.5", "1.0830 (20.0 %)", "0.9885 (-3.0 %)"));
    Row("10 → 0", {"10", "20", "0", "20", "20"}, Wash("5.2", "1.0400 (10.0 %)", "1.0000 (0.0 %)"));
    // Warming the before reading raises its corrected gravity: 20 % read at 25 °C becomes 1.0844
    // and at 15 °C becomes 1.0817, so the strength moves to 12.7 against 12.3.
    Row("20 at 25 °C → -3", {"20", "25", "-3", "20", "20"}, Wash("12.7", "1.0844 (20.3 %)", "0.9885 (-3.0 %)"));
    Row("20 at 15 °C → -3", {"20", "15", "-3", "20", "20"}, Wash("12.3", "1.0817 (19.7 %)", "0.9885 (-3.0 %)"));
    Row("both at 30 °C", {"20", "30", "-3", "30", "20"}, Wash("12.6", "1.0861 (20.7 %)", "0.9910 (-2.4 %)"));
    Row("cold before, warm after", {"10", "10", "-2", "30", "20"}, Wash("5.7", "1.0383 (9.6 %)", "0.9947 (-1.4 %)"));
    Row("warm before, cold after", {"10", "30", "-2", "10", "20"}, Wash("6.7", "1.0428 (10.7 %)", "0.9910 (-2.4 %)"));
    Row("graduated at 10 °C", {"20", "20", "-3", "20", "10"}, Wash("12.5", "1.0843 (20.3 %)", "0.9898 (-2.7 %)"));
    Row("graduated at 30 °C", {"20", "20", "-3", "20", "30"}, Wash("12.4", "1.0805 (19.4 %)", "0.9862 (-3.6 %)"));
    // On this scale the text "0" is a reading, unlike the alcohol rows, where "0" counts as
    // missing.
    Row("0 is a reading", {"0", "20", "0", "20", "20"}, Wash("0.0", "1.0000 (0.0 %)", "1.0000 (0.0 %)"));
    Row("nothing fermented", {"20", "20", "20", "20", "20"}, Wash("0.0", "1.0830 (20.0 %)", "1.0830 (20.0 %)"));
    Row("before lighter than water", {"-1", "20", "-3", "20", "20"}, Wash("1.0", "0.9962 (-1.0 %)", "0.9885 (-3.0 %)"));
    Row("highest before, lowest after", {"35", "20", "-10", "20", "20"},
        Wash("26.1", "1.1538 (35.0 %)", "0.9626 (-10.0 %)"));
    Row("highest before, 0 after", {"35", "20", "0", "20", "20"}, Wash("21.0", "1.1538 (35.0 %)", "1.0000 (0.0 %)"));
    // Out-of-table and out-of-range inputs end in the kNoSuchData warning, and nothing is
    // delivered.
    Row("before above 35", {"35.1", "20", "0", "20", "20"}, {}, kNoSuchData);
    Row("after below -10", {"20", "20", "-10.1", "20", "20"}, {}, kNoSuchData);
    // An after reading of 11 above a before reading of 10 gives kAfterAbove, not a negative
    // strength.
    Row("after 10 above before", {"10", "20", "11", "20", "20"}, {}, kAfterAbove);
    Row("coldest and warmest", {"20", "10", "-3", "30", "10"}, Wash("11.9", "1.0820 (19.8 %)", "0.9922 (-2.0 %)"));
    Row("before's temperature below 10", {"20", "9.9", "-3", "20", "20"}, {}, kNoSuchData);
    Row("before's temperature above 30", {"20", "30.1", "-3", "20", "20"}, {}, kNoSuchData);
    Row("after's temperature below 10", {"20", "20", "-3", "9.9", "20"}, {}, kNoSuchData);
    Row("after's temperature above 30", {"20", "20", "-3", "30.1", "20"}, {}, kNoSuchData);
    Row("calibration below 10", {"20", "20", "-3", "20", "9.9"}, {}, kNoSuchData);
    Row("calibration above 30", {"20", "20", "-3", "20", "30.1"}, {}, kNoSuchData);
    Row("temperature 0", {"20", "0", "-3", "20", "20"}, {}, kNoSuchData);
    Row("before empty", {"", "20", "-3", "20", "20"}, {}, kMissing);
    Row("before's temperature empty", {"20", "", "-3", "20", "20"}, {}, kMissing);
    Row("after empty", {"20", "20", "", "20", "20"}, {}, kMissing);
    Row("after's temperature empty", {"20", "20", "-3", "", "20"}, {}, kMissing);
    Row("calibration empty", {"20", "20", "-3", "20", ""}, {}, kMissing);
    // Every field is checked for emptiness before any is parsed, so the unparsable "x" in Edit1 is
    // not reported while Edit5 is empty.
    Row("empty checked before any number", {"x", "20", "-3", "20", ""}, {}, kMissing);
    Row("before no number", {"2..0", "20", "-3", "20", "20"}, {}, {}, NotAFloat(QStringLiteral("2..0")));
    Row("a minus inside", {"20", "20", "3-", "20", "20"}, {}, {}, NotAFloat(QStringLiteral("3-")));
    // Parsing stops at the first bad field in Edit order, so "x" is named and "y" is not.
    Row("checked in field order", {"x", "y", "-3", "20", "20"}, {}, {}, NotAFloat(QStringLiteral("x")));
    Row("calibration no number", {"20", "20", "-3", "20", "1,5"}, {}, {}, NotAFloat(QStringLiteral("1,5")));
    Row("reading beyond double", {Huge(), "20", "-3", "20", "20"}, {}, {}, kOverflow);
    Row("temperature beyond double", {"20", "20", "-3", Huge(), "20"}, {}, {}, kOverflow);
}

// The density scale, RadioButton2.
inline void GravityScaleRows()
{
    Columns();
    // Readings are gravities here. The limits 0.9626 and 1.1538 are the gravities of -10 % and 35
    // %, so the extreme row shows the same Label9 pair as the sugar scale's.
    Row("1.080 → 0.990", {"1.080", "20", "0.990", "20", "20"}, Wash("11.9", "1.0800 (19.3 %)", "0.9900 (-2.6 %)"));
    Row("1.120 → 0.976", {"1.120", "20", "0.976", "20", "20"}, Wash("19.3", "1.1200 (28.1 %)", "0.9760 (-6.3 %)"));
    Row("1.082 at 25 °C → 0.990 at 28 °C", {"1.082", "25", "0.990", "28", "20"},
        Wash("12.1", "1.0834 (20.1 %)", "0.9919 (-2.1 %)"));
    Row("1.080 → 0.990, graduated at 60 °F", {"1.080", "20", "0.990", "20", "15.56"},
        Wash("11.9", "1.0808 (19.5 %)", "0.9907 (-2.4 %)"));
    Row("sugar left after", {"1.060", "20", "1.005", "20", "20"}, Wash("7.2", "1.0600 (14.7 %)", "1.0050 (1.3 %)"));
    // 1.000 or more is a sucrose solution, even when it reads so only because it is cold.
    Row("1.000 after, read at 10 °C", {"1.050", "20", "1.000", "10", "20"},
        Wash("6.7", "1.0500 (12.4 %)", "0.9988 (-0.3 %)"));
    // No water–ethanol mixture is that heavy at 30 °C: sugar is left.
    Row("0.999 after, read at 30 °C", {"1.050", "20", "0.999", "30", "20"},
        Wash("6.3", "1.0500 (12.4 %)", "1.0014 (0.3 %)"));
    Row("water", {"1.000", "20", "0.9999", "20", "20"}, Wash("0.0", "1.0000 (0.0 %)", "0.9999 (0.0 %)"));
    // Both readings are 1.050. Read at 10 °C before and 30 °C after, the after reading corrects
    // above the before one. Reversed, in the next row, it corrects below and gives 0.6.
    Row("the same reading, warmer after", {"1.050", "10", "1.050", "30", "20"}, {}, kAfterAbove);
    Row("the same reading, colder after", {"1.050", "30", "1.050", "10", "20"},
        Wash("0.6", "1.0528 (13.0 %)", "1.0481 (11.9 %)"));
    Row("after above before", {"1.050", "20", "1.051", "20", "20"}, {}, kAfterAbove);
    Row("highest and lowest", {"1.1538", "20", "0.9626", "20", "20"},
        Wash("26.1", "1.1538 (35.0 %)", "0.9626 (-10.0 %)"));
    Row("before above 1.1538", {"1.1539", "20", "0.990", "20", "20"}, {}, kNoSuchData);
    Row("after below 0.9626", {"1.080", "20", "0.9625", "20", "20"}, {}, kNoSuchData);
    // A per-cent figure typed on the density scale is taken as a gravity of 20, far beyond 1.1538.
    Row("a per cent on the density scale", {"20", "20", "-3", "20", "20"}, {}, kNoSuchData);
    Row("0 is a reading, out of the scale", {"1.080", "20", "0", "20", "20"}, {}, kNoSuchData);
    Row("0.0 before", {"0.0", "20", "0.990", "20", "20"}, {}, kNoSuchData);
    Row("after empty", {"1.080", "20", "", "20", "20"}, {}, kMissing);
    Row("after no number", {"1.080", "20", "0.99.0", "20", "20"}, {}, {}, NotAFloat(QStringLiteral("0.99.0")));
}

inline void RefractometerRows()
{
    Columns();
    // Inputs are Edit6, Edit7 and Edit8: °Bx before, °Bx after and the factor, which is accepted
    // from 0.90 to 1.10 inclusive.
    Row("19.3 → 4.6", {"19.3", "4.6", "1.00"}, Refracted("12.7", "0.9835"));
    Row("20 → 6", {"20", "6", "1.00"}, Refracted("12.2", "0.9907"));
    Row("15 → 5, malt wort", {"15", "5", "1.04"}, Refracted("8.2", "0.9963"));
    Row("highest before", {"35", "10", "1.00"}, Refracted("23.7", "0.9805"));
    Row("before above 35", {"35.1", "10", "1.00"}, {}, kNoSuchData);
    Row("after above 35", {"35", "35.1", "1.00"}, {}, kNoSuchData);
    Row("0 is a reading", {"0", "0", "1.00"}, Refracted("0.0", "1.0000"));
    Row("unfermented, the formula's own small error", {"1", "1", "1.00"}, Refracted("0.0", "1.0039"));
    Row("after above before", {"10", "10.5", "1.00"}, {}, kAfterAbove);
    // A lower factor gives a higher strength. The same 20 → 6 gives 13.7 % at 0.90, 12.2 % at 1.00
    // and 11.0 % at 1.10.
    Row("lowest factor", {"20", "6", "0.90"}, Refracted("13.7", "0.9896"));
    Row("highest factor", {"20", "6", "1.10"}, Refracted("11.0", "0.9915"));
    Row("factor below 0.90", {"20", "6", "0.89"}, {}, kNoSuchData);
    Row("factor above 1.10", {"20", "6", "1.11"}, {}, kNoSuchData);
    Row("factor 0", {"20", "6", "0"}, {}, kNoSuchData);
    Row("negative reading", {"-1", "-2", "1.00"}, {}, kNoSuchData);
    Row("before empty", {"", "6", "1.00"}, {}, kMissing);
    Row("after empty", {"20", "", "1.00"}, {}, kMissing);
    Row("factor empty", {"20", "6", ""}, {}, kMissing);
    Row("after no number", {"20", "6..", "1.00"}, {}, {}, NotAFloat(QStringLiteral("6..")));
    Row("factor beyond double", {"20", "6", Huge()}, {}, {}, kOverflow);
}

inline void WashAlcoholRows()
{
    Columns();
    // Inputs are Edit9, Edit10 and Edit11. The wash strength may be at most 25 %, and the raw
    // spirit from 1 to 100 %.
    Row("40 l at 12.5 %, raw 40 %", {"40", "12.5", "40"}, Alcohol("5.00", "12.50"));
    Row("30 l at 11.9 %, raw 35 %", {"30", "11.9", "35"}, Alcohol("3.57", "10.20"));
    Row("strongest wash", {"10", "25", "100"}, Alcohol("2.50", "2.50"));
    Row("weakest raw spirit", {"10", "10", "1"}, Alcohol("1.00", "100.00"));
    // "0.0" and "." parse to zero and give 0.00 litres, while the bare text "0" in any field
    // counts as missing, as the rows below show.
    Row("strength 0.0", {"10", "0.0", "40"}, Alcohol("0.00", "0.00"));
    Row("volume .", {".", "12.5", "40"}, Alcohol("0.00", "0.00"));
    Row("strength above 25", {"40", "25.1", "40"}, {}, kNoSuchData);
    Row("raw spirit below 1", {"40", "12.5", "0.9"}, {}, kNoSuchData);
    Row("raw spirit 0.0, never divided by", {"40", "12.5", "0.0"}, {}, kNoSuchData);
    Row("raw spirit above 100", {"40", "12.5", "100.1"}, {}, kNoSuchData);
    Row("negative volume", {"-40", "12.5", "40"}, {}, kNoSuchData);
    Row("negative strength", {"40", "-1", "40"}, {}, kNoSuchData);
    Row("volume 0", {"0", "12.5", "40"}, {}, kMissing);
    Row("strength 0", {"40", "0", "40"}, {}, kMissing);
    Row("raw spirit 0", {"40", "12.5", "0"}, {}, kMissing);
    Row("volume empty", {"", "12.5", "40"}, {}, kMissing);
    Row("strength no number", {"40", "12.5.", "40"}, {}, {}, NotAFloat(QStringLiteral("12.5.")));
    Row("volume beyond double", {Huge(), "12.5", "40"}, {}, {}, kOverflow);
    // The absolute alcohol is shown; the raw spirit's hundredths leave the 64-bit range.
    Row("raw spirit beyond rounding", {"1e17", "10", "1"}, {QStringLiteral("Label21=1E16 лит.")}, {},
        kInvalidOp);
    // In the row above, 1e17 × 10 % = 1e16 l is shown, but 1e16 / 0.01 = 1e18 l has 1e20
    // hundredths, past 2^63 ≈ 9.2e18. Here 1e300 × 12.5 % already leaves the rounding range, so
    // nothing is delivered.
    Row("alcohol beyond rounding", {"1e300", "12.5", "40"}, {}, {}, kInvalidOp);
}

} // namespace cases
