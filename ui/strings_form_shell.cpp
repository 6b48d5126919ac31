#include "ui/strings_form.h"

namespace ghs {

void TStringsForm::FormShow() {}
void TStringsForm::FormDropFiles(const QStringList&) {}
void TStringsForm::SwitchLanguage(const QString&) {}
void TStringsForm::EnglishMenuItemClick() {}
void TStringsForm::JapaneseMenuItemClick() {}
void TStringsForm::FrenchMenuItemClick() {}
void TStringsForm::GameDirectoryMenuItemClick() {}
void TStringsForm::ActionFontExecute() {}
void TStringsForm::FontDialogApplyClicked() {}
void TStringsForm::ActionFindReplaceExecute() {}
void TStringsForm::ReplaceDialogFind() {}
void TStringsForm::ReplaceDialogReplace() {}
void TStringsForm::GoToItemClick() {}
void TStringsForm::AboutMenuItemClick() {}

}  // namespace ghs
