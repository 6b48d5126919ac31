#include "ui/app/program_environment.h"

#include "base/file_system.h"
#include "base/program_arguments.h"
#include "base/user_folders.h"
#include "formats/settings_file.h"
#include "ui/document/path_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <string>
#include <utility>
#include <vector>

#ifndef GHS_DATA_FROM_BINARY
#define GHS_DATA_FROM_BINARY "../share/ghstrings"
#endif

namespace ghs {

namespace {

std::optional<ProgramEnvironment>& standIn()
{
    static std::optional<ProgramEnvironment> environment;
    return environment;
}

}  // namespace

namespace {

// The command line as the system gave it, once Qt took its own options.
std::vector<std::string>& commandLineBytes()
{
    static std::vector<std::string> arguments;
    return arguments;
}

// The executable's own path as the system names it, and its folder.
std::pair<std::string, QString> executablePathAndFolder()
{
    const std::string path = ExecutablePath();
    if (path.empty())
        return {PathBytes(QCoreApplication::applicationFilePath()), QCoreApplication::applicationDirPath()};
    return {path, QDir::fromNativeSeparators(PathText(ExecutableFolder()))};
}

}  // namespace

void KeepCommandLine(int argc, const char* const* argv)
{
    commandLineBytes() = ProgramArguments(argc, argv);
}

ProgramEnvironment RunningProgram()
{
    if (standIn())
        return *standIn();
    const auto [executable, directory] = executablePathAndFolder();
    QStringList arguments;
    for (const std::string& argument : commandLineBytes())
        arguments << PathText(argument);
    if (arguments.isEmpty())
        arguments = QCoreApplication::arguments();
    return {directory, QFileInfo(PathText(executable)).completeBaseName(), arguments,
            PathText(UserConfigFolder()), InstalledDataDirectory(directory)};
}

namespace {

bool existsAsBytes(const QString& path)
{
    return PathExists(PathBytes(path));
}

bool writableAsBytes(const QString& folder)
{
    return FolderWritable(PathBytes(folder));
}

}  // namespace

QString SettingsFilePath(const SettingsPlaces& places)
{
    const QString name = QString::fromLatin1(SettingsFile::kFileName);
    const bool besideExecutable =
        places.configDirectory.isEmpty() ||
        (!places.installedLayout && (places.fileBesideExecutable || places.executableDirectoryWritable));
    return QDir(besideExecutable ? places.executableDirectory : places.configDirectory).filePath(name);
}

QString SettingsFilePath(const ProgramEnvironment& program)
{
    const QString beside = QDir(program.directory).filePath(QString::fromLatin1(SettingsFile::kFileName));
    // Anything under the name counts as the file, so a folder in its place
    // still fails the write with an error that names it.
    // By the folder's bytes: a folder whose name is not UTF-8 still has
    // its own settings file.
    const SettingsPlaces places{program.directory, existsAsBytes(beside), writableAsBytes(program.directory),
                                program.configDirectory, InstalledLayout(PathBytes(program.directory))};
    const QString chosen = SettingsFilePath(places);
    if (chosen != beside)
        QDir().mkpath(program.configDirectory);
    return chosen;
}

QString InstalledDataDirectory(const QString& executableDirectory)
{
    // Lexically, so the answer does not depend on the executable's folder
    // existing.
    return QDir::cleanPath(executableDirectory + QLatin1Char('/') + QStringLiteral(GHS_DATA_FROM_BINARY));
}

ProgramEnvironmentOverride::ProgramEnvironmentOverride(ProgramEnvironment environment)
    : previous_(std::exchange(standIn(), std::move(environment)))
{
}

ProgramEnvironmentOverride::~ProgramEnvironmentOverride()
{
    standIn() = std::move(previous_);
}

}  // namespace ghs
