#pragma once

#include <QPersistentModelIndex>
#include <QPoint>
#include <QTableView>

namespace ghs {

// The string grid: a table view whose column 0 (the string numbers) acts as
// the row header, as in the game tools' grids. Pressing a number cell and
// dragging it moves that row; dragging the border between two number cells
// sizes the row above it. Column 1 holds the strings, edited in place; Tab
// moves between strings. Row heights stay uniform unless the user sizes a
// row, so a million rows scroll without per-row work.
//
// Whole rows are selected, and the selection follows the current row on
// every path: a key with or without Ctrl selects the new current row alone,
// Shift with any key extends the selection from where it started, a click
// selects the row, Ctrl with a click adds a row to the selection. No path
// leaves the current row unselected, so what is highlighted is what Delete
// removes.
class StringGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kNumberColumnWidth = 64;

    explicit StringGridView(QWidget* parent = nullptr);

    // Model row of the current cell, or -1 when there is none.
    int currentModelRow() const;

    // The view may show the table's model through proxies (a filter). Every
    // conversion between the view's cells and the table's rows goes through
    // these two: the table model's index of a cell the view shows, and the
    // view's index of a table model's cell, invalid when the view does not
    // show it (a row filtered out).
    QModelIndex tableIndex(const QModelIndex& viewIndex) const;
    QModelIndex viewIndex(const QModelIndex& tableIndex) const;
    // Commits and closes the in-place editor, if one is open.
    void finishEditing();

signals:
    // The user dragged the row at `from` to `to` (table model rows).
    void rowMoveRequested(int from, int to);
    // An in-place edit of `edited` (the table model's cell, which a filter
    // may no longer show) has ended and was not cancelled.
    void editingDone(const QModelIndex& edited);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Gesture { None, PressedNumber, MovingRow, SizingRow };

    bool isInNumberColumn(const QPoint& pos) const;
    // Whether `editor` is one the view has already let go of.
    bool isReleasedEditor(const QWidget* editor) const;
    // The row whose bottom border lies within a few pixels of `y`, or -1.
    int rowBorderAt(int y) const;
    int dropRowAt(int y) const;
    void selectRowFromNumber(int row, Qt::KeyboardModifiers modifiers);
    void finishGesture();

    Gesture gesture_ = Gesture::None;
    int gestureRow_ = -1;
    QPoint pressPos_;
    int sizingTop_ = 0;
    int dropIndicatorY_ = -1;
    QPersistentModelIndex editingIndex_;
    QPersistentModelIndex editingTableIndex_;
};

}  // namespace ghs
