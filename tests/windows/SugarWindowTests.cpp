// The sugar mash calculator and its settings window, driven through the real windows with a
// settings file in a temporary directory.

#include "BrKalkuljtor.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "Nastroyka.h"
#include "Numbers.h"
#include "RecordingMessageBoxes.h"
#include "WindowFixture.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Fonts.h"
#include "ModalRun.h"

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Both sugar and grain sections plus a Base section, with CRLF line ends. Several tests compare
// saved files against these exact bytes.
const QByteArray kSample = "[Options]\r\nkolvo1=4\r\nkolvo2=20\r\nkolvo3=100\r\nkolvo4=1.5\r\nkolvo5=2\r\n"
                           "[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n"
                           "[Base]\r\npath=D:\\Calc\\ALC.FDB\r\n";

// Form2's result labels in delivery order, and what the sample settings give at 1000 g.
const QStringList kResults{"Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                           "Label46", "Label45", "Label37", "Label41", "Label38", "Label42",
                           "Label39", "Label43", "Label40", "Label44"};
// At 1000 g, kolvo1=4 gives water 4000, and sugar volume plus water gives the total (630 + 4000 =
// 4630). kolvo2 gives 20, kolvo3 gives 100, kolvo4 1.5 is shown as 2 and kolvo5 gives 2. The salts
// total 1.5 + 2 = 3.5, shown as "4  гр.".
const QStringList k1000{"630", "4000", "4630", "20", "100", "2", "2", "4  гр.",
                        "515", "489", "538", "457", "682", "579", "1599", "1359"};
// The same settings at 5 kg: water is 4 × 5000 = 20000 and dry yeast 20 × 5 = 100. Urea is 1.5 × 5
// = 7.5, shown as 8, and the salts total 7.5 + 10 = 17.5, shown as "18  гр.".
const QStringList k5000{"3151", "20000", "23151", "100", "500", "8", "10", "18  гр.",
                        "2575", "2446", "2690", "2286", "3408", "2897", "7996", "6796"};
