/*
 * Tests the settings store: where the INI file is found, how values are read with defaults, how
 * writes create or update it, how write failures are reported, and how the build and install
 * scripts place the default file. Each test gets fresh temporary directories from init: one set as
 * the settings directory, and others used as XDG_CONFIG_HOME and HOME, so the user-file fallback
 * never touches the real home. Cleanup undoes these settings and fails the test if anything
 * appeared in the shared working directory. Tests that need an unwritable application directory
 * skip when refuseChanges cannot provide one.
 */
#include "Error.h"
#include "MessageBoxes.h"
#include "ProfileFile.h"
#include "RecordingMessageBoxes.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Default passed by the settings-window rows: a key that is absent comes back as this text, as the
// no-kolvo3 row shows.
const QString kReadError = QStringLiteral("Ошибка при чтении!");
// ReadSettings returns values in the order of the keys it is given, so these orders are the order
// of the expected lists.
const QStringList kSugarKeys{"kolvo1", "kolvo2", "kolvo3", "kolvo4", "kolvo5"};
const QStringList kGrainKeys{"V_kub", "V_vod", "S_dr", "P_dr"};

// CRLF line ends; defaultSettingsFile requires the shipped store/example.ini to equal these bytes
// exactly.
const QByteArray kSample = "[Options]\r\nkolvo1=4\r\nkolvo2=20\r\nkolvo3=100\r\nkolvo4=1.5\r\nkolvo5=2\r\n"
                           "[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n";

// Runs cmake with the arguments; its exit code, or -1 when it did not run.
int runCMake(const QStringList& arguments, const QStringList& environment = {})
{
    QProcess cmake;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry is split at its first '=': "DESTDIR=/a=b" sets DESTDIR to "/a=b", because
    // section(u'=', 1) keeps everything after that first sign.
    for (const QString& entry : environment)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    cmake.setProcessEnvironment(env);
    // Only stderr is forwarded to the test output; stdout stays with the QProcess object.
    cmake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cmake.start(QStringLiteral(FERLUND_CMAKE_COMMAND), arguments);
    // A run longer than 120 s or a crash gives -1, which fails every QCOMPARE against 0.
    if (!cmake.waitForFinished(120000) || cmake.exitStatus() != QProcess::NormalExit)
        return -1;
    return cmake.exitCode();
}

} // namespace

class SettingsTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pathIsBesideTheExecutable();
    void directoryCanBeSet();

    void exists_data();
    void exists();

    void readerPatternWithoutFile();
    void readerPattern_data();
    void readerPattern();
    void fileBesideExecutableNotWorkingDirectory();
    void everyCallSeesTheFileAsItIsNow();
    void saveWithoutFileCreatesIt();
    void writeFailure();

    void userFileLocation_data();
    void userFileLocation();
    void readOnlyApplicationDirectory_data();
    void readOnlyApplicationDirectory();

    void defaultSettingsFile();
    void defaultPlacedOnlyWhereNoneIs();
    void defaultInstalledOnlyWhereNoneIs();

private:
    // The file name the settings code uses, inside the directory that init makes the settings
    // directory.
    QString path() const { return dir_->filePath(QStringLiteral("example.ini")); }

    // The mode bits of a directory or file.
    static mode_t modeOf(const QString& path);

    // Made current once for the whole run, so cleanup can check that no test wrote relative to the
    // working directory.
    QTemporaryDir workingDirectory_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> config_; // XDG_CONFIG_HOME
    std::unique_ptr<QTemporaryDir> home_;   // HOME
    // HOME as it was before init replaced it; cleanup puts it back.
    QByteArray savedHome_;
    std::unique_ptr<RecordingMessageBoxes> boxes_;
};

void SettingsTests::initTestCase()
{
    UseRussianLocale();
    QVERIFY(workingDirectory_.isValid());
    QVERIFY(QDir::setCurrent(workingDirectory_.path()));
}

void SettingsTests::init()
{
    // A new directory for each test, so every test starts with no settings file.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    SetSettingsDirectory(dir_->path());
    config_ = std::make_unique<QTemporaryDir>();
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid() && home_->isValid());
    // Both variables point into temporary directories, so a save that falls back to the user's
    // file lands there.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
    savedHome_ = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home_->path()));
    boxes_ = std::make_unique<RecordingMessageBoxes>();
}

