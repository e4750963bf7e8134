// Messages far longer than a box can show, as when a pasted megabyte ends up inside
// "'%s' is not a valid floating point value": every box stays on the screen with its OK
// button in reach, and shows the message's beginning and its end.

#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "QtMessageBoxes.h"
#include "WindowFixture.h"
#include "TestSupport.h"
#include "Fonts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

// Checks that a message box handed a message far longer than it can show, up to about a megabyte,
// stays inside the screen's available area, keeps its OK button on the screen and shows the
// message's first and last characters. Each row first registers a callback with WhenModalShown,
// then sends the request through CurrentMessageBoxes. The callback records the box's frame, its
// screen, its text and the OK button's rectangle, then dismisses the box. The checks run once show
// has returned. Error rows wrap the message with ErrorBoxText, so every comparison is made against
// the request's text rather than the raw message.
class LongMessageBoxTests : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        InstallFontSubstitutions();
    }
    // Every row gets a new QtMessageBoxes, so the boxes measured are real widgets.
    void init() { start(std::make_unique<QtMessageBoxes>(), 60000); }
    void cleanup() { finish(); }

    void boxStaysOnScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString digits = Repeated(QLatin1Char('9'), 100000);
        QString words;
        // Each repeat adds eight characters, and 1 << 20 = 1048576 is exactly 131072 repeats, so
        // the loop stops at that length; the truncate only guarantees it.
        while (words.size() < (1 << 20))
            words += QStringLiteral("1.5ю x; ");
        words.truncate(1 << 20);
        const QString megabyte = Repeated(QLatin1Char('7'), 1 << 20);
        const QString floating = QStringLiteral("'%1' is not a valid floating point value");
        // Three kinds times four messages gives twelve rows.
        for (auto [kind, name] : {std::pair{BoxKind::Error, "error"}, {BoxKind::Warning, "warning"}, {BoxKind::Plain, "plain"}}) {
            QTest::addRow("%s, 100000 digits", name) << int(kind) << floating.arg(digits);
            QTest::addRow("%s, 1 MB of one word", name) << int(kind) << floating.arg(megabyte);
            QTest::addRow("%s, 1 MB of words", name) << int(kind) << floating.arg(words);
            QTest::addRow("%s, 200 digits", name) << int(kind) << floating.arg(Repeated(QLatin1Char('5'), 200));
        }
    }
    void boxStaysOnScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QRect frame;
        QRect screen;
        QRect ok;
        QString shown;
        WhenModalShown(
            [&](QWidget* modal) {
                frame = modal->frameGeometry();
                screen = modal->screen()->availableGeometry();
                QAbstractButton* button = nullptr;
                // A QMessageBox is read through its own API; any other dialog must carry a child
                // label named Text and a push button named OK.
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    shown = box->text();
                    button = box->button(QMessageBox::Ok);
                } else {
                    if (auto* label = modal->findChild<QLabel*>(QStringLiteral("Text")))
                        shown = label->text();
                    button = modal->findChild<QPushButton*>(QStringLiteral("OK"));
                }
                // Without a button the box is still closed so that the modal run ends, and ok
                // stays an empty rectangle that fails the isValid check below.
                if (button != nullptr) {
                    // The button's rectangle in global coordinates, the same space as the screen's
                    // available geometry.
                    ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                    button->click();
                } else {
                    modal->close();
                }
            },
            60000);
        const BoxRequest request{BoxKind(kind), ApplicationTitle(),
                                 BoxKind(kind) == BoxKind::Error ? ErrorBoxText(message) : message};
        CurrentMessageBoxes()->show(request);

        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(ok.isValid());
        QVERIFY(screen.contains(ok));
        // What the box shows begins and ends as the message does.
        QVERIFY2(shown.startsWith(request.text.left(20)), qPrintable(shown.left(40)));
        QVERIFY2(shown.endsWith(request.text.right(30)), qPrintable(shown.right(40)));
        // Only texts of at most 300 characters must appear whole; line breaks the box puts in are
        // dropped before the comparison.
        if (request.text.size() <= 300)
            QCOMPARE(QString(shown).remove(QLatin1Char('\n')), request.text);
    }
};

QTEST_MAIN(LongMessageBoxTests)
#include "LongMessageBoxTests.moc"
