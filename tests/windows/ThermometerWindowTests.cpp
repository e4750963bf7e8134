// The boiling-point window, always opened as the user opens it: from the main window's
// "Температура кипения", run modally, driven by objectName, closed with "Закрыть".

#include "Fonts.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "RecordingMessageBoxes.h"
#include "ResultLabels.h"
#include "TForm1.h"
#include "ThermometerCases.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Results of both blocks: GroupBox1's two labels, then GroupBox2's two. LabelTexts compares them
// in this order, and pressCase passes all four whichever button it presses.
const QStringList kResults{"Label7", "Label9", "Label13", "Label15"};

} // namespace

class ThermometerWindowTests : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and shared by every test function, each of which opens Form8
    // anew through it. It is destroyed in cleanupTestCase.
    std::unique_ptr<TForm1> main_;
    // Started in init and finished in cleanup around every test function. Its boxes list records
    // the message boxes shown during one test.
    WindowFixture fixture_;

    // Presses BitBtn5 of the main window; drive runs on the window while its modal run is on,
    // then "Закрыть" ends the run. The window must be gone when the press returns.
    void throughMainWindow(const std::function<void(QWidget* form8)>& drive)
    {
        // BitBtn5 opens the window from the main window, Form8 is the window's objectName, and
        // Button3 is the close button pressed after drive.
        ThroughMainWindow(main_.get(), "BitBtn5", QStringLiteral("Form8"), "Button3", drive);
    }

    // Runs the current row of the active _data table through one fresh modal run. The fields are
    // named in the order the row holds values, and button is the one that calculates from them.
    void pressCase(const QStringList& fields, const char* button)
    {
        throughMainWindow([&](QWidget* form) { PressCase(form, *fixture_.boxes, fields, kResults, button); });
    }

