/*
 * Turns a protocol into the bytes of its file and reads those bytes back. ProtocolJson writes JSON
 * by hand, the run's fields and each fraction's fields in the fixed order of kRunOrder and
 * kRowKeys. ParseProtocol walks the same two tables to fill a ProtocolContents, and refuses at the
 * first check that fails with a reason for the user. ReadProtocolFile checks the path and the size
 * before handing the bytes to ParseProtocol, and WriteWholeFile puts the bytes in place through
 * QSaveFile once the usual obstacles have been looked for.
 */
#include "ProtocolFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The fields of the run in the order written, and their keys.
constexpr RunField kRunOrder[kRunFieldCount] = {RunField::Date, RunField::Material, RunField::ChargeVolume,
                                                RunField::ChargeStrength, RunField::Pressure, RunField::HeadsPercent,
                                                RunField::IntermediatePercent, RunField::Notes};
// Each run field's JSON key; ProtocolJson and ParseProtocol both take keys from here, so renaming
// one breaks reading files already written. Notes, and any value outside the enum, reach the
// return after the switch.
const char* RunKey(RunField field)
{
    switch (field) {
    case RunField::Date: return "date";
    case RunField::Material: return "material";
    case RunField::ChargeVolume: return "chargeVolume";
    case RunField::ChargeStrength: return "chargeStrength";
    case RunField::Pressure: return "pressure";
    case RunField::HeadsPercent: return "headsPercent";
    case RunField::IntermediatePercent: return "intermediatePercent";
    case RunField::Notes: break;
    }
    return "notes";
}

// The fields of a fraction in the order written, and their keys.
struct RowKey {
    int column;
    const char* key;
};
// The order here is the order of a fraction's members in the file. ProtocolJson puts no comma
// before TimeColumn, so that column must stay first.
const RowKey kRowKeys[] = {
    {TimeColumn, "time"},
    {KindColumn, "kind"},
    {VolumeColumn, "volume"},
    {StrengthColumn, "strength"},
    {SpiritTemperatureColumn, "spiritTemperature"},
    {PotTemperatureColumn, "potTemperature"},
    {HeadTemperatureColumn, "headTemperature"},
};

// A JSON string: quotes, backslashes and control characters escaped, a surrogate without its
// pair escaped too (so that it reads back as it was), everything else as UTF-8.
void AppendString(QByteArray& out, const QString& text)
{
    // The text between quotes is copied in plain runs. A character that needs escaping first
    // flushes the run before it, then plainFrom moves past it.
    out += '"';
    const qsizetype size = text.size();
    qsizetype plainFrom = 0;
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out += QStringView(text).mid(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        const char* escape = nullptr;
        switch (c) {
        case u'"': escape = "\\\""; break;
        case u'\\': escape = "\\\\"; break;
        case u'\n': escape = "\\n"; break;
        case u'\r': escape = "\\r"; break;
        case u'\t': escape = "\\t"; break;
        case u'\b': escape = "\\b"; break;
        case u'\f': escape = "\\f"; break;
        default: break;
        }
        bool lone = false;
        if (QChar::isHighSurrogate(c))
            lone = i + 1 >= size || !text[i + 1].isLowSurrogate();
        else if (QChar::isLowSurrogate(c))
            lone = i == 0 || !text[i - 1].isHighSurrogate();
        // Printable characters and whole surrogate pairs stay in the plain run and go out as UTF-8
        // when it is flushed.
        if (escape == nullptr && c >= 0x20 && !lone)
            continue;
        flushPlain(i);
        plainFrom = i + 1;
        if (escape != nullptr) {
            out += escape;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", unsigned(c));
            out += hex;
        }
    }
    flushPlain(size);
    out += '"';
}

// Writes "key": "value" without a separator; the caller writes the commas and line breaks.
void AppendMember(QByteArray& out, const char* key, const QString& value)
{
    AppendString(out, QString::fromLatin1(key));
    out += ": ";
    AppendString(out, value);
}

QString Damaged(const QString& what) { return QStringLiteral("файл повреждён (%1)").arg(what); }

// A string field of object, or empty when it is not there; false when it is there and not text.
bool ReadText(const QJsonObject& object, const char* key, QString& text)
{
    // A missing key counts as an empty text, so a file without some field still opens. Only a
    // value of another JSON type is refused.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) {
        text.clear();
        return true;
    }
    if (!value.isString())
        return false;
    text = value.toString();
    return true;
}

