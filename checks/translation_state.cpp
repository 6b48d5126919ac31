/*
 * Pairs a string with its source and previous source in one RowToCheck, then answers whether it is
 * translated, untranslated or changed by combining the row tests of the checks.
 */
#include "checks/translation_state.h"

#include "checks/check_run_shared.h"
#include "encoding/shown_text.h"

#include <algorithm>

namespace ghs {

RowToCheck PairedRow(const ShownText& shown, const StringTable& table, const StringTable* source,
                     const StringTable* previousSource, int stringNumber)
{
    using check_run::textOf;
    RowToCheck row;
    row.stringNumber = stringNumber;
    row.text = textOf(&table, stringNumber);
    row.source = textOf(source, stringNumber);
    row.previousSource = textOf(previousSource, stringNumber);
    row.haveSource = source != nullptr;
    row.havePrevious = previousSource != nullptr;
    // A string the previous source does not reach is one the game added.
    row.beyondPrevious = previousSource && stringNumber >= previousSource->stringCount();
    // String 0 is row 1 of the table, hence the + 1. The count is tested first because
    // stringNumber may lie past this table's end, where only its source has a string.
    if (stringNumber < table.stringCount() && table.knownFaithfulUnder(stringNumber + 1, shown.codePage())) {
        row.textFaithful = 1;
        row.textReadBack = true;
    }
    return row;
}

int PairedStringCount(const StringTable& table, const StringTable* source)
{
    return source ? std::max(table.stringCount(), source->stringCount()) : table.stringCount();
}

bool IsTranslatedRow(const ShownText& shown, const RowToCheck& row)
{
    return NeedsTranslation(row) && !IsUntranslatedRow(shown, row);
}

bool IsUntranslatedOrChanged(const ShownText& shown, const RowToCheck& row)
{
    return IsUntranslatedRow(shown, row) || SourceChangedRow(row);
}

int TranslationProgress::percent() const
{
    // Multiplies before dividing, as long long so that the product does not overflow an int: 199
    // of 200 gives 19900 / 200 = 99. A total of 0 would divide by zero, so it gives 0.
    return total == 0 ? 0 : static_cast<int>(static_cast<long long>(translated) * 100 / total);
}

}  // namespace ghs
