// The wash-strength computation alone, without the window around it: two readings corrected
// for temperature (a search in the sucrose table, or in the water–ethanol formula) before
// Balling's arithmetic.
#include "WashStrength.h"

#include <benchmark/benchmark.h>

namespace {

void WashStrength_(benchmark::State& state)
{
    const QString before[2] = {QStringLiteral("20"), QStringLiteral("18.5")};
    const QString beforeCelsius[2] = {QStringLiteral("20"), QStringLiteral("25")};
    const QString after[2] = {QStringLiteral("-3"), QStringLiteral("-2.5")};
    const QString afterCelsius[2] = {QStringLiteral("20"), QStringLiteral("28")};
    const QString calibration = QStringLiteral("20");
    int which = 0;
    for (auto _ : state) {
        which ^= 1;
        benchmark::DoNotOptimize(CalculateWashStrength(HydrometerScale::SugarPercent, before[which],
                                                       beforeCelsius[which], after[which], afterCelsius[which],
                                                       calibration));
    }
}

} // namespace

BENCHMARK(WashStrength_);