// What every result label reads before any calculation.
const QStringList kZeros{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

const QString kNotFound = QStringLiteral("Файл example.ini не найден!");
const QString kReadError = QStringLiteral("Ошибка при чтении!");

// Fails the test through Child if no label has this name.
QString text(QWidget* window, const QString& name) { return Child<QLabel>(window, name)->text(); }

// Every value is wholly visible and stops before the next column.
void checkValuesFitTheirColumns(QWidget* form)
{
    // A label passes when its width holds its whole text in the current font and its right edge
    // stays left of the given x.
    auto fits = [&](const char* name, int nextColumn) {
        QLabel* label = Child<QLabel>(form, name);
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(label->width() >= needed, name);
        QVERIFY2(label->geometry().right() < nextColumn, name);
    };
    // 272 is the x of the unit labels in GroupBox1, per form2Layout_data.
    for (const char* name : {"Label13", "Label14", "Label15", "Label16", "Label17", "Label18", "Label46"})
        fits(name, 272);
    // 384 is the x of the "Реальный" column (Label41 to Label44).
    for (const char* name : {"Label37", "Label38", "Label39", "Label40"})
        fits(name, 384);
    // The last column must end inside GroupBox2's border.
    for (const char* name : {"Label41", "Label42", "Label43", "Label44"})
        fits(name, Child<QWidget>(form, "GroupBox2")->width() - 2);
    // 432 is where Button3 starts in Panel1.
    fits("Label45", 432);
    // 632 is where BitBtn1 starts.
    fits("Label55", 632);
    // 200 is the x of the result column in GroupBox1.
    for (const char* name : {"Label9", "Label10"}) // the longest captions end before the results
        fits(name, 200);
}

// Reads the labels in kResults order, so the lists compare index by index with k1000, k5000 and
// kZeros.
QStringList results(QWidget* window)
{
    QStringList texts;
    for (const QString& name : kResults)
        texts.append(text(window, name));
    return texts;
}

void press(QWidget* window, const QString& button)
{
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// Types through key events rather than setText, so whatever filters or handles keys on the field
// takes part.
void type(QWidget* window, const QString& field, const QString& value)
{
    QLineEdit* edit = Child<QLineEdit>(window, field);
    // Selecting all first makes the typing replace the old text.
    edit->selectAll();
    // With nothing to type, a single Backspace deletes the selection and empties the field.
    if (value.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : value) {
        if (c.unicode() < 128) {
            QTest::keyClick(edit, c.toLatin1());
        } else { // QTest types Latin-1 only; a Cyrillic key arrives with its text alone
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // Confirms the field ended up holding exactly the value, so a key the field rejected fails
    // here rather than later.
    QCOMPARE(edit->text(), value);
}

// "(absent)" sets a missing key apart from one saved as an empty string, as in the "emptied" row.
QStringList optionsInFile()
{
    QStringList values;
    for (const QString& key : SugarSettingsKeys())
        values.append(ReadSetting("Options", key, "(absent)"));
    return values;
}

} // namespace

// Each test starts from a private settings directory and an empty set of kept sugar settings.
class SugarWindowTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form2Layout_data();
    void form2Layout();
    void form2Frame();
    void form2CreateSetsDecimalSeparator();
    void form2IgnoresEnterAndEscape();
    void fiveDigitResultsFit();
    void heavyBatchResultsFit();

    void firstPressWithoutSettingsFile();
    void fileRemovedAfterSuccessfulPress();
    void weightNotWhole_data();
    void weightNotWhole();
    void badSettingKeepsLaterResults();
    void defaultsForMissingKeys_data();
    void defaultsForMissingKeys();

    void form3Layout_data();
    void form3Layout();
    void form3Frame();
    void form3ShowsAndSavesSampleUnchanged();
    void form3WritesWhatWasTyped_data();
    void form3WritesWhatWasTyped();
    void form3WithoutFileCreatesIt();
    void form3CancelWritesNothing();
    void form3MissingKey();
    void form3WriteFailureKeepsItOpen();
    void savedValueShowsAtNextCalculation();

private:
    // The file's bytes, or "(no file)" when it cannot be opened. A missing file then shows up as a
    // mismatch rather than as an empty file.
    QByteArray settingsBytes() const;

    WindowFixture fixture_;
};

void SugarWindowTests::initTestCase()
{
    UseRussianLocale();
    InstallFontSubstitutions();
}

void SugarWindowTests::init()
{
    // A new private settings directory with a box recorder; fixture_.boxes holds what each window
    // showed.
    fixture_.start(SettingsDirectory::Private);
    // The kept settings outlive any one window. Resetting them keeps one test's values from
    // reaching the next.
    KeptSugarSettings() = SugarSettings{}; // as at program start
}

void SugarWindowTests::cleanup() { fixture_.finish(); }

QByteArray SugarWindowTests::settingsBytes() const
{
    QFile file(fixture_.dir->filePath("example.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return "(no file)";
    return file.readAll();
}

// ---- Form2: its look ---------------------------------------------------------------

void SugarWindowTests::form2Layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    // Rows with the invalid `free` size skip the size check, because those widgets take their size
    // from their text.
    QTest::addColumn<QSize>("size"); // invalid: sized by its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");

    // Each row names the widget, its parent's object name, its position, its size, its text, its
    // point size and whether it is bold.
    auto row = [](const char* name, const char* parent, QPoint at, QSize size, const QString& caption,
                  int points, bool bold) {
        QTest::newRow(name) << QString(name) << QString(parent) << at << size << caption << points << bold;
    };
    const QSize free;
    row("Label1", "Form2", {208, 8}, free, "Состав смеси питательных солей ", 14, true);
    row("Label2", "Form2", {264, 32}, free, "     и выход продукта", 14, true);
    row("Panel1", "Form2", {1, 72}, {793, 321}, "", 8, false);
    row("Label3", "Panel1", {16, 27}, free, "Вес сахара:", 10, true);
    row("Edit1", "Panel1", {112, 24}, {65, 21}, "1000", 10, true);
    row("Label4", "Panel1", {184, 30}, free, "гр.", 10, true);
    row("Label55", "Panel1", {224, 24}, free, "", 10, true);
    row("BitBtn1", "Panel1", {632, 8}, {153, 25}, "Настройка данных", 8, false);
    row("GroupBox1", "Panel1", {16, 56}, {305, 201}, " Исходные данные", 10, true);
    row("GroupBox2", "Panel1", {328, 56}, {457, 201}, "Выход продукта:", 10, true);
    row("Label12", "Panel1", {17, 276}, free, "Всего солей:", 12, true);
    row("Label45", "Panel1", {135, 277}, free, "0", 12, true);
    row("Button3", "Panel1", {432, 274}, {265, 33}, "Расчитать", 8, false);
    row("Button2", "Panel1", {711, 273}, {74, 32}, "Закрыть", 8, false);

    // Each entry gives the caption label, its text, the result label and the unit label of one row
    // in GroupBox1.
    const char* captions[][4] = {{"Label5", "Объем сахара:", "Label13", "Label54"},
                                 {"Label6", "Объем воды:", "Label14", "Label53"},
                                 {"Label7", "Общий объем:", "Label15", "Label52"},
                                 {"Label8", "Сухих дрожжей:", "Label16", "Label51"},
                                 {"Label9", "Прессованных дрожжей:", "Label17", "Label50"},
                                 {"Label10", "Карбамид (Мочевина):", "Label18", "Label49"},
                                 {"Label11", "Суперфосфат:", "Label46", "Label48"}};
    for (int i = 0; i < 7; ++i) {
        // Rows are 24 px apart: Label5 at y 24, Label11 at 24 + 24 × 6 = 168.
        const int y = 24 + 24 * i;
        row(captions[i][0], "GroupBox1", {8, y}, free, QString::fromUtf8(captions[i][1]), 10, true);
        row(captions[i][2], "GroupBox1", {200, y}, free, "0", 10, true);
        // The first three rows are volumes (ml), the rest weights (g).
        row(captions[i][3], "GroupBox1", {272, y}, free, i < 3 ? "мл." : "гр.", 10, true);
    }

    row("Label35", "GroupBox2", {240, 16}, free, "Теоретич.:", 10, true);
    row("Label36", "GroupBox2", {352, 16}, free, "Реальный:", 10, true);
    // The formulas' letters are Cyrillic: С (U+0421), О (U+041E), Н (U+041D).
    row("Label19", "GroupBox2", {24, 48}, free, "Выделится \u0421\u041E", 10, true);
    row("Label22", "GroupBox2", {24, 80}, free, "Выработка \u0421", 10, true);
    row("Label28", "GroupBox2", {24, 112}, free, "Выработка \u0421", 10, true);
    row("Label34", "GroupBox2", {24, 144}, free, "или 40% \u0421\u0421", 10, true);
    // Each entry gives the unit label, its text, the theoretical result label and the real result
    // label of one yield row.
    const char* yields[][4] = {{"Label21", "гр.", "Label37", "Label41"},
                               {"Label27", "гр.", "Label38", "Label42"},
                               {"Label33", "мл.", "Label39", "Label43"},
                               {"Label47", "мл.", "Label40", "Label44"}};
    for (int i = 0; i < 4; ++i) {
        // Yield rows are 32 px apart, from y 48 to 144.
        const int y = 48 + 32 * i;
        row(yields[i][0], "GroupBox2", {192, y}, free, QString::fromUtf8(yields[i][1]), 10, true);
        row(yields[i][2], "GroupBox2", {272, y}, free, "0", 10, true);
        row(yields[i][3], "GroupBox2", {384, y}, free, "0", 10, true);
    }
}

void SugarWindowTests::form2Layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(int, points);
    QFETCH(bool, bold);

    TForm2 form;
    QWidget* widget = Child<QWidget>(&form, name);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->pos(), position);
    // Only rows with a valid size check it.
    if (size.isValid())
        QCOMPARE(widget->size(), size);
    QCOMPARE(widget->font().pointSize(), points);
    QCOMPARE(widget->font().bold(), bold);
    // The text is read according to the widget's kind. A panel has no text of its own, so its
    // empty caption goes unchecked.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(edit->text(), caption);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        QCOMPARE(box->title(), caption);
}

void SugarWindowTests::form2Frame()
{
    TForm2 form;
    QCOMPARE(form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Сахарный калькулятор"));
    // Equal minimum and maximum make the window's size fixed.
    QCOMPARE(form.minimumSize(), QSize(797, 397));
    QCOMPARE(form.maximumSize(), QSize(797, 397));
    const Qt::WindowFlags flags = form.windowFlags();
    // The title bar must offer no system menu, close, minimize or maximize button.
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(!Child<QPushButton>(&form, "BitBtn1")->icon().isNull());
    QCOMPARE(qobject_cast<QFrame*>(Child<QWidget>(&form, "Panel1"))->frameShadow(), QFrame::Sunken);

    for (const char* name : {"Button2", "Button3", "BitBtn1"}) {
        auto* button = Child<QPushButton>(&form, name);
        // No button is a default button, so Enter reaches none of them (see
        // form2IgnoresEnterAndEscape).
        QVERIFY2(!button->autoDefault() && !button->isDefault(), name);
    }
    // Five steps from Edit1 end back at Edit1: the focus cycles through exactly these four
    // widgets.
    QCOMPARE(focusChain(Child<QWidget>(&form, "Edit1"), 5),
             QStringList({"Edit1", "Button2", "Button3", "BitBtn1", "Edit1"}));

    // Index digits: bold, 11 px (8 pt), 8 px below their letters, just after them.
    const char* formulas[][2] = {{"Label19", "Label20"}, {"Label22", "Label23"}, {"Label24", "Label25"},
                                 {"Label28", "Label29"}, {"Label32", "Label30"}};
    // Each index label must be bold at 8 pt, sit 8 px below its letters and start at most 3 px
    // after their right edge.
    for (const auto& pair : formulas) {
        QLabel* letters = Child<QLabel>(&form, pair[0]);
        QLabel* index = Child<QLabel>(&form, pair[1]);
        QVERIFY2(index->font().bold() && index->font().pointSize() == 8, pair[1]);
        QCOMPARE(index->y(), letters->y() + 8);
        QVERIFY2(index->x() > letters->geometry().right(), pair[1]);
        QVERIFY2(index->x() - letters->geometry().right() <= 3, pair[1]);
    }
    // The index and letter labels of the formulas, read in order and joined.
    QCOMPARE(text(&form, "Label20") + text(&form, "Label23") + text(&form, "Label25"), QStringLiteral("225"));
    QCOMPARE(text(&form, "Label24") + text(&form, "Label26"), QStringLiteral("\u041D\u041E\u041D"));
    QCOMPARE(text(&form, "Label29") + text(&form, "Label32") + text(&form, "Label30") + text(&form, "Label31"),
             QStringLiteral("2\u041D5\u041E\u041D"));
    // Each formula ends before the unit column.
    for (const char* last : {"Label20", "Label26", "Label31", "Label34"})
        QVERIFY2(Child<QLabel>(&form, last)->geometry().right() < 192, last);
}

void SugarWindowTests::form2CreateSetsDecimalSeparator()
{
    // Whatever separator was set before, creating the calculator makes it '.'.
    SetDecimalSeparator(QLatin1Char(','));
    TForm2 form;
    QCOMPARE(DecimalSeparator(), QLatin1Char('.'));
}

void SugarWindowTests::form2IgnoresEnterAndEscape()
{
    writeSettings(kSample);
    QPointer<QWidget> shown;
    bool stayedOpen = false;
    QString kilograms = "(not run)";
    // The callback runs once the modal window is shown. It tries Return in the field and Escape on
    // the window, then Enter and Escape with the calculate button focused, and records what
    // happened before closing with "Закрыть".
    WhenModalShown([&](QWidget* modal) {
        shown = modal;
        QTest::keyClick(Child<QLineEdit>(modal, "Edit1"), Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Escape);
        auto* calculate = Child<QPushButton>(modal, "Button3");
        calculate->setFocus();
        QTest::keyClick(calculate, Qt::Key_Enter);
        QTest::keyClick(calculate, Qt::Key_Escape);
        QApplication::processEvents();
        stayedOpen = modal->isVisible();
        kilograms = text(modal, "Label55");
        press(modal, "Button2");
    });
    // Returns only when the callback's "Закрыть" has ended the run.
    RunModal<TForm2>(nullptr);
    // The QPointer turned null, so the window was destroyed when its run ended.
    QCOMPARE(shown.isNull(), true); // destroyed when the run ended
    QVERIFY(stayedOpen);
    // Label55 fills in on a calculation; still empty, it shows none of the keys calculated.
    QCOMPARE(kilograms, QString()); // nothing was calculated
    QVERIFY(fixture_.boxes->boxes.isEmpty());
}

void SugarWindowTests::fiveDigitResultsFit()
{
    writeSettings(kSample);
    TForm2 form;
    form.show();
    // 20000 g is 20 kg: water 4 × 20000 = 80000 and dry yeast 20 × 20 = 400.
    type(&form, "Edit1", "20000");
    press(&form, "Button3");
    QVERIFY(fixture_.boxes->boxes.isEmpty());
    QCOMPARE(results(&form),
             QStringList({"12602", "80000", "92602", "400", "2000", "30", "40", "70  гр.", "10300", "9785",
                          "10760", "9146", "13633", "11588", "31983", "27186"}));
    QCOMPARE(text(&form, "Label55"), QStringLiteral("=  20кг."));

    checkValuesFitTheirColumns(&form);
}

void SugarWindowTests::heavyBatchResultsFit()
{
    writeSettings(kSample);
    TForm2 form;
    form.show();
    // Two billion fits a 32-bit int, so the calculation runs. The results are the widest numbers
    // the labels must hold.
    type(&form, "Edit1", "2000000000");
    press(&form, "Button3");
    QVERIFY(fixture_.boxes->boxes.isEmpty());
    QCOMPARE(text(&form, "Label13"), QStringLiteral("1260239445"));
    checkValuesFitTheirColumns(&form);
    // Drawn smaller, the whole text is in the tool tip too.
    auto* smaller = Child<QLabel>(&form, "Label13");
    // A label drawn smaller still offers its whole text as a tool tip.
    QCOMPARE(smaller->toolTip(), smaller->text());

    // A light batch afterwards is shown at the designed size again.
    type(&form, "Edit1", "1000");
    press(&form, "Button3");
    QCOMPARE(results(&form), k1000);
    QVERIFY(smaller->toolTip().isEmpty());
    checkValuesFitTheirColumns(&form);
}

// ---- Form2: "Расчитать" --------------------------------------------------------------

void SugarWindowTests::firstPressWithoutSettingsFile()
{
    TForm2 form;
    form.show();
    // No file and empty kept settings. The not-found box comes first, then the error on the first
    // empty setting.
    press(&form, "Button3");

    QCOMPARE(fixture_.boxes->texts(), QStringList({kNotFound, "'' is not a valid floating point value."}));
    QCOMPARE(fixture_.boxes->boxes[0].kind, BoxKind::Plain);
    QCOMPARE(fixture_.boxes->boxes[1].kind, BoxKind::Error);
    // The weight is read first (the default 1000 in Edit1 gives "=  1кг."), and the sugar volume
    // needs only the weight.
    QCOMPARE(text(&form, "Label55"), QStringLiteral("=  1кг."));
    // Every later label keeps its initial "0": the empty first setting stopped the calculation
    // there.
    QStringList expected = kZeros;
    expected[0] = "630";
    QCOMPARE(results(&form), expected);
    QVERIFY(form.isVisible());
}

void SugarWindowTests::fileRemovedAfterSuccessfulPress()
{
    writeSettings(kSample);
    {
        TForm2 form;
        form.show();
        press(&form, "Button3");
        QVERIFY(fixture_.boxes->boxes.isEmpty());
        QCOMPARE(results(&form), k1000);

        // With the file gone the press says so, yet the results stay as at 1000 g, calculated from
        // the settings kept at the first press.
        QVERIFY(QFile::remove(fixture_.dir->filePath("example.ini")));
        press(&form, "Button3");
        QCOMPARE(fixture_.boxes->texts(), QStringList({kNotFound}));
        QCOMPARE(results(&form), k1000);
    }
    // A window opened later in the run still has the texts read before.
    fixture_.boxes->clear();
    TForm2 later;
    later.show();
    // A new window starts at zeros, but its press uses the settings kept from the earlier window
    // and gives the full 1000 g results.
    QCOMPARE(results(&later), kZeros);
    press(&later, "Button3");
    QCOMPARE(fixture_.boxes->texts(), QStringList({kNotFound}));
    QCOMPARE(text(&later, "Label55"), QStringLiteral("=  1кг."));
    QCOMPARE(results(&later), k1000);
}

void SugarWindowTests::weightNotWhole_data()
{
    QTest::addColumn<QString>("weight");
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "кило";
    // 2147483648 is one past the largest 32-bit signed int.
    QTest::newRow("beyond 32 bits") << "2147483648";
    QTest::newRow("trailing blank") << "1000 ";
}

void SugarWindowTests::weightNotWhole()
{
    QFETCH(QString, weight);
    writeSettings(kSample);
    TForm2 form;
    form.show();
    press(&form, "Button3");
    QCOMPARE(results(&form), k1000);

    // With the file gone, any reading would tell; the weight's error comes first and alone.
    QVERIFY(QFile::remove(fixture_.dir->filePath("example.ini")));
    // The kept settings are set to "7" each. If the press read the file, they would be replaced
    // and a not-found box would show.
    KeptSugarSettings() = SugarSettings{"7", "7", "7", "7", "7"};
    type(&form, "Edit1", weight);
    press(&form, "Button3");
    // Only the weight's error shows. No reading or calculation follows it, so Label55, the results
    // and the kept settings stay as they were.
    QCOMPARE(fixture_.boxes->texts(), QStringList({QStringLiteral("'%1' is not a valid integer value.").arg(weight)}));
    QCOMPARE(text(&form, "Label55"), QStringLiteral("=  1кг."));
    QCOMPARE(results(&form), k1000);
    QCOMPARE(KeptSugarSettings().water, QStringLiteral("7"));
}

void SugarWindowTests::badSettingKeepsLaterResults()
{
    writeSettings(kSample);
    TForm2 form;
    form.show();
    press(&form, "Button3");
    QCOMPARE(results(&form), k1000);

    QByteArray bad = kSample;
    // A bad kolvo3 in a file that otherwise reads fine.
    bad.replace("kolvo3=100", "kolvo3=abc");
    writeSettings(bad);
    type(&form, "Edit1", "5000");
    press(&form, "Button3");
    QCOMPARE(fixture_.boxes->texts(), QStringList({"'abc' is not a valid floating point value."}));
    QCOMPARE(text(&form, "Label55"), QStringLiteral("=  5кг."));
    // The press gets as far as dry yeast (the first four labels change to 5 kg values), fails on
    // kolvo3, and leaves the later labels at their 1000 g values.
    QCOMPARE(results(&form), k5000.mid(0, 4) + k1000.mid(4));
    // The texts were replaced as a whole, the bad one included.
    QCOMPARE(KeptSugarSettings().pressedYeast, QStringLiteral("abc"));
}

void SugarWindowTests::defaultsForMissingKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    // With no Options section every sugar setting reads "0" with no box: water, yeasts and salts
    // come out 0, while sugar volume and the yields keep their 1000 g values.
    QTest::newRow("no section Options")
        << QByteArray("[Options_1]\r\nV_kub=40\r\n[Base]\r\npath=x\r\n")
        << QStringList{"630", "0", "630", "0", "0", "0", "0", "0  гр.",
                       "515", "489", "538", "457", "682", "579", "1599", "1359"};
    QByteArray noKolvo3 = kSample;
    noKolvo3.replace("kolvo3=100\r\n", "");
    QStringList pressedZero = k1000;
    // Index 4 is Label17, pressed yeast.
    pressedZero[4] = "0";
    QTest::newRow("no kolvo3") << noKolvo3 << pressedZero;
    QByteArray noKolvo4 = kSample;
    noKolvo4.replace("kolvo4=1.5\r\n", "");
    QStringList ureaZero = k1000;
    // Urea (Label18) becomes 0, so the salts total is superphosphate alone: 0 + 2 = "2  гр.".
    ureaZero[5] = "0";
    ureaZero[7] = "2  гр.";
    QTest::newRow("no kolvo4") << noKolvo4 << ureaZero;
}

void SugarWindowTests::defaultsForMissingKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    writeSettings(file);
    TForm2 form;
    form.show();
    press(&form, "Button3");
    // Missing keys fall back to defaults silently: no box is shown.
    QVERIFY(fixture_.boxes->boxes.isEmpty());
    QCOMPARE(results(&form), expected);
}

