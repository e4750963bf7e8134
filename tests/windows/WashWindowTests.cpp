// The wash-strength window, always opened as the user opens it: from the main window's menu
// "Расчёты" → "Крепость браги", run modally, driven by objectName, closed with "Закрыть".

#include "Fonts.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "RecordingMessageBoxes.h"
#include "ResultLabels.h"
#include "TForm1.h"
#include "TestSupport.h"
#include "WashCases.h"
#include "WindowFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Every result of the window, the strength that Button1 and Button2 leave in Edit10 included.
const QStringList kResults{"Label7", "Label9", "Label14", "Label16", "Label21", "Label23", "Edit10"};
const QStringList kHydrometer{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

} // namespace

class WashWindowTests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> main_;
    WindowFixture fixture_;

    // Chooses "Крепость браги" in the main window's menu; drive runs on the window while its
    // modal run is on, then "Закрыть" ends the run. The window must be gone when the choice returns.
    void throughMenu(const std::function<void(QWidget* form9)>& drive)
    {
        ThroughMainWindow(main_.get(), "ActionWash", QStringLiteral("Form9"), "Button4", drive);
    }

    void pressCase(const QStringList& fields, const QStringList& results, const char* button,
                   const char* scale = nullptr)
    {
        throughMenu([&](QWidget* form) {
            if (scale != nullptr)
                Child<QRadioButton>(form, scale)->click();
            PressCase(form, *fixture_.boxes, fields, results, button);
        });
    }