void SettingsTests::cleanup()
{
    boxes_.reset();
    SetSettingsDirectory(QString());
    // Undoes any refuseChanges on dir_; without this, QTemporaryDir could not remove the directory
    // when dir_ is reset below.
    allowChanges(dir_->path());
    qputenv("HOME", savedHome_);
    // Runs before the temporary directories go, so a stray write is reported against the test that
    // made it.
    QVERIFY2(entriesOf(workingDirectory_.path()).isEmpty(), "nothing is written to the working directory");
    dir_.reset();
    config_.reset();
    home_.reset();
}

// stat follows links. A failed stat gives mode_t(-1), which never equals 0700. The mask keeps the
// permission, setuid, setgid and sticky bits and drops the file-type bits.
mode_t SettingsTests::modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return mode_t(-1);
    return info.st_mode & 07777;
}

void SettingsTests::pathIsBesideTheExecutable()
{
    // An empty directory restores the default, the directory of the executable.
    SetSettingsDirectory(QString());
    const QString expected = QCoreApplication::applicationDirPath() + QStringLiteral("/example.ini");
    QCOMPARE(SettingsPath(), expected);
    // Cross-checks Qt's answer against the kernel's link to the running executable.
    QCOMPARE(QFileInfo(SettingsPath()).absolutePath(),
             QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2));
    // Changing the current directory to the root must not change the path, so the path does not
    // depend on the working directory.
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
    const QString fromRoot = SettingsPath();
    QVERIFY(QDir::setCurrent(workingDirectory_.path()));
    QCOMPARE(fromRoot, expected);
}

void SettingsTests::directoryCanBeSet()
{
    QCOMPARE(SettingsPath(), dir_->path() + QStringLiteral("/example.ini"));
    // A trailing slash is not doubled in the joined path.
    SetSettingsDirectory(dir_->path() + u'/');
    QCOMPARE(SettingsPath(), dir_->path() + QStringLiteral("/example.ini"));
}

// SettingsExist is true only for a regular file, or a link that resolves to one, including an
// empty file.
void SettingsTests::exists_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<bool>("expected");

    QTest::newRow("nothing") << "" << false;
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("empty regular file") << "empty" << true;
    QTest::newRow("directory named example.ini") << "directory" << false;
    QTest::newRow("link to a file") << "link to file" << true;
    QTest::newRow("link to a directory") << "link to directory" << false;
    QTest::newRow("dangling link") << "dangling link" << false;
}

void SettingsTests::exists()
{
    QFETCH(QString, make);
    QFETCH(bool, expected);

    // Link target; in the dangling-link row it is never created.
    const QString other = dir_->filePath("other");
    if (make == "file")
        writeBytes(path(), kSample);
    else if (make == "empty")
        writeBytes(path(), QByteArray());
    else if (make == "directory")
        QVERIFY(QDir().mkdir(path()));
    else if (make == "link to file") {
        writeBytes(other, kSample);
        QVERIFY(QFile::link(other, path()));
    } else if (make == "link to directory") {
        QVERIFY(QDir().mkdir(other));
        QVERIFY(QFile::link(other, path()));
    } else if (make == "dangling link")
        QVERIFY(QFile::link(other, path()));

    QCOMPARE(SettingsExist(), expected);
    // ReadSettings gives no value in exactly the cases where SettingsExist is false.
    const std::optional<QStringList> values = ReadSettings("Options", kSugarKeys, kReadError);
    QCOMPARE(values.has_value(), expected);
    QCOMPARE(boxes_->texts(), QStringList{}); // telling the user is the windows' part
}

void SettingsTests::readerPatternWithoutFile()
{
    QVERIFY(!ReadSettings("Options_1", kGrainKeys, "0").has_value());
    QVERIFY(boxes_->boxes.isEmpty());
    // A failed read leaves the settings directory empty.
    QVERIFY2(entriesOf(dir_->path()).isEmpty(), "a reading creates no file");
}

