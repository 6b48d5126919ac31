#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ghs {

// The game's Russian font draws Cyrillic letters at single-byte positions of
// its own: the letters that look like Latin ones sit on those letters' ASCII
// bytes, the others on bytes from 7F to E8. 63 letters have a byte; the
// capital soft sign Ь, Ё and ё have none.

// Game bytes of one string to UTF-8. Bytes that carry no letter are copied
// as they are, so a byte from 80 to FF outside the glyph table lands in the
// result as a raw byte that is not valid UTF-8 on its own.
std::string RussianToUTF8(std::string_view gameBytes);
// The same, written at `out` (room for 2 bytes per game byte plus one) up to
// the returned end.
char* RussianToUTF8(std::string_view gameBytes, char* out);

// UTF-8 text of one string to game bytes. Everything that is not one of the
// 63 letters (ASCII, other characters, raw bytes) passes through byte for
// byte, so reading game bytes and writing them back is lossless.
std::string UTF8ToRussian(std::string_view utf8);
// The same, written at `out` (room for utf8.size() bytes) up to the
// returned end.
char* UTF8ToRussian(std::string_view utf8, char* out);

// The game byte of the letter whose two-byte UTF-8 form is `pair` (first
// byte in the high half), or 0 when no letter of the glyph table matches.
uint8_t UTF8ToGHRuss(uint16_t pair);

// Whether the game draws the ASCII byte `byte` as a Cyrillic letter of the
// same shape as the Latin letter of that byte: the 18 letters A B C E H K M
// O P T X a c e o p x y. The Latin b is not one: its byte shows Ъ.
bool IsCyrillicLookAlike(unsigned char byte);

// `utf8` with each Latin look-alike replaced by the Cyrillic letter the game
// draws on its byte ("OK" becomes "ОК"), so that texts which the game shows
// alike compare equal.
std::string FoldCyrillicLookAlikes(std::string_view utf8);

}  // namespace ghs
