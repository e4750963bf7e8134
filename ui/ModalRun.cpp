#include "ModalRun.h"

#include <QWidget>
#include <QWindow>

void KeepAboveOpener(QWidget* window, QWidget* opener)
{
    if (window == nullptr || opener == nullptr)
        return;
    QWindow* above = opener->window()->windowHandle();
    if (above == nullptr)
        return; // never shown: nothing on the desktop to stay above
    // The window's own platform window, made now so that the link is there before the window is
    // first mapped, when the desktop places it.
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(above);
}
