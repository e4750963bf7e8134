/*
 * Turns every change to the journal into a QUndoCommand on a shared QUndoStack, and supplies cell
 * editors that screen input before it reaches the model. ProtocolTableModel checks an edit,
 * compares it with the stored text and pushes a command; push runs the command's redo at once, so
 * the model changes only through commands. ProtocolDelegate builds a kinds list, a time field or a
 * number field for each column, fills it from the cell and writes back only acceptable text. Every
 * command holds a reference to the model, so the model must outlive the commands on the stack.
 */
#include "ProtocolEditing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QUndoCommand>
#include <QUndoStack>
#include <QValidator>
#include <algorithm>

namespace {

// Sets one cell by text through restoreEntryText rather than setData, so the before text is
// restored even when AcceptsEntry would refuse it.
class SetEntryCommand : public QUndoCommand {
public:
    SetEntryCommand(ProtocolModel& model, int row, int column, QString before, QString after)
        : model_(model), row_(row), column_(column), before_(std::move(before)), after_(std::move(after))
    {
        // The row is zero-based, so row 0 is labelled fraction № 1.
        setText(QStringLiteral("ввод «%1» в фракции № %2").arg(ColumnTitle(column)).arg(row + 1));
    }
    // Both texts were in the cell once; the one before may be one no editor takes.
    void redo() override { model_.restoreEntryText(row_, column_, after_); }
    void undo() override { model_.restoreEntryText(row_, column_, before_); }

private:
    ProtocolModel& model_;
    int row_;
    int column_;
    QString before_;
    QString after_;
};

// Sets one run field by text and keeps both texts, so undo and redo can each put one back.
class SetRunCommand : public QUndoCommand {
public:
    SetRunCommand(ProtocolModel& model, RunField field, QString before, QString after)
        : model_(model), field_(field), before_(std::move(before)), after_(std::move(after))
    {
        setText(QStringLiteral("ввод в поле перегонки"));
    }
    // QUndoStack merges a push into the top command only when the ids match, so consecutive edits
    // of the same field merge and edits of different fields do not.
    int id() const override { return 1000 + int(field_); }
    // Called only with a command of the same id, so the same field. Keeping this before_ and
    // taking the newer after_ lets one undo go back past the whole run of typing. Example: '' to
    // '7', then '7' to '78' becomes one command, '' to '78'.
    bool mergeWith(const QUndoCommand* other) override
    {
        // One command for a run of keystrokes into the same field.
        after_ = static_cast<const SetRunCommand*>(other)->after_;
        return true;
    }
    void redo() override { model_.setRunText(field_, after_); }
    void undo() override { model_.setRunText(field_, before_); }

private:
    ProtocolModel& model_;
    RunField field_;
    QString before_;
    QString after_;
};

// Undo removes as many rows as were inserted, from the same place; this matches only while the
// stack replays commands in order.
class InsertCommand : public QUndoCommand {
public:
    InsertCommand(ProtocolModel& model, int at, QList<FractionFields> rows, QUndoCommand* parent = nullptr)
        : QUndoCommand(parent), model_(model), at_(at), rows_(std::move(rows))
    {
        setText(QStringLiteral("добавление фракции"));
    }
    void redo() override { model_.insertFractions(at_, rows_); }
    void undo() override { model_.removeFractions(at_, int(rows_.size())); }

private:
    ProtocolModel& model_;
    int at_;
    QList<FractionFields> rows_;
};

// Redo keeps the rows that removeFractions returns, so undo reinserts exactly those rows; rows_
// stays empty until the first redo, which the push runs.
class RemoveCommand : public QUndoCommand {
public:
    RemoveCommand(ProtocolModel& model, int at, int count, QUndoCommand* parent = nullptr)
        : QUndoCommand(parent), model_(model), at_(at), count_(count)
    {
    }
    void redo() override { rows_ = model_.removeFractions(at_, count_); }
    void undo() override { model_.insertFractions(at_, rows_); }

private:
    ProtocolModel& model_;
    int at_;
    int count_;
    QList<FractionFields> rows_;
};

// Acceptable: what the program reads as a number. Intermediate: what may still become one.
class NumberValidator : public QValidator {
public:
    NumberValidator(QObject* parent, bool negative) : QValidator(parent), negative_(negative) {}

    State validate(QString& input, int&) const override
    {
        // The comma is replaced in the input itself, so the field shows and keeps a point.
        input.replace(QLatin1Char(','), QLatin1Char('.'));
        // Empty input is acceptable, so a cell can be cleared. A complete number that starts with
        // '-' is refused when negative_ is false. Example: '-3' is Invalid in a volume field and
        // Acceptable in a temperature field.
        if (input.isEmpty() || IsNumberText(input))
            return !negative_ && input.startsWith(QLatin1Char('-')) ? Invalid : Acceptable;
        // Matches what could still grow into a number, such as '1.', '-', '2e' or '2e-'; '1.2.3'
        // and '2e5x' fail to match and are Invalid.
        static const QRegularExpression partial(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*([eE][+-]?[0-9]*)?$"));
        if (!partial.match(input).hasMatch() || (!negative_ && input.startsWith(QLatin1Char('-'))))
            return Invalid;
        return Intermediate;
    }

private:
    bool negative_;
};

class TimeValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty() || IsTimeText(input))
            return Acceptable;
        // Up to two digits, optionally a colon and up to two more digits. Text that fits this but
        // fails IsTimeText is Intermediate; '123', '1:234' or any letter is Invalid.
        static const QRegularExpression partial(QStringLiteral("^[0-9]{0,2}(:[0-9]{0,2})?$"));
        return partial.match(input).hasMatch() ? Intermediate : Invalid;
    }
};

