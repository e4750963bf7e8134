#pragma once
// The protocol on paper: A4 landscape pages with the run, the summary and the plot on the first,
// then the fraction table with its heading on every page. The same drawing goes to a PDF file
// and to a printer; its texts stay text (a PDF reader finds and copies them).

#include <QByteArray>
#include <QString>

class Protocol;
class QPagedPaintDevice;

// Paints onto device, which is set to A4 landscape first. title heads the first page.
void PaintProtocolReport(QPagedPaintDevice& device, const Protocol& protocol, const QString& title);

// The PDF's bytes.
QByteArray ProtocolPdf(const Protocol& protocol, const QString& title);
