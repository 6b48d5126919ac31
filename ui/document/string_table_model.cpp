/*
 * Feeds Qt's views from the core string table and carries out the writes that undo steps ask for.
 * Reads decode a cell on request, with model rows one lower than table rows because the titles
 * take table row 0. Edits arriving from Qt are checked, turned into table rows and passed to the
 * document, whose commands come back through the private write methods. Those change the table
 * between the signals Qt requires, then bring the rows beyond the end and the source column back
 * in step.
 */
#include "ui/document/string_table_model.h"

#include "table/find_replace.h"
#include "ui/document/source_table.h"
#include "ui/document/string_document.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace ghs {

// The document, table and source are held by reference, so they must outlive the model.
StringTableModel::StringTableModel(StringDocument& document, StringTable& table, SourceTable& source,
                                   QObject* parent)
    : QAbstractTableModel(parent),
      document_(document),
      table_(table),
      source_(source),
      textColumnTitle_(QString::fromUtf8(StringTable::kDefaultTextTitle)),
      sourceColumnTitle_(QStringLiteral("Source"))
{
}

// ---------------------------------------------------------------- reading

int StringTableModel::rowCount(const QModelIndex& parent) const
{
    // Counts the rows beyond the end that the views were told of, so the total changes only
    // together with a signal: 10 strings and 2 rows beyond give 12.
    return parent.isValid() ? 0 : table_.stringCount() + rowsBeyond();
}

int StringTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

bool StringTableModel::isStringIndex(const QModelIndex& index) const
{
    // The model check turns away indexes of a proxy or another model, whose row numbers would mean
    // something else here.
    return index.isValid() && index.model() == this && index.column() == kTextColumn;
}

// A number is one less than its table row: with 10 strings, the first row beyond the end is table
// row 11 and shows 10.
QString StringTableModel::numberText(int tableRow) const
{
    // Rows beyond the table's end are numbered on.
    if (tableRow >= table_.rowCount())
        return QString::number(tableRow - 1);
    return QString::fromStdString(table_.number(tableRow));
}

QString StringTableModel::stringText(int tableRow) const
{
    // Rows beyond the end have no cell to read. The empty text is also what setData compares an
    // edit there with.
    if (tableRow >= table_.rowCount())
        return QString();
    const std::string_view bytes = table_.text(tableRow);
    // The length goes along because a string_view need not end in a zero byte.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QVariant StringTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int tableRow = index.row() + 1;
    switch (role) {
    // The editor starts from exactly the text shown, which lets setData recognise an edit that
    // changed nothing.
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case kNumberColumn:
            return numberText(tableRow);
        case kSourceColumn:
            return sourceText(tableRow);
        default:
            return stringText(tableRow);
        }
    case Qt::TextAlignmentRole:
        return index.column() == kNumberColumn ? QVariant(Qt::AlignCenter)
                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (index.column() != kNumberColumn && textColour_.isValid())
            return textColour_;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags StringTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The number column behaves like a header: it is shown, never selected
    // or edited.
    if (index.column() == kNumberColumn)
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // The source is read-only: selected with its row, never edited.
    if (index.column() == kSourceColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // This covers rows beyond the table's end as well, so that an edit there can grow the table.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == kSourceColumn)
        return sourceColumnTitle_;
    // The first two sections match the table's columns, so their titles come from row 0. Only the
    // default text title gives way to the window's caption; any other is shown as stored.
    const std::string title = table_.cell(section, 0);
    if (section == kTextColumn && title == StringTable::kDefaultTextTitle)
        return textColumnTitle_;
    return QString::fromStdString(title);
}

// ---------------------------------------------------------------- Qt's editing entry points

bool StringTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isStringIndex(index) || document_.isBusy())
        return false;
    const int tableRow = index.row() + 1;
    const QString text = value.toString();
    // An edit that leaves the shown text as it was must not replace the
    // cell's bytes with their decoded form.
    if (text == stringText(tableRow))
        return true;
    // No signal is sent here: the command's write comes back through the private methods, which
    // emit dataChanged.
    document_.editString(tableRow, text.toStdString());
    return true;
}

