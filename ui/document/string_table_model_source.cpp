// The grid model's source column and the rows beyond the table's end: the
// writes that open, close and follow a source. The rest of
// StringTableModel is in string_table_model.cpp.

#include "ui/document/source_table.h"
#include "ui/document/string_table_model.h"

#include <algorithm>
#include <utility>

namespace ghs {

int StringTableModel::rowsBeyond() const
{
    return source_.rowsBeyond();
}

QString StringTableModel::sourceText(int tableRow) const
{
    const std::string_view bytes = source_.textFacing(tableRow);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void StringTableModel::sourceColumnChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, kSourceColumn), index(rowCount() - 1, kSourceColumn),
                         {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::extendStrings(int count)
{
    if (count <= 0)
        return;
    const int strings = table_.stringCount();
    const int beyond = rowsBeyond();
    // Rows the grid shows beyond the end become strings in place; only the
    // rest (after the source reopened shorter, say) are new rows.
    const int inPlace = std::min(count, beyond);
    const int added = count - inPlace;
    if (added > 0)
        beginInsertRows(QModelIndex(), strings + beyond, strings + beyond + added - 1);
    table_.setRowCount(table_.rowCount() + count);
    source_.alignment_.extend(count);
    if (added > 0)
        endInsertRows();
    if (inPlace > 0)
        emit dataChanged(index(strings, 0), index(strings + inPlace - 1, kColumnCount - 1));
    // A growth renumbers every row.
    numbersChanged();
}

void StringTableModel::retractStrings(int count)
{
    const int strings = table_.stringCount();
    count = std::min(count, strings);
    if (count <= 0)
        return;
    const int sourceStrings = source_.isOpen() ? source_.strings().stringCount() : 0;
    const int beyond = rowsBeyond();
    // The strings go back to being rows beyond the end when they face the
    // source rows right before those; the rest of them leave the grid.
    const int tailAfter = source_.alignment_.tail() - count;
    const int beyondAfter = source_.alignment_.retractGivesBack(count) ? std::max(0, sourceStrings - tailAfter + 1)
                                                                       : beyond;
    const int removed = strings + beyond - (strings - count + beyondAfter);
    if (removed > 0)
        beginRemoveRows(QModelIndex(), strings - removed, strings - 1);
    table_.setRowCount(table_.rowCount() - count);
    source_.alignment_.retract(count);
    if (removed > 0)
        endRemoveRows();
    if (count > removed)
        emit dataChanged(index(strings - count, 0), index(strings - removed - 1, kColumnCount - 1));
}

void StringTableModel::replaceSource(StringTable& strings, const QString& fileName, std::vector<FileWarning> warnings)
{
    const int tableStrings = table_.stringCount();
    // The rows beyond the end go with the old source and come with the new
    // one, each as one change the views follow.
    if (const int beyond = rowsBeyond(); beyond > 0) {
        beginRemoveRows(QModelIndex(), tableStrings, tableStrings + beyond - 1);
        source_.open_ = false;
        endRemoveRows();
    }
    source_.open_ = false;
    source_.strings_.swap(strings);
    source_.fileName_ = fileName;
    source_.warnings_ = std::move(warnings);
    const int beyond = std::max(0, source_.strings_.stringCount() - tableStrings);
    if (beyond > 0)
        beginInsertRows(QModelIndex(), tableStrings, tableStrings + beyond - 1);
    source_.open_ = true;
    source_.alignment_.start(tableStrings);
    if (beyond > 0)
        endInsertRows();
    sourceColumnChanged();
}

void StringTableModel::closeSource()
{
    if (!source_.open_)
        return;
    const int tableStrings = table_.stringCount();
    const int beyond = rowsBeyond();
    if (beyond > 0)
        beginRemoveRows(QModelIndex(), tableStrings, tableStrings + beyond - 1);
    source_.open_ = false;
    source_.alignment_.stop();
    if (beyond > 0)
        endRemoveRows();
    StringTable().swap(source_.strings_);
    source_.fileName_.clear();
    source_.warnings_.clear();
    sourceColumnChanged();
}

}  // namespace ghs
