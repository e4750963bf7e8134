/*
 * Lets a test's chooser answer file requests in place of the desktop's open and save dialogs.
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace {
FileChooser g_chooser;
} // namespace

void SetFileChooser(FileChooser chooser) { g_chooser = std::move(chooser); }

QString ChooseFile(QWidget* parent, const FileRequest& request)
{
    // Only a non-empty installed chooser answers; otherwise save picks which dialog opens.
    if (g_chooser)
        return g_chooser(parent, request);
    return request.save ? QFileDialog::getSaveFileName(parent, request.caption, request.suggested, request.filter)
                        : QFileDialog::getOpenFileName(parent, request.caption, request.suggested, request.filter);
}
