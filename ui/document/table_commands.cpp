/*
 * Implements the document's undo steps, one class for each kind of change, built by the factory
 * functions at the end. A step keeps what its undo needs, gathered when it is built or when it
 * first runs; apply then writes through the model and revert puts the earlier state back. Steps
 * that change the rows keep the number column from before, because growing or renumbering the
 * table overwrites it. Several steps leave the current row alone on their first run and move it to
 * the change on undo and redo.
 */
#include "ui/document/table_commands.h"

#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"

#include <algorithm>
#include <utility>

namespace ghs {

// What every command shares: the document, the model's writing methods
// (which the model opens to commands alone) and the row requests.
class TableCommand : public HistoryStep {
protected:
    explicit TableCommand(StringDocument& document) : document_(document) {}

    const StringTable& table() const { return document_.table(); }
    StringDocument& document() { return document_; }
    // Asks the view to make `row`, kept within the table, the current row.
    void showRow(int row) { emit document_.currentRowRequested(row); }

    // The model's write methods are private and open to this class as a friend. Friendship is not
    // inherited, so the derived steps reach them through these forwarders.
    void setString(int row, std::string_view text) { model().setString(row, text); }
    void swapTexts(RowTexts& texts) { model().swapTexts(texts); }
    void replaceAll(std::string_view find, std::string_view replacement, bool matchCase, RowTexts& before)
    {
        model().replaceAll(find, replacement, matchCase, before);
    }
    void insertStrings(int row, int count) { model().insertStrings(row, count); }
    void removeStrings(std::span<const int> rows) { model().removeStrings(rows); }
    void putBackStrings(const RowTexts& removed, const StringTable::NumberColumn& numbers)
    {
        model().putBackStrings(removed, numbers);
    }
    void extendStrings(int count) { model().extendStrings(count); }
    void retractStrings(int count) { model().retractStrings(count); }
    void moveString(int from, int to) { model().moveString(from, to); }
    void refreshIndices() { model().refreshIndices(); }
    void restoreNumbers(const StringTable::NumberColumn& numbers) { model().restoreNumbers(numbers); }
    void swapTable(StringTable& other) { model().swapTable(other); }

private:
    StringTableModel& model() { return *document_.model(); }

    StringDocument& document_;
};

namespace {

// Swapping with a fresh object gives the memory back at once, whereas clear() may keep a string's
// capacity.
template <typename T>
void Free(T& content)
{
    T().swap(content);
}

// Holds one string's text before and after a change. An edit beyond the table's end also grows the
// table, and its undo shrinks it again.
class TextRewrite final : public TableCommand {
public:
    // The old text is read while the step is built, so it must be built before the table changes.
    // The base comes first in construction, which makes table() usable here.
    TextRewrite(StringDocument& document, int row, std::string after, TextChange kind)
        : TableCommand(document), row_(row), before_(table().text(row)), after_(std::move(after)), kind_(kind)
    {
    }
    // An edit of a row beyond the table's end, which grows the table to it.
    TextRewrite(StringDocument& document, int row, std::string after)
        : TableCommand(document),
          row_(row),
          after_(std::move(after)),
          kind_(TextChange::InPlaceEdit),
          extend_(row - table().stringCount()),
          numbersBefore_(table().numberColumn())
    {
    }
    size_t byteSize() const override
    {
        // Capacity counts rather than size, since that is the memory actually held.
        return sizeof(*this) + before_.capacity() + after_.capacity() + numbersBefore_.byteSize();
    }

