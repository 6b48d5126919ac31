#pragma once

#include "formats/file_stamp.h"
#include "formats/read_report.h"
#include "table/string_table.h"
#include "ui/document/source_table.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class HistoryStep;
class StringTableModel;
class TableHistory;

// What the user edits: the string table, the name of its file, the code
// page it is read and written under, and the undo history with its clean
// state (the table as last loaded or saved). The grid model and the undo
// commands share it; a window shows it and forwards the user's gestures to
// it. It is made before any window and outlives them.
//
// Every change of the table is one undo command, done in its redo() as
// QUndoStack::push runs it, through the model, which alone writes the table
// and tells the views. Reads of a file run on a worker thread into a table
// built aside, and the command then swaps that table in; while a load or a
// save runs, every mutator refuses (throwing std::logic_error, as for any
// other misuse) and the model's editing entry points return false.
class StringDocument : public QObject {
    Q_OBJECT
public:
    // The table a new document holds: 886 empty strings.
    static constexpr int kDesignedStringCount = 886;

    explicit StringDocument(QObject* parent = nullptr);
    ~StringDocument() override;

    const StringTable& table() const { return table_; }
    StringTableModel* model() const { return model_.get(); }
    // The undo history, to read; only the document's commands change it.
    const TableHistory& history() const { return *history_; }
    // Bounds the undo history's memory (TableHistory::setMemoryLimit);
    // refused while a file is read or written, as every change is.
    void setHistoryMemoryLimit(size_t bytes);

    // The file the table is in work as; empty when there is none. Setting
    // it is no undo step (Save sets it so).
    QString fileName() const { return fileName_; }
    void setFileName(const QString& fileName);

    // The current code page, within kMinCodePage .. kMaxCodePage; changing
    // it is no undo step, and is refused while a file is read or written
    // (a save writes under it).
    int codePage() const { return codePage_; }
    void setCodePage(int codePage);

    // Whether the table differs from the one last loaded, saved or made
    // new.
    bool isModified() const;

    // Whether the current file on disk is no longer the one this document
    // last loaded or saved there (another program replaced, wrote or
    // removed it); false without a file. The same for the source's file.
    bool fileChangedOnDisk() const;
    bool sourceChangedOnDisk() const;

    // The warnings of the last successful read (Open, Reload); empty when it
    // gave none.
    const std::vector<FileWarning>& lastReadWarnings() const { return lastReadWarnings_; }
    // The game language code ("rus") the content of the last file read
    // names (a catalogue's Language header), or empty.
    const std::string& lastReadLanguage() const { return lastReadLanguage_; }

    // The row the user works on (1 is the first string), as the view
    // reports it; whole-table steps bring it back with the table.
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int row) { currentRow_ = row; }

    // True while a load or save runs on the worker thread.
    bool isBusy() const;

    // ---- Commands, each one undo step.
    // A new table of `strings` empty strings (0 to kMaxGridStrings), with no
    // file.
    void newTable(int strings);
    // `count` empty strings from table row `row` on; refused (ghs::Error)
    // when the table would pass kMaxGridStrings.
    void insertStrings(int row, int count = 1);
    // Deletes the given rows (any order); nothing for none.
    void deleteStrings(std::vector<int> rows);
    void moveString(int from, int to);
    // An in-place edit writes `text`; the grid's report that the edit has
    // ended then splits the ligatures of that row (finishEdit). The two
    // are one step.
    void editString(int row, std::string text);
    void finishEdit(int row);
    // Replace in one string and in every string; nothing when no string
    // changes.
    void replaceInString(int row, std::string_view find, std::string_view replacement, bool matchCase);
    void replaceAll(std::string_view find, std::string_view replacement, bool matchCase);

    // ---- Files. Errors are thrown as ghs::Error with the document as it
    // was, apart from the code page that Open takes from the file name. A
    // file of more than kMaxGridStrings strings is such an error.
    // Open (also a drop or a command-line file): false when no reader takes
    // the file or it holds nothing to show.
    bool load(const QString& fileName);
    // Reads the current file again under the code page as it stands; false
    // when there is no file or nothing was read.
    bool reload();
    // The message texts of a level script as a new table with no file.
    void importScript(const QString& fileName);
    // Writes the table by the extension of `fileName`, which then becomes
    // the current file, or none after a template export.
    void save(const QString& fileName);

    // ---- The source a translation is made from (source_table.h), read
    // with Open's readers under its own name's code page (or the first one,
    // 850), whatever the current code page is. Neither opening nor closing
    // it is an undo step or changes the table, its file or its clean state.
    const SourceTable& source() const { return source_; }
    // False when no reader takes the file or it holds nothing to show; the
    // source in use then stays.
    bool openSource(const QString& fileName);
    // Starts reading `fileName` as a source on a worker thread, so that an
    // openSource(fileName) that follows (start-up's, after the translation
    // is read) finds it read or being read: the two files are read side by
    // side. What it read is taken by that openSource only. A read
    // ahead of the same file, not yet taken, is kept.
    void prefetchSource(const QString& fileName);
    void closeSource();
    // Whether the source is the msgids of the catalogue in work, taken when
    // a catalogue is opened or reloaded with no source the user opened: a
    // catalogue carries the English text of every string. It goes when a
    // file without one is opened, and gives way to any source opened.
    bool sourceIsOwn() const { return sourceIsOwn_; }
    // Writes the source text each given row faces into it, one undo step;
    // rows beyond the table's end make the table grow to them. Nothing
    // without a source or when no row changes.
    void copySourceToText(std::vector<int> rows);
    // Gives string `row`'s text to every other string whose source text
    // (paired by string number) is the same as row's and that
    // `isUntranslated` accepts, as one undo step; returns how many got it.
    int fillIdenticalSources(int row, const std::function<bool(int)>& isUntranslated);

    // ---- The previous source: the one the translation was made against,
    // read as the source is. The checks compare it with the source string
    // by string number; like the source, it is no part of the history.
    const StringTable* previousSource() const { return previousOpen_ ? &previous_ : nullptr; }
    const QString& previousSourceFileName() const { return previousFileName_; }
    // The reader's warnings of the previous source.
    const std::vector<FileWarning>& previousSourceWarnings() const { return previousWarnings_; }
    // False when no reader takes the file or it holds nothing; the previous
    // source in use then stays.
    bool openPreviousSource(const QString& fileName);

    // Writes the string numbers into column 0; no undo step (start-up
    // numbers the designed table this way).
    void RefreshIndices();
    // Starts over with `table` and `fileName`, as if just loaded, with an
    // empty history.
    void reset(StringTable table, const QString& fileName = QString());

    void undo();
    void redo();

