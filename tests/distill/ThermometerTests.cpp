// The still's thermometer calculator: both computations' tables.

#include "Numbers.h"
#include "StillThermometer.h"
#include "TestSupport.h"
#include "ThermometerCases.h"

#include <QtTest>

class ThermometerTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        SetDecimalSeparator(QLatin1Char('.'));
    }

    void boilingStrength_data() { cases::BoilingStrengthRows(); }
    void boilingStrength()
    {
        QFETCH(QStringList, inputs);
        compareOutcome(CalculateBoilingStrength(inputs[0], inputs[1]));
    }

    void boilingPoint_data() { cases::BoilingPointRows(); }
    void boilingPoint()
    {
        QFETCH(QStringList, inputs);
        compareOutcome(CalculateBoilingPoint(inputs[0], inputs[1]));
    }

    // The two calculations agree: the strength found for a temperature boils at it again.
    void bothWaysAgree()
    {
        for (int tenths = 782; tenths <= 1000; ++tenths) {
            const QString temperature = FormatNumber(tenths / 10.0L);
            const Outcome forward = CalculateBoilingStrength(QStringLiteral("760"), temperature);
            QVERIFY2(!forward.warning && !forward.error, qPrintable(temperature));
            QString strength = forward.textOf(QStringLiteral("Label7"));
            strength.chop(QStringLiteral(" % об.").size());
            if (strength == QLatin1String("0"))
                continue; // water's 0 is the missing input
            const Outcome back = CalculateBoilingPoint(QStringLiteral("760"), strength);
            QVERIFY2(!back.warning && !back.error, qPrintable(strength));
            // A tenth of a percent moves the boiling point by up to a few tenths of a degree.
            const double again = back.textOf(QStringLiteral("Label13")).chopped(3).toDouble();
            QVERIFY2(std::fabs(again - tenths / 10.0) <= 0.5, qPrintable(temperature + QStringLiteral(" → ") + strength));
        }
    }
};

QTEST_GUILESS_MAIN(ThermometerTests)
#include "ThermometerTests.moc"
