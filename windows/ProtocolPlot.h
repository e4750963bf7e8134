#pragma once
// The plot of a run: the strength at 20 °C of each fraction (left axis, % об.) and the pot's and
// the head's temperatures (right axis, °C) against the cumulative volume taken (ml), each
// fraction's extent shaded by its kind. One drawing for the window and for the PDF and the
// printer, with QPainter: what it needs (two axes, step lines, shaded bands) is small, and the
// same strokes then go to paper as vectors, their texts as text.

#include "Protocol.h"

#include <QColor>
#include <QWidget>

class QPainter;

// The colours of the drawing's frame: the window's palette on screen, black on white on paper.
// The series and bands keep colours of their own, dark enough for a light background and light
// enough for a dark one.
struct PlotColours {
    QColor text;
    QColor grid;
    QColor background;
};

// Draws plot into rect (device pixels) with font for its texts.
void PaintProtocolPlot(QPainter& painter, const QRectF& rect, const ProtocolPlot& plot, const QFont& font,
                       const PlotColours& colours);

// The axes' ranges for a plot: a round step and round ends that hold every point.
struct PlotAxis {
    double from;
    double to;
    double step;
};
PlotAxis VolumeAxis(const ProtocolPlot& plot);
PlotAxis TemperatureAxis(const ProtocolPlot& plot);
// The values an axis marks, from its start by its step to its end; never more than kMostTicks + 1.
constexpr int kMostTicks = 50;
QList<double> AxisTicks(const PlotAxis& axis);

// The colour of a kind of fraction (an index in FractionKinds(), −1 for any other text).
QColor KindColour(int kind);

// The plot in the window; redrawn when given a new plot.
class ProtocolPlotView : public QWidget {
    Q_OBJECT
public:
    explicit ProtocolPlotView(QWidget* parent = nullptr);

    void setPlot(ProtocolPlot plot);
    const ProtocolPlot& plot() const { return plot_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProtocolPlot plot_;
};
