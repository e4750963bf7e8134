/*
 * Drives the main window TForm1 through its widgets: the layout, fonts and colours of each listed
 * control, the tab order, the result of each calculation button, the key filter on the number
 * fields, the menus, the lookup of the help guide, and the start-up and shutdown paths. Each test
 * gets a new, shown and exposed TForm1 from init, which is destroyed again in cleanup. Box
 * requests are read from the fixture's boxes, and a window opened modally is answered by a
 * callback registered with WhenModalShown before the click that opens it. The calculation tests
 * share pressThroughWindow, fed by row tables from the cases namespace. Failures before the event
 * loop are checked in a separate startup_probe process whose key=value output lines are parsed.
 */
#include "CutsCases.h"
#include "DilutionCases.h"
#include "Executable.h"
#include "Help.h"
#include "HelpFile.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "WindowFixture.h"
#include "Startup.h"
#include "TForm1.h"
#include "TestSupport.h"
#include "Fonts.h"
#include "ResultLabels.h"
#include "Pictures.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QSvgRenderer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// The text of the plain box shown for a key the filter refuses, as keyFilter and
// keyFilterOnEveryField expect it.
const QString kRefused = QStringLiteral("Нет такой цыфры!");

// The fields of Form1 that take the key filter.
const QStringList kFilteredFields{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                                  "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit14"};

// Catches what the help button hands to the desktop, instead of a real viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL handed to open, in arrival order; the tests compare its count and its entries.
    QList<QUrl> urls;
public slots:
    // A slot, so that QDesktopServices::setUrlHandler can reach it by the name "open" with a QUrl
    // argument.
    void open(const QUrl& url) { urls.append(url); }
};

// A main window whose creation handler asked for the run to end.
class QuitAtCreation : public QWidget {
public:
    // A function-local static, so the events outlive the window: RunProgram creates and destroys
    // the instance, and the test reads the list afterwards and clears it before each run.
    static QStringList& trace()
    {
        static QStringList events;
        return events;
    }
    QuitAtCreation() { trace().append(QStringLiteral("created")); }
    ~QuitAtCreation() override { trace().append(QStringLiteral("destroyed")); }
    // Always true, so RunProgram must take the quitting path; the expected trace has no "shown"
    // entry.
    bool QuitRequested() const { return true; }

protected:
    // Logs a show, so any display of the window would appear in the trace.
    void showEvent(QShowEvent*) override { trace().append(QStringLiteral("shown")); }
    void closeEvent(QCloseEvent* event) override
    {
        trace().append(QStringLiteral("closed"));
        // Accepted, so the close really happens and is followed by destruction.
        event->accept();
    }
};

} // namespace

// Each slot runs with the private fixture's boxes, start and finish, and with form from init.
class MainWindowTests : public QObject, private WindowFixture {
    Q_OBJECT

private:
    // The window under test. Tests that check destruction reset it themselves; the reset in
    // cleanup then does nothing.
    std::unique_ptr<TForm1> form;

    // Sets the fields, marks the result labels, presses the button, then compares the labels
    // and the boxes with the row of the shared cases.
    void pressThroughWindow(const QStringList& fields, const char* button, const QStringList& labels);

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        InstallFontSubstitutions();
    }

    void init()
    {
        start(SettingsDirectory::None, 3000);
        // The window is waited on until exposed, so geometry, screen and focus checks see it laid
        // out on the screen.
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        // The window is destroyed before finish, so its destruction still runs with the fixture in
        // place.
        form.reset();
        finish();
    }

    void frame();
    void prerenderedPicturesAreTheirDrawings_data();
    void prerenderedPicturesAreTheirDrawings();
    void controls_data();
    void controls();
    void tabOrder();

    // Each data function fills rows from the shared cases tables; each row has the inputs,
    // deliveries, warning and error columns that pressThroughWindow fetches.
    void rawSpiritCut_data() { cases::RawSpiritCutRows(); }
    // Inputs are matched to fields by position: the row's first input goes to Edit1 and its second
    // to Edit2.
    void rawSpiritCut() { pressThroughWindow({"Edit1", "Edit2"}, "Button1", {"Label3", "Label4", "Label37", "Label38"}); }
    void mashHeads_data() { cases::MashHeadsRows(); }
    void mashHeads() { pressThroughWindow({"Edit3"}, "Button3", {"Label7"}); }
    void mixStrength_data() { cases::MixStrengthRows(); }
    void mixStrength() { pressThroughWindow({"Edit7", "Edit8", "Edit9", "Edit10"}, "Button5", {"Label30"}); }
    void spiritAndWater_data() { cases::SpiritAndWaterRows(); }
    void spiritAndWater() { pressThroughWindow({"Edit12", "Edit11", "Edit14"}, "Button7", {"Label46", "Label52"}); }
    // On the real ALC.FDB beside the tests.
    void waterDilution_data() { cases::WaterDilutionRealTableRows(); }
    void waterDilution() { pressThroughWindow({"Edit4", "Edit5", "Edit6"}, "Button4", {"Label13", "Label14"}); }
    void waterDilutionStepOrder_data();
    // The same fields and button as waterDilution, but with its own rows, which test the order of
    // the checks and lookups.
    void waterDilutionStepOrder() { pressThroughWindow({"Edit4", "Edit5", "Edit6"}, "Button4", {"Label13", "Label14"}); }

    void sugarFieldPlaysNoPartInTheCut();
    void mixResetBeforeTheWarning();
    void resultsFitTheirPanels_data();
    void resultsFitTheirPanels();

    void keyFilter_data();
    void keyFilter();
    void keyFilterOnEveryField_data();
    void keyFilterOnEveryField();
    void doublePointTypedThenRefusedByConversion();

    void aboutTwice();
    void mashWindowsRunModally_data();
    void mashWindowsRunModally();
    void menus();
    void menuItemsOpenTheirWindows_data();
    void menuItemsOpenTheirWindows();
    void menuGuideAndShortcut_data();
    void menuGuideAndShortcut();
    void menuExitAndShortcut_data();
    void menuExitAndShortcut();
    void menuByTheKeyboard();
    void helpWithoutHelpFile();
    void helpFilePath_data();
    void helpFilePath();
    void helpButtonFindsTheGuide_data();
    void helpButtonFindsTheGuide();
    void exitButtonClosesBeforeDestroy();

    void startupRunsAndShutsDown();
    void quitAtCreationNeverShowsTheWindow();
    void errorBeforeTheEventLoopEndsWithExitCode1();
};

