// The windows on today's desktops. Each modal window and each message box belongs to the window
// it was opened from or speaks for (its transient parent), so that a desktop that stacks the
// windows itself, as every Wayland one does, keeps it above the window it blocks; and every text
// stays as readable under a dark desktop palette as under the light one the colours were chosen
// for, measured from the rendered pixels.

#include "Error.h"
#include "Fonts.h"
#include "LightFace.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "QtMessageBoxes.h"
#include "ReferenceDatabase.h"
#include "Settings.h"
#include "Startup.h"
#include "TForm1.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextStream>
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// qt6ct's "darker" colour scheme, as its platform theme hands it to the program: the roles in
// QPalette's order, active and inactive alike, then the disabled ones.
QPalette DarkerScheme()
{
    const QStringList active = QStringLiteral(
        "#ffffff #424245 #979797 #5e5c5b #302f2e #4a4947 #ffffff #ffffff #ffffff #3d3d3d #222020 #e7e4e0 "
        "#12608a #f9f9f9 #0986d3 #a70b06 #5c5b5a #ffffff #3f3f36 #ffffff #80ffffff").split(QLatin1Char(' '));
    const QStringList disabled = QStringLiteral(
        "#808080 #424245 #979797 #5e5c5b #302f2e #4a4947 #808080 #ffffff #808080 #3d3d3d #222020 #e7e4e0 "
        "#12608a #808080 #0986d3 #a70b06 #5c5b5a #ffffff #3f3f36 #ffffff #80ffffff").split(QLatin1Char(' '));
    QPalette palette;
    for (int role = 0; role < active.size(); ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setColor(QPalette::Active, r, QColor::fromString(active[role]));
        palette.setColor(QPalette::Inactive, r, QColor::fromString(active[role]));
        palette.setColor(QPalette::Disabled, r, QColor::fromString(disabled[role]));
    }
    return palette;
}

// A light desktop face that is not Qt's (Plasma's Breeze): the program must take it as it comes.
QPalette BreezeLight()
{
    QPalette palette(QColor(0x23, 0x26, 0x27), QColor(0xef, 0xf0, 0xf1), QColor(Qt::white), QColor(0x88, 0x8e, 0x93),
                     QColor(0xc4, 0xc9, 0xcd), QColor(0x23, 0x26, 0x27), QColor(0xfc, 0xfc, 0xfc));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    return palette;
}

// The relative luminance and contrast ratio of the Web Content Accessibility Guidelines.
double Luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text as it was drawn: the colour most of its area has (the background) and, of the rest,
// the one that stands out most from it (the ink at the heart of the strokes).
struct Reading {
    QRgb background = 0;
    QRgb ink = 0;
    double ratio = 1;
};

Reading Read(const QImage& image, QRect area)
{
    area &= image.rect();
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Reading reading;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            reading.background = it.key();
        }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = Contrast(it.key(), reading.background);
        if (ratio > reading.ratio) {
            reading.ratio = ratio;
            reading.ink = it.key();
        }
    }
    return reading;
}

// Where each text of a window is drawn, by the name of its widget: labels, captions of group
// boxes, texts of buttons, radio buttons, check boxes and fields. Pictures are no text.
QMap<QString, QRect> TextAreas(QWidget* window)
{
    QMap<QString, QRect> areas;
    const auto onWindow = [window](QWidget* widget, QRect rect) {
        return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->objectName().isEmpty())
            continue;
        QRect area;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().trimmed().isEmpty())
                continue;
            area = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), label->alignment(),
                                                label->isEnabled(), label->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            if (box->title().trimmed().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            area = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().trimmed().isEmpty())
                continue;
            // The text alone: a picture or an indicator beside it is no text.
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
            const int height = button->fontMetrics().height();
            QRect inner = button->rect();
            if (qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr) {
                const int indicator = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) + 4;
                area = QRect(indicator, (inner.height() - height) / 2, textWidth, height);
            } else {
                const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                const int left = (inner.width() - icon - textWidth) / 2 + icon;
                area = QRect(left, (inner.height() - height) / 2, textWidth, height);
            }
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            if (field->text().trimmed().isEmpty())
                continue;
            area = field->rect().adjusted(3, 3, -3, -3);
        } else {
            continue;
        }
        areas.insert(widget->objectName(), onWindow(widget, area));
    }
    return areas;
}

// The contrast of every text of a window, from its pixels as drawn now.
QMap<QString, Reading> ReadWindow(QWidget* window)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QString, Reading> readings;
    const QMap<QString, QRect> areas = TextAreas(window);
    for (auto it = areas.cbegin(); it != areas.cend(); ++it)
        readings.insert(it.key(), Read(image, it.value()));
    return readings;
}

