#include "ui/grid/string_grid.h"

#include "ui/document/grid_limits.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/title_header.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace ghs {

namespace {

constexpr int kBorderGrip = 2;       // pixels either side of a row border that size the row
constexpr int kMinimumRowHeight = 4;

// Paints the number cells as header sections, so the number column reads as
// the grid's row header.
class NumberCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionHeader header;
        header.rect = option.rect;
        header.palette = option.palette;
        header.fontMetrics = option.fontMetrics;
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        header.orientation = Qt::Vertical;
        header.position = QStyleOptionHeader::Middle;
        header.textAlignment = Qt::AlignCenter;
        header.text = index.data(Qt::DisplayRole).toString();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        painter->save();
        painter->setFont(option.font);
        style->drawControl(QStyle::CE_Header, &header, painter, widget);
        painter->restore();
    }
};

}  // namespace

StringGridView::StringGridView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click shows the whole string, so it does not open the editor.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setItemDelegateForColumn(StringTableModel::kNumberColumn, new NumberCellDelegate(this));

    // Rows keep one default height; only rows the user sizes get their own.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setMinimumSectionSize(kMinimumRowHeight);

    setHorizontalHeader(new TitleHeaderView(this));
    QHeaderView* titles = horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(true);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);
    titles->setDefaultAlignment(Qt::AlignCenter);

    viewport()->setMouseTracking(true);
}

int StringGridView::currentModelRow() const
{
    const QModelIndex current = tableIndex(currentIndex());
    return current.isValid() ? current.row() : -1;
}

QModelIndex StringGridView::tableIndex(const QModelIndex& viewIndex) const
{
    QModelIndex index = viewIndex;
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        index = proxy->mapToSource(index);
    return index;
}

QModelIndex StringGridView::viewIndex(const QModelIndex& tableIndex) const
{
    // The proxies from the view's model down to the table's, mapped back up.
    std::vector<const QAbstractProxyModel*> chain;
    for (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model()); proxy;
         proxy = qobject_cast<const QAbstractProxyModel*>(proxy->sourceModel()))
        chain.push_back(proxy);
    QModelIndex index = tableIndex;
    for (auto proxy = chain.rbegin(); proxy != chain.rend() && index.isValid(); ++proxy)
        index = (*proxy)->mapFromSource(index);
    return index.model() == model() ? index : QModelIndex();
}

bool StringGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing) {
        editingIndex_ = index;
        editingTableIndex_ = tableIndex(index);
    }
    return editing;
}

bool StringGridView::isReleasedEditor(const QWidget* editor) const
{
    // The view hides an editor when it lets go of it (its row left the
    // view); the delegate may still report on it after that.
    return !editingIndex_.isValid() && editor && !editor->isVisible();
}

void StringGridView::commitData(QWidget* editor)
{
    if (!isReleasedEditor(editor))
        QTableView::commitData(editor);
}

void StringGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!editingTableIndex_.isValid() && isReleasedEditor(editor))
        return;
    // Taken before the base class runs: with Tab it opens the next editor.
    // The table's cell is kept, since the edit may take the row out of a
    // filtered view.
    const QPersistentModelIndex edited = editingTableIndex_;
    // The edit took the row out of the filtered view: the view has already
    // let go of the editor. The grid keeps the keyboard, on the row that
    // took the edited one's place.
    const bool rowLeftView = edited.isValid() && !editingIndex_.isValid();
    editingIndex_ = QPersistentModelIndex();
    editingTableIndex_ = QPersistentModelIndex();
    if (rowLeftView) {
        setState(NoState);
        setFocus(Qt::OtherFocusReason);
        if (!currentIndex().isValid() && model()->rowCount() > 0)
            setCurrentIndex(model()->index(model()->rowCount() - 1, StringTableModel::kTextColumn));
    } else {
        QTableView::closeEditor(editor, hint);
    }
    // Escape leaves the cell as it was, so there is nothing to finish.
    if (edited.isValid() && hint != QAbstractItemDelegate::RevertModelCache)
        emit editingDone(edited);
}

void StringGridView::finishEditing()
{
    if (state() != EditingState || !editingIndex_.isValid())
        return;
    if (QWidget* editor = indexWidget(editingIndex_)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex StringGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (!model() || model()->rowCount() == 0)
        return {};
    const QModelIndex current = currentIndex();
    // Tab walks the strings: the number column is never a stop.
    if (cursorAction == MoveNext || cursorAction == MovePrevious) {
        const int step = cursorAction == MoveNext ? 1 : -1;
        const int row = current.isValid() ? current.row() + step : 0;
        if (row < 0 || row >= model()->rowCount())
            return current;
        return model()->index(row, StringTableModel::kTextColumn);
    }
    QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    // The number column is never a stop either: the cursor stays in the
    // column it was in.
    if (next.isValid() && next.column() == StringTableModel::kNumberColumn) {
        const bool inStrings = current.isValid() && current.column() != StringTableModel::kNumberColumn;
        next = next.sibling(next.row(), inStrings ? current.column() : StringTableModel::kTextColumn);
    }
    return next;
}

QItemSelectionModel::SelectionFlags StringGridView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    constexpr QItemSelectionModel::SelectionFlags kRowAlone =
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // A move by the program (JumpTo, Find, Go to) shows the row it reached
    // alone and starts a new selection there.
    if (!event)
        return kRowAlone;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
            // Qt's item views move only the cursor with Ctrl; here the
            // selection goes along, and Shift extends it from its start.
            if (key->modifiers() & Qt::ShiftModifier)
                return QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows;
            return kRowAlone;
        case Qt::Key_Backtab:
            return kRowAlone;
        default:
            break;
        }
    }
    // A click on no row (below the last one) leaves the selection alone,
    // where Qt's views would clear it and leave the current row unselected.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    // Ctrl adds rows but never takes one away: the row it makes current
    // stays selected.
    if (command.testFlag(QItemSelectionModel::Toggle)) {
        command &= ~QItemSelectionModel::SelectionFlags(QItemSelectionModel::Toggle);
        command |= QItemSelectionModel::Select;
    }
    return command;
}