void MainWindowTests::frame()
{
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    const QString caption = form->windowTitle();
    // The caption is 54 blanks followed by the name, compared character for character.
    QCOMPARE(caption, QString(54, QLatin1Char(' ')) + QStringLiteral("Ферлунд"));
    // The client area under the menu bar keeps its size; the window grows by the bar's height.
    auto* bar = Child<QMenuBar>(form.get(), "MainMenu1");
    auto* client = Child<QWidget>(form.get(), "ClientArea");
    QVERIFY(bar->isVisible() && bar->height() > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, 882, bar->height()));
    // The client area is 882 × 548 directly below the bar, so the whole window is 548 plus the
    // bar's height; equal minimum and maximum sizes make it fixed.
    QCOMPARE(client->geometry(), QRect(0, bar->height(), 882, 548));
    QCOMPARE(form->size(), QSize(882, 548 + bar->height()));
    QCOMPARE(form->minimumSize(), form->size());
    QCOMPARE(form->maximumSize(), form->size());
    // Every control lies in the client area, and the bar covers none of it.
    QStringList onTheFrame;
    // Only direct children that are not windows count, so exactly ClientArea and MainMenu1 means
    // every control sits inside ClientArea.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            onTheFrame << child->objectName();
    onTheFrame.sort();
    QCOMPARE(onTheFrame, QStringList({"ClientArea", "MainMenu1"}));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    // None of the title-bar buttons may be present; a failure prints the offending flag in hex.
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint})
        QVERIFY2(!(flags & button), qPrintable(QString::number(button, 16)));
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    QVERIFY(!form->windowIcon().isNull());

    // Centred on first show.
    const QRect screen = form->screen()->availableGeometry();
    // Centred within 2 pixels of Manhattan distance, which leaves room for rounding when a size is
    // odd.
    QVERIFY2((form->frameGeometry().center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(form->frameGeometry().center().x()).arg(form->frameGeometry().center().y())));

    // The picture keeps the proportions of 300 × 240 and sits in the middle of its box.
    auto* image = Child<QLabel>(form.get(), "Image1");
    QCOMPARE(image->geometry(), QRect(632, 24, 241, 249));
    const QPixmap picture = image->pixmap();
    // 300 × 240 scaled into 241 × 249: the width limits it, 240 × 241 / 300 = 192.8 rounds down,
    // so the pixmap is 241 × 192.
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(300, 240).scaled(241, 249, Qt::KeepAspectRatio));
    QVERIFY(image->alignment() & Qt::AlignHCenter);
    QVERIFY(image->alignment() & Qt::AlignVCenter);

    // The three large buttons share a 32 × 32 icon and a bold 10-point font; only their text
    // colours differ.
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn4"}) {
        auto* button = Child<QPushButton>(form.get(), name);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pointSize(), 10);
    }
    QCOMPARE(Child<QPushButton>(form.get(), "BitBtn1")->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
    QCOMPARE(Child<QPushButton>(form.get(), "BitBtn2")->palette().color(QPalette::ButtonText), QColor(128, 0, 128));
    QCOMPARE(Child<QPushButton>(form.get(), "BitBtn4")->palette().color(QPalette::ButtonText), QColor(128, 0, 0));

    // The boiling-point button under the picture: in Button4's font, dark blue, a small
    // picture; stacked above the picture's box and clear of the drawing itself.
    auto* boiling = Child<QPushButton>(form.get(), "BitBtn5");
    QVERIFY(!boiling->icon().isNull());
    QCOMPARE(boiling->iconSize(), QSize(16, 16));
    QCOMPARE(boiling->font(), Child<QPushButton>(form.get(), "Button4")->font());
    QCOMPARE(boiling->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    // BitBtn5 lies inside the picture's box and comes later among the siblings, so it is painted
    // above the label.
    QVERIFY(image->geometry().contains(boiling->geometry()));
    const QObjectList siblings = image->parent()->children();
    QVERIFY(siblings.indexOf(boiling) > siblings.indexOf(image));
    // The bottom of the vertically centred drawing: 24 + (249 + 192) / 2 = 24 + 220 = 244, and the
    // button's y of 246 clears it.
    const int drawingBottom = image->y() + (image->height() + picture.deviceIndependentSize().toSize().height()) / 2;
    QVERIFY2(boiling->y() >= drawingBottom, qPrintable(QString::number(drawingBottom)));
    auto* exit = Child<QPushButton>(form.get(), "BitBtn3");
    // The exit button has no text, only an 89 × 41 icon.
    QVERIFY(exit->text().isEmpty());
    QCOMPARE(exit->iconSize(), QSize(89, 41));
}

// What the build rendered for the start-up is, pixel for pixel, what the windows would draw;
// and the main window shows it.
void MainWindowTests::prerenderedPicturesAreTheirDrawings_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("key");
    // Every file under :/prerendered, in subdirectories too, becomes one row; a name that does not
    // fit the pattern fails the data function.
    QDirIterator kept(QStringLiteral(":/prerendered"), QDir::Files, QDirIterator::Subdirectories);
    // Group 1 is the picture's path without the extension, group 2 the size key with an optional
    // "fit-": ":/prerendered/pictures/still-fit-241x249.argb" gives ":/pictures/still.svg" and
    // "fit-241x249". The lazy group lets hyphens stay in the picture's name.
    static const QRegularExpression name(QStringLiteral("^:/prerendered/(.+?)-((fit-)?\\d+x\\d+)\\.argb$"));
    int rows = 0;
    while (kept.hasNext()) {
        ++rows;
        const QRegularExpressionMatch match = name.match(kept.next());
        QVERIFY2(match.hasMatch(), qPrintable(kept.filePath()));
        const QString resource = QStringLiteral(":/") + match.captured(1) + QStringLiteral(".svg");
        QTest::newRow(qPrintable(resource + u' ' + match.captured(2))) << resource << match.captured(2);
    }
    // With no rows the test would pass without checking anything.
    QVERIFY2(rows > 0, "the build rendered no picture");
}

void MainWindowTests::prerenderedPicturesAreTheirDrawings()
{
    QFETCH(QString, resource);
    QFETCH(QString, key);
    QVERIFY2(QFile::exists(resource), qPrintable(resource));
    const std::optional<QImage> kept = PrerenderedPicture(resource, key);
    QVERIFY(kept.has_value());
    const bool fitted = key.startsWith(QLatin1String("fit-"));
    // "fit-241x249" drops its four-character prefix and splits into 241 and 249, and fitted is
    // true.
    const QStringList sides = key.mid(fitted ? 4 : 0).split(u'x');
    const QSize asked(sides[0].toInt(), sides[1].toInt());
    // Drawn here as Qt draws an SVG into a window's picture, scaled in proportion.
    QSvgRenderer renderer(resource);
    // A fitted key draws at the SVG's own size scaled into the asked box, keeping its proportions;
    // otherwise the asked size is used as it is.
    const QSize size = fitted ? renderer.defaultSize().scaled(asked, Qt::KeepAspectRatio) : asked;
    QPixmap picture(size);
    // Pixels the drawing does not cover stay transparent, so they compare equal to the kept
    // picture's empty pixels.
    picture.fill(Qt::transparent);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // Both sides are compared in premultiplied ARGB32.
    const QImage drawn = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(kept->size(), drawn.size());
    QVERIFY(*kept == drawn);
    // DrawPicture, asked for the same size and mode, must give the same pixels as this drawing.
    QVERIFY(DrawPicture(resource, asked, fitted) == drawn);
    // Only the still picture is checked against what Image1 actually shows.
    if (resource == QLatin1String(":/pictures/still.svg"))
        QVERIFY(Child<QLabel>(form.get(), "Image1")->pixmap().toImage().convertToFormat(drawn.format()) == drawn);
}

