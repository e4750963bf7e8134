// The run protocol with 1,000 fractions, as a long run with readings every few minutes gives:
// an edit of the first fraction (its row recomputed, the running totals of every row after it,
// the summary), in the protocol alone and through the journal's window (undo command, view,
// summary table, plot data); saving and opening the file (opening computes every row); and
// painting the plot.
#include "BenchTable.h"
#include "Protocol.h"
#include "ProtocolFile.h"
#include "ProtocolModel.h"
#include "ProtocolPlot.h"
#include "Protokol.h"
#include "RecordingMessageBoxes.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kRows = 1000;

// Thermometers read to a tenth of a degree, rising through the run; the alcoholometer read
// at the room's temperature.
QList<FractionFields> LongRun()
{
    QList<FractionFields> rows;
    for (int i = 0; i < kRows; ++i) {
        FractionFields row;
        row.time = QStringLiteral("%1:%2").arg(8 + i / 60 % 16, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        row.kind = FractionKinds()[i < 30 ? 0 : i < 60 ? 1 : i < 850 ? 2 : 3];
        row.volume = i < 60 ? QStringLiteral("50") : QStringLiteral("100");
        row.strength = QString::number(92 - i * 0.06, 'f', 1);
        row.spiritTemperature = QString::number(18 + i % 7);
        row.potTemperature = QString::number(84 + i * 0.0145, 'f', 1);
        row.headTemperature = QString::number(78.3 + i * 0.008, 'f', 1);
        rows.append(row);
    }
    return rows;
}

RunFields Charge()
{
    RunFields run;
    run.date = QStringLiteral("2025-06-01");
    run.material = QStringLiteral("Брага");
    run.chargeVolume = QStringLiteral("150");
    run.chargeStrength = QStringLiteral("35");
    return run;
}

void ProtocolEdit_(benchmark::State& state)
{
    ProtocolModel model;
    model.resetDocument(Charge(), LongRun());
    const QString strengths[2] = {QStringLiteral("80.5"), QStringLiteral("81")};
    int which = 0;
    for (auto _ : state) {
        which ^= 1;
        model.setEntryText(0, StrengthColumn, strengths[which]);
    }
    if (!model.protocol().results(kRows - 1).totalAlcohol.known)
        state.SkipWithError("the running totals did not reach the last row");
}

void ProtocolPressureEdit_(benchmark::State& state)
{
    ProtocolModel model;
    model.resetDocument(Charge(), LongRun());
    // A pressure never seen before each time: every row's two equilibria solved anew.
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString pressure = QString::number(700 + (++step % 9000) * 0.01, 'f', 2);
        state.ResumeTiming();
        model.setRunText(RunField::Pressure, pressure);
    }
}

void ProtocolWindowEdit_(benchmark::State& state)
{
    RecordingMessageBoxes boxes;
    QTemporaryDir home;
    qputenv("XDG_STATE_HOME", home.path().toUtf8());
    auto form = std::make_unique<TForm10>();
    form->show();
    form->Model().resetDocument(Charge(), LongRun());
    QAbstractItemModel* table = form->findChild<QTableView*>(QStringLiteral("StringGrid1"))->model();
    const QString strengths[2] = {QStringLiteral("80.5"), QStringLiteral("81")};
    int which = 0;
    for (auto _ : state) {
        which ^= 1;
        table->setData(table->index(0, StrengthColumn), strengths[which]);
    }
    if (!boxes.boxes.isEmpty())
        state.SkipWithError(qPrintable(boxes.boxes.first().text));
    boxes.answers = {QStringLiteral("Не сохранять")};
    form->close();
}

ProtocolContents LongRunContents()
{
    ProtocolContents contents;
    contents.run = Charge();
    contents.fractions = LongRun();
    return contents;
}

void ProtocolSave_(benchmark::State& state)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("run.ferlund-run"));
    const ProtocolContents contents = LongRunContents();
    for (auto _ : state)
        if (WriteWholeFile(path, ProtocolJson(contents)))
            state.SkipWithError("the protocol could not be written");
}

void ProtocolOpen_(benchmark::State& state)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("run.ferlund-run"));
    if (WriteWholeFile(path, ProtocolJson(LongRunContents())))
        throw std::runtime_error("cannot write the bench protocol");
    for (auto _ : state) {
        const ProtocolReading reading = ReadProtocolFile(path);
        if (!reading.contents) {
            state.SkipWithError("the protocol could not be read");
            break;
        }
        Protocol protocol; // computed afresh, as opening a file does
        protocol.reset(reading.contents->run, reading.contents->fractions);
        benchmark::DoNotOptimize(protocol.summary());
    }
}

void ProtocolPlotPaint_(benchmark::State& state)
{
    Protocol protocol;
    protocol.reset(Charge(), LongRun());
    const ProtocolPlot plot = protocol.plot();
    QImage image(900, 420, QImage::Format_ARGB32_Premultiplied);
    QFont font;
    font.setPointSize(8);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintProtocolPlot(painter, image.rect(), plot, font, {Qt::black, Qt::lightGray, Qt::white});
    }
}

} // namespace

BENCHMARK(ProtocolEdit_);
BENCHMARK(ProtocolPressureEdit_);
BENCHMARK(ProtocolWindowEdit_);
BENCHMARK(ProtocolSave_);
BENCHMARK(ProtocolOpen_);
BENCHMARK(ProtocolPlotPaint_);
