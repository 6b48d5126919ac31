/*
 * Implements undo and redo for the edits made through the strings window. The functions at the end
 * wrap a command's saved "before" state in a step object whose revert and reapply drive the form's
 * model and then move the current row. Text and whole-table steps work by exchanging or rewriting
 * content, while insert, delete and move steps replay the row operation and keep a copy of the
 * number column for undo. Rows are table rows counted from 1, and the model calls that take an
 * index subtract one. The steps refer to the form without owning it, so it must outlive them.
 */
#include "ui/undo_steps.h"

#include "ui/string_table_model.h"
#include "ui/strings_form.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace ghs {

namespace {

// Makes `row`, kept within the table, the current row, selected and in view.
void ShowRow(TStringsForm& form, int row)
{
    // JumpTo counts strings from 0, so row 9 of a 5-string table becomes JumpTo(4) and row 0
    // becomes JumpTo(0). An empty table is skipped, since std::clamp is undefined when its upper
    // bound is below its lower one.
    const int strings = form.table().stringCount();
    if (strings > 0)
        form.JumpTo(std::clamp(row, 1, strings) - 1);
}

// Needed after restoreNumberColumn is called on the table directly, past the model, so that the
// view repaints the numbers. An empty model is skipped because its last row would be -1.
void NumbersChanged(StringTableModel& model)
{
    if (model.rowCount() > 0)
        emit model.dataChanged(model.index(0, StringTableModel::kNumberColumn),
                               model.index(model.rowCount() - 1, StringTableModel::kNumberColumn),
                               {Qt::DisplayRole});
}

// Takes table rows, both ends included: rows 3 to 7 are reported as model rows 2 to 6.
void TextsChanged(StringTableModel& model, int firstRow, int lastRow)
{
    emit model.dataChanged(model.index(firstRow - 1, StringTableModel::kTextColumn),
                           model.index(lastRow - 1, StringTableModel::kTextColumn), {Qt::DisplayRole, Qt::EditRole});
}

// Swaps with an empty temporary, which takes the old storage with it when it dies; clear() on a
// std::string may keep its buffer.
template <typename T>
void Free(T& content)
{
    T().swap(content);
}

class FormStep : public TableStep {
protected:
    explicit FormStep(TStringsForm& form) : form_(form) {}
    StringTableModel& model() { return *form_.model(); }
    StringTable& table() { return form_.table(); }

    TStringsForm& form_;
};

class TextChange final : public FormStep {
public:
    TextChange(TStringsForm& form, int row, std::string before, std::string after)
        : FormStep(form), row_(row), before_(std::move(before)), after_(std::move(after))
    {
    }
    // Uses capacity, not size, because the allocated buffer is what the step really costs.
    size_t byteSize() const override { return sizeof(*this) + before_.capacity() + after_.capacity(); }

protected:
    void revert() override { write(before_); }
    void reapply() override { write(after_); }
    void freeContent() override
    {
        Free(before_);
        Free(after_);
    }

private:
    void write(const std::string& text)
    {
        model().setString(row_, text);
        ShowRow(form_, row_);
    }

    int row_;
    std::string before_;
    std::string after_;
};

class RowTextsChange final : public FormStep {
public:
    // `before` must hold at least one row, because the range ends are read by dereferencing the
    // result of minmax_element. The scan reads texts_, as `before` has already been moved from.
    RowTextsChange(TStringsForm& form, RowTexts before) : FormStep(form), texts_(std::move(before))
    {
        const auto [first, last] = std::minmax_element(texts_.rows().begin(), texts_.rows().end());
        firstRow_ = *first;
        lastRow_ = *last;
    }
    size_t byteSize() const override { return sizeof(*this) + texts_.byteSize(); }

protected:
    // The step holds the texts the table does not: swapping them undoes
    // and redoes alike.
    void revert() override { swapTexts(); }
    void reapply() override { swapTexts(); }
    void freeContent() override { Free(texts_); }

private:
    void swapTexts()
    {
        texts_.swapWithTable(table());
        // One signal spans the lowest to the highest changed row, so rows 4, 90 and 2000 give a
        // single report that also covers the unchanged rows between them.
        TextsChanged(model(), firstRow_, lastRow_);
        ShowRow(form_, firstRow_);
    }

