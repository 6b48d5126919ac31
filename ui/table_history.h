#pragma once

#include <QObject>
#include <QUndoCommand>

#include <cstddef>
#include <memory>

class QUndoStack;

namespace ghs {

class StringTableModel;

// One step of the undo history: the change one user command made to the
// string table. A step is recorded after its command has run, so the redo
// that comes with pushing it does nothing; later redos and undos apply it.
class TableStep : public QUndoCommand {
public:
    void undo() final;
    void redo() final;

    // The bytes this step keeps alive.
    virtual size_t byteSize() const = 0;
    // Frees what the step keeps, when the history outgrows its memory; the
    // step is then never undone or redone again.
    void release();

protected:
    TableStep() = default;
    virtual void revert() = 0;
    virtual void reapply() = 0;
    virtual void freeContent() = 0;

private:
    bool pushed_ = false;
    bool released_ = false;
};

// The undo history of the window's table, on a QUndoStack. It is bounded by
// memory, not by a number of steps: when the steps together keep more bytes
// than the limit, the oldest ones are released, and undo stops above them;
// the newest step is always kept, however large.
//
// The steps assume the table changes only through recorded commands. A
// change of the table's shape made past the history (a model reset or a row
// inserted, removed or moved outside an OwnChange) clears it, so no step is
// ever applied to a table it does not fit.
class TableHistory : public QObject {
    Q_OBJECT
public:
    static constexpr size_t kDefaultMemoryLimit = size_t{1} << 30;

    TableHistory(StringTableModel& model, QObject* parent = nullptr);

    // Marks the table changes made while it lives as a recorded command's
    // or an undo's own.
    class OwnChange {
    public:
        explicit OwnChange(TableHistory& history) : history_(history) { ++history_.ownChanges_; }
        ~OwnChange() { --history_.ownChanges_; }
        OwnChange(const OwnChange&) = delete;
        OwnChange& operator=(const OwnChange&) = delete;

    private:
        TableHistory& history_;
    };

    // Adds a step for a command that has just run; drops the redo branch.
    void record(std::unique_ptr<TableStep> step);

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void clear();

    QUndoStack& stack() const { return *stack_; }
    // Bytes kept by every step that can still be undone or redone.
    size_t byteSize() const;
    size_t memoryLimit() const { return memoryLimit_; }
    void setMemoryLimit(size_t bytes);

signals:
    // Whether undo or redo is possible may have changed.
    void changed();

private:
    TableStep* stepAt(int index) const;
    void releaseOldestBeyondLimit();
    void forgetIfForeign();
    template <typename Move>
    void step(Move move);

    QUndoStack* stack_;
    size_t memoryLimit_ = kDefaultMemoryLimit;
    // Steps below this index are released.
    int floor_ = 0;
    int ownChanges_ = 0;
};

}  // namespace ghs
