#pragma once

#include "ui/dialogs/dialogs.h"

#include "formats/settings_file.h"

#include <QMainWindow>
#include <QString>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class DiskWatch;
class SpellingScan;
class SpellingSession;
class StringDocument;
struct CommandLine;
struct StringsFormUi;
class FindReplaceDialog;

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
    FileDialogRequest openDialogRequest(const QString& title = QString()) const;
    FileDialogRequest saveDialogRequest() const;
    FileDialogRequest importDialogRequest() const;
    FileDialogRequest selectDirectoryDialogRequest() const;
    // A filter of the format table ("Caption|patterns|..."), translated
    // whole, in the dialogs' form.
    static QString translatedFilter(const std::string& filter);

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
    // Returns how many strings changed.
    int replaceInAllRows(std::string_view find, std::string_view replacement, bool matchCase);

    // The row last reported by a change of the current cell, which also
    // follows the current row when rows move around it; Find starts from it.
    int SelectedRow() const { return selectedRow_; }

    // strings_form_translate.cpp: translating beside a source.
    // Opens `fileName` as the source and remembers it for the current file;
    // false when it holds nothing to show (the user is told why).
    bool OpenSource(const QString& fileName);
    // Opens the source the translation was made against, for the checks'
    // source-changed; an error box when it holds nothing.
    bool OpenPreviousSource(const QString& fileName);
    // Whether the grid shows table row `tableRow` (the filter may hide it).
    bool isRowShown(int tableRow) const;

    // strings_form_pane.cpp: the translation pane's place for the check
    // messages of the current row, one a line; none hides it.
    void setRowMessages(const QStringList& messages);
    // The pane shows the current row's check messages.
    void showPaneMessages();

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
    // The next row from `row` (not itself) whose text or source, as the
    // Find dialog says, holds the text searched for.
    std::optional<int> findFrom(int row) const;
    // The Find dialog's "Search in", from the settings file and back.
    void restoreSearchIn(FindReplaceDialog& dialog) const;
    void rememberSearchIn();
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
    void ActionShowPaneExecute();
    // Ctrl+Return in the pane: commits its edit and goes to the next row
    // (the next untranslated one under "Show only untranslated").
    void PaneCommitAndAdvance();
    void ActionNextMisspellingExecute();
    // The Spelling menu's "None" item in the interface language.
    void retranslateSpellingMenu();

    // The spell checker of the file shown.
    SpellingSession& spelling() const { return *spelling_; }
    void ActionMoveUpExecute();
    void ActionMoveDownExecute();
    void ActionMenuBarExecute();
    void ActionFillIdenticalExecute();
    void ActionComparePreviousExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // strings_form_disk.cpp: the files under the window on disk.
    void connectDiskWatch();
    // Watches the document's file and the source's from now on.
    void watchFiles();
    // After a change on disk: a changed source is read again; a changed
    // file is offered for reload at once when nothing is unsaved, and
    // flagged in the title and the status bar when something is (or the
    // user keeps the table). A window in the background asks when it
    // becomes active again.
    void checkDisk();
    void checkDiskOnActivation();
    void showDiskState();
    void reloadFromDisk();
    // Before Save over the current file when it was changed on disk: asks
    // Overwrite, Reload or Cancel; true for Overwrite.
    bool confirmOverwriteOfChangedFile(const QString& fileName);
    // Before Reload: with unsaved changes over a changed file, asks with
    // both facts (Cancel the default); otherwise asks to save them.
    bool confirmReloadOverChangedFile();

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
    // While a source is open, a change of the strings' numbers is asked
    // about first, unless the user said not to ask again for this file.
    bool confirmRenumbering();
    void offerStartupSource();
    // Moves the current string `step` rows down (up when negative).
    void moveCurrentRow(int step);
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
    // strings_form_pane.cpp.
    void connectPane();
    // Loads the current row into the pane, unless the user is editing it.
    void showPaneRow();
    // Writes the pane's edit into its row, one undo step; nothing when the
    // user changed nothing.
    void commitPane();
    // On a change of the current row: the edit of the row left is
    // committed and the pane shows `row`.
    void paneFollowsRow(int row);
    void showPaneFromSettings();
    // The source the command line names, or the one last used with the
    // file start-up loaded, if the user wants it again.
    void OpenStartupSource(const CommandLine& commandLine, bool loaded);
    // Makes the nearest shown row after the current one (`step` 1) or
    // before it (-1) that is untranslated, or with `problems` unfaithful,
    // the current row; a beep when there is none.
    void jumpToNext(int step, bool problems);
    // The settings file, read once (at start-up) for the window's life;
    // each write stores a changed value at once.
    SettingsFile& programSettings();
    // strings_form_spelling.cpp: the spell checker of the open file and the
    // text cells' editor that marks what it finds.
    void setUpSpelling();
    // The dictionary of the file shown: its own language's, else the one
    // chosen for files without one.
    void followFileForSpelling();
    void fillSpellingMenu();
    void showSpellingDictionary();
    // The Spelling menu's choice: used now, and remembered for files whose
    // language is not known.
    void chooseSpellingDictionary(const QString& dictionary);
    // The string number of the next string after `row` with a misspelt word,
    // wrapping at the end; whether it wrapped.

    StringDocument& document_;
    SpellingSession* spelling_ = nullptr;
    SpellingScan* spellingScan_ = nullptr;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<StringsFormUi> ui_;
    QString openDialogDirectory_;
    QString importDialogDirectory_;
    int selectedRow_ = 1;
    GridFont gridFont_;
    GridFont fontDialogFont_;
    bool shown_ = false;
    // The files for which the user said not to ask about renumbering again.
    QSet<QString> renumberingAgreedFor_;
    bool startingUp_ = false;
    QStringList startupProblems_;
    QString startupWarnings_;
    std::optional<SettingsFile> settings_;
    DiskWatch* diskWatch_ = nullptr;
    bool diskChangeShown_ = false;
    bool diskCheckPending_ = false;
    bool askingAboutDisk_ = false;
    // The remembered source start-up offers to open again, once the window
    // is shown.
    QString startupSourceOffer_;
    // The command line named a previous source: the remembered one is not
    // offered with the source.
    bool startupPreviousGiven_ = false;
};

// Starts reading the source the command line names, if any, so that it is
// read while the window is made and the translation read: the window's
// start-up then finds it read or being read. The program calls it before
// it makes the window.
void ReadCommandLineSourceAhead(StringDocument& document);

}  // namespace ghs