signals:
    void fileNameChanged(const QString& fileName);
    void codePageChanged(int codePage);
    void modifiedChanged(bool modified);
    // Whether undo or redo is possible may have changed.
    void historyChanged();
    // A command asks the view to make `row` the current row (kept within
    // the table by the view).
    void currentRowRequested(int row);
    // A source was opened or closed.
    void sourceChanged();
    // The document loaded or saved its file, or read its source: what it
    // knows of them on disk is new.
    void diskFilesRemembered();
    // A previous source was opened.
    void previousSourceChanged();

private:
    void requireIdle() const;
    // Refuses a table read from `fileName` that has more strings than the
    // window can show (kMaxGridStrings).
    void requireShowable(const StringTable& fresh, const QString& fileName) const;
    // Runs `read` on the worker thread into `fresh`, a table built aside
    // while the current one stays; false when it read nothing. A table
    // larger than the grid shows is an error.
    bool readAside(const QString& fileName, StringTable& fresh,
                   const std::function<bool(StringTable&, const std::string&)>& read) const;
    bool readSourceAside(const QString& fileName, StringTable& fresh, ReadReport& report) const;
    // What prefetchSource read for `fileName`, waited for; nothing when it
    // read another file or none.
    struct PrefetchedSource;
    std::shared_ptr<PrefetchedSource> takePrefetchedSource(const QString& fileName);
    // After a read of `fileName` that filled `ownSource` (a catalogue's
    // msgids) or left it empty: takes it as the source, or closes a
    // previous file's own source, unless the user opened one.
    void followOwnSource(StringTable& ownSource, const QString& fileName);
    void push(std::unique_ptr<HistoryStep> step);
    // Keeps `stamp` as what `fileName` held when this document last read or
    // wrote it.
    void rememberDiskFile(const QString& fileName, std::optional<FileStamp> stamp);

    // The model and the history refer to the table and the source, and the
    // history's steps to the model: declared in that order, they are
    // destroyed in the reverse one, so none outlives what it refers to.
    StringTable table_;
    SourceTable source_;
    StringTable previous_;
    bool previousOpen_ = false;
    QString previousFileName_;
    std::vector<FileWarning> previousWarnings_;
    std::unique_ptr<StringTableModel> model_;
    std::unique_ptr<TableHistory> history_;
    QString fileName_;
    int codePage_;
    int currentRow_ = 0;
    std::vector<FileWarning> lastReadWarnings_;
    std::string lastReadLanguage_;
    // Each file this document read or wrote, by name, as it was then: undo
    // of a load brings back an earlier file name, whose stamp still holds.
    std::map<QString, std::optional<FileStamp>> diskStamps_;
    std::optional<FileStamp> sourceStamp_;
    bool sourceIsOwn_ = false;
    std::shared_ptr<PrefetchedSource> prefetched_;
};

}  // namespace ghs
