// The run protocol without a window: each fraction computed by the calculators' own operations,
// the running totals, the charge and its plan, the summary; the file (round trip, every kind
// of damage), the CSV's bytes, the autosave copy and its timing, and the table model.

#include "Numbers.h"
#include "Protocol.h"
#include "ProtocolAutosave.h"
#include "ProtocolCsv.h"
#include "ProtocolFile.h"
#include "ProtocolModel.h"
#include "RawSpiritCut.h"
#include "StillThermometer.h"
#include "TemperatureCorrection.h"
#include "TestSupport.h"

#include <QLockFile>
#include <QSignalSpy>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a fraction row from the texts a file or the table would hold. The defaults are spirit at
// 20 °C, no thermometers, and a body fraction at 10:00, so most rows need only volume and
// strength. ValidFile's damage rows search the written JSON for the body kind and the time, so
// changing these defaults changes the bytes those rows replace.
FractionFields Fraction(const char* volume, const char* strength, const char* spirit = "20", const char* pot = "",
                        const char* head = "", const char* kind = "Тело", const char* time = "10:00")
{
    FractionFields row;
    row.time = QString::fromUtf8(time);
    row.kind = QString::fromUtf8(kind);
    row.volume = QString::fromUtf8(volume);
    row.strength = QString::fromUtf8(strength);
    row.spiritTemperature = QString::fromUtf8(spirit);
    row.potTemperature = QString::fromUtf8(pot);
    row.headTemperature = QString::fromUtf8(head);
    return row;
}

// Leaves pressure and the heads and intermediate shares at RunFields' defaults. The tests expect
// those defaults to act as 760 mmHg, 10 % and 5 %: a pot at 92 °C reads 11.1 as at 760, the plan
// for 12 l is 1200 and 600 ml, and the damage rows search for "pressure": "760".
RunFields Charge(const char* volume, const char* strength)
{
    RunFields run;
    run.date = QStringLiteral("2025-06-01");
    run.material = QStringLiteral("Брага");
    run.chargeVolume = QString::fromUtf8(volume);
    run.chargeStrength = QString::fromUtf8(strength);
    return run;
}

// A computed cell as the table shows it: its text, or "[why it is empty]".
QString Shown(const Computed& computed) { return computed.known ? computed.text() : QLatin1Char('[') + computed.reason + QLatin1Char(']'); }

// Reads each requested column of one row through ComputedCell, so a test names columns as the
// table does and does not reach into FractionResults fields.
QStringList ShownColumns(const Protocol& protocol, int row, const QList<int>& columns)
{
    QStringList shown;
    for (int column : columns)
        shown.append(Shown(ComputedCell(protocol.results(row), column)));
    return shown;
}

// Gives one line per summary row (name, volume, alcohol and share joined by " | "), then the
// notes, so a whole summary compares as one list.
QStringList SummaryLines(const Protocol& protocol)
{
    QStringList lines;
    for (const SummaryRow& row : protocol.summary().rows)
        lines.append(QStringList{row.name, row.volume, row.alcohol, row.share}.join(QStringLiteral(" | ")));
    return lines + protocol.summary().notes;
}

// A calculator's result text without its unit.
QString Number(const QString& text) { return text.section(QLatin1Char(' '), 0, 0); }

// Holds only the run and its rows, with no document path or written time, which are what an
// autosave copy adds.
ProtocolContents Contents(const RunFields& run, const QList<FractionFields>& rows)
{
    ProtocolContents contents;
    contents.run = run;
    contents.fractions = rows;
    return contents;
}

// A valid protocol's bytes, to be damaged.
QByteArray ValidFile()
{
    // Holds two body fractions, the second 1000 ml of 50 read at 10 °C. damaged_data edits these
    // exact texts ("volume": "1000", and a record that opens with time, kind and volume).
    // outOfRangeValuesOpen edits "strength": "80". Those rows therefore depend on the key order
    // and spacing ProtocolJson writes.
    return ProtocolJson(Contents(Charge("30", "40"), {Fraction("250", "80", "25"), Fraction("1000", "50", "10")}));
}

} // namespace

class ProtocolTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts use a point as the decimal separator. With it, display texts read
        // 78.5 and the model refuses "1,5", while the CSV below still writes commas.
        UseRussianLocale();
        SetDecimalSeparator(QLatin1Char('.'));
    }

    // One fraction at 760 mmHg unless a row says otherwise: strength and volume at 20 °C,
    // absolute alcohol, the strength boiling in the pot and the vapour's at the head.
    void fraction_data()
    {
        QTest::addColumn<FractionFields>("row");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QStringList>("shown");
        // Each row lists the five computed columns in table order: strength at 20, volume at 20,
        // alcohol, pot strength, vapour strength. An empty computed cell appears as its reason in
        // brackets.
        const auto row = [](const char* name, FractionFields fields, const char* pressure, QStringList shown) {
            QTest::newRow(name) << fields << QString::fromUtf8(pressure) << shown;
        };
        // Hand-checked: the international tables give 53.7 for 50 read at 10 °C; the boiling
        // strengths are the still thermometer's examples.
        row("250 ml of 80 read at 25 °C", Fraction("250", "80", "25", "92", "85"), "760",
            {"78.5", "248.8", "195.2", "11.1", "77.3"});
        row("50 at 10 °C", Fraction("1000", "50", "10", "78.5", "78.5"), "760", {"53.7", "1008.3", "541.1", "91.1", "92.9"});
        // At 20 °C the reading stands, so 1000 ml of 40 is 400 ml of alcohol. The thermometer
        // columns fail on their own, without touching the strength columns.
        row("as read at 20 °C", Fraction("1000", "40", "20"), "760",
            {"40", "1000", "400", "[Не введена температура в кубе]", "[Не введена температура пара]"});
        row("740 mmHg", Fraction("100", "96", "30", "98", "98"), "740", {"93.8", "98.9", "92.8", "1.3", "14.3"});
        // Volume feeds only the volume and alcohol columns, so strength at 20 is still computed
        // without it.
        row("no volume: the strength still corrects", Fraction("", "96", "30"), "760",
            {"93.8", "[Не введён объём]", "[Не введён объём]", "[Не введена температура в кубе]",
             "[Не введена температура пара]"});
        // A reading of 0 at 20 °C is accepted, while 0.0 at 21 °C below is refused. The bound
        // therefore lies on the temperature-corrected scale, not at zero itself.
        row("a reading of 0 at 20 °C is water", Fraction("500", "0", "20"), "760", {"0", "500", "0", "[Не введена температура в кубе]", "[Не введена температура пара]"});
        // The pot column reads only pot temperature and pressure, so 11.1 appears with no
        // strength.
        row("no strength", Fraction("250", "", "20", "92"), "760",
            {"[Не введена крепость]", "[Не введена крепость]", "[Не введена крепость]", "11.1",
             "[Не введена температура пара]"});
        row("no temperature of the spirit", Fraction("250", "80", ""), "760",
            {"[Не введена температура спирта]", "[Не введена температура спирта]", "[Не введена температура спирта]",
             "[Не введена температура в кубе]", "[Не введена температура пара]"});
        // A strength of 100.1 is refused, while the head thermometer alone still gives 77.3.
        row("strength above 100", Fraction("250", "100.1", "20", "", "85"), "760",
            {"[Крепость вне 0…100 % об.]", "[Крепость вне 0…100 % об.]", "[Крепость вне 0…100 % об.]",
             "[Не введена температура в кубе]", "77.3"});
        // 41 °C is one degree past the formula's upper limit of +40 °C.
        row("spirit warmer than the formula", Fraction("250", "80", "41"), "760",
            {"[Температура спирта вне −20…+40 °C]", "[Температура спирта вне −20…+40 °C]",
             "[Температура спирта вне −20…+40 °C]", "[Не введена температура в кубе]", "[Не введена температура пара]"});
        row("reading past water", Fraction("250", "0.0", "21"), "760",
            {"[При 21 °C такое показание значит жидкость тяжелее воды или легче спирта]",
             "[При 21 °C такое показание значит жидкость тяжелее воды или легче спирта]",
             "[При 21 °C такое показание значит жидкость тяжелее воды или легче спирта]",
             "[Не введена температура в кубе]", "[Не введена температура пара]"});
        // A negative volume fails only the volume and alcohol columns; strength stays 40.
        row("negative volume", Fraction("-5", "40", "20"), "760",
            {"40", "[Объём меньше нуля]", "[Объём меньше нуля]", "[Не введена температура в кубе]",
             "[Не введена температура пара]"});
        // Both volume and strength are bad here, and the three strength-derived columns name the
        // strength's text, not the volume's.
        row("texts of a file that are no numbers", Fraction("abc", "1.2.3", "20", "x"), "760",
            {"[«1.2.3» — не число]", "[«1.2.3» — не число]", "[«1.2.3» — не число]", "[«x» — не число]",
             "[Не введена температура пара]"});
        // 1e400 overflows a double while parsing and gets a reason of its own, distinct from a
        // text that is no number.
        row("beyond a double", Fraction("1e400", "40", "20"), "760",
            {"40", "[«1e400» — слишком большое число]", "[«1e400» — слишком большое число]",
             "[Не введена температура в кубе]", "[Не введена температура пара]"});
        // 1e308 parses, but the computation fails, and the reason carries the calculation error's
        // own message after its prefix.
        row("beyond rounding", Fraction("1e308", "40", "20"), "760",
            {"40", "[Ошибка вычисления: Invalid floating point operation]",
             "[Ошибка вычисления: Invalid floating point operation]", "[Не введена температура в кубе]",
             "[Не введена температура пара]"});
        // 99.3 °C is out of range at 740 mmHg, yet the head at 98 °C still gives 14.3, so each
        // thermometer is checked on its own.
        row("pot hotter than water boils", Fraction("250", "40", "20", "99.3", "98"), "740",
            {"40", "250", "100",
             "[При 740 мм рт. ст. смесь воды и спирта не кипит при 99.3 °C: это выше кипения воды или ниже азеотропа]",
             "14.3"});
        row("head below the azeotrope", Fraction("250", "40", "20", "92", "77.5"), "760",
            {"40", "250", "100", "11.1",
             "[При 760 мм рт. ст. смесь воды и спирта не кипит при 77.5 °C: это выше кипения воды или ниже азеотропа]"});
        // A pressure outside 500…800 fails both thermometer columns and leaves the three strength
        // columns as they are.
        row("pressure out of range", Fraction("250", "40", "20", "92", "85"), "450",
            {"40", "250", "100", "[Давление вне 500…800 мм рт. ст.]", "[Давление вне 500…800 мм рт. ст.]"});
        row("no pressure", Fraction("250", "40", "20", "92", "85"), "",
            {"40", "250", "100", "[Не введено давление]", "[Не введено давление]"});
    }
    void fraction()
    {
        QFETCH(FractionFields, row);
        QFETCH(QString, pressure);
        QFETCH(QStringList, shown);
        // Only pressure is set, because it is the one run field these five columns read.
        RunFields run;
        run.pressure = pressure;
        Protocol protocol;
        protocol.reset(run, {row});
        QCOMPARE(ShownColumns(protocol, 0,
                              {StrengthAt20Column, VolumeAt20Column, AlcoholColumn, PotStrengthColumn, VapourStrengthColumn}),
                 shown);
    }

    // The journal computes through the calculators' own operations: every reading the
    // temperature-correction window answers comes out as it shows it, and every thermometer
    // reading as the boiling-point window shows it.
    void sameAsTheCalculators()
    {
        QList<FractionFields> rows;
        // 7 readings × 5 temperatures × 4 pot temperatures give 140 rows. They reach both ends of
        // the −20…+40 °C range and include pot temperatures that may fall outside the boiling
        // range at 745.5 mmHg. Pot and head get the same value, so both columns are checked
        // against one thermometer call.
        for (const char* reading : {"0.5", "12.3", "40", "65.5", "80", "96.4", "100"})
            for (const char* celsius : {"-20", "0", "12.5", "25", "40"})
                for (const char* pot : {"78.2", "85", "92", "99.9"})
                    rows.append(Fraction("250", reading, celsius, pot, pot));
        Protocol protocol;
        RunFields run;
        run.pressure = QStringLiteral("745.5");
        protocol.reset(run, rows);
        int corrected = 0;
        for (int row = 0; row < protocol.rowCount(); ++row) {
            const FractionFields& entry = protocol.entry(row);
            const FractionResults& results = protocol.results(row);
            const Outcome form7 = CalculateTemperatureCorrection(entry.strength, entry.spiritTemperature, entry.volume);
            // A result is known exactly when the calculator gave no warning, so the journal
            // refuses the same inputs the window refuses.
            QCOMPARE(results.strengthAt20.known, !form7.warning.has_value());
            if (results.strengthAt20.known) {
                ++corrected;
                // Number strips the unit from each calculator text so it compares with the
                // journal's bare number.
                QCOMPARE(results.strengthAt20.text(), Number(form7.textOf(QStringLiteral("Label11"))));
                QCOMPARE(results.volumeAt20.text(), Number(form7.textOf(QStringLiteral("Label12"))));
                QCOMPARE(results.alcohol.text(), Number(form7.textOf(QStringLiteral("Label13"))));
            }
            // The thermometer calculation takes only the run's pressure and the pot temperature.
            const Outcome form8 = CalculateBoilingStrength(run.pressure, entry.potTemperature);
            QCOMPARE(results.potStrength.known, !form8.warning.has_value());
            if (results.potStrength.known) {
                QCOMPARE(results.potStrength.text(), Number(form8.textOf(QStringLiteral("Label7"))));
                QCOMPARE(results.vapourStrength.text(), Number(form8.textOf(QStringLiteral("Label9"))));
            }
        }
        // Requires that more than half the rows were corrected. Without this, a grid where nearly
        // everything is refused would pass while comparing almost no values.
        QVERIFY(corrected > rows.size() / 2);
        // The reading a distiller takes most: 250 ml at 80 % read at 25 °C.
        const Outcome form7 = CalculateTemperatureCorrection(QStringLiteral("80"), QStringLiteral("25"), QStringLiteral("250"));
        // Pins the calculator's own output, so a change in the calculator shows up here and not
        // only as a mismatch in the loop above.
        QCOMPARE(deliveriesOf(form7), QStringList({"Label11=78.5 % об.", "Label12=248.8 мл.", "Label13=195.2 мл."}));
    }

    // The charge and the plan, as the main window's cut calculator computes them, with the
    // run's own shares of heads and intermediate.
    void charge_data()
    {
        QTest::addColumn<QStringList>("fields"); // volume, strength, heads %, intermediate %
        QTest::addColumn<QString>("alcohol");
        QTest::addColumn<QString>("plan");
        // 30 l × 40 % = 12 l of alcohol. Heads at 10 % of 12 l are 1200 ml, and intermediate at 5
        // % is 600 ml.
        QTest::newRow("30 l of 40 %") << QStringList{"30", "40", "10", "5"} << "Абс. спирта в загрузке: 12 лит."
                                      << "План: головы 1200 мл, промежуточная 600 мл абс. спирта";
        // 12.5 × 0.455 = 5.6875 l. 10 % of that is 568.75 ml and 5 % is 284.375 ml, shown without
        // rounding.
        QTest::newRow("the main window's 12.5 l of 45.5 %")
            << QStringList{"12.5", "45.5", "10", "5"} << "Абс. спирта в загрузке: 5.6875 лит."
            << "План: головы 568.75 мл, промежуточная 284.375 мл абс. спирта";
        // Shares of 8 % and 4.5 % of 12 l give 960 and 540 ml.
        QTest::newRow("the run's own shares") << QStringList{"30", "40", "8", "4.5"} << "Абс. спирта в загрузке: 12 лит."
                                              << "План: головы 960 мл, промежуточная 540 мл абс. спирта";
        // With no alcohol in the charge, the plan is a dash as well.
        QTest::newRow("no charge") << QStringList{"", "40", "10", "5"} << "Абс. спирта в загрузке: — лит." << "План: —";
        QTest::newRow("strength above 100") << QStringList{"30", "101", "10", "5"} << "Абс. спирта в загрузке: — лит."
                                            << "План: —";
        // A missing share blanks only the plan; the charge's 12 l of alcohol still shows.
        QTest::newRow("no share of heads: the charge stands")
            << QStringList{"30", "40", "", "5"} << "Абс. спирта в загрузке: 12 лит." << "План: —";
        // 60 + 50 exceeds 100 %, so only the plan goes, and the alcohol still shows.
        QTest::newRow("shares over 100 %") << QStringList{"30", "40", "60", "50"} << "Абс. спирта в загрузке: 12 лит."
                                           << "План: —";
    }
    void charge()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, alcohol);
        QFETCH(QString, plan);
        RunFields run = Charge(qPrintable(fields[0]), qPrintable(fields[1]));
        run.headsPercent = fields[2];
        run.intermediatePercent = fields[3];
        Protocol protocol;
        // No fractions are needed, because the charge reads only run fields.
        protocol.reset(run, {});
        QCOMPARE(protocol.charge().alcoholText, alcohol);
        QCOMPARE(protocol.charge().planText, plan);
        // CalculateRawSpiritCut takes only volume and strength. The comparison is therefore made
        // only for rows using the 10 % and 5 % shares and having a known alcohol.
        if (fields[2] == QLatin1String("10") && fields[3] == QLatin1String("5") && protocol.charge().alcohol.known) {
            const Outcome main = CalculateRawSpiritCut(fields[0], fields[1]);
            QCOMPARE(protocol.charge().alcohol.text(), Number(main.textOf(QStringLiteral("Label3"))));
            QCOMPARE(protocol.charge().heads.text(), Number(main.textOf(QStringLiteral("Label4"))));
            QCOMPARE(protocol.charge().intermediate.text(), Number(main.textOf(QStringLiteral("Label37"))));
        }
    }

    void chargeReasons()
    {
        Protocol protocol;
        RunFields run = Charge("30", "40");
        run.headsPercent = QStringLiteral("60");
        run.intermediatePercent = QStringLiteral("50");
        protocol.reset(run, {});
        // With the shares too large, only the plan's parts carry a reason.
        QCOMPARE(protocol.charge().heads.reason, QStringLiteral("Головы и промежуточная вместе больше 100 %"));
        protocol.setRunText(RunField::ChargeStrength, QStringLiteral("101"));
        // setRunText recomputes the charge in place, without a reset.
        QCOMPARE(protocol.charge().alcohol.reason, QStringLiteral("Крепость загрузки вне 0…100 % об."));
        protocol.setRunText(RunField::ChargeVolume, QString());
        // Volume and strength are now both bad, and the reason names the missing volume.
        QCOMPARE(protocol.charge().alcohol.reason, QStringLiteral("Не введён объём загрузки"));
    }

    // The running totals, the share of the charge, the summary by kind and the cuts against
    // the plan. Sums are of the unrounded values: 195.2 + 541.1 shows as 736.4.
    void totalsAndSummary()
    {
        Protocol protocol;
        // The row numbered 4 has no volume, so its alcohol is unknown.
        protocol.reset(Charge("30", "40"), {Fraction("250", "80", "25", "", "", "Головы"),
                                            Fraction("1000", "50", "10", "", "", "Подголовники"),
                                            Fraction("500", "96", "30", "", "", "Тело"),
                                            Fraction("", "96", "30", "", "", "Тело"),
                                            Fraction("2000", "20", "20", "", "", "Хвосты")});
        const QList<int> totals{AlcoholColumn, TotalAlcoholColumn, TakenShareColumn};
        // The share is the running total over the charge's 12000 ml: 195.2 gives 1.6 %, 736.4
        // gives 6.1 %, 1200.3 gives 10 %.
        QCOMPARE(ShownColumns(protocol, 0, totals), QStringList({"195.2", "195.2", "1.6"}));
        QCOMPARE(ShownColumns(protocol, 1, totals), QStringList({"541.1", "736.4", "6.1"}));
        // The rounded alcohols 195.2 + 541.1 + 463.9 sum to 1200.2, but the unrounded sum shows as
        // 1200.3.
        QCOMPARE(ShownColumns(protocol, 2, totals), QStringList({"463.9", "1200.3", "10"}));
        // A fraction whose alcohol is unknown stops the running totals from there on.
        QCOMPARE(ShownColumns(protocol, 3, totals),
                 QStringList({"[Не введён объём]", "[Не посчитан абс. спирт фракции № 4]", "[Не посчитан абс. спирт фракции № 4]"}));
        // Row 5 still gets its own 400 ml (2000 ml × 20 %), but no running total.
        QCOMPARE(ShownColumns(protocol, 4, totals),
                 QStringList({"400", "[Не посчитан абс. спирт фракции № 4]", "[Не посчитан абс. спирт фракции № 4]"}));
        // The summary skips № 4 instead of stopping, giving 3750 ml and 1600.3 ml taken. What is
        // left is 30000 − 3750 = 26250 ml and 12000 − 1600.3 = 10399.7 ml, or 86.7 %. Heads are
        // 195.2 of 1200 planned, 16.3 %. The fraction measured against the intermediate plan is
        // 541.1 of 600, 90.2 %.
        QCOMPARE(SummaryLines(protocol),
                 QStringList({"Головы | 250 | 195.2 | 1.6", "Подголовники | 1000 | 541.1 | 4.5", "Тело | 500 | 463.9 | 3.9",
                              "Хвосты | 2000 | 400 | 3.3", "Всего отобрано | 3750 | 1600.3 | 13.3",
                              "Осталось в кубе/потери | 26250 | 10399.7 | 86.7",
                              "Головы: отобрано 195.2 мл абс. спирта, по плану голов 1200 мл (16.3 % плана)",
                              "Подголовники: отобрано 541.1 мл абс. спирта, по плану промежуточной 600 мл (90.2 % плана)",
                              "Без абс. спирта (нет данных), не учтены в суммах: № 4"}));

        // Its volume typed, the totals run on; a new charge changes every share.
        QCOMPARE(protocol.setEntryText(3, VolumeColumn, QStringLiteral("100")), 3);
        // setEntryText returned the edited row, the first whose totals change. 100 ml of 96 at 30
        // °C adds 92.8 ml: 1600.3 + 92.8 = 1693.1, which is 14.1 % of 12 l.
        QCOMPARE(ShownColumns(protocol, 4, totals), QStringList({"400", "1693.1", "14.1"}));
        // A charge edit returns 0 because every row's share depends on the charge. At 20 % the
        // charge holds 6 l, and 1693.1 / 6000 gives 28.2 %.
        QCOMPARE(protocol.setRunText(RunField::ChargeStrength, QStringLiteral("20")), 0);
        QCOMPARE(ShownColumns(protocol, 4, totals), QStringList({"400", "1693.1", "28.2"}));
        // A thermometer touches neither totals nor summary.
        QCOMPARE(protocol.setEntryText(0, PotTemperatureColumn, QStringLiteral("92")), protocol.rowCount());
        QCOMPARE(Shown(protocol.results(0).potStrength), QStringLiteral("11.1"));
        // Returning rowCount means no row's totals were recomputed; pressure moves only the
        // thermometer columns. At 740 mmHg the same 92 °C reads 9.8.
        QCOMPARE(protocol.setRunText(RunField::Pressure, QStringLiteral("740")), protocol.rowCount());
        QCOMPARE(Shown(protocol.results(0).potStrength), QStringLiteral("9.8"));
        // Removing and inserting rows totals again from there.
        QCOMPARE(protocol.removeRows(1, 2), 1);
        // With rows 1 and 2 gone, the total is 195.2 + 92.8 + 400 = 688 ml, which is 11.5 % of the
        // 6 l charge.
        QCOMPARE(ShownColumns(protocol, 2, totals), QStringList({"400", "688", "11.5"}));
        // The returned row is the insert position, since every later total shifts.
        QCOMPARE(protocol.insertRows(0, {Fraction("100", "40", "20")}), 0);
        // 100 ml of 40 at 20 °C adds 40 ml, giving 728 ml and 12.1 %.
        QCOMPARE(ShownColumns(protocol, 3, totals), QStringList({"400", "728", "12.1"}));
        // The last summary row is what is left in the pot: 6000 − 728 = 5272 ml.
        QCOMPARE(protocol.summary().rows.last().alcohol, QStringLiteral("5272"));
    }

    // Volumes that each fit a double and together do not: the sums say nothing, never a wrong
    // number.
    void sumsBeyondADouble()
    {
        Protocol protocol;
        // Each 1e308 fits a double, but their sum does not.
        protocol.reset(Charge("30", "40"), {Fraction("1e308", "0", "20"), Fraction("1e308", "0", "20")});
        const SummaryRow& body = protocol.summary().rows[2];
        // At 0 % each fraction's alcohol is known and zero, so only the volume sum overflows and
        // shows a dash. Index 2 is the body row even though no heads or intermediate fractions
        // exist, so the summary keeps its kind rows in a fixed order.
        QCOMPARE(QStringList({body.name, body.volume, body.alcohol, body.share}), QStringList({"Тело", "—", "0", "0"})); // no alcohol at 0 %
        // Rows 4 and 5 (all taken, and left in the pot) both derive from the overflowing volume
        // sum.
        QCOMPARE(protocol.summary().rows[4].volume, QStringLiteral("—"));
        QCOMPARE(protocol.summary().rows[5].volume, QStringLiteral("—"));
    }

    void newFraction()
    {
        Protocol protocol;
        // With no rows, a new fraction is heads, spirit at 20 °C, and the time passed in.
        QCOMPARE(protocol.newFraction(QStringLiteral("09:15")), Fraction("", "", "20", "", "", "Головы", "09:15"));
        protocol.insertRows(0, {Fraction("100", "80", "20", "", "", "Тело")});
        // With a body row present, the next fraction defaults to body.
        QCOMPARE(protocol.newFraction(QStringLiteral("11:40")).kind, QStringLiteral("Тело"));
    }

    void plot()
    {
        Protocol protocol;
        protocol.reset(Charge("30", "40"), {Fraction("250", "80", "25", "92", "85", "Головы"),
                                            Fraction("1000", "50", "20", "", "86", "Тело"),
                                            Fraction("500", "", "20", "95", "90", "Тело"),
                                            Fraction("abc", "40", "20", "96", "91", "Хвосты")});
        const ProtocolPlot plot = protocol.plot();
        // 250 + 1000 + 500; the "abc" volume adds nothing.
        QCOMPARE(plot.totalVolume, 1750.0);
        const double first = protocol.results(0).strengthAt20.value; // 78.487…, shown as 78.5
        // Strength is a step line over cumulative volume, and each known strength spans its
        // fraction's start to its end. The third row has no strength, so the line breaks into a
        // second series. The fourth row's volume is unknown, so its step sits at 1750 with no
        // width.
        QCOMPARE(plot.strength, (QList<QList<QPointF>>{{{0, first}, {250, first}, {250, 50}, {1250, 50}}, {{1750, 40}, {1750, 40}}}));
        // Thermometer points sit at each fraction's end volume. The second row has no pot
        // temperature, which splits the series.
        QCOMPARE(plot.potTemperature, (QList<QList<QPointF>>{{{250, 92}}, {{1750, 95}, {1750, 96}}}));
        // All four head readings are present, so the series is one unbroken line.
        QCOMPARE(plot.headTemperature, (QList<QList<QPointF>>{{{250, 85}, {1250, 86}, {1750, 90}, {1750, 91}}}));
        QCOMPARE(plot.bands.size(), 3);
        // Three bands: heads, the two adjacent body rows merged into one band from 250 to 1750 ml,
        // and tails.
        QCOMPARE((std::tuple(plot.bands[1].from, plot.bands[1].to, plot.bands[1].kind)), (std::tuple(250.0, 1750.0, 2)));
    }

    // Save, open, save: the same bytes; what reads back is what was written, whatever the texts.
    void roundTrip()
    {
        RunFields run = Charge("30.0", "40");
        // The notes hold a newline, quotes, a backslash, a tab, a control character, half a
        // surrogate pair and an emoji: texts the writer must escape or pass through and the reader
        // must return unchanged.
        run.notes = QStringLiteral("Первая строка\nвторая: \"кавычки\", \\ обратная черта,\tтаб, \x01 и ") +
                    QChar(0xD83D) + QStringLiteral(" (половина пары) и 🍇");
        run.material = QStringLiteral("Свой вариант");
        QList<FractionFields> rows{Fraction("250", "80", "25", "92", "85", "Головы", "09:05"),
                                   Fraction("1e3", ".5", "-3", "", "", "что-то своё", "")};
        // Three hundred more rows give the file some size.
        for (int i = 0; i < 300; ++i)
            rows.append(Fraction("100", "91.5", "18", "85.5", "78.9"));
        const ProtocolContents contents = Contents(run, rows);
        const QByteArray bytes = ProtocolJson(contents);
        // The file opens with its format tag and version 1.
        QVERIFY(bytes.startsWith("{\n  \"format\": \"ferlund-run\",\n  \"version\": 1,"));
        const ProtocolReading parsed = ParseProtocol(bytes);
        QVERIFY2(parsed.contents.has_value(), qPrintable(parsed.reason));
        QCOMPARE(*parsed.contents, contents);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run.ferlund-run"));
        // WriteWholeFile returns an empty optional on success and an error text otherwise.
        QVERIFY(!WriteWholeFile(path, bytes));
        const ProtocolReading opened = ReadProtocolFile(path);
        QVERIFY2(opened.contents.has_value(), qPrintable(opened.reason));
        QCOMPARE(ProtocolJson(*opened.contents), bytes);
        // After writing, only the target remains in the folder.
        QCOMPARE(entriesOf(dir.path()), QStringList({"run.ferlund-run"}));

        // Computed again on opening, to the same values.
        Protocol before, after;
        before.reset(contents.run, contents.fractions);
        after.reset(opened.contents->run, opened.contents->fractions);
        // Recomputing from the opened texts must give the same CSV and summary as the texts before
        // saving.
        QCOMPARE(ProtocolCsv(after), ProtocolCsv(before));
        QCOMPARE(SummaryLines(after), SummaryLines(before));

        // The autosave copy says whose it is and when it was written.
        ProtocolContents saved = contents;
        saved.document = path;
        // The written time keeps milliseconds, and the comparison below requires them to survive.
        saved.written = QDateTime(QDate(2025, 6, 1), QTime(21, 5, 7, 120));
        QCOMPARE(*ParseProtocol(ProtocolJson(saved)).contents, saved);
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray valid = ValidFile();
        // QByteArray::replace changes every occurrence, so each "from" text must occur in the
        // valid file exactly where the row means to damage it.
        const auto replaced = [&](const char* from, const char* to) {
            QByteArray bytes = valid;
            return bytes.replace(from, to);
        };
        // Empty input and whitespace-only input give the same reason.
        QTest::newRow("empty") << QByteArray() << "файл пуст";
        QTest::newRow("blanks only") << QByteArray(" \n\r\n") << "файл пуст";
        QTest::newRow("plain text") << QByteArray("Протокол: головы 200 мл\n") << "это не протокол перегонки";
        // The length is given explicitly because the image header bytes contain NULs.
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "это не протокол перегонки";
        // Valid JSON without the format tag is not a protocol.
        QTest::newRow("another JSON document") << QByteArray("{\"name\": \"x\"}") << "это не протокол перегонки";
        QTest::newRow("another format") << replaced("ferlund-run", "ferlund-mash") << "это не протокол перегонки";
        QTest::newRow("a JSON list") << QByteArray("[1, 2]") << "это не протокол перегонки";
        // The reason gives the byte count at which the data end, here half the file.
        QTest::newRow("truncated") << valid.left(valid.size() / 2)
                                   << QStringLiteral("файл обрезан: данные обрываются на %1-м байте").arg(valid.size() / 2);
        // Cutting just before the last brace leaves trailing whitespace, and the offset reported
        // is the length with that whitespace trimmed.
        QTest::newRow("cut before the last brace") << valid.left(valid.lastIndexOf('}'))
                                                   << QStringLiteral("файл обрезан: данные обрываются на %1-м байте")
                                                          .arg(valid.left(valid.lastIndexOf('}')).trimmed().size());
        // A newer version names both the file's number and the one this program reads.
        QTest::newRow("a later version") << replaced("\"version\": 1", "\"version\": 2")
                                         << "протокол записан более новой версией программы (версия формата 2, эта версия читает 1)";
        QTest::newRow("no version") << replaced("\"version\": 1,", "") << "файл повреждён (нет номера версии формата)";
        QTest::newRow("version as text") << replaced("\"version\": 1", "\"version\": \"1\"")
                                         << "файл повреждён (нет номера версии формата)";
        // The version must be a JSON integer of at least 1: missing, text, 1.5 and 0 all give the
        // same reason.
        QTest::newRow("version 1.5") << replaced("\"version\": 1", "\"version\": 1.5") << "файл повреждён (нет номера версии формата)";
        QTest::newRow("version 0") << replaced("\"version\": 1", "\"version\": 0") << "файл повреждён (нет номера версии формата)";
        QTest::newRow("no run") << replaced("\"run\"", "\"walk\"") << "файл повреждён (нет сведений о перегонке)";
        QTest::newRow("no fractions") << replaced("\"fractions\"", "\"rows\"") << "файл повреждён (нет списка фракций)";
        // Renaming the real list to "x" keeps the JSON valid while "fractions" becomes 5.
        QTest::newRow("fractions not a list") << replaced("\"fractions\": [", "\"fractions\": 5, \"x\": [")
                                              << "файл повреждён (нет списка фракций)";
        // The 7 goes before the second record, so the list is [record, 7, record] and the 7 is
        // element № 2, counting from 1 over every element.
        QTest::newRow("a fraction not a record") << replaced("{\"time\": \"10:00\", \"kind\": \"Тело\", \"volume\": \"1000\"",
                                                             "7, {\"time\": \"10:00\", \"kind\": \"Тело\", \"volume\": \"1000\"")
                                                 << "файл повреждён (фракция № 2 не запись)";
        // Numbers are stored as strings, so a JSON number is refused, naming the field and the
        // fraction.
        QTest::newRow("a number not as text") << replaced("\"volume\": \"1000\"", "\"volume\": 1000")
                                              << "файл повреждён (поле «volume» фракции № 2 не текст)";
        QTest::newRow("a run field not as text") << replaced("\"pressure\": \"760\"", "\"pressure\": null")
                                                 << "файл повреждён (поле «pressure» перегонки не текст)";
        // An "autosave" key that is not the expected record fails the whole file.
        QTest::newRow("autosave record damaged") << replaced("\"version\": 1,", "\"version\": 1, \"autosave\": 3,")
                                                 << "файл повреждён (сведения автосохранения)";
    }
    void damaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const ProtocolReading reading = ParseProtocol(bytes);
        QVERIFY(!reading.contents);
        QCOMPARE(reading.reason, reason);
    }

    // A damaged byte is named near where it is: the parser stops at it or just past it.
    void damagedWhere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("at"); // from 1
        const QByteArray valid = ValidFile();
        QByteArray garbled = valid;
        // indexOf points at the quote before run; stepping 5 bytes past it reaches the colon,
        // which becomes '#'.
        const qsizetype colon = valid.indexOf("\"run\":") + 5;
        garbled[colon] = '#';
        // Expected positions count from 1, hence the + 1.
        QTest::newRow("a byte damaged") << garbled << int(colon + 1);
        const qsizetype material = valid.indexOf("Брага");
        // The word is replaced by the same number of bytes that are not valid UTF-8, so the error
        // is expected at its first byte.
        QTest::newRow("not UTF-8") << QByteArray(valid).replace("Брага", "\xC1\xF0\xE0\xE3\xE0") << int(material + 1);
    }
    void damagedWhere()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, at);
        const QString reason = ParseProtocol(bytes).reason;
        static const QRegularExpression pattern(QStringLiteral("^файл повреждён \\(ошибка в данных около (\\d+)-го байта\\)$"));
        const QRegularExpressionMatch match = pattern.match(reason);
        QVERIFY2(match.hasMatch(), qPrintable(reason));
        // The reported position may fall up to 2 bytes from the damaged one.
        QVERIFY2(std::abs(match.captured(1).toInt() - at) <= 2, qPrintable(reason));
    }

    // What a file on disk can be besides a protocol.
    void damagedFiles()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.ferlund-run"));
        QCOMPARE(ReadProtocolFile(missing).reason, QStringLiteral("файла «%1» нет").arg(missing));
        QCOMPARE(ReadProtocolFile(dir.path()).reason, QStringLiteral("«%1» — папка, а не файл").arg(dir.path()));

        const QString fifo = dir.filePath(QStringLiteral("pipe.ferlund-run"));
        // A named pipe must be refused by its type. Opening one for reading would wait for a
        // writer.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(ReadProtocolFile(fifo).reason, QStringLiteral("«%1» — не обычный файл").arg(fifo));

        // A valid protocol padded with blanks past the limit: refused by its size alone.
        const QString large = dir.filePath(QStringLiteral("large.ferlund-run"));
        // Padding with kLargestProtocol blanks pushes the size past the limit while the JSON stays
        // valid.
        writeBytes(large, ValidFile() + QByteArray(kLargestProtocol, ' '));
        QCOMPARE(ReadProtocolFile(large).reason, QStringLiteral("файл больше 20 МБ"));
        const QString limit = dir.filePath(QStringLiteral("limit.ferlund-run"));
        const QByteArray valid = ValidFile();
        // A file of exactly kLargestProtocol bytes still opens, so the limit includes its own
        // value.
        writeBytes(limit, valid + QByteArray(kLargestProtocol - valid.size(), ' '));
        QVERIFY(ReadProtocolFile(limit).contents.has_value());

        const QString closed = dir.filePath(QStringLiteral("closed.ferlund-run"));
        writeBytes(closed, ValidFile());
        // Clears every permission bit.
        QFile::setPermissions(closed, QFileDevice::Permissions());
        // root reads regardless of permission bits, so the expected reason depends on the
        // effective user.
        if (::geteuid() == 0)
            QCOMPARE(ReadProtocolFile(closed).reason, QString()); // root reads it all the same
        else
            QCOMPARE(ReadProtocolFile(closed).reason, QStringLiteral("нет прав на чтение файла"));
        QCOMPARE(OpenFailure(QStringLiteral("файл пуст")), QStringLiteral("Не удалось открыть протокол: файл пуст"));
    }

    // A value out of range or no number in a file opens, with its cells empty and the reason.
    void outOfRangeValuesOpen()
    {
        QByteArray bytes = ValidFile();
        // Both values stay JSON strings, so the file opens; the range and number checks happen
        // only when computing.
        bytes.replace("\"strength\": \"80\"", "\"strength\": \"150\"").replace("\"volume\": \"1000\"", "\"volume\": \"много\"");
        const ProtocolReading reading = ParseProtocol(bytes);
        QVERIFY(reading.contents);
        Protocol protocol;
        protocol.reset(reading.contents->run, reading.contents->fractions);
        // The text is kept exactly as the file had it.
        QCOMPARE(protocol.entry(0).strength, QStringLiteral("150"));
        QCOMPARE(Shown(protocol.results(0).strengthAt20), QStringLiteral("[Крепость вне 0…100 % об.]"));
        QCOMPARE(Shown(protocol.results(1).alcohol), QStringLiteral("[«много» — не число]"));
    }

    // A folder that cannot be written: the reason, the old file as it was, nothing left behind.
    void writeRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run.ferlund-run"));
        // Writes an old version first, to check it survives a refused write.
        QVERIFY(!WriteWholeFile(path, "old"));
        // Where permission bits do not bind, refuseChanges reports failure and the test is
        // skipped.
        if (!refuseChanges(dir.path()))
            QSKIP("this directory cannot be made to refuse changes here");
        const std::optional<QString> refused = WriteWholeFile(path, ValidFile());
        // Permissions are restored before any comparison can return, so the temporary folder can
        // still be removed.
        allowChanges(dir.path());
        QCOMPARE(refused.value_or(QString()), QStringLiteral("нет прав на запись в папку «%1»").arg(dir.path()));
        QCOMPARE(readBytes(path), QByteArray("old"));
        // No temporary file is left behind.
        QCOMPARE(entriesOf(dir.path()), QStringList({"run.ferlund-run"}));

        const QString nowhere = dir.filePath(QStringLiteral("gone/run.ferlund-run"));
        // A missing parent folder is named in the reason.
        QCOMPARE(WriteWholeFile(nowhere, "x").value_or(QString()),
                 QStringLiteral("папки «%1» нет").arg(dir.filePath(QStringLiteral("gone"))));
    }

    void csv()
    {
        Protocol protocol;
        RunFields run = Charge("30", "40");
        // The second row's kind starts with '=' and contains a semicolon and quotes. Its strength
        // is empty.
        protocol.reset(run, {Fraction("250", "80", "25", "92", "85", "Головы", "09:05"),
                             Fraction("1000.5", "", "20", "", "", "=1+2; \"да\"", "9:30")});
        // Expect a three-byte prefix, semicolon separators, CRLF line ends and decimal commas
        // despite the point used elsewhere. The '=' kind gains a leading apostrophe and is quoted
        // with doubled inner quotes. Empty computed cells are blank, not reasons.
        const QByteArray expected =
            "\xEF\xBB\xBF"
            "№;Время;Фракция;Объём, мл;Крепость, % об.;t спирта, °C;t в кубе, °C;t пара, °C;Крепость при 20 °C;"
            "Объём при 20 °C, мл;Абс. спирт, мл;Всего абс. спирта, мл;Отобрано, %;Крепость в кубе;Крепость пара\r\n"
            "1;09:05;Головы;250;80;25;92;85;78,5;248,8;195,2;195,2;1,6;11,1;77,3\r\n"
            "2;9:30;\"'=1+2; \"\"да\"\"\";1000,5;;20;;;;;;;;;\r\n";
        QCOMPARE(ProtocolCsv(protocol), expected);
    }

    void autosaveDirectory_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("directory");
        const QString home = QDir::homePath();
        // An absolute XDG_STATE_HOME is used, with the program's folder appended.
        QTest::newRow("set") << QByteArray("/srv/state") << "/srv/state/ferlund";
        QTest::newRow("unset") << QByteArray() << home + "/.local/state/ferlund";
        // A relative value is ignored, as though unset, and the home fallback applies.
        QTest::newRow("relative") << QByteArray("state") << home + "/.local/state/ferlund";
    }
    void autosaveDirectory()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, directory);
        // Keeps the variable's value to put back right after the call, before any comparison can
        // return.
        const QByteArray kept = qgetenv("XDG_STATE_HOME");
        if (state.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", state);
        const QString found = AutosaveDirectory();
        qputenv("XDG_STATE_HOME", kept);
        QCOMPARE(found, directory);
    }

    // A window's copy is its own while it lives; one nobody holds is offered, the newest first,
    // and goes when discarded.
    void autosaveFiles()
    {
        QTemporaryDir dir;
        // The nested path does not exist yet; the first write creates it.
        const QString directory = dir.filePath(QStringLiteral("state/ferlund"));
        AutosaveFile live(directory);
        // There is no file until the first write.
        QVERIFY(!live.exists());
        QVERIFY(!live.write(ProtocolJson(Contents(Charge("1", "2"), {}))));
        QVERIFY(live.exists());
        const QFileDevice::Permissions userAlone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                   QFileDevice::WriteUser | QFileDevice::ExeUser;
        // The mask keeps the permission nibbles; a created folder must grant only the owner.
        QCOMPARE(QFileInfo(directory).permissions() & 0x7777, userAlone);
        // A folder already there, made as folders usually are (0755), becomes the user's alone too.
        const QString made = dir.filePath(QStringLiteral("made/ferlund"));
        QVERIFY(QDir().mkpath(made));
        // These bits give the usual 0755.
        QVERIFY(QFile::setPermissions(made, userAlone | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));
        AutosaveFile kept(made);
        QVERIFY(!kept.write(ProtocolJson(Contents(Charge("1", "2"), {}))));
        // Writing into an existing open folder tightens it to the owner alone.
        QCOMPARE(QFileInfo(made).permissions() & 0x7777, userAlone);
        kept.remove();
        // live's own copy is held by live, so it is not counted as an orphan.
        QVERIFY(FindOrphanAutosaves(directory).empty());

        // Left by programs that ended without closing: one without a lock, one whose lock names a
        // process that is gone.
        ProtocolContents older = Contents(Charge("10", "40"), {});
        older.written = QDateTime(QDate(2025, 5, 1), QTime(8, 30));
        ProtocolContents newer = Contents(Charge("20", "40"), {});
        newer.written = QDateTime(QDate(2025, 5, 2), QTime(21, 15));
        // This copy has no lock file at all.
        writeBytes(directory + "/1-1.autosave.ferlund-run", ProtocolJson(older));
        writeBytes(directory + "/2-2.autosave.ferlund-run", ProtocolJson(newer));
        // The lock holds a process id, a name and this host, so the id is what decides whether the
        // copy is still held.
        writeBytes(directory + "/2-2.autosave.ferlund-run.lock", "4194303\nFerlund\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        // Files without the autosave naming are ignored.
        writeBytes(directory + "/notes.txt", "not a copy");
        auto orphans = FindOrphanAutosaves(directory);
        QCOMPARE(orphans.size(), size_t(2));
        // Orphans are sorted newest first.
        QCOMPARE(orphans[0]->written(), newer.written);
        QCOMPARE(orphans[0]->read().contents->run.chargeVolume, QStringLiteral("20"));
        // The question shows the written time as day.month.year hours:minutes.
        QCOMPARE(RestoreQuestion(orphans[0]->written()), QStringLiteral("Найден несохранённый протокол от 02.05.2025 21:15. Восстановить?"));
        // While they are held here, another look finds none.
        QVERIFY(FindOrphanAutosaves(directory).empty());
        // discard deletes the newer copy. Clearing the list then releases the older one, which the
        // next look finds again.
        orphans[0]->discard();
        orphans.clear();
        QCOMPARE(FindOrphanAutosaves(directory).size(), size_t(1));

        live.remove();
        QVERIFY(!live.exists());
        // Removing deletes the lock file along with the copy.
        QVERIFY(!QFileInfo::exists(live.path() + ".lock"));
    }

    // Written after a change with no save asked for, even while changes go on without a pause
    // (a saver that waited for a pause would wait for ever here); removed when nothing is
    // unsaved; a failure reported once.
    void autosaver()
    {
        QVERIFY(Autosaver::kDelayMs <= 2000); // what the user is promised: kept within 2 s
        QTemporaryDir dir;
        AutosaveFile file(dir.filePath(QStringLiteral("ferlund")));
        bool unsaved = true;
        int contents = 0;
        // The first callback counts how many times the contents were requested; the second says
        // whether anything is unsaved.
        Autosaver saver(file, [&] { return QByteArray::number(++contents); }, [&] { return unsaved; });
        QSignalSpy failures(&saver, &Autosaver::failed);
        // A change does not write at once.
        saver.changed();
        QVERIFY(!file.exists());
        // Polls at a tenth of the delay, up to 300 times (30 delays), calling changed on each
        // poll. A timer restarted by every change would never fire.
        for (int wait = 0; !file.exists() && wait < 300; ++wait) {
            QTest::qWait(Autosaver::kDelayMs / 10);
            saver.changed(); // typing without a pause
        }
        QVERIFY(file.exists());
        // The contents were requested once: repeated changes did not cause repeated writes.
        QCOMPARE(contents, 1);

        unsaved = false;
        saver.changed();
        // With nothing unsaved, flush removes the copy instead of writing one.
        saver.flush();
        QVERIFY(!file.exists());

        unsaved = true;
        if (!refuseChanges(dir.filePath(QStringLiteral("ferlund"))))
            QSKIP("the directory cannot be made to refuse changes here");
        // Two failed writes in a row.
        saver.changed();
        saver.flush();
        saver.changed();
        saver.flush();
        allowChanges(dir.filePath(QStringLiteral("ferlund")));
        // Only one failure signal for the two attempts.
        QCOMPARE(failures.size(), 1);
        saver.changed();
        saver.flush();
        // Writing works again once the folder accepts changes.
        QVERIFY(file.exists());
    }

    // The model: typed columns editable, a text no cell takes refused, computed cells with their
    // reason, and each edit telling the view exactly what changed.
    void model()
    {
        ProtocolModel model;
        // These are the first three rows of totalsAndSummary, with the same totals.
        model.resetDocument(Charge("30", "40"), {Fraction("250", "80", "25"), Fraction("1000", "50", "10"),
                                                 Fraction("500", "96", "30")});
        QVERIFY(model.flags(model.index(0, VolumeColumn)) & Qt::ItemIsEditable);
        QVERIFY(!(model.flags(model.index(0, AlcoholColumn)) & Qt::ItemIsEditable));
        // The number column is shown counting from 1 and is not editable.
        QVERIFY(!(model.flags(model.index(0, NumberColumn)) & Qt::ItemIsEditable));
        QCOMPARE(model.data(model.index(2, NumberColumn)).toInt(), 3);
        QCOMPARE(model.headerData(VapourStrengthColumn, Qt::Horizontal).toString(), QStringLiteral("Крепость пара"));
        // The tooltip carries an empty computed cell's reason; a known cell has no tooltip.
        QCOMPARE(model.data(model.index(0, PotStrengthColumn), Qt::ToolTipRole).toString(),
                 QStringLiteral("Не введена температура в кубе"));
        QVERIFY(model.data(model.index(0, AlcoholColumn), Qt::ToolTipRole).isNull());

        QSignalSpy changed(&model, &ProtocolModel::dataChanged);
        // "1,5" is refused because the separator is a point.
        for (const char* refused : {"abc", "1,5", "1.2.3"})
            QVERIFY(!model.setData(model.index(1, StrengthColumn), QString::fromUtf8(refused)));
        QVERIFY(!model.setData(model.index(1, TimeColumn), QStringLiteral("25:00")));
        QVERIFY(!model.setData(model.index(1, KindColumn), QStringLiteral("Сивуха")));
        QVERIFY(!model.setData(model.index(1, AlcoholColumn), QStringLiteral("5")));
        // Refused edits emit nothing and leave the stored text as it was.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(model.protocol().entry(1).strength, QStringLiteral("50"));

        QVERIFY(model.setData(model.index(1, StrengthColumn), QStringLiteral("60")));
        // Two signals: the edited row from the edited column to the last computed one, then the
        // later rows' total and share columns only.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0][0].toModelIndex(), model.index(1, StrengthColumn));
        QCOMPARE(changed[0][1].toModelIndex(), model.index(1, VapourStrengthColumn));
        QCOMPARE(changed[1][0].toModelIndex(), model.index(2, TotalAlcoholColumn));
        QCOMPARE(changed[1][1].toModelIndex(), model.index(2, TakenShareColumn));

        changed.clear();
        QVERIFY(model.setData(model.index(1, TimeColumn), QStringLiteral("9:45")));
        // Time feeds no computed cell, so only the edited cell is signalled.
        QCOMPARE(changed.size(), 1);

        QSignalSpy run(&model, &ProtocolModel::runChanged);
        changed.clear();
        model.setRunText(RunField::Pressure, QStringLiteral("740"));
        // A pressure change emits runChanged once and one dataChanged block spanning every row,
        // from the pot to the vapour column.
        QCOMPARE(run.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toModelIndex(), model.index(0, PotStrengthColumn));
        QCOMPARE(changed[0][1].toModelIndex(), model.index(2, VapourStrengthColumn));

        // The removed rows come back to the caller, which lets them be reinserted unchanged.
        const QList<FractionFields> removed = model.removeFractions(0, 2);
        QCOMPARE(removed.size(), 2);
        QCOMPARE(model.rowCount(), 1);
        model.insertFractions(0, removed);
        QCOMPARE(model.rowCount(), 3);
        // Totals are recomputed on reinsertion with row 1 at 60 %, giving 1299 instead of 1200.3.
        QCOMPARE(model.data(model.index(2, TotalAlcoholColumn)).toString(), QStringLiteral("1299"));
    }
};

// No widgets are created; QSignalSpy and QTest::qWait need only the core event loop.
QTEST_GUILESS_MAIN(ProtocolTests)
#include "ProtocolTests.moc"