void MainWindowTests::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // width and height -1 where the control sizes itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("look"); // "", "b13", "b11", then a colour

    // The button captions carry a Latin c among Cyrillic letters, so the expected text is built
    // with that Latin letter.
    const QString c = QStringLiteral("Рас") + QLatin1Char('c') + QStringLiteral("читать");
    auto row = [](const char* name, QRect geometry, const QString& text, const char* look = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << text << QString::fromLatin1(look);
    };
    // A width and height of -1 make the test check only the position, for controls that size
    // themselves.
    auto at = [](int x, int y) { return QRect(x, y, -1, -1); };

    // Positions are compared with pos(), so each is relative to the control's own parent widget.
    row("GroupBox1", {3, 16, 390, 257}, QStringLiteral("Отбор голов с СС и с браги  "));
    row("GroupBox2", {400, 16, 225, 257}, QStringLiteral("Расчёт к-во воды добавляемый  в спирт"));
    row("GroupBox3", {4, 280, 389, 211}, QStringLiteral("Расчет градуса в смеси двух жидкостей"));
    row("GroupBox4", {400, 280, 473, 211}, QStringLiteral("Расчет спирта и воды для  заданного объема и градуса: "));
    row("Button2", {707, 16, 75, 17}, QStringLiteral("СПРАВКА"));
    row("Button6", {789, 16, 83, 18}, QStringLiteral("О программе"));
    row("BitBtn1", {5, 498, 260, 42}, QStringLiteral("Сахарный калькулятор "));
    row("BitBtn2", {279, 499, 258, 41}, QStringLiteral("Зерновой калькулятор"));
    row("BitBtn3", {779, 498, 93, 42}, QString());
    row("BitBtn4", {544, 498, 228, 42}, QStringLiteral("Поправка на температуру"));
    row("BitBtn5", {632, 246, 241, 25}, QStringLiteral("Температура кипения"));

    row("Label1", at(16, 40), QStringLiteral("Объём"));
    row("Edit1", {72, 37, 73, 21}, QStringLiteral("0"));
    row("Label16", at(152, 40), QStringLiteral("литр"));
    row("Label2", at(16, 88), QStringLiteral("Градус"));
    row("Edit2", {72, 84, 73, 21}, QStringLiteral("0"));
    row("Label18", at(152, 88), QStringLiteral("% об."));
    row("Label5", at(16, 136), QStringLiteral("Сахар"));
    row("Edit3", {73, 133, 72, 21}, QStringLiteral("0"));
    row("Label6", at(154, 136), QStringLiteral("кг."));
    row("Button1", {15, 224, 137, 25}, c + QStringLiteral(" с СС"));
    row("Button3", {240, 224, 137, 25}, c + QStringLiteral(" с БРАГИ"));
    row("Panel1", {184, 8, 201, 193}, QString());
    row("Label31", at(11, 8), QStringLiteral("Абс. спирт:"), "b13");
    row("Label3", at(112, 9), QStringLiteral("0"), "b13 red");
    row("Label32", at(10, 38), QStringLiteral("Головы с СС:"), "b13");
    row("Label4", at(112, 38), QStringLiteral("0"), "b13 green");
    row("Label22", at(10, 68), QStringLiteral("Промежуточ:"), "b13");
    row("Label37", at(112, 68), QStringLiteral("0"), "b13 green");
    row("Label36", at(11, 98), QStringLiteral("Тело с СС:"), "b13");
    row("Label38", at(112, 98), QStringLiteral("0"), "b13 green");
    row("Panel2", {8, 136, 185, 49}, QString());
    row("Label33", at(6, 17), QStringLiteral("Го-вы с браги:"), "b13");
    row("Label7", at(114, 18), QStringLiteral("0"), "b13 blue");

    row("Label8", at(16, 40), QStringLiteral("Объём"));
    row("Edit4", {104, 35, 73, 21}, QStringLiteral("1000"));
    row("Label15", at(192, 40), QStringLiteral("мл."));
    row("Label9", at(16, 80), QStringLiteral("Крепость"));
    row("Edit5", {104, 75, 73, 21}, QStringLiteral("70"));
    row("Label17", at(184, 80), QStringLiteral("% об."));
    row("Label10", at(16, 120), QStringLiteral("Треб.крепость"));
    row("Edit6", {104, 116, 73, 21}, QStringLiteral("40"));
    row("Label19", at(184, 120), QStringLiteral("% об."));
    row("Label11", at(16, 152), QStringLiteral("Надо добавить:"), "b13");
    row("Label13", at(136, 152), QStringLiteral("0"), "b13 red");
    row("Label12", at(16, 192), QStringLiteral("Новый объем:"), "b13");
    row("Label14", at(123, 192), QStringLiteral("0"), "b13 red");
    row("Button4", {48, 224, 153, 25}, c + QStringLiteral(" ВОДУ"));

    row("Label23", at(8, 24), QStringLiteral("Жидкость первая:"), "b13 blue");
    row("Label26", at(224, 24), QStringLiteral("Жидкость вторая:"), "b13 navy");
    row("Label24", at(16, 64), QStringLiteral("Объём"), "b11 blue");
    row("Edit7", {80, 60, 73, 21}, QStringLiteral("0"));
    row("Label34", at(160, 64), QStringLiteral("литр"));
    row("Label27", at(208, 64), QStringLiteral("Объём"), "b11 navy");
    row("Edit9", {264, 60, 73, 21}, QStringLiteral("0"));
    row("Label35", at(344, 64), QStringLiteral("литр"));
    row("Label25", at(16, 104), QStringLiteral("Градус"), "b11 blue");
    row("Edit8", {80, 99, 73, 21}, QStringLiteral("0"));
    row("Label20", at(160, 104), QStringLiteral("% об."));
    row("Label28", at(208, 104), QStringLiteral("Градус"), "b11 navy");
    row("Edit10", {264, 100, 73, 21}, QStringLiteral("0"));
    row("Label21", at(344, 104), QStringLiteral("% об."));
    row("Label29", at(16, 176), QStringLiteral("Градус в смеси:"), "b13");
    row("Label30", at(140, 177), QStringLiteral("0"), "b13 red");
    row("Button5", {224, 172, 129, 25}, c);

    row("Label44", at(16, 48), QStringLiteral("Требуемый объем"), "b11 blue");
    row("Edit14", {136, 44, 73, 21}, QStringLiteral("1000"));
    row("Label42", at(216, 48), QStringLiteral("мл."));
    row("Label41", at(16, 104), QStringLiteral("Градус нач."), "b11 blue");
    row("Edit12", {96, 99, 73, 21}, QStringLiteral("0"));
    row("Label49", at(176, 104), QStringLiteral("% об."));
    row("Label40", at(240, 104), QStringLiteral("Градус кон."), "b11 blue");
    row("Edit11", {328, 100, 73, 21}, QStringLiteral("0"));
    row("Label43", at(416, 104), QStringLiteral("% об."));
    row("Label39", at(16, 144), QStringLiteral("Объем спирта:"), "b13");
    row("Label46", at(140, 145), QStringLiteral("0"), "b13 red");
    row("Label51", at(16, 176), QStringLiteral("Объем воды:"), "b13");
    row("Label52", at(116, 177), QStringLiteral("0"), "b13 red");
    row("Button7", {304, 172, 129, 25}, QStringLiteral("Рассчитать"));
}

