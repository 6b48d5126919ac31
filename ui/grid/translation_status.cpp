#include "ui/grid/translation_status.h"

#include "base/errors.h"
#include "checks/unwritable_strings.h"
#include "spelling/misspellings.h"
#include "ui/document/background_threads.h"
#include "ui/document/core_messages.h"
#include "ui/document/source_table.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/row_changes.h"
#include "ui/grid/spelling_scan.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace ghs {

namespace {

// A text edit of more strings than this checks every string again: one
// pass costs less than re-checking each string with its group.
constexpr int kRowsRecheckedOneByOne = 256;

// `message` with the code point after each single quoted character
// ("\"e\" U+0065"), so that characters that look alike (a Latin e and a
// Cyrillic е) tell apart in a tooltip.
QString WithCodePoints(const QString& message)
{
    static const QRegularExpression quotedCharacter(QStringLiteral("\"(.)\""));
    QString named;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = quotedCharacter.globalMatch(message); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const char32_t codePoint = match.captured(1).toUcs4().value(0);
        named += message.mid(from, match.capturedEnd() - from) +
                 QStringLiteral(" U+%1").arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0')).toUpper();
        from = match.capturedEnd();
    }
    return named + message.mid(from);
}

bool ChangesText(const QList<int>& roles)
{
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}

}  // namespace

// A pass over a million strings takes about 0.4 s: below this it is not
// worth a thread.
int TranslationStatus::rowsCheckedInBackground = 100000;

// What a run on the worker reads: the table as it stood when the run was
// asked for, and the sources, which stay for the checker's pointers. The
// table is a copy that shares the live table's content until the window
// changes that (string_table.h); it is let go once the run is done, so that
// the next edit changes the live table in place, and the checker then reads
// the live table. The source is shared too: it does not change while open.
struct TranslationStatus::CheckedTables {
    StringTable table;
    CheckedSources sources;
};

// A run on the worker gives two results: the progress (no tables, no
// checker), then the checker with every string checked.
struct TranslationStatus::WorkerResult {
    int generation;
    std::shared_ptr<const CheckedTables> tables;
    std::shared_ptr<TranslationChecker> checker;
    TranslationProgress progress;
};

TranslationStatus::TranslationStatus(StringDocument& document, QObject* parent)
    : QObject(parent), document_(document), worker_(new QFutureWatcher<std::shared_ptr<WorkerResult>>(this))
{
    connect(worker_, &QFutureWatcherBase::finished, this, &TranslationStatus::workerDone);
    connect(worker_, &QFutureWatcherBase::resultReadyAt, this, &TranslationStatus::progressCounted);
    connectModel();
    connect(&document_, &StringDocument::codePageChanged, this, &TranslationStatus::codePageChanged);
    connect(&document_, &StringDocument::sourceChanged, this, &TranslationStatus::runAll);
    connect(&document_, &StringDocument::previousSourceChanged, this, &TranslationStatus::runAll);
    codePageChanged(document_.codePage());
}

TranslationStatus::~TranslationStatus() = default;

void TranslationStatus::connectModel()
{
    const StringTableModel* model = document_.model();
    ConnectRowChanges(model, this, &TranslationStatus::runAll);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                if (!ChangesText(roles))
                    return;
                if (topLeft.column() <= StringTableModel::kTextColumn &&
                    StringTableModel::kTextColumn <= bottomRight.column())
                    recheckRows(topLeft.row() + 1, bottomRight.row() + 1);
                else if (topLeft.column() <= StringTableModel::kSourceColumn &&
                         StringTableModel::kSourceColumn <= bottomRight.column())
                    runAll();
            });
}

// ---------------------------------------------------------------- checking

void TranslationStatus::runAll()
{
    if (!checker_)
        return;
    ++generation_;
    const SourceTable& source = document_.source();
    const int strings = std::max(document_.table().stringCount(), source.isOpen() ? source.strings().stringCount() : 0);
    if (strings >= rowsCheckedInBackground) {
        // One run on the worker for all the changes of this turn of the
        // event loop: opening a source alone asks three times.
        running_ = true;
        counting_ = true;
        if (!workerRunAsked_ && !runsHeld_)
            QMetaObject::invokeMethod(this, &TranslationStatus::runOnWorker, Qt::QueuedConnection);
        workerRunAsked_ = true;
        holdSpelling(true);
        return;
    }
    workerRunAsked_ = false;
    running_ = false;
    holdSpelling(false);
    // Strings pair with the source by string number: no alignment. The
    // previous source tells only against a source.
    checkedSources_ = {source.isOpen() ? source.sharedStrings() : nullptr, nullptr};
    checker_->run(document_.table(), checkedSources_.source.get(),
                  source.isOpen() ? document_.previousSource() : nullptr);
    checkedStrings_ = document_.table().stringCount();
    finish();
}

void TranslationStatus::holdRuns(bool hold)
{
    runsHeld_ = hold;
    if (!hold && workerRunAsked_)
        runOnWorker();
}

void TranslationStatus::holdSpelling(bool hold)
{
    if (spelling_)
        spelling_->setHeld(hold);
}