// The rows show that a missing key yields the default, a key saved empty yields "" rather than the
// default, a comma is returned as written without number parsing, and a missing section yields the
// default for each key.
void SettingsTests::readerPattern_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("sugar settings window") << kSample << "Options" << kSugarKeys << kReadError
                                           << QStringList{"4", "20", "100", "1.5", "2"};
    QTest::newRow("grain calculator") << kSample << "Options_1" << kGrainKeys << "0"
                                      << QStringList{"40", "4", "2.74", "15"};

    const QByteArray noKolvo3 = "[Options]\r\nkolvo1=4\r\nkolvo2=20\r\nkolvo4=1.5\r\nkolvo5=2\r\n";
    QTest::newRow("no kolvo3, settings window") << noKolvo3 << "Options" << kSugarKeys << kReadError
                                                << QStringList{"4", "20", kReadError, "1.5", "2"};
    QTest::newRow("no kolvo3, calculator") << noKolvo3 << "Options" << kSugarKeys << "0"
                                           << QStringList{"4", "20", "0", "1.5", "2"};

    const QByteArray emptyKolvo2 = "[Options]\r\nkolvo1=4\r\nkolvo2=\r\nkolvo3=100\r\nkolvo4=1,5\r\nkolvo5=2\r\n";
    QTest::newRow("kolvo2 saved empty, calculator") << emptyKolvo2 << "Options" << kSugarKeys << "0"
                                                    << QStringList{"4", "", "100", "1,5", "2"};
    QTest::newRow("file without the section") << kSample << "Base" << QStringList{"path"} << ""
                                               << QStringList{""};
}

void SettingsTests::readerPattern()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QFETCH(QString, defaultValue);
    QFETCH(QStringList, expected);

    writeBytes(path(), contents);
    const std::optional<QStringList> values = ReadSettings(section, keys, defaultValue);
    QVERIFY(values.has_value());
    QCOMPARE(*values, expected);
    QCOMPARE(boxes_->texts(), QStringList{});
    // The one-key reader must agree with the batch reader for every key.
    for (qsizetype i = 0; i < keys.size(); ++i)
        QCOMPARE(ReadSetting(section, keys[i], defaultValue), expected[i]);
    // Reading leaves the file's bytes unchanged.
    QCOMPARE(readBytes(path()), contents);
}

void SettingsTests::fileBesideExecutableNotWorkingDirectory()
{
    writeBytes(path(), kSample);
    // A decoy in the working directory is never looked at.
    const QString decoy = workingDirectory_.filePath("example.ini");
    writeBytes(decoy, "[Options]\r\nkolvo1=999\r\n");
    // The guard removes the decoy even when a QCOMPARE returns early, so cleanup's empty-directory
    // check still holds.
    const auto removeDecoy = qScopeGuard([&] { QFile::remove(decoy); });

    QCOMPARE(ReadSettings("Options", {"kolvo1"}, "0"), std::optional<QStringList>(QStringList{"4"}));
    WriteSetting("Options", "kolvo1", "5");
    QCOMPARE(ReadSetting("Options", "kolvo1", "0"), QStringLiteral("5"));
    QCOMPARE(readBytes(decoy), QByteArray("[Options]\r\nkolvo1=999\r\n"));
    QCOMPARE(boxes_->texts(), QStringList{});
}

// Nothing is cached: a change made by anyone is seen at the next call, and so is a deletion.
void SettingsTests::everyCallSeesTheFileAsItIsNow()
{
    writeBytes(path(), kSample);
    QCOMPARE(ReadSetting("Options", "kolvo1", "0"), QStringLiteral("4"));
    writeBytes(path(), "[Options]\r\nkolvo1=6\r\n");
    QCOMPARE(ReadSetting("Options", "kolvo1", "0"), QStringLiteral("6"));
    WriteSetting("Options", "kolvo1", "7");
    // A separate ProfileFile reads the disk directly, so the written value is on disk and not only
    // in memory.
    QCOMPARE(ProfileFile(path()).Read("Options", "kolvo1", "0"), QStringLiteral("7"));

    QVERIFY(QFile::remove(path()));
    QVERIFY(!SettingsExist());
    QVERIFY(!ReadSettings("Options", kSugarKeys, "0").has_value());
    QCOMPARE(boxes_->texts(), QStringList{});
    // With the file gone, the default comes back, here empty.
    QCOMPARE(ReadSetting("Base", "path", ""), QString());
}

