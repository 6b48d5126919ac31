#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ghs {

// What the editor takes from the running program: the folder that holds its
// executable (the settings file and the interface catalogues live there), the
// executable's name (the catalogues carry it) and the command line, program
// first; the user's configuration folder, where the settings go when the
// executable's folder cannot take them, and the installation's data folder,
// searched for catalogues after the executable's folder (either empty when
// there is none).
struct ProgramEnvironment {
    QString directory;
    QString name;
    QStringList arguments;
    QString configDirectory = {};
    QString dataDirectory = {};
};

// The running program, or the stand-in that a test put in its place. Its
// folder, name and command line are the bytes the system gave (through
// PathText), so that names that are not UTF-8 keep working.
ProgramEnvironment RunningProgram();

// Keeps the command line's bytes for RunningProgram; main calls it once
// the QApplication has taken Qt's own options out of argv.
void KeepCommandLine(int argc, const char* const* argv);

// The facts the settings file's place is chosen from.
struct SettingsPlaces {
    QString executableDirectory;
    bool fileBesideExecutable = false;  // "GHStrings.ini" is there already
    bool executableDirectoryWritable = true;
    QString configDirectory;  // the user's configuration folder, or empty
    bool installedLayout = false;  // put there by the installer (InstalledLayout)
};

// "GHStrings.ini" beside the executable, as the program was designed, when a
// file is there already (whether or not it can be written) or the folder can
// take one; otherwise, as for a program installed in a system folder, in the
// user's configuration folder. A program that its installer put in place
// keeps it in the user's configuration folder always, as every user of the
// machine has settings of his own. Reads and writes share the one answer.
QString SettingsFilePath(const SettingsPlaces& places);

// The same choice for the running program, looked up on disk. When it falls
// on the configuration folder, that folder is created, so the first write
// finds it.
QString SettingsFilePath(const ProgramEnvironment& program);

// The data folder of an installed program whose executable lies in
// `executableDirectory`: PREFIX/share/ghstrings for PREFIX/bin, found
// relative to the executable so a moved installation still finds it.
QString InstalledDataDirectory(const QString& executableDirectory);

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
