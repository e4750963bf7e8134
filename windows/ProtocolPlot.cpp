#include "ProtocolPlot.h"

#include "Error.h"
#include "Numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

const QColor kStrengthColour(0xd6, 0x27, 0x28);
const QColor kPotColour(0x1f, 0x77, 0xb4);
const QColor kHeadColour(0x94, 0x67, 0xbd);

// A round step (1, 2 or 5 times a power of ten) that cuts span into at most about `most` parts.
double RoundStep(double span, int most)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double rough = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

PlotAxis RoundAxis(double low, double high, int most)
{
    const double step = RoundStep(high - low, most);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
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

    QPointF map(const QPointF& point) const
    {
        return {area.left() + (point.x() - x.from) / (x.to - x.from) * area.width(),
                area.bottom() - (point.y() - y.from) / (y.to - y.from) * area.height()};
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
        const double middle = (low + high) / 2;
        low = middle - 5;
        high = middle + 5;
    }
    return RoundAxis(low, high, 8);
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
    for (double y = leftAxis.from; y <= leftAxis.to + 1e-9; y += leftAxis.step) {
        const qreal at = left.map({0, y}).y();
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
    }
    for (double x = xAxis.from; x <= xAxis.to + xAxis.step * 1e-9; x += xAxis.step) {
        const qreal at = left.map({x, 0}).x();
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
    }
    painter.setPen(QPen(colours.text, unit));
    painter.drawRect(area);
    const qreal gap = line * 0.3;
    for (double y = leftAxis.from; y <= leftAxis.to + 1e-9; y += leftAxis.step) {
        const qreal at = left.map({0, y}).y();
        painter.drawText(QRectF(rect.left(), at - line / 2, leftMargin - gap, line), Qt::AlignRight | Qt::AlignVCenter,
                         TickText(y, leftAxis.step));
    }
    for (double y = rightAxis.from; y <= rightAxis.to + rightAxis.step * 1e-9; y += rightAxis.step) {
        const qreal at = right.map({0, y}).y();
        painter.drawLine(QPointF(area.right(), at), QPointF(area.right() + gap, at));
        painter.drawText(QRectF(area.right() + gap * 1.5, at - line / 2, rightMargin, line),
                         Qt::AlignLeft | Qt::AlignVCenter, TickText(y, rightAxis.step));
    }
    for (double x = xAxis.from; x <= xAxis.to + xAxis.step * 1e-9; x += xAxis.step) {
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
