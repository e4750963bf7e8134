#pragma once
// Result labels: the texts of an Outcome written label by label, and the labels whose results
// must never be cut off.

#include "Outcome.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

// Sets a label's text and lets it grow to fit.
void SetLabelText(QLabel* label, const QString& text);

// The area a result label may take inside its container: to the right up to the container's
// inner edge or the next control on its row, downwards up to the next control below it.
QSize ResultRoom(const QLabel& label);

// The result labels of a window, each with its built font: labels that must never be cut off. Each new text is measured once;
// a text that fits its room is only placed, the smaller sizes are tried only for one that
// does not.
class ResultLabels {
public:
    // Takes the label's current font as its built one.
    void add(QLabel* label);

    // Every result label fitted to its text: back at its built font, on one line, at its natural
    // size, without a tool tip. A text too long for its room (ResultRoom) is drawn at the
    // largest smaller size that fits, on one line or (where the room is high enough) wrapped at
    // a blank, and its whole text is in its tool tip; on one line it keeps its built line's
    // height, so the text stays centred on its row.
    void fit();

    // One result label's new text, fitted.
    void show(QLabel* label, const QString& text);

    // Writes each delivered text into the window's label (or field) of that name, in order,
    // shows the outcome's warning, then raises its error (for the handler's Guarded to show);
    // every result label is fitted, also when the outcome ends in a warning or an error.
    void deliver(QWidget* window, const Outcome& outcome);

private:
    struct Entry {
        QLabel* label;
        QString name;
        QFont builtFont;
        QString measuredText; // the text natural was measured for, at the built font
        QSize natural;
        bool measured = false;
    };
    Entry* find(const QLabel* label);
    Entry* find(const QString& name);
    void fit(Entry& entry);

    std::vector<Entry> entries_;
    std::size_t nextByName_ = 0; // where find(name) starts
};
