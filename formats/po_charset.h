#pragma once

#include <string>
#include <string_view>

namespace ghs {

// A catalogue's bytes as UTF-8 text, before any of its syntax is read (in
// Shift_JIS or GBK a trail byte can be a backslash). A byte-order mark says
// most: UTF-8, or UTF-16 turned into UTF-8. Otherwise the charset the
// header (the file's first entry: msgid "", no msgctxt, no reference) names
// decides: names of Windows code pages (CodePageForCharsetName) read with
// this program's tables, other names ICU knows with ICU, no name, UTF-8,
// ASCII or the "CHARSET" placeholder as UTF-8. A name that nothing here
// reads is a FormatError naming the file, the charset and its line.
//
// Returns a view of `bytes` when they are UTF-8 already, else of the text
// kept in `storage`; sets `charset` to the name the header gives, as written.
std::string_view DecodeCatalogue(std::string_view bytes, const std::string& fileName, std::string& storage,
                                 std::string& charset);

}  // namespace ghs
