// The temperature correction window, always opened as the user opens it: from the main
// window's "Поправка на температуру", run modally, driven by objectName, closed with "Закрыть".

#include "Fonts.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "RecordingMessageBoxes.h"
#include "ResultLabels.h"
#include "TForm1.h"
#include "TemperatureCases.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Result labels in the order LabelTexts and PressCase compare them: strength, volume, then
// absolute alcohol, as laid out in layout_data. The expected lists below follow this order.
const QStringList kResults{"Label11", "Label12", "Label13"};

} // namespace

class TemperatureWindowTests : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and kept for every test function, so each test opens Form7 anew
    // through the same main window. It is destroyed in cleanupTestCase.
    std::unique_ptr<TForm1> main_;
    // Started in init and finished in cleanup around every test function. Its boxes list gathers
    // the message boxes shown during one test, and several tests require it to be empty.
    WindowFixture fixture_;

    // Presses BitBtn4 of the main window; drive runs on the window while its modal run is on,
    // then "Закрыть" ends the run. The window must be gone when the press returns.
    void throughMainWindow(const std::function<void(QWidget* form7)>& drive)
    {
        // BitBtn4 is the main window's opening button, Form7 the objectName of the modal window,
        // and Button2 the close button pressed after drive.
        ThroughMainWindow(main_.get(), "BitBtn4", QStringLiteral("Form7"), "Button2", drive);
    }

