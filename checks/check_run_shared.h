#pragma once

// What the runner of the checks (check_runner.cpp) and its grouping of the
// strings by source text (source_groups.cpp) share.

#include "base/text_hash.h"
#include "checks/translation_checks.h"
#include "table/string_table.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ghs::check_run {

// Beside the problem bits each string keeps whether it is translated, for
// the summary's count.
inline constexpr CheckSet kTranslatedFlag = 0x80;
static_assert(kAllChecks < kTranslatedFlag);

// Strings a thread checks at a time: enough to make taking them cheap,
// few enough that both cores get work on a table of some thousands.
inline constexpr size_t kRowsPerChunk = 4096;

// The hash a translation is compared with the others of its group by:
// never 0, which stands for none.
inline uint32_t TranslationHashOf(std::string_view text)
{
    return static_cast<uint32_t>(TextHash(text)) | 1;
}

// The hash a source text is grouped by: never 0, which stands for no text.
inline uint64_t SourceHashOf(std::string_view text)
{
    return text.empty() ? 0 : TextHash(text) | 1;
}

// String `stringNumber` of `table`, empty where there is no table or it
// does not reach the string.
inline std::string_view textOf(const StringTable* table, int stringNumber)
{
    return table && stringNumber < table->stringCount() ? table->text(stringNumber + 1) : std::string_view();
}

}  // namespace ghs::check_run
