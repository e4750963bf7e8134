// The program's start-up with a main window whose creation fails before the event loop, as
// when the database client library cannot be loaded. It reports the box that appears (and
// presses its OK) on standard output, then ends with the start-up's exit code.
// With the argument "main-window" the real TForm1 is started instead (run where its client
// library cannot be loaded), and the handlers that ran are reported too, and "loop=running" once
// an event loop runs. Further arguments:
// "database=<name>" in place of ALC.FDB beside the probe, "settings=<directory>" for the
// settings file's directory, and "keep-boxes", which leaves a box open for the user.

#include "Error.h"
#include "ModalDriver.h"
#include "ReferenceDatabase.h"
#include "Settings.h"
#include "Startup.h"
#include "TForm1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

class FailingWindow : public QWidget {
public:
    FailingWindow() { throw Error(QStringLiteral("Unable to load the database client library"), "EDatabaseError"); }
    bool QuitRequested() const { return false; }
};

QString visibleControls(QString text)
{
    return text.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Read before the start-up begins, as the program's own names are there when it does.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("database=")))
            SetBuiltInDatabaseName(argument.section(QLatin1Char('='), 1));
        else if (argument.startsWith(QStringLiteral("settings=")))
            SetSettingsDirectory(argument.section(QLatin1Char('='), 1));
    }
    const bool mainWindow = arguments.contains(QStringLiteral("main-window"));
    if (mainWindow)
        BeginStartUp(); // as main does
    QApplication application(argc, argv);
    const bool keepBoxes = arguments.contains(QStringLiteral("keep-boxes"));
    WhenModalShown([keepBoxes](QWidget* modal) {
        QTextStream out(stdout);
        auto* box = qobject_cast<QMessageBox*>(modal);
        out << "caption=" << modal->windowTitle() << '\n'
            << "owner=" << (modal->parentWidget() != nullptr ? "window" : "none") << '\n'
            << "modality=" << static_cast<int>(modal->windowModality()) << '\n';
        if (const auto* plain = modal->findChild<QLabel*>(QStringLiteral("Text")); box == nullptr && plain != nullptr)
            out << "text=" << visibleControls(plain->text()) << '\n';
        if (keepBoxes) {
            out.flush();
        } else if (box != nullptr) {
            out << "icon=" << static_cast<int>(box->icon()) << '\n'
                << "text=" << visibleControls(box->text()) << '\n';
            out.flush();
            box->button(QMessageBox::Ok)->click();
        } else {
            out.flush();
            modal->close();
        }
    }, 120000); // the start-up's database open may take its whole connect timeout first
    if (mainWindow) {
        // Once the main window's event loop runs (or a box's, when the start-up shows one).
        QTimer::singleShot(0, &application, [] { QTextStream(stdout) << "loop=running" << Qt::endl; });
        const int exitCode = RunProgram<TForm1>(application);
        QTextStream(stdout) << "handlers=" << TForm1::LifecycleTrace().join(QLatin1Char(',')) << '\n';
        return exitCode;
    }
    return RunProgram<FailingWindow>(application);
}
