/*
 * The window for a run protocol. It connects the run's fields, the fraction table and the menu
 * actions to the table model, which records edits on undo_, and it shows what the model computes
 * in labels, the summary grid and the plot. Edits go from the widgets into the model; the model's
 * runChanged and protocolChanged signals come back to ShowRun and ShowComputed, and showing_ keeps
 * that echo from turning into a new edit. undo_'s clean state together with restored_ decides
 * whether the document is modified, which drives the title's star, the save question and the
 * autosaver. The autosave copy is written as the document changes and removed when the document is
 * saved, replaced, or closed after the question; the window's size and last folder are kept in an
 * INI file in the autosave directory.
 */
#include "Protokol.h"
#include "ui_Protokol.h"

#include "ErrorDispatch.h"
#include "FileChooser.h"
#include "MessageBoxes.h"
#include "PrivateDirectories.h"
#include "ProtocolCsv.h"
#include "ProtocolReport.h"
#include "SessionEnd.h"
#include "WindowIcon.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>

namespace {

const QString kTitle = QStringLiteral("Протокол перегонки");
const QString kProtocolFilter = QStringLiteral("Протоколы перегонки (*.ferlund-run)");
// The picker's minimum date stands for "no date": ShowRun shows it for an empty or unparsable
// date, and choosing it stores an empty date.
const QDate kNoDate(1900, 1, 1); // the date field's "—"

// A new run: today, from a wash, the program's defaults for the rest.
RunFields NewRun()
{
    // The date is stored as ISO text, the same form ShowRun parses back, and the material is the
    // first entry of RunMaterials().
    RunFields run;
    run.date = QDate::currentDate().toString(Qt::ISODate);
    run.material = RunMaterials().first();
    return run;
}

QString SaveQuestion() { return QStringLiteral("Сохранить изменения в протоколе?"); }

// Widest word of a column's title: the width it needs with its title wrapped.
int TitleWidth(const QFontMetrics& metrics, const QString& title)
{
    int widest = 0;
    for (const QString& word : title.split(QLatin1Char(' ')))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

// undo_ comes before model_, and autosave_ before autosaver_, in the declaration order, so each is
// constructed before the member given it here. The autosaver pulls the bytes and the modified
// state through these two callbacks.
TForm10::TForm10(QWidget* parent)
    : QMainWindow(parent),
      ui(std::make_unique<Ui::TForm10>()),
      model_(undo_),
      autosave_(AutosaveDirectory()),
      autosaver_(autosave_, [this] { return AutosaveBytes(); }, [this] { return Modified(); })
{
    ui->setupUi(this);
    setWindowIcon(WindowIcon());

    ui->ComboBox1->addItems(RunMaterials());
    ui->DateTimePicker1->setMinimumDate(kNoDate);
    for (QLineEdit* number : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5})
        number->setValidator(NewNumberValidator(number, false));

    QTableView* table = ui->StringGrid1;
    table->setModel(&model_);
    table->setItemDelegate(new ProtocolDelegate(table));
    table->verticalHeader()->hide();
    // Rows of one height: ten thousand of them scroll as smoothly as ten.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of the table font plus 8 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for three wrapped lines of header text.
    header->setMinimumHeight(header->fontMetrics().height() * 3 + 10); // "Всего абс. | спирта, | мл"
    const QFontMetrics metrics = header->fontMetrics();
    for (int column = 0; column < ProtocolColumnCount; ++column)
        table->setColumnWidth(column, std::max(column == NumberColumn ? 34 : 58, TitleWidth(metrics, ColumnTitle(column)) + 16));
    // The kind column must also hold the word "Подголовники" with 34 pixels to spare.
    table->setColumnWidth(KindColumn, std::max(table->columnWidth(KindColumn), metrics.horizontalAdvance(QStringLiteral("Подголовники")) + 34));

    QTableWidget* summary = ui->StringGrid2;
    summary->setColumnCount(4);
    summary->setHorizontalHeaderLabels({QStringLiteral("Фракция"), QStringLiteral("Объём, мл"),
                                        QStringLiteral("Абс. спирт, мл"), QStringLiteral("Доля загрузки, %")});
    summary->verticalHeader()->hide();
    // Columns as wide as their widest text, set once: sizing them to their contents would lay
    // every text out again on each edit.
    summary->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    summary->verticalHeader()->setDefaultSectionSize(summary->fontMetrics().height() + 6);
    // The frame counts on both sides, so the splitter can give the summary exactly its columns'
    // width.
    int summaryWidth = 2 * summary->frameWidth();
    const QString widest[] = {QStringLiteral("Осталось в кубе/потери"), QStringLiteral("000000.0"),
                              QStringLiteral("Абс. спирт, мл"), QStringLiteral("Доля загрузки, %")};
    for (int column = 0; column < 4; ++column) {
        // Each summary column is as wide as the wider of its sample text and its header text, plus
        // 16 pixels; "000000.0" sets the width for the numbers.
        const int width = std::max(summary->fontMetrics().horizontalAdvance(widest[column]),
                                   summary->horizontalHeader()->fontMetrics().horizontalAdvance(
                                       summary->horizontalHeaderItem(column)->text())) + 16;
        summary->setColumnWidth(column, width);
        summaryWidth += width;
    }
    // The summary as wide as its columns, the plot the rest.
    ui->Splitter2->setSizes({summaryWidth, 1000});
    ui->Splitter2->setStretchFactor(1, 1);
    ui->Splitter1->setSizes({400, 300});

    ui->EditRedo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Disabled until undo_ reports that something can be undone or redone.
    ui->EditUndo1->setEnabled(false);
    ui->EditRedo1->setEnabled(false);
    connect(&undo_, &QUndoStack::canUndoChanged, ui->EditUndo1, &QAction::setEnabled);
    connect(&undo_, &QUndoStack::canRedoChanged, ui->EditRedo1, &QAction::setEnabled);
    // Both the index and the clean state can change the title's star, for instance when an undo
    // returns to the saved state.
    connect(&undo_, &QUndoStack::indexChanged, this, &TForm10::UpdateTitle);
    connect(&undo_, &QUndoStack::cleanChanged, this, &TForm10::UpdateTitle);
    connect(ui->EditUndo1, &QAction::triggered, this, [this] { Guarded([this] { undo_.undo(); }); });
    connect(ui->EditRedo1, &QAction::triggered, this, [this] { Guarded([this] { undo_.redo(); }); });

    connect(ui->FileNew1, &QAction::triggered, this, &TForm10::FileNew1Execute);
    connect(ui->FileOpen1, &QAction::triggered, this, &TForm10::FileOpen1Execute);
    connect(ui->FileSave1, &QAction::triggered, this, &TForm10::FileSave1Execute);
    connect(ui->FileSaveAs1, &QAction::triggered, this, &TForm10::FileSaveAs1Execute);
    connect(ui->FileExportCsv1, &QAction::triggered, this, &TForm10::FileExportCsv1Execute);
    connect(ui->FileSavePdf1, &QAction::triggered, this, &TForm10::FileSavePdf1Execute);
    connect(ui->FilePrint1, &QAction::triggered, this, &TForm10::FilePrint1Execute);
    connect(ui->FileClose1, &QAction::triggered, this, &TForm10::FileClose1Execute);
    connect(ui->EditInsert1, &QAction::triggered, this, &TForm10::Button1Click);
    connect(ui->EditDelete1, &QAction::triggered, this, &TForm10::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm10::Button2Click);

    // What the user types into the run's fields becomes an edit of the protocol.
    const auto edits = [this](RunField field) {
        return [this, field](const QString& text) {
            if (!showing_)
                Guarded([&] { model_.editRunText(field, text); });
        };
    };
    connect(ui->Edit1, &QLineEdit::textChanged, this, edits(RunField::ChargeVolume));
    connect(ui->Edit2, &QLineEdit::textChanged, this, edits(RunField::ChargeStrength));
    connect(ui->Edit3, &QLineEdit::textChanged, this, edits(RunField::Pressure));
    connect(ui->Edit4, &QLineEdit::textChanged, this, edits(RunField::HeadsPercent));
    connect(ui->Edit5, &QLineEdit::textChanged, this, edits(RunField::IntermediatePercent));
    connect(ui->ComboBox1, &QComboBox::editTextChanged, this, edits(RunField::Material));
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this,
            [this, notes = edits(RunField::Notes)] { notes(ui->Memo1->toPlainText()); });
    connect(ui->DateTimePicker1, &QDateEdit::dateChanged, this, [this, date = edits(RunField::Date)](const QDate& value) {
        date(value == kNoDate ? QString() : value.toString(Qt::ISODate));
    });

