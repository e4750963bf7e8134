// The program's start-up when the database open cannot succeed and may never return: the
// engine missing or unusable, a server that never answers, a FIFO in place of ALC.FDB. The
// real start-up runs in a child (startup_probe), so that what is measured is the process: it
// ends in the box of the database open, or a termination signal ends it while it is held.

#include "ReferenceDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <link.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file of the embedded engine that this process loaded for its open.
QString loadedEngine()
{
    QString found;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (QFileInfo(name).fileName().startsWith(QStringLiteral("libEngine")))
                *static_cast<QString*>(data) = QFileInfo(name).canonicalFilePath();
            return 0;
        },
        &found);
    return found;
}

// A TCP port on the loopback that takes connections (the kernel completes them) and never
// answers a byte: a server that hangs.
class SilentServer {
public:
    SilentServer()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(socket_, 8) != 0
            || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; } // 0 when there is none

private:
    int socket_ = -1;
    int port_ = 0;
};

// What the probe reported, line by line as key=value.
QMap<QString, QString> reported(const QByteArray& output)
{
    QMap<QString, QString> shown;
    for (const QString& line : QString::fromUtf8(output).split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')))
            shown[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    return shown;
}

} // namespace

class StartupHangTests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString engine;

    QString probe() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe"); }

    // Both names the start-up tries are name: the built-in one and the settings file's.
    QStringList startUpWith(const QString& name) const
    {
        writeBytes(dir->filePath(QStringLiteral("example.ini")), "[Base]\r\npath=" + QFile::encodeName(name) + "\r\n");
        return {QStringLiteral("main-window"), QStringLiteral("database=") + name,
                QStringLiteral("settings=") + dir->path()};
    }

    // The probe in a private mount namespace where the engine's file is replacement, and with no
    // network, so that the client's fall-back to a local server meets none either.
    bool startWithEngineReplaced(QProcess& process, const QString& replacement, const QStringList& arguments) const
    {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            return false;
        QProcess check;
        check.start(unshare, {"-rmn", "mount", "--bind", replacement, engine});
        if (!check.waitForFinished(10000) || check.exitCode() != 0)
            return false;
        process.start(unshare, QStringList{"-rmn", "sh", "-c", "mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"", "sh",
                                           replacement, engine, probe()}
                                   + arguments);
        return true;
    }

private slots:
    void initTestCase()
    {
        // The engine this build's client loads, found where an open put it.
        ReferenceDatabase database;
        database.open();
        engine = loadedEngine();
        QVERIFY2(!engine.isEmpty(), "no engine was loaded by the open");
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup() { dir.reset(); }

    // The engine missing, or its file one that holds no engine of this client (as where another
    // release's engine sits at its place): the start-up tells why and ends, the window unshown.
    void engineMissingOrUnusableEndsInTheBox_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "/dev/null" << "network request";
        // Another of the engine's plugins: a real module of the client's family, no engine in it.
        QTest::newRow("no engine in the module") << "libudr_engine.so" << "plugin";
    }
    void engineMissingOrUnusableEndsInTheBox()
    {
        QFETCH(QString, replacement);
        QFETCH(QString, reason);
        if (!replacement.startsWith(QLatin1Char('/')))
            replacement = QFileInfo(engine).dir().filePath(replacement);
        QVERIFY2(QFileInfo::exists(replacement), qPrintable(replacement));

        const QString database = QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/ALC.FDB")).canonicalFilePath();
        QProcess process;
        if (!startWithEngineReplaced(process, replacement, startUpWith(database)))
            QSKIP("no private mount namespace here (unshare -rmn)");
        // "Within seconds" is the behaviour; the bound is generous for a loaded, sanitized run.
        QVERIFY2(process.waitForFinished(30000), "the start-up did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QByteArray output = process.readAllStandardOutput();
        QVERIFY2(process.exitCode() == 0, output + process.readAllStandardError());
        const QMap<QString, QString> shown = reported(output);
        const QString text = shown.value(QStringLiteral("text"));
        QVERIFY2(text.startsWith(QStringLiteral("Ошибка: ")) && text.contains(reason), qPrintable(text));
        QCOMPARE(shown.value(QStringLiteral("handlers")), QStringLiteral("FormCreate,FormClose,FormDestroy"));
    }

    // A server that takes the connection and never answers: the open gives up within its
    // connect timeout, and the start-up tells why.
    void silentServerEndsInTheBox()
    {
        SilentServer server;
        QVERIFY(server.port() != 0);
        QProcess process;
        process.start(probe(), QStringList{QStringLiteral("main-window"),
                                           QStringLiteral("database=127.0.0.1/%1:/ALC.FDB").arg(server.port()),
                                           QStringLiteral("settings=") + dir->path()});
        QVERIFY2(process.waitForFinished(60000), "the start-up did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QMap<QString, QString> shown = reported(process.readAllStandardOutput());
        QVERIFY2(shown.value(QStringLiteral("text")).startsWith(QStringLiteral("Ошибка: ")),
                 qPrintable(shown.value(QStringLiteral("text"))));
    }

    // Held at start, in the database open or in its box waiting for the user: a termination
    // signal ends the process at once, with the shell's status for that signal. Also when it
    // comes while the open, on a thread of its own, is still loading the engine, which takes
    // these signals for itself at its first attach.
    void terminationSignalEndsAHeldStartUp_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("after"); // milliseconds from the client library's load to the signal
        // Opened for reading only (the user may not write it), a FIFO holds the open until a
        // writer comes, which none does; root may write anything, and is held by the box.
        QTest::newRow("FIFO, SIGTERM") << "fifo" << int(SIGTERM) << 1000;
        QTest::newRow("FIFO, SIGINT") << "fifo" << int(SIGINT) << 1000;
        QTest::newRow("server that never answers, SIGTERM") << "server" << int(SIGTERM) << 1000;
        QTest::newRow("server that never answers, SIGHUP") << "server" << int(SIGHUP) << 1000;
        QTest::newRow("FIFO, SIGTERM as the engine loads") << "fifo" << int(SIGTERM) << 0;
        QTest::newRow("server that never answers, SIGINT as the engine loads") << "server" << int(SIGINT) << 0;
    }
    void terminationSignalEndsAHeldStartUp()
    {
        QFETCH(QString, hold);
        QFETCH(int, signal);
        QFETCH(int, after);
        SilentServer server;
        QString name;
        if (hold == QLatin1String("fifo")) {
            name = dir->filePath(QStringLiteral("ALC.FDB"));
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0444), 0);
        } else {
            QVERIFY(server.port() != 0);
            name = QStringLiteral("127.0.0.1/%1:/ALC.FDB").arg(server.port());
        }
        QProcess process;
        process.start(probe(), startUpWith(name) << QStringLiteral("keep-boxes"));
        QVERIFY(process.waitForStarted());

        // The start-up has loaded the client: the open is under way, or over and its box waits.
        // A second more takes it past the engine's taking of the signals and leaves it well
        // inside the open's connect timeout; no wait at all meets the engine on its way in.
        const QString maps = QStringLiteral("/proc/%1/maps").arg(process.processId());
        auto clientLoaded = [&maps] {
            QFile file(maps);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("/libfbclient.so");
        };
        QElapsedTimer waited;
        waited.start();
        while (!clientLoaded() && waited.elapsed() < 15000 && process.state() == QProcess::Running)
            QThread::usleep(200);
        QVERIFY2(clientLoaded(), "the start-up never loaded the client library");
        if (after > 0)
            QVERIFY(!process.waitForFinished(after));
        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        // It ends within a second; the bound leaves room for a loaded machine and the sanitizers.
        QVERIFY2(process.waitForFinished(5000), "the program did not end on the signal");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 128 + signal);
    }
};

QTEST_MAIN(StartupHangTests)
#include "StartupHangTests.moc"
