// The formula of water–ethanol mixtures against published densities of water and of a spirit
// at temperatures other than 20 °C, and its inversions.

#include "Alcoholometry.h"

#include <QString>
#include <QtTest>

#include <cmath>

class AlcoholometryTests : public QObject {
    Q_OBJECT

private slots:
    // Pure water by the formula against the standard table of the density of water (CRC
    // Handbook of Chemistry and Physics, "Density of water", as reprinted e.g. at
    // thoughtco.com/what-is-the-density-of-water-609413), over the formula's range; the
    // values at −10 and −20 °C are of supercooled water.
    void publishedWater_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<double>("density"); // kg/m³
        const double points[][2] = {{-20, 993.547}, {-10, 998.117}, {0, 999.8395}, {4, 999.9720}, {10, 999.7026},
                                    {15, 999.1026}, {20, 998.2071}, {25, 997.0479}, {30, 995.6502}, {40, 992.2}};
        for (const auto& point : points)
            QTest::addRow("%g °C", point[0]) << point[0] << point[1];
    }
    void publishedWater()
    {
        QFETCH(double, celsius);
        QFETCH(double, density);
        const long double computed = Density(0, celsius);
        QVERIFY2(std::fabs(computed - density) <= 0.025, qPrintable(QString::number(double(computed), 'f', 4)));
    }

    // The Russian tables of water–ethanol solutions, through the worked filling check of a
    // Russian standard for potable ethanol (Annex A, "Пример определения полноты налива спирта
    // этилового питьевого 95%-ного", reprinted at base.garant.ru/5370850): a spirit of 0.80420 g/cm³ at 20 °C is 0.80158 g/cm³ at 23 °C, and
    // 510.0 cm³ of it at 23 °C are 508.3 cm³ at 20 °C. Those tables come from their own fit of
    // the same measurements, so agreement is to a few hundredths of a kg/m³.
    void publishedSpiritAt23()
    {
        const double p = MassFractionAtDensity(804.20L, 20);
        const long double at23 = Density(p, 23);
        QVERIFY2(std::fabs(at23 - 801.58L) <= 0.05L, qPrintable(QString::number(double(at23), 'f', 4)));
        const long double volume = 510.0L * at23 / Density(p, 20);
        QVERIFY2(std::fabs(volume - 508.3L) <= 0.1L, qPrintable(QString::number(double(volume), 'f', 4)));
    }

    // The two inversions give back the mass fraction they were built from.
    void inversionsRoundTrip_data()
    {
        QTest::addColumn<double>("massFraction");
        QTest::addColumn<double>("celsius");
        for (double p : {0.0, 1e-9, 0.05, 0.3333, 0.6239, 0.9384, 0.999999, 1.0})
            for (double t : {-20.0, 4.0, 20.0, 40.0})
                QTest::addRow("p %g at %g °C", p, t) << p << t;
    }
    void inversionsRoundTrip()
    {
        QFETCH(double, massFraction);
        QFETCH(double, celsius);
        QVERIFY(std::fabs(MassFractionAtDensity(Density(massFraction, celsius), celsius) - massFraction) <= 1e-12);
        if (celsius == 20) {
            const double strength = static_cast<double>(100 * VolumeFractionAt20(massFraction));
            QVERIFY(std::fabs(MassFractionAtStrength(strength) - massFraction) <= 1e-12);
        }
    }
};

QTEST_GUILESS_MAIN(AlcoholometryTests)
#include "AlcoholometryTests.moc"
