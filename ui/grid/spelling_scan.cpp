/*
 * Keeps a verdict per string, filled in by a chain of slices: restart() resets the verdicts,
 * sendSlice() copies the next rows for a worker, and sliceDone() stores the answers and sends the
 * following slice. One slice is out at a time, and the verdicts are read and written on the
 * object's own thread. Edits and searches check single rows directly and write to the same
 * verdicts. A generation number tells a slice of the current scan from one sent before a restart.
 */
#include "ui/grid/spelling_scan.h"

#include "spelling/misspellings.h"
#include "spelling/spell_checker.h"
#include "table/string_table.h"
#include "ui/document/background_threads.h"
#include "ui/document/source_table.h"
#include "ui/document/spelling_session.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/row_changes.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <string>

namespace ghs {

namespace {

// More rows edited at once than this start the scan over: one pass on the
// worker costs the window less than checking each of them on the spot.
constexpr int kRowsRecheckedOnTheSpot = 256;

}  // namespace

int SpellingScan::rowsPerSlice = 10000;

// One slice of strings, copied for the worker, and what it found.
struct SpellingScan::Slice {
    int generation = 0;
    int firstRow = 0;  // table row of texts[0]
    std::vector<std::string> texts, sources;
    std::vector<uint8_t> misspelt;
};

SpellingScan::SpellingScan(StringDocument& document, SpellingSession* session, QObject* parent)
    : QObject(parent), document_(document), session_(session),
      worker_(new QFutureWatcher<std::shared_ptr<Slice>>(this))
{
    connect(worker_, &QFutureWatcherBase::finished, this, &SpellingScan::sliceDone);
    connect(session_, &SpellingSession::checkerChanged, this, &SpellingScan::restart);
    connect(&document_, &StringDocument::sourceChanged, this, &SpellingScan::restart);
    connectModel();
    restart();
}

SpellingScan::~SpellingScan()
{
    worker_->waitForFinished();
}

void SpellingScan::connectModel()
{
    const StringTableModel* model = document_.model();
    ConnectRowChanges(model, this, &SpellingScan::restart);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // Model rows count from 0 and table rows from 1, hence the + 1. A change spanning
                // several columns counts if the text column is among them.
                if (topLeft.column() <= StringTableModel::kTextColumn &&
                    StringTableModel::kTextColumn <= bottomRight.column())
                    recheckRows(topLeft.row() + 1, bottomRight.row() + 1);
            });
}

std::string_view SpellingScan::sourceOf(int tableRow) const
{
    const SourceTable& source = document_.source();
    return source.isOpen() ? source.textFacing(tableRow) : std::string_view();
}

// ---------------------------------------------------------------- the scan

void SpellingScan::restart()
{
    // A slice already out is not cancelled; the new number makes sliceDone() ignore its answers.
    ++generation_;
    checker_ = session_->checker();
    shown_ = session_->shown();
    // Without a checker there are no states at all, so nothing is sent, isMisspelt() says false
    // and isDone() says true.
    states_.assign(checker_ ? static_cast<size_t>(document_.table().stringCount()) : 0, kUnknown);
    nextRow_ = 1;
    editedInFlight_.clear();
    emit changed();
    // With a slice out, sliceDone() starts the new scan instead, so the watcher is not given a
    // second future while the first is running.
    if (!inFlight_)
        sendSlice();
}

void SpellingScan::setHeld(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    session_->setHeld(held);
    if (!held_ && !inFlight_)
        sendSlice();
}

void SpellingScan::sendSlice()
{
    const int strings = static_cast<int>(states_.size());
    if (held_ || !checker_ || nextRow_ > strings)
        return;
    auto slice = std::make_shared<Slice>();
    slice->generation = generation_;
    slice->firstRow = nextRow_;
    // `end` is one past the last row sent. With 25000 strings and slices of 10000, the slices are
    // rows 1-10000, 10001-20000 and 20001-25000; `nextRow_` then stands at 25001, which ends the
    // scan.
    const int end = std::min(strings + 1, nextRow_ + rowsPerSlice);
    const StringTable& table = document_.table();
    for (int row = nextRow_; row < end; ++row) {
        slice->texts.emplace_back(table.text(row));
        slice->sources.emplace_back(sourceOf(row));
    }
    nextRow_ = end;
    inFlight_ = true;
    worker_->setFuture(QtConcurrent::run(BackgroundThreads(), [slice, checker = checker_, shown = shown_] {
        LowerThisThreadsPriority();
        // The views point into the slice's own strings, which the captured pointer keeps alive, so
        // the worker does not read the table while the window edits it.
        const std::vector<std::string_view> texts(slice->texts.begin(), slice->texts.end());
        const std::vector<std::string_view> sources(slice->sources.begin(), slice->sources.end());
        const std::vector<std::vector<Misspelling>> found = FindMisspellings(*checker, texts, sources, false, shown.get());
        slice->misspelt.reserve(found.size());
        for (const std::vector<Misspelling>& words : found)
            slice->misspelt.push_back(words.empty() ? kClean : kMisspelt);
        return slice;
    }));
}

