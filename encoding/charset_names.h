#pragma once

#include <optional>
#include <string_view>

namespace ghs {

// The code page a charset name stands for, by the names gettext's tools
// (msgconv, msginit) and iconv write in a catalogue's Content-Type:
// "CP949", "UHC", "windows-949" and "ks_c_5601-1987" give 949; "GBK" 936;
// "Shift_JIS" 932; "ISO-8859-2" 28592; "KOI8-R" 20866; "CP1251" 1251, and
// so on. UTF-8, ASCII (a part of it) and the template's "CHARSET"
// placeholder give 65001. Letter case and the punctuation between the
// parts of a name do not count. Nothing for a name that stands for no code
// page this build converts.
std::optional<int> CodePageForCharsetName(std::string_view name);

}  // namespace ghs