bool StringGridView::isInNumberColumn(const QPoint& pos) const
{
    return model() && columnAt(pos.x()) == StringTableModel::kNumberColumn;
}

int StringGridView::rowBorderAt(int y) const
{
    const int candidates[] = {rowAt(y), rowAt(y - kBorderGrip - 1), rowAt(y + kBorderGrip + 1)};
    for (int row : candidates) {
        if (row < 0)
            continue;
        const int bottom = rowViewportPosition(row) + rowHeight(row);
        if (std::abs(y - bottom) <= kBorderGrip)
            return row;
    }
    return -1;
}

int StringGridView::dropRowAt(int y) const
{
    const int row = rowAt(std::clamp(y, 0, std::max(0, viewport()->height() - 1)));
    return row >= 0 ? row : model()->rowCount() - 1;
}

void StringGridView::selectRowFromNumber(int row, Qt::KeyboardModifiers modifiers)
{
    // A click on a number cell selects as a click on the row's text cell
    // does, through the view's own handling: Shift spans from where the
    // selection started, Ctrl adds the row, a plain click selects it alone
    // and starts a new range there.
    const QModelIndex target = model()->index(row, StringTableModel::kTextColumn);
    const QPoint at = visualRect(target).center();
    const QPointF global = viewport()->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QTableView::mousePressEvent(&press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QTableView::mouseReleaseEvent(&release);
}

void StringGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !isInNumberColumn(pos)) {
        QTableView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (const int border = rowBorderAt(pos.y()); border >= 0) {
        gesture_ = Gesture::SizingRow;
        gestureRow_ = border;
        sizingTop_ = rowViewportPosition(border);
        return;
    }
    const int row = rowAt(pos.y());
    if (row < 0)
        return;
    gesture_ = Gesture::PressedNumber;
    gestureRow_ = row;
    pressPos_ = pos;
}

void StringGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (gesture_) {
    case Gesture::SizingRow:
        setRowHeight(gestureRow_, std::clamp(pos.y() - sizingTop_, kMinimumRowHeight, kMaxRowHeight));
        return;
    case Gesture::PressedNumber:
        if ((pos - pressPos_).manhattanLength() < QApplication::startDragDistance())
            return;
        gesture_ = Gesture::MovingRow;
        viewport()->setCursor(Qt::ClosedHandCursor);
        [[fallthrough]];
    case Gesture::MovingRow: {
        if (pos.y() < 0)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (pos.y() >= viewport()->height())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int target = dropRowAt(pos.y());
        // The moved row ends up at the target's place: below it when moving
        // down, above it when moving up.
        dropIndicatorY_ = rowViewportPosition(target) + (target > gestureRow_ ? rowHeight(target) : 0);
        viewport()->update();
        return;
    }
    case Gesture::None:
        break;
    }
    if (event->buttons() == Qt::NoButton) {
        if (isInNumberColumn(pos) && rowBorderAt(pos.y()) >= 0)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
    }
    QTableView::mouseMoveEvent(event);
}

void StringGridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (gesture_) {
    case Gesture::PressedNumber:
        selectRowFromNumber(gestureRow_, event->modifiers());
        finishGesture();
        return;
    case Gesture::MovingRow: {
        const int from = gestureRow_;
        const int to = dropRowAt(pos.y());
        finishGesture();
        if (to >= 0 && to != from)
            emit rowMoveRequested(tableIndex(model()->index(from, StringTableModel::kTextColumn)).row(),
                                  tableIndex(model()->index(to, StringTableModel::kTextColumn)).row());
        return;
    }
    case Gesture::SizingRow:
        finishGesture();
        return;
    case Gesture::None:
        break;
    }
    QTableView::mouseReleaseEvent(event);
}

void StringGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && isInNumberColumn(pos)) {
        const QModelIndex index = indexAt(pos);
        if (index.isValid() && rowBorderAt(pos.y()) < 0)
            emit doubleClicked(index);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void StringGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (gesture_ != Gesture::MovingRow || dropIndicatorY_ < 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(0, dropIndicatorY_, viewport()->width(), dropIndicatorY_);
}

void StringGridView::finishGesture()
{
    gesture_ = Gesture::None;
    gestureRow_ = -1;
    dropIndicatorY_ = -1;
    viewport()->unsetCursor();
    viewport()->update();
}

}  // namespace ghs
