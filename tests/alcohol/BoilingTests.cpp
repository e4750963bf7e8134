// The boiling equilibrium of water–ethanol: against published isobaric measurements, and the
// properties a distiller's reading rests on (the azeotrope, the pure liquids, the pressure's
// effect, a temperature that leads back to itself).

#include "Boiling.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Ethanol mole fractions of the liquid and of its vapour, and the boiling temperature (°C).
struct Measured {
    double x;
    double y;
    double celsius;
};

// Perry, Chilton & Kirkpatrick (eds.), Chemical Engineers' Handbook, 4th ed., p. 13-5, 760 mmHg.
constexpr Measured kPerry760[] = {
    {0.019, 0.170, 95.5},    {0.0721, 0.3891, 89.0},  {0.0966, 0.4375, 86.7},  {0.1238, 0.4704, 85.3},
    {0.1661, 0.5089, 84.1},  {0.2337, 0.5445, 82.7},  {0.2608, 0.5580, 82.3},  {0.3273, 0.5826, 81.5},
    {0.3965, 0.6122, 80.7},  {0.5079, 0.6564, 79.8},  {0.5198, 0.6599, 79.7},  {0.5732, 0.6841, 79.3},
    {0.6763, 0.7385, 78.74}, {0.7472, 0.7815, 78.41}, {0.8943, 0.8943, 78.15},
};

// Beebe, Coulter, Lindsay & Baker, Ind. Eng. Chem. 34 (1942) 1501, below atmospheric pressure
// (as transcribed in the public repository bldamalla/vle-notes, data/ethanol-water). Their
// thermometer reads up to 3.5 K above the pure ethanol's boiling point near the azeotrope,
// where no liquid boils that hot, so only the compositions are held to the model.
constexpr Measured kBeebe380[] = {
    {0.016, 0.147, 78.10},    {0.0315, 0.2505, 76.00},  {0.060, 0.3765, 72.40},   {0.0855, 0.430, 69.30},
    {0.1465, 0.5005, 67.70},  {0.206, 0.5415, 67.50},   {0.236, 0.560, 67.10},    {0.3495, 0.5945, 65.30},
    {0.4675, 0.641, 64.70},   {0.4875, 0.6425, 64.30},  {0.580, 0.689, 64.40},    {0.6525, 0.725, 64.20},
    {0.700, 0.7495, 63.80},   {0.7175, 0.768, 63.20},   {0.789, 0.8111, 63.80},   {0.842, 0.8488, 62.70},
    {0.8749, 0.8768, 62.50},  {0.8967, 0.8973, 63.60},  {0.9485, 0.944, 63.50},   {0.9727, 0.9692, 63.00},
};
constexpr Measured kBeebe190[] = {
    {0.016, 0.146, 62.00},    {0.037, 0.2755, 60.00},   {0.065, 0.365, 57.20},    {0.090, 0.4125, 55.30},
    {0.158, 0.5015, 52.20},   {0.209, 0.5455, 53.00},   {0.2385, 0.565, 52.40},   {0.3535, 0.6045, 50.10},
    {0.4705, 0.6445, 49.80},  {0.497, 0.654, 48.90},    {0.5805, 0.6925, 50.50},  {0.6525, 0.726, 48.50},
    {0.700, 0.755, 49.80},    {0.720, 0.7685, 48.70},   {0.7895, 0.8152, 50.20},  {0.8416, 0.8502, 49.10},
    {0.8735, 0.879, 49.00},   {0.897, 0.899, 49.80},    {0.9485, 0.9466, 49.50},  {0.960, 0.958, 47.60},
    {0.9719, 0.970, 50.30},   {0.9812, 0.9798, 48.60},
};

template <std::size_t n>
void addRows(const char* source, double mmHg, const Measured (&points)[n])
{
    for (const Measured& point : points)
        QTest::addRow("%s x %g", source, point.x) << mmHg << point.x << point.y << point.celsius;
}

} // namespace

