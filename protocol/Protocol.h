#pragma once
// A run protocol in memory: what the user typed, and every value computed from it by the
// program's own operations: the temperature correction of an alcoholometer reading, the
// strengths that boil at the still's temperatures, and the cuts' plan of the main window.
// An edit recomputes what depends on it: its own row, the running totals from that row on,
// and the summary.

#include "ProtocolFields.h"
#include "StillThermometer.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <utility>

// A computed value: its number when known (and the number it is shown as), otherwise why not
// (the cell's tooltip). The text is made when asked for: a table of thousands of rows shows a
// screenful of them.
struct Computed {
    bool known = false;
    double value = 0;
    double shown = 0; // value rounded as it is shown (to tenths, or not at all)
    QString reason;

    QString text() const;
};

// What is computed for one fraction.
struct FractionResults {
    Computed strengthAt20; // % vol, of the temperature correction
    Computed volumeAt20;   // ml
    Computed alcohol;      // ml of absolute alcohol, V20·S20/100
    Computed totalAlcohol; // ml, this and every fraction before it
    Computed takenShare;   // % of the charge's absolute alcohol taken so far
    Computed potStrength;  // % vol of the liquid that boils at the pot's temperature
    Computed vapourStrength; // % vol of the vapour at the head's temperature

    // What the row's typed texts read as, kept for the totals, the summary and the plot.
    bool volumeRead = false; // a volume of 0 or more
    double volume = 0;
    bool potRead = false;
    double pot = 0;
    bool headRead = false;
    double head = 0;
    int kind = -1; // index in FractionKinds(), −1 for any other text
};

// The computed value a computed column shows.
const Computed& ComputedCell(const FractionResults& results, int column);

// What is computed for the run as a whole.
struct ChargeResults {
    Computed alcohol;      // litres of absolute alcohol in the charge
    Computed alcoholMl;    // the same, ml
    Computed heads;        // planned heads, ml of absolute alcohol
    Computed intermediate; // planned intermediate, ml of absolute alcohol
    QString alcoholText;   // "Абс. спирта в загрузке: X лит.", or why not
    QString planText;      // "План: головы X мл, промежуточная Y мл абс. спирта", or why not
};

// The summary below the table: one row per kind of fraction, then what was taken and what is
// left; each with volume (ml, as measured), absolute alcohol (ml) and share of the charge (%).
struct SummaryRow {
    QString name;
    QString volume;
    QString alcohol;
    QString share;
};
struct Summary {
    QList<SummaryRow> rows;
    QStringList notes; // heads and intermediate against the plan; fractions left out of the sums
};

// The plot of a run against the cumulative volume taken (ml): the strength at 20 °C of each
// fraction over its extent, the pot's and the head's temperatures at the end of each fraction,
// and each fraction's extent by kind. A line breaks where a value is unknown.
struct PlotBand {
    double from;
    double to;
    int kind; // index in FractionKinds(), −1 for any other text
};
struct ProtocolPlot {
    QList<QList<QPointF>> strength;
    QList<QList<QPointF>> potTemperature;
    QList<QList<QPointF>> headTemperature;
    QList<PlotBand> bands;
    double totalVolume = 0;
};

class Protocol {
public:
    Protocol();

    const RunFields& run() const { return run_; }
    int rowCount() const { return int(rows_.size()); }
    const FractionFields& entry(int row) const { return rows_[row]; }
    const QList<FractionFields>& entries() const { return rows_; }
    const FractionResults& results(int row) const { return results_[row]; }
    const ChargeResults& charge() const { return charge_; }
    const Summary& summary() const { return summary_; }

    // The whole document at once (new, opened, restored).
    void reset(const RunFields& run, const QList<FractionFields>& rows);

    // Edits. Each recomputes what depends on it and returns the first row whose running totals
    // changed (rowCount() when none did).
    int setRunText(RunField field, const QString& text);
    int setEntryText(int row, int column, const QString& text);
    int insertRows(int at, const QList<FractionFields>& rows);
    int removeRows(int at, int count);

    // The plot of the run as it stands.
    ProtocolPlot plot() const;

    // A new fraction at the end of the run, at time now ("HH:MM"): of the kind of the last one
    // (the first of a run is heads).
    FractionFields newFraction(const QString& now) const;

private:
    void computeCharge();
    void computeRow(int row);
    void computeCorrection(int row);
    void computeBoiling(int row);
    int accumulateFrom(int row);
    void summarise();

    RunFields run_;
    QList<FractionFields> rows_;
    QList<FractionResults> results_;
    ChargeResults charge_;
    Summary summary_;
    // The equilibrium is solved to the last bit, the slowest step of a row; thermometers read in
    // whole or half degrees repeat all through a run.
    QHash<std::pair<double, double>, BoilingStrengths> boilingCache_; // by (mmHg, °C)
    BoilingStrengths strengthsBoilingAt(double mmHg, double celsius);
};
