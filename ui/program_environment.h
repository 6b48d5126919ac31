#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ghs {

// What the editor takes from the running program: the folder that holds its
// executable (the settings file and the interface catalogues live there), the
// executable's name (the catalogues carry it) and the command line, program
// first.
struct ProgramEnvironment {
    QString directory;
    QString name;
    QStringList arguments;
};

// The running program, or the stand-in that a test put in its place.
ProgramEnvironment RunningProgram();

// "GHStrings.ini" in the executable's folder.
QString SettingsFilePath(const ProgramEnvironment& program);

// While it lives, RunningProgram() answers `standIn`, so tests keep their
// settings file and catalogues in a folder of their own and give the window
// a command line of their choice.
class ProgramEnvironmentOverride {
public:
    explicit ProgramEnvironmentOverride(ProgramEnvironment standIn);
    ~ProgramEnvironmentOverride();
    ProgramEnvironmentOverride(const ProgramEnvironmentOverride&) = delete;
    ProgramEnvironmentOverride& operator=(const ProgramEnvironmentOverride&) = delete;

private:
    std::optional<ProgramEnvironment> previous_;
};

}  // namespace ghs
