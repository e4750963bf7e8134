#pragma once
// The texts the program shows the user, each written here once, in the words the windows have
// always used (spelling included).

#include <QString>

// Warnings of the calculators (the warning box).
inline const QString kMissingInput = QStringLiteral("Введите данные!");
inline const QString kNoSuchData = QStringLiteral("Нет таких данных!");
// The wash's strength: a reading after fermentation above the one before.
inline const QString kAfterAboveBefore = QStringLiteral("После брожения показание выше, чем до!");

// A key an edit field refuses (the plain box).
inline const QString kNoSuchDigit = QStringLiteral("Нет такой цыфры!");

// The settings file (the plain box, and what a settings window's field shows for a key the file
// does not have).
inline const QString kSettingsFileMissing = QStringLiteral("Файл example.ini не найден!");
inline const QString kUnreadSetting = QStringLiteral("Ошибка при чтении!");
// Error of a settings write that failed; %1 is the file's path.
inline const QString kUnableToWrite = QStringLiteral("Unable to write to %1");

// The start-up open of the reference database that failed by both names, before Firebird's text.
inline const QString kDatabaseErrorPrefix = QStringLiteral("Ошибка: ");

// The warning box's caption.
inline const QString kWarningCaption = QStringLiteral("ФЕРЛУНД!");
