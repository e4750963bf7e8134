#pragma once
// Checks shared by the tests of the calculator windows that the main window opens.

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The texts of the labels of window with these objectNames, in that order.
QStringList labelTexts(QWidget* window, const QStringList& names);

// Where a widget's text does not fit it, or the widget does not fit the window: empty when all
// is wholly visible.
QStringList clipped(QWidget* window);

// Presses opener on main; drive runs on the window while its modal run is on, then closer (a
// button of that window) ends the run. Fails the test unless a window named formName was shown,
// closed by that button and gone when the press returned, with the main window still up.
void ThroughMainWindow(QWidget* main, const char* opener, const QString& formName, const char* closer,
                       const std::function<void(QWidget* form)>& drive);

class RecordingMessageBoxes;

// The current data row of a calculator's case table (columns inputs, deliveries, warning,
// error) typed into fields and calculated by button: every label of results holds the texts
// the row delivers, else the earlier text it held, both after the press and while any box is
// shown; the boxes are the row's; the fields keep their texts; nothing is cut off.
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
