// What the user is told when the settings file or the reference database fails the windows.
#include "MessageBoxes.h"
#include "RecordingMessageBoxes.h"
#include "ReferenceDatabase.h"
#include "Settings.h"
#include "StoreMessages.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The plain box the reader is expected to show when the settings directory has no example.ini.
const QString kNotFound = QStringLiteral("Файл example.ini не найден!");
// The keys read from Options_1. settingsFileThere writes only the first two, so the last two must
// come back as the default "0".
const QStringList kGrainKeys{"V_kub", "V_vod", "S_dr", "P_dr"};

} // namespace

class StoreMessagesTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseRussianLocale(); }
    // Each test gets a new, empty temporary directory as the settings directory and a new
    // recorder, so no file and no box carries over from an earlier test.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        SetSettingsDirectory(dir_->path());
        boxes_ = std::make_unique<RecordingMessageBoxes>();
    }
    // Undoes init in reverse. The recorder goes first, then the settings directory and the
    // built-in database name go back to empty strings, and only then is the temporary directory
    // removed.
    void cleanup()
    {
        boxes_.reset();
        SetSettingsDirectory(QString());
        SetBuiltInDatabaseName(QString());
        dir_.reset();
    }

    void settingsFileMissing();
    void settingsFileThere();
    void databaseByNeitherName();
    void databaseByBuiltInName();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RecordingMessageBoxes> boxes_;
};

void StoreMessagesTests::settingsFileMissing()
{
    // With no file, the reading gives no value and shows exactly one box. The box is plain,
    // captioned with the application title and says the file was not found.
    QVERIFY(!ReadSettingsOrTell("Options_1", kGrainKeys, "0").has_value());
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(int(boxes_->boxes[0].kind), int(BoxKind::Plain));
    QCOMPARE(boxes_->boxes[0].caption, ApplicationTitle());
    QCOMPARE(boxes_->boxes[0].text, kNotFound);
    QVERIFY2(QDir(dir_->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             "a reading creates no file");
}

void StoreMessagesTests::settingsFileThere()
{
    QFile file(dir_->filePath("example.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Options_1]\r\nV_kub=40\r\nV_vod=4\r\n");
    file.close();
    // Keys the file has come back as written. S_dr and P_dr are absent and take the default "0",
    // in the order of kGrainKeys. No box is shown.
    QCOMPARE(ReadSettingsOrTell("Options_1", kGrainKeys, "0"),
             std::optional<QStringList>(QStringList{"40", "4", "0", "0"}));
    QVERIFY(boxes_->boxes.isEmpty());
}

void StoreMessagesTests::databaseByNeitherName()
{
    // The built-in name points at a path that does not exist. The opening must report Failed,
    // leave the database unconnected and show exactly one plain box.
    SetBuiltInDatabaseName(QStringLiteral("/nonexistent/ALC.FDB"));
    ReferenceDatabase database;
    QCOMPARE(OpenReferenceDatabaseOrTell(database), DatabaseOpening::Failed);
    QVERIFY(!database.connected());
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].kind, BoxKind::Plain);
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("Ошибка: Database name is missing"));
}

void StoreMessagesTests::databaseByBuiltInName()
{
    // No name is set in this test, so the opening goes by the built-in name as it stands here. It
    // must connect and show nothing.
    ReferenceDatabase database;
    QCOMPARE(OpenReferenceDatabaseOrTell(database), DatabaseOpening::Connected);
    QVERIFY(database.connected());
    QVERIFY(boxes_->boxes.isEmpty());
}

QTEST_GUILESS_MAIN(StoreMessagesTests)
#include "StoreMessagesTests.moc"
