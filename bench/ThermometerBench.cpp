// The still's thermometer computations alone, without the window around them: the equilibrium
// solved to the last bit of a double is most of a click's time.
#include "StillThermometer.h"

#include <benchmark/benchmark.h>

namespace {

void BoilingStrength_(benchmark::State& state)
{
    const QString pressures[2] = {QStringLiteral("760"), QStringLiteral("742.5")};
    const QString temperatures[2] = {QStringLiteral("92"), QStringLiteral("78.9")};
    int which = 0;
    for (auto _ : state) {
        which ^= 1;
        benchmark::DoNotOptimize(CalculateBoilingStrength(pressures[which], temperatures[which]));
    }
}

void BoilingPoint_(benchmark::State& state)
{
    const QString pressures[2] = {QStringLiteral("760"), QStringLiteral("742.5")};
    const QString strengths[2] = {QStringLiteral("10"), QStringLiteral("96.5")};
    int which = 0;
    for (auto _ : state) {
        which ^= 1;
        benchmark::DoNotOptimize(CalculateBoilingPoint(pressures[which], strengths[which]));
    }
}

} // namespace

BENCHMARK(BoilingStrength_);
BENCHMARK(BoilingPoint_);
