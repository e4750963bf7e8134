#include "Boiling.h"

#include "Alcoholometry.h"

#include <cmath>

namespace {

constexpr long double kZeroCelsius = 273.15L;

// ln P (P in Pa, T in K) = C1 + C2/T + C3 ln T + C4 T², Perry's Handbook, 8th ed., Table 2-8.
struct VapourPressure {
    long double c1, c2, c3, c4;
    long double log(long double kelvin) const { return c1 + c2 / kelvin + c3 * std::log(kelvin) + c4 * kelvin * kelvin; }
};
constexpr VapourPressure kEthanol{73.304L, -7122.3L, -7.1424L, 2.8853e-6L};
constexpr VapourPressure kWater{73.649L, -7258.2L, -7.3037L, 4.1653e-6L};

// NRTL, ethanol (1) with water (2): τ₁₂ = a₁₂ + b₁₂/T, τ₂₁ = a₂₁ + b₂₁/T, one non-randomness α.
constexpr long double kA12 = -0.801L;
constexpr long double kB12 = 246.2L;
constexpr long double kA21 = 3.458L;
constexpr long double kB21 = -586.1L;
constexpr long double kAlpha = 0.3L;

// Everything of the model that depends on the temperature alone, worked out once for a
// temperature at which many liquids are tried.
class AtTemperature {
public:
    explicit AtTemperature(long double kelvin)
        : lnP1_(kEthanol.log(kelvin)), lnP2_(kWater.log(kelvin)), tau12_(kA12 + kB12 / kelvin),
          tau21_(kA21 + kB21 / kelvin), g12_(std::exp(-kAlpha * tau12_)), g21_(std::exp(-kAlpha * tau21_))
    {
    }

    // ln(γ₁P₁) and ln(γ₂P₂) of the liquid x: the partial pressures each component would have
    // per unit of its mole fraction.
    struct Fugacities {
        long double ln1;
        long double ln2;
    };
    Fugacities fugacities(long double x1) const
    {
        const long double x2 = 1 - x1;
        const long double d1 = x1 + x2 * g21_; // ethanol-centred
        const long double d2 = x2 + x1 * g12_; // water-centred
        const long double lnGamma1 = x2 * x2 * (tau21_ * (g21_ / d1) * (g21_ / d1) + tau12_ * g12_ / (d2 * d2));
        const long double lnGamma2 = x1 * x1 * (tau12_ * (g12_ / d2) * (g12_ / d2) + tau21_ * g21_ / (d1 * d1));
        return {lnGamma1 + lnP1_, lnGamma2 + lnP2_};
    }

    // The pressure (Pa) under which the liquid x boils at this temperature, and its vapour.
    struct Bubble {
        long double pressure;
        long double vapour;
        long double volatility;
    };
    Bubble bubble(long double x1) const
    {
        const Fugacities f = fugacities(x1);
        const long double p1 = x1 * std::exp(f.ln1);
        const long double p2 = (1 - x1) * std::exp(f.ln2);
        return {p1 + p2, p1 / (p1 + p2), std::exp(f.ln1 - f.ln2)};
    }

