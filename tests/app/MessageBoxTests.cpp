/*
 * Checks the program's message boxes under a Russian locale. Each test registers a callback with
 * WhenModalShown and then makes a box appear, either through a show function or through a key
 * press. While the box is open, the callback records its state with look and dismisses it with a
 * button, a key or pressOk. Once the triggering call returns, the test compares the recorded Seen
 * against the expected caption, text, icon, buttons and modality. init gives every test a fresh
 * fixture that uses QtMessageBoxes, and cleanup finishes it.
 */
#include "Error.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "QtMessageBoxes.h"
#include "WindowFixture.h"
#include "TForm1.h"
#include "TestSupport.h"
#include "Fonts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

namespace {

// What the test saw of the box while it was open.
struct Seen {
    QString className;
    QString caption;
    QString text;
    // Only look sets this, and only for a QMessageBox, so -1 means the dialog was some other
    // widget.
    int icon = -1;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    // True when the box had a parent widget, as opposed to being a top-level window with no owner.
    bool owned = false;
};

// For a QMessageBox, the standard Ok button is recorded as "Ok" whatever its translated text, so
// expectations do not depend on the locale. Any other dialog gives its text from the child label
// named "Text", its buttons from every QPushButton, and leaves icon at -1.
Seen look(QWidget* modal)
{
    Seen seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.caption = modal->windowTitle();
    seen.modality = modal->windowModality();
    seen.owned = modal->parentWidget() != nullptr;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.append(box->standardButton(button) == QMessageBox::Ok ? QStringLiteral("Ok") : button->text());
    } else {
        if (auto* label = modal->findChild<QLabel*>(QStringLiteral("Text")))
            seen.text = label->text();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            seen.buttons.append(button->text());
    }
    return seen;
}

// Relies on every QMessageBox it receives having an Ok button; any other dialog is simply closed.
void pressOk(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        box->button(QMessageBox::Ok)->click();
    else
        modal->close();
}

} // namespace

class MessageBoxTests : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        InstallFontSubstitutions();
    }
    void init() { start(std::make_unique<QtMessageBoxes>(), 3000); }
    void cleanup() { finish(); }

    void plainBoxAnswersEnterAndEscape_data();
    void plainBoxAnswersEnterAndEscape();
    void plainBoxWrapsAtHalfTheScreen();
    void errorBox_data();
    void errorBox();
    void warningBox();
    void applicationErrorBox();
    void refusedKeyShowsThePlainBox();
    void question_data();
    void question();
};

// A question: its buttons in the words asked for whatever the locale, the question icon, the
// answer the button pressed; Escape the escape button, or no answer where there is none.
void MessageBoxTests::question_data()
{
    QTest::addColumn<QStringList>("buttons");
    // The index of the escape button within buttons, or -1 when the question has none.
    QTest::addColumn<int>("escape");
    QTest::addColumn<QString>("press"); // a button's text, or "Escape"
    // The index within buttons that AskQuestion should return; for example, pressing "Не
    // сохранять" in the save row gives 1.
    QTest::addColumn<int>("answer");
    const QStringList save{"Сохранить", "Не сохранять", "Отмена"};
    const QStringList restore{"Да", "Нет"};
    QTest::newRow("Сохранить") << save << 2 << "Сохранить" << 0;
    QTest::newRow("Не сохранять") << save << 2 << "Не сохранять" << 1;
    QTest::newRow("Escape is Отмена") << save << 2 << "Escape" << 2;
    QTest::newRow("Нет") << restore << -1 << "Нет" << 1;
    QTest::newRow("Escape answers nothing") << restore << -1 << "Escape" << -1;
}

void MessageBoxTests::question()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, escape);
    QFETCH(QString, press);
    QFETCH(int, answer);
    // With the default locale switched to English, the checks below prove that the buttons show
    // the words asked for rather than locale translations.
    QLocale::setDefault(QLocale(QLocale::English));
    Seen seen;
    WhenModalShown([&](QWidget* modal) {
        seen = look(modal);
        // look recorded every button, so the list is rebuilt from the visible buttons only.
        seen.buttons.clear();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->isVisible())
                seen.buttons.append(button->text());
        if (press == QLatin1String("Escape")) {
            QTest::keyClick(modal, Qt::Key_Escape);
            // With escape at -1, the expected answer for this press is -1.
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press)
                button->click();
    });
    const int answered = AskQuestion(QStringLiteral("Сохранить изменения в протоколе?"), buttons, 0, escape);
    // Russian is restored before any QCOMPARE, because a failing compare returns early and would
    // otherwise leave English in place for later tests.
    UseRussianLocale();
    QCOMPARE(answered, answer);
    QCOMPARE(seen.caption, QStringLiteral("message_box_tests"));
    QCOMPARE(seen.text, QStringLiteral("Сохранить изменения в протоколе?"));
    QCOMPARE(seen.icon, int(QMessageBox::Question));
    // Button order follows the desktop's layout, so both lists are sorted and compared as sets.
    seen.buttons.sort();
    QStringList expected = buttons;
    expected.sort();
    QCOMPARE(seen.buttons, expected);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void MessageBoxTests::plainBoxAnswersEnterAndEscape_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void MessageBoxTests::plainBoxAnswersEnterAndEscape()
{
    QFETCH(int, key);
    Seen seen;
    int okPressed = 0;
    WhenModalShown([&](QWidget* modal) {
        seen = look(modal);
        // The plain box is not a QMessageBox, so its button is found by object name. If it is
        // missing, the box is closed, and the test then fails on okPressed.
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OK"));
        if (ok == nullptr) {
            modal->close();
            return;
        }
        // The counter is connected before the key is sent, so it counts the click the key causes.
        // The test expects exactly one click even for Escape.
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okPressed; });
        QTest::keyClick(modal, Qt::Key(key));
    });
    ShowPlainMessage(QStringLiteral("Нет такой цыфры!"));

    QCOMPARE(okPressed, 1);
    QCOMPARE(seen.caption, ApplicationTitle());
    QCOMPARE(seen.caption, QStringLiteral("message_box_tests"));
    QCOMPARE(seen.text, QStringLiteral("Нет такой цыфры!"));
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(seen.modality, Qt::ApplicationModal);
}