void TranslationStatus::runOnWorker()
{
    // Asked for and then made void (a check on the spot, a code page
    // nothing writes), or held for now.
    if (!workerRunAsked_ || runsHeld_ || !checker_)
        return;
    workerRunAsked_ = false;
    auto tables = std::make_shared<CheckedTables>();
    tables->table = document_.table();
    if (document_.source().isOpen()) {
        tables->sources.source = document_.source().sharedStrings();
        if (document_.previousSource())
            tables->sources.previous = std::make_shared<const StringTable>(*document_.previousSource());
    }
    running_ = true;
    editedWhileRunning_.clear();
    const int generation = generation_;
    // The checker the run before last left, of the same code page: its
    // memory is in use already, and its grouping by source text holds while
    // the source stays the same.
    std::shared_ptr<TranslationChecker> checker(spare_ ? std::move(spare_)
                                                       : std::make_unique<TranslationChecker>(codePage_));
    worker_->setFuture(QtConcurrent::run(BackgroundThreads(), [tables = std::move(tables), generation,
                                                               checker = std::move(checker)](
                                                                  QPromise<std::shared_ptr<WorkerResult>>& promise) mutable {
        LowerThisThreadsPriority();
        const StringTable* source = tables->sources.source.get();
        const StringTable* previous = tables->sources.previous.get();
        // The progress first, in a fraction of the checks' time.
        const TranslationChecker::Summary counted = checker->countTranslated(tables->table, source, previous);
        promise.addResult(std::make_shared<WorkerResult>(WorkerResult{
            generation, nullptr, nullptr, counted.progress()}));
        checker->run(tables->table, source, previous);
        // Counted here too, so the window thread does not pass over every
        // string again when the result comes.
        const TranslationChecker::Summary summary = checker->summary();
        // The result holds the only reference to the tables: the window
        // lets them go with it.
        promise.addResult(std::make_shared<WorkerResult>(WorkerResult{
            generation, std::move(tables), std::move(checker), summary.progress()}));
    }));
}

void TranslationStatus::progressCounted(int resultIndex)
{
    // The count is the run's first result; the checks come second.
    if (resultIndex != 0)
        return;
    const std::shared_ptr<WorkerResult> result = worker_->resultAt(resultIndex);
    if (result->generation != generation_)
        return;
    counting_ = false;
    progress_ = result->progress;
    emit progressChanged();
}

void TranslationStatus::workerDone()
{
    const QList<std::shared_ptr<WorkerResult>> results = worker_->future().results();
    // A newer run was asked for meanwhile: its own result will come.
    if (results.size() < 2 || results.back()->generation != generation_)
        return;
    const std::shared_ptr<WorkerResult>& result = results.back();
    running_ = false;
    holdSpelling(false);
    // The checker the window read until now is the next run's.
    spare_ = std::move(checker_);
    checker_ = std::move(result->checker);
    checkedStrings_ = result->tables->table.stringCount();
    // The live table has the run's rows (a change of rows makes a new run)
    // and its texts but those typed into meanwhile, re-checked below: the
    // copy the run was given can go.
    checker_->readFrom(document_.table());
    checkedSources_ = result->tables->sources;
    result->tables.reset();
    // The strings typed into while it ran, against the live table (from
    // here on the checker reads that one); they change its count.
    const bool edited = !editedWhileRunning_.empty();
    for (int row : editedWhileRunning_)
        if (row >= 1 && row <= checker_->stringCount())
            checker_->recheck(document_.table(), row - 1);
    editedWhileRunning_.clear();
    if (edited)
        finish();
    else
        finish(result->progress);
    emit checked();
}

void TranslationStatus::recheckRows(int firstTableRow, int lastTableRow)
{
    if (!checker_)
        return;
    // A table that grew (a row beyond its end was typed into) or many rows
    // at once: every string again.
    if (document_.table().stringCount() != checkedStrings_ ||
        lastTableRow - firstTableRow >= kRowsRecheckedOneByOne) {
        runAll();
        return;
    }
    if (running_)
        for (int row = firstTableRow; row <= lastTableRow; ++row)
            editedWhileRunning_.push_back(row);
    // Only the edited strings can change whether they are translated (their
    // group's others change only "inconsistent"): the progress follows
    // them, without a pass over every string.
    bool changed = false;
    for (int row = firstTableRow; row <= lastTableRow && row <= checker_->stringCount(); ++row) {
        const bool was = isTranslated(row);
        changed |= !checker_->recheck(document_.table(), row - 1).empty();
        progress_.translated += static_cast<int>(isTranslated(row)) - static_cast<int>(was);
    }
    emit progressChanged();
    if (changed)
        emit marksChanged();
}

void TranslationStatus::finish()
{
    finish(checker_->summary().progress());
}

void TranslationStatus::finish(const TranslationProgress& counted)
{
    progress_ = counted;
    counting_ = false;
    emit progressChanged();
    emit marksChanged();
}

