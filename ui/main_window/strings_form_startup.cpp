// The main window's start-up (settings, language, command-line files, the
// source offered again, the reports of what it read) and file drops.

#include "ui/main_window/strings_form.h"

#include "ui/app/command_line.h"
#include "ui/app/program_environment.h"
#include "ui/app/window_settings.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/document/path_names.h"
#include "ui/document/string_document.h"
#include "ui/grid/problems_panel.h"
#include "ui/grid/string_grid.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/file_reports.h"
#include "ui/main_window/strings_form_ui.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <string>
#include <utility>

namespace ghs {

void TStringsForm::FormShow()
{
    const ProgramEnvironment program = RunningProgram();
    const SettingsFile& settings = programSettings();
    const CommandLine commandLine = ParseCommandLine(program.arguments);

    // A language on the command line wins over the stored one, and the
    // stored one is then neither read nor rewritten.
    if (commandLine.hasLanguageOption)
        SwitchLanguage(QString());
    else
        SwitchLanguage(QString::fromStdString(settings.readString(kLanguageKey, kDefaultLanguage)));

    // A translation and its source are checked once, as a pair, when both
    // are read.
    ui_->Status->holdRuns(true);
    const auto checkWhenRead = qScopeGuard([this] { ui_->Status->holdRuns(false); });
    startingUp_ = true;
    // The source is read on a worker thread while the translation is read
    // on another (kept when the program started reading it already).
    ReadCommandLineSourceAhead(document_);
    const bool loaded = LoadFirstOf(commandLine.files, true);
    startingUp_ = false;

    if (openDialogDirectory_.isEmpty())
        openDialogDirectory_ = PathText(settings.readString(kDirectoryKey, PathBytes(QDir::currentPath())));
    const QString dataFolder = DataFolderOf(openDialogDirectory_) + QLatin1Char('/');
    if (QFileInfo(dataFolder).isDir()) {
        openDialogDirectory_ = dataFolder;
        importDialogDirectory_ = dataFolder;
    }

    GridFont font = GridFontFromSettings(ReadGridFont(settings));
    // A colour the user chose is kept; without one the grid follows the
    // palette, so a dark theme shows light text.
    if (settings.readString(kFontColourKey, "").empty())
        font.colour = QColor();
    setGridFont(font);
    fontDialogFont_ = gridFont_;
    showPaneFromSettings();

    // The designed table's rows carry no numbers until now.
    if (!loaded)
        RefreshIndices();

    OpenStartupSource(commandLine, loaded);
    ui_->Problems->setVisible(settings.readBool(kProblemsPanelKey, false));

    activateWindow();
    ui_->StringGrid->setFocus();
    // Start-up runs as the window is being shown: what it has to tell waits
    // until the window is on the screen, so the box comes over it.
    QMetaObject::invokeMethod(this, &TStringsForm::showStartupReport, Qt::QueuedConnection);
}

void ReadCommandLineSourceAhead(StringDocument& document)
{
    const CommandLine commandLine = ParseCommandLine(RunningProgram().arguments);
    if (!commandLine.source.isEmpty() && !NotAFileProblem(commandLine.source))
        document.prefetchSource(commandLine.source);
}

void TStringsForm::showStartupReport()
{
    if (!startupProblems_.isEmpty())
        dialogs().ShowError(this, startupProblems_.join(QLatin1Char('\n')));
    if (!startupWarnings_.isEmpty())
        dialogs().ShowWarning(this, startupWarnings_);
    startupProblems_.clear();
    startupWarnings_.clear();
    offerStartupSource();
}

void TStringsForm::reportReadWarnings()
{
    const std::vector<FileWarning>& warnings = document_.lastReadWarnings();
    if (warnings.empty())
        return;
    if (startingUp_)
        startupWarnings_ = ReadWarningsText(warnings);
    else
        dialogs().ShowWarning(this, ReadWarningsText(warnings));
}

void TStringsForm::FormDropFiles(const QStringList& paths)
{
    if (maybeSave())
        LoadFirstOf(paths, false);
}

bool TStringsForm::LoadFirstOf(const QStringList& paths, bool fromCommandLine)
{
    // A load that raises an error is reported and the next path is tried,
    // as for one that returns false.
    for (const QString& path : paths) {
        bool loaded = false;
        if (!fromCommandLine) {
            RunGuarded([&] { loaded = LoadFile(path); });
        } else if (const std::optional<QString> problem = NotAFileProblem(path)) {
            startupProblems_ << *problem;
        } else if (const std::optional<QString> error = errorOf([&] { loaded = LoadFile(path); })) {
            startupProblems_ << *error;
        } else if (!loaded) {
            startupProblems_ << NothingReadProblem(path);
        }
        if (loaded) {
            openDialogDirectory_ = FolderOf(path);
            importDialogDirectory_ = openDialogDirectory_;
            return true;
        }
    }
    return false;
}

}  // namespace ghs
