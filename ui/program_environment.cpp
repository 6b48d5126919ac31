/*
 * Answers where the program runs from, asking QCoreApplication unless an override has filled the
 * one process-wide slot that standIn() holds.
 */
#include "ui/program_environment.h"

#include "formats/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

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
    // completeBaseName() drops only the last suffix: "a.b.exe" gives "a.b".
    return {QCoreApplication::applicationDirPath(),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(), QCoreApplication::arguments()};
}

QString SettingsFilePath(const ProgramEnvironment& program)
{
    return QDir(program.directory).filePath(QString::fromLatin1(SettingsFile::kFileName));
}

// Nested overrides work as a stack: each keeps the value it displaced, so they must end in reverse
// order of creation.
ProgramEnvironmentOverride::ProgramEnvironmentOverride(ProgramEnvironment environment)
    : previous_(std::exchange(standIn(), std::move(environment)))
{
}

ProgramEnvironmentOverride::~ProgramEnvironmentOverride()
{
    standIn() = std::move(previous_);
}

}  // namespace ghs
