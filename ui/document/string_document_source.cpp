// The document's source: opening and closing it, and copying its texts
// into the table. The rest of StringDocument is in string_document.cpp.

#include "ui/document/string_document.h"

#include "checks/translation_state.h"
#include "encoding/codepage.h"
#include "encoding/shown_text.h"
#include "formats/file_commands.h"
#include "ui/document/path_names.h"
#include "table/row_texts.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_commands.h"
#include "ui/document/table_history.h"

#include "ui/document/busy_work.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <utility>

namespace ghs {

namespace {

// A source, current or previous, is read under its own name's code page (or
// its catalogue's), never the one the translation is in work under.
bool ReadSourceFile(StringTable& table, const std::string& path, ReadReport& report)
{
    int codePage = kDefaultCodePage;
    return LoadFile(table, codePage, path, report);
}

}  // namespace

bool StringDocument::readSourceAside(const QString& fileName, StringTable& fresh, ReadReport& report) const
{
    return readAside(fileName, fresh, [&](StringTable& table, const std::string& path) {
        return ReadSourceFile(table, path, report);
    });
}

// A source read on a worker thread while the window does other work.
struct StringDocument::PrefetchedSource {
    QString fileName;
    std::optional<FileStamp> stamp;
    StringTable table;
    ReadReport report;
    bool read = false;
    std::exception_ptr failure;
    QFuture<void> reading;
};

void StringDocument::prefetchSource(const QString& fileName)
{
    if (prefetched_ && prefetched_->fileName == fileName)
        return;
    auto prefetched = std::make_shared<PrefetchedSource>();
    prefetched->fileName = fileName;
    // Taken before the read: a change while it reads shows as a change.
    prefetched->stamp = StampOfFile(PathBytes(fileName));
    prefetched->reading = QtConcurrent::run([prefetched, path = PathBytes(fileName)] {
        try {
            prefetched->read = ReadSourceFile(prefetched->table, path, prefetched->report);
        } catch (...) {
            prefetched->failure = std::current_exception();
        }
    });
    prefetched_ = std::move(prefetched);
}

std::shared_ptr<StringDocument::PrefetchedSource> StringDocument::takePrefetchedSource(const QString& fileName)
{
    std::shared_ptr<PrefetchedSource> prefetched = std::move(prefetched_);
    // A read of another file is let go: the worker holds what it fills.
    if (!prefetched || prefetched->fileName != fileName)
        return nullptr;
    WaitBusy(prefetched->reading);
    if (prefetched->failure)
        std::rethrow_exception(prefetched->failure);
    return prefetched;
}

bool StringDocument::openSource(const QString& fileName)
{
    requireIdle();
    StringTable fresh;
    ReadReport report;
    std::optional<FileStamp> stamp;
    if (const std::shared_ptr<PrefetchedSource> prefetched = takePrefetchedSource(fileName)) {
        if (!prefetched->read)
            return false;
        requireShowable(prefetched->table, fileName);
        fresh.swap(prefetched->table);
        report = std::move(prefetched->report);
        stamp = prefetched->stamp;
    } else {
        stamp = StampOfFile(PathBytes(fileName));
        if (!readSourceAside(fileName, fresh, report))
            return false;
    }
    model_->replaceSource(fresh, fileName, std::move(report.warnings));
    sourceIsOwn_ = false;
    sourceStamp_ = stamp;
    emit sourceChanged();
    emit diskFilesRemembered();
    return true;
}

bool StringDocument::openPreviousSource(const QString& fileName)
{
    requireIdle();
    StringTable fresh;
    ReadReport report;
    if (!readSourceAside(fileName, fresh, report))
        return false;
    previous_ = std::move(fresh);
    previousOpen_ = true;
    previousFileName_ = fileName;
    previousWarnings_ = std::move(report.warnings);
    emit previousSourceChanged();
    return true;
}

void StringDocument::closeSource()
{
    requireIdle();
    if (!source_.isOpen())
        return;
    model_->closeSource();
    sourceIsOwn_ = false;
    emit sourceChanged();
}

void StringDocument::followOwnSource(StringTable& ownSource, const QString& fileName)
{
    // A source the user opened stays whatever file comes and goes.
    if (source_.isOpen() && !sourceIsOwn_)
        return;
    if (ownSource.stringCount() == 0) {
        closeSource();
        return;
    }
    model_->replaceSource(ownSource, fileName, {});
    sourceIsOwn_ = true;
    emit sourceChanged();
}

void StringDocument::copySourceToText(std::vector<int> rows)
{
    requireIdle();
    if (!source_.isOpen())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int lastRow = table_.stringCount() + source_.rowsBeyond(table_.stringCount());
    // Texts compare as the game shows them under the document's code page;
    // under one that nothing can write, by their bytes.
    const ShownText shown(IsSupportedCodePage(codePage_) ? codePage_ : kUtf8CodePage);
    RowTexts texts;
    for (int row : rows) {
        if (row < 1 || row > lastRow)
            continue;
        const RowToCheck paired = PairedRow(shown, table_, &source_.strings(), previousSource(), row - 1);
        // Only untranslated rows take their source: a translation in the
        // selection is kept.
        if (paired.text != paired.source && IsUntranslatedRow(shown, paired))
            texts.add(row, paired.source);
    }
    if (texts.empty())
        return;
    texts.shrinkToFit();
    const int extend = std::max(0, texts.rows().back() - table_.stringCount());
    push(CopyTextsCommand(*this, std::move(texts), extend));
}

int StringDocument::fillIdenticalSources(int row, const std::function<bool(int)>& isUntranslated)
{
    requireIdle();
    const StringTable& source = source_.strings();
    if (!source_.isOpen() || row < 1 || row >= table_.rowCount() || row > source.stringCount())
        return 0;
    const std::string_view text = table_.text(row);
    const std::string_view sourceText = source.text(row);
    if (text.empty() || sourceText.empty())
        return 0;
    RowTexts texts;
    for (int other = 1; other <= source.stringCount(); ++other)
        if (other != row && source.text(other) == sourceText && isUntranslated(other))
            texts.add(other, text);
    if (texts.empty())
        return 0;
    texts.shrinkToFit();
    const int count = static_cast<int>(texts.rows().size());
    const int extend = std::max(0, texts.rows().back() - table_.stringCount());
    push(CopyTextsCommand(*this, std::move(texts), extend));
    return count;
}

}  // namespace ghs