QString JsonFailure(const QByteArray& bytes, const QJsonParseError& error)
{
    // Where the data ends before the text does, the file was cut short (an interrupted copy).
    qsizetype end = bytes.size();
    // The end of the data, not counting trailing whitespace. Example: 20 bytes whose last is a
    // newline give end 19. An error at offset 19 or later means the text ran out, so the file was
    // cut short; an earlier error is damage inside it.
    while (end > 0 && QChar::isSpace(uchar(bytes[end - 1])))
        --end;
    if (error.offset >= end)
        return QStringLiteral("файл обрезан: данные обрываются на %1-м байте").arg(end);
    return Damaged(QStringLiteral("ошибка в данных около %1-го байта").arg(error.offset + 1));
}

// Maps the errno of the directory check in WriteWholeFile to a message naming the directory. Any
// other code gets the system's own text.
QString ErrnoReason(int error, const QString& directory)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись в папку «%1»").arg(directory);
    case EROFS:
        return QStringLiteral("папка «%1» на диске только для чтения").arg(directory);
    case ENOENT:
        return QStringLiteral("папки «%1» нет").arg(directory);
    case ENOTDIR:
        return QStringLiteral("«%1» не папка").arg(directory);
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

QByteArray ProtocolJson(const ProtocolContents& contents)
{
    QByteArray out;
    // Only a first guess at the size: about 200 bytes per fraction plus the head, to spare
    // reallocations while appending.
    out.reserve(256 + contents.fractions.size() * 200);
    out += "{\n  ";
    AppendMember(out, "format", kProtocolFormat);
    out += ",\n  \"version\": ";
    out += QByteArray::number(kProtocolVersion);
    // The autosave object is written only when there is a document name or a valid time. A plain
    // save leaves both empty and so has no such member.
    if (!contents.document.isEmpty() || contents.written.isValid()) {
        out += ",\n  \"autosave\": {";
        AppendMember(out, "document", contents.document);
        out += ", ";
        AppendMember(out, "written", contents.written.toString(Qt::ISODateWithMs));
        out += '}';
    }
    out += ",\n  \"run\": {";
    for (int i = 0; i < kRunFieldCount; ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        AppendMember(out, RunKey(kRunOrder[i]), FieldText(contents.run, kRunOrder[i]));
    }
    out += "\n  },\n  \"fractions\": [";
    for (qsizetype row = 0; row < contents.fractions.size(); ++row) {
        out += row == 0 ? "\n    {" : ",\n    {";
        // Each fraction is one line of the file with its seven fields in kRowKeys order.
        for (const RowKey& key : kRowKeys) {
            if (key.column != TimeColumn)
                out += ", ";
            AppendMember(out, key.key, FieldText(contents.fractions[row], key.column));
        }
        out += '}';
    }
    // No fractions give "fractions": [] on the same line; otherwise the bracket closes on a line
    // of its own.
    out += contents.fractions.isEmpty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

ProtocolReading ParseProtocol(const QByteArray& bytes)
{
    ProtocolReading reading;
    // Empty or whitespace-only bytes get their own reason. This also makes the trimmed().front()
    // below safe to call.
    if (bytes.trimmed().isEmpty()) {
        reading.reason = QStringLiteral("файл пуст");
        return reading;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // Text that does not even begin as JSON is some other kind of file.
        const char first = bytes.trimmed().front();
        // Text that begins with { or [ but fails to parse is a broken protocol, so JsonFailure
        // tells a cut-off file from damage. Anything else is not a protocol at all.
        reading.reason = first == '{' || first == '[' ? JsonFailure(bytes, error)
                                                      : QStringLiteral("это не протокол перегонки");
        return reading;
    }
    const QJsonObject root = document.object();
    // An array, or an object without the exact format string, is refused as not a protocol.
    if (!document.isObject() || root.value(QLatin1String("format")) != QJsonValue(kProtocolFormat)) {
        reading.reason = QStringLiteral("это не протокол перегонки");
        return reading;
    }
    const QJsonValue version = root.value(QLatin1String("version"));
    const double number = version.toDouble(-1);
    if (!version.isDouble() || number < 1 || number != std::floor(number)) {
        reading.reason = Damaged(QStringLiteral("нет номера версии формата"));
        return reading;
    }
    // A whole version above kProtocolVersion is refused, with both numbers shown, instead of being
    // read in part. Example: a file of version 2 against this version 1.
    if (number > kProtocolVersion) {
        reading.reason = QStringLiteral("протокол записан более новой версией программы (версия формата %1, "
                                        "эта версия читает %2)")
                             .arg(QString::number(number, 'g', 17))
                             .arg(kProtocolVersion);
        return reading;
    }

    ProtocolContents contents;
    const QJsonValue autosave = root.value(QLatin1String("autosave"));
    // The autosave object may be absent. When present it must be an object whose document and
    // written members are texts.
    if (!autosave.isUndefined()) {
        QString written;
        if (!autosave.isObject() || !ReadText(autosave.toObject(), "document", contents.document) ||
            !ReadText(autosave.toObject(), "written", written)) {
            reading.reason = Damaged(QStringLiteral("сведения автосохранения"));
            return reading;
        }
        // An unreadable time gives an invalid QDateTime instead of a refusal.
        contents.written = QDateTime::fromString(written, Qt::ISODateWithMs);
    }

    const QJsonValue run = root.value(QLatin1String("run"));
    if (!run.isObject()) {
        reading.reason = Damaged(QStringLiteral("нет сведений о перегонке"));
        return reading;
    }
    // Every run field is read into contents.run through FieldText. The first field that is not
    // text stops reading and names its key.
    for (const RunField field : kRunOrder) {
        if (!ReadText(run.toObject(), RunKey(field), FieldText(contents.run, field))) {
            reading.reason = Damaged(QStringLiteral("поле «%1» перегонки не текст").arg(QLatin1String(RunKey(field))));
            return reading;
        }
    }

    const QJsonValue fractions = root.value(QLatin1String("fractions"));
    if (!fractions.isArray()) {
        reading.reason = Damaged(QStringLiteral("нет списка фракций"));
        return reading;
    }
    const QJsonArray array = fractions.toArray();
    contents.fractions.reserve(array.size());
    // Fractions are numbered from 1 in the reasons, as the journal numbers its rows.
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array[i].isObject()) {
            reading.reason = Damaged(QStringLiteral("фракция № %1 не запись").arg(i + 1));
            return reading;
        }
        const QJsonObject object = array[i].toObject();
        FractionFields row;
        for (const RowKey& key : kRowKeys) {
            if (!ReadText(object, key.key, FieldText(row, key.column))) {
                reading.reason = Damaged(QStringLiteral("поле «%1» фракции № %2 не текст")
                                             .arg(QLatin1String(key.key))
                                             .arg(i + 1));
                return reading;
            }
        }
        contents.fractions.append(row);
    }
    // contents is set only once every check has passed; every failure above returns it empty with
    // a reason.
    reading.contents = std::move(contents);
    return reading;
}