    // runChanged names one field, and ShowRun refreshes only that field's widget.
    connect(&model_, &ProtocolModel::runChanged, this, &TForm10::ShowRun);
    // Every change to the protocol recomputes the display and tells the autosaver that there is
    // something new to write.
    connect(&model_, &ProtocolModel::protocolChanged, this, [this] {
        ShowComputed();
        autosaver_.changed();
    });
    connect(&autosaver_, &Autosaver::failed, this, [](const QString& reason) {
        ShowErrorBox(Error(QStringLiteral("Не удалось записать автосохранение протокола: ") + reason));
    });

    // An invalid size, as when nothing has been saved yet, keeps the size from the form; a saved
    // size is grown to at least the window's minimum.
    const QSettings state(StatePath(), QSettings::IniFormat);
    const QSize size = state.value(QStringLiteral("Form10/size")).toSize();
    if (size.isValid())
        resize(size.expandedTo(minimumSize()));

    // The window opens on a new run with no fractions, no path and not restored, which also
    // removes any copy in this window's autosave file.
    ShowDocument(NewRun(), {}, QString(), false);
}

TForm10::~TForm10()
{
    // The undo stack, a member, outlives the document's path: emptying itself as it goes, it
    // must not have the title shown again from a path already freed.
    undo_.blockSignals(true);
}

