/*
 * Sits between the document's string table and the grid and decides which rows the grid gets. With
 * `filtering_` off, proxy and source rows have the same numbers and the source's signals are
 * forwarded; with it on, `rows_` lists the source rows shown, and an entry's position in it is its
 * proxy row. The handlers tied up in `connectSource()` keep that list in step with the source, and
 * the mapping functions search it, so it has to stay ascending. Wholesale changes run
 * `beginLayoutChange()`, `rebuild()` and `endLayoutChange()` in that order.
 */
#include "ui/grid/untranslated_filter.h"

#include "checks/translation_state.h"
#include "encoding/shown_text.h"
#include "ui/document/source_table.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/glyph_marks.h"
#include "ui/grid/translation_status.h"

#include <algorithm>

namespace ghs {

namespace {

// A change of more strings than this that brings rows into the filtered
// view or takes them out of it rebuilds the view's rows at once.
constexpr int kRowsFollowedOneByOne = 256;

// An empty role list in Qt's `dataChanged` means that any role may have changed, so it counts as a
// change of text.
bool ChangesText(const QList<int>& roles)
{
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}

}  // namespace

UntranslatedFilterModel::UntranslatedFilterModel(StringDocument& document, const TranslationStatus& status,
                                                 QObject* parent)
    : QAbstractProxyModel(parent), document_(document), status_(status)
{
    // Set before `connectSource()`, which takes the model to listen to from `sourceModel()`.
    QAbstractProxyModel::setSourceModel(document_.model());
    connectSource();
    connect(&status_, &TranslationStatus::marksChanged, this, &UntranslatedFilterModel::marksChanged);
    // A previous source changes which rows count as changed.
    connect(&document_, &StringDocument::previousSourceChanged, this, [this] {
        // Without the filter every row shows whatever the previous source says, so there is
        // nothing to rebuild.
        if (!filtering_)
            return;
        beginLayoutChange();
        rebuild();
        endLayoutChange();
    });
}

void UntranslatedFilterModel::connectSource()
{
    const QAbstractItemModel* source = sourceModel();
    // Unfiltered, the insertion is announced with the source's own numbers before it happens.
    // Filtered, the new strings can't be judged until they are there, so `sourceRowsInserted()`
    // does both begin and end.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int first, int last) {
        if (!filtering_)
            beginInsertRows(QModelIndex(), first, last);
    });
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { sourceRowsInserted(first, last); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { sourceRowsAboutToBeRemoved(first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { sourceRowsRemoved(first, last); });
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                // A move may reorder entries all over the list, so the filtered view treats it as
                // a layout change. It begins here, while `rows_` and the source still agree, so
                // that the persistent indexes are mapped by the old order.
                if (filtering_)
                    beginLayoutChange();
                else
                    beginMoveRows(QModelIndex(), first, last, QModelIndex(), destination);
            });
    connect(source, &QAbstractItemModel::rowsMoved, this, [this] {
        if (!filtering_) {
            endMoveRows();
            return;
        }
        rebuild();
        endLayoutChange();
    });
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &UntranslatedFilterModel::beginLayoutChange);
    // Serves both modes: unfiltered, `rebuild()` only leaves the list empty and the persistent
    // indexes still get carried over.
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] {
        rebuild();
        endLayoutChange();
    });
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        rebuild();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, &UntranslatedFilterModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

// ---------------------------------------------------------------- the rows shown

bool UntranslatedFilterModel::accepts(int sourceRow) const
{
    // Asked while the model's signals are still being delivered, so it
    // pairs the strings themselves, not the status that follows them; the
    // verdict is the checks' own. Under a code page nothing can write,
    // texts are compared by their bytes.
    static const ShownText bytes(kUtf8CodePage);
    const ShownText& shown = status_.shown() ? *status_.shown() : bytes;
    const SourceTable& source = document_.source();
    // The previous source is passed only while a source is open, as it is the open source's
    // strings that are compared with it.
    const RowToCheck row = PairedRow(shown, document_.table(), source.isOpen() ? &source.strings() : nullptr,
                                     source.isOpen() ? document_.previousSource() : nullptr, sourceRow);
    return IsUntranslatedOrChanged(shown, row);
}