void MainWindowTests::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, look);

    auto* control = Child<QWidget>(form.get(), name);
    QCOMPARE(control->pos(), geometry.topLeft());
    // Only rows with a real width check the size; the at() rows skip it.
    if (geometry.width() > 0)
        QCOMPARE(control->size(), geometry.size());

    // The text compared is a group box's title, or the text of a button, line edit or label; other
    // widgets, such as the panels, skip this step.
    if (auto* box = qobject_cast<QGroupBox*>(control))
        QCOMPARE(box->title(), text);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        QCOMPARE(edit->text(), text);
    else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        // Sized to its text, never cut off by it.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        // Inside a framed parent the room is the frame's contents rectangle, so a label may not
        // overlap the border; otherwise it is the parent's whole rectangle.
        const QRect room = qobject_cast<QFrame*>(label->parentWidget()) != nullptr
                               ? static_cast<QFrame*>(label->parentWidget())->contentsRect()
                               : label->parentWidget()->rect();
        QVERIFY2(room.contains(label->geometry()), qPrintable(name));
    }

    const QFont font = control->font();
    // "b13" means bold 10 point, "b11" bold 8 point; a label with no look is plain 8 point, and
    // other controls with no look keep any size. Every control shares the family.
    if (look.startsWith(QLatin1String("b13"))) {
        QVERIFY(font.bold());
        QCOMPARE(font.pointSize(), 10);
    } else if (look.startsWith(QLatin1String("b11"))) {
        QVERIFY(font.bold());
        QCOMPARE(font.pointSize(), 8);
    } else if (qobject_cast<QLabel*>(control) != nullptr) {
        QVERIFY(!font.bold());
        QCOMPARE(font.pointSize(), 8);
    }
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));

    static const QMap<QString, QColor> colours{{"red", QColor(255, 0, 0)},
                                               {"green", QColor(0, 128, 0)},
                                               {"blue", QColor(0, 0, 255)},
                                               {"navy", QColor(0, 0, 128)}};
    // The colour is the look's second word: "b13 red" gives red, checked against QColor(255, 0,
    // 0). A look with no second word leaves a label with the form's own text colour.
    const QString colour = look.section(QLatin1Char(' '), 1);
    if (!colour.isEmpty())
        QCOMPARE(control->palette().color(QPalette::WindowText), colours.value(colour));
    else if (qobject_cast<QLabel*>(control) != nullptr)
        QCOMPARE(control->palette().color(QPalette::WindowText), form->palette().color(QPalette::WindowText));
}

void MainWindowTests::tabOrder()
{
    const QStringList expected{"Edit1",   "Edit2",  "Edit3",  "Button3", "Button1", "Edit4",   "Edit5",   "Edit6",
                               "Button4", "Edit7",  "Edit8",  "Edit9",   "Edit10",  "Button5", "BitBtn1", "BitBtn2",
                               "BitBtn4", "BitBtn5", "BitBtn3", "Button2", "Button6", "Edit11", "Edit12", "Edit14", "Button7"};
    QStringList order;
    // The walk starts at Edit1, follows nextInFocusChain and records only widgets that take focus
    // by Tab.
    QWidget* start = Child<QLineEdit>(form.get(), "Edit1");
    QWidget* widget = start;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != start && order.size() <= expected.size());
    QCOMPARE(order, expected);
}

void MainWindowTests::pressThroughWindow(const QStringList& fields, const char* button, const QStringList& labels)
{
    // The columns come from the current row, so the calling slot's data function must have
    // declared all four.
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, deliveries);
    QFETCH(QString, warning);
    QFETCH(QString, error);
    QCOMPARE(inputs.size(), fields.size());

    for (int i = 0; i < fields.size(); ++i)
        Child<QLineEdit>(form.get(), fields[i])->setText(inputs[i]);
    // An earlier result in every label, so that "unchanged" can be told from a reset.
    const QString earlier = QStringLiteral("earlier");
    QMap<QString, QString> expected;
    for (const QString& label : labels) {
        SetLabelText(Child<QLabel>(form.get(), label), earlier);
        expected[label] = earlier;
    }
    // A delivery is split at its first '=': "Label13=773.52 мл." sets Label13 to "773.52 мл."; any
    // later '=' stays in the value.
    for (const QString& delivery : deliveries)
        expected[delivery.section(QLatin1Char('='), 0, 0)] = delivery.section(QLatin1Char('='), 1);

    QTest::mouseClick(Child<QPushButton>(form.get(), button), Qt::LeftButton);

    // Labels without a delivery must still read "earlier".
    for (const QString& label : labels)
        QCOMPARE(Child<QLabel>(form.get(), label)->text(), expected[label]);
    // At most two boxes, the warning before the error; the warning has its own fixed title, the
    // error the application's title and ErrorBoxText's wrapping.
    QStringList expectedBoxes;
    if (!warning.isEmpty())
        expectedBoxes.append(describe({BoxKind::Warning, QStringLiteral("ФЕРЛУНД!"), warning}));
    if (!error.isEmpty())
        expectedBoxes.append(describe({BoxKind::Error, ApplicationTitle(), ErrorBoxText(error)}));
    QCOMPARE(describe(boxes->boxes), expectedBoxes);
    // A press never rewrites its input fields, and the window stays up.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(Child<QLineEdit>(form.get(), fields[i])->text(), inputs[i]);
    QVERIFY(form->isVisible());
}

void MainWindowTests::waterDilutionStepOrder_data()
{
    using namespace cases;
    // A strength that the lookup refuses with an error: where a step must not be reached, its
    // field holds one, so that a lookup run too early shows in the boxes.
    const char* refused = "70); --";
    // The error box text expected when a lookup is handed the refused strength.
    const QString refusedError = NotAFloat(QString::fromUtf8(refused));
    Columns();
    // In each failing check the fields after the failing one hold the refused strength, so a
    // lookup run too early would add an error box to the missing-value warning.
    Row("check 1: Edit4 is 0", {"0", refused, refused}, {}, kMissing);
    Row("check 2: Edit5 is 0", {"1000", "0", refused}, {}, kMissing);
    Row("check 3: Edit6 is 0", {"1000", refused, "0"}, {}, kMissing);
    Row("check 4: Edit4 empty", {"", refused, refused}, {}, kMissing);
    Row("check 5: Edit5 empty", {"1000", "", refused}, {}, kMissing);
    Row("check 6: Edit6 empty", {"1000", refused, ""}, {}, kMissing);
    // The spirit's lookup runs first, and the row expects its error on its own.
    Row("all checks pass, then the spirit's lookup", {"1000", refused, "40"}, {}, {}, refusedError);
    // With a valid first strength, the refused required strength makes the second lookup's error
    // the only box.
    Row("the required strength's lookup second", {"1000", "70", refused}, {}, {}, refusedError);
    // At -1 the spirit's lookup warns with kMissing, the required strength's with kNoSuchData.
    Row("no row for the spirit at -1", {"1000", "-1", "40"}, {}, kMissing);
    Row("no row for the required strength at -1", {"1000", "70", "-1"}, {}, kNoSuchData);
    // Only the warning is expected, although Edit6 holds the refused strength, because the first
    // lookup already stopped the press.
    Row("no row for the spirit: the second lookup never runs", {"1000", "-1", refused}, {}, kMissing);
    // "." alone converts to 0, as in every field: after both lookups, nothing to dilute.
    Row("volume . is converted after both lookups", {".", "70", "40"}, Dilution("0", "0"));
    Row("volume ., no row for the required strength", {".", "70", "100.1"}, {}, kNoSuchData);
    // The rows expect only the lookup's warning, so the volume "1.2.3" is never converted.
    Row("volume 1.2.3, no row for the spirit", {"1.2.3", "100.1", "40"}, {}, kMissing);
    Row("volume 1.2.3, no row for the required strength", {"1.2.3", "70", "100.1"}, {}, kNoSuchData);
}

