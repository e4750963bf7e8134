#pragma once
// The wash's strength from its readings before and after fermentation (a saccharometer or a
// hydrometer, each corrected for the temperature it was read at, or a refractometer), and the
// alcohol that the wash takes into the still.

#include "Outcome.h"

#include <QString>

// The scale a hydrometer reads: a saccharometer's per cent of sugar, or specific gravity.
enum class HydrometerScale { SugarPercent, Gravity };

// Readings before and after fermentation on scale, each with the temperature it was read at, and
// the instrument's calibration temperature (°C) → Label7 (the strength, to tenths, " % об."),
// Label9 (both readings as they read at 20 °C on an instrument graduated at 20 °C, in both
// scales: "1.0830 (20.0 %) → 0.9885 (-3.0 %)") and Edit10 (the strength, to tenths), written at
// the end. "Введите данные!" when a field is empty ("0" is a reading like any other);
// "Нет таких данных!" when a reading lies outside −10…35 % (0.9626…1.1538 in specific gravity) or
// a temperature outside 10…30 °C; kAfterAboveBefore when the wash after fermentation reads
// heavier at 20 °C than before.
Outcome CalculateWashStrength(HydrometerScale scale, const QString& before, const QString& beforeCelsius,
                              const QString& after, const QString& afterCelsius, const QString& calibration);

// A refractometer's readings before and after fermentation (°Brix) and the wort correction
// factor → Label14 (the strength, an estimate, to tenths, " % об."), Label16 (the final gravity,
// to 4 places) and Edit10 (the strength, to tenths). "Введите данные!" when a field is empty;
// "Нет таких данных!" when a reading lies outside 0…35 °Bx or the factor outside 0.90…1.10;
// kAfterAboveBefore when the reading after is above the one before.
Outcome CalculateRefractometerStrength(const QString& before, const QString& after, const QString& factor);

// The wash's volume (l) and strength (% vol) and the raw spirit's strength (% vol) → Label21
// (absolute alcohol, to hundredths, " лит.") and Label23 (the volume at 20 °C of raw spirit of
// that strength that holds it, to hundredths, " лит."). "Введите данные!" when a field is
// exactly "0" or empty; "Нет таких данных!" when the volume is below 0, the wash's strength
// outside 0…25 or the raw spirit's outside 1…100 % vol.
Outcome CalculateWashAlcohol(const QString& volume, const QString& strength, const QString& rawStrength);

// A hydrometer reading's text in the scale to (from the other one): specific gravity to 4 places,
// sugar per cent to tenths, through the cubic of the calculation. A text that holds no number,
// or one the conversion cannot carry, comes back as it is.
QString ConvertHydrometerReading(const QString& text, HydrometerScale to);
