#include "RawSpiritCut.h"

#include "Extended.h"
#include "Messages.h"
#include "Numbers.h"

namespace {

Outcome Missing()
{
    Outcome outcome;
    outcome.warning = kMissingInput;
    return outcome;
}

} // namespace

CutPlan PlanCuts(double V, double S, double headsPercent, double intermediatePercent)
{
    CutPlan plan;
    plan.alcohol = store(Extended(V) * S / 100);
    plan.alcoholMl = store(Extended(plan.alcohol) * 1000);
    plan.heads = store(Extended(plan.alcoholMl) * headsPercent / 100);
    plan.intermediate = store(Extended(plan.alcoholMl) * intermediatePercent / 100);
    plan.body = store((Extended(plan.alcoholMl) - plan.heads - plan.intermediate) / 1000);
    return plan;
}

Outcome CalculateRawSpiritCut(const QString& volume, const QString& strength)
{
    // Edit3 plays no part here: only the two texts of this calculation are tested.
    if (IsMissingInput(volume) || IsMissingInput(strength))
        return Missing();

    return RunCalculation([&](Outcome& outcome) {
        const double V = ParseStored(volume);
        const double S = ParseStored(strength);
        const CutPlan plan = PlanCuts(V, S, 10, 5);

        // Everything is computed before the first label is written; only the rounding of the
        // body can still fail, after the three texts before it.
        outcome.deliver(QStringLiteral("Label3"), FormatNumber(plan.alcohol) + QStringLiteral(" лит."));
        outcome.deliver(QStringLiteral("Label4"), FormatNumber(plan.heads) + QStringLiteral("  мл."));
        outcome.deliver(QStringLiteral("Label37"), FormatNumber(plan.intermediate) + QStringLiteral("  мл."));
        outcome.deliver(QStringLiteral("Label38"), FormatRounded(plan.body, -2) + QStringLiteral(" лит."));
    });
}

Outcome CalculateMashHeads(const QString& sugar)
{
    if (IsMissingInput(sugar))
        return Missing();

    return RunCalculation([&](Outcome& outcome) {
        // Reset first, so that a text that fails to convert leaves "0", not an old result.
        outcome.deliver(QStringLiteral("Label7"), QStringLiteral("0"));
        double X = ParseStored(sugar);
        X = store(Extended(X) * 50);
        outcome.deliver(QStringLiteral("Label7"), FormatRounded(X, -1) + QStringLiteral("  мл."));
    });
}