void MainWindowTests::sugarFieldPlaysNoPartInTheCut()
{
    Child<QLineEdit>(form.get(), "Edit1")->setText("10");
    Child<QLineEdit>(form.get(), "Edit2")->setText("40");
    // Edit3 holds text that would fail conversion, yet Button1 reads only Edit1 and Edit2; no box
    // appears and Label7 keeps its "0".
    Child<QLineEdit>(form.get(), "Edit3")->setText("1..2");
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
    QCOMPARE(Child<QLabel>(form.get(), "Label38")->text(), QStringLiteral("3.4 лит."));
    QCOMPARE(Child<QLabel>(form.get(), "Label7")->text(), QStringLiteral("0"));
    QVERIFY(boxes->boxes.isEmpty());
}

void MainWindowTests::mixResetBeforeTheWarning()
{
    auto* result = Child<QLabel>(form.get(), "Label30");
    const QStringList fields{"Edit7", "Edit8", "Edit9", "Edit10"};
    // One litre at 96 and two at 40 give (96 + 80) / 3 = 58.67, shown as "58.7  %об.".
    const QStringList texts{"1", "96", "2", "40"};
    for (int i = 0; i < 4; ++i)
        Child<QLineEdit>(form.get(), fields[i])->setText(texts[i]);
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button5"), Qt::LeftButton);
    QCOMPARE(result->text(), QStringLiteral("58.7  %об."));

    // While the warning is up, the earlier result is already gone.
    QString shownDuringWarning;
    // The callback reads the label while the box is up, which shows whether the reset came before
    // the warning.
    boxes->onShow = [&](const BoxRequest&) { shownDuringWarning = result->text(); };
    // An empty second volume makes the press end in the kMissing warning.
    Child<QLineEdit>(form.get(), "Edit9")->clear();
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button5"), Qt::LeftButton);
    QCOMPARE(shownDuringWarning, QStringLiteral("0"));
    QCOMPARE(result->text(), QStringLiteral("0"));
    QCOMPARE(boxes->texts(), QStringList{cases::kMissing});
}

void MainWindowTests::resultsFitTheirPanels_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("labels");

    // Inputs this large give long results, which must still fit their labels.
    QTest::newRow("cut, 10000000000000 l") << QStringList{"Edit1", "Edit2"} << QStringList{"10000000000000", "100"}
                                            << "Button1" << QStringList{"Label3", "Label4", "Label37", "Label38"};
    QTest::newRow("cut, fifteen digits") << QStringList{"Edit1", "Edit2"} << QStringList{"1", "33.3333333333333"}
                                          << "Button1" << QStringList{"Label3", "Label4", "Label37", "Label38"};
    QTest::newRow("mash heads") << QStringList{"Edit3"} << QStringList{"123456789012"} << "Button3"
                                << QStringList{"Label7"};
    QTest::newRow("mix") << QStringList{"Edit7", "Edit8", "Edit9", "Edit10"}
                         << QStringList{"1", "123456789012", "1", "123456789012"} << "Button5" << QStringList{"Label30"};
    QTest::newRow("spirit and water") << QStringList{"Edit12", "Edit11", "Edit14"}
                                      << QStringList{"1", "123456789", "1000"} << "Button7"
                                      << QStringList{"Label46", "Label52"};
}

void MainWindowTests::resultsFitTheirPanels()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, inputs);
    QFETCH(QString, button);
    QFETCH(QStringList, labels);

    for (int i = 0; i < fields.size(); ++i)
        Child<QLineEdit>(form.get(), fields[i])->setText(inputs[i]);
    QTest::mouseClick(Child<QPushButton>(form.get(), button), Qt::LeftButton);
    QVERIFY(boxes->boxes.isEmpty());

    for (const QString& name : labels) {
        auto* label = Child<QLabel>(form.get(), name);
        // The whole text is drawn inside the label, the label inside its container, and
        // nothing else covers it.
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        // The text's bounding box within the label's contents rectangle must fit inside the label.
        const QRect drawn = label->fontMetrics().boundingRect(label->contentsRect(), flags | Qt::AlignLeft, label->text());
        QVERIFY2(drawn.width() <= label->width() && drawn.height() <= label->height(),
                 qPrintable(name + QLatin1Char(' ') + label->text()));
        const QWidget* container = label->parentWidget();
        const QRect room = qobject_cast<const QFrame*>(container) != nullptr
                               ? static_cast<const QFrame*>(container)->contentsRect()
                               : container->rect();
        QVERIFY2(room.contains(label->geometry()), qPrintable(name + QLatin1Char(' ') + label->text()));
        // No other direct child of the same container may overlap the label.
        for (const QWidget* sibling : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (sibling != label)
                QVERIFY2(!sibling->geometry().intersects(label->geometry()),
                         qPrintable(name + QStringLiteral(" under ") + sibling->objectName()));
        QVERIFY(label->font().bold());
        // A long result may shrink the font, but never below 6 points, and it stays bold.
        QVERIFY(label->font().pointSizeF() >= 6);
    }

    // A short result afterwards is shown at full size again.
    if (button == u"Button1") {
        Child<QLineEdit>(form.get(), "Edit1")->setText("10");
        Child<QLineEdit>(form.get(), "Edit2")->setText("40");
        QTest::mouseClick(Child<QPushButton>(form.get(), button), Qt::LeftButton);
        for (const QString& name : labels) {
            QCOMPARE(Child<QLabel>(form.get(), name)->font().pointSize(), 10);
            QVERIFY(Child<QLabel>(form.get(), name)->toolTip().isEmpty());
        }
    }
}

void MainWindowTests::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed"); // the text the key types
    QTest::addColumn<QString>("after"); // the field's text afterwards (it starts as "10")

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // Digits, the point and backspace are accepted; every key the filter refuses leaves "10" and
    // shows one plain box.
    QTest::newRow("7") << int(Qt::Key_7) << none << "7" << "107";
    QTest::newRow("point") << int(Qt::Key_Period) << none << "." << "10.";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << "1";
    // Return changes nothing and shows no box.
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << "10";
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << "10";
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << "," << "10";
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-" << "10";
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << "10";
    QTest::newRow("yu") << 0x42E << none << "ю" << "10";
    // The control characters these shortcuts type are refused too, so no paste, copy or cut
    // happens and the clipboard keeps "99".
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << "10";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << "10";
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << "10";
}

