#pragma once

#include <string>
#include <string_view>

namespace ghs {

// The game's Central European text is code page 852 with the 16 Polish
// letters ą Ą ć Ć ę Ę ł Ł ń Ń ś Ś ź Ź ż Ż moved to the bytes EE to FD (ó and
// Ó keep their places). The code page 852 characters that normally sit on
// EE to FD (ţ ´ soft hyphen ˝ ˛ ˇ ˘ § ÷ ¸ ° ¨ ˙ ű Ř ř) therefore cannot be
// kept: they read back as the Polish letter of their byte.

// Game bytes of one string to UTF-8.
std::string GHToLat2(std::string_view gameBytes);
// The same, written at `out` (room for MaxDecodedSize of the input) up to
// the returned end.
char* GHToLat2(std::string_view gameBytes, char* out);

// UTF-8 text of one string to game bytes; characters code page 852 cannot
// hold are written as "?".
std::string Lat2ToGH(std::string_view utf8);
// The same, written at `out` (room for MaxEncodedSize of the input) up to
// the returned end.
char* Lat2ToGH(std::string_view utf8, char* out);

}  // namespace ghs
