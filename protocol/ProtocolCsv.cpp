#include "ProtocolCsv.h"

#include "Protocol.h"

namespace {

// A spreadsheet takes a field that begins with one of these for a formula: a text of a file
// ("=HYPERLINK(…)" as a fraction's kind) must reach it as text.
bool LooksLikeFormula(const QString& text)
{
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()) && !IsNumberText(text);
}

void AppendField(QByteArray& line, QString text, bool number)
{
    if (number)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (LooksLikeFormula(text))
        text.prepend(QLatin1Char('\''));
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    line += text.toUtf8();
}

} // namespace

QByteArray ProtocolCsv(const Protocol& protocol)
{
    QByteArray out("\xEF\xBB\xBF");
    out.reserve(256 + protocol.rowCount() * 120);
    for (int column = 0; column < ProtocolColumnCount; ++column) {
        if (column > 0)
            out += ';';
        AppendField(out, ColumnTitle(column), false);
    }
    out += "\r\n";
    for (int row = 0; row < protocol.rowCount(); ++row) {
        const FractionFields& entry = protocol.entry(row);
        const FractionResults& results = protocol.results(row);
        out += QByteArray::number(row + 1);
        for (int column = TimeColumn; column < ProtocolColumnCount; ++column) {
            out += ';';
            if (IsEnteredColumn(column)) {
                const QString& text = FieldText(entry, column);
                // A typed number goes over with a comma; anything else a file may hold, as text.
                AppendField(out, text, IsNumericEntry(column) && IsNumberText(text));
            } else {
                AppendField(out, ComputedCell(results, column).text(), true);
            }
        }
        out += "\r\n";
    }
    return out;
}
