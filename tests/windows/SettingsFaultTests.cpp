// The settings file when things go wrong underneath it, seen through the mash windows: a
// directory in its place, a file this user may not read, a directory that refuses every
// change, and the disk filling up in the middle of a save. The user gets the message; a
// file that was there is left byte for byte as it was, and no temporary file stays behind.

#include "BrKalkuljtor.h"
#include "BrZerno.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "Nastroyka.h"
#include "Nastroyka_1.h"
#include "RecordingMessageBoxes.h"
#include "WindowFixture.h"
#include "Settings.h"
#include "SugarMash.h"
#include "TestSupport.h"
#include "Fonts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kSettings = "[Options]\r\nkolvo1=4\r\nkolvo2=20\r\nkolvo3=100\r\nkolvo4=1.5\r\nkolvo5=2\r\n"
                             "[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n";
const QString kNotFound = QStringLiteral("Файл example.ini не найден!");
const QString kReadError = QStringLiteral("Ошибка при чтении!");

// Runs the rest of a scope as another user where this process is root: the file modes then
// bind it as they bind that user (root itself ignores them). Only the effective ids change,
// so the scope's end gives root back.
class AsUser {
public:
    AsUser()
    {
        if (::geteuid() != 0)
            return;
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr)
            return;
        if (::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0)
            switched_ = true;
    }
    ~AsUser()
    {
        if (switched_) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    bool bindsModes() const { return switched_ || ::geteuid() != 0; }

private:
    bool switched_ = false;
};

// A file size limit for the rest of a scope: a write past it fails (EFBIG) instead of
// ending the process, as a full disk would fail it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

QString Label(QWidget* window, const char* name) { return Child<QLabel>(window, name)->text(); }

void Press(QWidget* window, const char* button)
{
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

} // namespace

class SettingsFaultTests : public QObject {
    Q_OBJECT

private:
    WindowFixture fixture;
    std::unique_ptr<QTemporaryDir> config;

    QString unableToWrite() const { return QStringLiteral("Unable to write to %1.").arg(LocateSettings().savePath()); }

    // The one box a press showed, as "kind|text".
    QStringList shown() const
    {
        QStringList list;
        for (const BoxRequest& box : fixture.boxes->boxes)
            list << QStringLiteral("%1|%2").arg(int(box.kind)).arg(box.text);
        return list;
    }
    static QString box(BoxKind kind, const QString& text) { return QStringLiteral("%1|%2").arg(int(kind)).arg(text); }

    QStringList filesInDirectory() const
    {
        return QDir(fixture.dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The settings windows' "Сохранить" on an existing file that must stay as it was.
    void saveFails(const QByteArray& expectedBytes)
    {
        {
            TForm3 form;
            form.show();
            FillFields(&form, {"5", "25", "110", "2.5", "3"});
            fixture.boxes->clear();
            Press(&form, "Button1");
            QCOMPARE(shown(), QStringList{box(BoxKind::Error, unableToWrite())});
            QVERIFY(form.isVisible()); // the user may try again or cancel
        }
        {
            TForm6 form;
            form.show();
            FillFields(&form, {"50", "5", "3", "20"});
            fixture.boxes->clear();
            Press(&form, "Button1");
            QCOMPARE(shown(), QStringList{box(BoxKind::Error, unableToWrite())});
            QVERIFY(form.isVisible());
        }
        QCOMPARE(readBytes(SettingsPath()), expectedBytes);
    }

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        InstallFontSubstitutions();
    }

    void init()
    {
        fixture.start(SettingsDirectory::Reachable, 10000);
        // The user's own settings, for a save the application directory refuses.
        config = std::make_unique<QTemporaryDir>();
        QVERIFY(config->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config->path()));
        KeptSugarSettings() = SugarSettings{};
    }

    void cleanup()
    {
        allowChanges(fixture.dir->path());
        allowChanges(config->path());
        config.reset();
        fixture.finish();
    }

