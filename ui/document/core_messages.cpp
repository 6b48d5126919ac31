/*
 * Turns the core's messages, errors and warnings into interface text, each through the lookup that
 * InterfaceLanguage() returns.
 */
#include "ui/document/core_messages.h"

#include "base/text.h"

#include <QCoreApplication>

namespace ghs {

Message::Translate InterfaceLanguage()
{
    return [](const char* pattern) { return QCoreApplication::translate(kMessageContext, pattern).toStdString(); };
}

QString TranslatedMessage(const Message& message)
{
    return QString::fromStdString(message.text(InterfaceLanguage()));
}

QString TranslatedError(const Error& error)
{
    // Escaping comes after the values are filled in, so control characters inside them are covered
    // too.
    return QString::fromStdString(EscapeControlCharacters(error.message().text(InterfaceLanguage())));
}

QString TranslatedWarning(const FileWarning& warning)
{
    return QString::fromStdString(FormatWarning(warning, InterfaceLanguage()));
}

}  // namespace ghs
