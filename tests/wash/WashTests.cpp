// The wash-strength calculator: the three computations' tables, the scale conversion, and the
// physics under them checked against what was published and against itself.

#include "Alcoholometry.h"
#include "Numbers.h"
#include "Saccharometry.h"
#include "TestSupport.h"
#include "WashCases.h"
#include "WashStrength.h"

#include <QtTest>
#include <cmath>
#include <limits>

class WashTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        SetDecimalSeparator(QLatin1Char('.'));
    }

    void sugarScale_data() { cases::SugarScaleRows(); }
    void sugarScale() { hydrometer(HydrometerScale::SugarPercent); }
    void gravityScale_data() { cases::GravityScaleRows(); }
    void gravityScale() { hydrometer(HydrometerScale::Gravity); }

    void refractometer_data() { cases::RefractometerRows(); }
    void refractometer()
    {
        QFETCH(QStringList, inputs);
        compareOutcome(CalculateRefractometerStrength(inputs[0], inputs[1], inputs[2]));
    }

    void washAlcohol_data() { cases::WashAlcoholRows(); }
    void washAlcohol()
    {
        QFETCH(QStringList, inputs);
        compareOutcome(CalculateWashAlcohol(inputs[0], inputs[1], inputs[2]));
    }

    void convertReading_data();
    void convertReading();
    void convertedReadingComesBack();

    void cubicAndItsInverse();
    void cubicAgreesWithPlatosTable();
    void sucroseTableReadAsPrinted();
    void sucroseTableRunsSmoothly();
    void waterAsKellAndTheTable();
    void readingsAwayFromCalibration_data();
    void readingsAwayFromCalibration();
    void ballingAsPublished();

private:
    static void hydrometer(HydrometerScale scale)
    {
        QFETCH(QStringList, inputs);
        compareOutcome(CalculateWashStrength(scale, inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]));
    }
};

void WashTests::convertReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toGravity");
    QTest::addColumn<QString>("converted");
    QTest::newRow("20 %") << "20" << true << "1.0830";
    QTest::newRow("-3 %") << "-3" << true << "0.9885";
    QTest::newRow("0 %") << "0" << true << "1.0000";
    QTest::newRow("35 %") << "35" << true << "1.1538";
    QTest::newRow("-10 %") << "-10" << true << "0.9626";
    QTest::newRow("blanks and a point") << " 20. " << true << "1.0830";
    QTest::newRow("point alone is 0") << "." << true << "1.0000";
    QTest::newRow("1.0830") << "1.0830" << false << "20.0";
    QTest::newRow("0.990") << "0.990" << false << "-2.6";
    QTest::newRow("1.1538") << "1.1538" << false << "35.0";
    QTest::newRow("0.9626") << "0.9626" << false << "-10.0";
    QTest::newRow("1") << "1" << false << "0.0";
    QTest::newRow("0 on the density scale") << "0" << false << "-616.9";
    QTest::newRow("empty stays") << "" << true << "";
    QTest::newRow("minus alone stays") << "-" << false << "-";
    QTest::newRow("two points stay") << "1..2" << true << "1..2";
    QTest::newRow("a word stays") << "abc" << false << "abc";
    QTest::newRow("beyond double stays") << cases::Huge() << true << cases::Huge();
    QTest::newRow("far beyond the scale, no per cent to show") << "1e300" << false << "1e300";
    QTest::newRow("far beyond the scale, no gravity to show") << "1e300" << true << "1e300";
    QTest::newRow("far below the scale, no gravity to show") << "-1e300" << true << "-1e300";
}

void WashTests::convertReading()
{
    QFETCH(QString, text);
    QFETCH(bool, toGravity);
    QFETCH(QString, converted);
    QCOMPARE(ConvertHydrometerReading(text, toGravity ? HydrometerScale::Gravity : HydrometerScale::SugarPercent),
             converted);
}