    // A directory named example.ini: there is no settings file to read, and none can be saved.
    void directoryInPlaceOfTheFile()
    {
        QVERIFY(QDir(fixture.dir->path()).mkdir(QStringLiteral("example.ini")));

        TForm2 sugar;
        sugar.show();
        Child<QLineEdit>(&sugar, "Edit1")->setText(QStringLiteral("1000"));
        Press(&sugar, "Button3");
        // Told, then calculated with the kept settings, still empty at the program's start.
        QCOMPARE(shown(), (QStringList{box(BoxKind::Plain, kNotFound),
                                       box(BoxKind::Error, "'' is not a valid floating point value.")}));
        QCOMPARE(Label(&sugar, "Label13"), QStringLiteral("630")); // from the weight alone

        fixture.boxes->clear();
        TForm5 grain;
        grain.show();
        Press(&grain, "Button1");
        QVERIFY2(shown().startsWith(box(BoxKind::Plain, kNotFound)), qPrintable(shown().join('\n')));

        fixture.boxes->clear();
        {
            TForm3 form;
            QCOMPARE(shown(), QStringList{box(BoxKind::Plain, kNotFound)});
            QCOMPARE(FieldTexts(&form, 5), QStringList(5, QString()));
            form.show();
            FillFields(&form, {"5", "25", "110", "2.5", "3"});
            fixture.boxes->clear();
            Press(&form, "Button1");
            QCOMPARE(shown(), QStringList{box(BoxKind::Error, unableToWrite())});
        }
        fixture.boxes->clear();
        {
            TForm6 form;
            QCOMPARE(shown(), QStringList{box(BoxKind::Plain, kNotFound)});
            form.show();
            FillFields(&form, {"50", "5", "3", "20"});
            fixture.boxes->clear();
            Press(&form, "Button1");
            QCOMPARE(shown(), QStringList{box(BoxKind::Error, unableToWrite())});
        }
        QVERIFY(QFileInfo(SettingsPath()).isDir());
        QCOMPARE(QDir(SettingsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(filesInDirectory(), QStringList{"example.ini"});
    }

    // A file the user may neither read nor write: its values read as the readers' defaults,
    // and a save is refused with the file untouched.
    void fileTheUserMayNotRead()
    {
        writeSettings(kSettings);
        QVERIFY(QFile::setPermissions(fixture.dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(::chmod(QFile::encodeName(SettingsPath()).constData(), 0) == 0);
        {
            AsUser user;
            if (!user.bindsModes())
                QSKIP("running as root with no other user to switch to");
            QVERIFY(!QFile(SettingsPath()).open(QIODevice::ReadOnly));
            {
                TForm2 sugar;
                sugar.show();
                Child<QLineEdit>(&sugar, "Edit1")->setText(QStringLiteral("1000"));
                Press(&sugar, "Button3");
                QCOMPARE(shown(), QStringList()); // each value is its default "0"
                QCOMPARE(Label(&sugar, "Label13"), QStringLiteral("630")); // from the weight alone
                QCOMPARE(Label(&sugar, "Label14"), QStringLiteral("0"));  // no water per kilogram
            }
            {
                TForm3 form;
                QCOMPARE(FieldTexts(&form, 5), QStringList(5, kReadError));
            }
            {
                TForm6 form;
                QCOMPARE(FieldTexts(&form, 4), QStringList(4, kReadError));
            }
            fixture.boxes->clear();
            saveFails("(unreadable)");
        }
        // Read back with the modes of a file the owner may read: without root, the test's
        // own reading is bound by them too.
        QVERIFY(::chmod(QFile::encodeName(SettingsPath()).constData(), 0600) == 0);
        QCOMPARE(readBytes(SettingsPath()), kSettings);
        QCOMPARE(filesInDirectory(), QStringList{"example.ini"});
    }

    // An application directory that refuses every change: the saves go to the user's own
    // file, a copy of the installed one, which is left as it was. Where the user's directory
    // refuses too, the save is refused and names the user's file.
    void directoryThatRefusesWrites_data()
    {
        QTest::addColumn<bool>("userDirectoryRefuses");
        QTest::addColumn<QString>("water"); // sugar calculator, 1000: water for the saved kolvo1
        QTest::newRow("the user's directory takes the saves") << false << "5000";
        QTest::newRow("the user's directory refuses too") << true << "4000";
    }
    void directoryThatRefusesWrites()
    {
        QFETCH(bool, userDirectoryRefuses);
        QFETCH(QString, water);
        writeSettings(kSettings);
        const QString installed = SettingsPath();
        if (!refuseChanges(fixture.dir->path()))
            QSKIP("no way here to keep this process from writing a directory");
        const QString userFile = config->filePath(QStringLiteral("ferlund/example.ini"));
        QCOMPARE(LocateSettings().savePath(), userFile);
        if (userDirectoryRefuses) {
            QVERIFY(refuseChanges(config->path()));
            saveFails(kSettings);
            QVERIFY(!QFileInfo::exists(QFileInfo(userFile).path()));
        } else {
            {
                TForm3 form;
                form.show();
                FillFields(&form, {"5", "25", "110", "2.5", "3"});
                fixture.boxes->clear();
                Press(&form, "Button1");
                QCOMPARE(shown(), QStringList());
            }
            {
                TForm6 form;
                form.show();
                FillFields(&form, {"50", "5", "3", "20"});
                Press(&form, "Button1");
                QCOMPARE(shown(), QStringList());
            }
            QCOMPARE(readBytes(userFile),
                     QByteArray("[Options]\r\nkolvo1=5\r\nkolvo2=25\r\nkolvo3=110\r\nkolvo4=2.5\r\nkolvo5=3\r\n"
                                "[Options_1]\r\nV_kub=50\r\nV_vod=5\r\nS_dr=3\r\nP_dr=20\r\n"));
        }
        QCOMPARE(readBytes(installed), kSettings);
        QCOMPARE(filesInDirectory(), QStringList{"example.ini"});

        // Reading works either way, from the file the save left.
        TForm2 sugar;
        sugar.show();
        Child<QLineEdit>(&sugar, "Edit1")->setText(QStringLiteral("1000"));
        fixture.boxes->clear();
        Press(&sugar, "Button3");
        QCOMPARE(shown(), QStringList());
        QCOMPARE(Label(&sugar, "Label14"), water);
    }

    // The disk fills up while the new file is being written: part of it got out, the rest did
    // not. The old file stays, whole.
    void diskFullInTheMiddleOfASave_data()
    {
        QTest::addColumn<int>("room"); // bytes the new file may have, beyond the old file's size
        QTest::newRow("nothing") << 0;
        QTest::newRow("a few bytes") << 5;
        QTest::newRow("all but the line end") << 30;
    }
    void diskFullInTheMiddleOfASave()
    {
        QFETCH(int, room);
        // A long first value, so that its replacement makes the file larger.
        QByteArray old = kSettings;
        writeSettings(old);
        {
            TForm3 form;
            form.show();
            FillFields(&form, {QString(40, QLatin1Char('7')), "25", "110", "2.5", "3"});
            fixture.boxes->clear();
            {
                FileSizeLimit limit(rlim_t(old.size() + room));
                QVERIFY(limit.ok());
                Press(&form, "Button1");
            }
            QCOMPARE(shown(), QStringList{box(BoxKind::Error, unableToWrite())});
            QVERIFY(form.isVisible());
        }
        QCOMPARE(readBytes(SettingsPath()), old);
        QCOMPARE(filesInDirectory(), QStringList{"example.ini"});

        // With room again the same save goes through.
        TForm3 form;
        form.show();
        FillFields(&form, {QString(40, QLatin1Char('7')), "25", "110", "2.5", "3"});
        fixture.boxes->clear();
        Press(&form, "Button1");
        QCOMPARE(shown(), QStringList());
        QCOMPARE(ReadSetting("Options", "kolvo1", "?"), QString(40, QLatin1Char('7')));
    }
};

QTEST_MAIN(SettingsFaultTests)
#include "SettingsFaultTests.moc"
