#pragma once
// What a test of the windows sets up around each test function and takes down after it: the
// message boxes recorded (or shown on screen, for a test of the boxes themselves), a watchdog that
// closes and reports any modal window nobody expected, and (when asked) a settings directory of
// the test's own.

#include "ModalDriver.h"
#include "RecordingMessageBoxes.h"

#include <QStringList>
#include <QTemporaryDir>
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

// The texts of the window's fields Edit1 … Edit<count>.
QStringList FieldTexts(QWidget* window, int count);

// The texts of the window's labels of these names, in order.
QStringList LabelTexts(QWidget* window, const QStringList& names);