QString TForm10::StatePath() { return AutosaveDirectory() + QStringLiteral("/journal.ini"); }

// A copy restored from autosave counts as modified even while undo_ is clean, so closing it still
// asks before the work is dropped.
bool TForm10::Modified() const { return restored_ || !undo_.isClean(); }

// "Да" restores a copy and stops; "Нет" discards it and goes on to the next one; any other answer
// stops and leaves the remaining copies for another start. A copy that cannot be read is kept, its
// error shown, and the loop moves on.
void TForm10::OfferRestore()
{
    Guarded([this] {
        for (const auto& orphan : FindOrphanAutosaves(AutosaveDirectory())) {
            const int answer = AskQuestion(RestoreQuestion(orphan->written()), {QStringLiteral("Да"), QStringLiteral("Нет")}, 0, -1);
            if (answer == 1) {
                orphan->discard();
                continue;
            }
            if (answer != 0)
                return; // closed without an answer: kept for another time
            const ProtocolReading reading = orphan->read();
            if (!reading.contents) {
                // Kept: what cannot be read now is not thrown away either.
                ShowErrorBox(Error(OpenFailure(reading.reason)));
                continue;
            }
            ShowDocument(reading.contents->run, reading.contents->fractions, reading.contents->document, true);
            // ShowDocument has already flushed the restored document into this window's own copy,
            // so dropping the orphan loses nothing.
            orphan->discard(); // this window's own copy holds it now
            return;
        }
    });
}

// The question about unsaved changes comes first; Open's Error for a bad file is raised inside
// Guarded.
void TForm10::OpenFile(const QString& path)
{
    Guarded([&] {
        if (MayDropDocument())
            Open(path);
    });
}

