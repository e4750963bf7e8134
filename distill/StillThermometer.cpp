#include "StillThermometer.h"

#include "Boiling.h"
#include "Messages.h"
#include "Numbers.h"

namespace {

// The pressures the calculator answers for, mmHg: the weather anywhere a still is likely to
// stand, from high mountains to below sea level.
constexpr double kLowestPressure = 500;
constexpr double kHighestPressure = 800;

bool PressureInRange(double mmHg) { return mmHg >= kLowestPressure && mmHg <= kHighestPressure; }

QString Strength(double moleFraction) { return FormatRounded(StrengthOfMoleFraction(moleFraction), -1) + QStringLiteral(" % об."); }

} // namespace

Outcome CalculateBoilingStrength(const QString& pressure, const QString& temperature)
{
    return RunCalculation([&](Outcome& outcome) {
        // "0" is a temperature like any other; only an empty one is missing.
        if (IsMissingInput(pressure) || temperature.isEmpty()) {
            outcome.warning = kMissingInput;
            return;
        }
        const double P = ParseStored(pressure);
        const double T = ParseStored(temperature);
        if (!PressureInRange(P)) {
            outcome.warning = kNoSuchData;
            return;
        }
        const BoilingLiquid found = LiquidBoilingAt(T, P);
        if (!found.found) {
            outcome.warning = kNoSuchData;
            return;
        }
        outcome.deliver(QStringLiteral("Label7"), Strength(found.boiling.liquid));
        outcome.deliver(QStringLiteral("Label9"), Strength(found.boiling.vapour));
    });
}

Outcome CalculateBoilingPoint(const QString& pressure, const QString& strength)
{
    return RunCalculation([&](Outcome& outcome) {
        if (IsMissingInput(pressure) || IsMissingInput(strength)) {
            outcome.warning = kMissingInput;
            return;
        }
        const double P = ParseStored(pressure);
        const double S = ParseStored(strength);
        // A strength below 0 would otherwise be taken as water by the strength search.
        if (!PressureInRange(P) || S < 0 || S > 100) {
            outcome.warning = kNoSuchData;
            return;
        }
        const Boiling boiling = BubblePoint(MoleFractionAtStrength(S), P);
        // Beyond the azeotrope the vapour is weaker than the liquid: no still gets there.
        if (boiling.volatility < 1) {
            outcome.warning = kNoSuchData;
            return;
        }
        outcome.deliver(QStringLiteral("Label13"), FormatRounded(boiling.celsius, -1) + QStringLiteral(" °C"));
        outcome.deliver(QStringLiteral("Label15"), Strength(boiling.vapour));
    });
}
