#pragma once

#include <string>
#include <string_view>

namespace ghs {

// How a text file's bytes were laid out before they became the text.
enum class TextEncoding {
    Bytes,         // no byte-order mark: the file's bytes as they are
    Utf8WithMark,  // a UTF-8 mark was dropped; the rest is the file's bytes
    Utf16LE,       // converted from UTF-16, little-endian
    Utf16BE,       // converted from UTF-16, big-endian
};

// A text file's content without its byte-order mark, UTF-16 turned into UTF-8.
struct DecodedText {
    std::string text;
    TextEncoding encoding = TextEncoding::Bytes;

    bool wasUtf16() const { return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE; }
};

// Drops a leading byte-order mark (UTF-8, UTF-16 LE or UTF-16 BE) and
// converts the text after a UTF-16 mark to UTF-8. Without a mark, or after a
// UTF-8 mark, the bytes are kept unchanged.
DecodedText DecodeTextBytes(std::string bytes);

// UTF-16 code units in the given byte order to UTF-8. An unpaired surrogate
// or a lone last byte becomes U+FFFD, so the conversion never fails.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// ReadWholeFile followed by DecodeTextBytes; throws FileError as
// ReadWholeFile does.
DecodedText ReadTextFile(const std::string& path);

// Walks a text line by line. A line ends at CR LF, at LF or at CR; a line
// break at the very end of the text starts no further line, so "" has no
// lines, "a\r\n" one and "a\r\n\r\n" two (the second one empty).
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    // Sets `line` to the next line without its line break and returns true,
    // or returns false after the last line. The view points into the text.
    bool next(std::string_view& line);

private:
    std::string_view rest_;
};

}  // namespace ghs
