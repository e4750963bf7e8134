#include "StillThermometer.h"

#include "Boiling.h"
#include "Messages.h"
#include "Numbers.h"

namespace {

// The pressures answered for are the weather anywhere a still is likely to stand, from high
// mountains to below sea level.
bool PressureInRange(double mmHg) { return mmHg >= kLowestPressure && mmHg <= kHighestPressure; }

QString StrengthText(double byVolume) { return FormatRounded(byVolume, -1) + QStringLiteral(" % об."); }

QString Strength(double moleFraction) { return StrengthText(StrengthOfMoleFraction(moleFraction)); }

} // namespace

BoilingStrengths StrengthsBoilingAt(double mmHg, double celsius)
{
    if (!PressureInRange(mmHg))
        return {BoilingStrengths::PressureOutOfRange, 0, 0};
    const BoilingLiquid found = LiquidBoilingAt(celsius, mmHg);
    if (!found.found)
        return {BoilingStrengths::NothingBoils, 0, 0};
    return {BoilingStrengths::Found, StrengthOfMoleFraction(found.boiling.liquid),
            StrengthOfMoleFraction(found.boiling.vapour)};
}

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
        const BoilingStrengths found = StrengthsBoilingAt(P, T);
        if (found.status != BoilingStrengths::Found) {
            outcome.warning = kNoSuchData;
            return;
        }
        outcome.deliver(QStringLiteral("Label7"), StrengthText(found.liquid));
        outcome.deliver(QStringLiteral("Label9"), StrengthText(found.vapour));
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
