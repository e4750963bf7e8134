#include "Saccharometry.h"

#include "Alcoholometry.h"

#include <array>
#include <cmath>

namespace {

// Density of sucrose solutions in hundredths of kg/m³ (10⁻⁵ g/mL), by whole per cent by mass
// from 0 to 35, at 10, 15, 20 and 25 °C (Plato; Timmermans, Physico-chemical constants of
// binary systems, vol. 4, 1960, pp. 302–303).
constexpr int kLastPercent = 35;
constexpr std::array<std::array<int, 4>, kLastPercent + 1> kSucrose{{
    {99973, 99913, 99823, 99707}, // 0 %
    {100365, 100301, 100212, 100093}, // 1 %
    {100760, 100693, 100602, 100481}, // 2 %
    {101157, 101087, 100993, 100872}, // 3 %
    {101557, 101484, 101388, 101266}, // 4 %
    {101960, 101884, 101785, 101661}, // 5 %
    {102366, 102287, 102186, 102060}, // 6 %
    {102774, 102692, 102588, 102461}, // 7 %
    {103185, 103100, 102994, 102864}, // 8 %
    {103599, 103512, 103403, 103271}, // 9 %
    {104016, 103925, 103814, 103679}, // 10 %
    {104437, 104343, 104229, 104092}, // 11 %
    {104859, 104762, 104646, 104507}, // 12 %
    {105286, 105186, 105066, 104925}, // 13 %
    {105714, 105612, 105490, 105346}, // 14 %
    {106146, 106041, 105917, 105772}, // 15 %
    {106581, 106473, 106346, 106198}, // 16 %
    {107020, 106909, 106779, 106629}, // 17 %
    {107461, 107347, 107215, 107062}, // 18 %
    {107906, 107789, 107654, 107499}, // 19 %
    {108353, 108233, 108096, 107940}, // 20 %
    {108805, 108682, 108541, 108382}, // 21 %
    {109260, 109134, 108990, 108830}, // 22 %
    {109717, 109588, 109442, 109279}, // 23 %
    {110178, 110046, 109897, 109731}, // 24 %
    {110642, 110507, 110356, 110188}, // 25 %
    {111110, 110972, 110818, 110647}, // 26 %
    {111581, 111440, 111283, 111110}, // 27 %
    {112056, 111911, 111751, 111575}, // 28 %
    {112534, 112386, 112223, 112044}, // 29 %
    {113014, 112863, 112698, 112517}, // 30 %
    {113499, 113345, 113177, 112993}, // 31 %
    {113988, 113831, 113660, 113474}, // 32 %
    {114480, 114319, 114145, 113956}, // 33 %
    {114975, 114811, 114634, 114443}, // 34 %
    {115473, 115306, 115127, 114933}, // 35 %
}};
// The table's first column and the step between its columns, °C.
constexpr Extended kFirstColumn = 10;
constexpr Extended kColumnStep = 5;

// The ASBC cubic: per cent of sucrose = kA + kB·sg + kC·sg² + kD·sg³.
constexpr Extended kA = -616.868L;
constexpr Extended kB = 1111.14L;
constexpr Extended kC = -630.272L;
constexpr Extended kD = 135.997L;

// Cubic expansion of hydrometer glass, per °C (OIML R 22).
constexpr Extended kGlassExpansion = 0.000025L;

Extended PlatoSlope(Extended sg) { return kB + sg * (2 * kC + sg * 3 * kD); }

// The weights of the four columns at celsius: the cubic through them (Lagrange's form, in steps
// of a column). At a column's own temperature its weight is exactly 1 and the others' exactly
// 0, so the table is read there as printed.
std::array<Extended, 4> ColumnWeights(Extended celsius)
{
    const Extended u = (celsius - kFirstColumn) / kColumnStep;
    return {-(u - 1) * (u - 2) * (u - 3) / 6, u * (u - 2) * (u - 3) / 2, -u * (u - 1) * (u - 3) / 2,
            u * (u - 1) * (u - 2) / 6};
}

Extended Row(int percent, const std::array<Extended, 4>& weights)
{
    const std::array<int, 4>& row = kSucrose[percent];
    return (weights[0] * row[0] + weights[1] * row[1] + weights[2] * row[2] + weights[3] * row[3]) / 100;
}

} // namespace

