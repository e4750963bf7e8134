/*
 * Maps each run field and table column to its text member in RunFields or FractionFields, names
 * the table's columns, and lists the fraction kinds and the materials. It also decides whether a
 * typed text is a number, a time or a kind that a column accepts. A single template per structure
 * serves both the const and the mutable accessors.
 */
#include "ProtocolFields.h"

#include "Error.h"
#include "Numbers.h"

#include <QRegularExpression>

namespace {

// With a const Run, auto& deduces const QString&, so one body serves both overloads below.
template <class Run>
auto& RunFieldText(Run& run, RunField field)
{
    switch (field) {
    case RunField::Date: return run.date;
    case RunField::Material: return run.material;
    case RunField::ChargeVolume: return run.chargeVolume;
    case RunField::ChargeStrength: return run.chargeStrength;
    case RunField::Pressure: return run.pressure;
    case RunField::HeadsPercent: return run.headsPercent;
    case RunField::IntermediatePercent: return run.intermediatePercent;
    // Notes, and any value outside the enum, falls through to the return after the switch, so
    // every path yields a reference.
    case RunField::Notes: break;
    }
    return run.notes;
}

template <class Row>
auto& RowFieldText(Row& row, int column)
{
    switch (column) {
    case TimeColumn: return row.time;
    case KindColumn: return row.kind;
    case VolumeColumn: return row.volume;
    case StrengthColumn: return row.strength;
    case SpiritTemperatureColumn: return row.spiritTemperature;
    case PotTemperatureColumn: return row.potTemperature;
    default: break;
    }
    // Any other column is taken for the head temperature; only a debug build checks this.
    Q_ASSERT(column == HeadTemperatureColumn);
    return row.headTemperature;
}

} // namespace

QString& FieldText(RunFields& run, RunField field) { return RunFieldText(run, field); }
const QString& FieldText(const RunFields& run, RunField field) { return RunFieldText(run, field); }
QString& FieldText(FractionFields& row, int column) { return RowFieldText(row, column); }
const QString& FieldText(const FractionFields& row, int column) { return RowFieldText(row, column); }

QString ColumnTitle(int column)
{
    // The index is the column number, 15 titles in all. A column outside them gets an empty title.
    static const QStringList titles = {
        QStringLiteral("№"),
        QStringLiteral("Время"),
        QStringLiteral("Фракция"),
        QStringLiteral("Объём, мл"),
        QStringLiteral("Крепость, % об."),
        QStringLiteral("t спирта, °C"),
        QStringLiteral("t в кубе, °C"),
        QStringLiteral("t пара, °C"),
        QStringLiteral("Крепость при 20 °C"),
        QStringLiteral("Объём при 20 °C, мл"),
        QStringLiteral("Абс. спирт, мл"),
        QStringLiteral("Всего абс. спирта, мл"),
        QStringLiteral("Отобрано, %"),
        QStringLiteral("Крепость в кубе"),
        QStringLiteral("Крепость пара"),
    };
    return column >= 0 && column < titles.size() ? titles[column] : QString();
}

const QStringList& FractionKinds()
{
    // The position in this list is the kind index kept in FractionResults and PlotBand.
    static const QStringList kinds = {QStringLiteral("Головы"), QStringLiteral("Подголовники"),
                                      QStringLiteral("Тело"), QStringLiteral("Хвосты")};
    return kinds;
}

const QStringList& RunMaterials()
{
    static const QStringList materials = {QStringLiteral("Брага"), QStringLiteral("Спирт-сырец"),
                                          QStringLiteral("Дробная перегонка")};
    return materials;
}

bool IsNumberText(const QString& text)
{
    try {
        // Only whether ParseDecimal throws matters; the number it parses is discarded.
        store(ParseDecimal(text));
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool IsTimeText(const QString& text)
{
    // Hours 0 to 23, with or without a leading zero, and two-digit minutes: "7:05" and "23:59"
    // match, while "24:00" and "7:5" do not.
    static const QRegularExpression time(QStringLiteral("^([01]?[0-9]|2[0-3]):[0-5][0-9]$"));
    return time.match(text).hasMatch();
}

bool AcceptsEntry(int column, const QString& text)
{
    if (!IsEnteredColumn(column))
        return false;
    // This check comes before the empty check, so the kind column rejects an empty text. Every
    // other typed column accepts one.
    if (column == KindColumn)
        return FractionKinds().contains(text);
    if (text.isEmpty())
        return true;
    if (column == TimeColumn)
        return IsTimeText(text);
    return IsNumberText(text);
}
