#pragma once

#include "base/text.h"

#include <stdexcept>
#include <string>

namespace ghs {

// Every failure the core reports carries a message meant for the user: it
// names the file (where there is one) and the reason. The window shows it in
// its error box, the converter prints it on standard error. The message is
// one line: control characters in it (a line break or a NUL in a file name)
// are written as escapes.
class Error : public std::runtime_error {
public:
    explicit Error(std::string_view message) : std::runtime_error(EscapeControlCharacters(message)) {}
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
        : Error("Code page " + std::to_string(codePage) + " is not supported"), codePage_(codePage) {}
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
