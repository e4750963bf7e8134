// The grain mash calculator and its settings window, driven offscreen as the user drives them,
// with the settings file in a temporary directory.

#include "BrZerno.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "Nastroyka_1.h"
#include "RecordingMessageBoxes.h"
#include "WindowFixture.h"
#include "Settings.h"
#include "TestSupport.h"
#include "Fonts.h"
#include "ModalRun.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Order in which LabelTexts reads the nine result labels; every expected result list below lines
// up with it index by index.
const QStringList ResultLabelNames = {"Label11", "Label13", "Label54", "Label12", "Label14",
                                  "Label15", "Label17", "Label52", "Label53"};
// Results for a settings file holding V_kub=40, V_vod=4, S_dr=2.74 and P_dr=15, which are the same
// four texts the settings window shows when there is no file.
const QStringList BuiltInResults = {"28", "4.71", "6", "0.89", "16.27", "89.09", "0.3", "3", "2.52"};
// Every result label of a freshly opened calculator shows "0", as the layout rows expect, and
// stays so when the first press fails before setting any result.
const QStringList AllZero = {"0", "0", "0", "0", "0", "0", "0", "0", "0"};
// Shown as a plain box each time a window finds no example.ini in the settings directory.
const QString NoFile = QStringLiteral("Файл example.ini не найден!");
// Put into a settings field whose key is missing from the file, instead of a number.
const QString ReadError = QStringLiteral("Ошибка при чтении!");

// Clicks synchronously, so whatever the button's slot does, including a nested modal run, has
// finished when this returns.
void click(QWidget* window, const char* button) { Child<QPushButton>(window, QLatin1String(button))->click(); }

// "Kind: text" for each box shown, in order.
QStringList shown(const RecordingMessageBoxes& boxes)
{
    // Records come in the order the boxes were requested, so the list also checks their order.
    QStringList list;
    for (const BoxRequest& box : boxes.boxes) {
        // A kind other than Plain or Error still appears, as "other", so an unexpected box fails
        // the comparison instead of being dropped.
        const char* kind = box.kind == BoxKind::Plain ? "plain" : box.kind == BoxKind::Error ? "error" : "other";
        list.append(QLatin1String(kind) + QStringLiteral(": ") + box.text);
    }
    return list;
}

// The file's non-empty lines.
QStringList fileLines(const QString& path)
{
    // On failure the list names the path, so a comparison prints a readable mismatch instead of an
    // empty list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot open %1)").arg(path)};
    // Splitting on an optional \r makes a CRLF file and an LF file give the same lines;
    // "[A]\r\nx=1\r\n" gives "[A]", "x=1" and a trailing empty string.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // Drops the empty strings, including the one after the final line break.
    lines.removeAll(QString());
    return lines;
}

// Runs Window as the program does (new instance, modal, destroyed at the end), with script
// acting inside the run; the script ends the run.
template <class Window>
void runModally(std::function<void(QWidget*)> script)
{
    // Registered before RunModal because RunModal blocks until the window's run ends. A script
    // that never clicks a closing button leaves the run open.
    WhenModalShown(std::move(script));
    RunModal<Window>(nullptr);
}

} // namespace

// Each slot starts with a new temporary settings directory and a cleared record of boxes from
// init, and cleanup finishes both. The *_data slots supply the rows for the slot of the same name.
class GrainWindowTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frames_data();
    void frames();
    void layout_data();
    void layout();
    void tabOrder_data();
    void tabOrder();
    void escapeAndEnterDoNothing_data();
    void escapeAndEnterDoNothing();

    void noFileAtFirstPress();
    void fileRemovedAfterSuccessfulPress();
    void fileWithOnlyStillVolume();
    void settingsWindowWithoutFile_data();
    void settingsWindowWithoutFile();
    void savedChangeShowsAtNextPress();
    void emptiedFieldIsSavedAndFailsConversion();
    void longResultsStayInTheirRows();
    void refusedKeyInSettingsField_data();
    void refusedKeyInSettingsField();
    void writeFailureKeepsSettingsWindowOpen();

private:
    // Tests check this path after a run to tell whether a window wrote the settings file.
    QString settingsFile() const { return fixture_.dir->filePath(QStringLiteral("example.ini")); }

    // Holds the temporary directory (dir) and the recording message boxes (boxes), both restarted
    // for each test by init.
    WindowFixture fixture_;
};