void MessageBoxTests::plainBoxWrapsAtHalfTheScreen()
{
    // Sixty repetitions of one word make the text far wider than half a screen, which forces
    // wrapping.
    const QString longText = QStringLiteral("Ошибка: ") + QStringList(60, QStringLiteral("слово")).join(QLatin1Char(' '));
    QRect label;
    QRect dialog;
    QRect screen;
    int lineHeight = 0;
    WhenModalShown([&](QWidget* modal) {
        if (auto* text = modal->findChild<QLabel*>(QStringLiteral("Text"))) {
            label = text->geometry();
            lineHeight = text->fontMetrics().height();
        }
        dialog = modal->frameGeometry();
        screen = modal->screen()->geometry();
        pressOk(modal);
    });
    ShowPlainMessage(longText);

    QVERIFY(label.isValid());
    // Allows one pixel of rounding at half the screen width. The next checks ask for more than a
    // third of the width and at least three lines of height, so the text must be wrapped but not
    // squeezed narrow.
    QVERIFY2(label.width() <= screen.width() / 2 + 1, qPrintable(QString::number(label.width())));
    QVERIFY(label.width() > screen.width() / 3);
    QVERIFY(label.height() >= 3 * lineHeight);
    // The centres of the frame and the screen may differ by at most 2 pixels in Manhattan
    // distance.
    QVERIFY2((dialog.center() - screen.center()).manhattanLength() <= 2, "not centred on the screen");
}

void MessageBoxTests::errorBox_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is appended unless the message already ends with "." or "!".
    QTest::newRow("dot appended") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("after a quote") << "'1.2.3' is not a valid floating point value"
                                   << "'1.2.3' is not a valid floating point value.";
    QTest::newRow("ends with a dot") << "Unable to write." << "Unable to write.";
    QTest::newRow("ends with !") << "Нет таких данных!" << "Нет таких данных!";
    // Because the expected format is PlainText, the tags are shown literally and not rendered.
    QTest::newRow("markup stays text") << "'<b>1</b>' is not a valid integer value"
                                       << "'<b>1</b>' is not a valid integer value.";
}

void MessageBoxTests::errorBox()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Seen seen;
    Qt::TextFormat format = Qt::AutoText;
    WhenModalShown([&](QWidget* modal) {
        seen = look(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            format = box->textFormat();
        pressOk(modal);
    });
    ShowErrorBox(Error(message));

    QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.caption, ApplicationTitle());
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    QCOMPARE(seen.buttons, QStringList{"Ok"});
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(format, Qt::PlainText);
}

void MessageBoxTests::warningBox()
{
    TForm1 form;
    form.show();
    form.activateWindow();
    // The form must be active before the box opens, because the box is expected to take that form
    // as its parent.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    Seen seen;
    QWidget* owner = nullptr;
    WhenModalShown([&](QWidget* modal) {
        seen = look(modal);
        owner = modal->parentWidget();
        pressOk(modal);
    });
    ShowWarningBox(QStringLiteral("Введите данные!"));

    QCOMPARE(seen.caption, QStringLiteral("ФЕРЛУНД!"));
    QCOMPARE(seen.text, QStringLiteral("Введите данные!"));
    QCOMPARE(seen.icon, int(QMessageBox::NoIcon));
    QCOMPARE(seen.buttons, QStringList{"Ok"});
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    // The box must be parented to the active form.
    QCOMPARE(owner, &form); // so that the window gets the focus back
}

void MessageBoxTests::applicationErrorBox()
{
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Seen seen;
    WhenModalShown([&](QWidget* modal) {
        seen = look(modal);
        pressOk(modal);
    });
    // The second argument is the name that the box text reports as the exception class.
    ShowApplicationErrorBox(Error(QStringLiteral("Unable to load the database client library"), "EDatabaseError"));

    QCOMPARE(seen.caption, QStringLiteral("Application Error"));
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    // Even with the form active, this box has no parent.
    QVERIFY(!seen.owned);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY2(seen.text.startsWith(QStringLiteral("Exception EDatabaseError in module message_box_tests at ")),
             qPrintable(seen.text));
    // The message gains a full stop and is wrapped in CRLF line endings.
    QVERIFY(seen.text.endsWith(QStringLiteral(".\r\nUnable to load the database client library.\r\n")));
}

void MessageBoxTests::refusedKeyShowsThePlainBox()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Moves the cursor to the end of the field, so the typed character is appended.
    auto* edit = Child<QLineEdit>(&form, "Edit5");
    edit->end(false);
    Seen seen;
    WhenModalShown([&](QWidget* modal) {
        seen = look(modal);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // The refused key brings up the plain box, which the callback dismisses with Return.
    QTest::keyClick(edit, 'a');
    QCOMPARE(seen.text, QStringLiteral("Нет такой цыфры!"));
    // The refused key leaves the field's text unchanged.
    QCOMPARE(edit->text(), QStringLiteral("70"));
    // No modal window remains open after the box is dismissed.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(MessageBoxTests)
#include "MessageBoxTests.moc"