void MainWindowTests::keyFilter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    // The clipboard holds "99", so a paste would change the field and a copy or cut would change
    // the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    auto* edit = Child<QLineEdit>(form.get(), "Edit1");
    edit->setText(QStringLiteral("10"));
    edit->selectAll(); // what Ctrl+C and Ctrl+X would take; the text is typed over otherwise
    // The cursor goes to the end with no selection, so a typed key appends: "10" and "7" give
    // "107".
    edit->end(false);
    // Shortcut rows select everything again, so that Ctrl+C and Ctrl+X would have text to take.
    if (modifiers != Qt::NoModifier)
        edit->selectAll();

    // Printable ASCII is typed as a character; shortcuts, backspace and return are sent as key
    // codes; anything else, such as a Cyrillic letter, is sent as a key event with its text given.
    if (typed.size() == 1 && typed[0].unicode() < 0x80 && modifiers == Qt::NoModifier && typed[0].isPrint())
        QTest::keyClick(edit, typed[0].toLatin1());
    else if (modifiers != Qt::NoModifier || key == Qt::Key_Backspace || key == Qt::Key_Return)
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit->text(), after);
    // A row counts as refused when the text stays "10", except Return, which leaves it unchanged
    // without a box.
    const bool refused = after == u"10" && key != Qt::Key_Return;
    QCOMPARE(describe(boxes->boxes),
             refused ? QStringList{describe({BoxKind::Plain, ApplicationTitle(), kRefused})} : QStringList{});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("99"));
}

void MainWindowTests::keyFilterOnEveryField_data()
{
    QTest::addColumn<QString>("field");
    for (const QString& field : kFilteredFields)
        QTest::newRow(qPrintable(field)) << field;
}

void MainWindowTests::keyFilterOnEveryField()
{
    QFETCH(QString, field);
    auto* edit = Child<QLineEdit>(form.get(), field);
    edit->setText(QStringLiteral("1"));
    edit->end(false);
    // An 'x' is refused with one box, then '5' is accepted with no second box.
    QTest::keyClick(edit, 'x');
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(boxes->texts(), QStringList{kRefused});
    QTest::keyClick(edit, '5');
    QCOMPARE(edit->text(), QStringLiteral("15"));
    QCOMPARE(boxes->boxes.size(), 1);

    // Every field of the window is one of them.
    QStringList all;
    // Every QLineEdit in the window, nested ones included, must be in the filtered list, so a
    // field added without the filter fails here.
    for (QLineEdit* any : form->findChildren<QLineEdit*>())
        all.append(any->objectName());
    all.sort();
    QStringList filtered = kFilteredFields;
    filtered.sort();
    QCOMPARE(all, filtered);
}

void MainWindowTests::doublePointTypedThenRefusedByConversion()
{
    auto* edit = Child<QLineEdit>(form.get(), "Edit3");
    edit->clear();
    // The filter judges each key alone, so a second point gets through and "1..2" can be typed
    // without a box.
    QTest::keyClicks(edit, QStringLiteral("1..2"));
    QCOMPARE(edit->text(), QStringLiteral("1..2"));
    QVERIFY(boxes->boxes.isEmpty());

    QString shownDuringError;
    boxes->onShow = [&](const BoxRequest&) { shownDuringError = Child<QLabel>(form.get(), "Label7")->text(); };
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button3"), Qt::LeftButton);
    // The conversion on Button3 refuses the text, and Label7 already reads "0" while the error is
    // up.
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("'1..2' is not a valid floating point value.")});
    QCOMPARE(shownDuringError, QStringLiteral("0"));
}

void MainWindowTests::aboutTwice()
{
    // QPointer turns null when a window is destroyed, which shows whether each About window
    // outlived its run.
    QList<QPointer<QWidget>> opened;
    // Problems are collected and reported afterwards, because a failing QVERIFY inside the
    // callback would only return from the callback.
    QStringList problems;
    auto inspectAndClose = [&](QWidget* modal) {
        opened.append(modal);
        auto* about = qobject_cast<TForm4*>(modal);
        if (about == nullptr) {
            problems.append(QStringLiteral("not the About window: ") + modal->objectName());
            modal->close();
            return;
        }
        // When the second window opens, the first must already be destroyed: each click makes a
        // new one.
        if (opened.size() == 2 && !opened[0].isNull())
            problems.append(QStringLiteral("the first About window still exists"));
        if (about->objectName() != u"Form4" || about->windowTitle() != u"О программе")
            problems.append(QStringLiteral("name or caption"));
        if (about->size() != QSize(356, 115) || about->minimumSize() != about->maximumSize())
            problems.append(QStringLiteral("size"));
        const Qt::WindowFlags flags = about->windowFlags();
        if (!(flags & Qt::WindowCloseButtonHint) || !(flags & Qt::WindowSystemMenuHint) ||
            (flags & Qt::WindowMinimizeButtonHint) || (flags & Qt::WindowMaximizeButtonHint))
            problems.append(QStringLiteral("title-bar buttons"));
        if (about->parentWidget() != nullptr)
            problems.append(QStringLiteral("has an owner"));
        if (about->palette().color(QPalette::Window) != QColor(0, 255, 255) || !about->autoFillBackground())
            problems.append(QStringLiteral("background"));
        const auto* label1 = about->findChild<QLabel*>("Label1");
        const auto* label2 = about->findChild<QLabel*>("Label2");
        const auto* label3 = about->findChild<QLabel*>("Label3");
        if (label1 == nullptr || label1->text() != u"Программа: Ферлунд  " || label1->pos() != QPoint(32, 16) ||
            label1->font().family() != u"Segoe Script" || !label1->font().bold() || label1->font().pointSize() != 10)
            problems.append(QStringLiteral("Label1"));
        if (label2 == nullptr || label2->text() != u"v.3.0.2016" || label2->pos() != QPoint(128, 40) ||
            label2->font().family() != u"Segoe Script" || !label2->font().bold() || label2->font().pointSize() != 8)
            problems.append(QStringLiteral("Label2"));
        if (label3 == nullptr || label3->text().isEmpty() || label3->pos() != QPoint(16, 72) ||
            label3->font().family() != u"Segoe Print" || label3->font().bold() || label3->font().pointSize() != 12 ||
            label3->geometry().right() >= 356)
            problems.append(QStringLiteral("Label3"));
        // Closed directly, as the title bar's close button would close it.
        about->close(); // the title bar's close button
    };

    for (int run = 0; run < 2; ++run) {
        // The callback is registered anew before each click.
        WhenModalShown(inspectAndClose);
        QTest::mouseClick(Child<QPushButton>(form.get(), "Button6"), Qt::LeftButton);
        QCOMPARE(opened.size(), run + 1);
        // The window is gone once the modal run that showed it has ended.
        QVERIFY2(opened.last().isNull(), "the About window outlived its modal run");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    QVERIFY(boxes->boxes.isEmpty());
    QVERIFY(form->isVisible());
}

void MainWindowTests::mashWindowsRunModally_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("windowName");
    QTest::newRow("sugar") << "BitBtn1" << "TForm2" << "Form2";
    QTest::newRow("grain") << "BitBtn2" << "TForm5" << "Form5";
    QTest::newRow("temperature correction") << "BitBtn4" << "TForm7" << "Form7";
    QTest::newRow("boiling point") << "BitBtn5" << "TForm8" << "Form8";
}

void MainWindowTests::mashWindowsRunModally()
{
    QFETCH(QString, button);
    QFETCH(QString, windowClass);
    QFETCH(QString, windowName);

    QPointer<QWidget> opened;
    QString className;
    QString objectName;
    // Starts as true, so if the callback never runs the ownership check fails.
    bool owned = true;
    WhenModalShown([&](QWidget* modal) {
        opened = modal;
        className = QString::fromLatin1(modal->metaObject()->className());
        objectName = modal->objectName();
        owned = modal->parentWidget() != nullptr;
        modal->close();
    });
    QTest::mouseClick(Child<QPushButton>(form.get(), button), Qt::LeftButton);
    QCOMPARE(className, windowClass);
    QCOMPARE(objectName, windowName);
    QVERIFY(!owned);
    QVERIFY2(opened.isNull(), "the window outlived its modal run");
    QVERIFY(form->isVisible());
    for (const BoxRequest& box : boxes->boxes) // only what the window itself may tell at creation
        QCOMPARE(box.kind, BoxKind::Plain);
}

