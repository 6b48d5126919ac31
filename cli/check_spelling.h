#pragma once

#include "cli/options.h"
#include "encoding/shown_text.h"
#include "table/string_table.h"

#include <cstddef>
#include <string_view>

namespace ghs::cli {

// check --spelling: prints "FILE: string N: spelling: "word" (did you mean:
// a, b, c)" for each misspelt word of `table` on standard output and returns
// how many there were. The dictionary is --dictionary, else the one of
// FILE's language (`namedLanguage`: the one its content names). A language
// without one, or a dictionary that is not installed, is one warning on
// standard error; nothing is checked then. A string that says the same
// words as its source, as the game shows them under `shown`, is not checked.
size_t PrintMisspellings(const Options& options, const StringTable& table, const StringTable* source,
                         const ShownText& shown, std::string_view namedLanguage);

}  // namespace ghs::cli