void GrainWindowTests::initTestCase()
{
    // The kept texts are empty when the program starts.
    const GrainSettings& atStart = KeptGrainSettings();
    // Runs once, before any init has reset the kept texts, so it sees their real starting state.
    // The four are compared as one list so a failure prints all of them.
    QCOMPARE((QStringList{atStart.vKub, atStart.vVod, atStart.sDr, atStart.pDr}), QStringList(4, QString()));

    // Done once before any window is built, so every test's windows get the same locale and fonts,
    // on which the sizeHint comparisons in layout depend.
    UseRussianLocale();
    InstallFontSubstitutions();
}

void GrainWindowTests::init()
{
    // Each test gets its own empty settings directory, so a file written by one test never reaches
    // the next.
    fixture_.start(SettingsDirectory::Private);
    // The kept texts outlive each window (see fileRemovedAfterSuccessfulPress), so without this
    // reset a press in one test would change the results of the next.
    KeptGrainSettings() = {}; // as at the start of the program
}

void GrainWindowTests::cleanup() { fixture_.finish(); }

// One row per window, keyed by its object name, with its fixed size and title.
void GrainWindowTests::frames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Form5") << "Form5" << QSize(789, 436) << "Зерновой калькулятор";
    QTest::newRow("Form6") << "Form6" << QSize(315, 202) << "Настройка";
}

void GrainWindowTests::frames()
{
    QFETCH(QString, window);
    QFETCH(QSize, size);
    QFETCH(QString, caption);

    // Both windows are QDialogs, so one set of checks covers either.
    std::unique_ptr<QDialog> form;
    if (window == QLatin1String("Form5"))
        form = std::make_unique<TForm5>();
    else
        form = std::make_unique<TForm6>();
    QCOMPARE(form->objectName(), window);
    QCOMPARE(form->windowTitle(), caption);
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(form->minimumSize(), size);
    QCOMPARE(form->maximumSize(), size);
    const Qt::WindowFlags flags = form->windowFlags();
    // CustomizeWindowHint without close, system menu or min/max hints leaves a title bar with no
    // buttons, so the window closes only through its own buttons.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    // Each window is top-level, not owned by another widget.
    QVERIFY(form->parent() == nullptr);
}

void GrainWindowTests::layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // width and height 0: the label sizes itself
    QTest::addColumn<QString>("text");

    // Names rows "window control", e.g. "Form5 Label1".
    auto row = [](const char* window, const char* name, const char* parent, QRect geometry, const QString& text) {
        QTest::addRow("%s %s", window, name) << window << name << parent << geometry << text;
    };
    row("Form5", "Label1", "Form5", {216, 8, 321, 24}, "Состав смеси и выход продукта");
    row("Form5", "Panel1", "Form5", {5, 40, 777, 337}, "");
    row("Form5", "Label2", "Panel1", {24, 30, 0, 0}, "Потребуется:");
    row("Form5", "Label54", "Panel1", {136, 31, 0, 0}, "0");
    row("Form5", "Label3", "Panel1", {168, 30, 0, 0}, "кг. зерна (муки, крупы, дробленки)");
    row("Form5", "GroupBox1", "Panel1", {16, 56, 297, 217}, "Исходные данные:");
    row("Form5", "Label11", "GroupBox1", {200, 24, 0, 0}, "0");
    row("Form5", "Label12", "GroupBox1", {200, 48, 0, 0}, "0");
    row("Form5", "Label13", "GroupBox1", {200, 72, 0, 0}, "0");
    row("Form5", "Label14", "GroupBox1", {200, 96, 0, 0}, "0");
    row("Form5", "Label15", "GroupBox1", {200, 120, 0, 0}, "0");
    row("Form5", "Panel2", "GroupBox1", {4, 144, 285, 65}, "");
    row("Form5", "Label17", "Panel2", {197, 9, 0, 0}, "0");
    row("Form5", "GroupBox2", "Panel1", {328, 56, 441, 217}, "");
    row("Form5", "Image1", "GroupBox2", {48, 8, 313, 209}, "");
    row("Form5", "Label35", "Panel1", {400, 280, 0, 0}, "Теоретич.:");
    row("Form5", "Label36", "Panel1", {587, 280, 0, 0}, "Реальный:");
    row("Form5", "Label50", "Panel1", {24, 304, 0, 0}, "Выход 50% СС:");
    row("Form5", "Label52", "Panel1", {424, 304, 0, 0}, "0");
    row("Form5", "Label53", "Panel1", {616, 304, 0, 0}, "0");
    row("Form5", "Label51", "Panel1", {688, 304, 0, 0}, "лит.");
    row("Form5", "BitBtn1", "Form5", {8, 392, 161, 25}, "Настройка данных");
    row("Form5", "Button1", "Form5", {432, 392, 265, 33}, "Расчитать");
    row("Form5", "Button2", "Form5", {712, 392, 73, 33}, "Закрыть");
    row("Form6", "Panel1", "Form6", {8, 8, 297, 145}, "");
    row("Form6", "Label2", "Panel1", {16, 16, 0, 0}, "Объем куба:");
    row("Form6", "Edit1", "Panel1", {200, 16, 73, 21}, "40");
    row("Form6", "Label1", "Panel1", {16, 48, 0, 0}, "Объем воды:");
    row("Form6", "Edit2", "Panel1", {200, 48, 73, 21}, "4");
    row("Form6", "Label3", "Panel1", {16, 80, 0, 0}, "Сухих дрожжей:");
    row("Form6", "Edit3", "Panel1", {200, 80, 73, 21}, "2.74");
    row("Form6", "Label4", "Panel1", {16, 112, 0, 0}, "Пресованных дрожжей:");
    row("Form6", "Edit4", "Panel1", {200, 112, 73, 21}, "15");
    row("Form6", "Button1", "Form6", {8, 168, 185, 25}, "Сохранить");
    row("Form6", "Button2", "Form6", {208, 168, 99, 25}, "Отменить");
}

