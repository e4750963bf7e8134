#pragma once
// The test double of the message-box seam.

#include "MessageBoxes.h"

#include <QList>
#include <QStringList>
#include <functional>

// Records every box instead of showing it; installs itself for its lifetime.
class RecordingMessageBoxes : public MessageBoxes {
public:
    RecordingMessageBoxes();
    ~RecordingMessageBoxes() override;
    void show(const BoxRequest& request) override;
    // Records the question as a box of its own ("question [caption] text (button / button)") and
    // answers with the next of answers (the button's text), or −1 when none is left.
    int ask(const QuestionRequest& request) override;

    QList<BoxRequest> boxes;
    QList<QuestionRequest> questions;
    QStringList answers;
    // Called for each box after it is recorded (a test may act "while the box is open").
    std::function<void(const BoxRequest&)> onShow;

    QStringList texts() const;
    void clear()
    {
        boxes.clear();
        questions.clear();
    }

private:
    MessageBoxes* previous_;
};

// One line per box, "kind [caption] text", so that a whole sequence compares as one list;
// a question as "question [caption] text (first / second …)".
QString describe(const BoxRequest& box);
QStringList describe(const QList<BoxRequest>& boxes);
QString describe(const QuestionRequest& question);
