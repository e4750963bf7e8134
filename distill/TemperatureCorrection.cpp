#include "TemperatureCorrection.h"

#include "Alcoholometry.h"
#include "Extended.h"
#include "Messages.h"
#include "Numbers.h"

namespace {

// Cubic expansion of the soda-lime glass of an alcoholometer, per °C.
constexpr Extended kGlassExpansion = 0.000025L;

// The range of temperatures over which the formula holds, °C.
constexpr double kColdest = -20;
constexpr double kWarmest = 40;

} // namespace

CorrectedReading CorrectReading(double R, double T, double V)
{
    CorrectedReading result{CorrectedReading::Corrected, 0, 0, 0};
    // A reading below the scale's 0 would otherwise be taken as 0 by the strength search.
    if (R < 0 || R > 100) {
        result.status = CorrectedReading::ReadingOutOfRange;
        return result;
    }
    if (T < kColdest || T > kWarmest) {
        result.status = CorrectedReading::TemperatureOutOfRange;
        return result;
    }

    // The liquid in which the alcoholometer reads R at T. The instrument sinks until it
    // displaces its own mass; at T its glass has grown by the expansion, so the liquid it
    // reads R in is lighter than the one it was graduated in by that factor.
    // Kept extended: at 20 °C it must equal the density of water or ethanol exactly, so
    // that readings of 0 and 100 stay inside the range checked next.
    const double readingMassFraction = MassFractionAtStrength(R);
    const Extended densityAtT = Density(readingMassFraction, 20) * (1 - kGlassExpansion * (Extended(T) - 20));
    if (densityAtT > Density(0, T) || densityAtT < Density(1, T)) {
        result.status = CorrectedReading::BeyondWaterOrEthanol; // lighter than pure ethanol or heavier than water at T
        return result;
    }

    const double p = MassFractionAtDensity(densityAtT, T);
    result.strength = store(100 * VolumeFractionAt20(p));
    // The same mass at 20 °C.
    result.volumeAt20 = store(divide(Extended(V) * Density(p, T), Density(p, 20)));
    result.alcohol = store(Extended(result.volumeAt20) * result.strength / 100);
    return result;
}

Outcome CalculateTemperatureCorrection(const QString& reading, const QString& temperature, const QString& volume)
{
    return RunCalculation([&](Outcome& outcome) {
        // "0" is a temperature like any other; only an empty one is missing.
        if (IsMissingInput(reading) || temperature.isEmpty() || IsMissingInput(volume)) {
            outcome.warning = kMissingInput;
            return;
        }

        const double R = ParseStored(reading);
        const double T = ParseStored(temperature);
        const double V = ParseStored(volume);
        const CorrectedReading corrected = CorrectReading(R, T, V);
        if (corrected.status != CorrectedReading::Corrected) {
            outcome.warning = kNoSuchData;
            return;
        }

        outcome.deliver(QStringLiteral("Label11"), FormatRounded(corrected.strength, -1) + QStringLiteral(" % об."));
        outcome.deliver(QStringLiteral("Label12"), FormatRounded(corrected.volumeAt20, -1) + QStringLiteral(" мл."));
        outcome.deliver(QStringLiteral("Label13"), FormatRounded(corrected.alcohol, -1) + QStringLiteral(" мл."));
    });
}
