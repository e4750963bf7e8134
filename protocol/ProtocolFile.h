#pragma once
// The protocol file (*.ferlund-run): JSON in UTF-8, {"format": "ferlund-run", "version": 1, …},
// holding only what the user typed, as typed. Written whole or not at all; read only when
// every part of it is understood, otherwise refused with the reason and nothing changed.

#include "ProtocolFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

inline const QString kProtocolFormat = QStringLiteral("ferlund-run");
inline constexpr int kProtocolVersion = 1;
inline const QString kProtocolSuffix = QStringLiteral("ferlund-run");
// No protocol a person could type comes near this; anything larger is not one of ours.
inline constexpr qint64 kLargestProtocol = 20LL * 1024 * 1024;

// What a protocol file holds. An autosave copy also says which document it belongs to (empty:
// one never saved) and when it was written.
struct ProtocolContents {
    RunFields run;
    QList<FractionFields> fractions;
    QString document;
    QDateTime written;

    bool operator==(const ProtocolContents&) const = default;
};

// The file's bytes, every field written in a fixed order. The document and the time are written
// only when given (the autosave copy).
QByteArray ProtocolJson(const ProtocolContents& contents);

// Contents, or why the bytes are not a protocol this program can open (in Russian, for the
// user: "файл повреждён …").
struct ProtocolReading {
    std::optional<ProtocolContents> contents;
    QString reason;
};
ProtocolReading ParseProtocol(const QByteArray& bytes);
// The same for a file: also a file that cannot be read, is not a regular file or is larger
// than kLargestProtocol.
ProtocolReading ReadProtocolFile(const QString& path);

// The box text for a protocol that could not be opened.
QString OpenFailure(const QString& reason);

// Writes bytes as the whole new content of path (QSaveFile: a temporary file beside it, renamed
// over the old one, so the old file or the new one is there at every moment). The reason when
// it could not be written, in Russian; nothing on success.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);
