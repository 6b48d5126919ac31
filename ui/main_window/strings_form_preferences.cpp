// The main window's Options and Help menus: interface language, game
// directory, grid font, and About.

#include "ui/main_window/strings_form.h"

#include "ui/app/program_environment.h"
#include "ui/app/window_settings.h"
#include "ui/dialogs/about_form.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/document/path_names.h"
#include "ui/main_window/strings_form_ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <string>
#include <utility>

namespace ghs {

SettingsFile& TStringsForm::programSettings()
{
    if (!settings_)
        settings_.emplace(ProgramSettings());
    return *settings_;
}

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
        RunGuarded([&] { programSettings().writeString(kLanguageKey, code.toStdString()); });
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
    programSettings().writeString(kDirectoryKey, PathBytes(chosen));
    openDialogDirectory_ = DataFolderOf(chosen);
    importDialogDirectory_ = openDialogDirectory_;
}

void TStringsForm::ActionFontExecute()
{
    SettingsFile& settings = programSettings();
    // A grid that follows the palette offers the colour it shows.
    if (!fontDialogFont_.colour.isValid())
        fontDialogFont_.colour = palette().color(QPalette::Text);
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

void TStringsForm::AboutMenuItemClick()
{
    ui_->AboutForm->exec();
}

}  // namespace ghs