// ---- Form3 ----------------------------------------------------------------------------

void SugarWindowTests::form3Layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // A width of 0 skips the size check for widgets sized by their text.
    QTest::addColumn<QRect>("geometry"); // width 0: sized by its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Panel1") << "Panel1" << "Form3" << QRect(5, 4, 380, 221) << "" << 8 << false;
    const char* rows[][3] = {{"Объем воды: ", "лит.", nullptr}, {"Сухих дрожжей: ", "гр.", nullptr},
                             {"Прессованный дрожжей: ", "гр.", nullptr}, {"Карбамид (Мочевина): ", "гр.", nullptr},
                             {"Суперфосфат: ", "гр.", nullptr}};
    // Per row: caption, field and unit y positions. Fields sit a few px above their captions from
    // the second row on.
    const int captionY[] = {24, 64, 104, 136, 176}, fieldY[] = {24, 58, 98, 130, 170},
              unitY[] = {32, 64, 104, 136, 176};
    for (int i = 0; i < 5; ++i) {
        // Row i uses Label(i+1) for the caption, Edit(i+1) for the field and Label(i+6) for the
        // unit.
        const QString n = QString::number(i + 1), u = QString::number(i + 6);
        QTest::newRow(qPrintable("Label" + n)) << "Label" + n << "Panel1" << QRect(16, captionY[i], 0, 0)
                                               << QString::fromUtf8(rows[i][0]) << 10 << true;
        QTest::newRow(qPrintable("Edit" + n)) << "Edit" + n << "Panel1" << QRect(256, fieldY[i], 81, 21)
                                              << "" << 8 << false;
        QTest::newRow(qPrintable("Label" + u)) << "Label" + u << "Panel1" << QRect(344, unitY[i], 0, 0)
                                               << QString::fromUtf8(rows[i][1]) << 8 << false;
    }
    QTest::newRow("Button1") << "Button1" << "Form3" << QRect(8, 232, 209, 25) << "Сохранить" << 8 << false;
    QTest::newRow("Button2") << "Button2" << "Form3" << QRect(240, 232, 145, 25) << "Отменить" << 8 << false;
}

