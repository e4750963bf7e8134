#pragma once
// What a test of the windows sets up around each test function and takes down after it: the
// message boxes recorded (or shown on screen, for a test of the boxes themselves), a watchdog that
// closes and reports any modal window nobody expected, and (when asked) a settings directory of
// the test's own. Then what the window tests share: filling fields, reading fields and labels,
// and the checks of a calculator window.

#include "ModalDriver.h"
#include "RecordingMessageBoxes.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QWidget;

enum class SettingsDirectory {
    None,      // the settings stay where the program keeps them
    Private,   // a fresh temporary directory
    Reachable, // a fresh temporary directory another user can enter and read (reachableTemporaryDir)
};

class WindowFixture {
public:
    // In init(): fresh recorded boxes, a watchdog with this time-out, and the settings directory.
    void start(SettingsDirectory settings, int watchdogMs = 5000);
    // In init(): the boxes go to shown (which installs itself) instead of being recorded, so that
    // they open on screen; the watchdog as above; the settings stay the program's own.
    void start(std::unique_ptr<MessageBoxes> shown, int watchdogMs = 5000);
    // In cleanup(): the watchdog's findings fail the test; the boxes, the settings directory and
    // the watchdog go, and the settings are the program's own again.
    void finish();

    std::unique_ptr<QTemporaryDir> dir; // the settings directory, when one was asked for
    std::unique_ptr<RecordingMessageBoxes> boxes; // none while the boxes are shown

private:
    std::unique_ptr<MessageBoxes> shown_;
    std::unique_ptr<ModalWatchdog> watchdog_;
};

// Types texts into the window's fields Edit1, Edit2, … in that order, replacing what they held.
void FillFields(QWidget* window, const QStringList& texts);

// Types text into a cell of view through the editor the view opens for it (a list: the item
// of that text), then Enter; a text the editor does not take is given up with Escape.
class QAbstractItemView;
class QModelIndex;
void TypeIntoCell(QAbstractItemView* view, const QModelIndex& index, const QString& text);

// The texts of the window's fields Edit1 … Edit<count>.
QStringList FieldTexts(QWidget* window, int count);

// The texts of the window's labels (or of fields a result fills in) of these names, in order.
QStringList LabelTexts(QWidget* window, const QStringList& names);

// Where a widget's text does not fit it, or the widget does not fit the window: empty when all
// is wholly visible.
QStringList Clipped(QWidget* window);

// Presses opener on main (a button, or an item of its menus, chosen); drive runs on the window
// while its modal run is on, then closer (a button of that window) ends the run. Fails the test unless a window named formName was shown,
// closed by that button and gone when the press returned, with the main window still up.
void ThroughMainWindow(QWidget* main, const char* opener, const QString& formName, const char* closer,
                       const std::function<void(QWidget* form)>& drive);

// The frame of a calculator window that the main window opens: of class className, top-level,
// titled title, fixed at size with no title-bar buttons, the 8-point "MS Sans Serif" on the
// button face, centred on its screen; Enter presses none of its buttons.
void CheckCalculatorFrame(QWidget* form, const char* className, const QString& title, QSize size);

// The current data row of a calculator's case table (columns inputs, deliveries, warning,
// error) typed into fields and calculated by button: every label (or field) of results holds
// the texts the row delivers, else the earlier text it held, both after the press and while any
// box is shown; the boxes are the row's; the fields keep their texts; nothing is cut off.
void PressCase(QWidget* form, RecordingMessageBoxes& boxes, const QStringList& fields, const QStringList& results,
               const char* button);

// The columns of a window's layout table: name, parent, geometry (width and height −1 where the
// control sizes itself), text, points (8, 10, 12: 11-, 13-, 16-pixel characters), bold, colour
// (invalid: the window's own text colour); and one row of it.
void LayoutColumns();
void LayoutRow(const char* name, const char* parent, QRect geometry, const char* text, int points, bool bold,
               QColor colour = {});
inline QRect SizesItself(int x, int y) { return QRect(x, y, -1, -1); }

// The current layout row against the control of form it names.
void CheckLayout(QWidget* form);

// The current row (columns field, key, accepted) typed after "1" into the field of form: the
// key is in the field, or the field is unchanged and the refusal box was shown, and no other.
void CheckKeyFilter(QWidget* form, RecordingMessageBoxes& boxes);