// The modal windows, each by the buttons or menu items that open it (the first on the main window,
// each further one on the window the one before opened) and the windows those open.
struct Path {
    const char* row;
    QStringList buttons;
    QStringList windows;
};
const QList<Path> kPaths{
    {"sugar calculator", {"BitBtn1"}, {"Form2"}},
    {"sugar settings", {"BitBtn1", "BitBtn1"}, {"Form2", "Form3"}},
    {"grain calculator", {"BitBtn2"}, {"Form5"}},
    {"grain settings", {"BitBtn2", "BitBtn1"}, {"Form5", "Form6"}},
    {"temperature correction", {"BitBtn4"}, {"Form7"}},
    {"boiling points", {"BitBtn5"}, {"Form8"}},
    {"about", {"Button6"}, {"Form4"}},
    {"wash strength", {"ActionWash"}, {"Form9"}},
    {"sugar calculator from the menu", {"ActionSugar"}, {"Form2"}},
};

const QString kNowhere = QStringLiteral("/nonexistent/ALC.FDB");

// The roles the windows are drawn with (Qt derives the placeholder's from the text's).
const QList<QPalette::ColorRole> kDrawnRoles{
    QPalette::WindowText, QPalette::Button, QPalette::Light,  QPalette::Midlight, QPalette::Dark,
    QPalette::Mid,        QPalette::Text,   QPalette::ButtonText, QPalette::Base,   QPalette::Window,
    QPalette::Shadow,     QPalette::Highlight, QPalette::HighlightedText};

} // namespace

class DesktopTests : public QObject, private WindowFixture {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> main_;
    QPalette qtPalette_; // the application's palette before any test changed it

    void openMain()
    {
        main_ = std::make_unique<TForm1>();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    // The readings of the last window of the path (the main window for an empty one), opened
    // under palette through the real buttons; a box kind names a message box shown over it.
    void readUnder(const QPalette& palette, const QStringList& buttons, const QString& box,
                   QMap<QString, Reading>& readings);

private slots:
    void initTestCase()
    {
        UseRussianLocale();
        InstallFontSubstitutions();
        qtPalette_ = QApplication::palette();
        KeepLightFace(); // as the program's start-up does
    }

    void init()
    {
        start(std::make_unique<QtMessageBoxes>(), 3000);
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        SetSettingsDirectory(dir->path());
        writeSettings("[Options]\r\n"); // there, so that the settings windows open without a word
    }

    void cleanup()
    {
        main_.reset();
        QApplication::setPalette(qtPalette_);
        QApplication::processEvents();
        SetBuiltInDatabaseName(QString());
        finish();
    }

    void modalWindowsStayAboveTheirOpeners_data();
    void modalWindowsStayAboveTheirOpeners();
    void boxesStayAboveTheWindowTheySpeakFor_data();
    void boxesStayAboveTheWindowTheySpeakFor();
    void boxWhileASettingsWindowOpens();
    void startUpBoxStandsAlone();

    void desktopPalettes_data();
    void desktopPalettes();
    void lightFaceIsQtsOwn();
    void textsReadableUnderADarkPalette_data();
    void textsReadableUnderADarkPalette();
};

void DesktopTests::modalWindowsStayAboveTheirOpeners_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("windows");
    for (const Path& path : kPaths)
        QTest::newRow(path.row) << path.buttons << path.windows;
}

void DesktopTests::modalWindowsStayAboveTheirOpeners()
{
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, windows);
    openMain();

    QStringList opened;
    QStringList problems;
    QList<QPointer<QWidget>> instances;
    const QString path = ThroughWindows(main_.get(), buttons, [&](const QList<QWidget*>& chain) {
        for (int i = 1; i < chain.size(); ++i) {
            QWidget* window = chain[i];
            opened.append(window->objectName());
            instances.append(window);
            if (window->parentWidget() != nullptr)
                problems.append(window->objectName() + QStringLiteral(" has an owner"));
            QWindow* handle = window->windowHandle();
            if (handle == nullptr || handle->transientParent() != chain[i - 1]->windowHandle())
                problems.append(window->objectName() + QStringLiteral(" is not transient for ") +
                                chain[i - 1]->objectName());
        }
    });
    QCOMPARE(path, QString());
    QCOMPARE(opened, windows);
    QCOMPARE(problems, QStringList());
    for (const QPointer<QWidget>& instance : instances)
        QVERIFY2(instance.isNull(), "a window outlived its modal run");
    QVERIFY(main_->isVisible());
}

