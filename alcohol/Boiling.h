#pragma once
// Boiling water–ethanol mixtures: the liquid, its vapour and their common temperature at a
// given pressure. Vapour pressures by the DIPPR equation (Perry's Handbook, 8th ed.), the
// liquid's non-ideality by NRTL, the vapour ideal. Compositions are ethanol mole fractions;
// strength by volume at 20 °C goes through the same density formula as the reference table.

// 1 mmHg in Pa.
inline constexpr long double kPascalPerMmHg = 133.322368L;

// Molar masses, g/mol.
inline constexpr long double kEthanolMolarMass = 46.06844L;
inline constexpr long double kWaterMolarMass = 18.01528L;

// A liquid and the vapour in equilibrium with it, both as ethanol mole fractions (0 to 1), at
// their boiling temperature. volatility is ethanol's relative volatility K₁/K₂ = y(1−x)/(x(1−y)):
// above 1 below the azeotrope, where the vapour is the stronger, and below 1 beyond it.
struct Boiling {
    double liquid;
    double vapour;
    double celsius;
    double volatility;
};

// The bubble point at pressure mmHg of the liquid of mole fraction x (0 to 1).
Boiling BubblePoint(double moleFraction, double mmHg);

// The minimum-boiling azeotrope at pressure mmHg, where vapour and liquid are alike and the
// boiling point is lowest. Pressures at which no azeotrope exists (below about 70 mmHg) give
// pure ethanol.
Boiling Azeotrope(double mmHg);

// The liquid from water up to the azeotrope that boils at celsius under pressure mmHg, with its
// vapour. Found is false, and the rest meaningless, when no such liquid boils at that
// temperature: above water's boiling point or below the azeotrope's.
struct BoilingLiquid {
    bool found;
    Boiling boiling;
};
BoilingLiquid LiquidBoilingAt(double celsius, double mmHg);

// Mole fraction (0 to 1) ↔ strength by volume at 20 °C (% vol, 0 to 100).
double StrengthOfMoleFraction(double moleFraction);
double MoleFractionAtStrength(double byVolume);
