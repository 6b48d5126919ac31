// The game glyph maps: pure conversions that never fail, and the Cyrillic
// set's promise that game bytes read and written back are unchanged.
#include "encoding/central_european.h"
#include "encoding/cyrillic.h"
#include "encoding/korean.h"
#include "encoding/ligatures.h"
#include "fuzz_check.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string_view data(reinterpret_cast<const char*>(bytes), size);

    std::string noNul(data);
    std::erase(noNul, '\0');
    FUZZ_CHECK(ghs::UTF8ToRussian(ghs::RussianToUTF8(noNul)) == noNul);
    (void)ghs::UTF8ToRussian(data);

    // Reading the Central European set twice through a write is stable.
    const std::string lat2 = ghs::GHToLat2(noNul);
    FUZZ_CHECK(ghs::GHToLat2(ghs::Lat2ToGH(lat2)) == lat2);

    (void)ghs::GHToKor(data);
    (void)ghs::KorToGH(data);

    std::string text(data);
    ghs::SplitLigatures(text);
    FUZZ_CHECK(text.find("\xC5\x92") == std::string::npos && text.find("\xC5\x93") == std::string::npos);
    return 0;
}
