#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ghs {

// The grid's cell font: the font itself plus the text colour, which the font
// chooser offers among its effects.
struct GridFont {
    QFont font;
    QColor colour = Qt::black;
};

// What a file or folder dialog is asked to show.
struct FileDialogRequest {
    QString directory;      // initial directory; empty leaves it to the platform
    QString filter;         // Qt form: "Caption (*.a *.b);;Caption (*.c)"
    QString defaultSuffix;  // added to a name typed without an extension
    QString title;          // the dialog's own title; empty leaves the platform's
};

// Turns a filter written as "Caption|pattern;pattern|Caption|pattern" into
// Qt's "Caption (pattern pattern);;Caption (pattern)", keeping captions and
// patterns as they are.
QString ToQtFilter(const QString& pipeFilter);

// Every interactive dialog of the main window goes through this seam, so
// tests can drive the window with scripted answers. The window decides; a
// dialog only asks.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // File dialogs return the chosen path, or an empty string on cancel.
    virtual QString OpenDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString SaveDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString ImportOpenDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString SelectDirectoryDialog(QWidget* parent, const FileDialogRequest& request) = 0;

    // A one-line text box with OK and Cancel, starting with `text`.
    // Returns the text on OK, nothing on Cancel.
    virtual std::optional<QString> InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                              const QString& text) = 0;

    // The font chooser, starting from `font`. While it is open, its Apply
    // button stores the current choice in `font` and calls `applyClicked`.
    // Returns true on OK with the choice in `font`; on cancel returns false
    // and `font` keeps whatever Apply stored last.
    virtual bool FontDialog(QWidget* parent, GridFont& font, const std::function<void()>& applyClicked) = 0;

    // A message box with the information icon and a single OK button.
    virtual void ShowMessage(QWidget* parent, const QString& title, const QString& text) = 0;
    // The error box of the general error handler.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A box with the warning icon and a single OK button: what a load
    // could read but wants the user to know.
    virtual void ShowWarning(QWidget* parent, const QString& text) = 0;

    // The question before unsaved changes would be lost.
    enum class SaveChanges { Save, Discard, Cancel };
    virtual SaveChanges AskSaveChanges(QWidget* parent, const QString& question) = 0;
    // The warning before a save that would not write every string
    // faithfully, with "Save anyway" and "Cancel": true for Save anyway.
    virtual bool ConfirmUnfaithfulSave(QWidget* parent, const QString& text) = 0;

    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& question) = 0;

    // The question about a file changed on disk since it was opened:
    // Reload and Cancel, and Overwrite too before a save. Cancel is the
    // default, so Enter loses nothing.
    enum class DiskChange { Overwrite, Reload, Cancel };
    virtual DiskChange AskAboutDiskChange(QWidget* parent, const QString& text, bool offerOverwrite) = 0;
    // A question with OK and Cancel and a "Don't ask again for this file"
    // box, whose state goes to `dontAskAgain`; true for OK.
    virtual bool ConfirmWithDontAskAgain(QWidget* parent, const QString& title, const QString& question,
                                         bool& dontAskAgain) = 0;
};

// The real dialogs, built on Qt's.
class QtDialogs : public Dialogs {
public:
    QString OpenDialog(QWidget* parent, const FileDialogRequest& request) override;
    QString SaveDialog(QWidget* parent, const FileDialogRequest& request) override;
    QString ImportOpenDialog(QWidget* parent, const FileDialogRequest& request) override;
    QString SelectDirectoryDialog(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> InputQuery(QWidget* parent, const QString& title, const QString& prompt,
                                      const QString& text) override;
    bool FontDialog(QWidget* parent, GridFont& font, const std::function<void()>& applyClicked) override;
    void ShowMessage(QWidget* parent, const QString& title, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& text) override;
    SaveChanges AskSaveChanges(QWidget* parent, const QString& question) override;
    bool ConfirmUnfaithfulSave(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& question) override;
    DiskChange AskAboutDiskChange(QWidget* parent, const QString& text, bool offerOverwrite) override;
    bool ConfirmWithDontAskAgain(QWidget* parent, const QString& title, const QString& question,
                                 bool& dontAskAgain) override;
};

}  // namespace ghs
