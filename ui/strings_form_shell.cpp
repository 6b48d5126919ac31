// The main window's shell: start-up, file drops, interface language, the
// settings it writes (game directory, grid font), find and replace, Go to
// and About. The rest of TStringsForm is in strings_form.cpp.

#include "ui/strings_form.h"

#include "table/find_replace.h"
#include "ui/about_form.h"
#include "ui/command_line.h"
#include "ui/file_reports.h"
#include "ui/find_replace_dialog.h"
#include "ui/font_dialog.h"
#include "ui/goto_form.h"
#include "ui/program_environment.h"
#include "ui/string_document.h"
#include "ui/string_grid.h"
#include "ui/strings_form_ui.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <string>
#include <utility>

namespace ghs {

// ---------------------------------------------------------------- start-up and drops

void TStringsForm::FormShow()
{
    const ProgramEnvironment program = RunningProgram();
    const SettingsFile settings = ProgramSettings();
    const CommandLine commandLine = ParseCommandLine(program.arguments);

    // A language on the command line wins over the stored one, and the
    // stored one is then neither read nor rewritten.
    if (commandLine.hasLanguageOption)
        SwitchLanguage(QString());
    else
        SwitchLanguage(QString::fromStdString(settings.readString(kLanguageKey, kDefaultLanguage)));

    startingUp_ = true;
    const bool loaded = LoadFirstOf(commandLine.files, true);
    startingUp_ = false;

    if (openDialogDirectory_.isEmpty())
        openDialogDirectory_ =
            QString::fromStdString(settings.readString(kDirectoryKey, QDir::currentPath().toStdString()));
    const QString dataFolder = DataFolderOf(openDialogDirectory_) + QLatin1Char('/');
    if (QFileInfo(dataFolder).isDir()) {
        openDialogDirectory_ = dataFolder;
        importDialogDirectory_ = dataFolder;
    }

    setGridFont(GridFontFromSettings(ReadGridFont(settings)));
    fontDialogFont_ = gridFont_;

    // The designed table's rows carry no numbers until now.
    if (!loaded)
        RefreshIndices();

    OpenStartupSource(commandLine, loaded);

    activateWindow();
    ui_->StringGrid->setFocus();
    // Start-up runs as the window is being shown: what it has to tell waits
    // until the window is on the screen, so the box comes over it.
    QMetaObject::invokeMethod(this, &TStringsForm::showStartupReport, Qt::QueuedConnection);
}

void TStringsForm::showStartupReport()
{
    if (!startupProblems_.isEmpty())
        dialogs().ShowError(this, startupProblems_.join(QLatin1Char('\n')));
    if (!startupWarnings_.isEmpty())
        dialogs().ShowWarning(this, startupWarnings_);
    startupProblems_.clear();
    startupWarnings_.clear();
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
        } else if (!QFileInfo(path).isFile()) {
            startupProblems_ << NotAFileProblem(path);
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

// ---------------------------------------------------------------- language and settings

void TStringsForm::SwitchLanguage(const QString& code)
{
    const ProgramEnvironment program = RunningProgram();
    applyLanguage(code, program.arguments, LanguageSearchFor(program));
    // Qt posts the news of a new language to each window; delivered now,
    // every window shows the language by the time the switch returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    showLanguageCheck();

    // The choice is stored even when no catalogue was found, so the next
    // start asks for it again. The language is switched whether or not the
    // file can be written.
    if (!code.isEmpty())
        RunGuarded([&] { ProgramSettings().writeString(kLanguageKey, code.toStdString()); });
}

void TStringsForm::showLanguageCheck()
{
    // The language the interface shows carries the mark, also when a
    // switch found no catalogue and so changed nothing.
    const QString shown = InterfaceLanguage().section(QLatin1Char('_'), 0, 0);
    const std::pair<QAction*, const char*> items[] = {
        {ui_->EnglishMenuItem, "en"}, {ui_->JapaneseMenuItem, "ja"}, {ui_->FrenchMenuItem, "fr"}};
    for (const auto& [item, language] : items)
        item->setChecked(shown == QLatin1String(language));
}

void TStringsForm::EnglishMenuItemClick()
{
    SwitchLanguage(QStringLiteral("en"));
}

void TStringsForm::JapaneseMenuItemClick()
{
    SwitchLanguage(QStringLiteral("ja"));
}

void TStringsForm::FrenchMenuItemClick()
{
    SwitchLanguage(QStringLiteral("fr"));
}

void TStringsForm::GameDirectoryMenuItemClick()
{
    const QString chosen = dialogs().SelectDirectoryDialog(this, selectDirectoryDialogRequest());
    if (chosen.isEmpty())
        return;
    // A failing write ends the command here, with the dialogs' directories
    // as they were.
    ProgramSettings().writeString(kDirectoryKey, chosen.toStdString());
    openDialogDirectory_ = DataFolderOf(chosen);
    importDialogDirectory_ = openDialogDirectory_;
}

void TStringsForm::ActionFontExecute()
{
    SettingsFile settings = ProgramSettings();
    // The chooser works on FontDialog's own font, which keeps what the user
    // last chose or applied; Apply shows it in the grid at once.
    if (!dialogs().FontDialog(this, fontDialogFont_, [this] { FontDialogApplyClicked(); }))
        return;
    // A failing write ends the command with the grid's font unchanged.
    WriteGridFont(settings, SettingsFromGridFont(fontDialogFont_));
    setGridFont(fontDialogFont_);
}

void TStringsForm::FontDialogApplyClicked()
{
    setGridFont(fontDialogFont_);
}

// ---------------------------------------------------------------- find and replace, Go to, About

void TStringsForm::ActionFindReplaceExecute()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TStringsForm::ReplaceDialogFind()
{
    FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::optional<int> found =
        FindNext(document_.table(), SelectedRow, dialog->findText().toStdString(),
                 options.testFlag(FindReplaceDialog::frDown), options.testFlag(FindReplaceDialog::frMatchCase));
    if (!found) {
        //: %1 is the text searched for.
        dialogs().ShowMessage(dialog, dialog->windowTitle(), tr("Cannot find \"%1\"").arg(dialog->findText()));
        return;
    }
    JumpTo(*found - 1);
    SelectedRow = *found;
}

void TStringsForm::ReplaceDialogReplace()
{
    const FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::string find = dialog->findText().toStdString();
    const std::string replacement = dialog->replaceText().toStdString();
    const bool matchCase = options.testFlag(FindReplaceDialog::frMatchCase);
    if (options.testFlag(FindReplaceDialog::frReplace))
        replaceInCurrentRow(find, replacement, matchCase);
    else if (options.testFlag(FindReplaceDialog::frReplaceAll))
        replaceInAllRows(find, replacement, matchCase);
}

void TStringsForm::GoToItemClick()
{
    // The jump happens inside the dialog, on OK.
    ui_->GoToForm->exec();
}

void TStringsForm::AboutMenuItemClick()
{
    ui_->AboutForm->exec();
}

}  // namespace ghs
