#pragma once
// The run protocol's window (Form10): the run, the table of fractions with what is computed for
// each, the summary and the plot; the protocol as a document of the user's (new, open, save,
// export, print), kept in an autosave copy until saved, offered back after a crash, never dropped
// without a question. Modeless and resizable: the one window of the program built with layouts.

#include "ProtocolAutosave.h"
#include "ProtocolEditing.h"

#include <QMainWindow>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace Ui {
class TForm10;
}

class TForm10 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm10(QWidget* parent = nullptr);
    ~TForm10() override;

    // The copies a journal left when the program ended without closing it: each is offered with
    // the restore question, the newest first, until one is restored.
    void OfferRestore();
    // Opens path as the document: "Не удалось открыть протокол: <причина>" and nothing changed
    // when it is not a protocol this program reads. Asks first about unsaved changes.
    void OpenFile(const QString& path);

    bool Modified() const;
    const QString& DocumentPath() const { return path_; }
    ProtocolTableModel& Model() { return model_; }
    // Where the window's size and the last folder are kept for the user.
    static QString StatePath();

    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    void FileSaveAs1Execute();
    void FileExportCsv1Execute();
    void FileSavePdf1Execute();
    void FilePrint1Execute();
    void FileClose1Execute();
    void Button1Click(); // "Добавить фракцию"
    void Button2Click(); // "Удалить"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // "Сохранить изменения в протоколе?": true when the window may go on (saved or dropped).
    bool MayDropDocument();
    // Replaces the document with the file's; its reason as an Error when it is not one.
    void Open(const QString& path);
    bool Save(const QString& path);
    bool SaveAs();
    void ShowDocument(const RunFields& run, const QList<FractionFields>& rows, const QString& path, bool restored);
    void ShowRun(RunField field);
    void ShowComputed();
    void UpdateTitle();
    QString DocumentName() const;
    // The folder a file dialog offers: the last one used, else the user's documents.
    QString OfferedFolder() const;
    // A file to export to, with suffix, in the offered folder; empty when the user cancelled.
    QString ChooseTarget(const QString& caption, const QString& suffix, const QString& filter);
    // Writes what bytes makes to a file the user chooses ("Не удалось сохранить <what>: …").
    void Export(const QString& caption, const QString& suffix, const QString& filter, const QString& what,
                const std::function<QByteArray()>& bytes);
    QByteArray AutosaveBytes() const;
    void RememberFolder(const QString& path);

    std::unique_ptr<Ui::TForm10> ui;
    QUndoStack undo_;
    ProtocolTableModel model_;
    AutosaveFile autosave_;
    Autosaver autosaver_;
    QString path_;
    bool restored_ = false; // brought back from an autosave copy and not saved since
    bool showing_ = false;  // the run's fields are being set from the model: no new edits
};
