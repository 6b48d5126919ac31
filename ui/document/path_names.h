#pragma once

#include <QString>

#include <string>

namespace ghs {

// File names are bytes: the system gives them as such (the command line,
// the executable's own path) and takes them back as such, and a name need
// not be UTF-8 ("caf\xE9_eng.dat"). The window holds them as QString.
//
// PathText gives SystemNameText's text when SystemNameBytes turns it
// back into the same bytes; otherwise each byte that is not part of UTF-8
// is held as the lone surrogate U+DC00 + byte (no decoder ever makes one),
// so that PathBytes gives back exactly the bytes the name came as. Such a
// name shows with those characters as boxes; it still opens and saves.
QString PathText(const std::string& bytes);
std::string PathBytes(const QString& text);

// The name for messages and titles: a byte held as above shows as U+FFFD.
QString ShownPath(const QString& text);

// The name made absolute against the current folder, as the settings keep
// it; empty for none.
QString AbsolutePath(const QString& path);

}  // namespace ghs
