#include "encoding/ligatures.h"

#include <cstring>

namespace ghs {
namespace {

struct Ligature {
    char utf8[3];
    char letters[3];
};

// Both ligatures are two bytes in UTF-8 and split into two letters, so the
// text keeps its length and is rewritten where it stands.
constexpr Ligature kLigatures[] = {
    {"Œ", "Oe"},  // U+0152, C5 92
    {"œ", "oe"},  // U+0153, C5 93
};

}  // namespace

void SplitLigatures(std::string& text)
{
    // One pass for both: the two byte pairs cannot overlap and neither
    // replacement forms a new one, so this equals replacing all Œ, then all œ.
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        for (const Ligature& ligature : kLigatures) {
            if (text[at] == ligature.utf8[0] && text[at + 1] == ligature.utf8[1]) {
                std::memcpy(&text[at], ligature.letters, 2);
                ++at;
                break;
            }
        }
    }
}

}  // namespace ghs
