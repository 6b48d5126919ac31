#pragma once

#include "formats/settings_file.h"
#include "ui/app/translator.h"

#include <QString>

namespace ghs {

struct ProgramEnvironment;

// The settings file of the running program ("GHStrings.ini" beside its
// executable), opened for reading and writing.
SettingsFile ProgramSettings();

// Whether the translation pane shows below the grid (shown by default).
inline constexpr const char* kTranslationPaneKey = "TranslationPane";

// Where the running program's interface catalogues are looked for: beside
// its executable, named after it.
LanguageSearch LanguageSearchFor(const ProgramEnvironment& program);

// The game keeps its data files in the folder "hfdata" of the game
// directory: `directory` joined with that name, without a trailing '/'.
QString DataFolderOf(const QString& directory);

// The folder that holds `path`, without a trailing separator; a bare file
// name lies in the working directory.
QString FolderOf(const QString& path);

}  // namespace ghs
