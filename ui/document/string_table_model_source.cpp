// The grid model's source column and the rows beyond the table's end: the
// writes that open and close a source and keep the rows beyond the end in
// step with the table's length. The source pairs with the table by string
// number, so every change of the table's rows changes which source string a
// later row shows. The rest of StringTableModel is in
// string_table_model.cpp.

#include "ui/document/source_table.h"
#include "ui/document/string_table_model.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ghs {

int StringTableModel::rowsBeyond() const
{
    return beyondShown_;
}

QString StringTableModel::sourceText(int tableRow) const
{
    const std::string_view bytes = source_.textFacing(tableRow);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void StringTableModel::sourceColumnChanged(int fromTableRow)
{
    if (!source_.isOpen() && fromTableRow > 1)
        return;
    const int first = std::max(0, fromTableRow - 1);
    if (first < rowCount())
        emit dataChanged(index(first, kSourceColumn), index(rowCount() - 1, kSourceColumn),
                         {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::followSourceLength()
{
    const int strings = table_.stringCount();
    const int wanted = source_.rowsBeyond(strings);
    if (wanted > beyondShown_) {
        beginInsertRows(QModelIndex(), strings + beyondShown_, strings + wanted - 1);
        beyondShown_ = wanted;
        endInsertRows();
    } else if (wanted < beyondShown_) {
        beginRemoveRows(QModelIndex(), strings + wanted, strings + beyondShown_ - 1);
        beyondShown_ = wanted;
        endRemoveRows();
    }
}

void StringTableModel::extendStrings(int count)
{
    if (count <= 0)
        return;
    const int strings = table_.stringCount();
    // Rows the grid shows beyond the end become strings in place; only the
    // rest are new rows.
    const int inPlace = std::min(count, beyondShown_);
    const int added = count - inPlace;
    if (added > 0)
        beginInsertRows(QModelIndex(), strings + beyondShown_, strings + beyondShown_ + added - 1);
    table_.setRowCount(table_.rowCount() + count);
    beyondShown_ -= inPlace;
    if (added > 0)
        endInsertRows();
    if (inPlace > 0)
        emit dataChanged(index(strings, 0), index(strings + inPlace - 1, kColumnCount - 1));
    followSourceLength();
    // A growth renumbers every row.
    numbersChanged();
}

void StringTableModel::retractStrings(int count)
{
    const int strings = table_.stringCount();
    count = std::min(count, strings);
    if (count <= 0)
        return;
    // The strings go back to being rows beyond the end while the source
    // reaches them; the rest of them leave the grid.
    const int beyondAfter = source_.rowsBeyond(strings - count);
    const int givenBack = std::clamp(beyondAfter - beyondShown_, 0, count);
    const int removed = count - givenBack;
    if (removed > 0)
        beginRemoveRows(QModelIndex(), strings - removed, strings - 1);
    table_.setRowCount(table_.rowCount() - count);
    beyondShown_ += givenBack;
    if (removed > 0)
        endRemoveRows();
    if (givenBack > 0)
        emit dataChanged(index(strings - count, 0), index(strings - count + givenBack - 1, kColumnCount - 1));
    followSourceLength();
}

void StringTableModel::replaceSource(StringTable& strings, const QString& fileName, std::vector<FileWarning> warnings)
{
    // The rows beyond the end go with the old source and come with the new
    // one, each as one change the views follow.
    closeSource();
    auto fresh = std::make_shared<StringTable>();
    fresh->swap(strings);
    source_.strings_ = std::move(fresh);
    source_.fileName_ = fileName;
    source_.warnings_ = std::move(warnings);
    source_.open_ = true;
    followSourceLength();
    sourceColumnChanged();
}

void StringTableModel::closeSource()
{
    if (!source_.open_)
        return;
    source_.open_ = false;
    followSourceLength();
    source_.strings_ = std::make_shared<const StringTable>();
    source_.fileName_.clear();
    source_.warnings_.clear();
    sourceColumnChanged();
}

}  // namespace ghs
