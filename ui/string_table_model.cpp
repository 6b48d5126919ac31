/*
 * Translates between Qt's model rows, counted from 0, and the core table's string rows, counted
 * from 1, while the table stays the one store of the text. Reads decode a cell on demand; writes
 * change the table and then emit the signal that lets attached views follow. Insertions, removals,
 * moves and resets change the table between the matching begin and end calls, because views and
 * proxies must adjust their indexes around the change. removeRows and moveRows check and convert
 * Qt's arguments, then leave the work to the table-row methods.
 */
#include "ui/string_table_model.h"

#include <vector>

namespace ghs {

StringTableModel::StringTableModel(StringTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), textColumnTitle_(QString::fromUtf8(StringTable::kDefaultTextTitle))
{
}

int StringTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.stringCount();
}

int StringTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : StringTable::kColumnCount;
}

bool StringTableModel::isStringIndex(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.column() == kTextColumn;
}

QString StringTableModel::numberText(int tableRow) const
{
    return QString::fromStdString(table_.number(tableRow));
}

QString StringTableModel::stringText(int tableRow) const
{
    const std::string_view bytes = table_.text(tableRow);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QVariant StringTableModel::data(const QModelIndex& index, int role) const
{
    // An index kept from before a removal may point past the end, so the row is checked before the
    // table is asked.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int tableRow = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == kNumberColumn ? numberText(tableRow) : stringText(tableRow);
    case Qt::TextAlignmentRole:
        return index.column() == kNumberColumn ? QVariant(Qt::AlignCenter)
                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (index.column() == kTextColumn && textColour_.isValid())
            return textColour_;
        return {};
    default:
        return {};
    }
}

bool StringTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isStringIndex(index))
        return false;
    const int tableRow = index.row() + 1;
    const QString text = value.toString();
    // An edit that leaves the shown text as it was must not replace the
    // cell's bytes with their decoded form.
    if (text == stringText(tableRow))
        return true;
    // The view given to setText points into this array, so it must be a named variable that lives
    // through the call.
    const QByteArray utf8 = text.toUtf8();
    table_.setText(tableRow, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags StringTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The number column behaves like a header: it is shown, never selected
    // or edited.
    if (index.column() == kNumberColumn)
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the vertical sections from 1, which matches the table's string rows.
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= StringTable::kColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // cell() takes the column first; row 0 is the title row.
    const std::string title = table_.cell(section, 0);
    // Only the default title gives way to the translated caption; a title of the table's own is
    // shown as stored.
    if (section == kTextColumn && title == StringTable::kDefaultTextTitle)
        return textColumnTitle_;
    return QString::fromStdString(title);
}

bool StringTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
        return false;
    // Qt wants the first and last new row, both inclusive. With row 2 and count 3 it is told 2 to
    // 4, and the loop inserts at table rows 3, 4 and 5.
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        table_.insertRow(row + 1 + i);
    endInsertRows();
    // The table renumbers itself on every growth.
    emit dataChanged(index(0, kNumberColumn), index(rowCount() - 1, kNumberColumn), {Qt::DisplayRole});
    return true;
}

bool StringTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    std::vector<int> rows(static_cast<size_t>(count));
    // Model rows 4 and 5 become table rows 5 and 6, ascending and distinct as removeTableRows
    // needs them.
    for (int i = 0; i < count; ++i)
        rows[static_cast<size_t>(i)] = row + 1 + i;
    removeTableRows(rows);
    return true;
}

bool StringTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1)
        return false;
    if (sourceRow < 0 || sourceRow >= rowCount() || destinationChild < 0 || destinationChild > rowCount())
        return false;
    // Qt names the row before which the moved row goes; the table names the
    // row it ends up at.
    const int finalRow = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    // Both destinationChild == sourceRow and destinationChild == sourceRow + 1 end here, since
    // either leaves the row in its place. For a real move, sourceRow 1 with destinationChild 5
    // gives finalRow 4, so table row 2 goes to table row 5.
    if (finalRow == sourceRow)
        return false;
    moveTableRow(sourceRow + 1, finalRow + 1);
    return true;
}

// Stores the bytes as given. Unlike setData it does not compare them with the shown text first, so
// it also signals when nothing changed.
void StringTableModel::setString(int tableRow, std::string_view bytes)
{
    table_.setText(tableRow, bytes);
    const QModelIndex cell = index(tableRow - 1, kTextColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::removeTableRows(std::span<const int> ascendingRows)
{
    if (ascendingRows.empty())
        return;
    const int first = ascendingRows.front();
    const int last = ascendingRows.back();
    // Ascending, distinct rows form one block exactly when their span equals their count: 4, 5, 6
    // span 3 and count 3, while 4, 6 span 3 and count 2.
    if (last - first + 1 == static_cast<int>(ascendingRows.size())) {
        beginRemoveRows(QModelIndex(), first - 1, last - 1);
        table_.deleteRows(ascendingRows);
        endRemoveRows();
        return;
    }
    // Scattered rows: one reset costs far less than a removal signal per
    // block, each of which the view answers by walking every row.
    beginResetModel();
    table_.deleteRows(ascendingRows);
    endResetModel();
}

void StringTableModel::moveTableRow(int from, int to)
{
    if (from == to)
        return;
    // Turns the final row back into Qt's "row before which it goes", still in model rows: 2 to 5
    // gives 5, and 5 to 2 gives 1.
    const int destinationChild = to > from ? to : to - 1;
    // Qt refuses a move it finds invalid; the table must then stay untouched, as endMoveRows may
    // not be called.
    if (!beginMoveRows(QModelIndex(), from - 1, from - 1, QModelIndex(), destinationChild))
        return;
    table_.moveRow(from, to);
    endMoveRows();
}

void StringTableModel::refreshIndices()
{
    table_.RefreshIndices();
    // An empty table has no first or last cell to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, kNumberColumn), index(rowCount() - 1, kNumberColumn), {Qt::DisplayRole});
}

void StringTableModel::replaceTable(StringTable& fresh)
{
    // A reset makes views drop their indexes and selection, since no old row need match a new one.
    // The swap exchanges contents, so table_ still refers to the same object.
    beginResetModel();
    table_.swap(fresh);
    endResetModel();
}

void StringTableModel::setTextColumnTitle(const QString& title)
{
    if (title == textColumnTitle_)
        return;
    textColumnTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, kTextColumn, kTextColumn);
}

void StringTableModel::setTextColour(const QColor& colour)
{
    // An invalid colour makes data() answer nothing for the foreground role, and the view falls
    // back to its palette.
    textColour_ = colour;
    if (rowCount() > 0)
        emit dataChanged(index(0, kTextColumn), index(rowCount() - 1, kTextColumn), {Qt::ForegroundRole});
}

}  // namespace ghs