void SugarWindowTests::form3Layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(int, points);
    QFETCH(bool, bold);

    // An empty file exists, so the window opens without a not-found box, and each field reads its
    // default.
    writeSettings(""); // an empty file: every field reads the default
    TForm3 form;
    QWidget* widget = Child<QWidget>(&form, name);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->pos(), geometry.topLeft());
    // Geometry rows with width 0 leave the size unchecked.
    if (geometry.width() > 0)
        QCOMPARE(widget->size(), geometry.size());
    QCOMPARE(widget->font().pointSize(), points);
    QCOMPARE(widget->font().bold(), bold);
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
}

void SugarWindowTests::form3Frame()
{
    writeSettings(kSample);
    TForm3 form;
    QCOMPARE(form.objectName(), QStringLiteral("Form3"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Настройка"));
    QCOMPARE(form.minimumSize(), QSize(393, 262));
    QCOMPARE(form.maximumSize(), QSize(393, 262));
    QVERIFY(!(form.windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(qobject_cast<QFrame*>(Child<QWidget>(&form, "Panel1"))->frameShadow(), QFrame::Sunken);
    for (const char* name : {"Button1", "Button2"})
        QVERIFY2(!Child<QPushButton>(&form, name)->autoDefault(), name);
    // Eight steps from Edit1 end back at Edit1: the focus cycles through the five fields and both
    // buttons.
    QCOMPARE(focusChain(Child<QWidget>(&form, "Edit1"), 8),
             QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Button1", "Button2", "Edit1"}));

    // Enter and Escape neither save nor close.
    bool stayedOpen = false;
    // Edit1 is changed to "9" before the keys are tried. If Return or Escape saved the change, the
    // file would differ from the sample.
    WhenModalShown([&](QWidget* modal) {
        Child<QLineEdit>(modal, "Edit1")->setText("9");
        QTest::keyClick(Child<QLineEdit>(modal, "Edit1"), Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Escape);
        auto* save = Child<QPushButton>(modal, "Button1");
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        QApplication::processEvents();
        stayedOpen = modal->isVisible();
        press(modal, "Button2");
    });
    RunModal<TForm3>(nullptr);
    QVERIFY(stayedOpen);
    // The file is byte for byte the sample, so nothing was saved.
    QCOMPARE(settingsBytes(), kSample);
    QVERIFY(fixture_.boxes->boxes.isEmpty());
}

void SugarWindowTests::form3ShowsAndSavesSampleUnchanged()
{
    writeSettings(kSample);
    TForm3 form;
    // The fields are filled from the file as the window is constructed, before it is shown.
    QCOMPARE(FieldTexts(&form, 5), QStringList({"4", "20", "100", "1.5", "2"}));
    form.show();
    press(&form, "Button1");
    QVERIFY(fixture_.boxes->boxes.isEmpty());
    // A save that succeeds closes the window. Its bytes, CRLF line ends and other sections
    // included, match the sample exactly.
    QVERIFY(!form.isVisible());
    QCOMPARE(settingsBytes(), kSample);
}

void SugarWindowTests::form3WritesWhatWasTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // key is the index in SugarSettingsKeys of the value that Edit field sets: Edit1 → 0, Edit5 →
    // 4.
    QTest::addColumn<int>("key");

    QTest::newRow("decimal comma") << "Edit2" << "2,5" << 1;
    QTest::newRow("words") << "Edit3" << "две ложки" << 2;
    QTest::newRow("emptied") << "Edit1" << "" << 0;
    QTest::newRow("blanks inside") << "Edit5" << "1 5" << 4;
}

void SugarWindowTests::form3WritesWhatWasTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, key);

    writeSettings(kSample);
    TForm3 form;
    form.show();
    type(&form, field, typed);
    press(&form, "Button1");
    QVERIFY(fixture_.boxes->boxes.isEmpty());
    QVERIFY(!form.isVisible());

    QStringList expected{"4", "20", "100", "1.5", "2"};
    expected[key] = typed;
    // The typed text is stored as it stands, with no check that it is a number. The other four
    // values keep their sample texts.
    QCOMPARE(optionsInFile(), expected);
    // The other sections stay byte for byte.
    const QByteArray tail = kSample.mid(kSample.indexOf("[Options_1]"));
    // Everything from [Options_1] on is compared as bytes, so the save leaves the other sections
    // untouched.
    QVERIFY(settingsBytes().endsWith(tail));

    // The calculator takes the text as it stands, and none of these is a number.
    TForm2 calculator;
    calculator.show();
    press(&calculator, "Button3");
    // Reading the saved text, the calculator fails on it with the usual conversion message.
    QCOMPARE(fixture_.boxes->texts(), QStringList({QStringLiteral("'%1' is not a valid floating point value.").arg(typed)}));
}

void SugarWindowTests::form3WithoutFileCreatesIt()
{
    TForm3 form;
    // Opening the window with no file tells the user once, with a plain box, and leaves every
    // field empty.
    QCOMPARE(fixture_.boxes->texts(), QStringList({kNotFound}));
    QCOMPARE(fixture_.boxes->boxes[0].kind, BoxKind::Plain);
    QCOMPARE(FieldTexts(&form, 5), QStringList({"", "", "", "", ""}));
    form.show();
    type(&form, "Edit1", "5");
    type(&form, "Edit4", "1.5");
    press(&form, "Button1");
    // Still one box: the save showed nothing.
    QCOMPARE(fixture_.boxes->boxes.size(), 1);
    QVERIFY(!form.isVisible());
    // The new file has only the Options section. Fields left empty are saved as empty values.
    QCOMPARE(settingsBytes(), QByteArray("[Options]\r\nkolvo1=5\r\nkolvo2=\r\nkolvo3=\r\nkolvo4=1.5\r\nkolvo5=\r\n"));
}

void SugarWindowTests::form3CancelWritesNothing()
{
    writeSettings(kSample);
    {
        TForm3 form;
        form.show();
        type(&form, "Edit1", "7");
        type(&form, "Edit5", "");
        press(&form, "Button2");
        QVERIFY(!form.isVisible());
    }
    // Closing with "Отменить" leaves the file unchanged, and a new window shows the sample values
    // again.
    QCOMPARE(settingsBytes(), kSample);
    TForm3 again;
    QCOMPARE(FieldTexts(&again, 5), QStringList({"4", "20", "100", "1.5", "2"}));
    QVERIFY(fixture_.boxes->boxes.isEmpty());
}

void SugarWindowTests::form3MissingKey()
{
    QByteArray noKolvo4 = kSample;
    noKolvo4.replace("kolvo4=1.5\r\n", "");
    writeSettings(noKolvo4);
    {
        TForm3 form;
        // A missing key shows the read-error text in its field, with no box.
        QCOMPARE(FieldTexts(&form, 5), QStringList({"4", "20", "100", kReadError, "2"}));
        QVERIFY(fixture_.boxes->boxes.isEmpty());
        form.show();
        press(&form, "Button1"); // saved unchanged, the default becomes the value
    }
    // Saving unchanged writes that text as kolvo4's value.
    QCOMPARE(ReadSetting("Options", "kolvo4", "(absent)"), kReadError);
    TForm2 calculator;
    calculator.show();
    press(&calculator, "Button3");
    // The calculator then fails on kolvo4. Pressed yeast (Label17) was calculated before it and
    // shows 100; urea (Label18) stays at its initial 0.
    QCOMPARE(fixture_.boxes->texts(), QStringList({QStringLiteral("'%1' is not a valid floating point value.").arg(kReadError)}));
    QCOMPARE(text(&calculator, "Label17"), QStringLiteral("100"));
    QCOMPARE(text(&calculator, "Label18"), QStringLiteral("0"));
}

void SugarWindowTests::form3WriteFailureKeepsItOpen()
{
    // The settings directory lies under a regular file, so nothing can be written there.
    writeSettings(kSample);
    // Opening example.ini fails under this directory, as does creating it.
    SetSettingsDirectory(fixture_.dir->filePath("example.ini") + "/beneath");
    const QString path = SettingsPath();

    bool stayedOpen = false;
    QStringList seen;
    WhenModalShown([&](QWidget* modal) {
        type(modal, "Edit1", "5");
        press(modal, "Button1");
        QApplication::processEvents();
        stayedOpen = modal->isVisible();
        seen = fixture_.boxes->texts();
        press(modal, "Button2");
    });
    RunModal<TForm3>(nullptr);
    QVERIFY(stayedOpen);
    // Constructing the window showed the not-found box; the save showed the error naming the path.
    // The window stayed open after the error.
    QCOMPARE(seen, QStringList({kNotFound, QStringLiteral("Unable to write to %1.").arg(path)}));
    QCOMPARE(fixture_.boxes->boxes.last().kind, BoxKind::Error);
    // The real file in the fixture directory is unchanged.
    QCOMPARE(settingsBytes(), kSample);
}

void SugarWindowTests::savedValueShowsAtNextCalculation()
{
    writeSettings(kSample);
    TForm2 form;
    form.show();
    press(&form, "Button3");
    QCOMPARE(text(&form, "Label16"), QStringLiteral("20"));

    QPointer<QWidget> settings;
    QStringList shownFields;
    WhenModalShown([&](QWidget* modal) {
        settings = modal;
        shownFields = FieldTexts(modal, 5);
        type(modal, "Edit2", "30");
        press(modal, "Button1");
    });
    // BitBtn1 opens the settings window modally, and the callback saves a new dry-yeast value
    // there.
    press(&form, "BitBtn1"); // returns when the settings window's run has ended
    QCOMPARE(shownFields, QStringList({"4", "20", "100", "1.5", "2"}));
    QVERIFY(settings.isNull()); // destroyed with the end of its run
    QCOMPARE(ReadSetting("Options", "kolvo2", "(absent)"), QStringLiteral("30"));
    // The saved value is in the file, but the calculator's labels and kept settings change only at
    // its next press.
    QCOMPARE(text(&form, "Label16"), QStringLiteral("20")); // nothing recalculated yet
    QCOMPARE(KeptSugarSettings().dryYeast, QStringLiteral("20"));

    press(&form, "Button3");
    // The next press reads the file again: dry yeast at 1 kg is 30 × 1 = 30.
    QCOMPARE(text(&form, "Label16"), QStringLiteral("30"));
    QVERIFY(fixture_.boxes->boxes.isEmpty());
}

QTEST_MAIN(SugarWindowTests)
#include "SugarWindowTests.moc"