Extended PlatoOfGravity(Extended sg) { return kA + sg * (kB + sg * (kC + sg * kD)); }

double GravityOfPlato(double plato)
{
    // The usual first guess on the scale, the cubic's own leading term far beyond it; then a
    // bracket around it, widened until it holds the root, which it does at last because the
    // cubic rises everywhere.
    const Extended target = plato;
    Extended sg = std::fabs(target) < 1000 ? 1 + target / 258.6L : std::cbrt(target / kD);
    Extended width = std::fmax(1.0L, std::fabs(sg) / 1024);
    Extended low = sg - width;
    while (PlatoOfGravity(low) > target) {
        width *= 2;
        low = sg - width;
    }
    Extended high = sg + width;
    while (PlatoOfGravity(high) < target) {
        width *= 2;
        high = sg + width;
    }
    // Newton's method, halving the bracket instead wherever a step would leave it; it ends
    // when a step no longer moves the value.
    for (int step = 0; step < 200; ++step) {
        const Extended error = PlatoOfGravity(sg) - target;
        if (error == 0)
            break;
        (error > 0 ? high : low) = sg;
        Extended next = sg - error / PlatoSlope(sg);
        if (!(next > low && next < high))
            next = low + (high - low) / 2;
        if (next == sg || next == low || next == high)
            break;
        sg = next;
    }
    return store(sg);
}

Extended WaterDensity(Extended t)
{
    return (999.83952L + t * (16.945176L + t * (-7.9870401e-3L + t * (-46.170461e-6L + t * (105.56302e-9L +
                                                                                          t * -280.54253e-12L))))) /
           (1 + 16.879850e-3L * t);
}

Extended SucroseDensity(Extended percent, Extended celsius)
{
    const std::array<Extended, 4> weights = ColumnWeights(celsius);
    // The step that holds the per cent, or the end step nearer to it.
    const Extended whole = std::floor(percent);
    const int lower = whole < 0 ? 0 : whole > kLastPercent - 1 ? kLastPercent - 1 : static_cast<int>(whole);
    const Extended below = Row(lower, weights);
    return below + (Row(lower + 1, weights) - below) * (percent - lower);
}

Extended SucrosePercentAtDensity(Extended density, Extended celsius)
{
    const std::array<Extended, 4> weights = ColumnWeights(celsius);
    // The step of the table that holds the density, or the end step nearer to it.
    int lower = 0;
    while (lower < kLastPercent - 1 && Row(lower + 1, weights) <= density)
        ++lower;
    const Extended below = Row(lower, weights);
    return lower + (density - below) / (Row(lower + 1, weights) - below);
}

double GravityAt20(double reading, double celsius, double calibration)
{
    const double waterAt20 = store(WaterDensity(20));
    const double density =
        store(divide(Extended(reading) * store(WaterDensity(calibration)),
                     1 + kGlassExpansion * (Extended(celsius) - calibration)));
    if (reading < 1 && density < Density(0, celsius)) {
        const double massFraction = MassFractionAtDensity(density, celsius);
        return store(Density(massFraction, 20) / waterAt20);
    }
    const double percent = store(SucrosePercentAtDensity(density, celsius));
    return store(SucroseDensity(percent, 20) / waterAt20);
}

double BallingStrength(double og, double fg)
{
    const double originalExtract = store(PlatoOfGravity(og));
    const double apparentExtract = store(PlatoOfGravity(fg));
    const double realExtract = store(0.1948L * originalExtract + 0.8052L * apparentExtract);
    const double byWeight =
        store(divide(Extended(originalExtract) - realExtract, 2.0665L - 0.010665L * originalExtract));
    return store(Extended(byWeight) * fg / 0.7907L);
}

double RefractometerFinalGravity(double beforeBrix, double afterBrix)
{
    return store(1 - 0.002349L * beforeBrix + 0.006276L * afterBrix);
}
