#pragma once

#include "base/translatable.h"

#include <functional>
#include <string>
#include <vector>

namespace ghs {

// The catalogue context under which the window looks up the core's
// messages.
inline constexpr const char* kMessageContext = "Core";

// What the core tells the user (an error, a read warning, a check's
// finding): an English pattern and the values it names. "%1" to "%9" in the
// pattern stand for the values, as in the window's catalogues. A value is a
// plain text (a file name, a quoted string, a number) or a message of its
// own ("2 spaces").
//
// Patterns are marked GHS_TRANSLATE_NOOP("Core", ...), so that the window's
// catalogues hold them: the converter prints text(), the window translates
// each pattern into the interface language before the values go in.
class Message {
public:
    using Translate = std::function<std::string(const char* pattern)>;

    Message() = default;
    explicit Message(const char* pattern, std::vector<Message> values = {})
        : pattern_(pattern), values_(std::move(values))
    {
    }
    // A plain value, shown as it is.
    Message(std::string plain) : plain_(std::move(plain)) {}  // NOLINT(google-explicit-constructor)
    // `items` one after the other, separated by ", ".
    static Message List(std::vector<Message> items);

    // The English text.
    std::string text() const;
    // The text with every pattern passed through `translate` first. Each
    // "%N" is replaced once, so a value that holds "%2" stays as it is.
    std::string text(const Translate& translate) const;

private:
    const char* pattern_ = nullptr;  // null for a plain value or a list
    std::string plain_;
    std::vector<Message> values_;
};

// The system's reason for a failed file operation (an errno value), with
// the common ones marked for translation; the text is the C library's.
Message SystemReason(int errnoValue);

// How a message lists texts: each in double quotes, separated by ", ".
std::string QuotedList(const std::vector<std::string>& texts);

}  // namespace ghs
