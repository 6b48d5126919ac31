/*
 * Derives settings, catalogue and data paths from strings; FolderOf falls back to the working
 * directory when DirectoryOf finds no folder.
 */
#include "ui/app/window_settings.h"

#include "base/paths.h"
#include "ui/app/program_environment.h"

#include <QDir>

namespace ghs {

SettingsFile ProgramSettings()
{
    return SettingsFile(SettingsFilePath(RunningProgram()).toStdString());
}

LanguageSearch LanguageSearchFor(const ProgramEnvironment& program)
{
    // Every field except qtTranslationsDirectory is overwritten below, so that one keeps its
    // default.
    LanguageSearch where = DefaultLanguageSearch();
    where.directory = program.directory;
    where.catalogueName = program.name;
    where.dataDirectory = program.dataDirectory;
    return where;
}

QString DataFolderOf(const QString& directory)
{
    // Qt writes paths with '/' on every platform and converts them itself.
    const QString folder = QStringLiteral("hfdata");
    // Both "/" and "/games" work: they give "/hfdata" and "/games/hfdata", never a doubled slash.
    return directory.endsWith(QLatin1Char('/')) ? directory + folder : directory + QLatin1Char('/') + folder;
}

QString FolderOf(const QString& path)
{
    const QString folder = QString::fromStdString(DirectoryOf(path.toStdString()));
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

}  // namespace ghs
