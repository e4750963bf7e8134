// The run protocol's window, driven by objectName as the user drives it: rows added, typed,
// deleted and brought back by undo; the run's fields, the summary and the plot following every
// edit; the title's "*"; the documents (save, open, the questions, a folder that refuses, CSV,
// PDF read back with pdftotext); the autosave copy and the restore question; the main window
// opening one journal beside it and asking it before it closes.

#include "FileChooser.h"
#include "Fonts.h"
#include "ModalDriver.h"
#include "ProtocolCsv.h"
#include "ProtocolFile.h"
#include "ProtocolPlot.h"
#include "Protokol.h"
#include "RecordingMessageBoxes.h"
#include "SessionEnd.h"
#include "TForm1.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Drives the journal window end to end, through a shared fixture and hooks that stand in for the
// user. Before each test, init gives it a fresh fixture, two temporary folders and its own
// XDG_STATE_HOME, so autosave copies land where Autosaves can list them. After each test, cleanup
// closes any window still open by answering "Не сохранять" and then finishes the fixture. File
// dialogs go through the chooser installed once in initTestCase, which records each request in
// requests_ and answers from chosen_ in order; message boxes are answered from
// fixture_.boxes->answers and recorded, so a test queues answers before the action that asks.
// kSaveQuestion is the recorded form of the question asked before unsaved changes are dropped.
const QString kSaveQuestion = QStringLiteral("question [protocol_window_tests] Сохранить изменения в протоколе? "
                                             "(Сохранить / Не сохранять / Отмена)");

// The table is found by objectName on each call, and every helper below goes through it, so
// indexes always come from the table's current model.
QTableView* Table(QWidget* form) { return Child<QTableView>(form, QStringLiteral("StringGrid1")); }

QAction* Action(QWidget* form, const char* name) { return Child<QAction>(form, QString::fromLatin1(name)); }

// Qualified with :: because this overload in the anonymous namespace would otherwise hide the
// shared TypeIntoCell that takes a view and an index; here row and column become an index of the
// table's model.
void TypeIntoCell(QWidget* form, int row, int column, const QString& text)
{
    ::TypeIntoCell(Table(form), Table(form)->model()->index(row, column), text);
}

QString Cell(QWidget* form, int row, int column)
{
    // data() with no role reads Qt::DisplayRole, so this is the text the cell shows, such as
    // "78.5" for row 0's strength at 20 °C in typeRun's run.
    return Table(form)->model()->index(row, column).data().toString();
}

QStringList SummaryTexts(QWidget* form)
{
    // Flattens the summary grid into one string per row, cells joined by " | ", so a whole table
    // compares as one list such as "Тело | 500 | 463.9 | 3.9"; every cell is expected to hold an
    // item.
    auto* grid = Child<QTableWidget>(form, QStringLiteral("StringGrid2"));
    QStringList rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            cells.append(grid->item(row, column)->text());
        rows.append(cells.join(QStringLiteral(" | ")));
    }
    return rows;
}

QStringList Autosaves(const QString& state)
{
    // Returns file names only, not paths, so callers that read a copy prepend state + "/ferlund/"
    // themselves; an empty list means there is no copy.
    return QDir(state + QStringLiteral("/ferlund")).entryList({QStringLiteral("*.autosave.ferlund-run")}, QDir::Files);
}

} // namespace

// Qt Test runs the slots in order, calling init before each one and cleanup after it, so the
// fields below carry state within one slot only.
class ProtocolWindowTests : public QObject {
    Q_OBJECT

private:
    // Started in init and finished in cleanup; its boxes member records the message boxes shown
    // and supplies their answers.
    WindowFixture fixture_;
    std::unique_ptr<QTemporaryDir> state_; // XDG_STATE_HOME of the test
    std::unique_ptr<QTemporaryDir> files_; // where the user saves
    QList<FileRequest> requests_;          // what the file dialogs were asked
    QStringList chosen_;                   // what they answer, in turn
    // The window under test; reset() destroys it without close(), which the autosave tests use to
    // stand for a crash.
    std::unique_ptr<TForm10> form_;

    // Makes a new window, which replaces and so destroys any previous one, and waits for it to
    // become active because the key clicks the tests send go to the focused window; if the window
    // never activates, this only warns.
    TForm10* open()
    {
        form_ = std::make_unique<TForm10>();
        form_->show();
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get()))
            qWarning("the journal did not become active");
        return form_.get();
    }

    // Three fractions typed in through the table, on a charge of 30 l at 40 %.
    void typeRun(QWidget* form)
    {
        // Edit1 takes the charge volume and Edit2 its strength: 30 l at 40 % is 12 l of absolute
        // alcohol, the 12000 ml that the plan and the summary's shares are taken from.
        QTest::keyClicks(Child<QLineEdit>(form, QStringLiteral("Edit1")), QStringLiteral("30"));
        QTest::keyClicks(Child<QLineEdit>(form, QStringLiteral("Edit2")), QStringLiteral("40"));
        // Each list fills the columns from VolumeColumn on: volume, strength, spirit temperature,
        // pot temperature and head temperature; empty strings are skipped, so only the first row
        // has pot and head readings.
        const QList<QStringList> rows{{"250", "80", "25", "92", "85"}, {"1000", "50", "10", "", ""}, {"500", "96", "30", "", ""}};
        for (int row = 0; row < rows.size(); ++row) {
            // Button1 adds a row at the end before typing, so the row indexes 0, 1, 2 match the
            // loop; each new row takes its kind from the row above, and the first row starts as
            // Головы.
            QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("Button1")), Qt::LeftButton);
            for (int i = 0; i < rows[row].size(); ++i)
                if (!rows[row][i].isEmpty())
                    TypeIntoCell(form, row, VolumeColumn + i, rows[row][i]);
        }
        // The third fraction becomes body only after all the rows exist, so rows 0 and 1 stay
        // heads and the summary splits 1250 ml of heads from 500 ml of body.
        TypeIntoCell(form, 2, KindColumn, QStringLiteral("Тело"));
    }

