#include "CommandLine.h"
#include "Numbers.h"
#include "Startup.h"
#include "TForm1.h"

#include <QApplication>

namespace {

// Module initialisation: the decimal separator is "." before any window exists, whatever the
// user's regional settings.
const bool g_decimalSeparatorSet = [] {
    SetDecimalSeparator(QLatin1Char('.'));
    return true;
}();

} // namespace

int main(int argc, char* argv[])
{
    BeginStartUp(); // the database opens while the application object and the window are built
    // The application title is never set: it stays derived from the executable's file name.
    QApplication application(argc, argv);
    // `ferlund FILE` (a protocol double-clicked in a file manager): the journal opens it once
    // the main window is up. Without an argument nothing else happens.
    const QString protocol = ProtocolArgument(application.arguments());
    return RunProgram<TForm1>(application, [protocol](TForm1& window) {
        if (!protocol.isEmpty())
            window.OpenProtocol(protocol);
    });
}
