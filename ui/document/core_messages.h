#pragma once

#include "base/errors.h"
#include "base/message.h"
#include "formats/read_report.h"

#include <QString>

namespace ghs {

// The core's messages in the interface language: each pattern is looked up
// under the context "Core" in the window's catalogues (the English pattern
// stands when there is no translation), then the values go in.
Message::Translate InterfaceLanguage();
QString TranslatedMessage(const Message& message);
// An error's message, one line as the core gives it.
QString TranslatedError(const Error& error);
// A read warning, as FormatWarning words it.
QString TranslatedWarning(const FileWarning& warning);

}  // namespace ghs
