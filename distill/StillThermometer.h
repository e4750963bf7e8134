#pragma once
// The still's thermometers read as strengths: the liquid boiling in the pot at a temperature
// and its vapour, or the boiling point of a liquid of known strength, at the day's pressure.

#include "Outcome.h"

#include <QString>

// Pressure (mmHg, 500 to 800) and temperature (°C) → Label7 (the strength of the liquid that
// boils at that temperature, from water up to the azeotrope) and Label9 (its vapour's), both
// to tenths with " % об.". "Введите данные!" when the pressure is exactly "0" or empty or the
// temperature is empty; "Нет таких данных!" when the pressure is out of range or no liquid
// boils at that temperature (hotter than water, cooler than the azeotrope).
Outcome CalculateBoilingStrength(const QString& pressure, const QString& temperature);

// The same in numbers, for those who keep the values (the run protocol): the strengths (% vol
// at 20 °C, unrounded) of the liquid boiling at celsius under mmHg and of its vapour, or why
// there are none.
struct BoilingStrengths {
    enum Status {
        Found,
        PressureOutOfRange, // outside 500…800 mmHg
        NothingBoils,       // hotter than water boils, or cooler than the azeotrope
    };
    Status status;
    double liquid;
    double vapour;
};
BoilingStrengths StrengthsBoilingAt(double mmHg, double celsius);

// The pressures these calculations answer for, mmHg.
inline constexpr double kLowestPressure = 500;
inline constexpr double kHighestPressure = 800;

// Pressure (mmHg, 500 to 800) and the liquid's strength (% vol at 20 °C) → Label13 (its boiling
// point, to tenths, " °C") and Label15 (its vapour's strength, as Label9). "Введите данные!"
// when either is exactly "0" or empty; "Нет таких данных!" when the pressure is out of range or
// the strength is below 0 or beyond the azeotrope's.
Outcome CalculateBoilingPoint(const QString& pressure, const QString& strength);
