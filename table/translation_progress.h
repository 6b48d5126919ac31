#pragma once

#include "table/string_table.h"

#include <string_view>

namespace ghs {

// Whether a string counts as translated: it is not empty and, when a source
// table is open, it differs from its source text.
bool IsTranslated(std::string_view text, std::string_view sourceText, bool haveSource);

struct TranslationProgress {
    int translated = 0;
    int total = 0;  // strings counted: the table's, or the longer of the two tables'

    // Whole percent, rounded down, so that 100 means everything is done.
    int percent() const;
};

// Counts the translated strings of `table` against `source` (row r against
// row r; rows past either table's end count as empty), or without a source
// when it is null.
TranslationProgress CountTranslated(const StringTable& table, const StringTable* source);

}  // namespace ghs
