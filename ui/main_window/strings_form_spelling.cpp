// The window's spell checking: the checker follows the file shown, the
// text cells are edited in an editor that marks misspelt words, and a
// dictionary that is not installed is said once in the status bar.

#include "ui/main_window/strings_form.h"

#include "base/user_folders.h"
#include "spelling/spelling_language.h"
#include "spelling/spelling_places.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/app/program_environment.h"
#include "ui/grid/spelling_line_edit.h"
#include "ui/grid/spelling_marks.h"
#include "ui/grid/spelling_scan.h"
#include "ui/grid/translation_status.h"
#include "ui/document/spelling_session.h"
#include "ui/document/string_document.h"
#include "ui/grid/string_grid.h"
#include "ui/document/string_table_model.h"
#include "ui/main_window/strings_form_ui.h"
#include "spelling/spell_checker.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

#include <algorithm>

namespace ghs {
namespace {

constexpr int kUnavailableMessageMs = 15000;
constexpr int kSpellingMessageMs = 5000;
// The dictionary chosen for files whose language is not known; empty for none.
constexpr std::string_view kSpellingDictionaryKey = "SpellingDictionary";

}  // namespace

void TStringsForm::setUpSpelling()
{
    const ProgramEnvironment program = RunningProgram();
    const SpellingPlaces places =
        MakeSpellingPlaces(program.directory.toStdString(), UserDataFolder(), program.configDirectory.toStdString());
    spelling_ = new SpellingSession(places.dictionaryFolders, places.configFolder, this);
    spelling_->setCodePage(document_.codePage());
    connect(&document_, &StringDocument::codePageChanged, spelling_, &SpellingSession::setCodePage);
    auto* marks = new SpellingMarks(spelling_, this);
    spellingScan_ = new SpellingScan(document_, spelling_, this);
    ui_->Status->setSpelling(spellingScan_);
    ui_->StringGrid->setItemDelegateForColumn(StringTableModel::kTextColumn,
                                              new SpellingCellDelegate(spelling_, marks, ui_->StringGrid));
    connect(marks, &SpellingMarks::marksFound, ui_->StringGrid->viewport(), qOverload<>(&QWidget::update));
    connect(spelling_, &SpellingSession::unavailable, this,
            [this](const QString& message) { ui_->StatusBar1->showMessage(message, kUnavailableMessageMs); });
    connect(&document_, &StringDocument::fileNameChanged, this, [this] { followFileForSpelling(); });
    // A reload or a second open of the same name reads a new Language header.
    connect(&document_, &StringDocument::diskFilesRemembered, this, [this] { followFileForSpelling(); });
    connect(spelling_, &SpellingSession::checkerChanged, this, [this] { showSpellingDictionary(); });
    connect(ui_->SpellingMenu, &QMenu::aboutToShow, this, [this] { fillSpellingMenu(); });
    fillSpellingMenu();
    followFileForSpelling();
}

void TStringsForm::followFileForSpelling()
{
    const QString fileName = document_.fileName();
    const std::string named = fileName.isEmpty() ? std::string() : document_.lastReadLanguage();
    const std::optional<std::string> dictionary = DictionaryForFile(fileName.toStdString(), named);
    if (dictionary) {
        spelling_->useDictionary(QString::fromStdString(*dictionary));
        return;
    }
    const std::string chosen = programSettings().readString(kSpellingDictionaryKey, "");
    spelling_->useDictionary(QString::fromStdString(chosen));
}

void TStringsForm::fillSpellingMenu()
{
    for (QAction* item : ui_->SpellingGroup->actions())
        delete item;
    // "None" first, then the dictionaries by name.
    const QStringList names = QStringList{QString()} + spelling_->dictionariesFound();
    for (const QString& name : names) {
        auto* item = new QAction(name, ui_->SpellingGroup);
        item->setObjectName(QStringLiteral("SpellingDictionaryItem"));
        item->setData(name);
        item->setCheckable(true);
        ui_->SpellingMenu->addAction(item);
        connect(item, &QAction::triggered, this, [this, name] {
            RunGuarded([this, name] { chooseSpellingDictionary(name); });
        });
    }
    retranslateSpellingMenu();
    showSpellingDictionary();
}

void TStringsForm::retranslateSpellingMenu()
{
    for (QAction* item : ui_->SpellingGroup->actions())
        if (item->data().toString().isEmpty())
            //: The Spelling menu's item that switches spell checking off.
            item->setText(tr("None"));
}

void TStringsForm::showSpellingDictionary()
{
    for (QAction* item : ui_->SpellingGroup->actions())
        item->setChecked(item->data().toString() == spelling_->dictionary());
}

void TStringsForm::chooseSpellingDictionary(const QString& dictionary)
{
    spelling_->useDictionary(dictionary);
    showSpellingDictionary();
    // Only a file whose language is not known takes the remembered choice;
    // for the others the choice lasts while the file is open.
    const QString fileName = document_.fileName();
    const std::string named = fileName.isEmpty() ? std::string() : document_.lastReadLanguage();
    if (!DictionaryForFile(fileName.toStdString(), named))
        programSettings().writeString(kSpellingDictionaryKey, dictionary.toStdString());
}

void TStringsForm::ActionNextMisspellingExecute()
{
    // The scan knows most rows; those it has not reached are checked here.
    bool wrapped = false;
    const std::optional<int> found = spellingScan_->findNext(std::max(currentRow(), 0), [this](int row) {
        return isRowShown(row);
    }, wrapped);
    if (!found) {
        QApplication::beep();
        ui_->StatusBar1->showMessage(tr("No misspelt words found"), kSpellingMessageMs);
        return;
    }
    if (wrapped)
        ui_->StatusBar1->showMessage(tr("Reached the end; continued from the first string"), kSpellingMessageMs);
    JumpTo(*found - 1);
}

}  // namespace ghs
