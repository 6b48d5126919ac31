#pragma once

#include <string>
#include <string_view>

namespace ghs {

// The game's Korean text is code page 949 with 24 Hangul syllables moved:
// the syllable whose code page 949 form is (B1 + k, A1) is written as the
// two bytes (CA, 44 + k), k = 0..23, the second byte one of the ASCII
// characters "DEFGHIJKLMNOPQRSTUVWXYZ[". Row B0 is not moved.
//
// Both walks look at every byte position, not only where a code page 949
// character starts, just as the game's own tools do: a pair is recognised
// wherever its two bytes stand side by side.

// Game bytes of one string to UTF-8.
std::string GHToKor(std::string_view gameBytes);
// The same, written at `out` (room for MaxDecodedSize of the input) up to
// the returned end.
char* GHToKor(std::string_view gameBytes, char* out);

// UTF-8 text of one string to game bytes; characters code page 949 cannot
// hold are written as "?".
std::string KorToGH(std::string_view utf8);
// The same, written at `out` (room for MaxEncodedSize of the input) up to
// the returned end.
char* KorToGH(std::string_view utf8, char* out);

}  // namespace ghs
