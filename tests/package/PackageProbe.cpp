// Copied by tools/check-package into the application directory of the installed package, and
// by the installation test into an installed prefix, run there by normal users and removed
// again. It drives the program's own windows as the program creates them (so the database opens
// by its built-in name, through the installed Firebird root):
//   package_probe save S1 S2 S3 S4 S5 G1 G2 G3 G4   the water for the default 1000 ml of 70 %
//                                                  to 40 %, then the five sugar settings and
//                                                  the four grain settings typed and saved
//   package_probe read                              what both settings windows show when opened
//   package_probe button2                           where "СПРАВКА" lies in the main window
//   package_probe mime FILE                         the file's type, as the desktop's MIME
//                                                  database (the installed packages) names it
// Prints what it saw, one "name=value" a line; every message box shown is a "box=" line.

#include "MessageBoxes.h"
#include "Nastroyka.h"
#include "Nastroyka_1.h"
#include "Numbers.h"
#include "RecordingMessageBoxes.h"
#include "TForm1.h"
#include "Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMimeDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

QList<QLineEdit*> fields(QWidget* window, int count)
{
    QList<QLineEdit*> edits;
    for (int i = 1; i <= count; ++i)
        edits.append(window->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i)));
    return edits;
}

void fill(QWidget* window, const QStringList& texts)
{
    const QList<QLineEdit*> edits = fields(window, int(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        edits[i]->setText(texts[i]);
}

QString shown(QWidget* window, int count)
{
    QStringList texts;
    for (const QLineEdit* edit : fields(window, count))
        texts.append(edit->text());
    return texts.join(QLatin1Char(' '));
}

void press(QWidget* window, const char* button) { window->findChild<QPushButton*>(QLatin1String(button))->click(); }

constexpr int kSugarFields = 5;
constexpr int kGrainFields = 4;

} // namespace

int main(int argc, char* argv[])
{
    SetDecimalSeparator(QLatin1Char('.'));
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    RecordingMessageBoxes boxes;
    QTextStream out(stdout);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    out << "directory=" << QCoreApplication::applicationDirPath() << '\n';

    if (mode == QLatin1String("save") && arguments.size() == 1 + kSugarFields + kGrainFields) {
        TForm1 form;
        out << "quit=" << (form.QuitRequested() ? 1 : 0) << '\n';
        if (!form.QuitRequested()) {
            form.show();
            press(&form, "Button4"); // the default 1000 ml of 70 % to 40 %
            out << "Label13=" << form.findChild<QLabel*>(QStringLiteral("Label13"))->text() << '\n'
                << "Label14=" << form.findChild<QLabel*>(QStringLiteral("Label14"))->text() << '\n';
        }
        {
            TForm3 sugar;
            sugar.show();
            fill(&sugar, arguments.mid(1, kSugarFields));
            press(&sugar, "Button1");
        }
        {
            TForm6 grain;
            grain.show();
            fill(&grain, arguments.mid(1 + kSugarFields, kGrainFields));
            press(&grain, "Button1");
        }
        form.close();
    } else if (mode == QLatin1String("read")) {
        TForm3 sugar;
        sugar.show();
        out << "sugar=" << shown(&sugar, kSugarFields) << '\n';
        TForm6 grain;
        grain.show();
        out << "grain=" << shown(&grain, kGrainFields) << '\n';
    } else if (mode == QLatin1String("button2")) {
        TForm1 form;
        form.show();
        const QPushButton* button = form.findChild<QPushButton*>(QStringLiteral("Button2"));
        const QPoint centre = button->mapTo(&form, button->rect().center());
        out << "Button2=" << centre.x() << ',' << centre.y() << ' ' << button->text() << '\n';
    } else if (mode == QLatin1String("mime") && arguments.size() == 2) {
        out << "mime=" << QMimeDatabase().mimeTypeForFile(arguments[1], QMimeDatabase::MatchExtension).name() << '\n';
    } else {
        out << "usage: package_probe save S1 S2 S3 S4 S5 G1 G2 G3 G4 | read | button2 | mime FILE\n";
        return 2;
    }
    for (const BoxRequest& box : boxes.boxes)
        out << "box=" << box.text << '\n';
    out << "end\n";
    return 0;
}
