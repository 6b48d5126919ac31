#pragma once

#include "checks/translation_checks.h"
#include "table/string_table.h"

namespace ghs {

class ShownText;

// Whether a string is translated, untranslated or changed, decided here
// alone: the checks, the progress, the window's untranslated filter, Copy
// Source and the converter's check all ask these, so they cannot disagree.

// String `stringNumber` of `table` paired with the strings of the same
// number in `source` and `previousSource` (either may be null): the game
// reads strings by number, so that is the one pairing. A table that does
// not reach the string gives an empty text. A text the table read under
// `shown`'s code page and unchanged since is marked so
// (RowToCheck::textReadBack).
RowToCheck PairedRow(const ShownText& shown, const StringTable& table, const StringTable* source,
                     const StringTable* previousSource, int stringNumber);

// How many strings a table and its source make together: the longer's.
int PairedStringCount(const StringTable& table, const StringTable* source);

// Whether the string needs a translation at all: one whose source is empty
// has nothing to translate. Without a source every string does.
inline bool NeedsTranslation(const RowToCheck& row)
{
    return !row.haveSource || !row.source.empty();
}

// Whether it needs a translation and has one (not IsUntranslatedRow).
bool IsTranslatedRow(const ShownText& shown, const RowToCheck& row);

// What the untranslated filter shows: strings that need a translation and
// have none, and those whose source changed since the previous source.
bool IsUntranslatedOrChanged(const ShownText& shown, const RowToCheck& row);

struct TranslationProgress {
    int translated = 0;
    int total = 0;      // strings that need a translation (NeedsTranslation)
    int notNeeded = 0;  // strings left out of the count: their source is empty

    // Whole percent, rounded down, so that 100 means everything is done.
    int percent() const;
};

}  // namespace ghs