private slots:
    void initTestCase()
    {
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
        LayoutColumns();
        const auto at = SizesItself;
        const QColor red(255, 0, 0);
        const QColor green(0, 128, 0);
        LayoutRow("GroupBox1", "Form9", {8, 8, 424, 180}, "", 8, false);
        LayoutRow("RadioButton1", "GroupBox1", {12, 20, 170, 17}, "", 8, false);
        LayoutRow("RadioButton2", "GroupBox1", {200, 20, 110, 17}, "", 8, false);
        LayoutRow("Label1", "GroupBox1", at(12, 46), "До брожения:", 10, true);
        LayoutRow("Edit1", "GroupBox1", {140, 44, 60, 21}, "20", 8, false);
        LayoutRow("Label2", "GroupBox1", at(212, 46), "при, °C:", 10, true);
        LayoutRow("Edit2", "GroupBox1", {280, 44, 48, 21}, "20", 8, false);
        LayoutRow("Label3", "GroupBox1", at(12, 74), "После брожения:", 10, true);
        LayoutRow("Edit3", "GroupBox1", {140, 72, 60, 21}, "-3", 8, false);
        LayoutRow("Label4", "GroupBox1", at(212, 74), "при, °C:", 10, true);
        LayoutRow("Edit4", "GroupBox1", {280, 72, 48, 21}, "20", 8, false);
        LayoutRow("Label5", "GroupBox1", at(12, 102), "Градуировка ареометра, °C:", 10, true);
        LayoutRow("Edit5", "GroupBox1", {280, 100, 48, 21}, "20", 8, false);
        LayoutRow("Button1", "GroupBox1", {336, 98, 76, 25}, "Рассчитать", 8, false);
        LayoutRow("Label6", "GroupBox1", at(12, 130), "Крепость браги:", 10, true);
        LayoutRow("Label7", "GroupBox1", at(140, 130), "0", 10, true, red);
        LayoutRow("Label8", "GroupBox1", at(12, 154), "При 20 °C:", 10, true);
        LayoutRow("Label9", "GroupBox1", at(140, 154), "0", 10, true, green);
        LayoutRow("GroupBox2", "Form9", {8, 196, 424, 156}, "", 8, false);
        LayoutRow("Label10", "GroupBox2", at(12, 22), "До брожения, °Bx:", 10, true);
        LayoutRow("Edit6", "GroupBox2", {224, 20, 60, 21}, "20", 8, false);
        LayoutRow("Label11", "GroupBox2", at(12, 50), "После брожения, °Bx:", 10, true);
        LayoutRow("Edit7", "GroupBox2", {224, 48, 60, 21}, "6", 8, false);
        LayoutRow("Label12", "GroupBox2", at(12, 78), "Коэффициент WCF:", 10, true);
        LayoutRow("Edit8", "GroupBox2", {224, 76, 60, 21}, "1.00", 8, false);
        LayoutRow("Button2", "GroupBox2", {336, 74, 76, 25}, "Рассчитать", 8, false);
        LayoutRow("Label13", "GroupBox2", at(12, 106), "Крепость браги (оценка):", 10, true);
        LayoutRow("Label14", "GroupBox2", at(224, 106), "0", 10, true, red);
        LayoutRow("Label15", "GroupBox2", at(12, 130), "Плотность после брожения:", 10, true);
        LayoutRow("Label16", "GroupBox2", at(224, 130), "0", 10, true, green);
        LayoutRow("GroupBox3", "Form9", {8, 360, 424, 156}, "", 8, false);
        LayoutRow("Label17", "GroupBox3", at(12, 22), "Объём браги, л:", 10, true);
        LayoutRow("Edit9", "GroupBox3", {224, 20, 60, 21}, "0", 8, false);
        LayoutRow("Label18", "GroupBox3", at(12, 50), "Крепость браги, % об.:", 10, true);
        LayoutRow("Edit10", "GroupBox3", {224, 48, 60, 21}, "0", 8, false);
        LayoutRow("Label19", "GroupBox3", at(12, 78), "Крепость сырца, % об.:", 10, true);
        LayoutRow("Edit11", "GroupBox3", {224, 76, 60, 21}, "40", 8, false);
        LayoutRow("Button3", "GroupBox3", {336, 74, 76, 25}, "Рассчитать", 8, false);
        LayoutRow("Label20", "GroupBox3", at(12, 106), "Абс. спирт:", 10, true);
        LayoutRow("Label21", "GroupBox3", at(224, 106), "0", 10, true, red);
        LayoutRow("Label22", "GroupBox3", at(12, 130), "Спирта-сырца:", 10, true);
        LayoutRow("Label23", "GroupBox3", at(224, 130), "0", 10, true, green);
        LayoutRow("Button4", "Form9", {332, 526, 100, 26}, "Закрыть", 8, false);
    }

    void layout()
    {
        throughMenu([&](QWidget* form) { CheckLayout(form); });
    }

    void captionsAndScale()
    {
        throughMenu([&](QWidget* form) {
            QCOMPARE(Child<QGroupBox>(form, "GroupBox1")->title(), QStringLiteral("Ареометр"));
            QCOMPARE(Child<QGroupBox>(form, "GroupBox2")->title(), QStringLiteral("Рефрактометр"));
            QCOMPARE(Child<QGroupBox>(form, "GroupBox3")->title(), QStringLiteral("Спирт в браге"));
            auto* sugar = Child<QRadioButton>(form, "RadioButton1");
            auto* gravity = Child<QRadioButton>(form, "RadioButton2");
            QCOMPARE(sugar->text(), QStringLiteral("Сахаромер, % сахара"));
            QCOMPARE(gravity->text(), QStringLiteral("Плотность"));
            QVERIFY(sugar->isChecked());
            QVERIFY(!gravity->isChecked());
            QVERIFY(sugar->width() >= sugar->sizeHint().width());
            QVERIFY(gravity->width() >= gravity->sizeHint().width());
        });
    }

    void frame()
    {
        throughMenu([&](QWidget* form) {
            CheckCalculatorFrame(form, "TForm9", QStringLiteral("Крепость браги"), QSize(440, 560));
            // The first reading takes the keys when the window opens.
            QCOMPARE(form->focusWidget(), Child<QWidget>(form, "Edit1"));
            QCOMPARE(focusChain(Child<QWidget>(form, "Edit1"), 16),
                     QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1", "Edit6", "Edit7", "Edit8",
                                  "Button2", "Edit9", "Edit10", "Edit11", "Button3", "Button4", "Edit1"}));
            QCOMPARE(Clipped(form), QStringList());
        });
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // Each case typed into its block's fields and calculated by its button: the labels (and
    // Edit10) as the case writes them, unchanged on every message while it is shown and after,
    // the other blocks' results included; never cut off.
    void pressSugarScale_data() { cases::SugarScaleRows(); }
    void pressSugarScale() { pressCase(kHydrometer, kResults, "Button1"); }
    void pressGravityScale_data() { cases::GravityScaleRows(); }
    void pressGravityScale() { pressCase(kHydrometer, kResults, "Button1", "RadioButton2"); }
    void pressRefractometer_data() { cases::RefractometerRows(); }
    void pressRefractometer() { pressCase({"Edit6", "Edit7", "Edit8"}, kResults, "Button2"); }
    void pressWashAlcohol_data() { cases::WashAlcoholRows(); }
    void pressWashAlcohol() { pressCase({"Edit9", "Edit10", "Edit11"}, kResults.mid(0, 6), "Button3"); }

    // The built-in texts as they stand, the strength carried on to the alcohol.
    void strengthCarriedToTheAlcohol()
    {
        throughMenu([&](QWidget* form) {
            QTest::mouseClick(Child<QPushButton>(form, "Button1"), Qt::LeftButton);
            QCOMPARE(LabelTexts(form, {"Label7", "Label9", "Edit10"}),
                     QStringList({"12.5 % об.", "1.0830 (20.0 %) → 0.9885 (-3.0 %)", "12.5"}));
            Child<QLineEdit>(form, "Edit9")->setText(QStringLiteral("40"));
            QTest::mouseClick(Child<QPushButton>(form, "Button3"), Qt::LeftButton);
            QCOMPARE(LabelTexts(form, {"Label21", "Label23"}), QStringList({"5.00 лит.", "12.50 лит."}));
            QTest::mouseClick(Child<QPushButton>(form, "Button2"), Qt::LeftButton);
            QCOMPARE(LabelTexts(form, {"Label14", "Label16", "Edit10"}), QStringList({"12.2 % об.", "0.9907", "12.2"}));
            QCOMPARE(Clipped(form), QStringList());
        });
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // Switching the scale converts the readings that hold numbers, and only those; switching back
    // gives the sugar scale's tenths again. Nothing else changes, nothing is told.
    void scaleSwitch_data()
    {
        QTest::addColumn<QStringList>("typed");     // Edit1, Edit3
        QTest::addColumn<QStringList>("asGravity"); // after RadioButton2
        QTest::addColumn<QStringList>("back");      // after RadioButton1
        QTest::newRow("built-in texts") << QStringList{"20", "-3"} << QStringList{"1.0830", "0.9885"}
                                        << QStringList{"20.0", "-3.0"};
        QTest::newRow("ends of the scale") << QStringList{"35", "-10"} << QStringList{"1.1538", "0.9626"}
                                           << QStringList{"35.0", "-10.0"};
        QTest::newRow("no numbers stay") << QStringList{"", "-"} << QStringList{"", "-"} << QStringList{"", "-"};
        QTest::newRow("one of each") << QStringList{"12.5", "x"} << QStringList{"1.0505", "x"}
                                     << QStringList{"12.5", "x"};
    }
    void scaleSwitch()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, asGravity);
        QFETCH(QStringList, back);
        throughMenu([&](QWidget* form) {
            auto readings = [&] { return QStringList{FieldTexts(form, 3)[0], FieldTexts(form, 3)[2]}; };
            Child<QLineEdit>(form, "Edit1")->setText(typed[0]);
            Child<QLineEdit>(form, "Edit3")->setText(typed[1]);
            const QStringList others{"Edit2", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
            const QStringList othersBefore = LabelTexts(form, others);
            const QStringList resultsBefore = LabelTexts(form, kResults);

            QTest::mouseClick(Child<QRadioButton>(form, "RadioButton2"), Qt::LeftButton);
            QVERIFY(Child<QRadioButton>(form, "RadioButton2")->isChecked());
            QVERIFY(!Child<QRadioButton>(form, "RadioButton1")->isChecked());
            QCOMPARE(readings(), asGravity);
            // Pressed again, a checked scale converts nothing.
            QTest::mouseClick(Child<QRadioButton>(form, "RadioButton2"), Qt::LeftButton);
            QCOMPARE(readings(), asGravity);

            QTest::mouseClick(Child<QRadioButton>(form, "RadioButton1"), Qt::LeftButton);
            QCOMPARE(readings(), back);
            QCOMPARE(LabelTexts(form, others), othersBefore);
            QCOMPARE(LabelTexts(form, kResults), resultsBefore);
        });
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // The shared filter on every field; the after-reading also takes a minus sign, as its first
    // character only (typed here after "1", so refused there too).
    void keyFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("accepted");
        for (int i = 1; i <= 11; ++i) {
            const QByteArray field = "Edit" + QByteArray::number(i);
            QTest::addRow("%s 5", field.constData()) << QString(field) << '5' << true;
            QTest::addRow("%s point", field.constData()) << QString(field) << '.' << true;
            QTest::addRow("%s minus", field.constData()) << QString(field) << '-' << false;
            QTest::addRow("%s plus", field.constData()) << QString(field) << '+' << false;
            QTest::addRow("%s a", field.constData()) << QString(field) << 'a' << false;
            QTest::addRow("%s comma", field.constData()) << QString(field) << ',' << false;
        }
    }
    void keyFilter()
    {
        throughMenu([&](QWidget* form) { CheckKeyFilter(form, *fixture_.boxes); });
    }

    void minusFirstInTheAfterReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from"); // the selection typed over, or the cursor when from == to
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after"); // the field's text afterwards
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty field") << "" << 0 << 0 << "-" << true;
        QTest::newRow("before a number") << "3" << 0 << 0 << "-3" << true;
        QTest::newRow("over the whole reading") << "-3" << 0 << 2 << "-" << true;
        QTest::newRow("over the old minus") << "-3" << 0 << 1 << "-3" << true;
        QTest::newRow("before a minus") << "-3" << 0 << 0 << "-3" << false;
        QTest::newRow("after the minus") << "-3" << 1 << 1 << "-3" << false;
        QTest::newRow("inside") << "12" << 1 << 1 << "12" << false;
        QTest::newRow("at the end") << "3" << 1 << 1 << "3" << false;
        QTest::newRow("over the end of the reading") << "34" << 1 << 2 << "34" << false;
    }
    void minusFirstInTheAfterReading()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        QFETCH(bool, accepted);
        throughMenu([&](QWidget* form) {
            auto* edit = Child<QLineEdit>(form, "Edit3");
            edit->setText(text);
            edit->setCursorPosition(from);
            if (to > from)
                edit->setSelection(from, to - from);
            QTest::keyClick(edit, '-');
            QCOMPARE(edit->text(), after);
            QCOMPARE(fixture_.boxes->texts(),
                     accepted ? QStringList() : QStringList{QStringLiteral("Нет такой цыфры!")});
        });
    }

    void enterAndEscapeNeitherCalculateNorClose()
    {
        throughMenu([&](QWidget* form) {
            for (int i = 1; i <= 11; ++i)
                QTest::keyClick(Child<QLineEdit>(form, QStringLiteral("Edit%1").arg(i)), Qt::Key_Return);
            QTest::keyClick(form, Qt::Key_Escape);
            for (const char* name : {"Button1", "Button2", "Button3"}) {
                auto* calculate = Child<QPushButton>(form, name);
                calculate->setFocus();
                QTest::keyClick(calculate, Qt::Key_Enter);
                QTest::keyClick(calculate, Qt::Key_Return);
                QTest::keyClick(calculate, Qt::Key_Escape);
            }
            QApplication::processEvents();
            QVERIFY(form->isVisible());
            QCOMPARE(LabelTexts(form, kResults), QStringList({"0", "0", "0", "0", "0", "0", "0"}));
        });
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }
};

QTEST_MAIN(WashWindowTests)
#include "WashWindowTests.moc"
