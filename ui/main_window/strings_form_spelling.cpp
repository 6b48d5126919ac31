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
#include "ui/document/spelling_session.h"
#include "ui/document/string_document.h"
#include "ui/grid/string_grid.h"
#include "ui/document/string_table_model.h"
#include "ui/main_window/strings_form_ui.h"

namespace ghs {
namespace {

constexpr int kUnavailableMessageMs = 15000;

}  // namespace

void TStringsForm::setUpSpelling()
{
    const ProgramEnvironment program = RunningProgram();
    const SpellingPlaces places =
        MakeSpellingPlaces(program.directory.toStdString(), UserDataFolder(), program.configDirectory.toStdString());
    spelling_ = new SpellingSession(places.dictionaryFolders, places.configFolder, this);
    auto* marks = new SpellingMarks(spelling_, this);
    ui_->StringGrid->setItemDelegateForColumn(StringTableModel::kTextColumn,
                                              new SpellingCellDelegate(spelling_, marks, ui_->StringGrid));
    connect(marks, &SpellingMarks::marksFound, ui_->StringGrid->viewport(), qOverload<>(&QWidget::update));
    connect(spelling_, &SpellingSession::unavailable, this,
            [this](const QString& message) { ui_->StatusBar1->showMessage(message, kUnavailableMessageMs); });
    const auto followFile = [this](const QString& fileName) {
        const std::optional<std::string> dictionary = DictionaryForFile(fileName.toStdString(), {});
        spelling_->useDictionary(QString::fromStdString(dictionary.value_or(std::string())));
    };
    connect(&document_, &StringDocument::fileNameChanged, this, followFile);
    followFile(document_.fileName());
}

}  // namespace ghs
