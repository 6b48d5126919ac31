#pragma once

#include <QObject>
#include <QUndoCommand>

#include <cstddef>
#include <memory>

class QUndoStack;

namespace ghs {

// One step of the document's undo history. Like every QUndoCommand it does
// its work in redo(), which QUndoStack::push calls, and takes it back in
// undo(). A step knows the bytes it keeps, so the history can be bounded by
// memory, and can give them up when the history outgrows its limit.
class HistoryStep : public QUndoCommand {
public:
    void undo() final;
    void redo() final;

    // The bytes this step keeps alive.
    virtual size_t byteSize() const = 0;
    // Frees what the step keeps; the step is then never undone or redone
    // again.
    void release();

protected:
    HistoryStep() = default;
    virtual void apply() = 0;
    virtual void revert() = 0;
    virtual void freeContent() = 0;

private:
    bool released_ = false;
};

// The undo history of a document, on a QUndoStack that also keeps the clean
// state (the table as last loaded or saved). It is bounded by memory, not
// by a number of steps: when the steps together keep more bytes than the
// limit, the oldest ones are released and undo stops above them; the
// newest step is always kept, however large.
class TableHistory : public QObject {
    Q_OBJECT
public:
    static constexpr size_t kDefaultMemoryLimit = size_t{1} << 30;

    explicit TableHistory(QObject* parent = nullptr);

    // Does the step (QUndoStack::push runs its redo()) and keeps it; drops
    // the redo branch. A step that throws is dropped with nothing recorded.
    void push(std::unique_ptr<HistoryStep> step);

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void clear();

    // The table as it is now is the one in its file.
    void setClean();
    bool isClean() const;

    // The steps kept, released ones included.
    int stepCount() const;
    // Bytes kept by every step that can still be undone or redone.
    size_t byteSize() const;
    size_t memoryLimit() const { return memoryLimit_; }
    void setMemoryLimit(size_t bytes);

signals:
    // Whether undo or redo is possible may have changed.
    void changed();
    void cleanChanged(bool clean);

private:
    // The stack is private and push() takes only a HistoryStep, so every
    // command on it is one: stepAt() relies on that.
    HistoryStep* stepAt(int index) const;
    void releaseOldestBeyondLimit();
    template <typename Move>
    void step(Move move);

    QUndoStack* stack_;
    size_t memoryLimit_ = kDefaultMemoryLimit;
    // Steps below this index are released.
    int floor_ = 0;
};

}  // namespace ghs