    // An in-place edit and its ligature split are one step; a Replace
    // stands alone.
    int id() const override { return kind_ == TextChange::Replace ? -1 : kEditId; }
    bool mergeWith(const QUndoCommand* other) override
    {
        // Qt's undo stack offers only commands with an equal id, and among these steps only this
        // class returns kEditId, so the cast holds.
        const auto* split = static_cast<const TextRewrite*>(other);
        // Only a ligature split of the same row joins the edit, and only once. Two plain edits of
        // one row stay two undo steps.
        if (kind_ != TextChange::InPlaceEdit || split->kind_ != TextChange::LigatureSplit || split->row_ != row_ ||
            !awaitingSplit_)
            return false;
        // The split has already written its text when Qt asks for the merge, so nothing is written
        // here. An edit from A to B and a split from B to C become one step from A to C.
        after_ = split->after_;
        // If the split leads back to the first text, the merged step would change nothing, and
        // marking it obsolete makes Qt drop it.
        awaitingSplit_ = false;
        // A step that grew the table is never empty.
        setObsolete(after_ == before_ && extend_ == 0);
        return true;
    }

protected:
    void apply() override
    {
        // The row has to exist before its text can be written.
        if (extend_ > 0)
            extendStrings(extend_);
        write(after_);
    }
    void revert() override
    {
        if (extend_ == 0) {
            write(before_);
            return;
        }
        // Shrinking the table takes the typed text with it, so there is no old text to write. The
        // growth renumbered every row, hence the kept numbers.
        retractStrings(extend_);
        restoreNumbers(numbersBefore_);
        showRow(row_);
    }
    void freeContent() override
    {
        Free(before_);
        Free(after_);
        numbersBefore_ = {};
    }

private:
    static constexpr int kEditId = 1;

    void write(const std::string& text)
    {
        setString(row_, text);
        // The first write happens while the grid closes its editor, and
        // with Tab opens the next one: the current row stays.
        if (!firstApply_)
            showRow(row_);
        firstApply_ = false;
    }

