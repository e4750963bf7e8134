#pragma once
// Checks shared by the tests of the calculator windows that the main window opens.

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
