#pragma once

#include <QString>

namespace ghs {

// The question before unsaved changes would be lost, naming the document by
// its file's name without the folder, as desktop editors do, or "Untitled"
// when it has no file.
QString SaveChangesQuestion(const QString& fileName);

}  // namespace ghs