void UntranslatedFilterModel::rebuild(bool fromVerdicts)
{
    // Swapping with a temporary gives the memory back, which `clear()` would not: switching the
    // filter off leaves no list the size of the table behind.
    std::vector<int>().swap(rows_);
    if (!filtering_)
        return;
    const int rows = sourceModel()->rowCount();
    // The verdicts are used only when they cover exactly the model's rows; otherwise the strings
    // are judged one by one below.
    if (fromVerdicts && status_.isCurrent() && status_.checkedRows() == rows) {
        // The status counts rows from 1, the model from 0, hence `row + 1`.
        for (int row = 0; row < rows; ++row)
            if (status_.isUntranslatedOrChanged(row + 1))
                rows_.push_back(row);
        return;
    }
    for (int row = 0; row < rows; ++row)
        if (accepts(row))
            rows_.push_back(row);
}

// Two binary searches give a half-open range of proxy rows. With `rows_` {2, 5, 9}, source rows 3
// to 9 give {1, 3}, while 6 to 8 give {2, 2}, an empty range, which callers test for before they
// signal.
std::pair<int, int> UntranslatedFilterModel::shownRange(int first, int last) const
{
    const auto begin = std::lower_bound(rows_.begin(), rows_.end(), first);
    const auto end = std::upper_bound(begin, rows_.end(), last);
    return {static_cast<int>(begin - rows_.begin()), static_cast<int>(end - rows_.begin())};
}

void UntranslatedFilterModel::setShowOnlyUntranslated(bool only)
{
    if (only == filtering_)
        return;
    beginLayoutChange();
    filtering_ = only;
    // Every change has reached the status by the time the user switches.
    rebuild(true);
    endLayoutChange();
}

// Must run before `rows_` changes, since `mapToSource()` reads the old list. The signal goes first
// so that views can still create persistent indexes, which the next line then collects. Keeping
// the source side as persistent indexes lets the source's own move update them.
void UntranslatedFilterModel::beginLayoutChange()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    layoutFrom_ = persistentIndexList();
    layoutSource_.clear();
    for (const QModelIndex& index : std::as_const(layoutFrom_))
        layoutSource_ << QPersistentModelIndex(mapToSource(index));
}

void UntranslatedFilterModel::endLayoutChange()
{
    QModelIndexList to;
    // A row that is no longer shown maps to an invalid index, which invalidates the view's
    // persistent index for it. One entry is added per source index, so both lists keep the same
    // length and order.
    for (const QPersistentModelIndex& source : std::as_const(layoutSource_))
        to << mapFromSource(source);
    changePersistentIndexList(layoutFrom_, to);
    layoutFrom_.clear();
    layoutSource_.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------- following the source

void UntranslatedFilterModel::sourceRowsInserted(int first, int last)
{
    if (!filtering_) {
        endInsertRows();
        return;
    }
    // The rows after the new ones move down; the new ones that count as
    // untranslated come in together, where they stand.
    const int count = last - first + 1;
    // With `rows_` {1, 4} and rows 3 to 4 inserted, the 4 becomes 6; if new row 3 is accepted, it
    // goes in at position 1 and gives {1, 3, 6}.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), first);
    for (auto row = at; row != rows_.end(); ++row)
        *row += count;
    std::vector<int> shown;
    for (int row = first; row <= last; ++row)
        if (accepts(row))
            shown.push_back(row);
    // Shifting the numbers alone needs no signal: the rows shown keep their positions and
    // contents.
    if (shown.empty())
        return;
    const int position = static_cast<int>(at - rows_.begin());
    beginInsertRows(QModelIndex(), position, position + static_cast<int>(shown.size()) - 1);
    rows_.insert(rows_.begin() + position, shown.begin(), shown.end());
    endInsertRows();
}

// Takes the shown rows out while the source still has them, so they can still be mapped during the
// removal signals. The entries behind them keep their old numbers until `sourceRowsRemoved()`.
void UntranslatedFilterModel::sourceRowsAboutToBeRemoved(int first, int last)
{
    if (!filtering_) {
        beginRemoveRows(QModelIndex(), first, last);
        return;
    }
    const auto [begin, end] = shownRange(first, last);
    if (begin == end)
        return;
    beginRemoveRows(QModelIndex(), begin, end - 1);
    rows_.erase(rows_.begin() + begin, rows_.begin() + end);
    endRemoveRows();
}

void UntranslatedFilterModel::sourceRowsRemoved(int first, int last)
{
    if (!filtering_) {
        endRemoveRows();
        return;
    }
    const int count = last - first + 1;
    // The removed rows are already out of the list, so only later ones need shifting: with rows 2
    // to 4 removed, {1, 3, 6} first became {1, 6} and now becomes {1, 3}.
    for (auto row = std::upper_bound(rows_.begin(), rows_.end(), last); row != rows_.end(); ++row)
        *row -= count;
}

void UntranslatedFilterModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                const QList<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const int first = topLeft.row();
    const int last = bottomRight.row();
    if (!filtering_) {
        emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
        return;
    }
    // The texts and the source decide what counts as translated; the
    // numbers and the colours do not.
    const bool decides = ChangesText(roles) && bottomRight.column() >= StringTableModel::kTextColumn;
    // When `followAcceptance()` returns false it has changed nothing yet, so the layout change
    // starts from an intact list.
    if (decides && !followAcceptance(first, last)) {
        beginLayoutChange();
        rebuild();
        endLayoutChange();
    }
    // Looked up only now, because the step above may have changed positions; rows that have just
    // left are not reported.
    const auto [begin, end] = shownRange(first, last);
    if (begin < end)
        emit dataChanged(index(begin, topLeft.column()), index(end - 1, bottomRight.column()), roles);
}

