/*
 * Sorts the rows of a table against its source into those needing no translation and those that
 * do, counts how many of the latter are done, and turns the counts into a percentage.
 */
#include "table/translation_progress.h"

#include "encoding/shown_text.h"

#include <algorithm>

namespace ghs {

bool IsTranslated(std::string_view text, std::string_view sourceText, bool haveSource, const ShownText* shown)
{
    if (text.empty())
        return false;
    if (!haveSource)
        return true;
    return shown ? !shown->same(text, sourceText) : text != sourceText;
}

int TranslationProgress::percent() const
{
    // Widened before multiplying, as 30,000,000 * 100 overflows an int; 199 of 200 gives 99.
    return total == 0 ? 0 : static_cast<int>(static_cast<long long>(translated) * 100 / total);
}

TranslationProgress CountTranslated(const StringTable& table, const StringTable* source, const ShownText* shown)
{
    TranslationProgress progress;
    const int strings = table.stringCount();
    const int sourceStrings = source ? source->stringCount() : 0;
    const int rows = std::max(strings, sourceStrings);
    for (int row = 1; row <= rows; ++row) {
        // A row past the source's end gets an empty source text, so with a source open it counts
        // as notNeeded even if the table has text there.
        const std::string_view sourceText = row <= sourceStrings ? source->text(row) : std::string_view();
        if (!NeedsTranslation(sourceText, source != nullptr)) {
            ++progress.notNeeded;
            continue;
        }
        ++progress.total;
        // Rows the table does not reach are empty: never translated.
        if (row <= strings && IsTranslated(table.text(row), sourceText, source != nullptr, shown))
            ++progress.translated;
    }
    return progress;
}

}  // namespace ghs
