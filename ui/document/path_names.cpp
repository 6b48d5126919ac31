/*
 * Converts file paths between the system's bytes and QString. PathText() uses the system's own
 * decoding when that converts back to the same bytes, and otherwise escapedText(), which stores
 * each undecodable byte as one code unit. PathBytes() turns such units into single bytes, and
 * ShownPath() replaces them for display.
 */
#include "ui/document/path_names.h"

#include "ui/document/system_names.h"

#include <QFile>
#include <QFileInfo>

#include <unicode/utf8.h>

namespace ghs {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(QChar c)
{
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

// UTF-8 decoded, and every byte of an ill-formed sequence held as
// U+DC00 + byte.
QString escapedText(const std::string& bytes)
{
    QString text;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        if (c >= 0) {
            text += QString::fromUtf8(bytes.data() + start, i - start);
            continue;
        }
        // Byte 0xE9 is stored as U+DCE9. U8_NEXT has moved i past the ill-formed bytes, so the
        // loop covers each of them.
        for (int32_t b = start; b < i; ++b)
            text += QChar(static_cast<char16_t>(kEscapeBase + data[b]));
    }
    return text;
}

}  // namespace

QString PathText(const std::string& bytes)
{
    const QByteArray raw = QByteArray::fromStdString(bytes);
    const QString text = SystemNameText(raw);
    if (SystemNameBytes(text) == raw)
        return text;
    return escapedText(bytes);
}

std::string PathBytes(const QString& text)
{
    std::string bytes;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes += SystemNameBytes(text.mid(runStart, end - runStart)).toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isEscapedByte(text[i]))
            continue;
        // The ordinary text before this unit goes out first, which keeps the bytes in order.
        flushRun(i);
        bytes.push_back(static_cast<char>(text[i].unicode() - kEscapeBase));
        runStart = i + 1;
    }
    flushRun(text.size());
    return bytes;
}

QString ShownPath(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown)
        if (isEscapedByte(c))
            c = QChar::ReplacementCharacter;
    return shown;
}

QString AbsolutePath(const QString& path)
{
    // An empty path stays empty instead of being resolved against the current directory.
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

}  // namespace ghs