// The menus and their items, in order: objectName, text with its accelerator, shortcut.
void MainWindowTests::menus()
{
    // Each item reads "objectName text", followed by the shortcut in portable form such as
    // "Ctrl+Q"; a separator reads "-".
    auto describe = [](const QList<QAction*>& actions) {
        QStringList items;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                items << QStringLiteral("-");
                continue;
            }
            QString item = action->objectName() + QLatin1Char(' ') + action->text();
            if (!action->shortcut().isEmpty())
                item += QLatin1Char(' ') + action->shortcut().toString(QKeySequence::PortableText);
            items << item;
        }
        return items;
    };
    auto* bar = Child<QMenuBar>(form.get(), "MainMenu1");
    QStringList titles;
    // Each menu-bar entry gives its menu's objectName and its title with the & accelerator.
    for (const QAction* action : bar->actions())
        titles << action->menu()->objectName() + QLatin1Char(' ') + action->text();
    QCOMPARE(titles, QStringList({"MenuCalculations &Расчёты", "MenuJournal &Журнал", "MenuHelp &Справка"}));
    QCOMPARE(describe(Child<QMenu>(form.get(), "MenuCalculations")->actions()),
             QStringList({"ActionSugar &Сахарный калькулятор", "ActionGrain &Зерновой калькулятор",
                          "ActionTemperature &Поправка на температуру", "ActionBoiling &Температура кипения",
                          "ActionWash &Крепость браги", "-", "ActionExit &Выход Ctrl+Q"}));
    QCOMPARE(describe(Child<QMenu>(form.get(), "MenuJournal")->actions()),
             QStringList({"ActionProtocol &Протокол перегонки… Ctrl+J"}));
    QCOMPARE(describe(Child<QMenu>(form.get(), "MenuHelp")->actions()),
             QStringList({"ActionGuide &Руководство F1", "ActionAbout &О программе"}));
}

// Each item opens what its button opens, a new window with no owner that is gone when it closes.
void MainWindowTests::menuItemsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("windowName");
    QTest::newRow("sugar") << "ActionSugar" << "TForm2" << "Form2";
    QTest::newRow("grain") << "ActionGrain" << "TForm5" << "Form5";
    QTest::newRow("temperature correction") << "ActionTemperature" << "TForm7" << "Form7";
    QTest::newRow("boiling point") << "ActionBoiling" << "TForm8" << "Form8";
    QTest::newRow("wash strength") << "ActionWash" << "TForm9" << "Form9";
    QTest::newRow("about") << "ActionAbout" << "TForm4" << "Form4";
}

void MainWindowTests::menuItemsOpenTheirWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, windowClass);
    QFETCH(QString, windowName);
    QList<QPointer<QWidget>> opened;
    QStringList seen;
    WhenModalShown([&](QWidget* modal) {
        opened << modal;
        seen << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->objectName()
                    + (modal->parentWidget() != nullptr ? QStringLiteral(" owned") : QString());
        modal->close();
    });
    Child<QAction>(form.get(), item)->trigger();
    // Exactly one window, of the expected class and name, without an owner, which would have added
    // " owned".
    QCOMPARE(seen, QStringList{windowClass + QLatin1Char(' ') + windowName});
    QVERIFY2(opened.first().isNull(), "the window outlived its modal run");
    QVERIFY(form->isVisible());
    for (const BoxRequest& box : boxes->boxes) // only what the window itself may tell at creation
        QCOMPARE(box.kind, BoxKind::Plain);
}

// "Руководство" and F1 hand the desktop the guide that "СПРАВКА" hands it.
void MainWindowTests::menuGuideAndShortcut_data()
{
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("the item") << false;
    QTest::newRow("F1") << true;
}

void MainWindowTests::menuGuideAndShortcut()
{
    QFETCH(bool, byShortcut);
    UrlCatcher catcher;
    // File URLs go to the catcher instead of a viewer; the scope guard removes the handler even
    // when a check returns early.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    // The button's URL is the reference the item or F1 must repeat.
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
    QCOMPARE(catcher.urls.size(), 1);
    if (byShortcut) {
        // The window must be active before the shortcut key reaches it.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F1);
    } else {
        Child<QAction>(form.get(), "ActionGuide")->trigger();
    }
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls[1], catcher.urls[0]);
    QVERIFY(boxes->boxes.isEmpty());
}

// "Выход" and Ctrl+Q close the window as the exit button does, then it is destroyed.
void MainWindowTests::menuExitAndShortcut_data()
{
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("the item") << false;
    QTest::newRow("Ctrl+Q") << true;
}

void MainWindowTests::menuExitAndShortcut()
{
    QFETCH(bool, byShortcut);
    // The trace is cleared, since creating the window in init already logged FormCreate.
    TForm1::LifecycleTrace().clear();
    if (byShortcut) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    } else {
        Child<QAction>(form.get(), "ActionExit")->trigger();
    }
    QVERIFY(!form->isVisible());
    // Closing runs only FormClose; FormDestroy follows when the window is destroyed.
    QCOMPARE(TForm1::LifecycleTrace(), QStringList{"FormClose"});
    form.reset();
    QCOMPARE(TForm1::LifecycleTrace(), (QStringList{"FormClose", "FormDestroy"}));
    QVERIFY(boxes->boxes.isEmpty());
}

// Alt+Р opens "Расчёты", К there chooses "Крепость браги".
void MainWindowTests::menuByTheKeyboard()
{
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QString seen;
    WhenModalShown([&](QWidget* modal) {
        seen = modal->objectName();
        modal->close();
    });
    auto* calculations = Child<QMenu>(form.get(), "MenuCalculations");
    // Cyrillic keys are sent with their key code taken from the letter and their text given, so
    // the Alt accelerator can match.
    QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(u'Р'), QStringLiteral("р"), Qt::AltModifier);
    // The menu opens through the event loop, so the check retries until the menu is visible.
    QTRY_VERIFY(calculations->isVisible());
    QTest::sendKeyEvent(QTest::Click, calculations, Qt::Key(u'К'), QStringLiteral("к"), Qt::NoModifier);
    // К picks the item whose accelerator is К, which opens Form9 modally; the callback closes it.
    QTRY_COMPARE(seen, QStringLiteral("Form9"));
    QVERIFY(!calculations->isVisible());
    QVERIFY(form->isVisible());
}

void MainWindowTests::helpWithoutHelpFile()
{
    // An empty temporary directory as the current directory leaves no guide there.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
    // A short wait lets anything the click posted run while the empty directory is still current.
    QTest::qWait(50);
    // The previous directory is restored before the remaining checks, so a failing check cannot
    // leave it changed.
    QVERIFY(QDir::setCurrent(previous));

    QVERIFY(boxes->boxes.isEmpty());
    QVERIFY(form->isVisible());
    // Still usable.
    Child<QLineEdit>(form.get(), "Edit3")->setText("3");
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button3"), Qt::LeftButton);
    // The window still calculates afterwards: 3 in Edit3 gives "150  мл." in Label7.
    QCOMPARE(Child<QLabel>(form.get(), "Label7")->text(), QStringLiteral("150  мл."));
}