// The file is read in full before anything changes, so on failure the Error leaves the current
// document as it was. The absolute path keeps the title and later saves independent of the working
// directory.
void TForm10::Open(const QString& path)
{
    const ProtocolReading reading = ReadProtocolFile(path);
    if (!reading.contents)
        throw Error(OpenFailure(reading.reason));
    ShowDocument(reading.contents->run, reading.contents->fractions, QFileInfo(path).absoluteFilePath(), false);
    RememberFolder(path);
}

// Order matters here: the model is reset, then path_ and restored_ are set, then undo_ is cleared,
// which leaves it empty and clean. A restored document is written to this window's copy at once;
// any other document removes the stale copy. The title is updated last, once all of this state is
// in place.
void TForm10::ShowDocument(const RunFields& run, const QList<FractionFields>& rows, const QString& path, bool restored)
{
    model_.resetDocument(run, rows);
    path_ = path;
    restored_ = restored;
    undo_.clear();
    if (restored) {
        autosaver_.changed();
        autosaver_.flush();
    } else {
        autosave_.remove();
    }
    UpdateTitle();
}

// showing_ stays set for the whole switch, so the widgets' change signals do not make new edits.
// Text is set only where it differs, which leaves the cursor alone in the field the user is typing
// in.
void TForm10::ShowRun(RunField field)
{
    const QString& text = FieldText(model_.protocol().run(), field);
    showing_ = true;
    switch (field) {
    case RunField::Date: {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        ui->DateTimePicker1->setDate(date.isValid() ? date : kNoDate);
        break;
    }
    case RunField::Material:
        if (ui->ComboBox1->currentText() != text)
            ui->ComboBox1->setEditText(text);
        break;
    case RunField::Notes:
        if (ui->Memo1->toPlainText() != text)
            ui->Memo1->setPlainText(text);
        break;
    default: {
        // The five numeric fields are matched to their edits by position in these two arrays.
        QLineEdit* const edits[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
        const RunField fields[] = {RunField::ChargeVolume, RunField::ChargeStrength, RunField::Pressure,
                                   RunField::HeadsPercent, RunField::IntermediatePercent};
        for (int i = 0; i < 5; ++i)
            if (fields[i] == field && edits[i]->text() != text)
                edits[i]->setText(text);
        break;
    }
    }
    showing_ = false;
}

// The tooltips give the reasons that the charge's computations return alongside their texts.
void TForm10::ShowComputed()
{
    const Protocol& protocol = model_.protocol();
    ui->Label5->setText(protocol.charge().alcoholText);
    ui->Label5->setToolTip(protocol.charge().alcohol.reason);
    ui->Label9->setText(protocol.charge().planText);
    ui->Label9->setToolTip(protocol.charge().heads.reason);

    const QList<SummaryRow>& rows = protocol.summary().rows;
    QTableWidget* summary = ui->StringGrid2;
    // setRowCount drops extra rows; items are made only for cells that have none yet, and every
    // other cell just gets its new text.
    summary->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList texts{rows[row].name, rows[row].volume, rows[row].alcohol, rows[row].share};
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = summary->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                summary->setItem(row, column, item);
            }
            item->setText(texts[column]);
        }
    }
    ui->Label11->setText(protocol.summary().notes.join(QLatin1Char('\n')));
    ui->Chart1->setPlot(protocol.plot());
}

QString TForm10::DocumentName() const
{
    return path_.isEmpty() ? QStringLiteral("новый") : QFileInfo(path_).fileName();
}

// For example "Протокол перегонки — новый*" for an unsaved new document with changes. The title is
// set only when it differs from the current one.
void TForm10::UpdateTitle()
{
    const QString title = QStringLiteral("%1 — %2%3").arg(kTitle, DocumentName(), Modified() ? QStringLiteral("*") : QString());
    if (title != windowTitle())
        setWindowTitle(title);
}

// Unlike Save, this also stores the document's path and the time of writing, so a restored copy
// comes back under its file's path and the restore question can say when it was written.
QByteArray TForm10::AutosaveBytes() const
{
    ProtocolContents contents;
    contents.run = model_.protocol().run();
    contents.fractions = model_.protocol().entries();
    contents.document = path_;
    contents.written = QDateTime::currentDateTime();
    return ProtocolJson(contents);
}

