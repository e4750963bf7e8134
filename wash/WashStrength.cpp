#include "WashStrength.h"

#include "Messages.h"
#include "Numbers.h"
#include "Saccharometry.h"

#include <initializer_list>

namespace {

// The readings the calculator answers for, on the sugar scale and, for specific gravity, the
// same limits through the cubic, to the 4 places that scale shows, so that a reading converted
// from one scale to the other stays within them.
constexpr double kLowestPercent = -10;
constexpr double kHighestPercent = 35;
constexpr double kLowestGravity = 0.9626;
constexpr double kHighestGravity = 1.1538;
// The temperatures of readings and of calibration, °C: a wash in a room, or a sample cooled or
// warmed towards the instrument's own.
constexpr double kColdest = 10;
constexpr double kWarmest = 30;
// A refractometer's readings, °Brix, and its wort correction factor.
constexpr double kHighestBrix = 35;
constexpr double kLowestFactor = 0.90;
constexpr double kHighestFactor = 1.10;
// The wash's strength and the raw spirit's, % vol.
constexpr double kStrongestWash = 25;
constexpr double kWeakestRawSpirit = 1;

const QString kPercentVolume = QStringLiteral(" % об.");
const QString kLitres = QStringLiteral(" лит.");

bool Within(double value, double lowest, double highest) { return value >= lowest && value <= highest; }

bool AnyEmpty(std::initializer_list<const QString*> fields)
{
    for (const QString* field : fields)
        if (field->isEmpty())
            return true;
    return false;
}

// "1.0830 (20.0 %)": a specific gravity and what the sugar scale reads for it.
QString BothScales(double sg)
{
    return FormatFixed(sg, 4) + QStringLiteral(" (") + FormatFixed(store(PlatoOfGravity(sg)), 1) + QStringLiteral(" %)");
}

} // namespace

Outcome CalculateWashStrength(HydrometerScale scale, const QString& before, const QString& beforeCelsius,
                              const QString& after, const QString& afterCelsius, const QString& calibration)
{
    return RunCalculation([&](Outcome& outcome) {
        // "0" is a reading like any other; only an empty field is missing.
        if (AnyEmpty({&before, &beforeCelsius, &after, &afterCelsius, &calibration})) {
            outcome.warning = kMissingInput;
            return;
        }
        const double B = ParseStored(before);
        const double tB = ParseStored(beforeCelsius);
        const double A = ParseStored(after);
        const double tA = ParseStored(afterCelsius);
        const double tCal = ParseStored(calibration);
        const bool percent = scale == HydrometerScale::SugarPercent;
        const double lowest = percent ? kLowestPercent : kLowestGravity;
        const double highest = percent ? kHighestPercent : kHighestGravity;
        if (!Within(B, lowest, highest) || !Within(A, lowest, highest) || !Within(tB, kColdest, kWarmest) ||
            !Within(tA, kColdest, kWarmest) || !Within(tCal, kColdest, kWarmest)) {
            outcome.warning = kNoSuchData;
            return;
        }

        // Both readings as the liquids they were taken in would read at 20 °C.
        const double og = GravityAt20(percent ? GravityOfPlato(B) : B, tB, tCal);
        const double fg = GravityAt20(percent ? GravityOfPlato(A) : A, tA, tCal);
        if (fg > og) {
            outcome.warning = kAfterAboveBefore;
            return;
        }
        const double strength = BallingStrength(og, fg);

        outcome.deliver(QStringLiteral("Label7"), FormatFixed(strength, 1) + kPercentVolume);
        outcome.deliver(QStringLiteral("Label9"), BothScales(og) + QStringLiteral(" → ") + BothScales(fg));
        outcome.deliver(QStringLiteral("Edit10"), FormatFixed(strength, 1));
    });
}

Outcome CalculateRefractometerStrength(const QString& before, const QString& after, const QString& factor)
{
    return RunCalculation([&](Outcome& outcome) {
        if (AnyEmpty({&before, &after, &factor})) {
            outcome.warning = kMissingInput;
            return;
        }
        const double B = ParseStored(before);
        const double A = ParseStored(after);
        const double wcf = ParseStored(factor);
        if (!Within(B, 0, kHighestBrix) || !Within(A, 0, kHighestBrix) || !Within(wcf, kLowestFactor, kHighestFactor)) {
            outcome.warning = kNoSuchData;
            return;
        }
        if (A > B) {
            outcome.warning = kAfterAboveBefore;
            return;
        }

        // What a saccharometer would have read in the same samples, had alcohol not bent the
        // light of the second.
        const double beforeBrix = store(divide(B, wcf));
        const double afterBrix = store(divide(A, wcf));
        const double fg = RefractometerFinalGravity(beforeBrix, afterBrix);
        const double strength = BallingStrength(GravityOfPlato(beforeBrix), fg);

        outcome.deliver(QStringLiteral("Label14"), FormatFixed(strength, 1) + kPercentVolume);
        outcome.deliver(QStringLiteral("Label16"), FormatFixed(fg, 4));
        outcome.deliver(QStringLiteral("Edit10"), FormatFixed(strength, 1));
    });
}

Outcome CalculateWashAlcohol(const QString& volume, const QString& strength, const QString& rawStrength)
{
    return RunCalculation([&](Outcome& outcome) {
        if (IsMissingInput(volume) || IsMissingInput(strength) || IsMissingInput(rawStrength)) {
            outcome.warning = kMissingInput;
            return;
        }
        const double V = ParseStored(volume);
        const double S = ParseStored(strength);
        const double raw = ParseStored(rawStrength);
        if (V < 0 || !Within(S, 0, kStrongestWash) || !Within(raw, kWeakestRawSpirit, 100)) {
            outcome.warning = kNoSuchData;
            return;
        }

        const double alcohol = store(Extended(V) * S / 100);
        const double rawSpirit = store(divide(Extended(alcohol) * 100, raw));

        outcome.deliver(QStringLiteral("Label21"), FormatFixed(alcohol, 2) + kLitres);
        outcome.deliver(QStringLiteral("Label23"), FormatFixed(rawSpirit, 2) + kLitres);
    });
}

QString ConvertHydrometerReading(const QString& text, HydrometerScale to)
{
    try {
        const double reading = ParseStored(text);
        return to == HydrometerScale::Gravity ? FormatFixed(GravityOfPlato(reading), 4)
                                              : FormatFixed(store(PlatoOfGravity(reading)), 1);
    } catch (const Error&) {
        return text; // no number, or none the other scale can show
    }
}
