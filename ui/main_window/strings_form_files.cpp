// The main window's file commands: Open, Save, Save As, Reload, Import from
// Script, and the file dialogs they ask.

#include "ui/main_window/strings_form.h"

#include "base/paths.h"
#include "formats/file_commands.h"
#include "ui/document/path_names.h"
#include "ui/document/string_document.h"

#include <string>

namespace ghs {

namespace {

// The dialogs' filters are built from the format table (DialogFilter); here
// are the same texts for the interface catalogues, which translate them
// whole. A filter the table changes needs its text changed here too and the
// catalogues refreshed (translations/refresh).
[[maybe_unused]] constexpr const char* kDialogFilterTexts[] = {
    //: A file filter: translate the captions, keep every pattern after a | as it is.
    QT_TRANSLATE_NOOP("ghs::TStringsForm",
                      "GUI strings files|gtext_*.dat|Text strings files|text_*.dat|Map strings files|map*.*.dat|"
                      "Original strings files|text.dat|The Undervaults strings files|uv1text.dat|All dat files|"
                      "*.dat|Text files|*.txt|Portable Object files|*.po;*.pot"),
    //: A file filter: translate the captions, keep every pattern after a | as it is.
    QT_TRANSLATE_NOOP("ghs::TStringsForm",
                      "GH strings file|*.dat|Text file|*.txt|POT Translation Template|*.pot|CSV file|*.csv"),
    //: A file filter: translate the captions, keep every pattern after a | as it is.
    QT_TRANSLATE_NOOP("ghs::TStringsForm", "Level Script|map*.txt"),
};

// "Caption|patterns|..." with a first entry that takes every pattern of the
// others, so that a dialog starts on all the files it can open.
QString WithAllSupportedFirst(const QString& caption, const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2)
        patterns << parts[i];
    return caption + QLatin1Char('|') + patterns.join(QLatin1Char(';')) + QLatin1Char('|') + pipeFilter;
}

}  // namespace

QString TStringsForm::translatedFilter(const std::string& filter)
{
    return ToQtFilter(tr(filter.c_str()));
}

FileDialogRequest TStringsForm::openDialogRequest(const QString& title) const
{
    //: The first entry of the open dialogs' file filter: every kind the editor opens.
    const QString all = WithAllSupportedFirst(tr("All supported files"), tr(DialogFilter(FileDialog::Open).c_str()));
    return {openDialogDirectory_, ToQtFilter(all), QStringLiteral("dat"), title};
}

FileDialogRequest TStringsForm::saveDialogRequest() const
{
    return {QString(), translatedFilter(DialogFilter(FileDialog::SaveAs)), QStringLiteral("dat"), QString()};
}

FileDialogRequest TStringsForm::importDialogRequest() const
{
    return {importDialogDirectory_, translatedFilter(ScriptImportFilter()), QString(), QString()};
}

FileDialogRequest TStringsForm::selectDirectoryDialogRequest() const
{
    //: A file filter: translate the captions, keep every pattern after a | as it is.
    return {openDialogDirectory_, ToQtFilter(tr("Hollowforge executable|hollowforge.exe")), QString(),
            QString()};
}

bool TStringsForm::LoadFile(const QString& fileName)
{
    const bool loaded = document_.load(fileName);
    if (loaded)
        reportReadWarnings();
    return loaded;
}

bool TStringsForm::SaveFile(const QString& fileName)
{
    if (!confirmOverwriteOfChangedFile(fileName) || !confirmFaithfulSave(fileName))
        return false;
    document_.save(fileName);
    return true;
}

void TStringsForm::ImportFromScript(const QString& fileName)
{
    document_.importScript(fileName);
    importDialogDirectory_ = PathText(DirectoryOf(PathBytes(fileName)));
}

void TStringsForm::ActionOpenExecute()
{
    if (!maybeSave())
        return;
    const QString fileName = dialogs().OpenDialog(this, openDialogRequest(tr("Open")));
    if (!fileName.isEmpty())
        LoadFile(fileName);
}

void TStringsForm::SaveAsMenuItemClick()
{
    const QString fileName = dialogs().SaveDialog(this, saveDialogRequest());
    if (!fileName.isEmpty())
        SaveFile(fileName);
}

void TStringsForm::ActionSaveExecute()
{
    const QString fileName = document_.fileName();
    if (!fileName.isEmpty() && SavesBackInPlace(PathBytes(fileName)))
        SaveFile(fileName);
    else
        SaveAsMenuItemClick();
}

void TStringsForm::ReloadButtonClick()
{
    // Without a file Reload reads nothing, so nothing is lost.
    if (!document_.fileName().isEmpty() && !confirmReloadOverChangedFile())
        return;
    reloadFromDisk();
}

void TStringsForm::ActionImportExecute()
{
    if (!maybeSave())
        return;
    const QString fileName = dialogs().ImportOpenDialog(this, importDialogRequest());
    if (!fileName.isEmpty())
        ImportFromScript(fileName);
}

}  // namespace ghs