void MainWindowTests::helpFilePath_data()
{
    QTest::addColumn<QStringList>("inCurrent"); // what the current directory holds
    QTest::addColumn<QStringList>("inProgram"); // what the program's directory holds
    QTest::addColumn<QString>("expected");      // "current" or "program"

    QTest::newRow("current directory only") << QStringList{"help.chm"} << QStringList{} << "current";
    QTest::newRow("both: the current directory wins") << QStringList{"help.chm"} << QStringList{"help.chm"}
                                                      << "current";
    QTest::newRow("beside the program only") << QStringList{} << QStringList{"help.chm"} << "program";
    QTest::newRow("neither: still the current directory") << QStringList{} << QStringList{} << "current";
    // A trailing '/' makes fill create a directory by that name instead of a file.
    QTest::newRow("a directory named help.chm is no guide")
        << QStringList{"help.chm/"} << QStringList{"help.chm"} << "program";
    // Names differing in case or with a suffix do not count, so the guide beside the program is
    // chosen.
    QTest::newRow("another name is no guide") << QStringList{"HELP.CHM", "help.chm.bak"} << QStringList{"help.chm"}
                                              << "program";
}

void MainWindowTests::helpFilePath()
{
    QFETCH(QStringList, inCurrent);
    QFETCH(QStringList, inProgram);
    QFETCH(QString, expected);

    QTemporaryDir current, program;
    QVERIFY(current.isValid() && program.isValid());
    // Each name becomes a small file, or a directory when it ends in '/'.
    const auto fill = [](const QString& directory, const QStringList& names) {
        for (const QString& name : names) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(directory).mkdir(name.chopped(1)));
            else
                writeBytes(QDir(directory).filePath(name), "ITSF");
        }
    };
    fill(current.path(), inCurrent);
    fill(program.path(), inProgram);

    const QString chosen = expected == QLatin1String("current") ? current.path() : program.path();
    // The expected result is the chosen directory joined with "help.chm".
    QCOMPARE(HelpFilePath(current.path(), program.path()), QDir(chosen).filePath(QStringLiteral("help.chm")));
}

// The real button, started from a directory other than the program's: the guide in that directory
// when it has one, otherwise the one beside the program; never a message.
void MainWindowTests::helpButtonFindsTheGuide_data()
{
    QTest::addColumn<bool>("inCurrent");
    QTest::newRow("in the current directory") << true;
    QTest::newRow("only beside the program") << false;
}

void MainWindowTests::helpButtonFindsTheGuide()
{
    QFETCH(bool, inCurrent);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString programDirectory = ExecutableDirectory();
    // The two directories must differ, or the rows could not be told apart.
    QVERIFY(QDir(elsewhere.path()).canonicalPath() != QDir(programDirectory).canonicalPath());
    const QString besideProgram = QDir(programDirectory).filePath(QStringLiteral("help.chm"));
    // A guide already beside the program would be deleted by the scope guard below, so the test
    // refuses to run.
    QVERIFY2(!QFile::exists(besideProgram), "a guide left beside the test program");
    writeBytes(besideProgram, "ITSF");
    // The guide written beside the program is removed whenever the test returns.
    auto removeGuide = qScopeGuard([&] { QFile::remove(besideProgram); });
    const QString inElsewhere = QDir(elsewhere.path()).filePath(QStringLiteral("help.chm"));
    if (inCurrent)
        writeBytes(inElsewhere, "ITSF");

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QTest::mouseClick(Child<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
    QVERIFY(QDir::setCurrent(previous));

    // Exactly one URL, the guide in the current directory when it has one, otherwise the one
    // beside the program.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(inCurrent ? inElsewhere : besideProgram)});
    QVERIFY(boxes->boxes.isEmpty());
}

void MainWindowTests::exitButtonClosesBeforeDestroy()
{
    TForm1::LifecycleTrace().clear();
    // The exit button gives the same trace as the Выход item.
    QTest::mouseClick(Child<QPushButton>(form.get(), "BitBtn3"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(TForm1::LifecycleTrace(), QStringList{"FormClose"});
    form.reset();
    QCOMPARE(TForm1::LifecycleTrace(), (QStringList{"FormClose", "FormDestroy"}));
    QVERIFY(boxes->boxes.isEmpty());
}

void MainWindowTests::startupRunsAndShutsDown()
{
    form.reset(); // the run's own window must be the last one to close
    TForm1::LifecycleTrace().clear();
    bool sawItCentred = false;
    // A zero-length timer fires once RunProgram's event loop is running; it checks that the run's
    // visible Form1 is centred and presses its exit button, and if no such window is visible it
    // quits, so the run cannot hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != u"Form1" || !window->isVisible())
                continue;
            const QRect screen = window->screen()->availableGeometry();
            sawItCentred = (window->frameGeometry().center() - screen.center()).manhattanLength() <= 2;
            QTest::mouseClick(window->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
            return;
        }
        QApplication::quit();
    });
    const int exitCode = RunProgram<TForm1>(*qApp);
    QCOMPARE(exitCode, 0);
    QVERIFY(sawItCentred);
    QCOMPARE(TForm1::LifecycleTrace(), (QStringList{"FormCreate", "FormClose", "FormDestroy"}));
    QCOMPARE(CurrentMessageBoxes(), boxes.get()); // the real boxes were installed only for the run
}

void MainWindowTests::quitAtCreationNeverShowsTheWindow()
{
    QuitAtCreation::trace().clear();
    // The run must end with code 0, with the window created, closed and destroyed and never shown.
    QCOMPARE(RunProgram<QuitAtCreation>(*qApp), 0);
    QCOMPARE(QuitAtCreation::trace(), (QStringList{"created", "closed", "destroyed"}));
}

void MainWindowTests::errorBeforeTheEventLoopEndsWithExitCode1()
{
    QProcess probe;
    // The probe with no arguments must fail before its event loop and exit with code 1.
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/startup_probe"), {});
    QVERIFY2(probe.waitForFinished(60000), qPrintable(probe.errorString()));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);

    QMap<QString, QString> shown;
    // Each output line is key=value, split at its first '='.
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1Char('=')))
            shown[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    QCOMPARE(shown.value("caption"), QStringLiteral("Application Error"));
    QCOMPARE(shown.value("owner"), QStringLiteral("none"));
    QCOMPARE(shown.value("modality"), QString::number(Qt::ApplicationModal));
    QCOMPARE(shown.value("icon"), QString::number(QMessageBox::Critical));
    // Eight hex digits of address, then the line ends written out as a backslash and r and a
    // backslash and n, not as control characters.
    const QRegularExpression text(QStringLiteral(
        "^Exception EDatabaseError in module startup_probe at [0-9A-F]{8}\\.\\\\r\\\\n"
        "Unable to load the database client library\\.\\\\r\\\\n$"));
    QVERIFY2(text.match(shown.value("text")).hasMatch(), qPrintable(shown.value("text")));
}

QTEST_MAIN(MainWindowTests)
#include "MainWindowTests.moc"