bool StringTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // A row equal to the string count is allowed and appends. The limit is the table's length, not
    // the grid's, so nothing is inserted among the rows beyond the end.
    if (parent.isValid() || row < 0 || row > table_.stringCount() || count < 1 || document_.isBusy())
        return false;
    document_.insertStrings(row + 1, count);
    return true;
}

bool StringTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > table_.stringCount() || document_.isBusy())
        return false;
    // Builds the ascending table rows: model row 2 with a count of 3 gives 3, 4 and 5.
    std::vector<int> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows[static_cast<size_t>(i)] = row + 1 + i;
    document_.deleteStrings(std::move(rows));
    return true;
}

bool StringTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || document_.isBusy())
        return false;
    const int strings = table_.stringCount();
    if (sourceRow < 0 || sourceRow >= strings || destinationChild < 0 || destinationChild > strings)
        return false;
    // Qt names the row before which the moved row goes; the table names the
    // row it ends up at.
    const int finalRow = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
    // Model row 2 dropped before row 2 or row 3 stays at 2, so no undo step is made for it.
    if (finalRow == sourceRow)
        return false;
    // Model row 2 dropped before row 5 ends at model row 4, which is a move from table row 3 to 5.
    document_.moveString(sourceRow + 1, finalRow + 1);
    return true;
}

// ---------------------------------------------------------------- view settings

void StringTableModel::setTextColumnTitle(const QString& title)
{
    if (title == textColumnTitle_)
        return;
    textColumnTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, kTextColumn, kTextColumn);
}

void StringTableModel::setSourceColumnTitle(const QString& title)
{
    if (title == sourceColumnTitle_)
        return;
    sourceColumnTitle_ = title;
    emit headerDataChanged(Qt::Horizontal, kSourceColumn, kSourceColumn);
}

void StringTableModel::setTextColour(const QColor& colour)
{
    // The signal spans the text and source columns, the two that take this colour. An empty grid
    // has no valid index to report.
    textColour_ = colour;
    if (rowCount() > 0)
        emit dataChanged(index(0, kTextColumn), index(rowCount() - 1, kColumnCount - 1), {Qt::ForegroundRole});
}

// ---------------------------------------------------------------- the commands' writes

void StringTableModel::numbersChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, kNumberColumn), index(rowCount() - 1, kNumberColumn), {Qt::DisplayRole});
}

