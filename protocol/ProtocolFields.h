#pragma once
// What a run protocol holds as the user typed it: the run as a whole and one row per fraction
// taken. Only these are kept in a file; everything computed from them is computed again.

#include <QList>
#include <QString>
#include <QStringList>

// The run (the top of the journal). Texts as typed; numbers with "." as everywhere in the program.
struct RunFields {
    QString date;                                   // yyyy-MM-dd
    QString material;                               // what goes into the pot: "Брага", …
    QString chargeVolume;                           // litres
    QString chargeStrength;                         // % vol
    QString pressure = QStringLiteral("760");       // mmHg
    QString headsPercent = QStringLiteral("10");    // % of the charge's absolute alcohol
    QString intermediatePercent = QStringLiteral("5");
    QString notes;

    bool operator==(const RunFields&) const = default;
};

enum class RunField { Date, Material, ChargeVolume, ChargeStrength, Pressure, HeadsPercent, IntermediatePercent, Notes };
inline constexpr int kRunFieldCount = 8;

QString& FieldText(RunFields& run, RunField field);
const QString& FieldText(const RunFields& run, RunField field);

// One fraction taken: when, which cut, how much, what the alcoholometer read at which
// temperature, and the still's two thermometers (both may stay empty).
struct FractionFields {
    QString time;                                    // HH:MM
    QString kind;                                    // one of FractionKinds()
    QString volume;                                  // ml
    QString strength;                                // % vol, as the alcoholometer reads it
    QString spiritTemperature = QStringLiteral("20"); // °C, of the spirit when read
    QString potTemperature;                          // °C
    QString headTemperature;                         // °C

    bool operator==(const FractionFields&) const = default;
};

// The columns of the journal's table: the number, what is typed, then what is computed.
enum ProtocolColumn {
    NumberColumn,
    TimeColumn,
    KindColumn,
    VolumeColumn,
    StrengthColumn,
    SpiritTemperatureColumn,
    PotTemperatureColumn,
    HeadTemperatureColumn,
    StrengthAt20Column,
    VolumeAt20Column,
    AlcoholColumn,
    TotalAlcoholColumn,
    TakenShareColumn,
    PotStrengthColumn,
    VapourStrengthColumn,
    ProtocolColumnCount
};

// The typed columns (Time … HeadTemperature) and the field of a row each one shows.
inline bool IsEnteredColumn(int column) { return column >= TimeColumn && column <= HeadTemperatureColumn; }
inline bool IsNumericEntry(int column) { return column >= VolumeColumn && column <= HeadTemperatureColumn; }
QString& FieldText(FractionFields& row, int column);
const QString& FieldText(const FractionFields& row, int column);

// The column headings, as the journal and the CSV show them.
QString ColumnTitle(int column);

// The kinds of fraction, in the order of a run, and what may go into the pot.
const QStringList& FractionKinds();
const QStringList& RunMaterials();

// What an editor may hand in: for a number column an empty text or a number the program reads
// ("." as the decimal point); for the time an empty text or H:MM / HH:MM; for the kind one of
// the kinds. Values out of range are accepted: their computed cells stay empty and say why.
bool AcceptsEntry(int column, const QString& text);
bool IsNumberText(const QString& text);
bool IsTimeText(const QString& text);
