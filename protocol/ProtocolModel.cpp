/*
 * Shows a Protocol as a table and routes every edit through it. Each setter changes protocol_,
 * which reports from which row its running totals change, then emits dataChanged for just the
 * cells affected and protocolChanged for the views outside the table. Row insertion, removal and
 * reset are wrapped in the begin/end calls QAbstractTableModel needs, so the view's indexes stay
 * valid.
 */
#include "ProtocolModel.h"

ProtocolModel::ProtocolModel(QObject* parent) : QAbstractTableModel(parent) {}

int ProtocolModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : protocol_.rowCount(); }

int ProtocolModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ProtocolColumnCount; }

QVariant ProtocolModel::data(const QModelIndex& index, int role) const
{
    // A view may still ask for a row that is gone, so rows past the end get an empty value.
    if (!index.isValid() || index.row() >= protocol_.rowCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The number column is the row plus one and is never stored, which is why inserting or
        // removing rows renumbers those after them.
        if (column == NumberColumn)
            return row + 1;
        if (IsEnteredColumn(column))
            return FieldText(protocol_.entry(row), column);
        // Computed columns show the cell's text, which is empty when its value is not known.
        return ComputedCell(protocol_.results(row), column).text();
    case Qt::ToolTipRole:
        // Only computed cells have a tooltip, and only when their value is unknown: it is the
        // reason they are empty.
        if (!IsEnteredColumn(column) && column != NumberColumn) {
            const Computed& computed = ComputedCell(protocol_.results(row), column);
            if (!computed.known)
                return computed.reason;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (column == KindColumn)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ProtocolModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return ColumnTitle(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ProtocolModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the typed columns, Time to HeadTemperature, can be edited; the number and computed
    // columns stay read-only.
    if (index.isValid() && IsEnteredColumn(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ProtocolModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    return setEntryText(index.row(), index.column(), value.toString());
}

bool ProtocolModel::setEntryText(int row, int column, const QString& text)
{
    // Unlike restoreEntryText, a text AcceptsEntry refuses is turned away here. The row is checked
    // first, since both values come from the caller.
    if (row < 0 || row >= protocol_.rowCount() || !AcceptsEntry(column, text))
        return false;
    applyEntryText(row, column, text);
    return true;
}

void ProtocolModel::restoreEntryText(int row, int column, const QString& text)
{
    if (row >= 0 && row < protocol_.rowCount() && IsEnteredColumn(column))
        applyEntryText(row, column, text);
}

void ProtocolModel::applyEntryText(int row, int column, const QString& text)
{
    // Setting the same text changes nothing and signals nothing, so an unchanged edit does not
    // mark the document changed.
    if (FieldText(protocol_.entry(row), column) == text)
        return;
    const int totalsFrom = protocol_.setEntryText(row, column, text);
    // The edited cell and every cell to its right in the row, which covers the computed ones that
    // depend on it.
    emit dataChanged(index(row, column), index(row, ProtocolColumnCount - 1));
    // This row's totals were already in the signal above, so totals are reported only from the
    // next row on.
    totalsChangedFrom(std::max(totalsFrom, row + 1));
    emit protocolChanged();
}

void ProtocolModel::setRunText(RunField field, const QString& text)
{
    if (FieldText(protocol_.run(), field) == text)
        return;
    const int totalsFrom = protocol_.setRunText(field, text);
    // The pressure changes the pot and vapour strengths of every row, so those columns are
    // refreshed for all rows.
    if (field == RunField::Pressure && protocol_.rowCount() > 0)
        emit dataChanged(index(0, PotStrengthColumn), index(protocol_.rowCount() - 1, VapourStrengthColumn));
    totalsChangedFrom(totalsFrom);
    emit runChanged(field);
    emit protocolChanged();
}

void ProtocolModel::insertFractions(int at, const QList<FractionFields>& rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), at, at + int(rows.size()) - 1);
    // The rows are added between beginInsertRows and endInsertRows so that the view never sees a
    // row count out of step with the data.
    const int totalsFrom = protocol_.insertRows(at, rows);
    endInsertRows();
    // The rows after them are numbered anew.
    if (at + rows.size() < protocol_.rowCount())
        emit dataChanged(index(at + int(rows.size()), NumberColumn), index(protocol_.rowCount() - 1, NumberColumn));
    // The inserted rows were shown whole when they appeared, so totals are reported from the first
    // row after them.
    totalsChangedFrom(std::max(totalsFrom, at + int(rows.size())));
    emit protocolChanged();
}

QList<FractionFields> ProtocolModel::removeFractions(int at, int count)
{
    // The removed rows are copied before removal and returned, so that an undo can insert them
    // again.
    const QList<FractionFields> removed = protocol_.entries().mid(at, count);
    beginRemoveRows(QModelIndex(), at, at + count - 1);
    const int totalsFrom = protocol_.removeRows(at, count);
    endRemoveRows();
    // The rows that moved up into the gap get new numbers.
    if (at < protocol_.rowCount())
        emit dataChanged(index(at, NumberColumn), index(protocol_.rowCount() - 1, NumberColumn));
    totalsChangedFrom(totalsFrom);
    emit protocolChanged();
    return removed;
}

void ProtocolModel::resetDocument(const RunFields& run, const QList<FractionFields>& rows)
{
    beginResetModel();
    protocol_.reset(run, rows);
    endResetModel();
    // Every run field is announced, so that each editor shows the new document's text.
    for (int field = 0; field < kRunFieldCount; ++field)
        emit runChanged(RunField(field));
    emit protocolChanged();
}

void ProtocolModel::totalsChangedFrom(int row)
{
    // Only the running-total columns, TotalAlcohol to TakenShare, of the rows from row on. A row
    // at or past the end means nothing is left to refresh.
    if (row < protocol_.rowCount())
        emit dataChanged(index(row, TotalAlcoholColumn), index(protocol_.rowCount() - 1, TakenShareColumn));
}
