/*
 * Keeps a run's typed texts and every value computed from them, and redoes only what an edit
 * reaches. The charge fields give the charge's alcohol and the cut plan; each row gives its
 * strength and volume at 20 °C, its alcohol, and the strengths boiling at its thermometer readings
 * under the run's pressure. Running totals of alcohol and their share of the charge chain from row
 * to row, and the summary sums everything by kind. Setters return the first row whose running
 * totals were redone, or the row count when none were. A value that cannot be computed is kept as
 * unknown with its reason.
 */
#include "Protocol.h"

#include "Error.h"
#include "Extended.h"
#include "Numbers.h"
#include "RawSpiritCut.h"
#include "TemperatureCorrection.h"

#include <optional>

namespace {

// A typed number, or why there is none.
struct Reading {
    // When ok is false, value is 0 and reason says why; when true, reason is empty.
    bool ok = false;
    double value = 0;
    QString reason;
};

// A typed text inside a reason: quoted, and cut short, since a file may hold anything.
QString Quoted(const QString& text)
{
    // Texts longer than 32 characters keep their first 32 and gain an ellipsis.
    constexpr qsizetype kLongest = 32;
    return QStringLiteral("«%1»").arg(text.size() > kLongest ? text.left(kLongest) + QStringLiteral("…") : text);
}

Reading Read(const QString& text, const QString& missing)
{
    // Only an empty text is missing here; unlike IsMissingInput, "0" reads as the number zero.
    if (text.isEmpty())
        return {false, 0, missing};
    // Parsing and storing fail separately, so a malformed text and one too large for a double get
    // different reasons.
    Extended parsed;
    try {
        parsed = ParseDecimal(text);
    } catch (const Error&) {
        return {false, 0, Quoted(text) + QStringLiteral(" — не число")};
    }
    try {
        return {true, store(parsed), {}};
    } catch (const Error&) {
        return {false, 0, Quoted(text) + QStringLiteral(" — слишком большое число")};
    }
}

Computed Unknown(const QString& reason)
{
    Computed computed;
    computed.reason = reason;
    return computed;
}

QString CalculationFailed(const Error& error) { return QStringLiteral("Ошибка вычисления: ") + error.message(); }

// A value shown to tenths, as the calculators show their strengths and volumes. The rounding is
// where a value can still fail (beyond the integers it rounds through); its text cannot.
Computed Known(double value)
{
    Computed computed;
    try {
        // The text shows the value rounded to tenths while value keeps every digit, so sums and
        // shares are computed from the unrounded number: 12.345 is shown as 12.3 but adds 12.345.
        computed.shown = RoundToDigit(value, -1);
    } catch (const Error& error) {
        return Unknown(CalculationFailed(error));
    }
    computed.known = true;
    computed.value = value;
    return computed;
}

// A value shown as the main window's cut calculator shows it: every digit it has, up to 15.
Computed KnownUnrounded(double value)
{
    Computed computed;
    computed.known = true;
    computed.value = value;
    computed.shown = value;
    return computed;
}

QString Celsius(double value) { return FormatNumber(value) + QStringLiteral(" °C"); }

// A sum as a double, or none when it is beyond one.
std::optional<double> Stored(Extended sum)
{
    try {
        return store(sum);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// A sum to tenths, or a dash when nothing could be summed or the sum has no double.
QString SumText(bool any, std::optional<double> sum)
{
    // A dash when the caller says nothing was summed, when the sum has no double, or when its
    // rounding to tenths fails.
    if (!any || !sum)
        return QStringLiteral("—");
    const Computed computed = Known(*sum);
    return computed.known ? computed.text() : QStringLiteral("—");
}

// part as % of whole, to tenths, or a dash.
QString ShareText(bool any, std::optional<double> part, const Computed& whole)
{
    // A whole that is unknown, zero or negative gives a dash, so the division below never has a
    // zero divisor; a failure inside it also gives a dash. Example: 300 of 5000 gives 6.
    if (!any || !part || !whole.known || whole.value <= 0)
        return QStringLiteral("—");
    try {
        const Computed computed = Known(store(divide(Extended(*part) * 100, whole.value)));
        return computed.known ? computed.text() : QStringLiteral("—");
    } catch (const Error&) {
        return QStringLiteral("—");
    }
}

// "№ 3, 5, 8" for the first few row numbers, with "…" when there are more.
QString RowNumbers(const QList<int>& rows)
{
    constexpr int kShown = 10;
    QStringList numbers;
    // Rows are counted from zero inside and from one in the text; only the first ten are listed.
    for (int i = 0; i < rows.size() && i < kShown; ++i)
        numbers.append(QString::number(rows[i] + 1));
    QString text = QStringLiteral("№ ") + numbers.join(QStringLiteral(", "));
    if (rows.size() > kShown)
        text += QStringLiteral(", …");
    return text;
}

} // namespace

// An unknown value gives an empty string, not a dash.
QString Computed::text() const { return known ? FormatNumber(shown) : QString(); }

const Computed& ComputedCell(const FractionResults& results, int column)
{
    // Maps a computed column of the table to its cell; any column other than the six listed must
    // be the vapour-strength one, which the assertion checks in debug builds.
    switch (column) {
    case StrengthAt20Column: return results.strengthAt20;
    case VolumeAt20Column: return results.volumeAt20;
    case AlcoholColumn: return results.alcohol;
    case TotalAlcoholColumn: return results.totalAlcohol;
    case TakenShareColumn: return results.takenShare;
    case PotStrengthColumn: return results.potStrength;
    default: break;
    }
    Q_ASSERT(column == VapourStrengthColumn);
    return results.vapourStrength;
}

// Starts with empty run fields and no rows, so every charge value is unknown for its missing
// input.
Protocol::Protocol() { reset(RunFields(), {}); }

void Protocol::reset(const RunFields& run, const QList<FractionFields>& rows)
{
    run_ = run;
    rows_ = rows;
    results_ = QList<FractionResults>(rows_.size());
    // Order matters: the charge and every row must be computed before the running totals, which
    // read the charge's alcohol and each row's alcohol, and the summary comes last since it reads
    // them all.
    computeCharge();
    for (int row = 0; row < rowCount(); ++row)
        computeRow(row);
    accumulateFrom(0);
    summarise();
}

int Protocol::setRunText(RunField field, const QString& text)
{
    // The text is replaced first; each case then redoes only what reads that field.
    FieldText(run_, field) = text;
    // The row count means no running total was redone; only the charge cases below change that.
    int changedFrom = rowCount();
    switch (field) {
    // The pressure changes every row's boiling strengths but no running total.
    case RunField::Pressure:
        computeCharge();
        for (int row = 0; row < rowCount(); ++row)
            computeBoiling(row);
        break;
    // The charge's alcohol is the divisor of every taken share, so totals are redone from the
    // first row.
    case RunField::ChargeVolume:
    case RunField::ChargeStrength:
        computeCharge();
        changedFrom = accumulateFrom(0); // every share of the charge
        break;
    // These percentages change only the plan, which the summary's notes compare against.
    case RunField::HeadsPercent:
    case RunField::IntermediatePercent:
        computeCharge();
        break;
    case RunField::Date:
    case RunField::Material:
    case RunField::Notes:
        return changedFrom; // nothing is computed from these
    }
    summarise();
    return changedFrom;
}

int Protocol::setEntryText(int row, int column, const QString& text)
{
    // row and column must be valid; the text is replaced before anything reads it.
    FieldText(rows_[row], column) = text;
    int changedFrom = rowCount();
    switch (column) {
    case VolumeColumn:
    case StrengthColumn:
    case SpiritTemperatureColumn: {
        // Totals are redone from this row only when its alcohol changed in known state, value or
        // reason; a new text that parses to the same value leaves the later rows alone.
        const Computed before = results_[row].alcohol;
        computeCorrection(row);
        const Computed& after = results_[row].alcohol;
        if (after.known != before.known || after.value != before.value || after.reason != before.reason)
            changedFrom = accumulateFrom(row);
        break;
    }
    case PotTemperatureColumn:
    case HeadTemperatureColumn:
        computeBoiling(row);
        return changedFrom; // neither the totals nor the summary read the thermometers
    // A kind text not in FractionKinds gives index -1, which the summary counts under "Прочие".
    case KindColumn:
        results_[row].kind = int(FractionKinds().indexOf(text));
        break;
    // Other columns change no computed value, but the summary still runs.
    default:
        break;
    }
    summarise();
    return changedFrom;
}

int Protocol::insertRows(int at, const QList<FractionFields>& rows)
{
    // Rows are inserted and computed one by one at consecutive positions; the running totals are
    // then redone once from the first inserted row, since every later total includes them.
    for (int i = 0; i < rows.size(); ++i) {
        rows_.insert(at + i, rows[i]);
        results_.insert(at + i, FractionResults());
        computeRow(at + i);
    }
    const int changedFrom = accumulateFrom(at);
    summarise();
    return changedFrom;
}

int Protocol::removeRows(int at, int count)
{
    // Rows after the removed block move down to at, and their totals are redone from there;
    // removing at the end leaves nothing to redo and returns at.
    rows_.remove(at, count);
    results_.remove(at, count);
    const int changedFrom = accumulateFrom(at);
    summarise();
    return changedFrom;
}

FractionFields Protocol::newFraction(const QString& now) const
{
    FractionFields row;
    row.time = now;
    // A new row takes the kind of the last row, or the first kind when there are none.
    row.kind = rows_.isEmpty() ? FractionKinds().first() : rows_.last().kind;
    return row;
}

void Protocol::computeRow(int row)
{
    // Computes only the row's own values; its running totals depend on earlier rows and are left
    // to accumulateFrom.
    results_[row].kind = int(FractionKinds().indexOf(rows_[row].kind));
    computeCorrection(row);
    computeBoiling(row);
}

void Protocol::computeCharge()
{
    // Every charge result starts afresh, so a value from an earlier input cannot survive.
    charge_ = ChargeResults();
    const Reading volume = Read(run_.chargeVolume, QStringLiteral("Не введён объём загрузки"));
    const Reading strength = Read(run_.chargeStrength, QStringLiteral("Не введена крепость загрузки"));
    const Reading heads = Read(run_.headsPercent, QStringLiteral("Не введена доля голов"));
    const Reading intermediate = Read(run_.intermediatePercent, QStringLiteral("Не введена доля промежуточной"));

    // chargeReason blocks both the charge alcohol and the plan; planReason starts from it and adds
    // the heads and intermediate checks, which block only the plan.
    QString chargeReason;
    if (!volume.ok)
        chargeReason = volume.reason;
    else if (!strength.ok)
        chargeReason = strength.reason;
    else if (volume.value < 0)
        chargeReason = QStringLiteral("Объём загрузки меньше нуля");
    else if (strength.value < 0 || strength.value > 100)
        chargeReason = QStringLiteral("Крепость загрузки вне 0…100 % об.");

    QString planReason = chargeReason;
    // Example: heads 60 and intermediate 50 each pass their own checks but reach 110 together,
    // which stops the plan.
    if (planReason.isEmpty()) {
        if (!heads.ok)
            planReason = heads.reason;
        else if (!intermediate.ok)
            planReason = intermediate.reason;
        else if (heads.value < 0 || heads.value > 100)
            planReason = QStringLiteral("Доля голов вне 0…100 %");
        else if (intermediate.value < 0 || intermediate.value > 100)
            planReason = QStringLiteral("Доля промежуточной вне 0…100 %");
        else if (Extended(heads.value) + intermediate.value > 100)
            planReason = QStringLiteral("Головы и промежуточная вместе больше 100 %");
    }

    if (chargeReason.isEmpty()) {
        try {
            // When the plan is invalid, PlanCuts gets 0 for both percentages, so the charge's
            // alcohol is still computed while its heads and intermediate results are discarded.
            const CutPlan plan = PlanCuts(volume.value, strength.value, planReason.isEmpty() ? heads.value : 0,
                                          planReason.isEmpty() ? intermediate.value : 0);
            charge_.alcohol = KnownUnrounded(plan.alcohol);
            charge_.alcoholMl = KnownUnrounded(plan.alcoholMl);
            if (planReason.isEmpty()) {
                charge_.heads = KnownUnrounded(plan.heads);
                charge_.intermediate = KnownUnrounded(plan.intermediate);
            }
        } catch (const Error& error) {
            // A failure of the arithmetic makes the charge alcohol and the plan unknown with the
            // same reason.
            chargeReason = CalculationFailed(error);
            planReason = chargeReason;
        }
    }
    // Whatever was not computed above takes the reason that stopped it; the two alcohol values
    // share one reason, as do heads and intermediate.
    if (!charge_.alcohol.known)
        charge_.alcohol = charge_.alcoholMl = Unknown(chargeReason);
    if (!charge_.heads.known)
        charge_.heads = charge_.intermediate = Unknown(planReason);

    // The lines show a dash, not an empty text, for an unknown value.
    charge_.alcoholText = QStringLiteral("Абс. спирта в загрузке: %1 лит.")
                              .arg(charge_.alcohol.known ? charge_.alcohol.text() : QStringLiteral("—"));
    charge_.planText = charge_.heads.known ? QStringLiteral("План: головы %1 мл, промежуточная %2 мл абс. спирта")
                                                 .arg(charge_.heads.text(), charge_.intermediate.text())
                                           : QStringLiteral("План: —");
}

void Protocol::computeCorrection(int row)
{
    const FractionFields& entry = rows_[row];
    FractionResults& results = results_[row];
    const Reading strength = Read(entry.strength, QStringLiteral("Не введена крепость"));
    const Reading temperature = Read(entry.spiritTemperature, QStringLiteral("Не введена температура спирта"));
    Reading volume = Read(entry.volume, QStringLiteral("Не введён объём"));
    // A negative volume counts as unread, so it enters no sum but does not block the strength.
    if (volume.ok && volume.value < 0)
        volume = {false, 0, QStringLiteral("Объём меньше нуля")};
    // volumeRead and volume feed the summary and the plot even when the strength fails.
    results.volumeRead = volume.ok;
    results.volume = volume.value;

    // The strength's reason is given before the temperature's when both are missing.
    QString reason = !strength.ok ? strength.reason : !temperature.ok ? temperature.reason : QString();
    CorrectedReading corrected{CorrectedReading::ReadingOutOfRange, 0, 0, 0};
    QString volumeReason = volume.reason;
    if (reason.isEmpty()) {
        try {
            // Without a readable volume the correction runs with 0, so the strength at 20 °C is
            // still found.
            corrected = CorrectReading(strength.value, temperature.value, volume.ok ? volume.value : 0);
        } catch (const Error& error) {
            // Only the volume can take the arithmetic beyond a double; the strength stands.
            volumeReason = CalculationFailed(error);
            corrected = CorrectReading(strength.value, temperature.value, 0);
        }
        // Each status other than Corrected makes the strength, the volume at 20 and the alcohol
        // unknown with its own reason.
        switch (corrected.status) {
        case CorrectedReading::Corrected:
            break;
        case CorrectedReading::ReadingOutOfRange:
            reason = QStringLiteral("Крепость вне 0…100 % об.");
            break;
        case CorrectedReading::TemperatureOutOfRange:
            reason = QStringLiteral("Температура спирта вне −20…+40 °C");
            break;
        case CorrectedReading::BeyondWaterOrEthanol:
            reason = QStringLiteral("При %1 такое показание значит жидкость тяжелее воды или легче спирта")
                         .arg(Celsius(temperature.value));
            break;
        }
    }
    if (!reason.isEmpty()) {
        results.strengthAt20 = results.volumeAt20 = results.alcohol = Unknown(reason);
        return;
    }
    results.strengthAt20 = Known(corrected.strength);
    // The strength stands; only the volume at 20 and the alcohol take the volume's reason.
    if (!volumeReason.isEmpty()) {
        results.volumeAt20 = results.alcohol = Unknown(volumeReason);
        return;
    }
    results.volumeAt20 = Known(corrected.volumeAt20);
    results.alcohol = Known(corrected.alcohol);
}

BoilingStrengths Protocol::strengthsBoilingAt(double mmHg, double celsius)
{
    // Results are cached by the exact pair of doubles, so a reading seen before at the same
    // pressure is not searched again.
    const std::pair<double, double> key(mmHg, celsius);
    const auto found = boilingCache_.constFind(key);
    if (found != boilingCache_.constEnd())
        return *found;
    constexpr qsizetype kKept = 4096; // far more readings than a run has
    // At 4096 entries the whole cache is emptied before the new entry goes in, so it never holds
    // more than 4096.
    if (boilingCache_.size() >= kKept)
        boilingCache_.clear();
    const BoilingStrengths strengths = StrengthsBoilingAt(mmHg, celsius);
    boilingCache_.insert(key, strengths);
    return strengths;
}

void Protocol::computeBoiling(int row)
{
    const FractionFields& entry = rows_[row];
    FractionResults& results = results_[row];
    // The pressure is read once per row and shared by both thermometers.
    const Reading pressure = Read(run_.pressure, QStringLiteral("Не введено давление"));
    const auto strengthAt = [&](const QString& text, const QString& missing, bool vapour, bool& read, double& value) {
        const Reading temperature = Read(text, missing);
        // read and value record the thermometer before any other check, so the plot still gets the
        // temperature when the pressure is missing or out of range.
        read = temperature.ok;
        value = temperature.value;
        // A missing temperature is reported before a missing pressure.
        if (!temperature.ok)
            return Unknown(temperature.reason);
        if (!pressure.ok)
            return Unknown(pressure.reason);
        const BoilingStrengths found = strengthsBoilingAt(pressure.value, temperature.value);
        switch (found.status) {
        case BoilingStrengths::Found:
            break;
        case BoilingStrengths::PressureOutOfRange:
            return Unknown(QStringLiteral("Давление вне %1…%2 мм рт. ст.")
                               .arg(FormatNumber(kLowestPressure), FormatNumber(kHighestPressure)));
        case BoilingStrengths::NothingBoils:
            return Unknown(QStringLiteral("При %1 мм рт. ст. смесь воды и спирта не кипит при %2: "
                                          "это выше кипения воды или ниже азеотропа")
                               .arg(FormatNumber(pressure.value), Celsius(temperature.value)));
        }
        // The pot thermometer gives the liquid's strength, the head thermometer the vapour's.
        return Known(vapour ? found.vapour : found.liquid);
    };
    results.potStrength = strengthAt(entry.potTemperature, QStringLiteral("Не введена температура в кубе"), false,
                                     results.potRead, results.pot);
    results.vapourStrength = strengthAt(entry.headTemperature, QStringLiteral("Не введена температура пара"), true,
                                        results.headRead, results.head);
}

int Protocol::accumulateFrom(int from)
{
    // Precondition: every row before from already holds its running total, which the first row of
    // the loop builds on.
    const Computed& charge = charge_.alcoholMl;
    for (int row = from; row < rowCount(); ++row) {
        FractionResults& results = results_[row];
        const Computed* before = row > 0 ? &results_[row - 1].totalAlcohol : nullptr;
        // A row with unknown alcohol names itself; a known row after an unknown total copies that
        // total's reason. Example: with only the second row's alcohol unknown, the second, third
        // and fourth totals all give number 2.
        if (!results.alcohol.known)
            results.totalAlcohol = Unknown(QStringLiteral("Не посчитан абс. спирт фракции № %1").arg(row + 1));
        else if (before != nullptr && !before->known)
            results.totalAlcohol = Unknown(before->reason);
        else {
            try {
                // The sum uses the previous total's unrounded value, so rounding to tenths never
                // accumulates down the rows.
                results.totalAlcohol =
                    Known(before == nullptr ? results.alcohol.value : store(Extended(before->value) + results.alcohol.value));
            } catch (const Error& error) {
                results.totalAlcohol = Unknown(CalculationFailed(error));
            }
        }

        if (!results.totalAlcohol.known)
            results.takenShare = Unknown(results.totalAlcohol.reason);
        else if (!charge.known)
            results.takenShare = Unknown(charge.reason);
        else if (charge.value <= 0)
            results.takenShare = Unknown(QStringLiteral("В загрузке нет спирта"));
        else {
            try {
                // Example: a total of 300 against a charge of 5000 gives a taken share of 6.
                results.takenShare = Known(store(divide(Extended(results.totalAlcohol.value) * 100, charge.value)));
            } catch (const Error& error) {
                results.takenShare = Unknown(CalculationFailed(error));
            }
        }
    }
    // Always returns from, the first row recomputed.
    return from;
}

void Protocol::summarise()
{
    summary_ = Summary();
    const QStringList& kinds = FractionKinds();
    // One sum per kind, then every other text, then all together.
    struct Sum {
        bool anyVolume = false;
        bool anyAlcohol = false;
        bool any = false;
        Extended volume = 0;
        Extended alcohol = 0;
    };
    // One bucket per kind, plus a last one for rows whose kind index is -1.
    QList<Sum> sums(kinds.size() + 1);
    Sum total;
    QList<int> uncounted;
    for (int row = 0; row < rowCount(); ++row) {
        const FractionResults& results = results_[row];
        Sum& sum = sums[results.kind >= 0 ? results.kind : kinds.size()];
        sum.any = true;
        const Computed& alcohol = results.alcohol;
        // Volumes and alcohol are summed separately: a row with a volume but no alcohol adds only
        // its volume and is listed among the uncounted.
        if (results.volumeRead) {
            sum.volume += results.volume;
            total.volume += results.volume;
            sum.anyVolume = total.anyVolume = true;
        }
        if (alcohol.known) {
            sum.alcohol += alcohol.value;
            total.alcohol += alcohol.value;
            sum.anyAlcohol = total.anyAlcohol = true;
        } else {
            uncounted.append(row);
        }
    }

    const Computed& charge = charge_.alcoholMl;
    const auto addRow = [&](const QString& name, const Sum& sum) {
        const std::optional<double> volume = Stored(sum.volume);
        const std::optional<double> alcohol = Stored(sum.alcohol);
        // A kind with no rows passes true and shows its zero sums; a kind with rows but no read
        // volume or known alcohol shows a dash.
        summary_.rows.append({name, SumText(sum.anyVolume || !sum.any, volume), SumText(sum.anyAlcohol || !sum.any, alcohol),
                              ShareText(sum.anyAlcohol || !sum.any, alcohol, charge)});
    };
    for (int kind = 0; kind < kinds.size(); ++kind)
        addRow(kinds[kind], sums[kind]);
    // Rows of an unknown kind get their own line only when there are any.
    if (sums.last().any)
        addRow(QStringLiteral("Прочие"), sums.last());
    // Marking the total as having rows makes it show a dash, not zero, when nothing was read.
    total.any = true;
    addRow(QStringLiteral("Всего отобрано"), total);

    // What the charge had and the fractions did not take: still in the pot, or lost.
    SummaryRow left{QStringLiteral("Осталось в кубе/потери"), QStringLiteral("—"), QStringLiteral("—"),
                    QStringLiteral("—")};
    const Reading chargeVolume = Read(run_.chargeVolume, QString());
    const std::optional<double> takenVolume = Stored(total.volume);
    const std::optional<double> takenAlcohol = Stored(total.alcohol);
    // The charge volume is multiplied by 1000 to match the fractions' volumes; a negative or
    // unread charge volume leaves a dash.
    if (chargeVolume.ok && chargeVolume.value >= 0 && takenVolume)
        left.volume = SumText(true, Stored(Extended(chargeVolume.value) * 1000 - *takenVolume));
    // The alcohol left is the charge's alcohol minus every known fraction's alcohol, and its share
    // is of the charge.
    if (charge.known && takenAlcohol) {
        const std::optional<double> rest = Stored(Extended(charge.value) - *takenAlcohol);
        left.alcohol = SumText(true, rest);
        left.share = ShareText(true, rest, charge);
    }
    summary_.rows.append(left);

    // The cuts against the plan.
    const auto againstPlan = [&](const QString& taken, const Sum& sum, const Computed& planned, const QString& what) {
        // A plan that could not be made shows its reason instead of the comparison.
        if (!planned.known)
            return QStringLiteral("%1: плана нет (%2)").arg(taken, planned.reason);
        const std::optional<double> alcohol = Stored(sum.alcohol);
        QString text = QStringLiteral("%1: отобрано %2 мл абс. спирта, по плану %3 %4 мл")
                           .arg(taken, SumText(true, alcohol), what, planned.text());
        // With a planned amount of zero the percentage of plan is left out entirely, not shown as
        // a dash.
        if (planned.value > 0)
            text += QStringLiteral(" (%1 % плана)").arg(ShareText(true, alcohol, planned));
        return text;
    };
    // The first two kinds are compared with the heads and intermediate plans, so FractionKinds
    // must hold at least two.
    summary_.notes.append(againstPlan(kinds[0], sums[0], charge_.heads, QStringLiteral("голов")));
    summary_.notes.append(againstPlan(kinds[1], sums[1], charge_.intermediate, QStringLiteral("промежуточной")));
    // Rows whose alcohol is unknown are named by number, since they are missing from every alcohol
    // sum.
    if (!uncounted.isEmpty())
        summary_.notes.append(QStringLiteral("Без абс. спирта (нет данных), не учтены в суммах: ") + RowNumbers(uncounted));
}

ProtocolPlot Protocol::plot() const
{
    ProtocolPlot plot;
    // Each pointer is the line a series is currently extending; null means its next point starts a
    // new line.
    QList<QPointF>* strength = nullptr;
    QList<QPointF>* pot = nullptr;
    QList<QPointF>* head = nullptr;
    // A point extends its line, or starts one after a gap.
    const auto extend = [](QList<QList<QPointF>>& lines, QList<QPointF>*& line, const QPointF& point) {
        // line is pointed at the new line right after it is appended, so it refers to the last
        // line of its list.
        if (line == nullptr) {
            lines.append(QList<QPointF>());
            line = &lines.last();
        }
        line->append(point);
    };
    // x runs along the cumulative volume: each row spans from the previous total to the new one.
    double x = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const FractionResults& results = results_[row];
        const double from = x;
        // A row without a positive read volume has zero width, and x stays put rather than become
        // infinite.
        if (results.volumeRead && results.volume > 0) {
            const double to = x + results.volume;
            if (std::isfinite(to))
                x = to;
        }
        const int kind = results.kind;
        // Consecutive rows of the same kind widen one band instead of adding another.
        if (!plot.bands.isEmpty() && plot.bands.last().kind == kind)
            plot.bands.last().to = x;
        else
            plot.bands.append({from, x, kind});

        // The strength is drawn as a step over the row's whole width, one point at each end; an
        // unknown strength breaks the line.
        if (results.strengthAt20.known) {
            extend(plot.strength, strength, QPointF(from, results.strengthAt20.value));
            extend(plot.strength, strength, QPointF(x, results.strengthAt20.value));
        } else {
            strength = nullptr;
        }
        // Temperatures are plotted at the row's end; an unread one breaks its line.
        if (results.potRead)
            extend(plot.potTemperature, pot, QPointF(x, results.pot));
        else
            pot = nullptr;
        if (results.headRead)
            extend(plot.headTemperature, head, QPointF(x, results.head));
        else
            head = nullptr;
    }
    // The total is the x reached, which leaves out rows without a usable volume.
    plot.totalVolume = x;
    return plot;
}
