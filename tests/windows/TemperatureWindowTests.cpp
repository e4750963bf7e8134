// The temperature correction window, always opened as the user opens it: from the main
// window's "Поправка на температуру", run modally, driven by objectName, closed with "Закрыть".

#include "Fonts.h"
#include "MessageBoxes.h"
#include "ModalDriver.h"
#include "RecordingMessageBoxes.h"
#include "WindowFixture.h"
#include "ResultLabels.h"
#include "TForm1.h"
#include "TemperatureCases.h"
#include "TestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kRefused = QStringLiteral("Нет такой цыфры!");
const QStringList kResults{"Label11", "Label12", "Label13"};

// Where a widget's text does not fit it, or the widget does not fit the window: empty when all
// is wholly visible.
QStringList clipped(QWidget* window)
{
    QStringList problems;
    const QRect inside(QPoint(0, 0), window->size());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect onWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!inside.contains(onWindow))
            problems.append(widget->objectName() + QStringLiteral(" leaves the window"));
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->wordWrap() && label->width() < label->fontMetrics().horizontalAdvance(label->text()))
                problems.append(widget->objectName() + QStringLiteral(" cuts its text"));
        } else if (const auto* button = qobject_cast<QPushButton*>(widget)) {
            if (button->width() < button->fontMetrics().horizontalAdvance(button->text()) + 8)
                problems.append(widget->objectName() + QStringLiteral(" cuts its text"));
        }
    }
    return problems;
}

} // namespace

