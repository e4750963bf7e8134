#include "ProtocolPlot.h"

#include "Error.h"
#include "Numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kStrengthColour(0xd6, 0x27, 0x28);
const QColor kPotColour(0x1f, 0x77, 0xb4);
const QColor kHeadColour(0x94, 0x67, 0xbd);

// A round step (1, 2 or 5 times a power of ten) that cuts a span into at most about `most` parts;
// given the span's half, which stays a double where the span does not.
double RoundStep(double halfSpan, int most)
{
    if (!(halfSpan > 0) || !std::isfinite(halfSpan))
        return 1;
    const double rough = halfSpan / most * 2;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

// Round ends and step for values from low to high, any finite ones: a thermometer misread by
// many orders of magnitude is the user's to see and mend, and the drawing must stay finite.
PlotAxis RoundAxis(double low, double high, int most)
{
    // A range its own doubles can hardly tell apart (one reading of 1e17 °C) is widened to one
    // they can, so that every step moves the ticks on.
    const double least = std::max(std::abs(low), std::abs(high)) * 1e-6;
    if (high - low < least) {
        const double middle = low / 2 + high / 2;
        low = std::max(middle - least / 2, -std::numeric_limits<double>::max());
        high = std::min(middle + least / 2, std::numeric_limits<double>::max());
    }
    // Halves: from the lowest double to the highest, the span itself is beyond a double.
    const double step = RoundStep(high / 2 - low / 2, most);
    const double largest = std::numeric_limits<double>::max();
    return {std::max(std::floor(low / step) * step, -largest), std::min(std::ceil(high / step) * step, largest), step};
}

// A tick's label: no more digits than the step has.
QString TickText(double value, double step)
{
    const int digits = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    try {
        return FormatRounded(value, -digits);
    } catch (const Error&) {
        return QString::number(value, 'g', 6);
    }
}

struct Mapping {
    QRectF area;
    PlotAxis x;
    PlotAxis y;

    // In halves, as the axes' spans may be beyond a double.
    QPointF map(const QPointF& point) const
    {
        return {area.left() + (point.x() / 2 - x.from / 2) / (x.to / 2 - x.from / 2) * area.width(),
                area.bottom() - (point.y() / 2 - y.from / 2) / (y.to / 2 - y.from / 2) * area.height()};
    }
};

void DrawLines(QPainter& painter, const Mapping& mapping, const QList<QList<QPointF>>& lines, const QColor& colour,
               qreal width, bool markers)
{
    // Mitred joins: a step line's corners are right angles, and round joins and caps on thick
    // antialiased lines cost four times as much to draw.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (const QList<QPointF>& line : lines) {
        QPolygonF mapped;
        mapped.reserve(line.size());
        for (const QPointF& point : line)
            mapped.append(mapping.map(point));
        if (mapped.size() > 1)
            painter.drawPolyline(mapped);
        if (markers || mapped.size() == 1) {
            painter.setBrush(colour);
            for (const QPointF& point : mapped)
                painter.drawEllipse(point, width * 1.6, width * 1.6);
            painter.setBrush(Qt::NoBrush);
        }
    }
}

int PointCount(const QList<QList<QPointF>>& lines)
{
    int count = 0;
    for (const auto& line : lines)
        count += int(line.size());
    return count;
}

} // namespace

QColor KindColour(int kind)
{
    static const QColor colours[] = {QColor(0xe3, 0x77, 0xc2), QColor(0xff, 0x7f, 0x0e), QColor(0xbc, 0xbd, 0x22),
                                     QColor(0x17, 0xbe, 0xcf)};
    return kind >= 0 && kind < 4 ? colours[kind] : QColor(0x7f, 0x7f, 0x7f);
}

PlotAxis VolumeAxis(const ProtocolPlot& plot) { return RoundAxis(0, plot.totalVolume > 0 ? plot.totalVolume : 1000, 8); }