void GrainWindowTests::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    // Without a settings file the settings window shows its built-in texts.
    std::unique_ptr<QDialog> form;
    if (window == QLatin1String("Form5"))
        form = std::make_unique<TForm5>();
    else
        form = std::make_unique<TForm6>();
    // Found by object name anywhere under the window, so the parent check below is what fixes the
    // nesting.
    QWidget* control = Child<QWidget>(form.get(), name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // A width of 0 marks an auto-sized label: only its position is fixed, and its size must equal
    // its sizeHint.
    if (geometry.width() == 0) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->size(), control->sizeHint()); // fits its text
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    QString actual;
    // Image1 is a QLabel holding the picture, so its text is not compared. Panels match none of
    // the casts, leave actual empty and so match their "" rows.
    if (auto* label = qobject_cast<QLabel*>(control); label && name != QLatin1String("Image1"))
        actual = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(control))
        actual = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        actual = box->title();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        actual = edit->text();
    QCOMPARE(actual, text);
}

void GrainWindowTests::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    // Each list starts with the focus at opening and ends back at it, which checks that Tab
    // cycles. For Form5: Button1, Button2, BitBtn1, then Button1 again.
    QTest::newRow("Form5") << "Form5" << QStringList{"Button1", "Button2", "BitBtn1", "Button1"};
    QTest::newRow("Form6") << "Form6" << QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2", "Edit1"};
}

void GrainWindowTests::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    std::unique_ptr<QDialog> form;
    if (window == QLatin1String("Form5"))
        form = std::make_unique<TForm5>();
    else
        form = std::make_unique<TForm6>();
    // Focus widgets exist only for an active window, so the window is shown and waited for first.
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));

    QStringList visited;
    // Records the focus before each Tab, so the last entry is where focus lands after a full
    // cycle.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited.append(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
}

void GrainWindowTests::escapeAndEnterDoNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("boxes");
    // Form5 shows no box at opening, so its rows expect none.
    QTest::newRow("Form5 Escape") << "Form5" << int(Qt::Key_Escape) << QStringList();
    QTest::newRow("Form5 Enter") << "Form5" << int(Qt::Key_Return) << QStringList();
    // Escape types a control character into Edit1, which the key filter refuses.
    QTest::newRow("Form6 Escape") << "Form6" << int(Qt::Key_Escape)
        << QStringList{"plain: " + NoFile, "plain: Нет такой цыфры!"};
    // Form6 always reports the missing file at opening, because init leaves no file; Enter adds
    // nothing.
    QTest::newRow("Form6 Enter") << "Form6" << int(Qt::Key_Return) << QStringList{"plain: " + NoFile};
}

