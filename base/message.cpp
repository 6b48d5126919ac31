/*
 * Turns messages and errno values into text. A message's values are messages themselves, so text()
 * calls itself down the tree and hands the same translate function to every level; the plain
 * English form is that same walk with a function that changes nothing.
 */
#include "base/message.h"

#include <cerrno>
#include <cstring>

// Windows' C library has no disk quota error (Windows says "disk full"):
// a value no errno takes there.
#ifndef EDQUOT
#define EDQUOT (-1)
#endif

namespace ghs {

std::string Message::text() const
{
    return text([](const char* pattern) { return std::string(pattern); });
}

// The pattern stays null, and values without a pattern are what mark a list. An empty list
// therefore reads as an empty plain text.
Message Message::List(std::vector<Message> items)
{
    Message list;
    list.values_ = std::move(items);
    return list;
}

std::string Message::text(const Translate& translate) const
{
    if (!pattern_) {
        if (values_.empty())
            return plain_;
        std::string list;
        for (size_t i = 0; i < values_.size(); ++i)
            list += (i ? ", " : "") + values_[i].text(translate);
        return list;
    }
    const std::string pattern = translate(pattern_);
    std::string result;
    result.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A '%' at the very end is paired with NUL, which is no digit, so it is copied as it
        // stands.
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // "%2" gives index 1; with a single value that is out of range, and the two characters
        // stay in the text.
        const size_t value = static_cast<size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && value < values_.size()) {
            result += values_[value].text(translate);
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

Message SystemReason(int errnoValue)
{
    // The C library's own wording, so that the converter prints what other
    // programs print; the window shows these in the interface language.
    struct Reason {
        int value;
        const char* text;
    };
    static const Reason kReasons[] = {
        {ENOENT, GHS_TRANSLATE_NOOP("Core", "No such file or directory")},
        {EACCES, GHS_TRANSLATE_NOOP("Core", "Permission denied")},
        {EPERM, GHS_TRANSLATE_NOOP("Core", "Operation not permitted")},
        {EISDIR, GHS_TRANSLATE_NOOP("Core", "Is a directory")},
        {ENOTDIR, GHS_TRANSLATE_NOOP("Core", "Not a directory")},
        {ENOSPC, GHS_TRANSLATE_NOOP("Core", "No space left on device")},
        {EDQUOT, GHS_TRANSLATE_NOOP("Core", "Disk quota exceeded")},
        {EROFS, GHS_TRANSLATE_NOOP("Core", "Read-only file system")},
        {ENAMETOOLONG, GHS_TRANSLATE_NOOP("Core", "File name too long")},
        {ELOOP, GHS_TRANSLATE_NOOP("Core", "Too many levels of symbolic links")},
        {EIO, GHS_TRANSLATE_NOOP("Core", "Input/output error")},
        {EFBIG, GHS_TRANSLATE_NOOP("Core", "File too large")},
    };
    // An entry counts only when strerror uses the same words. Otherwise the library's own text
    // goes out as a plain value, which text() never passes to translate.
    for (const Reason& reason : kReasons)
        if (reason.value == errnoValue && std::strcmp(reason.text, std::strerror(errnoValue)) == 0)
            return Message(reason.text);
    return Message(std::string(std::strerror(errnoValue)));
}

std::string QuotedList(const std::vector<std::string>& texts)
{
    // The texts a and b give "a", "b"; no texts give an empty string.
    std::string list;
    for (size_t i = 0; i < texts.size(); ++i)
        list += (i ? ", \"" : "\"") + texts[i] + "\"";
    return list;
}

}  // namespace ghs
