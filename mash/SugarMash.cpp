#include "SugarMash.h"

#include "Extended.h"
#include "Numbers.h"

namespace {

// Sugar dissolved in the mash, grams per millilitre of the volume it adds.
constexpr Extended SugarDensity = 1.587L;
constexpr Extended GramsPerKilogram = 1000;

// What one gram of sucrose ferments into in theory: carbon dioxide and ethanol, grams.
constexpr Extended CarbonDioxidePerGram = 0.515L;
constexpr Extended EthanolPerGram = 0.538L;

// The density of ethanol in grams per millilitre: the sugar calculator's own figure, which
// every recipe it has printed rests on. The reference table behind the water dilution takes
// the international formula's 789.24 kg/m³ at 20 °C instead; the two differ by four parts in a
// hundred thousand, far less than a real fermentation strays from its theory, so the recipe
// keeps its figure rather than change the volumes users have written down.
constexpr Extended EthanolDensity = 0.78927L;

// Millilitres of 40 % product per gram of sugar, in theory.
constexpr Extended ProductPerGram = 1.59915L;

// What a real fermentation yields of the theory: carbon dioxide, and the ethanol (by mass, by
// volume and as 40 % product).
constexpr Extended RealCarbonDioxideShare = 0.95L;
constexpr Extended RealEthanolShare = 0.85L;

} // namespace

SugarSettings SugarSettings::fromList(const QStringList& values)
{
    if (values.size() != 5)
        return {};
    return {values[0], values[1], values[2], values[3], values[4]};
}

QString SugarSettingsSection() { return QStringLiteral("Options"); }

QStringList SugarSettingsKeys()
{
    return {QStringLiteral("kolvo1"), QStringLiteral("kolvo2"), QStringLiteral("kolvo3"),
            QStringLiteral("kolvo4"), QStringLiteral("kolvo5")};
}

QString SugarKilogramsText(std::int32_t grams)
{
    // Integer division truncates toward zero, as the kilograms are meant to.
    return QStringLiteral("=  ") + IntToStr(grams / 1000) + QStringLiteral("кг.");
}

Outcome CalculateSugarMash(const QString& weightText, const SugarSettings& settings)
{
    return RunCalculation([&](Outcome& out) {
        auto show = [&out](const char* label, double value, const char* suffix = "") {
            out.deliver(QString::fromLatin1(label), FormatRounded(value, 0) + QString::fromUtf8(suffix));
        };

        const double sugar = ParseInteger(weightText); // grams

        const double sugarVolume = store(Extended(sugar) / SugarDensity);
        show("Label13", sugarVolume);
        const double waterPerKg = ParseStored(settings.water);
        const double water = store(Extended(sugar) * waterPerKg);
        show("Label14", water);
        show("Label15", store(Extended(sugarVolume) + water));

        const double dryPerKg = ParseStored(settings.dryYeast);
        show("Label16", store(Extended(sugar) * dryPerKg / GramsPerKilogram));
        const double pressedPerKg = ParseStored(settings.pressedYeast);
        show("Label17", store(Extended(sugar) * pressedPerKg / GramsPerKilogram));
        const double ureaPerKg = ParseStored(settings.urea);
        const double urea = store(Extended(sugar) * ureaPerKg / GramsPerKilogram);
        show("Label18", urea);
        const double superphosphatePerKg = ParseStored(settings.superphosphate);
        const double superphosphate = store(Extended(sugar) * superphosphatePerKg / GramsPerKilogram);
        show("Label46", superphosphate);
        show("Label45", store(Extended(urea) + superphosphate), "  гр.");

        const double carbonDioxide = store(CarbonDioxidePerGram * sugar);
        show("Label37", carbonDioxide);
        show("Label41", store(RealCarbonDioxideShare * carbonDioxide));
        const double ethanolMass = store(EthanolPerGram * sugar);
        show("Label38", ethanolMass);
        show("Label42", store(RealEthanolShare * ethanolMass));
        const double ethanolVolume = store(Extended(ethanolMass) / EthanolDensity);
        show("Label39", ethanolVolume);
        show("Label43", store(RealEthanolShare * ethanolVolume));
        const double product = store(ProductPerGram * sugar);
        show("Label40", product);
        show("Label44", store(RealEthanolShare * product));
    });
}
