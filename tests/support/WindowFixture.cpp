#include "WindowFixture.h"

#include "MessageBoxes.h"
#include "Messages.h"
#include "ResultLabels.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

void WindowFixture::start(SettingsDirectory settings, int watchdogMs)
{
    if (settings != SettingsDirectory::None) {
        dir = settings == SettingsDirectory::Reachable ? reachableTemporaryDir() : std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        SetSettingsDirectory(dir->path());
    }
    boxes = std::make_unique<RecordingMessageBoxes>();
    watchdog_ = std::make_unique<ModalWatchdog>(watchdogMs);
}

void WindowFixture::start(std::unique_ptr<MessageBoxes> shown, int watchdogMs)
{
    shown_ = std::move(shown);
    watchdog_ = std::make_unique<ModalWatchdog>(watchdogMs);
}

void WindowFixture::finish()
{
    const QStringList failures = watchdog_ ? watchdog_->failures() : QStringList();
    watchdog_.reset();
    boxes.reset();
    shown_.reset();
    SetSettingsDirectory(QString());
    dir.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void FillFields(QWidget* window, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        Child<QLineEdit>(window, QStringLiteral("Edit%1").arg(i + 1))->setText(texts[i]);
}

void TypeIntoCell(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    view->setCurrentIndex(index);
    view->edit(index);
    QWidget* editor = nullptr;
    for (QWidget* child : view->viewport()->findChildren<QWidget*>())
        if (child->isVisible() && (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child)))
            editor = child;
    QVERIFY2(editor != nullptr, "no editor opened");
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(list->findText(text));
    } else {
        auto* line = qobject_cast<QLineEdit*>(editor);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The view hands the editor's text to the model through a queued call.
    QCoreApplication::processEvents();
    if (editor->isVisible()) {
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
}

QStringList FieldTexts(QWidget* window, int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << Child<QLineEdit>(window, QStringLiteral("Edit%1").arg(i))->text();
    return texts;
}

QStringList LabelTexts(QWidget* window, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names) {
        if (auto* field = window->findChild<QLineEdit*>(name))
            texts << field->text();
        else
            texts << Child<QLabel>(window, name)->text();
    }
    return texts;
}

QStringList Clipped(QWidget* window)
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

void ThroughMainWindow(QWidget* main, const char* opener, const QString& formName, const char* closer,
                       const std::function<void(QWidget* form)>& drive)
{
    QPointer<QWidget> opened;
    bool closed = false;
    WhenModalShown([&](QWidget* modal) {
        opened = modal;
        const auto close = qScopeGuard([&] {
            QTest::mouseClick(Child<QPushButton>(modal, closer), Qt::LeftButton);
            closed = true;
        });
        QCOMPARE(modal->objectName(), formName);
        drive(modal);
    });
    if (auto* item = main->findChild<QAction*>(QLatin1String(opener)))
        item->trigger();
    else
        QTest::mouseClick(Child<QPushButton>(main, opener), Qt::LeftButton);
    QVERIFY2(closed, qPrintable(formName + QStringLiteral(" was not shown, or not closed by its own button")));
    QVERIFY2(opened.isNull(), qPrintable(formName + QStringLiteral(" outlived its modal run")));
    QVERIFY(main->isVisible());
}

void CheckCalculatorFrame(QWidget* form, const char* className, const QString& title, QSize size)
{
    QCOMPARE(QString::fromLatin1(form->metaObject()->className()), QString::fromLatin1(className));
    QCOMPARE(form->parentWidget(), nullptr);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(form->minimumSize(), size);
    QCOMPARE(form->maximumSize(), size);
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form->font().pointSize(), 8);
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY((form->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    for (const QPushButton* button : buttons)
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
}

void PressCase(QWidget* form, RecordingMessageBoxes& boxes, const QStringList& fields, const QStringList& results,
               const char* button)
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, deliveries);
    QFETCH(QString, warning);
    QFETCH(QString, error);

    for (int i = 0; i < fields.size(); ++i)
        Child<QLineEdit>(form, fields[i])->setText(inputs[i]);
    // An earlier result in every label, so that "unchanged" can be told from a reset.
    for (const QString& name : results) {
        if (auto* field = form->findChild<QLineEdit*>(name))
            field->setText(QStringLiteral("earlier"));
        else
            SetLabelText(Child<QLabel>(form, name), QStringLiteral("earlier"));
    }
    QStringList expected(results.size(), QStringLiteral("earlier"));
    for (const QString& delivery : deliveries)
        expected[results.indexOf(delivery.section(QLatin1Char('='), 0, 0))] = delivery.section(QLatin1Char('='), 1);
    QList<QStringList> whileShown;
    boxes.onShow = [&](const BoxRequest&) { whileShown.append(LabelTexts(form, results)); };

    QTest::mouseClick(Child<QPushButton>(form, button), Qt::LeftButton);

    boxes.onShow = nullptr;
    QCOMPARE(LabelTexts(form, results), expected);
    for (const QStringList& seen : whileShown)
        QCOMPARE(seen, expected);
    QStringList expectedBoxes;
    if (!warning.isEmpty())
        expectedBoxes.append(describe({BoxKind::Warning, QStringLiteral("ФЕРЛУНД!"), warning}));
    if (!error.isEmpty())
        expectedBoxes.append(describe({BoxKind::Error, ApplicationTitle(), ErrorBoxText(error)}));
    QCOMPARE(describe(boxes.boxes), expectedBoxes);
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(Child<QLineEdit>(form, fields[i])->text(), inputs[i]);
    QCOMPARE(Clipped(form), QStringList());
    QVERIFY(form->isVisible());
}

void LayoutColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
}

void LayoutRow(const char* name, const char* parent, QRect geometry, const char* text, int points, bool bold,
               QColor colour)
{
    QTest::newRow(name) << QString(name) << QString(parent) << geometry << QString::fromUtf8(text) << points << bold
                        << colour;
}

void CheckLayout(QWidget* form)
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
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
}

void CheckKeyFilter(QWidget* form, RecordingMessageBoxes& boxes)
{
    QFETCH(QString, field);
    QFETCH(char, key);
    QFETCH(bool, accepted);
    auto* edit = Child<QLineEdit>(form, field);
    edit->setText(QStringLiteral("1"));
    edit->end(false);
    QTest::keyClick(edit, key);
    QCOMPARE(edit->text(), accepted ? QStringLiteral("1") + QLatin1Char(key) : QStringLiteral("1"));
    QCOMPARE(describe(boxes.boxes),
             accepted ? QStringList() : QStringList{describe({BoxKind::Plain, ApplicationTitle(), QStringLiteral("Нет такой цыфры!")})});
}
