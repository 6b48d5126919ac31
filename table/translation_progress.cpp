#include "table/translation_progress.h"

#include <algorithm>

namespace ghs {

bool IsTranslated(std::string_view text, std::string_view sourceText, bool haveSource)
{
    return !text.empty() && (!haveSource || text != sourceText);
}

int TranslationProgress::percent() const
{
    return total == 0 ? 0 : static_cast<int>(static_cast<long long>(translated) * 100 / total);
}

TranslationProgress CountTranslated(const StringTable& table, const StringTable* source)
{
    TranslationProgress progress;
    const int strings = table.stringCount();
    progress.total = source ? std::max(strings, source->stringCount()) : strings;
    const int sourceStrings = source ? source->stringCount() : 0;
    // Rows the table does not reach are empty: never translated.
    for (int row = 1; row <= strings; ++row) {
        const std::string_view sourceText = row <= sourceStrings ? source->text(row) : std::string_view();
        if (IsTranslated(table.text(row), sourceText, source != nullptr))
            ++progress.translated;
    }
    return progress;
}

}  // namespace ghs
