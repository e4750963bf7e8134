#pragma once
// The three message boxes (and the start-up "Application Error" box) behind one seam.
// The program installs the real Qt boxes; tests install a recorder.

#include "Error.h"

#include <QString>
#include <QStringList>

enum class BoxKind {
    Warning,          // caption "ФЕРЛУНД!", no icon, OK
    Plain,            // caption the application title, no icon, one "OK" button (Enter and Escape)
    Error,            // caption the application title, stop icon, OK
    ApplicationError, // caption "Application Error", stop icon, OK; before the event loop
};

struct BoxRequest {
    BoxKind kind;
    QString caption;
    QString text;
};

// A question with buttons of its own (the journal's "Сохранить изменения в протоколе?"): their
// texts are given, so they read the same whatever the user's language.
struct QuestionRequest {
    QString caption;
    QString text;
    QStringList buttons;   // left to right
    int defaultButton = 0; // the one Enter presses
    // The one Escape and the title bar's close press, or −1: then closing the box answers
    // nothing (ask returns −1) and the caller does nothing it cannot take back.
    int escapeButton = -1;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally and returns when the user has closed it.
    virtual void show(const BoxRequest& request) = 0;
    // Asks modally: the index of the button pressed, or −1 when the box was closed without one.
    // Where nobody can answer (the fallback that writes to standard error) nothing is chosen.
    virtual int ask(const QuestionRequest& request);
};

// Installs the seam's implementation (not owned); nullptr restores the fallback,
// which writes the box to standard error.
void SetMessageBoxes(MessageBoxes* boxes);
MessageBoxes* CurrentMessageBoxes();

void ShowWarningBox(const QString& text);
void ShowPlainMessage(const QString& text);
void ShowErrorBox(const Error& error);
void ShowApplicationErrorBox(const Error& error);
// A question of the program (caption the application title, the question icon).
int AskQuestion(const QString& text, const QStringList& buttons, int defaultButton, int escapeButton);

// The application title: the executable's file name without directory and extension,
// first character unchanged, the rest in lower case ("MYCALC.EXE" → "Mycalc").
QString ApplicationTitleFor(const QString& executablePath);
QString ApplicationTitle();   // for the running executable

// The error box's text: a "." is appended when the message is not empty and its last
// character is above "." (so "!" and "." end it as they are).
QString ErrorBoxText(const QString& message);

// The two lines of the start-up failure box, each ending in CR LF.
QString ApplicationErrorText(const Error& error, const QString& moduleName);
