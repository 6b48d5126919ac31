/*
 * Converts file names as UTF-8 both ways, whatever the system code page.
 */
#include "ui/document/system_names.h"

namespace ghs {

QString SystemNameText(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

QByteArray SystemNameBytes(const QString& text)
{
    return text.toUtf8();
}

}  // namespace ghs
