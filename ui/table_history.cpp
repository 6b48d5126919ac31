/*
 * Keeps the string table's undo steps on a QUndoStack and bounds them by bytes. A command changes
 * the table under an OwnChange, then record() pushes its step and releases the oldest ones over
 * the limit. Released steps stay on the stack below floor_, where canUndo() stops.
 */
#include "ui/table_history.h"

#include "ui/string_table_model.h"

#include <QUndoStack>

namespace ghs {

// ---------------------------------------------------------------- steps

void TableStep::undo()
{
    if (!released_)
        revert();
}

void TableStep::redo()
{
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    if (!released_)
        reapply();
}

void TableStep::release()
{
    if (released_)
        return;
    freeContent();
    released_ = true;
}

// ---------------------------------------------------------------- history

TableHistory::TableHistory(StringTableModel& model, QObject* parent) : QObject(parent), stack_(new QUndoStack(this))
{
    connect(stack_, &QUndoStack::indexChanged, this, &TableHistory::changed);
    connect(&model, &QAbstractItemModel::modelReset, this, &TableHistory::forgetIfForeign);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &TableHistory::forgetIfForeign);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &TableHistory::forgetIfForeign);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &TableHistory::forgetIfForeign);
}

TableStep* TableHistory::stepAt(int index) const
{
    return static_cast<TableStep*>(const_cast<QUndoCommand*>(stack_->command(index)));
}

void TableHistory::record(std::unique_ptr<TableStep> step)
{
    stack_->push(step.release());
    releaseOldestBeyondLimit();
    // The push signals before the release can raise floor_, which canUndo() reads, so listeners
    // are told again.
    emit changed();
}

bool TableHistory::canUndo() const
{
    return stack_->index() > floor_;
}

bool TableHistory::canRedo() const
{
    return stack_->canRedo();
}

template <typename Move>
void TableHistory::step(Move move)
{
    // A step may itself insert, remove or reset rows; without this mark forgetIfForeign() would
    // clear the stack in the middle of its own undo.
    const OwnChange own(*this);
    try {
        move();
    } catch (...) {
        // A step that failed half way leaves a table the other steps may
        // no longer fit.
        clear();
        throw;
    }
}

void TableHistory::undo()
{
    if (canUndo())
        step([this] { stack_->undo(); });
}

void TableHistory::redo()
{
    if (canRedo())
        step([this] { stack_->redo(); });
}

void TableHistory::clear()
{
    stack_->clear();
    floor_ = 0;
    emit changed();
}

size_t TableHistory::byteSize() const
{
    size_t bytes = 0;
    for (int i = floor_; i < stack_->count(); ++i)
        bytes += stepAt(i)->byteSize();
    return bytes;
}

void TableHistory::setMemoryLimit(size_t bytes)
{
    memoryLimit_ = bytes;
    releaseOldestBeyondLimit();
    emit changed();
}

void TableHistory::releaseOldestBeyondLimit()
{
    size_t bytes = byteSize();
    // With a limit of 1000 and three applied steps of 400, the total of 1200 releases the first,
    // floor_ becomes 1 and 800 fits. Steps waiting for redo count in the total but are not
    // released here.
    while (bytes > memoryLimit_ && floor_ < stack_->index() - 1) {
        TableStep* oldest = stepAt(floor_);
        // The size is read before release() frees what it measures.
        bytes -= oldest->byteSize();
        oldest->release();
        ++floor_;
    }
}

void TableHistory::forgetIfForeign()
{
    // ownChanges_ is a count, so an inner OwnChange that ends leaves the outer one in force.
    if (ownChanges_ == 0 && stack_->count() > 0)
        clear();
}

}  // namespace ghs
