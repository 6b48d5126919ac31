/*
 * Converts file names through QFile, which applies the system's own name encoding.
 */
#include "ui/document/system_names.h"

#include <QFile>

namespace ghs {

QString SystemNameText(const QByteArray& bytes)
{
    return QFile::decodeName(bytes);
}

QByteArray SystemNameBytes(const QString& text)
{
    return QFile::encodeName(text);
}

}  // namespace ghs
