#include "ui/app/program_environment.h"

#include "formats/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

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

ProgramEnvironment RunningProgram()
{
    if (standIn())
        return *standIn();
    const QString directory = QCoreApplication::applicationDirPath();
    return {directory, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
            QCoreApplication::arguments(), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            InstalledDataDirectory(directory)};
}

QString SettingsFilePath(const SettingsPlaces& places)
{
    const QString name = QString::fromLatin1(SettingsFile::kFileName);
    const bool besideExecutable =
        places.fileBesideExecutable || places.executableDirectoryWritable || places.configDirectory.isEmpty();
    return QDir(besideExecutable ? places.executableDirectory : places.configDirectory).filePath(name);
}

QString SettingsFilePath(const ProgramEnvironment& program)
{
    const QString beside = QDir(program.directory).filePath(QString::fromLatin1(SettingsFile::kFileName));
    // Anything under the name counts as the file, so a folder in its place
    // still fails the write with an error that names it.
    const SettingsPlaces places{program.directory, QFileInfo::exists(beside),
                                QFileInfo(program.directory).isWritable(), program.configDirectory};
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
