#pragma once
// The protocol as a table for a view: one row per fraction, the typed columns editable, the
// computed ones read-only with the reason they are empty in their tooltip. Edits go through
// the set… functions, which recompute what depends on them and tell the view exactly which
// cells changed; an undo stack above calls the same functions.

#include "Protocol.h"

#include <QAbstractTableModel>

class ProtocolModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ProtocolModel(QObject* parent = nullptr);

    const Protocol& protocol() const { return protocol_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A text the cell does not accept (AcceptsEntry) is refused: false, nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The edits themselves. False, and nothing changed, for a text the cell does not accept.
    bool setEntryText(int row, int column, const QString& text);
    // Puts back a text the cell held, accepted or not: a file may hold texts no editor takes
    // ("много" ml, "7.30"), and undoing an edit must bring back exactly what was there.
    void restoreEntryText(int row, int column, const QString& text);
    void setRunText(RunField field, const QString& text);
    void insertFractions(int at, const QList<FractionFields>& rows);
    QList<FractionFields> removeFractions(int at, int count);
    // A new document (new, opened, restored).
    void resetDocument(const RunFields& run, const QList<FractionFields>& rows);

signals:
    // A field of the run changed (also by undo): its editor shows the new text.
    void runChanged(RunField field);
    // Anything changed: the charge, the plan, the summary and the plot are to be shown again.
    void protocolChanged();

private:
    void applyEntryText(int row, int column, const QString& text);
    void totalsChangedFrom(int row);

    Protocol protocol_;
};
