#pragma once
// The frame every window of the program has: a fixed client area, the chosen title-bar
// buttons, its place at the centre of the screen; and the modal window that only its own
// buttons close.

#include <QDialog>
#include <initializer_list>

class QGroupBox;
class QMenuBar;
class QWidget;

enum class TitleButtons {
    None,      // no system menu, no minimise, maximise or close button
    CloseOnly, // the system menu and its close button
};

// After its form is set up: the client area fixed at the size the form gave it, not resizable,
// the chosen title-bar buttons, and the window centred on the screen when it is first shown.
void SetupFixedWindow(QWidget* window, TitleButtons buttons);

// Puts bar above clientArea, as a desktop form's main menu sits outside its client area: the
// client area keeps its size and every control its place within it, and the window, fixed as
// ever, grows by the bar's height (by nothing where the desktop shows the menus in a bar of its
// own). After SetupFixedWindow, once the bar holds its menus.
void PlaceMenuBar(QWidget* window, QMenuBar* bar, QWidget* clientArea);

// Moves a top-level window to the centre of its screen's available area.
void CentreOnScreen(QWidget* window);

// The desktop's button face behind everything in the window, as on a dialog.
void UseButtonFace(QWidget* window);

// The boxes of window draw their captions on the frame line, as the classic desktop does, so
// that the first row of each sits where the form places it.
void CaptionsOnFrameLine(QWidget* window, std::initializer_list<QGroupBox*> boxes);

// A modal window that only its own buttons close: Escape does not close it and Enter presses
// no button, as QDialog would have them do.
class FixedDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
