#pragma once

#include "ui/dialogs/dialogs.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ghs {

class StringDocument;
struct CommandLine;
struct StringsFormUi;

// The main window of the editor: menu, toolbar with the code page controls,
// the string grid and the two-panel status bar, showing one StringDocument.
//
// The window owns its controls and dialogs, and none of what the user
// edits: the document holds the table, the file name, the code page and the
// undo history, and outlives the window. Every command is a method named
// after its control and event that forwards the gesture to the document and
// runs through one guard, which shows any error in the error box and lets
// the program go on; the window follows the document's signals (file name,
// code page, the row a command shows, unsaved changes). Controls carry
// their established object names, by which tests find them.
//
// Its methods live in the files named after it: strings_form.cpp (the
// window, its commands on the table and its events), strings_form_files.cpp
// (file commands), strings_form_startup.cpp (start-up and drops),
// strings_form_preferences.cpp (language, game directory, font, About),
// strings_form_find.cpp (Find, Replace, Go to), strings_form_translate.cpp
// (translating beside a source), strings_form_unsaved_changes.cpp and
// strings_form_save_checks.cpp (the questions before work is lost or a save
// loses characters); strings_form_ui.cpp builds the controls.
class TStringsForm : public QMainWindow {
    Q_OBJECT
public:
    // Status bar panels: the current file name, the current string number
    // and how much is translated.
    static constexpr int kFileNamePanel = 0;
    static constexpr int kStringNumberPanel = 1;
    static constexpr int kProgressPanel = 2;
    // How long a status bar message (F8 going round, Fill Identical Sources) stays.
    static constexpr int kStatusMessageMilliseconds = 10000;

    // `dialogs` defaults to the real Qt dialogs.
    explicit TStringsForm(StringDocument& document, std::unique_ptr<Dialogs> dialogs = nullptr,
                          QWidget* parent = nullptr);
    ~TStringsForm() override;

    StringDocument& document() const { return document_; }
    Dialogs& dialogs() { return *dialogs_; }

    // The grid's current cell in table terms: row 1 is the first string,
    // 0 means no current row.
    int currentRow() const;
    int currentColumn() const;
    // Makes string `stringNumber` the current row, selected, column 1.
    void JumpTo(int stringNumber);

    // The font of the grid's cells; the title row keeps its own.
    GridFont gridFont() const { return gridFont_; }
    void setGridFont(const GridFont& font);
    // FontDialog's own font: what the chooser opens with.
    GridFont fontDialogFont() const { return fontDialogFont_; }

    // Initial directories of OpenDialog and ImportOpenDialog; empty leaves
    // the choice to the platform. SaveDialog never gets one.
    QString openDialogDirectory() const { return openDialogDirectory_; }
    void setOpenDialogDirectory(const QString& directory) { openDialogDirectory_ = directory; }
    QString importDialogDirectory() const { return importDialogDirectory_; }
    void setImportDialogDirectory(const QString& directory) { importDialogDirectory_ = directory; }

    // What each file dialog is asked to show (filters, initial directory).
    FileDialogRequest openDialogRequest() const;
    FileDialogRequest saveDialogRequest() const;
    FileDialogRequest importDialogRequest() const;
    FileDialogRequest selectDirectoryDialogRequest() const;

    // Runs one command and shows whatever it throws in the error box: the
    // general error handler. A file's error shows as the core words it; a
    // lack of memory and a fault of the program itself say so. Does nothing
    // while a load or save is still running.
    void RunGuarded(const std::function<void()>& command);

    // Loads `fileName` by its extension (Open, drops, command line). Returns
    // true when a reader filled the table; on false or on an error the table
    // and the current file name stay as they were. What the reader warned
    // about is shown in one box.
    bool LoadFile(const QString& fileName);
    // Writes the table by the extension of `fileName`; a game strings file
    // that would not hold every string faithfully is written only when the
    // user confirms. Returns whether it was written.
    bool SaveFile(const QString& fileName);
    // The message texts of a level script as the new table.
    void ImportFromScript(const QString& fileName);
    void RefreshIndices();

    // Replace and Replace all of the find/replace dialog, each one undoable
    // step. Replace works on the grid's current row; neither moves it.
    void replaceInCurrentRow(std::string_view find, std::string_view replacement, bool matchCase);
    void replaceInAllRows(std::string_view find, std::string_view replacement, bool matchCase);

    // The row last reported by a change of the current cell, which also
    // follows the current row when rows move around it; Find starts from it.
    int SelectedRow = 1;

