#pragma once

#include "table/string_table.h"

#include <string_view>

namespace ghs {

class ShownText;

// Whether a string counts as translated: it is not empty and, when a source
// table is open, it is not the same as its source text. With `shown` the
// same is what the game shows the same (ShownText::same: under -1 an English
// "OK" kept in a Russian file is untranslated, whichever bytes it reads back
// as); without it, the same bytes.
bool IsTranslated(std::string_view text, std::string_view sourceText, bool haveSource,
                  const ShownText* shown = nullptr);

// Whether a string needs a translation at all: a row whose source is empty
// has nothing to translate. Without a source every string does.
inline bool NeedsTranslation(std::string_view sourceText, bool haveSource)
{
    return !haveSource || !sourceText.empty();
}

struct TranslationProgress {
    int translated = 0;
    int total = 0;      // strings that need a translation (NeedsTranslation)
    int notNeeded = 0;  // strings left out of the count: their source is empty

    // Whole percent, rounded down, so that 100 means everything is done.
    int percent() const;
};

// Counts the translated strings of `table` against `source` (row r against
// row r; rows past either table's end count as empty), or without a source
// when it is null; `shown` as for IsTranslated.
TranslationProgress CountTranslated(const StringTable& table, const StringTable* source,
                                    const ShownText* shown = nullptr);

}  // namespace ghs