// "Сохранить" continues only if the save succeeds, through SaveAs when the document has no path
// yet. "Не сохранять" continues; "Отмена", or closing the box (answer 2), stops.
bool TForm10::MayDropDocument()
{
    if (!Modified())
        return true;
    // The question speaks for this window: it comes to the front first.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    const int answer = AskQuestion(SaveQuestion(),
                                   {QStringLiteral("Сохранить"), QStringLiteral("Не сохранять"), QStringLiteral("Отмена")}, 0, 2);
    if (answer == 0)
        return path_.isEmpty() ? SaveAs() : Save(path_);
    return answer == 1;
}

// On a failed write only the error is shown: path_, the clean state and the autosave copy stay as
// they were.
bool TForm10::Save(const QString& path)
{
    ProtocolContents contents;
    contents.run = model_.protocol().run();
    contents.fractions = model_.protocol().entries();
    if (const std::optional<QString> failure = WriteWholeFile(path, ProtocolJson(contents))) {
        // The protocol stays in the window and in its autosave copy.
        ShowErrorBox(Error(QStringLiteral("Не удалось сохранить протокол: ") + *failure));
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    restored_ = false;
    undo_.setClean();
    autosave_.remove();
    RememberFolder(path);
    UpdateTitle();
    return true;
}

// With no path yet, the suggested name is built from the run's date text, or "перегонки" when the
// date is empty. The suffix is compared case-sensitively here and appended when it differs.
bool TForm10::SaveAs()
{
    QString suggested = path_;
    if (suggested.isEmpty()) {
        const QString date = model_.protocol().run().date;
        suggested = OfferedFolder() + QStringLiteral("/Протокол %1.%2")
                                          .arg(date.isEmpty() ? QStringLiteral("перегонки") : date, kProtocolSuffix);
    }
    QString path = ChooseFile(this, {true, QStringLiteral("Сохранить протокол"), suggested, kProtocolFilter});
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix() != kProtocolSuffix)
        path += QLatin1Char('.') + kProtocolSuffix;
    return Save(path);
}

// A remembered folder is offered only while it still exists as a directory.
QString TForm10::OfferedFolder() const
{
    const QSettings state(StatePath(), QSettings::IniFormat);
    const QString folder = state.value(QStringLiteral("Form10/folder")).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The suffix is compared case-insensitively, so a name such as "x.PDF" is kept as typed and "x"
// becomes "x.pdf".
QString TForm10::ChooseTarget(const QString& caption, const QString& suffix, const QString& filter)
{
    const QString folder = OfferedFolder();
    const QString base = path_.isEmpty() ? QStringLiteral("Протокол перегонки") : QFileInfo(path_).completeBaseName();
    QString path = ChooseFile(this, {true, caption, folder + QLatin1Char('/') + base + QLatin1Char('.') + suffix, filter});
    if (!path.isEmpty() && QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    return path;
}

// The directory is made first, so the INI file can be written there; what is stored is the folder
// of the file, not the file itself.
void TForm10::RememberFolder(const QString& path)
{
    MakePrivateDirectory(QFile::encodeName(AutosaveDirectory()));
    QSettings state(StatePath(), QSettings::IniFormat);
    state.setValue(QStringLiteral("Form10/folder"), QFileInfo(path).absolutePath());
}

void TForm10::FileNew1Execute()
{
    Guarded([this] {
        if (!MayDropDocument())
            return;
        ShowDocument(NewRun(), {}, QString(), false);
    });
}

void TForm10::FileOpen1Execute()
{
    Guarded([this] {
        if (!MayDropDocument())
            return;
        const QString path = ChooseFile(this, {false, QStringLiteral("Открыть протокол"), OfferedFolder(), kProtocolFilter});
        if (!path.isEmpty())
            Open(path);
    });
}

void TForm10::FileSave1Execute()
{
    Guarded([this] { path_.isEmpty() ? SaveAs() : Save(path_); });
}

void TForm10::FileSaveAs1Execute()
{
    Guarded([this] { SaveAs(); });
}

void TForm10::FileExportCsv1Execute()
{
    Guarded([this] {
        Export(QStringLiteral("Экспорт в CSV"), QStringLiteral("csv"), QStringLiteral("Таблицы CSV (*.csv)"),
               QStringLiteral("CSV"), [this] { return ProtocolCsv(model_.protocol()); });
    });
}

void TForm10::FileSavePdf1Execute()
{
    Guarded([this] {
        Export(QStringLiteral("Сохранить PDF"), QStringLiteral("pdf"), QStringLiteral("Документы PDF (*.pdf)"),
               QStringLiteral("PDF"), [this] {
                   return ProtocolPdf(model_.protocol(), QStringLiteral("%1 — %2").arg(kTitle, DocumentName()));
               });
    });
}

// bytes() runs only after the user has chosen a path, so a cancelled dialog builds no CSV or PDF.
// A failed write is thrown as an Error, and the folder is remembered only when the write succeeds.
void TForm10::Export(const QString& caption, const QString& suffix, const QString& filter, const QString& what,
                     const std::function<QByteArray()>& bytes)
{
    const QString path = ChooseTarget(caption, suffix, filter);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failure = WriteWholeFile(path, bytes()))
        throw Error(QStringLiteral("Не удалось сохранить %1: %2").arg(what, *failure));
    RememberFolder(path);
}

void TForm10::FilePrint1Execute()
{
    Guarded([this] {
        // The document name given to the printer is reused as the heading of the report's first
        // page.
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("%1 — %2").arg(kTitle, DocumentName()));
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        PaintProtocolReport(printer, model_.protocol(), printer.docName());
    });
}