void TranslationStatus::codePageChanged(int codePage)
{
    // A checker of another code page is of no use to a run.
    spare_.reset();
    try {
        checker_ = std::make_shared<TranslationChecker>(codePage);
        codePage_ = codePage;
    } catch (const UnsupportedCodePage&) {
        // A code page nothing can write: nothing is checked or marked, and
        // a run still going is of no use.
        ++generation_;
        running_ = false;
        workerRunAsked_ = false;
        counting_ = false;
        holdSpelling(false);
        checker_.reset();
        progress_ = {};
        emit progressChanged();
        emit marksChanged();
        return;
    }
    runAll();
}

// ---------------------------------------------------------------- questions

const ShownText* TranslationStatus::shown() const
{
    return checker_ ? &checker_->shown() : nullptr;
}

bool TranslationStatus::isTranslated(int tableRow) const
{
    if (!checker_ || tableRow < 1 || tableRow > checker_->stringCount())
        return false;
    return !(checker_->problemsOf(tableRow - 1) & BitOf(CheckKind::Untranslated));
}

bool TranslationStatus::isCurrent() const
{
    return checker_ && !running_ && !workerRunAsked_ && checkedStrings_ == document_.table().stringCount();
}

bool TranslationStatus::isUntranslatedOrChanged(int tableRow) const
{
    // A string the game added since the previous source is untranslated.
    constexpr CheckSet kinds = BitOf(CheckKind::Untranslated) | BitOf(CheckKind::SourceChanged);
    return checker_ && tableRow >= 1 && tableRow <= checker_->stringCount() &&
           (checker_->problemsOf(tableRow - 1) & kinds);
}

CheckSet TranslationStatus::markedProblems(int tableRow) const
{
    if (!checker_ || tableRow < 1 || tableRow > checker_->stringCount())
        return 0;
    CheckSet marked = checker_->problemsOf(tableRow - 1);
    if (!document_.source().isOpen())
        marked &= static_cast<CheckSet>(~BitOf(CheckKind::Untranslated));
    return marked;
}

std::optional<Severity> TranslationStatus::worstOf(int tableRow) const
{
    const CheckSet marked = markedProblems(tableRow);
    if (!marked)
        return std::nullopt;
    for (const TranslationCheck& check : TranslationChecks())
        if ((marked & BitOf(check.kind)) && check.severity == Severity::Error)
            return Severity::Error;
    return Severity::Warning;
}

std::optional<int> TranslationStatus::findRow(int tableRow, int step, Looking looking,
                                              const std::function<bool(int)>& shown) const
{
    if (!checker_)
        return std::nullopt;
    const CheckSet kinds = looking == Looking::Untranslated ? BitOf(CheckKind::Untranslated)
                           : document_.source().isOpen()     ? kAllChecks
                                                             : static_cast<CheckSet>(kAllChecks & ~BitOf(CheckKind::Untranslated));
    // The runner finds the next string with a problem; rows the view hides
    // are stepped over.
    for (std::optional<int> s = checker_->nextWithProblem(tableRow - 1, step > 0, kinds); s;
         s = checker_->nextWithProblem(*s, step > 0, kinds))
        if (shown(*s + 1))
            return *s + 1;
    return std::nullopt;
}

QString TranslationStatus::shownMessage(const Problem& problem) const
{
    return TranslatedMessage(problem.message);
}

QString TranslationStatus::problemText(int tableRow) const
{
    const CheckSet marked = markedProblems(tableRow);
    QStringList lines;
    if (marked)
        for (const Problem& problem : checker_->describe(tableRow - 1))
            if (marked & BitOf(problem.kind))
                //: A problem of a string in its tooltip: %1 the check's name, as "placeholders", %2 what it found.
                lines << tr("%1: %2").arg(QString::fromLatin1(CheckOfKind(problem.kind).name),
                                          WithCodePoints(shownMessage(problem)));
    if (isMisspelt(tableRow))
        lines << tr("%1: %2").arg(QString::fromLatin1(kSpellingCheckName), spellingMessage(tableRow));
    return lines.join(QLatin1Char('\n'));
}

void TranslationStatus::setSpelling(SpellingScan* scan)
{
    spelling_ = scan;
    holdSpelling(running_);
    connect(scan, &SpellingScan::changed, this, &TranslationStatus::spellingChanged);
}

bool TranslationStatus::isMisspelt(int tableRow) const
{
    return spelling_ && spelling_->isMisspelt(tableRow);
}

QString TranslationStatus::spellingMessage(int tableRow) const
{
    QStringList quoted;
    if (spelling_)
        for (const QString& word : spelling_->misspeltWords(tableRow))
            quoted << QLatin1Char('"') + word + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

QString TranslationStatus::problemMessage(int tableRow, CheckKind kind) const
{
    if (!(markedProblems(tableRow) & BitOf(kind)))
        return {};
    for (const Problem& problem : checker_->describe(tableRow - 1))
        if (problem.kind == kind)
            return shownMessage(problem);
    return {};
}

QString CodePageCaption(int codePage)
{
    return TranslatedMessage(CodePageName(codePage));
}

}  // namespace ghs