// The row must already be in the table; for a row beyond the end the command calls extendStrings
// first.
void StringTableModel::setString(int tableRow, std::string_view bytes)
{
    table_.setText(tableRow, bytes);
    const QModelIndex cell = index(tableRow - 1, kTextColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::swapTexts(RowTexts& texts)
{
    if (texts.empty())
        return;
    texts.swapWithTable(table_);
    // The view is told once for them all.
    const auto [first, last] = std::minmax_element(texts.rows().begin(), texts.rows().end());
    // One range from the lowest to the highest row is enough: rows 3, 9 and 20 are reported as 3
    // to 20, and those between are merely read again.
    emit dataChanged(index(*first - 1, kTextColumn), index(*last - 1, kTextColumn), {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::replaceAll(std::string_view find, std::string_view replacement, bool matchCase,
                                  RowTexts& before)
{
    // Only the strings that change are rewritten, and only their old texts
    // are kept: no copy of the table, however large.
    try {
        // Lives only inside the try block, so unwinding ends the recording before the handler
        // swaps the old texts back.
        const RecordTextChanges recording(table_, before);
        ReplaceAll(table_, find, replacement, matchCase);
    } catch (...) {
        // Out of memory half way: the strings already replaced go back.
        before.swapWithTable(table_);
        // No signal has gone out and the old texts are back, so the views have nothing to update.
        throw;
    }
    if (before.empty())
        return;
    // The rows come in ascending order.
    emit dataChanged(index(before.rows().front() - 1, kTextColumn), index(before.rows().back() - 1, kTextColumn),
                     {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::insertStrings(int tableRow, int count)
{
    // Table row 5 with a count of 3 is announced as model rows 4 to 6. beyondShown_ stays
    // untouched until the insertion ends, so the row count grows by exactly the number announced.
    beginInsertRows(QModelIndex(), tableRow - 1, tableRow + count - 2);
    for (int i = 0; i < count; ++i)
        table_.insertRow(tableRow + i);
    endInsertRows();
    // The model tester takes any change of other rows inside an insertion
    // for a fault; the renumbering is reported right after it.
    followSourceLength();
    numbersChanged();
    // The source does not shift with the insertion, so every string from here on faces another
    // source string.
    sourceColumnChanged(tableRow);
}

void StringTableModel::removeStrings(std::span<const int> ascendingRows)
{
    if (ascendingRows.empty())
        return;
    const int first = ascendingRows.front();
    const int last = ascendingRows.back();
    // Ascending, distinct rows form one block exactly when their span equals their count: 4, 5, 6
    // span 3 rows, while 4, 6, 7 span 4.
    if (last - first + 1 == static_cast<int>(ascendingRows.size())) {
        beginRemoveRows(QModelIndex(), first - 1, last - 1);
        table_.deleteRows(ascendingRows);
        endRemoveRows();
        // The shorter table may leave more source strings uncovered. Numbers are left to the
        // calling step, which refreshes or restores them.
        followSourceLength();
        sourceColumnChanged(first);
        return;
    }
    // Scattered rows: one reset costs far less than a removal signal per
    // block, each of which the view answers by walking every row.
    beginResetModel();
    // Inside a reset the count beyond the end is set directly; followSourceLength would send row
    // signals, which do not belong there.
    table_.deleteRows(ascendingRows);
    beyondShown_ = source_.rowsBeyond(table_.stringCount());
    emit scatteredRowsRemoved(std::vector<int>(ascendingRows.begin(), ascendingRows.end()));
    endResetModel();
}

void StringTableModel::putBackStrings(const RowTexts& removed, const StringTable::NumberColumn& numbers)
{
    // Scattered rows go back in one pass over the table and one reset, for
    // the reason removeStrings gives.
    beginResetModel();
    // Ends the reset on an exception too, as the views would otherwise wait for an end that never
    // comes. The rows beyond are counted from whatever length the table then has.
    const auto endReset = qScopeGuard([this] {
        beyondShown_ = source_.rowsBeyond(table_.stringCount());
        endResetModel();
    });
    // The empty rows go in first, then their texts. The number column comes last because it was
    // kept from the full table.
    table_.insertRows(removed.rows());
    for (size_t i = 0; i < removed.size(); ++i)
        table_.setText(removed.row(i), removed.text(i));
    table_.restoreNumberColumn(numbers);
    emit scatteredRowsPutBack(std::vector<int>(removed.rows().begin(), removed.rows().end()));
}

void StringTableModel::moveString(int from, int to)
{
    if (from == to)
        return;
    // Qt counts the target before the row is taken out: a move from 3 to 6 goes before model row
    // 6, one from 6 to 3 before model row 2.
    const int destinationChild = to > from ? to : to - 1;
    // Qt refuses a move it finds invalid; the table must then stay as it is, since no end signal
    // may follow.
    if (!beginMoveRows(QModelIndex(), from - 1, from - 1, QModelIndex(), destinationChild))
        return;
    table_.moveRow(from, to);
    endMoveRows();
    // The rows between the two places now have other numbers.
    const int first = std::min(from, to);
    // Only source cells within this span face other strings. The calling step sees to the numbers.
    const int last = std::max(from, to);
    if (source_.isOpen())
        emit dataChanged(index(first - 1, kSourceColumn), index(last - 1, kSourceColumn),
                         {Qt::DisplayRole, Qt::EditRole});
}

void StringTableModel::refreshIndices()
{
    table_.RefreshIndices();
    numbersChanged();
}

void StringTableModel::restoreNumbers(const StringTable::NumberColumn& numbers)
{
    // Numbers are stored text, so undo puts the kept column back instead of numbering the rows
    // afresh.
    table_.restoreNumberColumn(numbers);
    numbersChanged();
}

void StringTableModel::swapTable(StringTable& other)
{
    // The tables may differ in length and in any cell, so only a reset describes the change. The
    // open source stays, and its rows beyond the end are counted again before the views read.
    beginResetModel();
    table_.swap(other);
    beyondShown_ = source_.rowsBeyond(table_.stringCount());
    endResetModel();
}

}  // namespace ghs
