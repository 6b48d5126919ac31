#pragma once

#include "table/string_table.h"
#include "ui/dialogs.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QSpinBox;
class QToolBar;

namespace ghs {

class PanelStatusBar;
class StringGridView;
class StringTableModel;
class TableHistory;

// The main window of the editor: menu, toolbar with the code page controls,
// the string grid and the two-panel status bar. Every command is a method
// named after its control and event; each runs through one guard that shows
// any error in the error box and lets the program go on.
//
// The controls are public members under their established names, so the
// handlers that live in other files (start-up, settings, language, find and
// replace, About, Go to) reach them as the window's own code does.
//
// Every command that changes the table records one step in the undo
// history; code in other files changes the table through the methods here
// (LoadFile, replaceInCurrentRow, replaceInAllRows, ...) so that it does too.
class TStringsForm : public QMainWindow {
    Q_OBJECT
public:
    // Status bar panels: the current file name and the current string number.
    static constexpr int kFileNamePanel = 0;
    static constexpr int kStringNumberPanel = 1;
    static constexpr int kDesignedStringCount = 886;

    // `dialogs` defaults to the real Qt dialogs.
    explicit TStringsForm(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TStringsForm() override;

    Dialogs& dialogs() { return *dialogs_; }
    void setDialogs(std::unique_ptr<Dialogs> dialogs);

    StringTable& table() { return table_; }
    const StringTable& table() const { return table_; }
    StringTableModel* model() const { return model_; }
    TableHistory& history() const { return *history_; }

    // The current code page: the value of CodePageSpinEdit.
    int currentCodePage() const;
    void setCurrentCodePage(int codePage);

    // The current file name: the text of status panel 0 and nothing else.
    QString currentFileName() const;
    void setCurrentFileName(const QString& fileName);

    // The grid's current cell in table terms: row 1 is the first string,
    // 0 means no current row.
    int currentRow() const;
    int currentColumn() const;

    // The font of the grid's cells; the title row keeps its own.
    GridFont gridFont() const { return gridFont_; }
    void setGridFont(const GridFont& font);

    // What each file dialog is asked to show (filters, initial directory).
    FileDialogRequest openDialogRequest() const;
    FileDialogRequest saveDialogRequest() const;
    FileDialogRequest importDialogRequest() const;
    FileDialogRequest selectDirectoryDialogRequest() const;

    // Runs one command and shows whatever it throws in the error box: the
    // general error handler. Does nothing while a load or save is still
    // running.
    void RunGuarded(const std::function<void()>& command);

    // Loads `fileName` by its extension (Open, drops, command line). Returns
    // true when a reader filled the table; on false or on an error the table
    // and the current file name stay as they were.
    bool LoadFile(const QString& fileName);
    // Writes the table by the extension of `fileName` and sets the current
    // file name from the result.
    void SaveFile(const QString& fileName);
    // The message texts of a level script as the new table.
    void ImportFromScript(const QString& fileName);
    // Sets the current code page from the language code in the file name.
    void GetCodePage(const QString& fileName);

    void RefreshIndices();
    // Makes string `stringNumber` the current row, selected, column 1.
    void JumpTo(int stringNumber);

    // Replace and Replace all of the find/replace dialog, each one undoable
    // step. Replace works on the grid's current row and writes the string
    // back even when nothing in it changed; neither moves the current row.
    void replaceInCurrentRow(std::string_view find, std::string_view replacement, bool matchCase);
    void replaceInAllRows(std::string_view find, std::string_view replacement, bool matchCase);

    // Resets every caption, hint, title and filter text through tr().
    void retranslateUi();

    // Controls, under their established names.
    StringGridView* StringGrid = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    QToolBar* ToolBar = nullptr;
    QSpinBox* CodePageSpinEdit = nullptr;
    QComboBox* CodePageComboBox = nullptr;

    QMenu* FileMenuItem = nullptr;
    QMenu* EditMenuItem = nullptr;
    QMenu* LanguageMenu = nullptr;

    // The action list.
    QAction* ActionOpen = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionInsert = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionFindReplace = nullptr;
    QAction* ActionFont = nullptr;
    QAction* ActionImport = nullptr;
    QAction* ActionUndo = nullptr;
    QAction* ActionRedo = nullptr;

    // Menu items and the toolbar button that act themselves.
    QAction* GameDirectoryMenuItem = nullptr;
    QAction* SaveAsMenuItem = nullptr;
    QAction* GoToItem = nullptr;
    QAction* EnglishMenuItem = nullptr;
    QAction* JapaneseMenuItem = nullptr;
    QAction* FrenchMenuItem = nullptr;
    QActionGroup* LanguageGroup = nullptr;
    QAction* AboutMenuItem = nullptr;
    QAction* ReloadButton = nullptr;

    // Initial directories of OpenDialog and ImportOpenDialog; empty leaves
    // the choice to the platform. SaveDialog never gets one.
    QString openDialogDirectory;
    QString importDialogDirectory;
    // FontDialog's own font: what the chooser opens with.
    GridFont fontDialogFont;

    // The row last reported by a change of the current cell; Find starts
    // from it.
    int SelectedRow = 1;

public slots:
    // Commands of this window.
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
    void StringGridColRowMoved(bool isColumn, int sourceIndex, int targetIndex);
    void StringGridColRowInserted(bool isColumn, int sourceIndex, int targetIndex);
    void FormResize();

    // Start-up, settings, language, find/replace, About and Go to: defined
    // in strings_form_shell.cpp.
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createGrid();
    void createStatusBar();
    void connectCommand(QAction* action, void (TStringsForm::*handler)());
    // Table rows whose text cell is selected, ascending.
    std::vector<int> selectedRows() const;
    // Makes `row` (clamped to the table) the current row, selected alone.
    void setCurrentRowSelected(int row);
    void replaceTable(StringTable& fresh, int currentRowAfter);
    // Records the replacement of the whole table by a command that has just
    // run; `previous` is the table it replaced.
    void recordTableReplaced(StringTable& previous, const QString& previousFileName, int previousRow);
    void updateUndoActions();
    void moveRowByDrag(int from, int to);

    std::unique_ptr<Dialogs> dialogs_;
    StringTable table_;
    StringTableModel* model_ = nullptr;
    TableHistory* history_ = nullptr;
    // The text of the cell that an in-place edit is writing, taken just
    // before the write, until the edit's finishing records the step.
    struct PendingEdit {
        int row = 0;
        std::string before;
    };
    std::optional<PendingEdit> pendingEdit_;
    GridFont gridFont_;
    bool shown_ = false;
};

// The one main window of the program.
extern TStringsForm* StringsForm;

}  // namespace ghs