// No file: the settings window is told so; its save then creates the file with the one
// section Options and the five keys in order, with the texts as typed.
void SettingsTests::saveWithoutFileCreatesIt()
{
    QVERIFY(!ReadSettings("Options", kSugarKeys, kReadError).has_value());
    QCOMPARE(boxes_->texts(), QStringList{});

    // Typed texts include an empty one, a comma decimal, a Cyrillic word and a leading space, all
    // written unchanged.
    const QStringList typed{"4", "", "1,5", "сто", " 2"};
    for (qsizetype i = 0; i < kSugarKeys.size(); ++i)
        WriteSetting("Options", kSugarKeys[i], typed[i]);
    QCOMPARE(readBytes(path()), QByteArray("[Options]\r\nkolvo1=4\r\nkolvo2=\r\nkolvo3=1,5\r\n"
                                           "kolvo4=\xF1\xF2\xEE\r\nkolvo5= 2\r\n"));
    QVERIFY(SettingsExist());
    // The read gives "2" for the saved " 2": the leading space is lost on reading.
    QCOMPARE(ReadSettings("Options", kSugarKeys, "0"),
             std::optional<QStringList>(QStringList{"4", "", "1,5", "сто", "2"}));
    QCOMPARE(boxes_->texts(), QStringList{});
}

void SettingsTests::writeFailure()
{
    // The settings directory is a regular file: nothing can be created in it.
    const QString plain = dir_->filePath("plain");
    writeBytes(plain, "x");
    // Pointing the settings directory at a regular file makes creating example.ini fail.
    SetSettingsDirectory(plain);
    try {
        WriteSetting("Options", "kolvo1", "4");
        QFAIL("the write was reported as done");
    } catch (const Error& e) {
        // The error carries the full target path and the type name EIniFileException.
        QCOMPARE(e.message(), "Unable to write to " + plain + "/example.ini");
        QCOMPARE(QString::fromLatin1(e.typeName()), QStringLiteral("EIniFileException"));
    }
    // The failed write leaves the file used as a directory unchanged.
    QCOMPARE(readBytes(plain), QByteArray("x"));
    QCOMPARE(boxes_->texts(), QStringList{});
}

// The user's own file: under XDG_CONFIG_HOME when that names a directory, else under
// ~/.config. It is used only where the application directory refuses the user's writes; the
// first save there creates it, and the directories missing above it, for the user alone.
void SettingsTests::userFileLocation_data()
{
    QTest::addColumn<QString>("xdgConfigHome"); // "(unset)", or with <config> for a temporary directory
    QTest::addColumn<QString>("expected");      // with <config> and <home>

    QTest::newRow("set") << "<config>" << "<config>/ferlund/example.ini";
    // A trailing slash and directories that do not exist yet are accepted.
    QTest::newRow("set, not yet made") << "<config>/new/config/" << "<config>/new/config/ferlund/example.ini";
    QTest::newRow("unset") << "(unset)" << "<home>/.config/ferlund/example.ini";
    QTest::newRow("empty") << "" << "<home>/.config/ferlund/example.ini";
    // A relative XDG_CONFIG_HOME is ignored, the same as an empty one.
    QTest::newRow("not an absolute path") << "relative/config" << "<home>/.config/ferlund/example.ini";
}

void SettingsTests::userFileLocation()
{
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expected);
    // Replaces the placeholders in a row with the temporary directories of this test.
    const auto resolve = [this](QString text) {
        return text.replace("<config>", config_->path()).replace("<home>", home_->path());
    };
    if (xdgConfigHome == "(unset)")
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(resolve(xdgConfigHome)));
    const QString userFile = resolve(expected);
    QCOMPARE(UserSettingsPath(), userFile);

    // A user who may write the application directory keeps the settings there.
    QCOMPARE(LocateSettings().user, QString());
    WriteSetting("Options", "kolvo1", "4");
    QCOMPARE(readBytes(path()), QByteArray("[Options]\r\nkolvo1=4\r\n"));
    // While the application directory is writable, nothing is created under the config or home
    // directories.
    QVERIFY(entriesOf(config_->path()).isEmpty() && entriesOf(home_->path()).isEmpty());
    QVERIFY(QFile::remove(path()));

    if (!refuseChanges(dir_->path()))
        QSKIP("no way here to keep this process from writing a directory");
    // Once the application directory refuses writes, both the user path and the save path point at
    // the user's file.
    QCOMPARE(LocateSettings().user, userFile);
    QCOMPARE(LocateSettings().savePath(), userFile);
    WriteSetting("Options", "kolvo1", "4");
    QCOMPARE(readBytes(userFile), QByteArray("[Options]\r\nkolvo1=4\r\n"));
    QCOMPARE(SettingsPath(), userFile);
    // Every directory the save made is the user's alone.
    const QString existing = expected.startsWith("<config>") ? config_->path() : home_->path();
    // Walks up from the file's directory to the directory that existed before; for the row
    // "<config>/new/config/" it checks <config>/new/config/ferlund, <config>/new/config and
    // <config>/new.
    for (QString made = QFileInfo(userFile).path(); made != existing; made = QFileInfo(made).path())
        QCOMPARE(modeOf(made), mode_t(0700));
    QVERIFY(!QFileInfo::exists(path()));
}

