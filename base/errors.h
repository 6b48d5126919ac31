#pragma once

#include "base/message.h"
#include "base/text.h"

#include <stdexcept>
#include <string>

namespace ghs {

// Every failure the core reports carries a message meant for the user: it
// names the file (where there is one) and the reason. The window shows it in
// its error box, the converter prints it on standard error. The message is
// one line: control characters in it (a line break or a NUL in a file name)
// are written as escapes. what() is the English text; the window shows
// message() in the interface language.
class Error : public std::runtime_error {
public:
    explicit Error(Message message)
        : std::runtime_error(EscapeControlCharacters(message.text())), message_(std::move(message))
    {
    }
    const Message& message() const { return message_; }

private:
    Message message_;
};

// A file could not be opened, read, created or written.
class FileError : public Error {
public:
    using Error::Error;
};

// A file was read but its content cannot become a string table
// (for example a catalogue naming a string number no table can hold).
class FormatError : public Error {
public:
    using Error::Error;
};

// The current code page names a conversion this build cannot perform.
class UnsupportedCodePage : public Error {
public:
    explicit UnsupportedCodePage(int codePage)
        : Error(Message(GHS_TRANSLATE_NOOP("Core", "Code page %1 is not supported"), {std::to_string(codePage)})),
          codePage_(codePage)
    {
    }
    int codePage() const { return codePage_; }

private:
    int codePage_;
};

// A file name whose extension no reader or writer takes.
class UnknownExtension : public Error {
public:
    using Error::Error;
};

}  // namespace ghs
