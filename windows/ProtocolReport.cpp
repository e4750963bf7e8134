/*
 * Lays out the printed protocol on any paged device. A Pages helper keeps the pen's height on the
 * current page, starts new pages and stamps each one with its number at the bottom. Row and
 * Heading draw table lines across fixed column widths. PaintProtocolReport sets the layout, then
 * draws in order the title and run lines, the summary table and its notes, the plot, and the
 * fraction table on pages of its own; ProtocolPdf runs the same drawing into a PDF held in memory.
 * Every size is in device pixels, with x and y starting at 0 at the top left of the device's area.
 */
#include "ProtocolReport.h"

#include "Protocol.h"
#include "ProtocolPlot.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// Text in ISO form (yyyy-MM-dd) is shown as dd.MM.yyyy; text that does not parse is returned as it
// stands, so an empty date stays empty for OrDash to turn into a dash.
QString ShownDate(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

QString OrDash(const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; }

// The pages and where the pen is on the current one.
class Pages {
public:
    // The area is the device's whole paintable size. The first page's footer is drawn at once,
    // because the device starts on page one without any call to next().
    Pages(QPagedPaintDevice& device, QPainter& painter) : device_(device), painter_(painter)
    {
        area_ = QRectF(0, 0, device.width(), device.height());
        base_ = QApplication::font();
        base_.setPointSizeF(9);
        small_ = base_;
        small_.setPointSizeF(7.5);
        footer();
    }

    const QRectF& area() const { return area_; }
    // The pen's height from the top of the current page: each drawing step reads it and moves it
    // down, and next() sets it back to 0.
    qreal y = 0;
    QFont base_;
    QFont small_;

    qreal lineOf(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }
    // Can go negative once content has run past the room reserved for the footer: one and a half
    // small lines at the bottom.
    qreal left() const { return area_.bottom() - y - lineOf(small_) * 1.5; } // room above the footer

    // The footer is stamped before any content, so the number it shows is already the new page's.
    void next()
    {
        device_.newPage();
        ++number_;
        y = 0;
        footer();
    }

    // Text wrapped to the page's width, moving the pen below it.
    void paragraph(const QString& text, const QFont& font)
    {
        painter_.setFont(font);
        // A 1e6-high rectangle leaves the height unbounded, so bounds gives the full wrapped
        // height of the text.
        const QRectF bounds = painter_.boundingRect(QRectF(0, y, area_.width(), 1e6), Qt::TextWordWrap, text);
        // A paragraph that does not fit moves to a new page, unless the pen is already at the top
        // (y == 0); there a new page would not help, so the text is drawn where it is.
        if (bounds.height() > left() && y > 0)
            next();
        // One pixel more than the measured height, so the rectangle does not clip the last wrapped
        // line.
        painter_.drawText(QRectF(0, y, area_.width(), bounds.height() + 1), Qt::TextWordWrap, text);
        y += bounds.height() + lineOf(font) * 0.25;
    }

private:
    // save and restore keep the small font from leaking into the caller's painter. The number sits
    // right-aligned in the area's last small line, which left() keeps clear.
    void footer()
    {
        painter_.save();
        painter_.setFont(small_);
        const qreal line = lineOf(small_);
        painter_.drawText(QRectF(0, area_.bottom() - line, area_.width(), line), Qt::AlignRight,
                          QStringLiteral("Страница %1").arg(number_));
        painter_.restore();
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    QRectF area_;
    int number_ = 1;
};

// A row of cells across widths, each text elided to its cell; the first left-aligned where
// asked, the numbers to the right.
void Row(QPainter& painter, qreal y, qreal height, const QList<qreal>& widths, const QStringList& texts,
         bool leftFirst, int leftColumn = -1)
{
    // Metrics on the painter's device measure in the same device pixels as the cell rectangles.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal pad = metrics.horizontalAdvance(QLatin1Char(' ')) * 0.6;
    qreal x = 0;
    // Stops at the shorter of widths and texts, so missing texts leave their cells empty.
    for (int i = 0; i < widths.size() && i < texts.size(); ++i) {
        const QRectF cell(x + pad, y, widths[i] - 2 * pad, height);
        const bool left = (leftFirst && i == 0) || i == leftColumn;
        painter.drawText(cell, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         metrics.elidedText(texts[i], Qt::ElideRight, cell.width()));
        x += widths[i];
    }
}

// Indexes texts for every width, so it needs at least as many titles as columns.
void Heading(QPainter& painter, qreal y, qreal height, const QList<qreal>& widths, const QStringList& texts)
{
    qreal x = 0;
    for (int i = 0; i < widths.size(); ++i) {
        painter.drawText(QRectF(x + 1, y, widths[i] - 2, height), Qt::AlignCenter | Qt::TextWordWrap, texts[i]);
        x += widths[i];
    }
    const qreal right = x;
    painter.drawLine(QPointF(0, y + height), QPointF(right, y + height));
}

} // namespace

// The layout is set before the QPainter is opened on the device: A4 landscape with 12 mm margins
// on each side.
void PaintProtocolReport(QPagedPaintDevice& device, const Protocol& protocol, const QString& title)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    QPainter painter(&device);
    painter.setPen(Qt::black);
    Pages pages(device, painter);
    const QRectF area = pages.area();
    const RunFields& run = protocol.run();

    QFont heading = pages.base_;
    heading.setPointSizeF(14);
    heading.setBold(true);
    pages.paragraph(title, heading);
    pages.paragraph(QStringLiteral("Дата: %1     Перегоняем: %2").arg(OrDash(ShownDate(run.date)), OrDash(run.material)),
                    pages.base_);
    pages.paragraph(QStringLiteral("Объём загрузки: %1 л     Крепость загрузки: %2 % об.     Давление: %3 мм рт. ст.")
                        .arg(OrDash(run.chargeVolume), OrDash(run.chargeStrength), OrDash(run.pressure)),
                    pages.base_);
    pages.paragraph(QStringLiteral("%1     Головы: %2 %, промежуточная: %3 % абс. спирта")
                        .arg(protocol.charge().alcoholText, OrDash(run.headsPercent), OrDash(run.intermediatePercent)),
                    pages.base_);
    pages.paragraph(protocol.charge().planText, pages.base_);
    if (!run.notes.isEmpty())
        pages.paragraph(QStringLiteral("Заметки: ") + run.notes, pages.base_);

    // The summary.
    painter.setFont(pages.base_);
    // The base font's line height in device pixels: the unit for the summary's row heights and
    // gaps.
    const qreal line = pages.lineOf(pages.base_);
    pages.y += line * 0.5;
    // The four summary columns take 62 % of the width.
    const QList<qreal> summaryWidths{area.width() * 0.22, area.width() * 0.12, area.width() * 0.14, area.width() * 0.14};
    QFont bold = pages.base_;
    bold.setBold(true);
    painter.setFont(bold);
    Heading(painter, pages.y, line * 1.3, summaryWidths,
            {QStringLiteral("Фракция"), QStringLiteral("Объём, мл"), QStringLiteral("Абс. спирт, мл"),
             QStringLiteral("Доля загрузки, %")});
    // 1.4 lines against a heading 1.3 lines high leaves a tenth of a line below the heading's
    // rule.
    pages.y += line * 1.4;
    painter.setFont(pages.base_);
    for (const SummaryRow& row : protocol.summary().rows) {
        Row(painter, pages.y, line * 1.2, summaryWidths, {row.name, row.volume, row.alcohol, row.share}, true);
        pages.y += line * 1.2;
    }
    pages.y += line * 0.4;
    for (const QString& note : protocol.summary().notes)
        pages.paragraph(note, pages.base_);

    // The plot, on this page if enough of it is left.
    pages.y += line * 0.5;
    // The plot needs at least 40 % of the page height; with less room left it goes to a new page.
    // It then fills all the room down to the footer, with a light grey grid on white.
    if (pages.left() < area.height() * 0.4)
        pages.next();
    PaintProtocolPlot(painter, QRectF(0, pages.y, area.width(), pages.left()), protocol.plot(), pages.base_,
                      {Qt::black, QColor(0xc8, 0xc8, 0xc8), Qt::white});

    // The table, on pages of its own.
    if (protocol.rowCount() == 0)
        return;
    painter.setFont(pages.small_);
    const qreal small = pages.lineOf(pages.small_);
    // Shares of the width by what each column holds: numbers are short, the kind a word.
    const QList<qreal> shares{0.6, 0.9, 1.6, 1, 1, 1, 1, 1, 1.1, 1.1, 1, 1.2, 1, 1, 1};
    // The fifteen shares add up to 15.5, so each column gets share / 15.5 of the width: the first
    // 0.6 / 15.5, about 3.9 %.
    qreal total = 0;
    for (qreal share : shares)
        total += share;
    QList<qreal> widths;
    for (qreal share : shares)
        widths.append(area.width() * share / total);
    QStringList titles;
    for (int column = 0; column < ProtocolColumnCount; ++column)
        titles.append(ColumnTitle(column));
    const qreal headingHeight = small * 2.6;
    const qreal rowHeight = small * 1.25;
    for (int row = 0; row < protocol.rowCount(); ++row) {
        // Row 0 always starts a page, so the table never shares the plot's page; after that, a new
        // page and a repeated heading come whenever the next row would not fit.
        if (row == 0 || pages.left() < rowHeight) {
            pages.next();
            painter.setFont(pages.small_);
            Heading(painter, pages.y, headingHeight, widths, titles);
            pages.y += headingHeight + small * 0.2;
        }
        // The first cell is the row's number counted from 1. From TimeColumn on, each cell is
        // either the text as entered or the computed result for that column.
        QStringList texts{QString::number(row + 1)};
        const FractionFields& entry = protocol.entry(row);
        for (int column = TimeColumn; column < ProtocolColumnCount; ++column)
            texts.append(IsEnteredColumn(column) ? FieldText(entry, column)
                                                 : ComputedCell(protocol.results(row), column).text());
        // Only the kind column is left-aligned; all others are numbers, aligned right.
        Row(painter, pages.y, rowHeight, widths, texts, false, KindColumn);
        pages.y += rowHeight;
    }
}

// The painter in PaintProtocolReport ends when it returns, which completes the PDF; the writer's
// inner scope also ends before the buffer's bytes are taken.
QByteArray ProtocolPdf(const Protocol& protocol, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 300 dots per inch the device's pixels, and so every size in the drawing, are 1/300
        // inch.
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Ферлунд"));
        PaintProtocolReport(writer, protocol, title);
    }
    return buffer.data();
}