// Works in two passes: the first only collects the rows whose verdict differs from their presence
// in the list, and gives up at the 257th. Signals start only once the number is known to be small.
bool UntranslatedFilterModel::followAcceptance(int first, int last)
{
    std::vector<int> changed;
    for (int row = first; row <= last; ++row) {
        const bool shown = std::binary_search(rows_.begin(), rows_.end(), row);
        if (shown != accepts(row))
            changed.push_back(row);
        if (static_cast<int>(changed.size()) > kRowsFollowedOneByOne)
            return false;
    }
    for (int row : changed) {
        // Searched again for each row, since the insertions and removals before it shift
        // positions. A row found in the list leaves it; one not found goes in at the lower bound,
        // which keeps the order.
        const auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
        const int position = static_cast<int>(at - rows_.begin());
        if (at != rows_.end() && *at == row) {
            beginRemoveRows(QModelIndex(), position, position);
            rows_.erase(at);
            endRemoveRows();
        } else {
            beginInsertRows(QModelIndex(), position, position);
            rows_.insert(at, row);
            endInsertRows();
        }
    }
    return true;
}

void UntranslatedFilterModel::marksChanged()
{
    // With no rows there is no valid index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, StringTableModel::kTextColumn),
                         index(rowCount() - 1, StringTableModel::kTextColumn), GlyphMarkRoles());
}

// ---------------------------------------------------------------- the model

QModelIndex UntranslatedFilterModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex UntranslatedFilterModel::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex UntranslatedFilterModel::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

int UntranslatedFilterModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return filtering_ ? static_cast<int>(rows_.size()) : sourceModel()->rowCount();
}

int UntranslatedFilterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : sourceModel()->columnCount();
}

bool UntranslatedFilterModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex UntranslatedFilterModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    // While filtering, the proxy row is used directly as a position in `rows_`, so an index must
    // not outlive a change of the list.
    const int row = filtering_ ? rows_[static_cast<size_t>(proxyIndex.row())] : proxyIndex.row();
    return sourceModel()->index(row, proxyIndex.column());
}

QModelIndex UntranslatedFilterModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel())
        return {};
    if (!filtering_)
        return index(sourceIndex.row(), sourceIndex.column());
    // With `rows_` {2, 5, 9}, source row 5 maps to proxy row 1; for source row 6 the search stops
    // at 9, so the row is hidden and the result invalid.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), sourceIndex.row());
    if (at == rows_.end() || *at != sourceIndex.row())
        return {};
    return index(static_cast<int>(at - rows_.begin()), sourceIndex.column());
}

QVariant UntranslatedFilterModel::data(const QModelIndex& index, int role) const
{
    // The marks come from the status, not the source model, and are asked for by string number:
    // with `rows_` {2, 5, 9}, proxy row 1 is source row 5, so status row 6.
    if (index.isValid() && index.column() == StringTableModel::kTextColumn && IsGlyphMarkRole(role))
        return GlyphMark(status_, mapToSource(index).row() + 1, role);
    return QAbstractProxyModel::data(index, role);
}

}  // namespace ghs