private slots:
    void initTestCase()
    {
        // Locale and font substitutions come before TForm1 is constructed, so Form8, built later,
        // is created under them.
        UseRussianLocale();
        InstallFontSubstitutions();
        main_ = std::make_unique<TForm1>();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    void cleanupTestCase() { main_.reset(); }

    void init() { fixture_.start(SettingsDirectory::None); }
    void cleanup() { fixture_.finish(); }

    void layout_data()
    {
        // One row per widget: objectName, parent objectName, geometry and text, then values
        // CheckLayout compares. Rows built with at give a position only; the others give x, y,
        // width, height.
        LayoutColumns();
        const auto at = SizesItself;
        const QColor red(255, 0, 0);
        const QColor green(0, 128, 0);
        LayoutRow("Label1", "Form8", at(16, 12), "Крепость и температура кипения", 12, true);
        LayoutRow("Label2", "Form8", at(16, 50), "Атмосферное давление:", 10, true);
        LayoutRow("Edit1", "Form8", {232, 48, 73, 21}, "760", 8, false);
        LayoutRow("Label3", "Form8", at(312, 50), "мм рт. ст.", 8, false);
        // Edit1 sits outside both group boxes, and the press tests feed it to either button, so it
        // serves both calculations.
        LayoutRow("GroupBox1", "Form8", {8, 82, 404, 150}, "", 8, false);
        LayoutRow("Label4", "GroupBox1", at(12, 26), "Температура:", 10, true);
        LayoutRow("Edit2", "GroupBox1", {224, 24, 73, 21}, "92", 8, false);
        LayoutRow("Label5", "GroupBox1", at(304, 26), "°C", 8, false);
        LayoutRow("Label6", "GroupBox1", at(12, 58), "Крепость жидкости:", 10, true);
        LayoutRow("Label7", "GroupBox1", at(224, 58), "0", 10, true, red);
        LayoutRow("Label8", "GroupBox1", at(12, 86), "Крепость пара:", 10, true);
        LayoutRow("Label9", "GroupBox1", at(224, 86), "0", 10, true, green);
        LayoutRow("Button1", "GroupBox1", {12, 114, 380, 26}, "Рассчитать", 8, false);
        LayoutRow("GroupBox2", "Form8", {8, 240, 404, 150}, "", 8, false);
        LayoutRow("Label10", "GroupBox2", at(12, 26), "Крепость жидкости:", 10, true);
        LayoutRow("Edit3", "GroupBox2", {224, 24, 73, 21}, "10", 8, false);
        LayoutRow("Label11", "GroupBox2", at(304, 26), "% об.", 8, false);
        LayoutRow("Label12", "GroupBox2", at(12, 58), "Закипит при:", 10, true);
        LayoutRow("Label13", "GroupBox2", at(224, 58), "0", 10, true, red);
        LayoutRow("Label14", "GroupBox2", at(12, 86), "Крепость пара:", 10, true);
        LayoutRow("Label15", "GroupBox2", at(224, 86), "0", 10, true, green);
        LayoutRow("Button2", "GroupBox2", {12, 114, 380, 26}, "Рассчитать", 8, false);
        // Button3 lies below GroupBox2 and belongs to neither block; ThroughMainWindow presses it
        // to end each run.
        LayoutRow("Button3", "Form8", {318, 396, 94, 26}, "Закрыть", 8, false);
    }

    void layout()
    {
        throughMainWindow([&](QWidget* form) { CheckLayout(form); });
    }

    void groupCaptions()
    {
        throughMainWindow([&](QWidget* form) {
            // Group titles are checked here, not in layout_data, whose rows give the boxes an
            // empty text.
            QCOMPARE(Child<QGroupBox>(form, "GroupBox1")->title(), QStringLiteral("По температуре кипения"));
            QCOMPARE(Child<QGroupBox>(form, "GroupBox2")->title(), QStringLiteral("По крепости жидкости"));
        });
    }

    void frame()
    {
        throughMainWindow([&](QWidget* form) {
            CheckCalculatorFrame(form, "TForm8", QStringLiteral("Температура кипения"), QSize(420, 430));
            // The chain runs field, field, button through the first block, then field, button
            // through the second, then the close button, and back to Edit1.
            QCOMPARE(focusChain(Child<QWidget>(form, "Edit1"), 7),
                     QStringList({"Edit1", "Edit2", "Button1", "Edit3", "Button2", "Button3", "Edit1"}));
            QCOMPARE(Clipped(form), QStringList());
        });
        // Opening, checking and closing must raise no message box.
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // Each case typed into its block's fields and calculated by its button: the labels as the
    // case writes them and unchanged on every message, while it is shown and after (the other
    // block's labels included); never cut off.
    void pressByTemperature_data() { cases::BoilingStrengthRows(); }
    void pressByTemperature() { pressCase({"Edit1", "Edit2"}, "Button1"); }
    void pressByStrength_data() { cases::BoilingPointRows(); }
    // Edit1 is shared with the first block, while Edit2 is not among the fields for Button2.
    void pressByStrength() { pressCase({"Edit1", "Edit3"}, "Button2"); }

    // The shared filter on every field; no minus sign anywhere, as nothing here is below zero.
    void keyFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("accepted");
        for (const char* field : {"Edit1", "Edit2", "Edit3"}) {
            QTest::addRow("%s 5", field) << field << '5' << true;
            QTest::addRow("%s point", field) << field << '.' << true;
            QTest::addRow("%s minus", field) << field << '-' << false;
            QTest::addRow("%s plus", field) << field << '+' << false;
            QTest::addRow("%s a", field) << field << 'a' << false;
            // The comma is refused even under the Russian locale, whose decimal separator is a
            // comma, so only the point separates decimals.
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
            // Return goes to each of the three fields, Edit1 outside both group boxes included.
            for (const char* field : {"Edit1", "Edit2", "Edit3"})
                QTest::keyClick(Child<QLineEdit>(form, field), Qt::Key_Return);
            QTest::keyClick(form, Qt::Key_Escape);
            // Each calculate button gets focus, then Enter, Return and Escape. Unlike the
            // temperature window, Return is pressed on the buttons too.
            for (const char* name : {"Button1", "Button2"}) {
                auto* calculate = Child<QPushButton>(form, name);
                calculate->setFocus();
                QTest::keyClick(calculate, Qt::Key_Enter);
                QTest::keyClick(calculate, Qt::Key_Return);
                QTest::keyClick(calculate, Qt::Key_Escape);
            }
            // Flushes the events queued by the clicks before the window and labels are checked.
            QApplication::processEvents();
            QVERIFY(form->isVisible());
            // The fields still hold their starting values, so a calculation could have run without
            // typing. All four labels still at "0" show that neither block calculated.
            QCOMPARE(LabelTexts(form, kResults), QStringList({"0", "0", "0", "0"}));
        });
        // The keys must also have raised no message box.
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }
};

QTEST_MAIN(ThermometerWindowTests)
#include "ThermometerWindowTests.moc"