void DesktopTests::boxesStayAboveTheWindowTheySpeakFor_data()
{
    QTest::addColumn<QStringList>("buttons"); // the windows opened first, as above
    QTest::addColumn<QString>("field");       // given text, or typed into
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("press");       // the button that brings the box, if any
    QTest::addColumn<QString>("shown");       // the box's text
    // Over the last window of the chain in every row.

    QTest::newRow("warning over the main window")
        << QStringList{} << "Edit1" << "0" << "" << "Button1" << "Введите данные!";
    QTest::newRow("refused key over the main window")
        << QStringList{} << "Edit4" << "" << "a" << "" << "Нет такой цыфры!";
    QTest::newRow("error over the sugar calculator")
        << QStringList{"BitBtn1"} << "Edit1" << "x" << "" << "Button3" << "'x' is not a valid integer value.";
    QTest::newRow("refused key over the grain settings")
        << QStringList{"BitBtn2", "BitBtn1"} << "Edit1" << "" << "a" << "" << "Нет такой цыфры!";
    QTest::newRow("refused key over the temperature correction")
        << QStringList{"BitBtn4"} << "Edit1" << "" << "a" << "" << "Нет такой цыфры!";
}

void DesktopTests::boxesStayAboveTheWindowTheySpeakFor()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, press);
    QFETCH(QString, shown);
    openMain();

    QString seen;
    QString problem = QStringLiteral("no box");
    const QString path = ThroughWindows(main_.get(), buttons, [&](const QList<QWidget*>& chain) {
        QWidget* window = chain.last();
        WhenModalShown([&](QWidget* box) {
            const auto close = qScopeGuard([box] { box->close(); });
            seen = box->findChild<QLabel*>(QStringLiteral("Text")) != nullptr
                       ? box->findChild<QLabel*>(QStringLiteral("Text"))->text()
                       : box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            problem.clear();
            if (box->windowHandle() == nullptr || box->windowHandle()->transientParent() != window->windowHandle())
                problem = QStringLiteral("the box is not transient for ") + window->objectName();
        });
        auto* edit = Child<QLineEdit>(window, field);
        if (!text.isEmpty())
            edit->setText(text);
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        if (!press.isEmpty())
            QTest::mouseClick(Child<QPushButton>(window, press), Qt::LeftButton);
    });
    QCOMPARE(path, QString());
    QCOMPARE(seen, shown);
    QCOMPARE(problem, QString());
}

void DesktopTests::boxWhileASettingsWindowOpens()
{
    // The settings window tells of a missing file while it is being made, before it is on
    // screen: the box speaks for the calculator it is opened from.
    QFile::remove(SettingsPath());
    openMain();
    QStringList seen;
    const QString path = ThroughWindows(main_.get(), {"BitBtn1"}, [&](const QList<QWidget*>& chain) {
        QWidget* calculator = chain.last();
        WhenModalShown([&](QWidget* box) {
            seen.append(box->findChild<QLabel*>(QStringLiteral("Text"))->text());
            seen.append(box->windowHandle() != nullptr && box->windowHandle()->transientParent() ==
                                                              calculator->windowHandle()
                            ? QStringLiteral("over Form2")
                            : QStringLiteral("not over Form2"));
            WhenModalShown([&](QWidget* settings) {
                seen.append(settings->objectName());
                settings->close();
            });
            box->close();
        });
        QTest::mouseClick(Child<QPushButton>(calculator, "BitBtn1"), Qt::LeftButton);
    });
    QCOMPARE(path, QString());
    QCOMPARE(seen, (QStringList{"Файл example.ini не найден!", "over Form2", "Form3"}));
}

void DesktopTests::startUpBoxStandsAlone()
{
    // No window is on screen yet when the reference database fails at start-up: the box has no
    // owner, and nothing to stay above.
    SetBuiltInDatabaseName(kNowhere);
    QFile::remove(SettingsPath());
    QString seen;
    bool owned = true;
    bool transient = true;
    WhenModalShown([&](QWidget* box) {
        seen = box->findChild<QLabel*>(QStringLiteral("Text"))->text();
        owned = box->parentWidget() != nullptr;
        transient = box->windowHandle() == nullptr || box->windowHandle()->transientParent() != nullptr;
        box->close();
    });
    QCOMPARE(RunProgram<TForm1>(*qApp), 0);
    QCOMPARE(seen, QStringLiteral("Ошибка: Database name is missing"));
    QVERIFY(!owned);
    QVERIFY(!transient);
}

