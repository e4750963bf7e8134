#pragma once
// The temperature correction of an alcoholometer reading: a glass alcoholometer graduated at
// 20 °C read in a spirit at another temperature, corrected to the strength at 20 °C by the
// international formula (with the instrument's own glass expansion), with the spirit's volume
// and its absolute alcohol at 20 °C.

#include "Outcome.h"

#include <QString>

// Reading (% vol), temperature (°C, −20 to +40) and volume (ml) at that temperature →
// Label11 (strength at 20 °C, to tenths, " % об."), Label12 (volume at 20 °C, to tenths,
// " мл.") and Label13 (absolute alcohol at 20 °C, to tenths, " мл."), all written at the end.
// "Введите данные!" when the reading or the volume is exactly "0" or empty, or the temperature
// is empty; "Нет таких данных!" when the reading is outside 0…100, the temperature outside the
// formula's range, or the reading at that temperature means a liquid beyond water or pure
// ethanol.
Outcome CalculateTemperatureCorrection(const QString& reading, const QString& temperature, const QString& volume);

// The same correction in numbers, for those who keep the values rather than show them (the run
// protocol): the strength (% vol) and volume (ml) at 20 °C and their absolute alcohol (ml),
// unrounded. Why there is no answer, when there is none; an arithmetic failure raises its Error.
struct CorrectedReading {
    enum Status {
        Corrected,
        ReadingOutOfRange,     // below 0 or above 100 % vol
        TemperatureOutOfRange, // outside the formula's −20…+40 °C
        BeyondWaterOrEthanol,  // at that temperature the reading means a liquid lighter than
                               // ethanol or heavier than water
    };
    Status status;
    double strength;
    double volumeAt20;
    double alcohol;
};
CorrectedReading CorrectReading(double reading, double celsius, double volume);