    // strings_form_translate.cpp: translating beside a source.
    // Opens `fileName` as the source and remembers it for the current file;
    // false when it holds nothing to show (the user is told why).
    bool OpenSource(const QString& fileName);
    // Opens the source the translation was made against, for the checks'
    // source-changed; an error box when it holds nothing.
    bool OpenPreviousSource(const QString& fileName);
    // Whether the grid shows table row `tableRow` (the filter may hide it).
    bool isRowShown(int tableRow) const;

public slots:
    void ActionNewExecute();
    void ActionInsertExecute();
    void ActionDeleteExecute();
    void ActionOpenExecute();
    void ActionSaveExecute();
    void SaveAsMenuItemClick();
    void ReloadButtonClick();
    void ActionImportExecute();
    void ActionUndoExecute();
    void ActionRedoExecute();
    void CodePageSpinEditChange();
    void CodePageComboBoxSelect();
    void StringGridDblClick();
    void StringGridSelection(int column, int row);
    void StringGridEditingDone(int row);
    void FormResize();
    void FormShow();
    void FormDropFiles(const QStringList& paths);
    void SwitchLanguage(const QString& code);
    void EnglishMenuItemClick();
    void JapaneseMenuItemClick();
    void FrenchMenuItemClick();
    void GameDirectoryMenuItemClick();
    void ActionFontExecute();
    void FontDialogApplyClicked();
    void ActionFindReplaceExecute();
    void ReplaceDialogFind();
    void ReplaceDialogReplace();
    void GoToItemClick();
    void AboutMenuItemClick();
    void ActionOpenSourceExecute();
    void ActionCloseSourceExecute();
    void ActionCopySourceExecute();
    void ActionNextUntranslatedExecute();
    void ActionPreviousUntranslatedExecute();
    void ActionNextProblemExecute();
    void ActionShowUntranslatedExecute();
    void ActionFillIdenticalExecute();
    void ActionComparePreviousExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend struct StringsFormUi;

    // A command of the window: an edit in progress is committed first, so
    // the command works on the table as the user sees it.
    void runCommand(void (TStringsForm::*handler)());
    void commitOpenEdit();
    // Runs a command and returns the message of what it threw, as the error
    // box would show it.
    std::optional<QString> errorOf(const std::function<void()>& command);
    void connectDocument();
    void showRow(int row);
    // Reports the current row again when rows moved, came or went around it
    // and so changed its string number.
    void followCurrentRow();
    // Checks the language menu item of the language the interface shows.
    void showLanguageCheck();
    void showCodePage(int codePage);
    void updateUndoActions();
    void moveRowByDrag(int from, int to);
    // Table rows whose text cell is selected, ascending.
    std::vector<int> selectedRows() const;
    // Tries the paths in order and keeps the first that loads; the open
    // dialogs then start in its folder. Command-line paths must name
    // existing files, and why one did not load is kept for the start-up
    // report instead of being shown at once.
    bool LoadFirstOf(const QStringList& paths, bool fromCommandLine);
    // The warnings of the last read, in one box (kept for the start-up
    // report while the window starts).
    void reportReadWarnings();
    // The files of the command line that did not load, and the warnings of
    // the one that did: shown once the window is on the screen.
    void showStartupReport();
    // Asks whether to save unsaved changes before they would be lost.
    // True when the command may go on: nothing was unsaved, the user
    // discarded the changes, or saved them successfully.
    bool maybeSave();
    // Before a save to a game strings file: false when its code page would
    // not write every string faithfully and the user does not confirm.
    bool confirmFaithfulSave(const QString& fileName);
    // strings_form_translate.cpp.
    void connectSource();
    void createProblemsPanel();
    void showProgress();
    void showSourceColumn();
    // The source the command line names, or the one last used with the
    // file start-up loaded, if the user wants it again.
    void OpenStartupSource(const CommandLine& commandLine, bool loaded);
    // Makes the nearest shown row after the current one (`step` 1) or
    // before it (-1) that is untranslated, or with `problems` unfaithful,
    // the current row; a beep when there is none.
    void jumpToNext(int step, bool problems);

    StringDocument& document_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<StringsFormUi> ui_;
    QString openDialogDirectory_;
    QString importDialogDirectory_;
    GridFont gridFont_;
    GridFont fontDialogFont_;
    bool shown_ = false;
    bool startingUp_ = false;
    QStringList startupProblems_;
    QString startupWarnings_;
};

}  // namespace ghs
