// `ferlund FILE`: which argument names the protocol to open, Qt's own options already taken out.

#include "CommandLine.h"

#include <QtTest>

class CommandLineTests : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the arguments after the program's name with the path expected, an empty text
    // where no argument should be chosen.
    void protocolArgument_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after the program's name
        QTest::addColumn<QString>("protocol");
        QTest::newRow("none") << QStringList() << "";
        QTest::newRow("a file") << QStringList{"run.ferlund-run"} << "run.ferlund-run";
        QTest::newRow("a path with blanks") << QStringList{"/home/д/первая перегонка.ferlund-run"}
                                           << "/home/д/первая перегонка.ferlund-run";
        QTest::newRow("an option before it") << QStringList{"--verbose", "run.ferlund-run"} << "run.ferlund-run";
        QTest::newRow("only options") << QStringList{"-x", "--y"} << "";
        QTest::newRow("the first of two") << QStringList{"a.ferlund-run", "b.ferlund-run"} << "a.ferlund-run";
        // After "--", an argument that begins with a dash is expected to be taken as the file, not
        // as an option.
        QTest::newRow("a file named like an option, after --") << QStringList{"--", "-odd.ferlund-run"} << "-odd.ferlund-run";
        // A file address is expected back as a local path, its percent-escapes decoded into the
        // path's own characters.
        QTest::newRow("a file address") << QStringList{"file:///home/%D0%B4/run.ferlund-run"} << "/home/д/run.ferlund-run";
        // An empty argument is expected to be passed over rather than chosen as the first file.
        QTest::newRow("an empty argument") << QStringList{"", "run.ferlund-run"} << "run.ferlund-run";
    }
    void protocolArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, protocol);
        // The program's name is put back in front, so ProtocolArgument gets the whole list and has
        // to skip its first entry.
        QCOMPARE(ProtocolArgument(QStringList{"/usr/bin/ferlund"} + arguments), protocol);
    }
};

QTEST_GUILESS_MAIN(CommandLineTests)
#include "CommandLineTests.moc"
