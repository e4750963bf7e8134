#include "RecordingMessageBoxes.h"

RecordingMessageBoxes::RecordingMessageBoxes() : previous_(CurrentMessageBoxes()) { SetMessageBoxes(this); }

RecordingMessageBoxes::~RecordingMessageBoxes() { SetMessageBoxes(previous_); }

void RecordingMessageBoxes::show(const BoxRequest& request)
{
    boxes.append(request);
    if (onShow)
        onShow(request);
}

int RecordingMessageBoxes::ask(const QuestionRequest& request)
{
    questions.append(request);
    if (answers.isEmpty())
        return -1;
    const QString answer = answers.takeFirst();
    return int(request.buttons.indexOf(answer));
}

QStringList RecordingMessageBoxes::texts() const
{
    QStringList result;
    for (const BoxRequest& box : boxes)
        result.append(box.text);
    return result;
}

QString describe(const BoxRequest& box)
{
    static const char* const kinds[] = {"warning", "plain", "error", "application error"};
    return QStringLiteral("%1 [%2] %3").arg(QLatin1String(kinds[static_cast<int>(box.kind)]), box.caption, box.text);
}

QStringList describe(const QList<BoxRequest>& boxes)
{
    QStringList texts;
    for (const BoxRequest& box : boxes)
        texts.append(describe(box));
    return texts;
}

QString describe(const QuestionRequest& question)
{
    return QStringLiteral("question [%1] %2 (%3)").arg(question.caption, question.text, question.buttons.join(QStringLiteral(" / ")));
}