    RowTexts texts_;
    int firstRow_ = 1;
    int lastRow_ = 1;
};

class InsertChange final : public FormStep {
public:
    InsertChange(TStringsForm& form, int row, StringTable::NumberColumn numbersBefore)
        : FormStep(form), row_(row), numbersBefore_(std::move(numbersBefore))
    {
    }
    size_t byteSize() const override { return sizeof(*this) + numbersBefore_.byteSize(); }

protected:
    void revert() override
    {
        const int rows[] = {row_};
        model().removeTableRows(rows);
        // The saved column dates from before the insertion, so the added row has to be gone before
        // it is put back.
        table().restoreNumberColumn(numbersBefore_);
        NumbersChanged(model());
        // Selects the row above the removed one; for row 1 this asks for row 0, which ShowRow
        // raises to 1.
        ShowRow(form_, row_ - 1);
    }
    void reapply() override
    {
        // Only the numbers from before the command are stored, so redo relies on refreshIndices
        // for the numbers that follow the insertion.
        model().insertRows(row_ - 1, 1);
        model().refreshIndices();
        ShowRow(form_, row_);
    }
    void freeContent() override { numbersBefore_ = {}; }

private:
    int row_;
    StringTable::NumberColumn numbersBefore_;
};

class DeleteChange final : public FormStep {
public:
    DeleteChange(TStringsForm& form, RowTexts removed, StringTable::NumberColumn numbersBefore)
        : FormStep(form), removed_(std::move(removed)), numbersBefore_(std::move(numbersBefore))
    {
    }
    size_t byteSize() const override { return sizeof(*this) + removed_.byteSize() + numbersBefore_.byteSize(); }

protected:
    void revert() override
    {
        {
            // Scattered rows go back in one pass over the table while the
            // grid shows an empty one: two swaps, instead of one insertion
            // report per block, each of which the grid answers by walking
            // every row.
            StringTable work;
            model().replaceTable(work);
            // Declared after `work`, so it runs before `work` is destroyed and hands the table
            // back even if a call below throws. The inner block ends before ShowRow, which needs
            // the filled table in the form.
            const auto putBack = qScopeGuard([&] { model().replaceTable(work); });
            // The removed rows carry their numbers from before the deletion. With rows 2 and 5 of
            // 6 deleted, they are again rows 2 and 5 once inserted, so the texts can be set by
            // those same numbers.
            work.insertRows(removed_.rows());
            for (size_t i = 0; i < removed_.size(); ++i)
                work.setText(removed_.row(i), removed_.text(i));
            work.restoreNumberColumn(numbersBefore_);
        }
        ShowRow(form_, removed_.row(0));
    }
    void reapply() override
    {
        model().removeTableRows(removed_.rows());
        model().refreshIndices();
        // The first removed row may now lie past the end: deleting rows 5 and 6 of 6 asks for row
        // 5 and shows row 4.
        ShowRow(form_, removed_.row(0));
    }
    void freeContent() override
    {
        Free(removed_);
        numbersBefore_ = {};
    }

private:
    RowTexts removed_;
    StringTable::NumberColumn numbersBefore_;
};

class MoveChange final : public FormStep {
public:
    MoveChange(TStringsForm& form, int from, int to, StringTable::NumberColumn numbersBefore)
        : FormStep(form), from_(from), to_(to), numbersBefore_(std::move(numbersBefore))
    {
    }
    size_t byteSize() const override { return sizeof(*this) + numbersBefore_.byteSize(); }

protected:
    void revert() override
    {
        // The same move with its ends exchanged: a row taken from 2 to 5 goes back from 5 to 2.
        // The saved numbers follow, since they belong to the old order.
        model().moveTableRow(to_, from_);
        table().restoreNumberColumn(numbersBefore_);
        NumbersChanged(model());
        ShowRow(form_, from_);
    }
    void reapply() override
    {
        model().moveTableRow(from_, to_);
        model().refreshIndices();
        ShowRow(form_, to_);
    }
    void freeContent() override { numbersBefore_ = {}; }

private:
    int from_;
    int to_;
    StringTable::NumberColumn numbersBefore_;
};

class WholeTableChange final : public FormStep {
public:
    WholeTableChange(TStringsForm& form, StringTable previous, QString previousFileName, int previousRow)
        : FormStep(form), fileName_(std::move(previousFileName)), row_(previousRow)
    {
        table_.swap(previous);
    }
    size_t byteSize() const override
    {
        // QString capacity counts QChar units, hence the multiplication to get bytes.
        return sizeof(*this) + table_.byteSize() + static_cast<size_t>(fileName_.capacity()) * sizeof(QChar);
    }

protected:
    // The step holds the table, file name and current row that the window
    // does not: swapping them undoes and redoes alike, without a copy.
    void revert() override { swapState(); }
    void reapply() override { swapState(); }
    void freeContent() override
    {
        StringTable().swap(table_);
        fileName_ = QString();
    }

private:
    void swapState()
    {
        // Both values are read before the table is exchanged, because the calls below change the
        // form's file name and current row. They become the state for the opposite direction.
        const QString fileName = form_.currentFileName();
        const int row = form_.currentRow();
        model().replaceTable(table_);
        form_.setCurrentFileName(fileName_);
        fileName_ = fileName;
        ShowRow(form_, row_);
        // Stored only after ShowRow has used the old value.
        row_ = row;
    }

    StringTable table_;
    QString fileName_;
    int row_;
};

}  // namespace

std::unique_ptr<TableStep> TextStep(TStringsForm& form, int row, std::string before, std::string after)
{
    return std::make_unique<TextChange>(form, row, std::move(before), std::move(after));
}

std::unique_ptr<TableStep> RowTextsStep(TStringsForm& form, RowTexts before)
{
    return std::make_unique<RowTextsChange>(form, std::move(before));
}

std::unique_ptr<TableStep> InsertStep(TStringsForm& form, int row, StringTable::NumberColumn numbersBefore)
{
    return std::make_unique<InsertChange>(form, row, std::move(numbersBefore));
}

std::unique_ptr<TableStep> DeleteStep(TStringsForm& form, RowTexts removed, StringTable::NumberColumn numbersBefore)
{
    return std::make_unique<DeleteChange>(form, std::move(removed), std::move(numbersBefore));
}

std::unique_ptr<TableStep> MoveStep(TStringsForm& form, int from, int to, StringTable::NumberColumn numbersBefore)
{
    return std::make_unique<MoveChange>(form, from, to, std::move(numbersBefore));
}

// `previous` is taken by value, so a caller has to move its table in to avoid a copy.
std::unique_ptr<TableStep> WholeTableStep(TStringsForm& form, StringTable previous, QString previousFileName,
                                          int previousRow)
{
    return std::make_unique<WholeTableChange>(form, std::move(previous), std::move(previousFileName), previousRow);
}

}  // namespace ghs