void DesktopTests::desktopPalettes_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<QPalette>("kept");
    QTest::newRow("Qt's light") << qtPalette_ << qtPalette_;
    QTest::newRow("another light face") << BreezeLight() << BreezeLight();
    QTest::newRow("qt6ct darker") << DarkerScheme() << LightFacePalette();
    QPalette darkFace = BreezeLight();
    darkFace.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    darkFace.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    QTest::newRow("dark face, light fields") << darkFace << LightFacePalette();
}

void DesktopTests::desktopPalettes()
{
    // The palette changes under the running program, as when the desktop switches its scheme.
    QFETCH(QPalette, desktop);
    QFETCH(QPalette, kept);
    QApplication::setPalette(desktop);
    QApplication::processEvents();
    for (const QPalette::ColorRole role : kDrawnRoles)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QVERIFY2(QApplication::palette().color(group, role) == kept.color(group, role),
                     qPrintable(QStringLiteral("role %1 of group %2: %3, not %4")
                                    .arg(role)
                                    .arg(group)
                                    .arg(QApplication::palette().color(group, role).name(),
                                         kept.color(group, role).name())));
}

void DesktopTests::lightFaceIsQtsOwn()
{
    // Under a dark desktop the windows look as they do where the desktop sets no palette.
    for (const QPalette::ColorRole role : kDrawnRoles)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QVERIFY2(LightFacePalette().color(group, role) == qtPalette_.color(group, role),
                     qPrintable(QStringLiteral("role %1 of group %2").arg(role).arg(group)));
}

void DesktopTests::readUnder(const QPalette& palette, const QStringList& buttons, const QString& box,
                             QMap<QString, Reading>& readings)
{
    QApplication::setPalette(palette);
    QApplication::processEvents();
    openMain(); // made under the palette, as at start-up
    const QString path = ThroughWindows(main_.get(), buttons, [&](const QList<QWidget*>& chain) {
        if (box.isEmpty()) {
            readings = ReadWindow(chain.last());
            return;
        }
        WhenModalShown([&](QWidget* shown) {
            readings = ReadWindow(shown);
            shown->close();
        });
        if (box == u"warning")
            ShowWarningBox(QStringLiteral("Введите данные!"));
        else if (box == u"error")
            ShowErrorBox(Error(QStringLiteral("Floating point overflow")));
        else
            ShowPlainMessage(QStringLiteral("Нет такой цыфры!"));
    });
    main_.reset();
    QCOMPARE(path, QString());
}

void DesktopTests::textsReadableUnderADarkPalette_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("box");
    QTest::newRow("main window") << QStringList{} << "";
    for (const Path& path : kPaths)
        QTest::newRow(path.row) << path.buttons << "";
    QTest::newRow("warning box") << QStringList{} << "warning";
    QTest::newRow("error box") << QStringList{} << "error";
    QTest::newRow("plain box") << QStringList{} << "plain";
}

void DesktopTests::textsReadableUnderADarkPalette()
{
    // No text falls below 4.5 under a dark palette, nor below what it has under the light one
    // where that is lower already.
    QFETCH(QStringList, buttons);
    QFETCH(QString, box);
    QMap<QString, Reading> light;
    QMap<QString, Reading> dark;
    readUnder(qtPalette_, buttons, box, light);
    readUnder(DarkerScheme(), buttons, box, dark);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(!light.isEmpty());
    QCOMPARE(dark.keys(), light.keys());
    QStringList unreadable;
    for (auto it = light.cbegin(); it != light.cend(); ++it) {
        const Reading& d = dark[it.key()];
        if (d.ratio + 0.005 < std::min(4.5, it.value().ratio))
            unreadable.append(QStringLiteral("%1: %2 (%3 on %4), light %5")
                                  .arg(it.key())
                                  .arg(d.ratio, 0, 'f', 2)
                                  .arg(QColor(d.ink).name(), QColor(d.background).name())
                                  .arg(it.value().ratio, 0, 'f', 2));
    }
    // The figures for the record, when asked for.
    if (const QByteArray table = qgetenv("FERLUND_CONTRAST_TABLE"); !table.isEmpty()) {
        QFile file(QString::fromLocal8Bit(table));
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream out(&file);
            for (auto it = light.cbegin(); it != light.cend(); ++it)
                out << QTest::currentDataTag() << '\t' << it.key() << '\t' << QString::number(it.value().ratio, 'f', 2)
                    << '\t' << QString::number(dark[it.key()].ratio, 'f', 2) << '\t'
                    << QColor(it.value().ink).name() << " on " << QColor(it.value().background).name() << '\t'
                    << QColor(dark[it.key()].ink).name() << " on " << QColor(dark[it.key()].background).name()
                    << '\n';
        }
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
}

QTEST_MAIN(DesktopTests)
#include "DesktopTests.moc"
