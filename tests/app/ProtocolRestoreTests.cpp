// A crash in the middle of a run: the real program, as a child process, gets three fractions
// typed into its journal and is killed with SIGKILL once its autosave copy holds them; started
// again, it asks the restore question, and the rows come back as they were typed. Nothing here
// needs root: the copies live in the child's own XDG_STATE_HOME.

#include "TestSupport.h"

#include <QProcess>
#include <QtTest>

class ProtocolRestoreTests : public QObject {
    Q_OBJECT

private:
    static QString probe() { return QCoreApplication::applicationDirPath() + QStringLiteral("/protocol_probe"); }

    static QProcessEnvironment environment(const QString& state)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

private slots:
    void initTestCase() { UseRussianLocale(); }

    void killedAndRestored()
    {
        QTemporaryDir state;
        QProcess typing;
        typing.setProcessEnvironment(environment(state.path()));
        typing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        typing.start(probe(), {QStringLiteral("enter")});
        QVERIFY(typing.waitForStarted());
        QString kept;
        QElapsedTimer clock;
        clock.start();
        while (kept.isEmpty() && clock.elapsed() < 60000 && typing.state() == QProcess::Running) {
            typing.waitForReadyRead(500);
            while (typing.canReadLine()) {
                const QString line = QString::fromUtf8(typing.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("kept ")))
                    kept = line.mid(5);
            }
        }
        QVERIFY2(!kept.isEmpty(), "the journal never kept its copy");
        typing.kill(); // SIGKILL: no handler, no clean-up, the lock left behind
        QVERIFY(typing.waitForFinished(10000));
        QCOMPARE(typing.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo::exists(kept));
        QVERIFY(QFileInfo::exists(kept + QStringLiteral(".lock")));

        QProcess again;
        again.setProcessEnvironment(environment(state.path()));
        again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        again.start(probe(), {QStringLiteral("restore")});
        QVERIFY(again.waitForFinished(120000));
        QCOMPARE(again.exitStatus(), QProcess::NormalExit);
        QCOMPARE(again.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(again.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8);
        QVERIFY2(QRegularExpression(QStringLiteral("^question=Найден несохранённый протокол от \\d\\d\\.\\d\\d\\.\\d{4} "
                                                   "\\d\\d:\\d\\d\\. Восстановить\\?$"))
                     .match(lines[0])
                     .hasMatch(),
                 qPrintable(lines[0]));
        // In the order the desktop's button layout gives them.
        const auto buttons = [](const QString& line) {
            QStringList texts = line.section(QLatin1Char('='), 1).split(QLatin1Char('|'));
            texts.sort();
            return texts;
        };
        QCOMPARE(buttons(lines[1]), QStringList({"Да", "Нет"}));
        QCOMPARE(lines[2], QStringLiteral("title=Протокол перегонки — новый*"));
        QCOMPARE(lines.mid(3, 3).join(QLatin1Char('\n')).remove(QRegularExpression(QStringLiteral("row=\\d\\d:\\d\\d\\|"))),
                 QStringLiteral("Головы|250|80|25|92|85\nГоловы|1000|50|10|94|86.5\nГоловы|500|96|30||"));
        QCOMPARE(lines[6], QStringLiteral("question=Сохранить изменения в протоколе?"));
        QCOMPARE(buttons(lines[7]), QStringList({"Не сохранять", "Отмена", "Сохранить"}));

        // Restored, then dropped on purpose: no copy and no lock left.
        QCOMPARE(entriesOf(state.path() + QStringLiteral("/ferlund")), QStringList({"journal.ini"}));
    }
};

QTEST_GUILESS_MAIN(ProtocolRestoreTests)
#include "ProtocolRestoreTests.moc"
