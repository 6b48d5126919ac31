#pragma once

#include <QByteArray>
#include <QString>

namespace ghs {

// How the core's file names (bytes) read as text: on POSIX the system's own
// file name encoding (QFile's), on Windows UTF-8, which the core turns into
// the wide names of the system (Qt's encodeName would give the ANSI code
// page there).
QString SystemNameText(const QByteArray& bytes);
QByteArray SystemNameBytes(const QString& text);

}  // namespace ghs
