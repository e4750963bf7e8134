#pragma once
// Where the journal asks for a file name: the desktop's file dialogs, or what a test puts in
// their place (a file dialog is a modal window a test cannot answer by name).

#include <QString>
#include <functional>

class QWidget;

struct FileRequest {
    bool save;         // a name to write (the dialog confirms a file that is there), else to open
    QString caption;
    QString suggested; // the folder, or the folder and a file name
    QString filter;    // "Протоколы перегонки (*.ferlund-run)"
};

// The chosen file's path, or empty when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;

// Installs a chooser in place of the dialogs; an empty one puts the dialogs back.
void SetFileChooser(FileChooser chooser);
QString ChooseFile(QWidget* parent, const FileRequest& request);
