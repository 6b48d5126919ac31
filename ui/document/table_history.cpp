/*
 * Bounds an undo stack by the bytes its steps keep. A released step stays on the stack as an empty
 * place that does nothing, and floor_ marks where undo has to stop above such steps. Pushing a
 * step or setting the limit releases steps from floor_ upward. An exception during undo or redo
 * empties the history and leaves it not clean.
 */
#include "ui/document/table_history.h"

#include <QUndoStack>

namespace ghs {

// ---------------------------------------------------------------- steps

void HistoryStep::undo()
{
    if (!released_)
        revert();
}

void HistoryStep::redo()
{
    if (!released_)
        apply();
}

void HistoryStep::release()
{
    if (released_)
        return;
    freeContent();
    released_ = true;
}

// ---------------------------------------------------------------- history

TableHistory::TableHistory(QObject* parent) : QObject(parent), stack_(new QUndoStack(this))
{
    connect(stack_, &QUndoStack::indexChanged, this, &TableHistory::changed);
    connect(stack_, &QUndoStack::cleanChanged, this, &TableHistory::cleanChanged);
}

HistoryStep* TableHistory::stepAt(int index) const
{
    return static_cast<HistoryStep*>(const_cast<QUndoCommand*>(stack_->command(index)));
}

void TableHistory::push(std::unique_ptr<HistoryStep> step)
{
    // QUndoStack takes the step only once its redo() has returned; until
    // then the step is still ours to delete.
    stack_->push(step.get());
    // This is unique_ptr's release(), which only gives up ownership, not HistoryStep::release().
    // The stack may already have deleted the step by merging it into the one before.
    step.release();
    releaseOldestBeyondLimit();
    emit changed();
}

int TableHistory::stepCount() const
{
    return stack_->count();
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
    try {
        move();
    } catch (...) {
        // A step that failed half way leaves a table the other steps may
        // no longer fit, and that no file holds.
        clear();
        // Has to follow clear(), since an emptied stack counts as clean.
        stack_->resetClean();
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

void TableHistory::setClean()
{
    stack_->setClean();
}

bool TableHistory::isClean() const
{
    return stack_->isClean();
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
    // With a limit of 100 and done steps of 60, 50 and 30 bytes, the first is released and 80
    // remain. The step just below the index stays.
    while (bytes > memoryLimit_ && floor_ < stack_->index() - 1) {
        HistoryStep* oldest = stepAt(floor_);
        // Read before release(), which frees what is being counted.
        bytes -= oldest->byteSize();
        oldest->release();
        ++floor_;
    }
}

}  // namespace ghs
