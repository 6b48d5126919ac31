// The main window's shell: start-up, file drops, interface language, the
// settings it writes (game directory, grid font), find and replace, About and
// Go to.

#include "ui/strings_form.h"

#include "formats/file_io.h"
#include "formats/settings_file.h"
#include "table/find_replace.h"
#include "ui/about_form.h"
#include "ui/busy_work.h"
#include "ui/find_replace_dialog.h"
#include "ui/font_dialog.h"
#include "ui/goto_form.h"
#include "ui/program_environment.h"
#include "ui/string_grid.h"
#include "ui/translator.h"
#include "base/paths.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <string>

namespace ghs {

namespace {

// The game keeps its data files in this folder of the game directory.
constexpr const char* kDataFolder = "hfdata";

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Qt writes paths with '/' on every platform and converts them itself.
QString JoinPath(const QString& directory, const QString& name)
{
    return directory.endsWith(QLatin1Char('/')) ? directory + name : directory + QLatin1Char('/') + name;
}

// The folder that holds `path`, without a trailing separator; a bare file
// name lies in the working directory.
QString FolderOf(const QString& path)
{
    const QString folder = QString::fromStdString(DirectoryOf(Utf8(path)));
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

SettingsFile OpenSettings(const ProgramEnvironment& program)
{
    return SettingsFile(Utf8(SettingsFilePath(program)));
}

LanguageSearch LanguageSearchFor(const ProgramEnvironment& program)
{
    LanguageSearch where = DefaultLanguageSearch();
    where.directory = program.directory;
    where.catalogueName = program.name;
    where.dataDirectory = program.dataDirectory;
    return where;
}

// The options that name the interface language: "-l CODE", "-lang CODE",
// "--lang CODE" and "--lang=CODE".
bool IsLanguageOptionTakingNext(const QString& argument)
{
    return argument == QLatin1String("-l") || argument == QLatin1String("-lang") ||
           argument == QLatin1String("--lang");
}

bool IsLanguageOptionWithValue(const QString& argument)
{
    return argument.startsWith(QLatin1String("--lang="));
}

bool HasLanguageOption(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (IsLanguageOptionTakingNext(arguments[i]) || IsLanguageOptionWithValue(arguments[i]))
            return true;
    return false;
}

// The arguments that may name files: all but the program itself, the
// language options and the code that follows one of them.
QStringList FileArguments(const QStringList& arguments)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (IsLanguageOptionTakingNext(arguments[i]))
            ++i;
        else if (!IsLanguageOptionWithValue(arguments[i]))
            files << arguments[i];
    }
    return files;
}

// Tries the paths in order and keeps the first that loads; the open dialogs
// then start in its folder. A load that raises an error shows it in the
// error box and the next path is tried, as for one that returns false.
bool LoadFirstOf(TStringsForm& form, const QStringList& paths, bool onlyExistingFiles)
{
    for (const QString& path : paths) {
        if (onlyExistingFiles && !QFileInfo(path).isFile())
            continue;
        bool loaded = false;
        form.RunGuarded([&] { loaded = form.LoadFile(path); });
        if (loaded) {
            form.openDialogDirectory = FolderOf(path);
            form.importDialogDirectory = form.openDialogDirectory;
            return true;
        }
    }
    return false;
}

// Runs a dialog's request as a command of the window: an edit in progress is
// committed first, and an error goes to the error box.
void RunDialogRequest(TStringsForm& form, void (TStringsForm::*handler)())
{
    if (!IsBusy())
        form.StringGrid->finishEditing();
    form.RunGuarded([&form, handler] { (form.*handler)(); });
}

FindReplaceDialog* ExistingReplaceDialog(const TStringsForm& form)
{
    return form.findChild<FindReplaceDialog*>(QStringLiteral("ReplaceDialog"), Qt::FindDirectChildrenOnly);
}

// The find and replace dialog is made on first use and then kept, with its
// texts and options.
FindReplaceDialog* ReplaceDialogOf(TStringsForm& form)
{
    if (FindReplaceDialog* dialog = ExistingReplaceDialog(form))
        return dialog;
    auto* dialog = new FindReplaceDialog(&form);
    dialog->setOptions(FindReplaceDialog::frDown);
    QObject::connect(dialog, &FindReplaceDialog::find, &form,
                     [&form] { RunDialogRequest(form, &TStringsForm::ReplaceDialogFind); });
    QObject::connect(dialog, &FindReplaceDialog::replace, &form,
                     [&form] { RunDialogRequest(form, &TStringsForm::ReplaceDialogReplace); });
    QObject::connect(dialog, &FindReplaceDialog::replaceAll, &form,
                     [&form] { RunDialogRequest(form, &TStringsForm::ReplaceDialogReplace); });
    return dialog;
}

// The program's one Go-to dialog and About box are made at start-up; a window
// made without them (as in tests) makes its own on first use.
TGoToForm* GoToFormOf(TStringsForm& form)
{
    if (GoToForm)
        return GoToForm;
    if (auto* own = form.findChild<TGoToForm*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    auto* own = new TGoToForm(&form);
    own->setGrid({
        [&form] { return form.table().rowCount(); },
        [&form] { return form.currentRow(); },
        [&form](int stringNumber) { form.JumpTo(stringNumber); },
    });
    return own;
}

TAboutForm* AboutFormOf(TStringsForm& form)
{
    if (AboutForm)
        return AboutForm;
    if (auto* own = form.findChild<TAboutForm*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new TAboutForm(&form);
}

}  // namespace

// ---------------------------------------------------------------- start-up

void TStringsForm::FormShow()
{
    const ProgramEnvironment program = RunningProgram();
    const SettingsFile settings = OpenSettings(program);

    // A language on the command line wins over the stored one, and the
    // stored one is then neither read nor rewritten.
    if (HasLanguageOption(program.arguments))
        SwitchLanguage(QString());
    else
        SwitchLanguage(QString::fromStdString(settings.readString(kLanguageKey, kDefaultLanguage)));

    const bool loaded = LoadFirstOf(*this, FileArguments(program.arguments), true);

    if (openDialogDirectory.isEmpty())
        openDialogDirectory =
            QString::fromStdString(settings.readString(kDirectoryKey, Utf8(QDir::currentPath())));
    const QString dataFolder = JoinPath(openDialogDirectory, QString::fromLatin1(kDataFolder)) + QLatin1Char('/');
    if (QFileInfo(dataFolder).isDir()) {
        openDialogDirectory = dataFolder;
        importDialogDirectory = dataFolder;
    }

    setGridFont(GridFontFromSettings(ReadGridFont(settings)));
    fontDialogFont = gridFont();

    // The designed table's rows carry no numbers until now.
    if (!loaded)
        RefreshIndices();

    activateWindow();
    StringGrid->setFocus();
}

void TStringsForm::FormDropFiles(const QStringList& paths)
{
    LoadFirstOf(*this, paths, false);
}

// ---------------------------------------------------------------- language

void TStringsForm::SwitchLanguage(const QString& code)
{
    for (QAction* item : LanguageMenu->actions())
        item->setChecked(false);

    const ProgramEnvironment program = RunningProgram();
    const QString applied = applyLanguage(code, program.arguments, LanguageSearchFor(program));
    // Qt posts the news of a new language to each window; delivered now,
    // every window shows the language by the time the switch returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    if (applied == QLatin1String("en"))
        EnglishMenuItem->setChecked(true);
    else if (applied == QLatin1String("ja"))
        JapaneseMenuItem->setChecked(true);
    else if (applied == QLatin1String("fr"))
        FrenchMenuItem->setChecked(true);

    // The choice is stored even when no catalogue was found, so the next
    // start asks for it again. The language is switched whether or not the
    // file can be written.
    if (code.isEmpty())
        return;
    try {
        OpenSettings(program).writeString(kLanguageKey, Utf8(code));
    } catch (const std::exception& error) {
        dialogs().ShowError(this, QString::fromUtf8(error.what()));
    }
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

// ---------------------------------------------------------------- settings

void TStringsForm::GameDirectoryMenuItemClick()
{
    const QString chosen = dialogs().SelectDirectoryDialog(this, selectDirectoryDialogRequest());
    if (chosen.isEmpty())
        return;
    // A failing write ends the command here, with the dialogs' directories
    // as they were.
    OpenSettings(RunningProgram()).writeString(kDirectoryKey, Utf8(chosen));
    openDialogDirectory = JoinPath(chosen, QString::fromLatin1(kDataFolder));
    importDialogDirectory = openDialogDirectory;
}

void TStringsForm::ActionFontExecute()
{
    SettingsFile settings = OpenSettings(RunningProgram());
    // The chooser works on FontDialog's own font, which keeps what the user
    // last chose or applied; Apply shows it in the grid at once.
    if (!dialogs().FontDialog(this, fontDialogFont, [this] { FontDialogApplyClicked(); }))
        return;
    // A failing write ends the command with the grid's font unchanged.
    WriteGridFont(settings, SettingsFromGridFont(fontDialogFont));
    setGridFont(fontDialogFont);
}

void TStringsForm::FontDialogApplyClicked()
{
    setGridFont(fontDialogFont);
}

// ---------------------------------------------------------------- find and replace

void TStringsForm::ActionFindReplaceExecute()
{
    FindReplaceDialog* dialog = ReplaceDialogOf(*this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TStringsForm::ReplaceDialogFind()
{
    const FindReplaceDialog* dialog = ExistingReplaceDialog(*this);
    if (!dialog)
        return;
    const FindReplaceDialog::Options options = dialog->options();
    const std::optional<int> found = FindNext(table_, SelectedRow, Utf8(dialog->findText()),
                                              options.testFlag(FindReplaceDialog::frDown),
                                              options.testFlag(FindReplaceDialog::frMatchCase));
    if (!found)
        return;
    JumpTo(*found - 1);
    SelectedRow = *found;
}

void TStringsForm::ReplaceDialogReplace()
{
    const FindReplaceDialog* dialog = ExistingReplaceDialog(*this);
    if (!dialog)
        return;
    const FindReplaceDialog::Options options = dialog->options();
    const std::string find = Utf8(dialog->findText());
    const std::string replacement = Utf8(dialog->replaceText());
    const bool matchCase = options.testFlag(FindReplaceDialog::frMatchCase);

    // Each is one step that Undo takes back.
    if (options.testFlag(FindReplaceDialog::frReplace))
        replaceInCurrentRow(find, replacement, matchCase);
    else if (options.testFlag(FindReplaceDialog::frReplaceAll))
        replaceInAllRows(find, replacement, matchCase);
}

// ---------------------------------------------------------------- dialogs

void TStringsForm::GoToItemClick()
{
    // The jump happens inside the dialog, on OK.
    GoToFormOf(*this)->exec();
}

void TStringsForm::AboutMenuItemClick()
{
    AboutFormOf(*this)->exec();
}

}  // namespace ghs