// Every tenth of the sugar scale shown as a gravity and back is the same tenth again, so the
// user may switch back and forth without the reading creeping.
void WashTests::convertedReadingComesBack()
{
    for (int tenths = -100; tenths <= 350; ++tenths) {
        const QString reading = FormatFixed(tenths / 10.0, 1);
        const QString gravity = ConvertHydrometerReading(reading, HydrometerScale::Gravity);
        QCOMPARE(ConvertHydrometerReading(gravity, HydrometerScale::SugarPercent), reading);
        // And both texts lie within the calculator's limits of their scales.
        QCOMPARE(CalculateWashStrength(HydrometerScale::Gravity, gravity, "20", gravity, "20", "20").warning,
                 std::nullopt);
    }
}

void WashTests::cubicAndItsInverse()
{
    // The inverse is exact to the last bits across the scale and far beyond it, and it ends.
    for (double plato : {-10.0, -3.0, 0.0, 0.1, 12.0, 20.0, 35.0, -616.868, 1e3, -1e3, 1e6, 1e100, -1e100, 1e300,
                         -1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        const double sg = GravityOfPlato(plato);
        const long double back = PlatoOfGravity(sg);
        const long double tolerance = std::fmax(1e-12L, std::fabs(plato) * 1e-15L);
        QVERIFY2(std::fabs(back - plato) <= tolerance, qPrintable(QString::number(plato, 'g', 17)));
    }
    // The cubic rises everywhere, so each gravity has one reading.
    for (double sg = -10; sg <= 10; sg += 0.001)
        QVERIFY(PlatoOfGravity(sg + 0.001) > PlatoOfGravity(sg));
    QCOMPARE(FormatFixed(GravityOfPlato(20), 4), QStringLiteral("1.0830"));
}

// Two sources of one scale: the ASBC cubic and Plato's own table (density at 20 °C over water's)
// agree within 2.7e−4 over 0–30 %.
void WashTests::cubicAgreesWithPlatosTable()
{
    for (int tenths = 0; tenths <= 300; ++tenths) {
        const double percent = tenths / 10.0;
        const long double table = SucroseDensity(percent, 20) / WaterDensity(20);
        QVERIFY2(std::fabs(GravityOfPlato(percent) - table) <= 2.7e-4L, qPrintable(QString::number(percent)));
    }
}

// At the table's own per cents and temperatures the density is the printed one; and the inverse
// finds the per cent again, also between the columns and just beyond the table's ends.
void WashTests::sucroseTableReadAsPrinted()
{
    struct Printed {
        double percent, celsius, gPerMl;
    };
    for (const Printed& p : {Printed{0, 10, 0.99973}, Printed{0, 25, 0.99707}, Printed{12, 15, 1.04762},
                             Printed{20, 20, 1.08096}, Printed{28, 10, 1.12056}, Printed{35, 25, 1.14933},
                             Printed{35, 10, 1.15473}}) {
        const long double density = SucroseDensity(p.percent, p.celsius);
        QVERIFY2(std::fabs(density - p.gPerMl * 1000) <= 1e-9L, qPrintable(QString::number(p.percent)));
    }
    // Halfway between two per cents, halfway between their densities.
    QVERIFY(std::fabs(SucroseDensity(20.5, 20) - (1080.96L + 1085.41L) / 2) <= 1e-9L);
    for (double celsius : {10.0, 12.5, 17.3, 20.0, 25.0, 27.0, 30.0})
        for (double percent : {-1.0, 0.0, 3.3, 19.99, 27.5, 35.0, 36.0}) {
            const long double back = SucrosePercentAtDensity(SucroseDensity(percent, celsius), celsius);
            QVERIFY2(std::fabs(back - percent) <= 1e-9L,
                     qPrintable(QStringLiteral("%1 % at %2 °C").arg(percent).arg(celsius)));
        }
}

// A figure mistyped from the printed table shows as a kink: the steps from one per cent to the
// next grow smoothly in every column (by 0 to 6 in the fifth decimal from one step to the next),
// and every solution gets lighter as it warms, also on the cubic past the last column.
void WashTests::sucroseTableRunsSmoothly()
{
    for (double celsius : {10.0, 15.0, 20.0, 25.0}) {
        for (int percent = 1; percent < 35; ++percent) {
            const long double before = SucroseDensity(percent, celsius) - SucroseDensity(percent - 1, celsius);
            const long double after = SucroseDensity(percent + 1, celsius) - SucroseDensity(percent, celsius);
            const long double growth = (after - before) * 100; // in 10⁻⁵ g/mL
            QVERIFY2(growth >= -0.5L && growth <= 6.5L,
                     qPrintable(QStringLiteral("%1 % at %2 °C: %3").arg(percent).arg(celsius).arg(double(growth))));
        }
    }
    for (int percent = 0; percent <= 35; ++percent)
        for (double celsius = 10; celsius < 30; celsius += 0.5)
            QVERIFY(SucroseDensity(percent, celsius + 0.5) < SucroseDensity(percent, celsius));
}

// Kell's formula against the published densities of water (kg/m³, to the 0.005 by which the
// temperature scales of 1968 and 1990 and the compilations differ), and the table's own water
// (0 %) within 3.5·10⁻⁵ g/mL of it.
void WashTests::waterAsKellAndTheTable()
{
    struct Published {
        double celsius, density;
    };
    for (const Published& p : {Published{4, 999.972}, Published{10, 999.70}, Published{15, 999.10},
                               Published{20, 998.205}, Published{25, 997.046}, Published{30, 995.65}})
        QVERIFY2(std::fabs(WaterDensity(p.celsius) - p.density) <= 0.005L, qPrintable(QString::number(p.celsius)));
    for (double celsius : {10.0, 15.0, 20.0, 25.0})
        QVERIFY(std::fabs(SucroseDensity(0, celsius) - WaterDensity(celsius)) <= 0.035L);
}

void WashTests::readingsAwayFromCalibration_data()
{
    QTest::addColumn<double>("calibration");
    QTest::newRow("graduated at 20 °C") << 20.0;
    QTest::newRow("graduated at 60 °F") << 15.56;
    QTest::newRow("graduated at 10 °C") << 10.0;
}

// What a hydrometer reads in a known liquid at a temperature (its density there over water's at
// the calibration, the glass grown with the difference) is corrected back to that liquid's
// gravity at 20 °C: sugar solutions across the scale, and finished washes of 2 to 12 % ethanol
// by mass.
void WashTests::readingsAwayFromCalibration()
{
    QFETCH(double, calibration);
    const long double glass = 0.000025L;
    auto reads = [&](long double density, double celsius) {
        return double(density * (1 + glass * (celsius - calibration)) / WaterDensity(calibration));
    };
    for (double celsius = 10; celsius <= 30; celsius += 2.5) {
        for (double percent = 2.5; percent <= 35; percent += 2.5) {
            const double reading = reads(SucroseDensity(percent, celsius), celsius);
            QVERIFY(reading >= 1);
            const double sg = GravityAt20(reading, celsius, calibration);
            const long double expected = SucroseDensity(percent, 20) / WaterDensity(20);
            QVERIFY2(std::fabs(sg - expected) <= 1e-12L,
                     qPrintable(QStringLiteral("%1 % at %2 °C").arg(percent).arg(celsius)));
        }
        for (double massFraction = 0.02; massFraction <= 0.12; massFraction += 0.01) {
            const double reading = reads(Density(massFraction, celsius), celsius);
            QVERIFY(reading < 1);
            const double sg = GravityAt20(reading, celsius, calibration);
            const long double expected = Density(massFraction, 20) / WaterDensity(20);
            QVERIFY2(std::fabs(sg - expected) <= 1e-12L,
                     qPrintable(QStringLiteral("%1 by mass at %2 °C").arg(massFraction).arg(celsius)));
        }
    }
}

// The reference's worked figures, to the hundredth.
void WashTests::ballingAsPublished()
{
    QCOMPARE(FormatFixed(BallingStrength(1.080, 0.990), 2), QStringLiteral("11.89"));
    QCOMPARE(FormatFixed(BallingStrength(1.120, 0.976), 2), QStringLiteral("19.35"));
    QCOMPARE(FormatFixed(BallingStrength(GravityOfPlato(20), GravityOfPlato(-3)), 2), QStringLiteral("12.49"));
    QCOMPARE(FormatFixed(RefractometerFinalGravity(19.3, 4.6), 4), QStringLiteral("0.9835"));
    QCOMPARE(BallingStrength(1.05, 1.05), 0.0);
}

QTEST_GUILESS_MAIN(WashTests)
#include "WashTests.moc"