private slots:
    void initTestCase()
    {
        // Locale and font substitutions are set before TForm1 is constructed, so every window
        // built afterwards, Form7 included, is created under them.
        UseRussianLocale();
        InstallFontSubstitutions();
        main_ = std::make_unique<TForm1>();
        main_->show();
        // Tests press a button on the main window, so it must be on screen before the first one
        // runs.
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    void cleanupTestCase() { main_.reset(); }

    void init() { fixture_.start(SettingsDirectory::None); }
    void cleanup() { fixture_.finish(); }

    void layout_data()
    {
        // One row per widget: objectName, parent objectName, geometry and text, then values
        // CheckLayout compares. Rows built with at give a position only; the others give a full
        // rectangle as x, y, width, height.
        LayoutColumns();
        const auto at = SizesItself;
        const QColor red(255, 0, 0);
        const QColor green(0, 128, 0);
        LayoutRow("Label1", "Form7", at(16, 12), "Поправка показаний спиртомера", 12, true);
        LayoutRow("Panel1", "Form7", {8, 44, 384, 112}, "", 8, false);
        LayoutRow("Label2", "Panel1", at(12, 14), "Показание спиртомера:", 10, true);
        LayoutRow("Edit1", "Panel1", {232, 12, 73, 21}, "0", 8, false);
        LayoutRow("Label3", "Panel1", at(312, 14), "% об.", 8, false);
        LayoutRow("Label4", "Panel1", at(12, 46), "Температура спирта:", 10, true);
        LayoutRow("Edit2", "Panel1", {232, 44, 73, 21}, "20", 8, false);
        LayoutRow("Label5", "Panel1", at(312, 46), "°C", 8, false);
        LayoutRow("Label6", "Panel1", at(12, 78), "Объём при этой температуре:", 10, true);
        LayoutRow("Edit3", "Panel1", {232, 76, 73, 21}, "1000", 8, false);
        LayoutRow("Label7", "Panel1", at(312, 78), "мл.", 8, false);
        LayoutRow("Label8", "Form7", at(16, 170), "Крепость при 20 °C:", 10, true);
        LayoutRow("Label11", "Form7", at(240, 170), "0", 10, true, red);
        LayoutRow("Label9", "Form7", at(16, 198), "Объём при 20 °C:", 10, true);
        LayoutRow("Label12", "Form7", at(240, 198), "0", 10, true, green);
        LayoutRow("Label10", "Form7", at(16, 226), "Абс. спирт при 20 °C:", 10, true);
        LayoutRow("Label13", "Form7", at(240, 226), "0", 10, true, green);
        LayoutRow("Button1", "Form7", {8, 262, 260, 30}, "Рассчитать", 8, false);
        LayoutRow("Button2", "Form7", {318, 262, 74, 30}, "Закрыть", 8, false);
    }

    void layout()
    {
        throughMainWindow([&](QWidget* form) { CheckLayout(form); });
    }

    void frame()
    {
        throughMainWindow([&](QWidget* form) {
            CheckCalculatorFrame(form, "TForm7", QStringLiteral("Поправка на температуру"), QSize(400, 300));
            QCOMPARE(qobject_cast<QFrame*>(Child<QWidget>(form, "Panel1"))->frameShadow(), QFrame::Sunken);
            // The chain read from Edit1 must come back to Edit1 after the two buttons, so tab
            // order is the three fields, then both buttons, with no other widget between.
            QCOMPARE(focusChain(Child<QWidget>(form, "Edit1"), 6),
                     QStringList({"Edit1", "Edit2", "Edit3", "Button1", "Button2", "Edit1"}));
            QCOMPARE(Clipped(form), QStringList());
        });
        // Opening, checking and closing the window must not raise any message box.
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // Each case typed into the fields and calculated: the labels as the case writes them and
    // unchanged on every message, while it is shown and after; never cut off.
    void press_data() { cases::TemperatureCorrectionRows(); }
    void press()
    {
        throughMainWindow([&](QWidget* form) {
            // Fields are listed in the order the case rows hold their values, and Button1 is
            // pressed to calculate.
            PressCase(form, *fixture_.boxes, {"Edit1", "Edit2", "Edit3"}, kResults, "Button1");
        });
    }

    // The shared filter on every field; the minus sign only where temperatures go below zero.
    void keyFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("accepted");
        for (const char* field : {"Edit1", "Edit2", "Edit3"}) {
            // Only Edit2, the temperature field, expects the minus to be accepted; Edit1 and Edit3
            // expect it refused.
            const bool temperature = QByteArray(field) == "Edit2";
            QTest::addRow("%s 5", field) << field << '5' << true;
            QTest::addRow("%s point", field) << field << '.' << true;
            QTest::addRow("%s minus", field) << field << '-' << temperature;
            QTest::addRow("%s plus", field) << field << '+' << false;
            QTest::addRow("%s a", field) << field << 'a' << false;
            // The comma is refused although the Russian locale writes decimals with a comma, so
            // the point is the only separator accepted.
            QTest::addRow("%s comma", field) << field << ',' << false;
        }
    }
    void keyFilter()
    {
        // CheckKeyFilter reads the field, key and accepted columns of the current row.
        throughMainWindow([&](QWidget* form) { CheckKeyFilter(form, *fixture_.boxes); });
    }

    void enterAndEscapeNeitherCalculateNorClose()
    {
        throughMainWindow([&](QWidget* form) {
            // Edit1 gets a value so that any calculation the keys triggered would show up in the
            // result labels.
            Child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("40"));
            QTest::keyClick(Child<QLineEdit>(form, "Edit1"), Qt::Key_Return);
            QTest::keyClick(form, Qt::Key_Escape);
            auto* calculate = Child<QPushButton>(form, "Button1");
            calculate->setFocus();
            QTest::keyClick(calculate, Qt::Key_Enter);
            QTest::keyClick(calculate, Qt::Key_Escape);
            // Flushes the events the key clicks queued, so any close or calculation they caused
            // has happened before the checks.
            QApplication::processEvents();
            QVERIFY(form->isVisible());
            QCOMPARE(LabelTexts(form, kResults), QStringList({"0", "0", "0"}));
        });
        // The keys must also have raised no message box.
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }
};

QTEST_MAIN(TemperatureWindowTests)
#include "TemperatureWindowTests.moc"
