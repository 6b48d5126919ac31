#pragma once

#include "checks/unwritable_strings.h"

#include <QString>

namespace ghs {

class StringDocument;

// The strings a save of `document` to `fileName` would not write
// faithfully: none unless `fileName` is a game strings file, the one format
// written under a code page. The check reads every string (50 to 120 ms for
// a million), so it runs on the worker thread while the window keeps
// painting. Throws UnsupportedCodePage, as the save itself would.
UnfaithfulStrings UnfaithfulStringsOfSave(const StringDocument& document, const QString& fileName);

// The warning before such a save: the converter's line, naming the file,
// the code page, how many strings and the first of them, and what follows.
QString UnfaithfulSaveWarning(const QString& fileName, const UnfaithfulStrings& found);

}  // namespace ghs
