#pragma once
// Editing the journal in its window: the protocol's table model with the computed cells greyed,
// every edit an undoable command on the window's undo stack (QUndoStack belongs to Qt GUI, so
// the commands live here, above the widget-free protocol: a command only holds the texts before
// and after and calls the model), and the cells' editors, which refuse a text that is no number.

#include "ProtocolModel.h"

#include <QStyledItemDelegate>

class QUndoStack;

class ProtocolTableModel : public ProtocolModel {
    Q_OBJECT
public:
    ProtocolTableModel(QUndoStack& undo, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The edit as a command: refused as the model refuses it, nothing pushed for the same text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Undoable edits of the window. Typing into one run field is one command until another edit.
    void editRunText(RunField field, const QString& text);
    void appendFraction(const FractionFields& row);
    void deleteFractions(QList<int> rows);

private:
    QUndoStack& undo_;
};

// Editors of the typed cells: a list of the kinds, a time H:MM, a number with "." (a "," typed
// becomes "."). What is not yet acceptable is not handed to the model.
class ProtocolDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The validator of the journal's number fields (cells and the run's fields): a number the
// program reads, with "." as the decimal point, or part of one while it is typed.
class QValidator;
QValidator* NewNumberValidator(QObject* parent, bool negative);
