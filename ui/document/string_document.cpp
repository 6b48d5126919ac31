#include "ui/document/string_document.h"

#include "base/errors.h"
#include "base/paths.h"
#include "encoding/codepage.h"
#include "encoding/ligatures.h"
#include "formats/file_commands.h"
#include "ui/document/path_names.h"
#include "script/script_import.h"
#include "table/find_replace.h"
#include "ui/document/busy_work.h"
#include "ui/document/grid_limits.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_commands.h"
#include "ui/document/table_history.h"

#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ghs {

StringDocument::StringDocument(QObject* parent)
    : QObject(parent),
      model_(std::make_unique<StringTableModel>(*this, table_, source_)),
      history_(std::make_unique<TableHistory>()),
      codePage_(kDefaultCodePage)
{
    table_.setRowCount(kDesignedStringCount + 1);
    connect(history_.get(), &TableHistory::changed, this, &StringDocument::historyChanged);
    connect(history_.get(), &TableHistory::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
}

StringDocument::~StringDocument() = default;

void StringDocument::setFileName(const QString& fileName)
{
    if (fileName == fileName_)
        return;
    fileName_ = fileName;
    emit fileNameChanged(fileName_);
}

void StringDocument::setCodePage(int codePage)
{
    codePage = std::clamp(codePage, kMinCodePage, kMaxCodePage);
    if (codePage == codePage_)
        return;
    requireIdle();
    codePage_ = codePage;
    emit codePageChanged(codePage_);
}

void StringDocument::setHistoryMemoryLimit(size_t bytes)
{
    requireIdle();
    history_->setMemoryLimit(bytes);
}

bool StringDocument::isModified() const
{
    return !history_->isClean();
}

bool StringDocument::fileChangedOnDisk() const
{
    if (fileName_.isEmpty())
        return false;
    const auto known = diskStamps_.find(fileName_);
    return known != diskStamps_.end() && ChangedOnDisk(PathBytes(fileName_), known->second);
}

bool StringDocument::sourceChangedOnDisk() const
{
    // A catalogue's own msgids come back with the catalogue, not on their
    // own.
    return source_.isOpen() && !sourceIsOwn_ && ChangedOnDisk(PathBytes(source_.fileName()), sourceStamp_);
}

void StringDocument::rememberDiskFile(const QString& fileName, std::optional<FileStamp> stamp)
{
    if (fileName.isEmpty())
        return;
    diskStamps_[fileName] = stamp;
    emit diskFilesRemembered();
}

bool StringDocument::isBusy() const
{
    return IsBusy();
}

void StringDocument::requireIdle() const
{
    // A save reads the table on the worker thread, and a load is about to
    // replace it: nothing may change it meanwhile.
    if (isBusy())
        throw std::logic_error("the string table cannot change while a file is read or written");
}

void StringDocument::push(std::unique_ptr<HistoryStep> step)
{
    history_->push(std::move(step));
}

void StringDocument::requireShowable(const StringTable& fresh, const QString& fileName) const
{
    if (fresh.stringCount() <= kMaxGridStrings)
        return;
    const QLocale locale;
    //: %1 is a file's path, %2 how many strings it holds, %3 the most the editor takes.
    throw Error(tr("%1 holds %2 strings; the editor shows at most %3. The converter ghstrings-cli reads files of "
                   "any size.")
                    .arg(fileName, locale.toString(fresh.stringCount()), locale.toString(kMaxGridStrings))
                    .toStdString());
}

bool StringDocument::readAside(const QString& fileName, StringTable& fresh,
                               const std::function<bool(StringTable&, const std::string&)>& read) const
{
    bool done = false;
    RunBusy([&] { done = read(fresh, PathBytes(fileName)); });
    if (done)
        requireShowable(fresh, fileName);
    return done;
}

// ---------------------------------------------------------------- commands

void StringDocument::newTable(int strings)
{
    requireIdle();
    if (strings < 0 || strings > kMaxGridStrings)
        throw std::invalid_argument("a new table of " + std::to_string(strings) + " strings");
    StringTable fresh;
    fresh.setRowCount(strings + 1);
    fresh.RefreshIndices();
    // The grid keeps the current row's index, or the last row when that
    // index no longer exists.
    push(WholeTableCommand(*this, std::move(fresh), QString(), currentRow_));
    history_->setClean();
}

void StringDocument::insertStrings(int row, int count)
{
    requireIdle();
    if (count > kMaxGridStrings - table_.stringCount())
        //: %1 is the most strings the editor takes.
        throw Error(tr("The table cannot grow beyond %1 strings, the most the editor shows.")
                        .arg(QLocale().toString(kMaxGridStrings))
                        .toStdString());
    // Below a row beyond the table's end is the table's end.
    push(InsertCommand(*this, std::min(row, table_.rowCount()), count));
}

void StringDocument::deleteStrings(std::vector<int> rows)
{
    requireIdle();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Rows beyond the table's end are no strings to delete.
    rows.erase(std::lower_bound(rows.begin(), rows.end(), table_.rowCount()), rows.end());
    // An empty table has nothing to delete.
    if (rows.empty())
        return;
    push(DeleteCommand(*this, std::move(rows)));
}

void StringDocument::moveString(int from, int to)
{
    requireIdle();
    // A row beyond the table's end moves nowhere, and a string dropped there
    // goes to the end.
    if (from < 1 || from >= table_.rowCount())
        return;
    to = std::clamp(to, 1, table_.stringCount());
    if (from != to)
        push(MoveCommand(*this, from, to));
}

void StringDocument::editString(int row, std::string text)
{
    requireIdle();
    if (row >= table_.rowCount()) {
        if (!text.empty())
            push(ExtendingTextCommand(*this, row, std::move(text)));
        return;
    }
    if (text != table_.text(row))
        push(TextCommand(*this, row, std::move(text), TextChange::InPlaceEdit));
}

void StringDocument::finishEdit(int row)
{
    requireIdle();
    if (row < 1 || row >= table_.rowCount())
        return;
    // Without a write (the text was left as it was) the split alone may
    // still change the string.
    std::string text(table_.text(row));
    SplitLigatures(text);
    if (text != table_.text(row))
        push(TextCommand(*this, row, std::move(text), TextChange::LigatureSplit));
}

void StringDocument::replaceInString(int row, std::string_view find, std::string_view replacement, bool matchCase)
{
    requireIdle();
    if (row < 1 || row >= table_.rowCount())
        return;
    std::string after = ReplaceInString(table_.text(row), find, replacement, matchCase);
    if (after != table_.text(row))
        push(TextCommand(*this, row, std::move(after), TextChange::Replace));
}

void StringDocument::replaceAll(std::string_view find, std::string_view replacement, bool matchCase)
{
    requireIdle();
    // Replacing a text by itself changes nothing, nor does a text no string
    // holds: neither becomes a step, and the redo branch stays.
    if ((matchCase && find == replacement) || !FindNext(table_, 0, find, true, matchCase))
        return;
    push(ReplaceAllCommand(*this, std::string(find), std::string(replacement), matchCase));
}

// ---------------------------------------------------------------- files

bool StringDocument::load(const QString& fileName)
{
    requireIdle();
    int codePage = codePage_;
    // The file name's language code stays the current code page even when
    // the read then fails.
    const auto applyCodePage = qScopeGuard([&] { setCodePage(codePage); });
    StringTable fresh;
    StringTable ownSource;
    ReadReport report;
    report.ownSource = &ownSource;
    // Taken before the read: a change while it reads shows as a change.
    const std::optional<FileStamp> stamp = StampOfFile(PathBytes(fileName));
    if (!readAside(fileName, fresh, [&](StringTable& table, const std::string& path) {
            return LoadFile(table, codePage, path, report);
        }))
        return false;
    // Known before the file name changes, so whoever follows the name finds
    // the language of the new content.
    lastReadLanguage_ = report.namedLanguage;
    push(WholeTableCommand(*this, std::move(fresh), fileName, 1));
    history_->setClean();
    lastReadWarnings_ = std::move(report.warnings);
    followOwnSource(ownSource, fileName);
    rememberDiskFile(fileName, stamp);
    return true;
}

bool StringDocument::reload()
{
    requireIdle();
    if (fileName_.isEmpty())
        return false;
    StringTable fresh;
    StringTable ownSource;
    ReadReport report;
    report.ownSource = &ownSource;
    const std::optional<FileStamp> stamp = StampOfFile(PathBytes(fileName_));
    if (!readAside(fileName_, fresh, [&](StringTable& table, const std::string& path) {
            return ReloadFile(table, codePage_, path, report);
        }))
        return false;
    lastReadLanguage_ = report.namedLanguage;
    push(WholeTableCommand(*this, std::move(fresh), fileName_, currentRow_));
    history_->setClean();
    lastReadWarnings_ = std::move(report.warnings);
    followOwnSource(ownSource, fileName_);
    rememberDiskFile(fileName_, stamp);
    return true;
}

void StringDocument::importScript(const QString& fileName)
{
    requireIdle();
    StringTable fresh;
    RunBusy([&] { ImportFromScript(fresh, PathBytes(fileName), codePage_); });
    requireShowable(fresh, fileName);
    fresh.RefreshIndices();
    push(WholeTableCommand(*this, std::move(fresh), QString(), 1));
}

void StringDocument::save(const QString& fileName)
{
    requireIdle();
    std::string next;
    RunBusy([&] { next = SaveFile(table_, codePage_, PathBytes(fileName)); });
    // After a template export no file holds the table as it is.
    setFileName(next.empty() ? QString() : fileName);
    if (!next.empty()) {
        history_->setClean();
        rememberDiskFile(fileName, StampOfFile(next));
    }
}

// ---------------------------------------------------------------- the rest

void StringDocument::RefreshIndices()
{
    requireIdle();
    model_->refreshIndices();
}

void StringDocument::reset(StringTable table, const QString& fileName)
{
    requireIdle();
    model_->swapTable(table);
    setFileName(fileName);
    rememberDiskFile(fileName, StampOfFile(PathBytes(fileName)));
    history_->clear();
    history_->setClean();
    lastReadWarnings_.clear();
}

void StringDocument::undo()
{
    requireIdle();
    history_->undo();
}

void StringDocument::redo()
{
    requireIdle();
    history_->redo();
}

}  // namespace ghs