void SettingsTests::readOnlyApplicationDirectory_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("installedBytes");
    QTest::addColumn<QStringList>("readFirst");  // Options kolvo1, kolvo2 before the first save
    QTest::addColumn<QByteArray>("afterFirstSave");
    QTest::addColumn<QByteArray>("afterLaterSave");

    // Comments, LF line ends, a Windows-1251 letter and no line end at the end: the copy is
    // the installed file's bytes, changed only where a save changes them.
    const QByteArray shipped = "; defaults\n[Options]\nkolvo1=4\nkolvo2=20\n[Base]\npath=\xC0.FDB";
    // The first save rewrites only the kolvo1 line, with CRLF, and leaves the other lines with LF;
    // the later save replaces the final line and ends it with CRLF.
    QTest::newRow("with an installed file")
        << true << shipped << QStringList{"4", "20"}
        << QByteArray("; defaults\n[Options]\nkolvo1=5\r\nkolvo2=20\n[Base]\npath=\xC0.FDB")
        << QByteArray("; defaults\n[Options]\nkolvo1=5\r\nkolvo2=20\n[Base]\npath=/elsewhere/ALC.FDB\r\n");
    // With no installed file, the user's file is built from scratch with CRLF line ends.
    QTest::newRow("without an installed file")
        << false << QByteArray() << QStringList()
        << QByteArray("[Options]\r\nkolvo1=5\r\n")
        << QByteArray("[Options]\r\nkolvo1=5\r\n[Base]\r\npath=/elsewhere/ALC.FDB\r\n");
}

void SettingsTests::readOnlyApplicationDirectory()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, installedBytes);
    QFETCH(QStringList, readFirst);
    QFETCH(QByteArray, afterFirstSave);
    QFETCH(QByteArray, afterLaterSave);
    if (installed)
        writeBytes(path(), installedBytes);
    if (!refuseChanges(dir_->path()))
        QSKIP("no way here to keep this process from writing a directory");
    // Lies under config_, because init set XDG_CONFIG_HOME to it.
    const QString userFile = config_->filePath("ferlund/example.ini");

    // Until the user's file exists, the readers read the installed one, and reading makes nothing.
    QCOMPARE(SettingsPath(), path());
    QCOMPARE(SettingsExist(), installed);
    QCOMPARE(ReadSettings("Options", {"kolvo1", "kolvo2"}, "0"),
             installed ? std::optional<QStringList>(readFirst) : std::nullopt);
    QCOMPARE(boxes_->texts(), QStringList());
    QCOMPARE(ReadSetting("Base", "path", "none"), installed ? QStringLiteral("А.FDB") : QStringLiteral("none"));
    QVERIFY(entriesOf(config_->path()).isEmpty());

    // The first save: the installed file's copy, then the key.
    WriteSetting("Options", "kolvo1", "5");
    QCOMPARE(readBytes(userFile), afterFirstSave);
    // The directory created for the user's file is 0700.
    QCOMPARE(modeOf(QFileInfo(userFile).path()), mode_t(0700));
    QCOMPARE(SettingsPath(), userFile);

    // From then on only the user's file is read and written, Base/path included.
    WriteSetting("Base", "path", "/elsewhere/ALC.FDB");
    QCOMPARE(readBytes(userFile), afterLaterSave);
    QCOMPARE(ReadSetting("Base", "path", "none"), QStringLiteral("/elsewhere/ALC.FDB"));
    // Clears the recorded boxes, so the check below covers only the reads that follow.
    boxes_->clear();
    QCOMPARE(ReadSettings("Options", {"kolvo1", "kolvo2"}, "0"),
             std::optional<QStringList>(QStringList{"5", installed ? "20" : "0"}));
    QCOMPARE(boxes_->texts(), QStringList());

    // The installed file is never written, and a change to it no longer shows.
    QCOMPARE(entriesOf(dir_->path()), installed ? QStringList{"example.ini"} : QStringList());
    if (installed) {
        QCOMPARE(readBytes(path()), installedBytes);
        // A later change to the installed file must not show, because reads now go to the user's
        // copy.
        writeBytes(path(), "[Options]\r\nkolvo1=9\r\n");
        QCOMPARE(ReadSetting("Options", "kolvo1", "0"), QStringLiteral("5"));
    }
    QCOMPARE(entriesOf(QFileInfo(userFile).path()), QStringList{"example.ini"});
}

