#pragma once

#include "checks/check_runner.h"
#include "checks/translation_state.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

template <typename T>
class QFutureWatcher;

namespace ghs {

class ShownText;
class SpellingScan;
class StringDocument;

// What the window shows of a translation's state, string by string: the
// problems the translation checks find (TranslationChecker, the list the
// converter's check reports), whether each string counts as translated, and
// the progress. Strings pair with the source by string number.
//
// A text edit re-checks the edited strings and those sharing their source
// text (TranslationChecker::recheck); anything else (a load, rows inserted,
// removed or moved, a new code page or source) checks every string again.
// A large table is checked again on a worker thread, from copies of the
// tables, so opening, painting and typing never wait for it: until it is
// done the marks stay as they were, the strings edited meanwhile are
// re-checked when it is, and a newer run makes an older one's result void.
class TranslationStatus : public QObject {
    Q_OBJECT
public:
    explicit TranslationStatus(StringDocument& document, QObject* parent = nullptr);
    ~TranslationStatus() override;

    TranslationProgress progress() const { return progress_; }
    // Table rows (1 is the first string), rows beyond the table's end included.
    bool isTranslated(int tableRow) const;
    // The problems the grid marks: every check's with a source open, all
    // but "untranslated" without one (an empty string of a file that is no
    // translation asks for nothing).
    CheckSet markedProblems(int tableRow) const;
    std::optional<Severity> worstOf(int tableRow) const;

    enum class Looking { Untranslated, Problem };
    // The nearest row after `tableRow` (`step` 1) or before it (`step` -1)
    // that is untranslated or has a marked problem and that `shown` accepts;
    // nothing when there is none.
    std::optional<int> findRow(int tableRow, int step, Looking looking,
                               const std::function<bool(int)>& shown) const;

    // Every problem of a row, one a line, for its tooltip; empty for none.
    QString problemText(int tableRow) const;
    // The message of one problem of a row ("\"%d\" missing").
    QString problemMessage(int tableRow, CheckKind kind) const;
    // How many rows the checks cover: the longer of the table and the source.
    int checkedRows() const { return checker_ ? checker_->stringCount() : 0; }
    // Whether a check of every string runs on the worker thread.
    bool isChecking() const { return running_; }
    // Whether the verdicts are those of the table and sources as they stand:
    // no check of every string is due or running. Not so while the model's
    // signals of a change are still being delivered to others first.
    bool isCurrent() const;
    // Whether a row is one "Show only untranslated and changed" shows: it is
    // untranslated, or its source string differs from the previous
    // source's, or the game added it since. From the verdicts, so only
    // while isCurrent().
    bool isUntranslatedOrChanged(int tableRow) const;
    // Whether the progress waits for that check: it counts the translated
    // strings first and shows them before it checks them.
    bool isCounting() const { return counting_; }

    // Tables of at least this many strings are checked on the worker thread.
    static int rowsCheckedInBackground;

    // While held, a check of every string on the worker is only noted, and
    // runs once when released: start-up reads a translation and then its
    // source, and only the pair is worth checking.
    void holdRuns(bool hold);

    // The scan of misspelt words whose strings the tooltips, the pane and
    // the Problems panel name beside the checks' problems, as "spelling".
    // The marks' colours and F8 stay the checks' own: the cells underline
    // the words.
    void setSpelling(SpellingScan* scan);
    bool isMisspelt(int tableRow) const;
    // The misspelt words of a row, quoted: "\"mnde\", \"maisn\"".
    QString spellingMessage(int tableRow) const;

    // What the game shows under the current code page; null when no
    // converter knows it.
    const ShownText* shown() const;

signals:
    void progressChanged();
    // A check on the worker thread is done and its marks are shown.
    void checked();
    // Marks may have changed on any row.
    void marksChanged();
    // Rows became known to be misspelt or not.
    void spellingChanged();

private:
    void runAll();
    QString shownMessage(const Problem& problem) const;
    void recheckRows(int firstTableRow, int lastTableRow);
    void codePageChanged(int codePage);
    void connectModel();
    // The progress from the checker as it stands, or as the worker counted it.
    void finish();
    void finish(const TranslationProgress& counted);
    void runOnWorker();
    // The spelling scan waits while every string is checked on the worker:
    // on two cores it would halve the speed of the checks the progress
    // waits for.
    void holdSpelling(bool hold);
    void progressCounted(int resultIndex);
    void workerDone();

    // The sources the checker points into, kept while it does.
    struct CheckedSources {
        std::shared_ptr<const StringTable> source, previous;
    };
    struct CheckedTables;
    struct WorkerResult;

    StringDocument& document_;
    SpellingScan* spelling_ = nullptr;
    int codePage_ = 0;
    // What the window reads; a run on the worker has one of its own, and
    // hands it over when done.
    std::shared_ptr<TranslationChecker> checker_;
    // The checker the window read before the last run: the next run's.
    std::shared_ptr<TranslationChecker> spare_;
    CheckedSources checkedSources_;
    QFutureWatcher<std::shared_ptr<WorkerResult>>* worker_;
    int generation_ = 0;  // counts the runs asked for; a finished older run is dropped
    bool running_ = false;
    bool workerRunAsked_ = false;  // a run on the worker is due
    bool counting_ = false;
    bool runsHeld_ = false;
    std::vector<int> editedWhileRunning_;  // table rows
    TranslationProgress progress_;
    int checkedStrings_ = 0;  // the table's string count at the last run
};

// How the window names a code page: the number, and for the game's own
// glyph sets what they are, in the interface language.
QString CodePageCaption(int codePage);

}  // namespace ghs