class BoilingTests : public QObject {
    Q_OBJECT

private slots:
    void perry_data()
    {
        QTest::addColumn<double>("mmHg");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("celsius");
        addRows("Perry", 760, kPerry760);
    }
    void perry()
    {
        QFETCH(double, mmHg);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, celsius);
        const Boiling computed = BubblePoint(x, mmHg);
        const QString shown = QStringLiteral("%1 °C, y %2").arg(computed.celsius, 0, 'f', 3).arg(computed.vapour, 0, 'f', 4);
        // Their 89.0 °C lies about 0.9 K above every other published set.
        const double temperatureTolerance = x == 0.0721 ? 0.9 : 0.5;
        QVERIFY2(std::fabs(computed.celsius - celsius) <= temperatureTolerance, qPrintable(shown));
        QVERIFY2(std::fabs(computed.vapour - y) <= 0.015, qPrintable(shown));
    }

    void belowAtmospheric_data()
    {
        QTest::addColumn<double>("mmHg");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("celsius");
        addRows("Beebe 380 mmHg", 380, kBeebe380);
        addRows("Beebe 190 mmHg", 190, kBeebe190);
    }
    void belowAtmospheric()
    {
        QFETCH(double, mmHg);
        QFETCH(double, x);
        QFETCH(double, y);
        const Boiling computed = BubblePoint(x, mmHg);
        QVERIFY2(std::fabs(computed.vapour - y) <= 0.02, qPrintable(QString::number(computed.vapour, 'f', 4)));
        // Their vapour is the stronger up to x = 0.897 and the weaker from 0.9485 on, at both
        // pressures: the azeotrope lies between.
        QCOMPARE(computed.volatility > 1, x < 0.9);
    }

    // The azeotrope at 760 mmHg, about 95.6 % by mass (Perry: x = 0.8943, 78.15 °C); at lower
    // pressures it is stronger and boils cooler.
    void azeotrope()
    {
        const Boiling at760 = Azeotrope(760);
        QVERIFY2(std::fabs(StrengthOfMoleFraction(at760.liquid) - 97.2) <= 0.1,
                 qPrintable(QString::number(StrengthOfMoleFraction(at760.liquid))));
        QVERIFY2(std::fabs(at760.celsius - 78.15) <= 0.05, qPrintable(QString::number(at760.celsius)));
        QCOMPARE(at760.vapour, at760.liquid);
        // The lowest boiling point of the isobar: liquids on either side boil hotter, and the
        // vapour is the stronger below it and the weaker beyond it.
        for (double dx : {1e-3, 1e-2}) {
            const Boiling weaker = BubblePoint(at760.liquid - dx, 760);
            const Boiling stronger = BubblePoint(at760.liquid + dx, 760);
            QVERIFY(weaker.celsius > at760.celsius && stronger.celsius > at760.celsius);
            QVERIFY(weaker.vapour > weaker.liquid && stronger.vapour < stronger.liquid);
        }
        const Boiling at500 = Azeotrope(500);
        QVERIFY(at500.liquid > at760.liquid && at500.celsius < at760.celsius);
    }

    // Water 99.97 °C (CRC), ethanol 78.24 °C (CRC) to 78.3 °C by other compilations.
    void pureLiquids()
    {
        const Boiling water = BubblePoint(0, 760);
        QVERIFY2(std::fabs(water.celsius - 100.0) <= 0.05, qPrintable(QString::number(water.celsius)));
        QCOMPARE(water.vapour, 0.0);
        const Boiling ethanol = BubblePoint(1, 760);
        QVERIFY2(std::fabs(ethanol.celsius - 78.3) <= 0.05, qPrintable(QString::number(ethanol.celsius)));
        QCOMPARE(ethanol.vapour, 1.0);
    }

    // Every liquid boils hotter under a higher pressure, over the range the calculator accepts.
    void boilingPointRisesWithPressure()
    {
        for (int i = 0; i <= 100; ++i) {
            const double x = i / 100.0;
            double previous = BubblePoint(x, 500).celsius;
            for (double mmHg = 505; mmHg <= 800; mmHg += 5) {
                const double next = BubblePoint(x, mmHg).celsius;
                QVERIFY2(next > previous, qPrintable(QStringLiteral("x %1 at %2 mmHg").arg(x).arg(mmHg)));
                previous = next;
            }
        }
    }

    // A temperature gives the liquid that boils at it, and that liquid's boiling point is the
    // temperature again, from water to the azeotrope and at both ends of the pressure range.
    void temperatureRoundTrip_data()
    {
        QTest::addColumn<double>("mmHg");
        for (double mmHg : {500.0, 740.0, 760.0, 800.0})
            QTest::addRow("%g mmHg", mmHg) << mmHg;
    }
    void temperatureRoundTrip()
    {
        QFETCH(double, mmHg);
        const double water = BubblePoint(0, mmHg).celsius;
        const double azeotrope = Azeotrope(mmHg).celsius;
        // The ends themselves are ties that the last bit of either computation decides.
        for (int i = 0; i <= 1000; ++i) {
            const double celsius = std::clamp(azeotrope + (water - azeotrope) * i / 1000, azeotrope + 1e-9, water - 1e-9);
            const BoilingLiquid found = LiquidBoilingAt(celsius, mmHg);
            QVERIFY2(found.found, qPrintable(QString::number(celsius, 'g', 17)));
            QVERIFY(found.boiling.liquid >= 0 && found.boiling.volatility >= 1 - 1e-9);
            const double back = BubblePoint(found.boiling.liquid, mmHg).celsius;
            QVERIFY2(std::fabs(back - celsius) <= 1e-9, qPrintable(QString::number(back - celsius)));
        }
        QVERIFY(!LiquidBoilingAt(water + 1e-6, mmHg).found);
        QVERIFY(!LiquidBoilingAt(azeotrope - 1e-6, mmHg).found);
    }

    // Strength by volume and mole fraction convert both ways (short of pure ethanol, which the
    // density formula puts a hair below 100 % vol); the azeotrope's 0.8943 is about 97.2 % vol.
    void strengthRoundTrip()
    {
        for (double strength : {0.0, 0.1, 10.0, 40.0, 96.0, 97.2, 99.9})
            QVERIFY(std::fabs(StrengthOfMoleFraction(MoleFractionAtStrength(strength)) - strength) <= 1e-9);
        QVERIFY(std::fabs(StrengthOfMoleFraction(0.8943) - 97.2) <= 0.05);
    }
};

QTEST_GUILESS_MAIN(BoilingTests)
#include "BoilingTests.moc"
