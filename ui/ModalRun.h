#pragma once
// How the program runs its modal windows.

#include <memory>

class QWidget;

// Tells the desktop that window belongs to opener's window (its transient parent), so that a
// desktop which stacks windows itself, as every Wayland one does, keeps it above the window it
// blocks and shows the two as one. window stays without owner: nothing but its own scope ends
// it. Call it after window is fully built, before it is shown; a null opener, or one not yet on
// screen, leaves window on its own.
void KeepAboveOpener(QWidget* window, QWidget* opener);

// A new instance with no owner, shown modally above the window it was opened from, destroyed as
// soon as the run ends, also when it ends through an error.
template <class Window>
void RunModal(QWidget* opener)
{
    auto window = std::make_unique<Window>();
    KeepAboveOpener(window.get(), opener);
    window->exec();
}