void GrainWindowTests::escapeAndEnterDoNothing()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QStringList, boxes);

    // The key goes to the widget that has the focus at opening ("Расчитать", Edit1); neither
    // window closes, calculates or saves on it.
    bool openAfterKey = false;
    QStringList resultsAfterKey;
    auto script = [&](QWidget* form) {
        // If the window never becomes active, Button2 still ends the run so the test cannot hang,
        // and openAfterKey stays false, so the check below fails.
        if (!QTest::qWaitForWindowActive(form) || QApplication::focusWidget() == nullptr) {
            click(form, "Button2");
            return;
        }
        // The key goes once to the focused widget and once to the window itself, so it must be
        // ignored along both paths.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTest::keyClick(form, Qt::Key(key));
        openAfterKey = form->isVisible();
        if (form->objectName() == QLatin1String("Form5"))
            resultsAfterKey = LabelTexts(form, ResultLabelNames);
        // Button2 closes either window ("Закрыть", "Отменить") and ends the run.
        click(form, "Button2");
    };
    if (window == QLatin1String("Form5"))
        runModally<TForm5>(script);
    else
        runModally<TForm6>(script);

    QVERIFY(openAfterKey);
    if (window == QLatin1String("Form5"))
        QCOMPARE(resultsAfterKey, AllZero);
    QCOMPARE(shown(*fixture_.boxes), boxes);
    // No file afterwards shows that Enter did not act as "Сохранить".
    QVERIFY(!QFile::exists(settingsFile()));
}

void GrainWindowTests::noFileAtFirstPress()
{
    QStringList results;
    runModally<TForm5>([&](QWidget* form) {
        // Without a file or earlier kept texts, the press reports the missing file and then fails
        // to convert an empty text, so no result changes.
        click(form, "Button1");
        results = LabelTexts(form, ResultLabelNames);
        click(form, "Button2");
    });

    // The texts are still the empty ones of the start of the program.
    QCOMPARE(shown(*fixture_.boxes), (QStringList{"plain: " + NoFile, "error: '' is not a valid floating point value."}));
    QCOMPARE(results, AllZero);
}

void GrainWindowTests::fileRemovedAfterSuccessfulPress()
{
    // CRLF line ends, as in the file the settings window writes.
    writeSettings("[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n");
    QStringList first;
    runModally<TForm5>([&](QWidget* form) {
        click(form, "Button1");
        first = LabelTexts(form, ResultLabelNames);
        click(form, "Button2");
    });
    QCOMPARE(first, BuiltInResults);
    QCOMPARE(shown(*fixture_.boxes), QStringList());

    // A new opening starts from "0"; the kept texts give the same results without the file.
    QVERIFY(QFile::remove(settingsFile()));
    QStringList opened, second;
    runModally<TForm5>([&](QWidget* form) {
        opened = LabelTexts(form, ResultLabelNames);
        click(form, "Button1");
        second = LabelTexts(form, ResultLabelNames);
        click(form, "Button2");
    });
    QCOMPARE(opened, AllZero);
    QCOMPARE(shown(*fixture_.boxes), QStringList{"plain: " + NoFile});
    QCOMPARE(second, BuiltInResults);
}

void GrainWindowTests::fileWithOnlyStillVolume()
{
    // Only the still volume is present; the other three keys are missing.
    writeSettings("[Options_1]\r\nV_kub=40\r\n");

    // The calculator reads "0" for the missing keys: no water, no yeast.
    QStringList results;
    runModally<TForm5>([&](QWidget* form) {
        click(form, "Button1");
        results = LabelTexts(form, ResultLabelNames);
        click(form, "Button2");
    });
    // The missing keys are read as "0", so results that depend on water or yeast come out 0.
    QCOMPARE(results, (QStringList{"28", "0.71", "39", "5.88", "0", "0", "1.96", "20", "16.66"}));

    // The settings window shows what it could not read.
    TForm6 settings;
    QCOMPARE(FieldTexts(&settings, 4), (QStringList{"40", ReadError, ReadError, ReadError}));
    QCOMPARE(shown(*fixture_.boxes), QStringList());
}

void GrainWindowTests::settingsWindowWithoutFile_data()
{
    QTest::addColumn<QString>("button");
    // An empty list means the button must leave no file behind.
    QTest::addColumn<QStringList>("lines"); // empty: no file
    QTest::newRow("Сохранить") << "Button1"
        << QStringList{"[Options_1]", "V_kub=40", "V_vod=4", "S_dr=2.74", "P_dr=15"};
    QTest::newRow("Отменить") << "Button2" << QStringList();
}

