#include "WindowFixture.h"

#include "Settings.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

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
    for (const QString& name : names)
        texts << Child<QLabel>(window, name)->text();
    return texts;
}
