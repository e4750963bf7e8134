#include "Error.h"
#include "ErrorDispatch.h"
#include "KeyFilter.h"
#include "MessageBoxes.h"
#include "Numbers.h"
#include "Outcome.h"
#include "RecordingMessageBoxes.h"
#include "TestSupport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

class MessagesTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseRussianLocale(); }

    void keyFilter_data();
    void keyFilter();
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void applicationErrorText();
    void boxesThroughTheSeam();
    void guardedEndsTheHandler();
    void outcomeKeepsEarlierResults();
};

void MessagesTests::keyFilter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("7") << int('7') << true;
    QTest::newRow("0") << int('0') << true;
    QTest::newRow("9") << int('9') << true;
    QTest::newRow("point") << int('.') << true;
    QTest::newRow("backspace") << 8 << true;
    QTest::newRow("line feed") << 10 << true;
    QTest::newRow("carriage return") << 13 << true;
    QTest::newRow("a") << int('a') << false;
    QTest::newRow("comma") << int(',') << false;
    QTest::newRow("minus") << int('-') << false;
    QTest::newRow("blank") << int(' ') << false;
    QTest::newRow("yu") << int(0x044E) << false;
    QTest::newRow("tab") << 9 << false;
    QTest::newRow("ctrl-c") << 3 << false;
    QTest::newRow("ctrl-v") << 22 << false;
    QTest::newRow("ctrl-x") << 24 << false;
    QTest::newRow("slash") << int('/') << false;
    QTest::newRow("colon") << int(':') << false;
    QTest::newRow("full-width seven") << 0xFF17 << false;
}

void MessagesTests::keyFilter()
{
    QFETCH(int, code);
    QFETCH(bool, passes);
    RecordingMessageBoxes recorder;
    QChar key(static_cast<char16_t>(code));
    QCOMPARE(IsNumericKey(key), passes);
    FilterNumericKey(key);
    if (passes) {
        QCOMPARE(key.unicode(), char16_t(code));
        QVERIFY(recorder.boxes.isEmpty());
    } else {
        QCOMPARE(key.unicode(), char16_t(0));
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].kind, BoxKind::Plain);
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("Нет такой цыфры!"));
    }
}

void MessagesTests::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("windows") << "C:\\Prog\\MYCALC.EXE" << "Mycalc";
    QTest::newRow("linux") << "/usr/bin/Ferlund" << "Ferlund";
    QTest::newRow("first dot") << "/opt/a/ferLUND.bin.old" << "ferlund";
    QTest::newRow("cyrillic") << "/opt/ФЕРЛУНД" << "Ферлунд";
    QTest::newRow("bare") << "X" << "X";
}

void MessagesTests::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFor(path), title);
}

void MessagesTests::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("quote") << "'1.2.3' is not a valid floating point value" << "'1.2.3' is not a valid floating point value.";
    QTest::newRow("ends with dot") << "Done." << "Done.";
    QTest::newRow("ends with !") << "Нет таких данных!" << "Нет таких данных!";
    QTest::newRow("ends with parenthesis") << "(x)" << "(x)";
    QTest::newRow("ends with slash") << "a/" << "a/.";
    QTest::newRow("ends with digit") << "code 7" << "code 7.";
    QTest::newRow("cyrillic") << "Ошибка" << "Ошибка.";
    QTest::newRow("empty") << "" << "";
}

void MessagesTests::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void MessagesTests::applicationErrorText()
{
    const Error error(QStringLiteral("Firebird library libfbclient.so.2 not found in the path"), "EIBClientError");
    const QString text = ApplicationErrorText(error, QStringLiteral("Ferlund"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[2].isEmpty());
    QVERIFY2(QRegularExpression(QStringLiteral("^Exception EIBClientError in module Ferlund at [0-9A-F]{8}\\.$"))
                 .match(lines[0]).hasMatch(), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Firebird library libfbclient.so.2 not found in the path."));
    QCOMPARE(ApplicationErrorText(Error(QStringLiteral("x.")), "m").split("\r\n")[1], QStringLiteral("x."));
}

void MessagesTests::boxesThroughTheSeam()
{
    RecordingMessageBoxes recorder;
    ShowWarningBox(QStringLiteral("Введите данные!"));
    ShowPlainMessage(QStringLiteral("Файл example.ini не найден!"));
    ShowErrorBox(Error(QStringLiteral("Floating point overflow")));
    QCOMPARE(recorder.boxes.size(), 3);
    QCOMPARE(recorder.boxes[0].kind, BoxKind::Warning);
    QCOMPARE(recorder.boxes[0].caption, QStringLiteral("ФЕРЛУНД!"));
    QCOMPARE(recorder.boxes[1].kind, BoxKind::Plain);
    QCOMPARE(recorder.boxes[1].caption, ApplicationTitle());
    QCOMPARE(recorder.boxes[2].kind, BoxKind::Error);
    QCOMPARE(recorder.boxes[2].caption, ApplicationTitle());
    QCOMPARE(recorder.boxes[2].text, QStringLiteral("Floating point overflow."));
    QCOMPARE(ApplicationTitle(), QStringLiteral("messages_tests")); // first character unchanged

    // A question: through the seam with its caption, or, with nobody to answer (the fallback
    // that writes to standard error), no button chosen at all, so nothing is thrown away.
    recorder.answers = {QStringLiteral("Нет")};
    QCOMPARE(AskQuestion(QStringLiteral("Восстановить?"), {QStringLiteral("Да"), QStringLiteral("Нет")}, 0, -1), 1);
    QCOMPARE(describe(recorder.questions.value(0)), QStringLiteral("question [messages_tests] Восстановить? (Да / Нет)"));
    SetMessageBoxes(nullptr);
    QCOMPARE(AskQuestion(QStringLiteral("Восстановить?"), {QStringLiteral("Да"), QStringLiteral("Нет")}, 0, -1), -1);
    SetMessageBoxes(&recorder);
}

void MessagesTests::guardedEndsTheHandler()
{
    RecordingMessageBoxes recorder;
    int steps = 0;
    Guarded([&] {
        ++steps;
        ParseStored(QStringLiteral("1..2"));
        ++steps;
    });
    QCOMPARE(steps, 1);
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("'1..2' is not a valid floating point value.")});
}

void MessagesTests::outcomeKeepsEarlierResults()
{
    const Outcome outcome = RunCalculation([](Outcome& out) {
        out.deliver(QStringLiteral("Label1"), QStringLiteral("1"));
        ParseStored(QStringLiteral("x"));
        out.deliver(QStringLiteral("Label2"), QStringLiteral("2"));
    });
    QCOMPARE(outcome.results.size(), 1);
    QCOMPARE(outcome.textOf(QStringLiteral("Label1")), QStringLiteral("1"));
    QVERIFY(outcome.textOf(QStringLiteral("Label2")).isNull());
    QVERIFY(outcome.error.has_value());
    QCOMPARE(outcome.error->message(), QStringLiteral("'x' is not a valid floating point value"));
}

QTEST_GUILESS_MAIN(MessagesTests)
#include "MessagesTests.moc"
