#pragma once

#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QSpinBox;
class QToolBar;

namespace ghs {

class FindReplaceDialog;
class PanelStatusBar;
class StringGridView;
class StringTableModel;
class TAboutForm;
class TGoToForm;
class TStringsForm;
class TranslationPane;
class TranslationStatus;
class ProblemsPanel;
class UntranslatedFilterModel;

// The main window's controls under their established names, the code that
// builds them from one list of actions and wires them to the window's
// handlers, and their captions in the interface language. Only the
// window's own code sees them.
struct StringsFormUi {
    static constexpr int kStringNumberPanelWidth = 100;
    static constexpr int kProgressPanelWidth = 240;

    StringsFormUi(TStringsForm& window, StringTableModel& model);

    // Every caption, hint, title and item text through tr().
    void retranslate();
    // The find and replace dialog, made on first use and then kept with its
    // texts and options.
    FindReplaceDialog* replaceDialog();

    StringGridView* StringGrid = nullptr;
    // What the grid shows of the model, and the state of its rows.
    TranslationStatus* Status = nullptr;
    UntranslatedFilterModel* Filter = nullptr;
    // The current row's source and translation, below the grid.
    TranslationPane* Pane = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    QToolBar* ToolBar = nullptr;
    QSpinBox* CodePageSpinEdit = nullptr;
    QComboBox* CodePageComboBox = nullptr;

    QMenu* FileMenuItem = nullptr;
    QMenu* EditMenuItem = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* LanguageMenu = nullptr;
    // The dictionaries found plus "None", one item each, filled by the
    // window (strings_form_spelling.cpp).
    QMenu* SpellingMenu = nullptr;
    QActionGroup* SpellingGroup = nullptr;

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
    QAction* ActionOpenSource = nullptr;
    QAction* ActionCloseSource = nullptr;
    QAction* ActionCopySource = nullptr;
    QAction* ActionNextUntranslated = nullptr;
    QAction* ActionPreviousUntranslated = nullptr;
    QAction* ActionNextProblem = nullptr;
    QAction* ActionShowUntranslated = nullptr;
    QAction* ActionShowPane = nullptr;
    QAction* ActionNextMisspelling = nullptr;
    QAction* ActionMoveUp = nullptr;
    QAction* ActionMoveDown = nullptr;
    // F10: the menu bar, as desktop programs open it.
    QAction* ActionMenuBar = nullptr;
    QAction* ActionFillIdentical = nullptr;
    QAction* ActionComparePrevious = nullptr;
    ProblemsPanel* Problems = nullptr;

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

    // The window's one About box and Go-to dialog, hidden until shown.
    TAboutForm* AboutForm = nullptr;
    TGoToForm* GoToForm = nullptr;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createCodePageControls();
    void createGrid();
    void createStatusBar();
    void createDialogs();

    TStringsForm& window_;
    StringTableModel& model_;
    FindReplaceDialog* replaceDialog_ = nullptr;
};

// The item of CodePageComboBox that shows `codePage`'s family ("Other" for
// a code page of none), and the code page an item stands for (none for
// "Other", which keeps the code page as it is).
int FamilyItemOf(int codePage);
std::optional<int> FamilyCodePage(int item);

}  // namespace ghs