// The default file that the build puts beside the program.
void SettingsTests::defaultSettingsFile()
{
    const QString source = QStringLiteral(FERLUND_SOURCE_DIR "/store/example.ini");
    QCOMPARE(readBytes(source), kSample);

    SetSettingsDirectory(QFileInfo(source).absolutePath());
    QVERIFY(SettingsExist());
    QCOMPARE(ReadSettings("Options", kSugarKeys, kReadError),
             std::optional<QStringList>(QStringList{"4", "20", "100", "1.5", "2"}));
    QCOMPARE(ReadSettings("Options_1", kGrainKeys, kReadError),
             std::optional<QStringList>(QStringList{"40", "4", "2.74", "15"}));
    // The shipped file has no Base section, so the default is returned.
    QCOMPARE(ReadSetting("Base", "path", "none"), QStringLiteral("none"));

    QVERIFY2(QFileInfo(QStringLiteral(FERLUND_RUNTIME_DIR "/example.ini")).isFile(),
             "the build places example.ini beside the program");
}

// Runs the copy script in cmake script mode with SOURCE and DESTINATION definitions.
void SettingsTests::defaultPlacedOnlyWhereNoneIs()
{
    const QString script = QStringLiteral(FERLUND_SOURCE_DIR "/store/CopyIfAbsent.cmake");
    const QString source = QStringLiteral(FERLUND_SOURCE_DIR "/store/example.ini");
    const QString destination = dir_->filePath("bin/example.ini");
    const QStringList arguments{"-DSOURCE=" + source, "-DDESTINATION=" + destination, "-P", script};

    // The bin directory does not exist yet; the successful read shows that the run created it.
    QCOMPARE(runCMake(arguments), 0);
    QCOMPARE(readBytes(destination), kSample);

    const QByteArray users = "[Options]\r\nkolvo1=9\r\n";
    writeBytes(destination, users);
    // A second run leaves the user's edited file as it is.
    QCOMPARE(runCMake(arguments), 0);
    QCOMPARE(readBytes(destination), users);

    // A link to the user's settings elsewhere is left as it is, even when it dangles.
    QVERIFY(QFile::remove(destination));
    // A dangling link at the destination: the script must neither replace it nor create its
    // target.
    QVERIFY(QFile::link(dir_->filePath("elsewhere.ini"), destination));
    QCOMPARE(runCMake(arguments), 0);
    QVERIFY(QFileInfo(destination).isSymLink());
    QVERIFY(!QFileInfo::exists(dir_->filePath("elsewhere.ini")));
}

// Installs only the settings component into a temporary prefix and checks that an existing file is
// kept there.
void SettingsTests::defaultInstalledOnlyWhereNoneIs()
{
    const QString appDir = QStringLiteral(FERLUND_INSTALL_APPDIR);
    // An absolute application directory could not be joined under the temporary prefix.
    if (QDir::isAbsolutePath(appDir))
        QSKIP("the application directory is configured outside the install prefix");
    const QString prefix = dir_->filePath("prefix");
    const QStringList arguments{"--install", QStringLiteral(FERLUND_BINARY_DIR), "--component", "ferlund_settings",
                                "--prefix", prefix};
    const QString installed = prefix + u'/' + appDir + QStringLiteral("/example.ini");

    QCOMPARE(runCMake(arguments), 0);
    QCOMPARE(readBytes(installed), kSample);

    const QByteArray users = "[Options]\r\nkolvo1=9\r\n";
    writeBytes(installed, users);
    QCOMPARE(runCMake(arguments), 0);
    QCOMPARE(readBytes(installed), users);

    // A staged install (DESTDIR) looks at the staging tree, not at the live one.
    const QString stage = dir_->filePath("stage");
    // installed is absolute, so the staged file is at stage + installed; the live copy must stay
    // the user's version.
    QCOMPARE(runCMake(arguments, {"DESTDIR=" + stage}), 0);
    QCOMPARE(readBytes(stage + installed), kSample);
    QCOMPARE(readBytes(installed), users);
}

// No GUI is created; the QCoreApplication still supplies applicationDirPath for
// pathIsBesideTheExecutable.
QTEST_GUILESS_MAIN(SettingsTests)
#include "SettingsTests.moc"