PlotAxis TemperatureAxis(const ProtocolPlot& plot)
{
    double low = INFINITY;
    double high = -INFINITY;
    for (const auto* lines : {&plot.potTemperature, &plot.headTemperature})
        for (const auto& line : *lines)
            for (const QPointF& point : line) {
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
    // A still's thermometers read between these; a plot without them still has its axis.
    if (!(low <= high))
        return {70, 100, 5};
    if (high - low < 10) {
        const double middle = low / 2 + high / 2;
        low = middle - 5;
        high = middle + 5;
    }
    return RoundAxis(low, high, 8);
}

QList<double> AxisTicks(const PlotAxis& axis)
{
    // Counted, not stepped until past the end: a step below the ends' precision never gets there.
    const double count = std::floor(axis.to / axis.step - axis.from / axis.step + 1e-9);
    if (!(axis.step > 0) || !(count >= 0) || !std::isfinite(axis.from) || !std::isfinite(axis.to))
        return {};
    QList<double> ticks;
    // In halves: the way from the lowest double to the highest is beyond a double.
    for (int tick = 0; tick <= std::min(count, double(kMostTicks)); ++tick)
        ticks.append(2 * (axis.from / 2 + tick * (axis.step / 2)));
    return ticks;
}

void PaintProtocolPlot(QPainter& painter, const QRectF& rect, const ProtocolPlot& plot, const QFont& font,
                       const PlotColours& colours)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect, colours.background);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    const qreal unit = std::max<qreal>(1, line / 14); // pen widths grow with the text

    const PlotAxis xAxis = VolumeAxis(plot);
    const PlotAxis leftAxis{0, 100, 10};
    const PlotAxis rightAxis = TemperatureAxis(plot);
    const qreal leftMargin = metrics.horizontalAdvance(QStringLiteral("100")) + line * 1.6;
    const qreal rightMargin = metrics.horizontalAdvance(QStringLiteral("100.5")) + line * 1.6;
    const qreal top = line * 2.6; // the legend: two lines
    const qreal bottom = line * 2.6;
    const QRectF area(rect.left() + leftMargin, rect.top() + top, rect.width() - leftMargin - rightMargin,
                      rect.height() - top - bottom);
    if (area.width() < 10 || area.height() < 10) {
        painter.restore();
        return;
    }
    const Mapping left{area, xAxis, leftAxis};
    const Mapping right{area, xAxis, rightAxis};

    // The fractions' extents, by kind.
    for (const PlotBand& band : plot.bands) {
        if (band.to <= band.from)
            continue;
        const QPointF from = left.map({band.from, leftAxis.to});
        const QPointF to = left.map({band.to, leftAxis.from});
        QColor colour = KindColour(band.kind);
        colour.setAlpha(60);
        painter.fillRect(QRectF(from, to), colour);
    }

    // Grid and ticks.
    painter.setPen(QPen(colours.grid, unit * 0.5));
    const QList<double> leftTicks = AxisTicks(leftAxis);
    const QList<double> rightTicks = AxisTicks(rightAxis);
    const QList<double> xTicks = AxisTicks(xAxis);
    for (double y : leftTicks) {
        const qreal at = left.map({0, y}).y();
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
    }
    for (double x : xTicks) {
        const qreal at = left.map({x, 0}).x();
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
    }
    painter.setPen(QPen(colours.text, unit));
    painter.drawRect(area);
    const qreal gap = line * 0.3;
    for (double y : leftTicks) {
        const qreal at = left.map({0, y}).y();
        painter.drawText(QRectF(rect.left(), at - line / 2, leftMargin - gap, line), Qt::AlignRight | Qt::AlignVCenter,
                         TickText(y, leftAxis.step));
    }
    for (double y : rightTicks) {
        const qreal at = right.map({0, y}).y();
        painter.drawLine(QPointF(area.right(), at), QPointF(area.right() + gap, at));
        painter.drawText(QRectF(area.right() + gap * 1.5, at - line / 2, rightMargin, line),
                         Qt::AlignLeft | Qt::AlignVCenter, TickText(y, rightAxis.step));
    }
    for (double x : xTicks) {
        const qreal at = left.map({x, 0}).x();
        painter.drawText(QRectF(at - 40 * line, area.bottom() + gap, 80 * line, line), Qt::AlignHCenter | Qt::AlignTop,
                         TickText(x, xAxis.step));
    }
    painter.drawText(QRectF(area.left(), area.bottom() + line * 1.3, area.width(), line), Qt::AlignHCenter,
                     QStringLiteral("Отобрано, мл"));
    painter.drawText(QRectF(rect.left(), rect.top() + line * 1.4, leftMargin, line), Qt::AlignLeft,
                     QStringLiteral("% об."));
    painter.drawText(QRectF(area.right(), rect.top() + line * 1.4, rightMargin, line), Qt::AlignRight,
                     QStringLiteral("°C"));

    // The legend: the three lines, then the kinds.
    qreal x = area.left();
    const auto legend = [&](const QColor& colour, const QString& text, bool band, qreal y) {
        const qreal sample = line * 1.4;
        if (band) {
            QColor fill = colour;
            fill.setAlpha(110);
            painter.fillRect(QRectF(x, y + line * 0.2, sample, line * 0.6), fill);
        } else {
            painter.setPen(QPen(colour, unit * 2));
            painter.drawLine(QPointF(x, y + line / 2), QPointF(x + sample, y + line / 2));
        }
        painter.setPen(colours.text);
        const qreal width = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(x + sample + gap, y, width + 1, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += sample + gap + width + line;
    };
    legend(kStrengthColour, QStringLiteral("Крепость при 20 °C"), false, rect.top());
    legend(kPotColour, QStringLiteral("t в кубе"), false, rect.top());
    legend(kHeadColour, QStringLiteral("t пара"), false, rect.top());
    const QStringList& kinds = FractionKinds();
    for (int kind = 0; kind < kinds.size(); ++kind)
        legend(KindColour(kind), kinds[kind], true, rect.top());

    painter.setClipRect(area.adjusted(-unit * 3, -unit * 3, unit * 3, unit * 3));
    // Markers only where there are few enough points to tell apart.
    constexpr int kMarked = 200;
    DrawLines(painter, right, plot.potTemperature, kPotColour, unit * 1.5, PointCount(plot.potTemperature) <= kMarked);
    DrawLines(painter, right, plot.headTemperature, kHeadColour, unit * 1.5, PointCount(plot.headTemperature) <= kMarked);
    DrawLines(painter, left, plot.strength, kStrengthColour, unit * 2, false);
    painter.restore();
}

ProtocolPlotView::ProtocolPlotView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProtocolPlotView::setPlot(ProtocolPlot plot)
{
    plot_ = std::move(plot);
    update();
}

QSize ProtocolPlotView::minimumSizeHint() const { return {300, 180}; }

QSize ProtocolPlotView::sizeHint() const { return {520, 300}; }

void ProtocolPlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    PaintProtocolPlot(painter, rect(), plot_, font(),
                      {colours.color(QPalette::WindowText), colours.color(QPalette::Mid), colours.color(QPalette::Base)});
}