void GrainWindowTests::settingsWindowWithoutFile()
{
    QFETCH(QString, button);
    QFETCH(QStringList, lines);

    QStringList fields;
    QStringList boxesAtOpening;
    bool closed = false;
    runModally<TForm6>([&](QWidget* form) {
        // Taken before any click, so it holds only what the opening showed.
        boxesAtOpening = shown(*fixture_.boxes);
        fields = FieldTexts(form, 4);
        click(form, qPrintable(button));
        // Checked inside the script because the window no longer exists after the run.
        closed = !form->isVisible();
    });

    QCOMPARE(boxesAtOpening, QStringList{"plain: " + NoFile});
    QCOMPARE(fields, (QStringList{"40", "4", "2.74", "15"}));
    QVERIFY(closed);
    // Neither button adds a box of its own.
    QCOMPARE(shown(*fixture_.boxes), QStringList{"plain: " + NoFile});
    if (lines.isEmpty())
        QVERIFY(!QFile::exists(settingsFile()));
    else
        QCOMPARE(fileLines(settingsFile()), lines);
}

void GrainWindowTests::savedChangeShowsAtNextPress()
{
    writeSettings("[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n");

    QStringList before, afterSave, afterPress, fieldsAtOpening;
    // A QPointer becomes null when its widget is deleted, which shows whether Form6 was destroyed
    // at the end of its run.
    QPointer<QWidget> settingsWindow;
    runModally<TForm5>([&](QWidget* form5) {
        click(form5, "Button1");
        before = LabelTexts(form5, ResultLabelNames);

        // Registered before clicking BitBtn1, which opens Form6 modally inside Form5's run; that
        // click returns only after this script has saved and Form6's run has ended.
        WhenModalShown([&](QWidget* form6) {
            settingsWindow = form6;
            fieldsAtOpening = FieldTexts(form6, 4);
            auto* still = Child<QLineEdit>(form6, QStringLiteral("Edit1"));
            // Selecting first makes the typed "50" replace "40" instead of being appended.
            still->selectAll();
            QTest::keyClicks(still, QStringLiteral("50"));
            click(form6, "Button1");
        });
        click(form5, "BitBtn1");
        afterSave = LabelTexts(form5, ResultLabelNames);

        click(form5, "Button1");
        afterPress = LabelTexts(form5, ResultLabelNames);
        click(form5, "Button2");
    });

    QCOMPARE(fieldsAtOpening, (QStringList{"40", "4", "2.74", "15"}));
    QVERIFY(settingsWindow.isNull()); // destroyed at the end of its run
    QCOMPARE(before, BuiltInResults);
    // Saving does not recalculate; the shown results change only at the next press, which reads
    // 50.
    QCOMPARE(afterSave, BuiltInResults);
    QCOMPARE(afterPress, (QStringList{"35", "4.71", "7", "1.11", "20.34", "111.36", "0.37", "4", "3.16"}));
    // The default "-" separates a missing key from one that is present.
    QCOMPARE(ReadSetting("Options_1", "V_kub", "-"), QStringLiteral("50"));
    QCOMPARE(shown(*fixture_.boxes), QStringList());
}

