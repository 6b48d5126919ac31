// The main window's shell: start-up, file drops, interface language, the
// settings it writes (game directory, grid font), find and replace, Go to
// and About. The rest of TStringsForm is in strings_form.cpp.

#include "ui/strings_form.h"

#include "table/find_replace.h"
#include "ui/about_form.h"
#include "ui/command_line.h"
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

    const bool loaded = LoadFirstOf(commandLine.files, true);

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
}

void TStringsForm::FormDropFiles(const QStringList& paths)
{
    LoadFirstOf(paths, false);
}

bool TStringsForm::LoadFirstOf(const QStringList& paths, bool onlyExistingFiles)
{
    // A load that raises an error shows it in the error box and the next
    // path is tried, as for one that returns false.
    for (const QString& path : paths) {
        if (onlyExistingFiles && !QFileInfo(path).isFile())
            continue;
        bool loaded = false;
        RunGuarded([&] { loaded = LoadFile(path); });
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
    for (QAction* item : ui_->LanguageMenu->actions())
        item->setChecked(false);

    const ProgramEnvironment program = RunningProgram();
    const QString applied = applyLanguage(code, program.arguments, LanguageSearchFor(program));
    // Qt posts the news of a new language to each window; delivered now,
    // every window shows the language by the time the switch returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    if (applied == QLatin1String("en"))
        ui_->EnglishMenuItem->setChecked(true);
    else if (applied == QLatin1String("ja"))
        ui_->JapaneseMenuItem->setChecked(true);
    else if (applied == QLatin1String("fr"))
        ui_->FrenchMenuItem->setChecked(true);

    // The choice is stored even when no catalogue was found, so the next
    // start asks for it again. The language is switched whether or not the
    // file can be written.
    if (!code.isEmpty())
        RunGuarded([&] { ProgramSettings().writeString(kLanguageKey, code.toStdString()); });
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
    const FindReplaceDialog* dialog = ui_->replaceDialog();
    const FindReplaceDialog::Options options = dialog->options();
    const std::optional<int> found =
        FindNext(document_.table(), SelectedRow, dialog->findText().toStdString(),
                 options.testFlag(FindReplaceDialog::frDown), options.testFlag(FindReplaceDialog::frMatchCase));
    if (!found)
        return;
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