    int row_;
    std::string before_;
    std::string after_;
    TextChange kind_;
    // How many strings the table grows by: an edit of row 13 in a table of 10 strings gives 3.
    // Zero for a row that exists.
    int extend_ = 0;
    // Filled only by a step that grows the table; other edits leave the numbers alone.
    StringTable::NumberColumn numbersBefore_;
    bool awaitingSplit_ = true;
    // Cleared by the first write, after which undo and redo do move the current row to the string.
    bool firstApply_ = true;
};

// Writes texts into many rows as one step, after growing the table when some of the rows lie
// beyond its end.
class CopiedTexts final : public TableCommand {
public:
    // The texts must not be empty, as the first row is read here. It is read from the member,
    // which is declared earlier and so already filled, not from the parameter that was moved away.
    CopiedTexts(StringDocument& document, RowTexts texts, int extend)
        : TableCommand(document),
          texts_(std::move(texts)),
          extend_(extend),
          numbersBefore_(table().numberColumn()),
          firstRow_(texts_.rows().front())
    {
    }
    size_t byteSize() const override { return sizeof(*this) + texts_.byteSize() + numbersBefore_.byteSize(); }

protected:
    // The step holds the texts the table does not: swapping them does and
    // undoes alike.
    void apply() override
    {
        // Every text needs a row to be swapped with, so the growth comes first.
        if (extend_ > 0)
            extendStrings(extend_);
        swapTexts(texts_);
        if (!firstApply_)
            showRow(firstRow_);
        firstApply_ = false;
    }
    void revert() override
    {
        // Runs in the reverse order of apply: the copied texts return to the step while their rows
        // still exist. Shrinking first would lose those that redo needs.
        swapTexts(texts_);
        if (extend_ > 0) {
            retractStrings(extend_);
            restoreNumbers(numbersBefore_);
        }
        showRow(firstRow_);
    }
    void freeContent() override
    {
        Free(texts_);
        numbersBefore_ = {};
    }

private:
    RowTexts texts_;
    int extend_;
    StringTable::NumberColumn numbersBefore_;
    int firstRow_;
    bool firstApply_ = true;
};

// Searches only on the first run. Later runs swap the recorded texts, so redo gives the same
// result without another search.
class ReplaceAllRewrite final : public TableCommand {
public:
    ReplaceAllRewrite(StringDocument& document, std::string find, std::string replacement, bool matchCase)
        : TableCommand(document), find_(std::move(find)), replacement_(std::move(replacement)), matchCase_(matchCase)
    {
    }
    size_t byteSize() const override
    {
        return sizeof(*this) + find_.capacity() + replacement_.capacity() + texts_.byteSize();
    }

protected:
    void apply() override
    {
        if (!firstApply_) {
            swapTexts(texts_);
            showRow(firstRow_);
            return;
        }
        firstApply_ = false;
        replaceAll(find_, replacement_, matchCase_, texts_);
        // A search that changed nothing makes the step obsolete, and Qt then leaves no empty step
        // on the undo stack.
        setObsolete(texts_.empty());
        if (texts_.empty())
            return;
        texts_.shrinkToFit();
        firstRow_ = texts_.rows().front();
        // The search terms are not used after the first run, so their memory need not wait for the
        // step to go.
        Free(find_);
        Free(replacement_);
    }
    // The step holds the texts the table does not: swapping them undoes
    // and redoes alike.
    void revert() override
    {
        swapTexts(texts_);
        showRow(firstRow_);
    }
    void freeContent() override { Free(texts_); }

private:
    std::string find_;
    std::string replacement_;
    bool matchCase_;
    RowTexts texts_;
    int firstRow_ = 1;
    bool firstApply_ = true;
};

// Inserts empty strings; there are no texts to keep, only the numbers that the growth overwrites.
class Insertion final : public TableCommand {
public:
    Insertion(StringDocument& document, int row, int count)
        : TableCommand(document), row_(row), count_(count), numbersBefore_(table().numberColumn())
    {
    }
    size_t byteSize() const override { return sizeof(*this) + numbersBefore_.byteSize(); }

protected:
    void apply() override
    {
        insertStrings(row_, count_);
        if (!firstApply_)
            showRow(row_);
        firstApply_ = false;
    }
    void revert() override
    {
        // Row 5 with a count of 3 gives 5, 6 and 7. One unbroken block lets removeStrings send a
        // plain removal instead of a reset.
        std::vector<int> rows(static_cast<size_t>(count_));
        for (int i = 0; i < count_; ++i)
            rows[static_cast<size_t>(i)] = row_ + i;
        removeStrings(rows);
        // removeStrings leaves the numbers to its caller, so the column from before the insertion
        // goes back here.
        restoreNumbers(numbersBefore_);
        showRow(row_ - 1);
    }
    void freeContent() override { numbersBefore_ = {}; }

private:
    int row_;
    int count_;
    StringTable::NumberColumn numbersBefore_;
    bool firstApply_ = true;
};

class Deletion final : public TableCommand {
public:
    // The rows must be ascending, distinct and at least one: they go to removeStrings in this
    // order, and row(0) is taken as the place to show. Their texts are copied now, while the table
    // still has them.
    Deletion(StringDocument& document, const std::vector<int>& rows)
        : TableCommand(document), numbersBefore_(table().numberColumn()), rowAfter_(document.currentRow())
    {
        for (int row : rows)
            removed_.add(row, table().text(row));
        removed_.shrinkToFit();
    }
    size_t byteSize() const override
    {
        return sizeof(*this) + removed_.byteSize() + numbersBefore_.byteSize();
    }

protected:
    // The first time the current row keeps its index, whatever string has
    // moved into it; later the first deleted row's place is shown.
    void apply() override
    {
        removeStrings(removed_.rows());
        // Numbers the remaining strings afresh, which is why undo needs the kept column.
        refreshIndices();
        showRow(rowAfter_);
        rowAfter_ = removed_.row(0);
    }
    void revert() override
    {
        // Puts texts and numbers back within one reset, so no separate restoreNumbers follows.
        putBackStrings(removed_, numbersBefore_);
        showRow(removed_.row(0));
    }
    void freeContent() override
    {
        Free(removed_);
        numbersBefore_ = {};
    }

private:
    RowTexts removed_;
    StringTable::NumberColumn numbersBefore_;
    int rowAfter_;
};

// Moves one string. Undo is the opposite move, with the old numbers put back.
class Move final : public TableCommand {
public:
    Move(StringDocument& document, int from, int to)
        : TableCommand(document), from_(from), to_(to), numbersBefore_(table().numberColumn())
    {
    }
    size_t byteSize() const override { return sizeof(*this) + numbersBefore_.byteSize(); }

protected:
    void apply() override
    {
        // The grid's current row goes along with the moved string the first
        // time.
        moveString(from_, to_);
        // Moving a row and numbering are separate writes in the model, so each direction needs its
        // own second call: a refresh here, the kept column in revert.
        refreshIndices();
        if (!firstApply_)
            showRow(to_);
        firstApply_ = false;
    }
    void revert() override
    {
        moveString(to_, from_);
        restoreNumbers(numbersBefore_);
        showRow(from_);
    }
    void freeContent() override { numbersBefore_ = {}; }

private:
    int from_;
    int to_;
    StringTable::NumberColumn numbersBefore_;
    bool firstApply_ = true;
};

// Exchanges the whole table along with its file name and current row. Both tables exist while the
// step lives, but neither is copied.
class WholeTable final : public TableCommand {
public:
    WholeTable(StringDocument& document, StringTable fresh, QString fileName, int rowAfter)
        : TableCommand(document), table_(std::move(fresh)), fileName_(std::move(fileName)), row_(rowAfter)
    {
    }
    size_t byteSize() const override
    {
        // A QString's capacity counts characters, so it is multiplied by their size to give bytes.
        return sizeof(*this) + table_.byteSize() +
               static_cast<size_t>(fileName_.capacity()) * sizeof(QChar);
    }

protected:
    // The step holds the table, file name and current row that the
    // document does not: swapping them does, undoes and redoes alike.
    void apply() override { swapState(); }
    void revert() override { swapState(); }
    void freeContent() override
    {
        StringTable().swap(table_);
        fileName_ = QString();
    }

private:
    void swapState()
    {
        // Name and row are read before the swap, because the model reset inside it makes views
        // drop their current row.
        const QString fileName = document().fileName();
        const int row = document().currentRow();
        swapTable(table_);
        document().setFileName(fileName_);
        fileName_ = fileName;
        showRow(row_);
        row_ = row;
    }

