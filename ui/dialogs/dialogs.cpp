/*
 * Asks the user each question with a modal dialog that lives only for the call, and turns the
 * button pressed into a plain return value. The file and folder choosers share one path:
 * SetUpFileDialog applies the request, then RunFileDialog shows the dialog until the caller's
 * check accepts the chosen path. Opening and saving differ from importing and folder choice in
 * that check, which may show a message box on top of the chooser. Where a box offers Cancel,
 * closing it or pressing Escape counts as Cancel.
 */
#include "ui/dialogs/dialogs.h"

#include "formats/file_commands.h"
#include "ui/app/application.h"
#include "ui/dialogs/font_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ghs {

namespace {

// Empty request fields are skipped, so the dialog keeps its own default for them.
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setViewMode(QFileDialog::Detail);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
}

bool IsReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is also reported as not writable, so existence is tested too; otherwise no
    // new file could be saved.
    return info.exists() && !info.isWritable();
}

// Runs a file dialog until it gives an acceptable answer or is cancelled.
// `acceptable` may ask the user a question of its own and return false to
// show the dialog again.
QString RunFileDialog(QFileDialog& dialog, const std::function<bool(const QString&)>& acceptable)
{
    // The same dialog object is shown again after a refusal, so the user goes on from it instead
    // of starting over.
    while (dialog.exec() == QDialog::Accepted) {
        // value(0) gives an empty string for an empty list, which is then treated like a cancel.
        const QString path = dialog.selectedFiles().value(0);
        if (path.isEmpty())
            return {};
        if (acceptable(path))
            return path;
    }
    return {};
}

// Returns true when the path may be used, and false after telling the user that it is read-only.
// The result is thus ready to serve as RunFileDialog's `acceptable` answer.
bool RefuseReadOnly(QWidget* parent, const QString& path)
{
    if (!IsReadOnlyFile(path))
        return true;
    //: %1 is the file's path.
    const QString text = QCoreApplication::translate("QtDialogs", "%1 is read-only. Choose another file.");
    QMessageBox::warning(parent, ApplicationTitle(), text.arg(path));
    return false;
}

bool SavesUnderExtension(const QString& path)
{
    // A format may be known and still have no save function, as one that can only be read; both
    // conditions are needed.
    const FileFormat* format = FindFileFormat(path.toStdString());
    return format && format->save;
}

}  // namespace

QString ToQtFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // "Text|*.txt;*.csv|All|*.*" becomes "Text (*.txt *.csv);;All (*.*)". Parts are taken in
    // pairs, so a last caption without a pattern is dropped, and an empty filter gives an empty
    // result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // The two-argument arg() fills both places in one pass, so a "%2" inside a caption is not
        // replaced by the patterns.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

QString QtDialogs::OpenDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpFileDialog(dialog, request);
    // The message's parent is the file dialog, not the window, so it appears over the dialog that
    // is still in use.
    return RunFileDialog(dialog, [&](const QString& path) { return RefuseReadOnly(&dialog, path); });
}

QString QtDialogs::SaveDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The questions before overwriting and before creating come after the
    // check of the name's extension, so they are asked here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    SetUpFileDialog(dialog, request);
    return RunFileDialog(dialog, [&](const QString& path) {
        // A name no writer takes is refused before anything is asked: the
        // window's error box names it with the extensions that are written.
        if (!SavesUnderExtension(path))
            return true;
        // The read-only check comes before the question, so the user is not asked to replace a
        // file that cannot be written.
        if (!RefuseReadOnly(&dialog, path))
            return false;
        //: %1 is the file's path.
        const QString replace = QCoreApplication::translate("QtDialogs", "%1 already exists. Replace it?");
        //: %1 is the file's path.
        const QString create = QCoreApplication::translate("QtDialogs", "%1 does not exist. Create it?");
        const QString question = QFileInfo::exists(path) ? replace : create;
        // Any answer but Yes returns to the file dialog, where another name can be chosen.
        return QMessageBox::question(&dialog, ApplicationTitle(), question.arg(path)) == QMessageBox::Yes;
    });
}