void GrainWindowTests::emptiedFieldIsSavedAndFailsConversion()
{
    writeSettings("[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n");

    // An empty field is written as it stands; the next calculation stops at the water.
    QStringList results;
    runModally<TForm5>([&](QWidget* form5) {
        // After selectAll, a single Backspace empties the water field.
        WhenModalShown([&](QWidget* form6) {
            auto* water = Child<QLineEdit>(form6, QStringLiteral("Edit2"));
            water->setFocus();
            water->selectAll();
            QTest::keyClick(water, Qt::Key_Backspace);
            click(form6, "Button1");
        });
        click(form5, "BitBtn1");
        click(form5, "Button1");
        results = LabelTexts(form5, ResultLabelNames);
        click(form5, "Button2");
    });

    // An empty string, not "-": the key is written with an empty value.
    QCOMPARE(ReadSetting("Options_1", "V_vod", "-"), QString());
    // The first result, set before the water is converted, is already shown; the conversion error
    // leaves the other labels at the opening's "0".
    QCOMPARE(results, (QStringList{"28", "0", "0", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(shown(*fixture_.boxes), QStringList{"error: '' is not a valid floating point value."});
}

void GrainWindowTests::longResultsStayInTheirRows()
{
    // Each result and the label after it on its row.
    const QList<std::pair<QString, QString>> rows = {
        {"Label54", "Label3"},  {"Label11", "Label18"}, {"Label13", "Label20"}, {"Label12", "Label19"},
        {"Label14", "Label21"}, {"Label15", "Label22"}, {"Label17", "Label10"}, {"Label52", "Label53"},
        {"Label53", "Label51"}};
    // A still volume of 4000 makes the results long enough to crowd their rows.
    writeSettings("[Options_1]\r\nV_kub=4000\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n");

    TForm5 form;
    // Taken before any press, while the label still has its designed font.
    const int designedSize = Child<QLabel>(&form, QStringLiteral("Label15"))->font().pointSize();
    click(&form, "Button1");
    QCOMPARE(LabelTexts(&form, ResultLabelNames), (QStringList{"2800", "4.71", "594", "89.09", "1627.39", "8909.09", "29.7", "297", "252.42"}));
    for (const auto& [result, next] : rows) {
        const QLabel* label = Child<QLabel>(&form, result);
        // Strictly left of the next label's left edge, so the two never overlap.
        QVERIFY2(label->geometry().right() < Child<QLabel>(&form, next)->x(), qPrintable(result));
        // A width at least as large as sizeHint means no part of the text is cut off.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(result)); // nothing cut off
    }
    auto* pressed = Child<QLabel>(&form, QStringLiteral("Label15"));
    // A long text is shown in a smaller font, with the full text also in the tooltip.
    QVERIFY(pressed->font().pointSizeF() < designedSize);
    QCOMPARE(pressed->toolTip(), QStringLiteral("8909.09"));

    // A short result gets its designed size back.
    writeSettings("[Options_1]\r\nV_kub=40\r\nV_vod=4\r\nS_dr=2.74\r\nP_dr=15\r\n");
    click(&form, "Button1");
    QCOMPARE(LabelTexts(&form, ResultLabelNames), BuiltInResults);
    QCOMPARE(pressed->font().pointSize(), designedSize);
    QCOMPARE(pressed->toolTip(), QString());
    QCOMPARE(shown(*fixture_.boxes), QStringList());
}

void GrainWindowTests::refusedKeyInSettingsField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("builtIn");
    QTest::newRow("Edit1") << "Edit1" << "40";
    QTest::newRow("Edit2") << "Edit2" << "4";
    QTest::newRow("Edit3") << "Edit3" << "2.74";
    QTest::newRow("Edit4") << "Edit4" << "15";
}

void GrainWindowTests::refusedKeyInSettingsField()
{
    QFETCH(QString, field);
    QFETCH(QString, builtIn);

    TForm6 form;
    // Constructing the window without a file has already recorded the missing-file box.
    fixture_.boxes->clear(); // the opening's message about the missing file
    auto* edit = Child<QLineEdit>(&form, field);
    // Moves the cursor to the end with no selection, so typed characters are appended to the
    // built-in text.
    edit->end(false);
    // Of "7,a.-1", the digits and the dot are accepted and ',', 'a' and '-' are refused, so "40"
    // becomes "407.1" and three boxes appear.
    QTest::keyClicks(edit, QStringLiteral("7,a.-1"));

    QCOMPARE(edit->text(), builtIn + QStringLiteral("7.1"));
    QCOMPARE(shown(*fixture_.boxes), QStringList(3, QStringLiteral("plain: Нет такой цыфры!")));
}

void GrainWindowTests::writeFailureKeepsSettingsWindowOpen()
{
    // A directory under a plain file: nobody can create the settings file there.
    writeSettings("");
    SetSettingsDirectory(settingsFile() + QStringLiteral("/settings"));

    bool openAfterSave = false;
    QStringList boxesAfterSave;
    runModally<TForm6>([&](QWidget* form) {
        click(form, "Button1");
        // A failed write leaves the window open instead of closing it as a successful save does.
        openAfterSave = form->isVisible();
        boxesAfterSave = shown(*fixture_.boxes);
        click(form, "Button2");
    });

    QVERIFY(openAfterSave);
    // The error box names the path it could not write, taken from SettingsPath.
    QCOMPARE(boxesAfterSave, (QStringList{"plain: " + NoFile, "error: Unable to write to " + SettingsPath() + "."}));
    // Closing with Button2 after the failure adds no further box.
    QCOMPARE(shown(*fixture_.boxes), boxesAfterSave);
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(GrainWindowTests)
#include "GrainWindowTests.moc"