private slots:
    void initTestCase()
    {
        // Runs once for the whole class; the chooser hook captures this, so every later request
        // lands in requests_.
        UseRussianLocale();
        InstallFontSubstitutions();
        SetFileChooser([this](QWidget*, const FileRequest& request) {
            requests_.append(request);
            // takeFirst uses the answers in order; once chosen_ runs out, each further dialog gets
            // an empty string.
            return chosen_.isEmpty() ? QString() : chosen_.takeFirst();
        });
    }

    void init()
    {
        fixture_.start(SettingsDirectory::None, 8000);
        state_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        // Pointing XDG_STATE_HOME at a new temporary folder keeps each test's autosave copies
        // apart, which is what lets the tests expect exactly one copy or none.
        qputenv("XDG_STATE_HOME", state_->path().toUtf8());
        requests_.clear();
        chosen_.clear();
    }

    void cleanup()
    {
        // Cleared first, so the session-ending mode turned on in sessionEnding does not carry over
        // into the next test's windows.
        SetSessionEnding(false);
        if (form_ != nullptr) {
            // A window still open with changes asks whether to save; the queued answer discards
            // them, so closing does not wait for input.
            fixture_.boxes->answers = {QStringLiteral("Не сохранять")};
            form_->close();
            form_.reset();
        }
        fixture_.finish();
    }

    void frame()
    {
        TForm10* form = open();
        QCOMPARE(form->objectName(), QStringLiteral("Form10"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — новый"));
        QVERIFY(!form->isModal());
        // A minimum of 900 by 600 together with a maximum wider than 2000 is taken here as freely
        // resizable.
        QVERIFY(form->minimumWidth() >= 900 && form->minimumHeight() >= 600);
        QVERIFY(form->maximumWidth() > 2000); // resizable
        QCOMPARE(Child<QDateEdit>(form, QStringLiteral("DateTimePicker1"))->date(), QDate::currentDate());
        QCOMPARE(Child<QComboBox>(form, QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("Брага"));
        // The charge volume and strength start empty, while the other three run fields hold the
        // defaults "760", "10" and "5".
        QCOMPARE(FieldTexts(form, 5), QStringList({"", "", "760", "10", "5"}));
        QCOMPARE(LabelTexts(form, {"Label5", "Label9"}),
                 QStringList({"Абс. спирта в загрузке: — лит.", "План: —"}));
        QStringList titles;
        // Reads the header of each of the ProtocolColumnCount columns, so a column added without
        // updating the list below fails the comparison.
        for (int column = 0; column < ProtocolColumnCount; ++column)
            titles.append(Table(form)->model()->headerData(column, Qt::Horizontal).toString());
        QCOMPARE(titles, QStringList({"№", "Время", "Фракция", "Объём, мл", "Крепость, % об.", "t спирта, °C",
                                      "t в кубе, °C", "t пара, °C", "Крепость при 20 °C", "Объём при 20 °C, мл",
                                      "Абс. спирт, мл", "Всего абс. спирта, мл", "Отобрано, %", "Крепость в кубе",
                                      "Крепость пара"}));
        const QList<std::pair<const char*, QString>> actions{
            {"FileNew1", "Ctrl+N"},   {"FileOpen1", "Ctrl+O"},       {"FileSave1", "Ctrl+S"},
            {"FileSaveAs1", "Ctrl+Shift+S"}, {"FileExportCsv1", ""}, {"FileSavePdf1", ""},
            {"FilePrint1", "Ctrl+P"}, {"FileClose1", "Ctrl+W"},      {"EditUndo1", "Ctrl+Z"},
            {"EditRedo1", "Ctrl+Shift+Z"}, {"EditInsert1", "Ins"},   {"EditDelete1", "Del"}};
        // An empty string means the action has no shortcut, which is the case for the CSV and PDF
        // exports.
        for (const auto& [name, keys] : actions)
            QCOMPARE(Action(form, name)->shortcut().toString(), keys);
        // The date field's and the list's own line editors take the focus for them.
        QStringList chain = focusChain(Child<QWidget>(form, QStringLiteral("DateTimePicker1")), 14);
        // Drops the unnamed widgets and Qt's own qt_ children from the names focusChain gives for
        // 14 steps from the date field, then compares the first 11.
        chain.removeIf([](const QString& name) { return name.isEmpty() || name.startsWith(QLatin1String("qt_")); });
        QCOMPARE(chain.mid(0, 11), QStringList({"DateTimePicker1", "ComboBox1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Memo1",
                              "StringGrid1", "Button1", "Button2"}));
    }

    // Add, type, change a kind, delete, and undo and redo every step back to a clean window.
    void addTypeDeleteUndo()
    {
        TForm10* form = open();
        typeRun(form);
        QCOMPARE(Table(form)->model()->rowCount(), 3);
        // Any edit marks the protocol as changed, and the title shows this with a trailing "*".
        QVERIFY(form->windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY(IsTimeText(Cell(form, 0, TimeColumn)));
        QCOMPARE(Cell(form, 0, KindColumn), QStringLiteral("Головы"));
        QCOMPARE(Cell(form, 1, KindColumn), QStringLiteral("Головы")); // the previous row's
        // Row 0 was typed as 250 ml at 80 % and 25 °C; at 20 °C that is 78.5 % and 248.8 ml.
        QCOMPARE(Cell(form, 0, StrengthAt20Column), QStringLiteral("78.5"));
        QCOMPARE(Cell(form, 0, VolumeAt20Column), QStringLiteral("248.8"));
        // The running total over all three rows is 1200.3 ml, which is 10 % of the charge's 12000
        // ml of absolute alcohol, hence "10" in TakenShareColumn.
        QCOMPARE(Cell(form, 2, TotalAlcoholColumn), QStringLiteral("1200.3"));
        QCOMPARE(Cell(form, 2, TakenShareColumn), QStringLiteral("10"));
        QCOMPARE(Cell(form, 0, PotStrengthColumn), QStringLiteral("11.1"));
        // Row 1 has no pot temperature, so its pot strength stays empty and the tooltip gives the
        // reason; row 0, at 92 °C, gets 11.1.
        QCOMPARE(Table(form)->model()->index(1, PotStrengthColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Не введена температура в кубе"));
        // Derived columns such as the absolute alcohol cannot be edited in the table.
        QVERIFY(!(Table(form)->model()->flags(Table(form)->model()->index(0, AlcoholColumn)) & Qt::ItemIsEditable));

        // A new row after a body fraction is body too.
        QTest::keyClick(Table(form), Qt::Key_Insert);
        QCOMPARE(Cell(form, 3, KindColumn), QStringLiteral("Тело"));

        // Delete two rows at once; one undo brings both back.
        Table(form)->setCurrentIndex(Table(form)->model()->index(0, VolumeColumn));
        // setCurrentIndex selects row 0 and the added Select extends the selection to row 1, so
        // Button2 removes both; the 500 ml row moves up and is renumbered 1.
        Table(form)->selectionModel()->select(Table(form)->model()->index(1, VolumeColumn), QItemSelectionModel::Select);
        QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("Button2")), Qt::LeftButton);
        QCOMPARE(Table(form)->model()->rowCount(), 2);
        QCOMPARE(Cell(form, 0, VolumeColumn), QStringLiteral("500"));
        QCOMPARE(Cell(form, 0, NumberColumn), QStringLiteral("1"));
        // Ctrl+Z on the window undoes the two-row delete as one step, back to four rows including
        // the one inserted above, and the running total is restored with them.
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Table(form)->model()->rowCount(), 4);
        QCOMPARE(Cell(form, 1, VolumeColumn), QStringLiteral("1000"));
        QCOMPARE(Cell(form, 2, TotalAlcoholColumn), QStringLiteral("1200.3"));
        // Ctrl+Shift+Z redoes the delete; the action then undoes it again before the loop below.
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Table(form)->model()->rowCount(), 2);
        Action(form, "EditUndo1")->trigger();

        // Undo to the start: an empty, clean journal again, the run's fields emptied too.
        while (Action(form, "EditUndo1")->isEnabled())
            Action(form, "EditUndo1")->trigger();
        // Once undo is exhausted, the run's fields are emptied too, and the title loses its "*"
        // because the journal matches its unmodified state again.
        QCOMPARE(Table(form)->model()->rowCount(), 0);
        QCOMPARE(FieldTexts(form, 2), QStringList({"", ""}));
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — новый"));
        // The first step redone is typing "30" into Edit1, the earliest edit in typeRun, and it
        // brings the "*" back.
        Action(form, "EditRedo1")->trigger();
        QCOMPARE(Child<QLineEdit>(form, QStringLiteral("Edit1"))->text(), QStringLiteral("30"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — новый*"));
    }

    // A cell's editor refuses what is no number; "," becomes "."; a half-typed number is not taken.
    void editorsRefuse()
    {
        TForm10* form = open();
        QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("Button1")), Qt::LeftButton);
        // Letters are rejected by the editor, so the empty cell stays empty.
        TypeIntoCell(form, 0, VolumeColumn, QStringLiteral("abc"));
        QCOMPARE(Cell(form, 0, VolumeColumn), QString());
        // The volume editor takes no minus sign, so "-5" arrives as "5"; a temperature editor does
        // take one, and turns its comma into a dot.
        TypeIntoCell(form, 0, VolumeColumn, QStringLiteral("-5"));
        QCOMPARE(Cell(form, 0, VolumeColumn), QStringLiteral("5"));
        TypeIntoCell(form, 0, SpiritTemperatureColumn, QStringLiteral("-3,5"));
        QCOMPARE(Cell(form, 0, SpiritTemperatureColumn), QStringLiteral("-3.5"));
        TypeIntoCell(form, 0, StrengthColumn, QStringLiteral("+"));
        QCOMPARE(Cell(form, 0, StrengthColumn), QString());
        TypeIntoCell(form, 0, StrengthColumn, QStringLiteral("1e"));
        QCOMPARE(Cell(form, 0, StrengthColumn), QStringLiteral("1e")); // read as 1, as every field reads it
        // An hour past 23 is not kept as typed, while a one-digit hour below is kept exactly.
        TypeIntoCell(form, 0, TimeColumn, QStringLiteral("25:00"));
        QVERIFY(Cell(form, 0, TimeColumn) != QStringLiteral("25:00"));
        TypeIntoCell(form, 0, TimeColumn, QStringLiteral("7:05"));
        QCOMPARE(Cell(form, 0, TimeColumn), QStringLiteral("7:05"));
        // Key clicks on a run field pass through its validator as well, which drops the "x".
        QTest::keyClicks(Child<QLineEdit>(form, QStringLiteral("Edit2")), QStringLiteral("4x0"));
        QCOMPARE(Child<QLineEdit>(form, QStringLiteral("Edit2"))->text(), QStringLiteral("40"));
        // Pasted past the validators: whatever the run's fields hold, the charge says why it has
        // no value, and nothing else changes.
        auto* volume = Child<QLineEdit>(form, QStringLiteral("Edit1"));
        // setText bypasses QLineEdit's validator. The cases are a number beyond double's range,
        // text that is no number, a leading NUL character, and 32767 nines, which is QLineEdit's
        // default maximum length.
        for (const QString& hostile : {QStringLiteral("1e400"), QStringLiteral("70); drop table; --"),
                                       QString(QChar(0)) + QStringLiteral("5"), Repeated(QLatin1Char('9'), 32767)}) {
            volume->setText(hostile);
            // The model keeps the raw text exactly as the field shows it.
            QCOMPARE(form->Model().protocol().run().chargeVolume, volume->text());
            QCOMPARE(Child<QLabel>(form, QStringLiteral("Label5"))->text(), QStringLiteral("Абс. спирта в загрузке: — лит."));
            QVERIFY(!Child<QLabel>(form, QStringLiteral("Label5"))->toolTip().isEmpty());
        }
        // None of these inputs shows a message box.
        QVERIFY(fixture_.boxes->boxes.isEmpty());
    }

    // A file may hold texts no editor takes. An editor opened on one and left without a choice
    // changes nothing; replaced and undone, the very text comes back and the window is as clean
    // as the file it shows; redone, the new text again.
    void undoBringsBackWhatTheFileHeld_data()
    {
        // Each data row puts one held text into row 0 of a two-row file and names what is later
        // typed over it; the time and volume rows hold texts the editors would refuse.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a volume in words") << int(VolumeColumn) << "много" << "250";
        QTest::newRow("a time with a dot") << int(TimeColumn) << "7.30" << "07:30";
        QTest::newRow("a kind of its own") << int(KindColumn) << "Прочее" << "Тело";
        QTest::newRow("no kind") << int(KindColumn) << "" << "Хвосты";
        QTest::newRow("a kind the list has") << int(KindColumn) << "Хвосты" << "Тело";
    }
    void undoBringsBackWhatTheFileHeld()
    {
        QFETCH(int, column);
        QFETCH(QString, held);
        QFETCH(QString, typed);
        ProtocolContents contents;
        contents.fractions = {Fraction(), Fraction()};
        FieldText(contents.fractions[0], column) = held;
        const QString path = files_->filePath(QStringLiteral("held.ferlund-run"));
        // The file is built from ProtocolContents and written as JSON rather than typed, which is
        // how a text that an editor refuses gets into a cell.
        writeBytes(path, ProtocolJson(contents));
        TForm10* form = open();
        form->OpenFile(path);
        // The title right after opening is the clean reference; later checks compare the title
        // with it, or with it plus "*".
        const QString clean = form->windowTitle();
        QCOMPARE(clean, QStringLiteral("Протокол перегонки — held.ferlund-run"));
        QCOMPARE(Cell(form, 0, column), held);

        const QModelIndex index = Table(form)->model()->index(0, column);
        Table(form)->setCurrentIndex(index);
        Table(form)->edit(index);
        // edit() opens the delegate's editor for the cell and indexWidget returns it; Return then
        // commits without any choice having been made.
        QWidget* editor = Table(form)->indexWidget(index);
        QVERIFY(editor != nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        // processEvents lets the commit and any queued updates finish before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(Cell(form, 0, column), held);
        // Comparing the entries with contents.fractions shows that the model still holds the very
        // text, not a normalized one, and the disabled undo shows that no step was recorded.
        QCOMPARE(form->Model().protocol().entries(), contents.fractions);
        QCOMPARE(form->windowTitle(), clean);
        QVERIFY(!Action(form, "EditUndo1")->isEnabled());

        TypeIntoCell(form, 0, column, typed);
        QCOMPARE(Cell(form, 0, column), typed);
        QCOMPARE(form->windowTitle(), clean + "*");
        // Undo must restore the held text exactly and clear Modified, not just the title.
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(form, 0, column), held);
        QCOMPARE(form->Model().protocol().entries(), contents.fractions);
        QCOMPARE(form->windowTitle(), clean);
        QVERIFY(!form->Modified());
        QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Cell(form, 0, column), typed);
        QCOMPARE(form->windowTitle(), clean + "*");
    }

    // The run's fields, the charge and the plan, the summary and the plot follow every edit.
    void summaryAndPlot()
    {
        TForm10* form = open();
        typeRun(form);
        // 12 l is 30 l × 40 %; the plan takes 10 % of 12000 ml for heads (1200 ml, from Edit4's
        // default) and 5 % for the intermediate (600 ml).
        QCOMPARE(LabelTexts(form, {"Label5", "Label9"}),
                 QStringList({"Абс. спирта в загрузке: 12 лит.", "План: головы 1200 мл, промежуточная 600 мл абс. спирта"}));
        // Heads are 250 + 1000 = 1250 ml holding 736.4 ml of absolute alcohol, 6.1 % of 12000;
        // body's 463.9 ml is 3.9 %. The pot keeps 30000 − 1750 = 28250 ml and 12000 − 1200.3 =
        // 10799.7 ml, 90 %.
        QCOMPARE(SummaryTexts(form), QStringList({"Головы | 1250 | 736.4 | 6.1", "Подголовники | 0 | 0 | 0",
                                                  "Тело | 500 | 463.9 | 3.9", "Хвосты | 0 | 0 | 0",
                                                  "Всего отобрано | 1750 | 1200.3 | 10",
                                                  "Осталось в кубе/потери | 28250 | 10799.7 | 90"}));
        // Only Label11's first line is compared: 736.4 ml against the 1200 ml heads plan is 61.4
        // %.
        QCOMPARE(Child<QLabel>(form, QStringLiteral("Label11"))->text().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Головы: отобрано 736.4 мл абс. спирта, по плану голов 1200 мл (61.4 % плана)"));
        // selectAll comes first, so the typed "8" replaces "10", giving 8 % of 12000 = 960 ml.
        Child<QLineEdit>(form, QStringLiteral("Edit4"))->selectAll();
        QTest::keyClicks(Child<QLineEdit>(form, QStringLiteral("Edit4")), QStringLiteral("8"));
        QCOMPARE(Child<QLabel>(form, QStringLiteral("Label9"))->text(),
                 QStringLiteral("План: головы 960 мл, промежуточная 600 мл абс. спирта"));
        Action(form, "EditUndo1")->trigger();
        QCOMPARE(Child<QLineEdit>(form, QStringLiteral("Edit4"))->text(), QStringLiteral("10"));

        auto* plot = Child<ProtocolPlotView>(form, QStringLiteral("Chart1"));
        // The total equals 250 + 1000 + 500 ml.
        QCOMPARE(plot->plot().totalVolume, 1750.0);
        QCOMPARE(plot->plot().strength.size(), 1);
        QCOMPARE(plot->plot().strength[0].size(), 6); // three steps
        // Only row 0 has a pot temperature, plotted at the volume taken by then, 250 ml; typing 93
        // into row 1 adds a point at 250 + 1000 = 1250.
        QCOMPARE(plot->plot().potTemperature, (QList<QList<QPointF>>{{{250, 92}}}));
        QCOMPARE(plot->plot().bands.size(), 2);
        TypeIntoCell(form, 1, PotTemperatureColumn, QStringLiteral("93"));
        QCOMPARE(plot->plot().potTemperature, (QList<QList<QPointF>>{{{250, 92}, {1250, 93}}}));
        // It paints: the shaded bands and the lines leave more than the background.
        const QImage image = plot->grab().toImage();
        // Samples every third pixel in both directions and counts the distinct colours; more than
        // 10 shows that something was drawn beyond a plain background.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 10);
    }

    // A file may hold any number a thermometer or a measuring jug never reads: it opens, its
    // plot's axes hold every point with a handful of distinct ticks, and the plot paints.
    void plotOfAnyValues_data()
    {
        // Each data row gives parallel lists with one entry per fraction: volume, pot temperature
        // and head temperature; an empty head text means no reading.
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QStringList>("pots");
        QTest::addColumn<QStringList>("heads");
        QTest::newRow("one reading beyond any still") << QStringList{"100"} << QStringList{"1e17"} << QStringList{""};
        QTest::newRow("all alike and huge") << QStringList{"100", "200"}
                                            << QStringList{"100000000000000000", "100000000000000000"}
                                            << QStringList{"100000000000000000", "100000000000000000"};
        QTest::newRow("the doubles' whole range") << QStringList{"100", "100"} << QStringList{"-1e308", "1e308"}
                                                  << QStringList{"", ""};
        QTest::newRow("the largest double") << QStringList{"100"} << QStringList{"1.7976931348623157e308"}
                                            << QStringList{"-1.7976931348623157e308"};
        QTest::newRow("hardly different") << QStringList{"100", "100"} << QStringList{"90", "90.000000000001"}
                                          << QStringList{"", ""};
        // 1.7976931348623157e308 + 1e308 exceeds the largest double, so the sum of these two
        // volumes overflows.
        QTest::newRow("a jug of the largest double") << QStringList{"1.7976931348623157e308", "1e308"}
                                                     << QStringList{"90", "95"} << QStringList{"", ""};
        QTest::newRow("a drop") << QStringList{"1e-300"} << QStringList{"1e-300"} << QStringList{""};
    }
    void plotOfAnyValues()
    {
        QFETCH(QStringList, volumes);
        QFETCH(QStringList, pots);
        QFETCH(QStringList, heads);
        ProtocolContents contents;
        // Each fraction starts from Fraction(), so its kind and strength are ordinary and only the
        // three fields under test vary.
        for (int row = 0; row < volumes.size(); ++row) {
            FractionFields fraction = Fraction();
            fraction.volume = volumes[row];
            fraction.potTemperature = pots[row];
            fraction.headTemperature = heads[row];
            contents.fractions.append(fraction);
        }
        const QString path = files_->filePath(QStringLiteral("odd.ferlund-run"));
        writeBytes(path, ProtocolJson(contents));
        TForm10* form = open();
        form->OpenFile(path);
        // However far out the numbers are, the file opens and its texts reach the model unchanged.
        QCOMPARE(form->Model().protocol().entries(), contents.fractions);

        auto* view = Child<ProtocolPlotView>(form, QStringLiteral("Chart1"));
        const ProtocolPlot& plot = view->plot();
        QList<double> temperatures;
        // Gathers every y value of both temperature series; each data row has a pot reading in
        // every fraction, so the list cannot be empty.
        for (const auto* lines : {&plot.potTemperature, &plot.headTemperature})
            for (const auto& line : *lines)
                for (const QPointF& point : line)
                    temperatures.append(point.y());
        QVERIFY(!temperatures.isEmpty());
        // The temperature axis must hold every reading, and the volume axis both 0 and the total.
        for (const auto& [axis, values] : {std::pair(TemperatureAxis(plot), temperatures),
                                           std::pair(VolumeAxis(plot), QList<double>{0, plot.totalVolume})}) {
            // shown serves only as the failure message.
            const QString shown = QStringLiteral("%1…%2 by %3").arg(axis.from).arg(axis.to).arg(axis.step);
            QVERIFY2(std::isfinite(axis.from) && std::isfinite(axis.to) && axis.step > 0, qPrintable(shown));
            for (double value : values)
                QVERIFY2(axis.from <= value && value <= axis.to, qPrintable(shown));
            const QList<double> ticks = AxisTicks(axis);
            // Between 2 and 12 ticks are required, whether from and to are hardly apart or span
            // the doubles' whole range.
            QVERIFY2(ticks.size() >= 2 && ticks.size() <= 12, qPrintable(shown));
            // adjacent_find with greater_equal finds the first tick that is not above the one
            // before it; reaching end() means the ticks strictly increase, so two ticks equal as
            // doubles also fail.
            QVERIFY2(std::adjacent_find(ticks.begin(), ticks.end(), std::greater_equal<double>()) == ticks.end(),
                     qPrintable(shown)); // each tick past the one before
            QVERIFY2(ticks.first() >= axis.from && ticks.last() <= axis.to, qPrintable(shown));
        }
        // grab() renders the view, and a non-null pixmap shows that painting completed with these
        // axes.
        QVERIFY(!view->grab().isNull());
    }

    // Save (the first time in the documents folder, the suffix added), the title without "*",
    // the copy gone; the question on closing; a folder that refuses; a damaged file.
    void documents()
    {
        TForm10* form = open();
        typeRun(form);
        // The autosave copy appears some time after the edits, so the test polls for up to 30 s
        // until exactly one exists.
        QTRY_COMPARE_WITH_TIMEOUT(Autosaves(state_->path()).size(), 1, 30000);
        const QString path = files_->filePath(QStringLiteral("run"));
        // "run" has no suffix; the save adds ".ferlund-run", as the title and the file read back
        // show.
        chosen_ = {path};
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(requests_.size(), 1);
        QCOMPARE(QFileInfo(requests_[0].suggested).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — run.ferlund-run"));
        QCOMPARE(Autosaves(state_->path()), QStringList());
        // Reading the file back with ReadProtocolFile and comparing its fractions checks the bytes
        // written, not only the title.
        const ProtocolReading saved = ReadProtocolFile(path + QStringLiteral(".ferlund-run"));
        QVERIFY(saved.contents);
        QCOMPARE(saved.contents->fractions, form->Model().protocol().entries());
        QCOMPARE(saved.contents->run.chargeVolume, QStringLiteral("30"));

        // The last folder is offered next time.
        TypeIntoCell(form, 0, VolumeColumn, QStringLiteral("260"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — run.ferlund-run*"));
        // Save As gets an empty answer; only the folder the dialog was offered is checked, and it
        // is now files_ rather than the documents folder.
        chosen_ = {QString()};
        Action(form, "FileSaveAs1")->trigger();
        QCOMPARE(QFileInfo(requests_.last().suggested).absolutePath(), files_->path());

        // A folder that cannot be written: the reason, and the protocol still unsaved and kept.
        if (refuseChanges(files_->path())) {
            Action(form, "FileSave1")->trigger();
            allowChanges(files_->path());
            // The failed save shows one error naming the folder, and the window stays modified.
            QCOMPARE(describe(fixture_.boxes->boxes),
                     QStringList({QStringLiteral("error [protocol_window_tests] Не удалось сохранить протокол: нет прав на "
                                                 "запись в папку «%1».")
                                      .arg(files_->path())}));
            QVERIFY(form->windowTitle().endsWith(QLatin1Char('*')));
            // After the failed save, an autosave copy exists again.
            QTRY_COMPARE_WITH_TIMEOUT(Autosaves(state_->path()).size(), 1, 30000);
            // Clearing the recorded boxes limits the later exact comparison to the open's error.
            fixture_.boxes->clear();
        }

        // Opening a damaged file changes nothing; "Отмена" of the question keeps everything.
        const QString damaged = files_->filePath(QStringLiteral("damaged.ferlund-run"));
        // The bytes end right after the run object's opening brace; the string is 48 bytes long,
        // which is where the error says the data break off.
        writeBytes(damaged, "{\"format\": \"ferlund-run\", \"version\": 1, \"run\": {");
        // With "*" set, opening first asks kSaveQuestion; "Не сохранять" lets the open go on, and
        // then reading fails.
        fixture_.boxes->answers = {QStringLiteral("Не сохранять")};
        chosen_ = {damaged};
        Action(form, "FileOpen1")->trigger();
        QCOMPARE(describe(fixture_.boxes->questions.last()), kSaveQuestion);
        QCOMPARE(describe(fixture_.boxes->boxes),
                 QStringList({"error [protocol_window_tests] Не удалось открыть протокол: файл обрезан: данные "
                              "обрываются на 48-м байте."}));
        // The failed open leaves the table and the "*" as they were, so the unsaved 260 ml is
        // kept.
        QCOMPARE(Cell(form, 0, VolumeColumn), QStringLiteral("260"));
        QVERIFY(form->windowTitle().endsWith(QLatin1Char('*')));

        fixture_.boxes->answers = {QStringLiteral("Отмена")};
        // close() returns false when the question is cancelled, and the window stays shown.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        // "Сохранить" writes to the file already known, and closing then succeeds.
        fixture_.boxes->answers = {QStringLiteral("Сохранить")};
        QVERIFY(form->close());
        // The changed 260 ml has reached the file, and the autosave copy is gone.
        QCOMPARE(ReadProtocolFile(path + QStringLiteral(".ferlund-run")).contents->fractions[0].volume, QStringLiteral("260"));
        QCOMPARE(Autosaves(state_->path()), QStringList());

        // The saved protocol opens as it was.
        form_.reset();
        // A new window opens the saved file through the chooser's answer.
        form = open();
        chosen_ = {path + QStringLiteral(".ferlund-run")};
        Action(form, "FileOpen1")->trigger();
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — run.ferlund-run"));
        // With row 0 at 260 ml instead of 250, the running total is 1208.1 rather than 1200.3.
        QCOMPARE(Cell(form, 2, TotalAlcoholColumn), QStringLiteral("1208.1"));
        QCOMPARE(Child<QLineEdit>(form, QStringLiteral("Edit1"))->text(), QStringLiteral("30"));
    }

    // The CSV's bytes as the protocol writes them, under the name asked; the PDF's text as a PDF
    // reader finds it.
    void exports()
    {
        TForm10* form = open();
        typeRun(form);
        chosen_ = {files_->filePath(QStringLiteral("run"))};
        Action(form, "FileExportCsv1")->trigger();
        // The CSV must equal ProtocolCsv of the same protocol byte for byte, and the name "run"
        // gets ".csv" added.
        QCOMPARE(readBytes(files_->filePath(QStringLiteral("run.csv"))), ProtocolCsv(form->Model().protocol()));
        // The file begins with the UTF-8 byte order mark EF BB BF and separates columns with ";".
        QVERIFY(readBytes(files_->filePath(QStringLiteral("run.csv"))).startsWith("\xEF\xBB\xBF№;Время;"));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without pdftotext the rest is skipped; the CSV checks above have already run by then.
        FERLUND_SKIP_WITHOUT_TEST_PACKAGE(!pdftotext.isEmpty(), "pdftotext (Debian package poppler-utils)");
        // Enough rows for a second page of the table.
        for (int i = 0; i < 60; ++i)
            Action(form, "EditInsert1")->trigger();
        // Sixty default rows on top of the three make the table long enough for the text checked
        // below to reach "Страница 3".
        chosen_ = {files_->filePath(QStringLiteral("run.pdf"))};
        Action(form, "FileSavePdf1")->trigger();
        // A PDF file starts with "%PDF-".
        QVERIFY(readBytes(files_->filePath(QStringLiteral("run.pdf"))).startsWith("%PDF-"));
        QProcess process;
        // -layout keeps the columns in place and "-" sends the text to standard output, which is
        // read once the process finishes, waiting up to 30 s.
        process.start(pdftotext, {QStringLiteral("-layout"), files_->filePath(QStringLiteral("run.pdf")), QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        // Each expected string must appear somewhere in the extracted text; the numbers are those
        // of typeRun's run.
        for (const char* expected : {"Протокол перегонки — новый", "Перегоняем: Брага", "Абс. спирта в загрузке: 12 лит.",
                                     "План: головы 1200 мл, промежуточная 600 мл абс. спирта", "Осталось в кубе/потери",
                                     "Подголовники", "Крепость при 20 °C", "Отобрано, мл", "78.5", "248.8", "1200.3",
                                     "Страница 3"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // Every change kept, no save asked for, in the user's own folder; after a crash, the question, and the
    // rows back, unsaved; "Нет" throws the copy away.
    void autosaveAndRestore()
    {
        TForm10* form = open();
        typeRun(form);
        TypeIntoCell(form, 1, HeadTemperatureColumn, QStringLiteral("86"));
        // Polls until the single copy holds the 86 typed last into row 1; value(0), value_or and
        // value(1) keep the expression valid while no copy, or no second row, exists yet.
        QTRY_VERIFY_WITH_TIMEOUT(ReadProtocolFile(state_->path() + "/ferlund/" + Autosaves(state_->path()).value(0))
                                         .contents.value_or(ProtocolContents())
                                         .fractions.value(1)
                                         .headTemperature == QStringLiteral("86"),
                                 30000);
        // Masking with 0x0077 keeps the group and other permission bits, and none may be set, so
        // the folder is open to its owner only.
        QCOMPARE(QFileInfo(state_->path() + "/ferlund").permissions() & 0x0077, QFileDevice::Permissions());

        // A crash: the window goes without closing.
        const QList<FractionFields> typed = form->Model().protocol().entries();
        // reset() destroys the window without close(), so nothing is asked and the copy stays.
        form_.reset();
        QCOMPARE(Autosaves(state_->path()).size(), 1);

        form = open();
        fixture_.boxes->answers = {QStringLiteral("Да")};
        // OfferRestore is called directly; answered "Да", it asks once with two buttons and a text
        // that holds the copy's date and time.
        form->OfferRestore();
        QCOMPARE(fixture_.boxes->questions.size(), 1);
        const QuestionRequest& question = fixture_.boxes->questions[0];
        QCOMPARE(question.buttons, QStringList({"Да", "Нет"}));
        QVERIFY2(QRegularExpression(QStringLiteral("^Найден несохранённый протокол от \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\. "
                                                   "Восстановить\\?$"))
                     .match(question.text)
                     .hasMatch(),
                 qPrintable(question.text));
        // The restored rows equal those typed, and the window is marked unsaved under the
        // new-protocol title.
        QCOMPARE(form->Model().protocol().entries(), typed);
        QCOMPARE(form->windowTitle(), QStringLiteral("Протокол перегонки — новый*"));
        QCOMPARE(Child<QLineEdit>(form, QStringLiteral("Edit1"))->text(), QStringLiteral("30"));
        QCOMPARE(Autosaves(state_->path()).size(), 1); // this window's own now

        // Another crash, and this time "Нет".
        form_.reset();
        form = open();
        fixture_.boxes->answers = {QStringLiteral("Нет")};
        form->OfferRestore();
        // Answered "Нет", the window starts empty and the copy is deleted.
        QCOMPARE(form->Model().rowCount(), 0);
        QCOMPARE(Autosaves(state_->path()), QStringList());

        // A copy the user closed the question on stays for another time.
        form->Model().appendFraction(Fraction());
        QTRY_COMPARE_WITH_TIMEOUT(Autosaves(state_->path()).size(), 1, 30000);
        form_.reset();
        form = open();
        fixture_.boxes->answers.clear();
        // With no answer queued, the question ends without a choice, and both the copy and the
        // empty window stay as they are.
        form->OfferRestore();
        QCOMPARE(Autosaves(state_->path()).size(), 1);
        QCOMPARE(form->Model().rowCount(), 0);
    }

    // Ending with the session (a logout, a kill): no question, the copy kept for the next start.
    void sessionEnding()
    {
        TForm10* form = open();
        typeRun(form);
        // SetSessionEnding() with no argument turns the mode on; close then succeeds without
        // asking, and the copy is left with all three rows.
        SetSessionEnding();
        QVERIFY(form->close());
        QCOMPARE(fixture_.boxes->questions.size(), 0);
        QCOMPARE(Autosaves(state_->path()).size(), 1);
        const ProtocolReading kept = ReadProtocolFile(state_->path() + "/ferlund/" + Autosaves(state_->path())[0]);
        QCOMPARE(kept.contents->fractions.size(), 3);
        // The window is already closed, and resetting it here keeps cleanup from closing it again.
        form_.reset();
    }

    void remembersItsSize()
    {
        TForm10* form = open();
        // The window is resized and closed normally; the next window opened comes up at 1010 ×
        // 705.
        form->resize(1010, 705);
        QVERIFY(form->close());
        form_.reset();
        form = open();
        QCOMPARE(form->size(), QSize(1010, 705));
    }

    // From the main window: one journal, modeless; the main window asks it before closing.
    void fromTheMainWindow()
    {
        auto main = std::make_unique<TForm1>();
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // Ctrl+J, as the menu item "Протокол перегонки…" says; the item again raises the same one.
        QTest::keyClick(main.get(), Qt::Key_J, Qt::ControlModifier);
        TForm10* journal = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("Form10") && window->isVisible())
                journal = qobject_cast<TForm10*>(window);
        QVERIFY(journal != nullptr);
        // Triggering ActionProtocol again must not make a second visible journal, and OpenProtocol
        // returns the same one.
        Child<QAction>(main.get(), QStringLiteral("ActionProtocol"))->trigger();
        int journals = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            journals += window->objectName() == QStringLiteral("Form10") && window->isVisible();
        QCOMPARE(journals, 1);
        QCOMPARE(main->OpenProtocol(), journal);
        // Chosen again while minimized: back as it was.
        for (const Qt::WindowStates state : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
            journal->setWindowState(state | Qt::WindowMinimized);
            Child<QAction>(main.get(), QStringLiteral("ActionProtocol"))->trigger();
            QCOMPARE(journal->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), state);
            QVERIFY(journal->isVisible());
        }
        // No active modal widget and an enabled main window show that the journal is modeless.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(main->isEnabled());

        // The added fraction gives the journal unsaved changes, so closing the main window asks
        // about them first.
        journal->Model().appendFraction(Fraction());
        // The QPointer becomes null once the journal is deleted, which the check below waits for.
        QPointer<TForm10> watched(journal);
        fixture_.boxes->answers = {QStringLiteral("Отмена")};
        // Cancelling the journal's question cancels the main window's close as well.
        QVERIFY(!main->close());
        QVERIFY(main->isVisible() && watched != nullptr && watched->isVisible());
        fixture_.boxes->answers = {QStringLiteral("Не сохранять")};
        QVERIFY(main->close());
        // One question is asked per close attempt, two in all.
        QCOMPARE(fixture_.boxes->questions.size(), 2);
        QTRY_VERIFY(watched == nullptr);
        // Discarding the changes removes the autosave copy too.
        QCOMPARE(Autosaves(state_->path()), QStringList());

        // Opened with a file: the protocol shown.
        const QString path = files_->filePath(QStringLiteral("given.ferlund-run"));
        ProtocolContents contents;
        contents.fractions = {Fraction()};
        writeBytes(path, ProtocolJson(contents));
        main = std::make_unique<TForm1>();
        // OpenProtocol with a path shows that file's protocol, without the main window ever being
        // shown.
        TForm10* given = main->OpenProtocol(path);
        QCOMPARE(given->windowTitle(), QStringLiteral("Протокол перегонки — given.ferlund-run"));
        QCOMPARE(given->Model().rowCount(), 1);
        main.reset();
    }

private:
    // A minimal fraction: body, 100 ml at 90 %, with the other fields left at their defaults;
    // tests change single fields of it.
    static FractionFields Fraction()
    {
        FractionFields row;
        row.kind = QStringLiteral("Тело");
        row.volume = QStringLiteral("100");
        row.strength = QStringLiteral("90");
        return row;
    }
};

// QTEST_MAIN supplies a main() that creates the application object and runs the slots, and the
// .moc include compiles the Q_OBJECT code for this class, which is declared in this .cpp file.
QTEST_MAIN(ProtocolWindowTests)
#include "ProtocolWindowTests.moc"