class TemperatureWindowTests : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> main_;
    WindowFixture fixture_;

    // Presses BitBtn4 of the main window; drive runs on the window while its modal run is on,
    // then "Закрыть" ends the run. The window must be gone when the press returns.
    void throughMainWindow(const std::function<void(QWidget* form7)>& drive)
    {
        QPointer<QWidget> opened;
        bool closed = false;
        WhenModalShown([&](QWidget* modal) {
            opened = modal;
            const auto close = qScopeGuard([&] {
                QTest::mouseClick(Child<QPushButton>(modal, "Button2"), Qt::LeftButton);
                closed = true;
            });
            QCOMPARE(modal->objectName(), QStringLiteral("Form7"));
            drive(modal);
        });
        QTest::mouseClick(Child<QPushButton>(main_.get(), "BitBtn4"), Qt::LeftButton);
        QVERIFY2(closed, "Form7 was not shown, or not closed by its own button");
        QVERIFY2(opened.isNull(), "Form7 outlived its modal run");
        QVERIFY(main_->isVisible());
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry"); // width and height -1 where the control sizes itself
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points"); // 8, 10, 12: 11-, 13-, 16-pixel characters
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour"); // invalid: the window's own text colour

        auto row = [](const char* name, const char* parent, QRect geometry, const char* text, int points, bool bold,
                      QColor colour = {}) {
            QTest::newRow(name) << QString(name) << QString(parent) << geometry << QString::fromUtf8(text) << points
                                << bold << colour;
        };
        auto at = [](int x, int y) { return QRect(x, y, -1, -1); };
        const QColor red(255, 0, 0);
        const QColor green(0, 128, 0);
        row("Label1", "Form7", at(16, 12), "Поправка показаний спиртомера", 12, true);
        row("Panel1", "Form7", {8, 44, 384, 112}, "", 8, false);
        row("Label2", "Panel1", at(12, 14), "Показание спиртомера:", 10, true);
        row("Edit1", "Panel1", {232, 12, 73, 21}, "0", 8, false);
        row("Label3", "Panel1", at(312, 14), "% об.", 8, false);
        row("Label4", "Panel1", at(12, 46), "Температура спирта:", 10, true);
        row("Edit2", "Panel1", {232, 44, 73, 21}, "20", 8, false);
        row("Label5", "Panel1", at(312, 46), "°C", 8, false);
        row("Label6", "Panel1", at(12, 78), "Объём при этой температуре:", 10, true);
        row("Edit3", "Panel1", {232, 76, 73, 21}, "1000", 8, false);
        row("Label7", "Panel1", at(312, 78), "мл.", 8, false);
        row("Label8", "Form7", at(16, 170), "Крепость при 20 °C:", 10, true);
        row("Label11", "Form7", at(240, 170), "0", 10, true, red);
        row("Label9", "Form7", at(16, 198), "Объём при 20 °C:", 10, true);
        row("Label12", "Form7", at(240, 198), "0", 10, true, green);
        row("Label10", "Form7", at(16, 226), "Абс. спирт при 20 °C:", 10, true);
        row("Label13", "Form7", at(240, 226), "0", 10, true, green);
        row("Button1", "Form7", {8, 262, 260, 30}, "Рассчитать", 8, false);
        row("Button2", "Form7", {318, 262, 74, 30}, "Закрыть", 8, false);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        throughMainWindow([&](QWidget* form) {
            QWidget* widget = Child<QWidget>(form, name);
            QCOMPARE(widget->parentWidget()->objectName(), parent);
            QCOMPARE(widget->pos(), geometry.topLeft());
            if (geometry.width() >= 0)
                QCOMPARE(widget->size(), geometry.size());
            QCOMPARE(widget->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(widget->font().pointSize(), points);
            QCOMPARE(widget->font().bold(), bold);
            QCOMPARE(widget->palette().color(QPalette::WindowText),
                     colour.isValid() ? colour : form->palette().color(QPalette::WindowText));
            if (auto* label = qobject_cast<QLabel*>(widget))
                QCOMPARE(label->text(), text);
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                QCOMPARE(edit->text(), text);
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                QCOMPARE(button->text(), text);
        });
    }

    void frame()
    {
        throughMainWindow([&](QWidget* form) {
            QCOMPARE(QString::fromLatin1(form->metaObject()->className()), QStringLiteral("TForm7"));
            QCOMPARE(form->parentWidget(), nullptr);
            QCOMPARE(form->windowTitle(), QStringLiteral("Поправка на температуру"));
            QCOMPARE(form->minimumSize(), QSize(400, 300));
            QCOMPARE(form->maximumSize(), QSize(400, 300));
            const Qt::WindowFlags flags = form->windowFlags();
            QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(form->font().pointSize(), 8);
            QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
            const QRect screen = form->screen()->availableGeometry();
            QVERIFY((form->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
            QCOMPARE(qobject_cast<QFrame*>(Child<QWidget>(form, "Panel1"))->frameShadow(), QFrame::Sunken);
            for (const char* name : {"Button1", "Button2"}) {
                auto* button = Child<QPushButton>(form, name);
                QVERIFY2(!button->autoDefault() && !button->isDefault(), name);
            }
            QCOMPARE(focusChain(Child<QWidget>(form, "Edit1"), 6),
                     QStringList({"Edit1", "Edit2", "Edit3", "Button1", "Button2", "Edit1"}));
            QCOMPARE(clipped(form), QStringList());
        });
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // Each case typed into the fields and calculated: the labels as the case writes them and
    // unchanged on every message, while it is shown and after; never cut off.
    void press_data() { cases::TemperatureCorrectionRows(); }
    void press()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, deliveries);
        QFETCH(QString, warning);
        QFETCH(QString, error);

        throughMainWindow([&](QWidget* form) {
            const QStringList fields{"Edit1", "Edit2", "Edit3"};
            for (int i = 0; i < fields.size(); ++i)
                Child<QLineEdit>(form, fields[i])->setText(inputs[i]);
            // An earlier result in every label, so that "unchanged" can be told from a reset.
            for (const QString& name : kResults)
                SetLabelText(Child<QLabel>(form, name), QStringLiteral("earlier"));
            QStringList expected(kResults.size(), QStringLiteral("earlier"));
            for (const QString& delivery : deliveries)
                expected[kResults.indexOf(delivery.section(QLatin1Char('='), 0, 0))] =
                    delivery.section(QLatin1Char('='), 1);
            QList<QStringList> whileShown;
            fixture_.boxes->onShow = [&](const BoxRequest&) { whileShown.append(LabelTexts(form, kResults)); };

            QTest::mouseClick(Child<QPushButton>(form, "Button1"), Qt::LeftButton);

            QCOMPARE(LabelTexts(form, kResults), expected);
            for (const QStringList& seen : whileShown)
                QCOMPARE(seen, expected);
            QStringList expectedBoxes;
            if (!warning.isEmpty())
                expectedBoxes.append(describe({BoxKind::Warning, QStringLiteral("ФЕРЛУНД!"), warning}));
            if (!error.isEmpty())
                expectedBoxes.append(describe({BoxKind::Error, ApplicationTitle(), ErrorBoxText(error)}));
            QCOMPARE(describe(fixture_.boxes->boxes), expectedBoxes);
            for (int i = 0; i < fields.size(); ++i)
                QCOMPARE(Child<QLineEdit>(form, fields[i])->text(), inputs[i]);
            QCOMPARE(clipped(form), QStringList());
            QVERIFY(form->isVisible());
        });
    }

    // The shared filter on every field; the minus sign only where temperatures go below zero.
    void keyFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("accepted");
        for (const char* field : {"Edit1", "Edit2", "Edit3"}) {
            const bool temperature = QByteArray(field) == "Edit2";
            QTest::addRow("%s 5", field) << field << '5' << true;
            QTest::addRow("%s point", field) << field << '.' << true;
            QTest::addRow("%s minus", field) << field << '-' << temperature;
            QTest::addRow("%s plus", field) << field << '+' << false;
            QTest::addRow("%s a", field) << field << 'a' << false;
            QTest::addRow("%s comma", field) << field << ',' << false;
        }
    }
    void keyFilter()
    {
        QFETCH(QString, field);
        QFETCH(char, key);
        QFETCH(bool, accepted);
        throughMainWindow([&](QWidget* form) {
            auto* edit = Child<QLineEdit>(form, field);
            edit->setText(QStringLiteral("1"));
            edit->end(false);
            QTest::keyClick(edit, key);
            QCOMPARE(edit->text(), accepted ? QStringLiteral("1") + QLatin1Char(key) : QStringLiteral("1"));
            QCOMPARE(describe(fixture_.boxes->boxes),
                     accepted ? QStringList() : QStringList{describe({BoxKind::Plain, ApplicationTitle(), kRefused})});
        });
    }

    void enterAndEscapeNeitherCalculateNorClose()
    {
        throughMainWindow([&](QWidget* form) {
            Child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("40"));
            QTest::keyClick(Child<QLineEdit>(form, "Edit1"), Qt::Key_Return);
            QTest::keyClick(form, Qt::Key_Escape);
            auto* calculate = Child<QPushButton>(form, "Button1");
            calculate->setFocus();
            QTest::keyClick(calculate, Qt::Key_Enter);
            QTest::keyClick(calculate, Qt::Key_Escape);
            QApplication::processEvents();
            QVERIFY(form->isVisible());
            QCOMPARE(LabelTexts(form, kResults), QStringList({"0", "0", "0"}));
        });
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }
};

QTEST_MAIN(TemperatureWindowTests)
#include "TemperatureWindowTests.moc"