    // The liquid whose vapour at this temperature is alike, where the pressure over the liquids
    // of this temperature is highest; 1 when ethanol's is higher than every mixture's.
    long double isothermalAzeotrope() const;

private:
    long double lnP1_, lnP2_;
    long double tau12_, tau21_;
    long double g12_, g21_;
};

// The double of [a, b] where f crosses zero, f(a) and f(b) of opposite signs (or one of them
// zero). Brent's method: inverse quadratic or linear interpolation while it shrinks the bracket
// fast enough, halving otherwise, carried on until no double lies between the bracket's ends.
// The answer is then the end with the smaller |f|: as good as a double can be, so that nothing
// computed from it depends on a tolerance.
template <class F>
double FindRoot(double a, double b, F&& f)
{
    long double fa = f(a);
    long double fb = f(b);
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    if ((fa > 0) == (fb > 0)) // no crossing: the end nearer to one
        return std::fabs(fa) < std::fabs(fb) ? a : b;
    double c = a;
    long double fc = fa;
    long double d = static_cast<long double>(b) - a;
    long double e = d;
    for (;;) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = static_cast<long double>(b) - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // b is the best end, c the other; the smallest step that still moves b is one unit
        // in its last place.
        const double mid = b + (c - b) / 2;
        if (fb == 0 || mid == b || mid == c)
            return b;
        const long double step = std::fabs(std::nextafter(b, c) - b);
        const long double m = (static_cast<long double>(c) - b) / 2;
        if (std::fabs(e) < step || std::fabs(fa) <= std::fabs(fb)) {
            d = e = m;
        } else {
            long double p;
            long double q;
            const long double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const long double qa = fa / fc;
                const long double r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (static_cast<long double>(b) - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            const long double previous = e;
            e = d;
            if (2 * p < 3 * m * q - std::fabs(step * q) && p < std::fabs(previous * q / 2)) {
                d = p / q;
            } else {
                d = e = m;
            }
        }
        a = b;
        fa = fb;
        const double next = static_cast<double>(b + (std::fabs(d) > step ? d : (m > 0 ? step : -step)));
        // A step that rounds back onto b or past c halves instead.
        b = (next == b || (c > a ? next >= c : next <= c)) ? mid : next;
        fb = f(b);
    }
}

long double AtTemperature::isothermalAzeotrope() const
{
    // Below the azeotrope ethanol is the more volatile (γ₁P₁ > γ₂P₂), beyond it water is.
    const auto excess = [this](double x) {
        const Fugacities f = fugacities(x);
        return f.ln1 - f.ln2;
    };
    if (excess(1) >= 0)
        return 1;
    return FindRoot(0, 1, excess);
}

// The temperatures (K) between which every boiling point searched for lies: a few mmHg up to
// about 20 atmospheres.
constexpr double kColdest = 250;
constexpr double kHottest = 500;

Boiling Result(long double x, const AtTemperature::Bubble& bubble, long double kelvin)
{
    return {static_cast<double>(x), static_cast<double>(bubble.vapour), static_cast<double>(kelvin - kZeroCelsius),
            static_cast<double>(bubble.volatility)};
}

} // namespace

Boiling BubblePoint(double x, double mmHg)
{
    const long double lnPressure = std::log(mmHg * kPascalPerMmHg);
    // The logarithm of the bubble pressure is nearly linear in 1/T, so the interpolation
    // converges in a few steps.
    const double kelvin = FindRoot(kColdest, kHottest, [x, lnPressure](double t) {
        return std::log(AtTemperature(t).bubble(x).pressure) - lnPressure;
    });
    return Result(x, AtTemperature(kelvin).bubble(x), kelvin);
}

Boiling Azeotrope(double mmHg)
{
    const long double lnPressure = std::log(mmHg * kPascalPerMmHg);
    // The azeotrope of each temperature boils under a pressure that rises with the temperature.
    const double kelvin = FindRoot(kColdest, kHottest, [lnPressure](double t) {
        const AtTemperature at(t);
        return std::log(at.bubble(at.isothermalAzeotrope()).pressure) - lnPressure;
    });
    const AtTemperature at(kelvin);
    const long double x = at.isothermalAzeotrope();
    return Result(x, at.bubble(x), kelvin);
}

BoilingLiquid LiquidBoilingAt(double celsius, double mmHg)
{
    const long double kelvin = celsius + kZeroCelsius;
    // Far outside the range of every boiling point, where the vapour pressures mean nothing.
    if (!(kelvin >= kColdest && kelvin <= kHottest))
        return {false, {}};
    const long double pressure = mmHg * kPascalPerMmHg;
    const AtTemperature at(kelvin);
    const auto excess = [&at, pressure](double x) { return std::log(at.bubble(x).pressure / pressure); };
    // Water boils under more than the pressure at this temperature: too hot for any liquid.
    if (excess(0) > 0)
        return {false, {}};
    // From water up to this temperature's azeotrope the pressure over the liquid rises; if even
    // its top stays below the pressure, the temperature is below the azeotrope's boiling point.
    const double top = static_cast<double>(at.isothermalAzeotrope());
    if (excess(top) < 0)
        return {false, {}};
    const double x = FindRoot(0, top, excess);
    return {true, Result(x, at.bubble(x), kelvin)};
}

double StrengthOfMoleFraction(double x)
{
    const long double ethanol = x * kEthanolMolarMass;
    const long double massFraction = ethanol / (ethanol + (1 - static_cast<long double>(x)) * kWaterMolarMass);
    return static_cast<double>(100 * VolumeFractionAt20(massFraction));
}

double MoleFractionAtStrength(double byVolume)
{
    const long double w = MassFractionAtStrength(byVolume);
    const long double ethanol = w / kEthanolMolarMass;
    return static_cast<double>(ethanol / (ethanol + (1 - w) / kWaterMolarMass));
}