// The data of the kind editor's item that holds a cell's kind from outside the list.
const QVariant kKeptKind(QStringLiteral("kept"));

} // namespace

// A factory, so code outside this file can attach the number validator without seeing its class.
QValidator* NewNumberValidator(QObject* parent, bool negative) { return new NumberValidator(parent, negative); }

ProtocolTableModel::ProtocolTableModel(QUndoStack& undo, QObject* parent) : ProtocolModel(parent), undo_(undo) {}

// Only the background of computed columns is replaced, with the palette's Window brush; every
// other role and every entered column go to ProtocolModel unchanged.
QVariant ProtocolTableModel::data(const QModelIndex& index, int role) const
{
    // Computed cells on the window's face, as read-only fields are.
    if (role == Qt::BackgroundRole && index.isValid() && !IsEnteredColumn(index.column()))
        return QApplication::palette().brush(QPalette::Window);
    return ProtocolModel::data(index, role);
}

bool ProtocolTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only EditRole is taken; any other role returns false.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row();
    const int column = index.column();
    const QString text = value.toString();
    // Rows past the end, and texts that AcceptsEntry refuses, return false and push no command.
    if (row >= protocol().rowCount() || !AcceptsEntry(column, text))
        return false;
    const QString before = FieldText(protocol().entry(row), column);
    // An unchanged text returns true without a push, so opening and leaving an editor adds no
    // empty undo step.
    if (before != text)
        undo_.push(new SetEntryCommand(*this, row, column, before, text));
    return true;
}

void ProtocolTableModel::editRunText(RunField field, const QString& text)
{
    const QString before = FieldText(protocol().run(), field);
    // No command for an unchanged text, so undo never stops at an edit that changed nothing.
    if (before != text)
        undo_.push(new SetRunCommand(*this, field, before, text));
}

void ProtocolTableModel::appendFraction(const FractionFields& row)
{
    // The row goes after the last one, at the row count at the time of the push.
    undo_.push(new InsertCommand(*this, protocol().rowCount(), {row}));
}

void ProtocolTableModel::deleteFractions(QList<int> rows)
{
    // Sorted and deduplicated, so the caller may pass rows in any order and more than once.
    // Example: {5, 2, 3, 5} becomes {2, 3, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return;
    // Runs of neighbouring rows, removed from the last so that the earlier ones keep their places.
    auto* command = new QUndoCommand(rows.size() == 1 ? QStringLiteral("удаление фракции")
                                                      : QStringLiteral("удаление фракций"));
    // Walks back from the end and groups neighbouring rows. For {2, 3, 5} the first child removes
    // 1 row at 5, the second 2 rows at 2. Children redo in creation order, so row 5 goes before
    // rows 2–3 and the lower index stays valid. Undo runs the children in reverse, so rows 2–3 are
    // put back before row 5.
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        new RemoveCommand(*this, rows[start], int(end - start), command);
        end = start;
    }
    // One push for every group, so a single undo brings back all the deleted rows.
    undo_.push(command);
}

QWidget* ProtocolDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    switch (index.column()) {
    case KindColumn: {
        // The list holds only FractionKinds; a kind from outside it is added by setEditorData.
        auto* kinds = new QComboBox(parent);
        kinds->addItems(FractionKinds());
        return kinds;
    }
    case TimeColumn: {
        auto* time = new QLineEdit(parent);
        // The validator is parented to the editor, so it is destroyed with the editor.
        time->setValidator(new TimeValidator(time));
        return time;
    }
    default:
        // A column that is neither kind, time nor numeric gets the base class's editor.
        if (!IsNumericEntry(index.column()))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* number = new QLineEdit(parent);
        // Only temperatures go below zero.
        const bool negative = index.column() == SpiritTemperatureColumn || index.column() == PotTemperatureColumn ||
                              index.column() == HeadTemperatureColumn;
        // Numeric columns other than the three temperatures refuse a leading minus.
        number->setValidator(NewNumberValidator(number, negative));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return number;
    }
}

void ProtocolDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* kinds = qobject_cast<QComboBox*>(editor)) {
        // A kind of the list's own is shown chosen; any other (from a file) is shown as it
        // stands, kept as the list's first item, so that leaving the list without a choice
        // leaves the cell as it was.
        if (kinds->itemData(0) == kKeptKind) { // shown again: the cell changed meanwhile
            // Item 1, the separator, is removed before item 0, so its index is still 1 when it
            // goes.
            kinds->removeItem(1);
            kinds->removeItem(0);
        }
        // The search runs after the old kept item is gone, so a cell that now holds a list kind is
        // found at its index in the list.
        const int found = kinds->findText(text);
        if (found < 0) {
            // found stays -1 here, so std::max below selects index 0, the kept item; the list's
            // own kinds then start at index 2, after the separator.
            kinds->insertItem(0, text, kKeptKind);
            kinds->insertSeparator(1);
        }
        kinds->setCurrentIndex(std::max(found, 0));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ProtocolDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* kinds = qobject_cast<QComboBox*>(editor)) {
        // Leaving the kept item selected writes nothing, so the cell keeps its outside kind; any
        // list item goes through setData and its checks.
        if (kinds->currentData() != kKeptKind)
            model->setData(index, kinds->currentText());
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A number half typed ("1e", "-") is refused: the cell keeps what it had.
        if (line->hasAcceptableInput())
            model->setData(index, line->text());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