    StringTable table_;
    QString fileName_;
    int row_;
};

}  // namespace

// The factories return the base type, since the step classes are local here. Building a step
// leaves the table unchanged until it is applied.
std::unique_ptr<HistoryStep> TextCommand(StringDocument& document, int row, std::string after, TextChange kind)
{
    return std::make_unique<TextRewrite>(document, row, std::move(after), kind);
}

// The row must lie past the last string, as its distance from there becomes the growth.
std::unique_ptr<HistoryStep> ExtendingTextCommand(StringDocument& document, int row, std::string after)
{
    return std::make_unique<TextRewrite>(document, row, std::move(after));
}

// The growth must reach the last row in the texts: with 10 strings and a last row of 12 it is 2,
// and 0 when all rows exist.
std::unique_ptr<HistoryStep> CopyTextsCommand(StringDocument& document, RowTexts texts, int extend)
{
    return std::make_unique<CopiedTexts>(document, std::move(texts), extend);
}

std::unique_ptr<HistoryStep> ReplaceAllCommand(StringDocument& document, std::string find, std::string replacement,
                                               bool matchCase)
{
    return std::make_unique<ReplaceAllRewrite>(document, std::move(find), std::move(replacement), matchCase);
}

std::unique_ptr<HistoryStep> InsertCommand(StringDocument& document, int row, int count)
{
    return std::make_unique<Insertion>(document, row, count);
}

// Takes at least one row, in ascending order and without duplicates.
std::unique_ptr<HistoryStep> DeleteCommand(StringDocument& document, std::vector<int> rows)
{
    return std::make_unique<Deletion>(document, rows);
}

std::unique_ptr<HistoryStep> MoveCommand(StringDocument& document, int from, int to)
{
    return std::make_unique<Move>(document, from, to);
}

// The fresh table is moved all the way into the step, so even a large one is not copied.
std::unique_ptr<HistoryStep> WholeTableCommand(StringDocument& document, StringTable fresh, QString fileName,
                                               int rowAfter)
{
    return std::make_unique<WholeTable>(document, std::move(fresh), std::move(fileName), rowAfter);
}

}  // namespace ghs