ProtocolReading ReadProtocolFile(const QString& path)
{
    ProtocolReading reading;
    const QFileInfo info(path);
    // The limit in megabytes for the message: 20.
    const QString tooLarge = QStringLiteral("файл больше %1 МБ").arg(kLargestProtocol / (1024 * 1024));
    // The checks go from the most specific reason to the least, each returning before the file is
    // opened.
    if (!info.exists()) {
        reading.reason = QStringLiteral("файла «%1» нет").arg(path);
        return reading;
    }
    if (info.isDir()) {
        reading.reason = QStringLiteral("«%1» — папка, а не файл").arg(path);
        return reading;
    }
    // A pipe or a device would hold the program waiting or feed it without end.
    if (!info.isFile()) {
        reading.reason = QStringLiteral("«%1» — не обычный файл").arg(path);
        return reading;
    }
    if (info.size() > kLargestProtocol) {
        reading.reason = tooLarge;
        return reading;
    }
    QFile file(path);
    // A failed open of a file the user may not read gets a plain reason; any other failure keeps
    // Qt's text.
    if (!file.open(QIODevice::ReadOnly)) {
        reading.reason = file.error() == QFileDevice::OpenError && !info.isReadable()
                             ? QStringLiteral("нет прав на чтение файла")
                             : file.errorString();
        return reading;
    }
    // The size may have changed since it was looked at.
    const QByteArray bytes = file.read(kLargestProtocol + 1);
    if (file.error() != QFileDevice::NoError) {
        reading.reason = QStringLiteral("файл не читается (%1)").arg(file.errorString());
        return reading;
    }
    // One byte past the limit is read on purpose, so a file that grew after the size check is
    // still refused.
    if (bytes.size() > kLargestProtocol) {
        reading.reason = tooLarge;
        return reading;
    }
    return ParseProtocol(bytes);
}

QString OpenFailure(const QString& reason) { return QStringLiteral("Не удалось открыть протокол: ") + reason; }

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    const QString directory = info.absolutePath();
    // The usual reasons first, in the user's words; what the system says is kept for the rest.
    if (::access(QFile::encodeName(directory).constData(), W_OK | X_OK) != 0)
        return ErrnoReason(errno, directory);
    // This runs after the directory check, so a path that is a directory is refused before
    // QSaveFile tries it.
    if (info.isDir())
        return QStringLiteral("«%1» — папка").arg(path);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("файл «%1» защищён от записи").arg(path);

    // Nothing reaches path unless commit succeeds. A short write or a failed commit leaves the old
    // file where it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("файл не создаётся (%1)").arg(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("запись не удалась (%1)").arg(file.errorString());
    return std::nullopt;
}
