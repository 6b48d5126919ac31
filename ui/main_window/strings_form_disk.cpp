// The main window and its files on disk: a file changed by another program
// (another editor's save, `mv new.dat text_eng.dat`) is never overwritten
// or dropped without a word. The rest of TStringsForm is in strings_form.cpp.

#include "ui/main_window/strings_form.h"

#include "formats/file_stamp.h"
#include "ui/app/application.h"
#include "ui/document/path_names.h"
#include "ui/document/string_document.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/main_window/disk_watch.h"
#include "ui/main_window/strings_form_ui.h"

#include <QFileInfo>

namespace ghs {

QString ChangedOnDiskText(const QString& fileName)
{
    //: %1 is the file's name, without its folder.
    return TStringsForm::tr("%1 was changed on disk since it was opened.")
        .arg(QFileInfo(ShownPath(fileName)).fileName());
}

void TStringsForm::connectDiskWatch()
{
    diskWatch_ = new DiskWatch(this);
    connect(diskWatch_, &DiskWatch::touched, this, [this] { RunGuarded([this] { checkDisk(); }); });
    connect(&document_, &StringDocument::fileNameChanged, this, &TStringsForm::watchFiles);
    connect(&document_, &StringDocument::sourceChanged, this, &TStringsForm::watchFiles);
    connect(&document_, &StringDocument::diskFilesRemembered, this, [this] {
        diskChangeShown_ = false;
        showDiskState();
    });
    watchFiles();
}

void TStringsForm::watchFiles()
{
    diskWatch_->watch({document_.fileName(), document_.source().fileName()});
    diskChangeShown_ = false;
    showDiskState();
}

void TStringsForm::checkDisk()
{
    // The window's own save or load is in flight: what changed is its own
    // doing, and the document takes the file's new stamp when it is done.
    if (document_.isBusy() || askingAboutDisk_)
        return;
    // A changed source is read again, its marks and counts following it;
    // one that is gone stays as it was read.
    if (document_.sourceChangedOnDisk() && StampOfFile(PathBytes(document_.source().fileName())))
        document_.openSource(document_.source().fileName());
    if (!document_.fileChangedOnDisk() || diskChangeShown_)
        return;
    // A window in the background asks when the user comes back to it.
    if (!isActiveWindow()) {
        diskCheckPending_ = true;
        return;
    }
    diskChangeShown_ = true;
    if (!document_.isModified()) {
        askingAboutDisk_ = true;
        //: Asked when the open file was changed by another program and nothing is unsaved.
        const QString question = ChangedOnDiskText(document_.fileName()) + QStringLiteral("\n\n") + tr("Reload it?");
        const Dialogs::DiskChange answer = dialogs().AskAboutDiskChange(this, question, false);
        askingAboutDisk_ = false;
        if (answer == Dialogs::DiskChange::Reload) {
            reloadFromDisk();
            return;
        }
    }
    showDiskState();
}

void TStringsForm::showDiskState()
{
    const bool changed = diskChangeShown_ && document_.fileChangedOnDisk();
    //: Added to the window's title and the status bar's file name when the file was changed on disk.
    const QString flag = changed ? tr(" (changed on disk)") : QString();
    setWindowTitle(ApplicationTitle() + QStringLiteral("[*]") + flag);
    ui_->StatusBar1->setPanelText(kFileNamePanel, ShownPath(document_.fileName()) + flag);
}

void TStringsForm::reloadFromDisk()
{
    if (document_.reload())
        reportReadWarnings();
    if (currentRow() >= 1)
        StringGridSelection(currentColumn(), currentRow());
}

bool TStringsForm::confirmOverwriteOfChangedFile(const QString& fileName)
{
    if (fileName != document_.fileName() || !document_.fileChangedOnDisk())
        return true;
    // Reload drops the unsaved edits that the save was for: the question says so.
    const QString question =
        document_.isModified()
            ? tr("%1\nThe table has unsaved changes, which a reload loses.\n\nReload it?").arg(ChangedOnDiskText(fileName))
            : ChangedOnDiskText(fileName);
    switch (dialogs().AskAboutDiskChange(this, question, true)) {
    case Dialogs::DiskChange::Overwrite:
        return true;
    case Dialogs::DiskChange::Reload:
        reloadFromDisk();
        return false;
    case Dialogs::DiskChange::Cancel:
        break;
    }
    return false;
}

bool TStringsForm::confirmReloadOverChangedFile()
{
    if (!document_.isModified() || !document_.fileChangedOnDisk())
        return maybeSave();
    //: %1 is the text saying the file was changed on disk.
    const QString question = tr("%1\nThe table has unsaved changes, which a reload loses.\n\nReload it?")
                                 .arg(ChangedOnDiskText(document_.fileName()));
    return dialogs().AskAboutDiskChange(this, question, false) == Dialogs::DiskChange::Reload;
}

void TStringsForm::checkDiskOnActivation()
{
    if (diskCheckPending_ && isActiveWindow()) {
        diskCheckPending_ = false;
        RunGuarded([this] { checkDisk(); });
    }
}

}  // namespace ghs