void SpellingScan::sliceDone()
{
    inFlight_ = false;
    const std::shared_ptr<Slice> slice = worker_->result();
    if (slice->generation == generation_) {
        // The states start at index 0 for row 1, so a slice from row 10001 lands at index 10000.
        std::copy(slice->misspelt.begin(), slice->misspelt.end(), states_.begin() + (slice->firstRow - 1));
        // The strings typed into while the slice was out: their copies were
        // older than the table.
        for (int row : editedInFlight_)
            if (row >= slice->firstRow && row < slice->firstRow + static_cast<int>(slice->misspelt.size()))
                checkOnTheSpot(row);
        editedInFlight_.clear();
        emit changed();
    }
    // Also runs after a dropped slice, which is how a scan restarted in the meantime gets going.
    sendSlice();
}

// Needs a checker and a row within `states_`; the callers see to both. The verdict is stored, so a
// later question about the row needs no second check.
bool SpellingScan::checkOnTheSpot(int tableRow)
{
    const bool misspelt =
        !FindMisspellings(*checker_, document_.table().text(tableRow), sourceOf(tableRow), shown_.get()).empty();
    states_[static_cast<size_t>(tableRow - 1)] = misspelt ? kMisspelt : kClean;
    return misspelt;
}

void SpellingScan::recheckRows(int firstTableRow, int lastTableRow)
{
    if (!checker_)
        return;
    // A string count that differs from the states means the row numbers no longer match. The row
    // limit compares a difference: rows 1 to 256 give 255 and are checked here, rows 1 to 257
    // start over.
    if (document_.table().stringCount() != static_cast<int>(states_.size()) ||
        lastTableRow - firstTableRow >= kRowsRecheckedOnTheSpot) {
        restart();
        return;
    }
    for (int row = firstTableRow; row <= lastTableRow; ++row) {
        // A row not sent yet is read when its slice is.
        if (row >= nextRow_)
            continue;
        // The slice out may hold the text from before the edit and would overwrite the verdict
        // stored below, so sliceDone() checks this row once more. Rows of earlier slices are noted
        // too, and its range test passes over them.
        if (inFlight_)
            editedInFlight_.push_back(row);
        checkOnTheSpot(row);
    }
    emit changed();
}

// ---------------------------------------------------------------- questions

bool SpellingScan::isMisspelt(int tableRow) const
{
    return tableRow >= 1 && tableRow <= static_cast<int>(states_.size()) &&
           states_[static_cast<size_t>(tableRow - 1)] == kMisspelt;
}

bool SpellingScan::isDone() const
{
    // Between slices of a held scan nothing is out, yet rows may remain, so both conditions are
    // needed.
    return !inFlight_ && nextRow_ > static_cast<int>(states_.size());
}

QStringList SpellingScan::misspeltWords(int tableRow) const
{
    QStringList words;
    // Measured against the table, not `states_`, because the answer is worked out afresh and does
    // not depend on how far the scan has come.
    if (!checker_ || tableRow < 1 || tableRow > document_.table().stringCount())
        return words;
    for (const Misspelling& found :
         FindMisspellings(*checker_, document_.table().text(tableRow), sourceOf(tableRow), shown_.get()))
        words << QString::fromStdString(found.word);
    return words;
}

std::optional<int> SpellingScan::findNext(int tableRow, const std::function<bool(int)>& shown, bool& wrapped)
{
    wrapped = false;
    const int strings = static_cast<int>(states_.size());
    for (int step = 1; checker_ && step <= strings; ++step) {
        // Walks the rows as a ring: of 5 strings, starting after row 4, it tries 5, 1, 2, 3 and
        // last row 4 itself. `wrapped` turns true at row 1 and stays so, even if nothing is found.
        const int candidate = (tableRow - 1 + step) % strings + 1;
        wrapped = wrapped || candidate <= tableRow;
        const uint8_t state = states_[static_cast<size_t>(candidate - 1)];
        // `shown` is asked last, just for rows with a misspelt word. An unknown row is checked
        // even if `shown` would then refuse it, but its verdict is kept for the next search.
        if ((state == kMisspelt || (state == kUnknown && checkOnTheSpot(candidate))) && shown(candidate))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace ghs