void TForm10::FileClose1Execute()
{
    Guarded([this] { close(); });
}

void TForm10::Button1Click()
{
    Guarded([this] {
        // The new fraction is stamped with the current time in HH:mm form, and the cursor goes to
        // its volume cell.
        model_.appendFraction(model_.protocol().newFraction(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
        const QModelIndex added = model_.index(model_.rowCount() - 1, VolumeColumn);
        ui->StringGrid1->setCurrentIndex(added);
        ui->StringGrid1->scrollTo(added);
        ui->StringGrid1->setFocus();
    });
}

void TForm10::Button2Click()
{
    Guarded([this] {
        QList<int> rows;
        // selectedIndexes gives one index per selected cell, so a row appears once for each
        // selected cell in it; without a selection, the current cell's row is used, and with
        // neither, the list stays empty.
        for (const QModelIndex& index : ui->StringGrid1->selectionModel()->selectedIndexes())
            rows.append(index.row());
        if (rows.isEmpty() && ui->StringGrid1->currentIndex().isValid())
            rows.append(ui->StringGrid1->currentIndex().row());
        model_.deleteFractions(rows);
    });
}

// While the session is ending there is no question: a modified document is flushed to its copy and
// the window closes with the copy kept. Otherwise a cancelled question keeps the window open, and
// any other outcome removes the copy.
void TForm10::closeEvent(QCloseEvent* event)
{
    bool close = true;
    Guarded([&] {
        if (SessionEnding()) {
            // Nothing may wait for an answer now: the copy keeps the work for the next start.
            if (Modified()) {
                autosaver_.changed();
                autosaver_.flush();
            }
            return;
        }
        if (!MayDropDocument()) {
            close = false;
            return;
        }
        autosave_.remove();
    });
    if (!close) {
        event->ignore();
        return;
    }
    // The size is stored only if the autosave directory can be made. A maximized window stores its
    // normal size, so the next start does not open at full-screen size as a plain window.
    if (MakePrivateDirectory(QFile::encodeName(AutosaveDirectory()))) {
        QSettings state(StatePath(), QSettings::IniFormat);
        state.setValue(QStringLiteral("Form10/size"), isMaximized() ? normalGeometry().size() : size());
    }
    event->accept();
}
