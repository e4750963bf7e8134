// Run by tools/wayland-trial under a real desktop (a Wayland compositor): the program starts as it
// always does, then each modal window is opened through its buttons, as the user opens it, and
// two message boxes are brought up by the handlers that bring them. While each is on screen the
// probe runs HOOK with the window's title and its opener's title, and waits for it: the trial's
// hook raises the opener through the desktop and records what the desktop then shows. Prints one
// line a window:
//   window=<name> opener=<name> transient=<1 when its transient parent is the opener's window> hook=<exit code>
// then "end", and ends with the start-up's exit code. With "settings=DIR" the settings file is
// read from DIR instead of beside the probe.
//   stacking_probe HOOK [settings=DIR]

#include "ModalDriver.h"
#include "Numbers.h"
#include "Settings.h"
#include "Startup.h"
#include "TForm1.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

namespace {

QString hookPath;

// The windows and boxes, each by the buttons or menu items that open it (the first on the main
// window, each further one on the window the one before opened); a box row also names a field,
// its text and the button that then brings the box.
struct Step {
    QStringList buttons;
    QString field;
    QString text;
    QString press;
};

const QList<Step> kSteps{
    {{"BitBtn1"}, {}, {}, {}},            {{"BitBtn1", "BitBtn1"}, {}, {}, {}}, {{"BitBtn2"}, {}, {}, {}},
    {{"BitBtn2", "BitBtn1"}, {}, {}, {}}, {{"BitBtn4"}, {}, {}, {}},            {{"BitBtn5"}, {}, {}, {}},
    {{"Button6"}, {}, {}, {}},            {{"ActionWash"}, {}, {}, {}},         {{}, "Edit1", "0", "Button1"},
    {{"BitBtn1"}, "Edit1", "x", "Button3"},
};

// Reports a window while it is on screen and lets the hook look at the desktop.
void Report(QWidget* window, QWidget* opener)
{
    (void)QTest::qWaitForWindowExposed(window, 10000); // then looked at however it stands
    QTest::qWait(300); // the desktop has placed it and drawn it
    const bool transient =
        window->windowHandle() != nullptr && window->windowHandle()->transientParent() == opener->windowHandle();
    QProcess hook;
    hook.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&hook, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&hook, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    hook.start(hookPath, {window->windowTitle(), opener->windowTitle()});
    loop.exec(); // the program keeps answering its desktop meanwhile
    QTextStream(stdout) << "window=" << (window->objectName().isEmpty() ? window->windowTitle() : window->objectName())
                        << " opener=" << opener->objectName() << " transient=" << (transient ? 1 : 0)
                        << " hook=" << (hook.exitStatus() == QProcess::NormalExit ? hook.exitCode() : -1) << Qt::endl;
}

void Drive(QWidget* main)
{
    for (const Step& step : kSteps) {
        const QString problem = ThroughWindows(main, step.buttons, [&](const QList<QWidget*>& chain) {
            QWidget* last = chain.last();
            if (step.press.isEmpty()) {
                Report(last, chain[chain.size() - 2]);
                return;
            }
            WhenModalShown([last](QWidget* box) {
                Report(box, last);
                box->close();
            });
            last->findChild<QLineEdit*>(step.field)->setText(step.text);
            QTest::mouseClick(last->findChild<QPushButton*>(step.press), Qt::LeftButton);
        });
        if (!problem.isEmpty())
            QTextStream(stdout) << "problem=" << problem << Qt::endl;
    }
    QTextStream(stdout) << "end" << Qt::endl;
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
}

} // namespace

int main(int argc, char* argv[])
{
    SetDecimalSeparator(QLatin1Char('.')); // as the program's module initialisation does
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() > 2 ||
        (arguments.size() == 2 && !arguments[1].startsWith(QStringLiteral("settings=")))) {
        QTextStream(stderr) << "usage: stacking_probe HOOK [settings=DIR]\n";
        return 2;
    }
    hookPath = arguments[0];
    if (arguments.size() == 2)
        SetSettingsDirectory(arguments[1].section(QLatin1Char('='), 1));
    // Once the main window is up: the start-up is the program's own.
    auto* start = new QTimer(&application);
    start->setInterval(50);
    QObject::connect(start, &QTimer::timeout, [start] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"Form1" && window->isVisible() && window->windowHandle() != nullptr &&
                window->windowHandle()->isExposed()) {
                start->stop();
                Drive(window);
                return;
            }
    });
    start->start();
    return RunProgram<TForm1>(application);
}
