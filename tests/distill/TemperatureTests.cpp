// The temperature correction: the computation's table, and the reading at 20 °C over the
// alcoholometer's whole scale.

#include "Numbers.h"
#include "TemperatureCases.h"
#include "TemperatureCorrection.h"
#include "TestSupport.h"

#include <QtTest>

class TemperatureTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        SetDecimalSeparator(QLatin1Char('.'));
    }

    void correction_data() { cases::TemperatureCorrectionRows(); }
    void correction()
    {
        QFETCH(QStringList, inputs);
        compareOutcome(CalculateTemperatureCorrection(inputs[0], inputs[1], inputs[2]));
    }

    // At 20 °C the alcoholometer reads the strength itself, over its whole scale, and the
    // volume is unchanged.
    void readingAt20IsTheStrength()
    {
        for (int tenths = 1; tenths <= 1000; ++tenths) {
            const QString reading = FormatNumber(tenths / 10.0L);
            const Outcome outcome = CalculateTemperatureCorrection(reading, QStringLiteral("20"), QStringLiteral("1000"));
            QVERIFY2(!outcome.warning && !outcome.error, qPrintable(reading));
            QCOMPARE(outcome.textOf(QStringLiteral("Label11")), reading + QStringLiteral(" % об."));
            QCOMPARE(outcome.textOf(QStringLiteral("Label12")), QStringLiteral("1000 мл."));
        }
    }
};

QTEST_GUILESS_MAIN(TemperatureTests)
#include "TemperatureTests.moc"