QString QtDialogs::ImportOpenDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    SetUpFileDialog(dialog, request);
    // An import accepts read-only files, unlike OpenDialog.
    return RunFileDialog(dialog, [](const QString&) { return true; });
}

QString QtDialogs::SelectDirectoryDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    // Folders are what is chosen; the game's executable is listed only so the
    // user can recognise the game's folder.
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    SetUpFileDialog(dialog, request);
    return RunFileDialog(dialog, [](const QString&) { return true; });
}

std::optional<QString> QtDialogs::InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                             const QString& text)
{
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(text);
    // Cancel gives nothing, while OK on an emptied box gives an empty string; callers can tell the
    // two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtDialogs::FontDialog(QWidget* parent, GridFont& font, const std::function<void()>& applyClicked)
{
    ApplyFontDialog dialog(parent);
    dialog.setCurrentGridFont(font);
    // The lambda holds `font` and `applyClicked` by reference. That works because exec() below
    // does not return until the dialog is done, and the connection ends with the dialog.
    QObject::connect(&dialog, &ApplyFontDialog::applyClicked, &dialog, [&](const GridFont& chosen) {
        // The choice is stored before the callback runs, so the callback already sees the new
        // font.
        font = chosen;
        applyClicked();
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // OK stores the final choice but does not call `applyClicked`; the caller acts on the true
    // result. On cancel, a choice stored by Apply stays in `font`.
    font = GridFont{dialog.selectedFont(), dialog.colour()};
    return true;
}

void QtDialogs::ShowMessage(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogs::ShowWarning(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::Ok, parent);
    box.exec();
}

Dialogs::SaveChanges QtDialogs::AskSaveChanges(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChanges::Save;
    case QMessageBox::Discard:
        return SaveChanges::Discard;
    // Everything other than Save and Discard ends here, so an unexpected result never loses
    // changes.
    default:
        return SaveChanges::Cancel;
    }
}

bool QtDialogs::ConfirmUnfaithfulSave(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    //: Button of the warning before a save that would lose characters.
    QPushButton* saveAnyway = box.addButton(QCoreApplication::translate("QtDialogs", "Save anyway"),
                                            QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Losing characters takes a deliberate choice: Enter cancels.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // A button added with its own text has no standard code to compare, so the clicked button
    // itself is checked instead of the result of exec().
    return box.clickedButton() == saveAnyway;
}

Dialogs::DiskChange QtDialogs::AskAboutDiskChange(QWidget* parent, const QString& text, bool offerOverwrite)
{
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton, parent);
    //: Button of the question about a file changed on disk: write the table over it.
    QPushButton* overwrite = offerOverwrite ? box.addButton(QCoreApplication::translate("QtDialogs", "Overwrite"),
                                                            QMessageBox::DestructiveRole)
                                            : nullptr;
    //: Button of the question about a file changed on disk: read it again.
    QPushButton* reload = box.addButton(QCoreApplication::translate("QtDialogs", "Reload"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // `overwrite` is null when the choice was not offered; testing it first keeps a null clicked
    // button from counting as Overwrite.
    if (overwrite && box.clickedButton() == overwrite)
        return DiskChange::Overwrite;
    // Anything but a click on Reload counts as Cancel, which leaves both the table and the file
    // alone as far as this answer goes.
    return box.clickedButton() == reload ? DiskChange::Reload : DiskChange::Cancel;
}

bool QtDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& question)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Enter means Yes here; closing the box gives false, the same as No.
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::ConfirmWithDontAskAgain(QWidget* parent, const QString& title, const QString& question,
                                        bool& dontAskAgain)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    auto* dontAsk = new QCheckBox(QCoreApplication::translate("QtDialogs", "Don't ask again for this file"), &box);
    box.setCheckBox(dontAsk);
    const bool ok = box.exec() == QMessageBox::Ok;
    // The tick counts only together with OK. Ticking the box and then cancelling sets
    // `dontAskAgain` to false, so a refusal is never remembered. The caller's variable is
    // overwritten in either case.
    dontAskAgain = ok && dontAsk->isChecked();
    return ok;
}

}  // namespace ghs
