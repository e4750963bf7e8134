// The real program, started by the test of a crash as a child process: the start-up of main,
// the real main window and journal, the real Qt message boxes, driven from inside by objectName.
//   enter    opens the journal as its menu item does, adds three fractions with "Добавить
//            фракцию" and types them into the table, waits until the autosave copy holds
//            them, prints "kept <path>" and waits to be killed.
//   restore  opens the journal, prints the question it asks ("question=…", "buttons=…") and
//            answers "Да", prints the title and each row ("row=time|kind|volume|…"), then
//            closes the main window, answers the unsaved-changes question with "Не сохранять"
//            and ends as the program ends.

#include "ModalDriver.h"
#include "ProtocolAutosave.h"
#include "ProtocolFile.h"
#include "Protokol.h"
#include "Startup.h"
#include "TForm1.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Prints a question box and presses the button of that text.
void Answer(QWidget* modal, const QString& button)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        out() << "unexpected=" << modal->objectName() << Qt::endl;
        modal->close();
        return;
    }
    QStringList buttons;
    QAbstractButton* pressed = nullptr;
    for (QAbstractButton* candidate : box->buttons()) {
        if (!candidate->isVisible())
            continue;
        buttons.append(candidate->text());
        if (candidate->text() == button)
            pressed = candidate;
    }
    out() << "question=" << box->text() << "\nbuttons=" << buttons.join(QLatin1Char('|')) << Qt::endl;
    if (pressed != nullptr)
        pressed->click();
    else
        box->close();
}

TForm10* Journal(TForm1& main)
{
    main.findChild<QAction*>(QStringLiteral("ActionProtocol"))->trigger(); // "Журнал" → "Протокол перегонки…"
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* journal = qobject_cast<TForm10*>(window); journal != nullptr && journal->isVisible())
            return journal;
    return nullptr;
}

void Enter(TForm1& main)
{
    TForm10* journal = Journal(main);
    auto* table = journal->findChild<QTableView*>(QStringLiteral("StringGrid1"));
    auto* add = journal->findChild<QPushButton*>(QStringLiteral("Button1"));
    const QList<QStringList> rows{{"250", "80", "25", "92", "85"}, {"1000", "50", "10", "94", "86.5"}, {"500", "96", "30", "", ""}};
    for (int row = 0; row < rows.size(); ++row) {
        add->click();
        for (int i = 0; i < rows[row].size(); ++i)
            if (!rows[row][i].isEmpty())
                TypeIntoCell(table, table->model()->index(row, VolumeColumn + i), rows[row][i]);
    }
    // Kept once the copy on disk has the last value typed.
    auto* poll = new QTimer(journal);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        const QDir directory(AutosaveDirectory());
        for (const QString& name : directory.entryList({QStringLiteral("*.autosave.ferlund-run")}, QDir::Files)) {
            const ProtocolReading reading = ReadProtocolFile(directory.filePath(name));
            if (reading.contents && reading.contents->fractions.size() == 3 &&
                reading.contents->fractions[2].spiritTemperature == QLatin1String("30")) {
                out() << "kept " << directory.filePath(name) << Qt::endl;
                poll->stop();
            }
        }
    });
    poll->start(50);
}

void Restore(TForm1& main)
{
    WhenModalShown([](QWidget* modal) { Answer(modal, QStringLiteral("Да")); }, 20000);
    TForm10* journal = Journal(main);
    out() << "title=" << journal->windowTitle() << Qt::endl;
    const Protocol& protocol = journal->Model().protocol();
    for (int row = 0; row < protocol.rowCount(); ++row) {
        QStringList fields;
        for (int column = TimeColumn; column <= HeadTemperatureColumn; ++column)
            fields.append(FieldText(protocol.entry(row), column));
        out() << "row=" << fields.join(QLatin1Char('|')) << Qt::endl;
    }
    WhenModalShown([](QWidget* modal) { Answer(modal, QStringLiteral("Не сохранять")); }, 20000);
    main.close();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool enter = application.arguments().contains(QStringLiteral("enter"));
    return RunProgram<TForm1>(application, [enter](TForm1& main) { enter ? Enter(main) : Restore(main); });
}
