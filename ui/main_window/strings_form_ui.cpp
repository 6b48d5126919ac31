/*
 * Builds the controls of the main window (actions, menus, tool bar, grid with translation pane,
 * status bar, dialogs) and connects their signals to handlers of TStringsForm, which does the
 * actual work. The constructor creates everything in a fixed order, since later steps use the
 * pointers earlier ones set. Captions stay empty until retranslate fills them in, and calling it
 * again replaces the texts in place. Strings reach the grid through a chain: the window's document
 * feeds the translation status, both feed the filter model, and the view shows the filter. Two
 * free functions convert between a code page and its item in the family box.
 */
#include "ui/main_window/strings_form_ui.h"

#include "encoding/codepage.h"
#include "ui/app/application.h"
#include "ui/app/icons.h"
#include "ui/dialogs/about_form.h"
#include "ui/dialogs/bounded_spin_box.h"
#include "ui/dialogs/check_marked_icon.h"
#include "ui/dialogs/find_replace_dialog.h"
#include "ui/dialogs/goto_form.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/string_grid.h"
#include "ui/grid/translation_pane.h"
#include "ui/grid/translation_status.h"
#include "ui/grid/untranslated_filter.h"
#include "ui/main_window/strings_form.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>

#include <array>

namespace ghs {

namespace {

// The families of CodePageComboBox, in item order; the item after the last
// family is "Other", which stands for every other code page.
struct CodePageFamily {
    // Untranslated English text. QT_TRANSLATE_NOOP only marks it for the translation tools, and
    // retranslate looks it up with TStringsForm::tr, so the context given in the macro has to stay
    // the name of that class.
    const char* caption;
    // Compared as it stands by FamilyItemOf and handed out as it stands by FamilyCodePage.
    int codePage;
};

// The position in this array is the item index in the combo box, so reordering the entries
// reorders the box. The array size is written out: an added family needs it raised, and a size
// larger than the list would leave entries with a null caption. Code pages have to differ, because
// FamilyItemOf stops at the first match.
constexpr std::array<CodePageFamily, 7> kCodePageFamilies{{
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Western European"), 850},
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Japanese"), 932},
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Chinese"), 936},
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Swedish"), 865},
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Central European"), 852},
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Korean"), 949},
    //: Code page family.
    {QT_TRANSLATE_NOOP("ghs::TStringsForm", "Russian"), -1},
}};
// One past the last family, which is 7 for the seven entries above. It follows the table when a
// family is added, and the box then holds kOtherItem + 1 items.
constexpr int kOtherItem = static_cast<int>(kCodePageFamilies.size());
//: Code page family: any other code page.
constexpr const char* kOtherCaption = QT_TRANSLATE_NOOP("ghs::TStringsForm", "Other");

// Side of the square icons, in Qt's device-independent pixels.
constexpr int kToolBarIconSize = 48;
constexpr int kToolBarGap = 8;
constexpr int kInitialFileNamePanelWidth = 900;

// One entry of the action list: the control, its picture (a theme icon, or
// the style's picture where the theme has none), its shortcuts in portable
// text and the window's handler.
struct ActionEntry {
    // Pointer to the member of StringsFormUi that receives the created action. This lets one loop
    // fill all the named pointers.
    QAction* StringsFormUi::*control;
    const char* objectName;
    // Null means an action without any picture; fallbackIcon is then not looked at.
    const char* themeIcon;
    QStyle::StandardPixmap fallbackIcon;
    // Several shortcuts are separated by a semicolon and a space, as in "Ctrl+Y; Ctrl+Shift+Z". An
    // empty text gives the action no shortcut.
    const char* shortcuts;
    // Takes no arguments, so a handler of a checkable action has to ask the action for its state,
    // as ActionShowUntranslatedExecute does.
    void (TStringsForm::*handler)();
};

using Ui = StringsFormUi;
using Form = TStringsForm;
// Every action that the menus and the tool bar use is created from this table. A new action member
// needs an entry here before createMenus or createToolBar may use it, as its pointer is set
// nowhere else. The order of entries does not decide the order in the menus, which createMenus
// sets.
const ActionEntry kActions[] = {
    {&Ui::ActionOpen, "ActionOpen", "document-open", QStyle::SP_DialogOpenButton, "Ctrl+O", &Form::ActionOpenExecute},
    {&Ui::ActionNew, "ActionNew", "document-new", QStyle::SP_FileIcon, "Ctrl+N", &Form::ActionNewExecute},
    {&Ui::ActionSave, "ActionSave", "document-save", QStyle::SP_DialogSaveButton, "Ctrl+S", &Form::ActionSaveExecute},
    {&Ui::ActionInsert, "ActionInsert", "list-add", QStyle::SP_ArrowDown, "Ins", &Form::ActionInsertExecute},
    {&Ui::ActionDelete, "ActionDelete", "list-remove", QStyle::SP_TrashIcon, "Del", &Form::ActionDeleteExecute},
    {&Ui::ActionFindReplace, "ActionFindReplace", "edit-find-replace", QStyle::SP_FileDialogContentsView, "Ctrl+F",
     &Form::ActionFindReplaceExecute},
    {&Ui::ActionFont, "ActionFont", "preferences-desktop-font", QStyle::SP_FileDialogDetailedView, "",
     &Form::ActionFontExecute},
    {&Ui::ActionImport, "ActionImport", "insert-text", QStyle::SP_FileDialogStart, "Ctrl+I",
     &Form::ActionImportExecute},
    {&Ui::ActionUndo, "ActionUndo", "edit-undo", QStyle::SP_ArrowBack, "Ctrl+Z", &Form::ActionUndoExecute},
    {&Ui::ActionRedo, "ActionRedo", "edit-redo", QStyle::SP_ArrowForward, "Ctrl+Y; Ctrl+Shift+Z",
     &Form::ActionRedoExecute},
    {&Ui::GameDirectoryMenuItem, "GameDirectoryMenuItem", "folder-open", QStyle::SP_DirOpenIcon, "",
     &Form::GameDirectoryMenuItemClick},
    {&Ui::SaveAsMenuItem, "SaveAsMenuItem", "document-save-as", QStyle::SP_DialogSaveButton, "Ctrl+Shift+S",
     &Form::SaveAsMenuItemClick},
    {&Ui::GoToItem, "GoToItem", "go-jump", QStyle::SP_ArrowRight, "Ctrl+G", &Form::GoToItemClick},
    {&Ui::ReloadButton, "ReloadButton", "view-refresh", QStyle::SP_BrowserReload, "", &Form::ReloadButtonClick},
    // "About" acts itself, straight from the menu bar, without a picture.
    {&Ui::AboutMenuItem, "AboutMenuItem", nullptr, QStyle::SP_CustomBase, "", &Form::AboutMenuItemClick},
    {&Ui::EnglishMenuItem, "EnglishMenuItem", "preferences-desktop-locale", QStyle::SP_ComputerIcon, "",
     &Form::EnglishMenuItemClick},
    {&Ui::JapaneseMenuItem, "JapaneseMenuItem", "preferences-desktop-locale", QStyle::SP_ComputerIcon, "",
     &Form::JapaneseMenuItemClick},
    {&Ui::FrenchMenuItem, "FrenchMenuItem", "preferences-desktop-locale", QStyle::SP_ComputerIcon, "",
     &Form::FrenchMenuItemClick},
    // Translating beside a source.
    {&Ui::ActionOpenSource, "ActionOpenSource", "document-open", QStyle::SP_DialogOpenButton, "Ctrl+Shift+O",
     &Form::ActionOpenSourceExecute},
    {&Ui::ActionCloseSource, "ActionCloseSource", "document-close", QStyle::SP_DialogCloseButton, "",
     &Form::ActionCloseSourceExecute},
    {&Ui::ActionCopySource, "ActionCopySource", "edit-copy", QStyle::SP_ArrowRight, "Ctrl+B",
     &Form::ActionCopySourceExecute},
    {&Ui::ActionNextUntranslated, "ActionNextUntranslated", "go-down", QStyle::SP_ArrowDown, "Ctrl+U",
     &Form::ActionNextUntranslatedExecute},
    {&Ui::ActionPreviousUntranslated, "ActionPreviousUntranslated", "go-up", QStyle::SP_ArrowUp, "Ctrl+Shift+U",
     &Form::ActionPreviousUntranslatedExecute},
    {&Ui::ActionNextProblem, "ActionNextProblem", "dialog-warning", QStyle::SP_MessageBoxWarning, "F8",
     &Form::ActionNextProblemExecute},
    {&Ui::ActionShowUntranslated, "ActionShowUntranslated", "view-filter", QStyle::SP_FileDialogListView, "",
     &Form::ActionShowUntranslatedExecute},
    {&Ui::ActionShowPane, "ActionShowPane", "view-split-top-bottom", QStyle::SP_TitleBarShadeButton, "",
     &Form::ActionShowPaneExecute},
    {&Ui::ActionNextMisspelling, "ActionNextMisspelling", "tools-check-spelling", QStyle::SP_MessageBoxWarning, "F7",
     &Form::ActionNextMisspellingExecute},
    {&Ui::ActionMoveUp, "ActionMoveUp", "go-up", QStyle::SP_ArrowUp, "Alt+Up", &Form::ActionMoveUpExecute},
    {&Ui::ActionMoveDown, "ActionMoveDown", "go-down", QStyle::SP_ArrowDown, "Alt+Down",
     &Form::ActionMoveDownExecute},
    {&Ui::ActionMenuBar, "ActionMenuBar", nullptr, QStyle::SP_CustomBase, "F10", &Form::ActionMenuBarExecute},
    {&Ui::ActionFillIdentical, "ActionFillIdentical", "edit-copy", QStyle::SP_ArrowDown, "",
     &Form::ActionFillIdenticalExecute},
    {&Ui::ActionComparePrevious, "ActionComparePrevious", "document-open", QStyle::SP_DialogOpenButton, "",
     &Form::ActionComparePreviousExecute},
};

// Sizes the font in pixels instead of points, so its height does not depend on the screen's
// reported DPI. The family name is read as Latin-1.
QFont PixelFont(const char* family, int pixelSize)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    return font;
}

// The title row's own font. A widget takes from its parent every attribute
// of its font that was not set, so each one is set here: bold, italic,
// underline or strike-through of the grid's font never reach the titles.
QFont TitleRowFont()
{
    QFont font = PixelFont("Segoe UI", 19);
    // Only the family and the size were set explicitly above. The mask marks the remaining
    // attributes, still at their defaults, as set too, so inheritance from the grid's font skips
    // them.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace

// Finds the combo box item for a code page by linear search. For example 932 gives item 1, while
// 1252 is in no entry and gives item 7, "Other".
int FamilyItemOf(int codePage)
{
    for (size_t i = 0; i < kCodePageFamilies.size(); ++i)
        if (kCodePageFamilies[i].codePage == codePage)
            return static_cast<int>(i);
    return kOtherItem;
}

// The reverse of FamilyItemOf. It gives no value for "Other", which names no single code page, and
// none for an index outside the list, such as the -1 a QComboBox uses for no selection.
std::optional<int> FamilyCodePage(int item)
{
    // Tested while the item is still signed: the cast below would turn a negative item into a huge
    // index.
    if (item < 0 || item >= kOtherItem)
        return std::nullopt;
    // Item 1 gives 932. The last family, item 6, gives -1 and not an empty optional, so a caller
    // cannot take every returned value for a number within the spin box's range.
    return kCodePageFamilies[static_cast<size_t>(item)].codePage;
}

// The order matters. The menus and the tool bar take the actions from createActions, and the tool
// bar and the grid read the window's document, which therefore has to exist before this object is
// built. The window's own pointer to this object is not usable yet, so nothing here may call
// window methods that go through it; handlers that do are only connected.
StringsFormUi::StringsFormUi(TStringsForm& window, StringTableModel& model) : window_(window), model_(model)
{
    createActions();
    createMenus();
    createToolBar();
    createGrid();
    createStatusBar();
    createDialogs();
}

// Creates the actions of the table in one pass, then gives some of them the check state that the
// table does not describe. The window owns the actions, so they live as long as it does.
void StringsFormUi::createActions()
{
    for (const ActionEntry& entry : kActions) {
        // An empty icon stands for a null theme name, which must not reach ThemedIcon here.
        const QIcon icon = entry.themeIcon ? ThemedIcon(entry.themeIcon, entry.fallbackIcon) : QIcon();
        auto* action = new QAction(icon, QString(), &window_);
        action->setObjectName(QString::fromLatin1(entry.objectName));
        // The text is parsed in Qt's portable format, so "Ctrl" and "Del" are understood whatever
        // the user's language.
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry.shortcuts)));
        // Menu, tool bar and shortcut all end in this one connection, and so in runCommand.
        // `triggered` comes from activating the action, not from setChecked, so code may change a
        // toggle without running its command. The lambda copies the window pointer and the
        // handler, and depends neither on this object nor on the loop variable.
        QObject::connect(action, &QAction::triggered, &window_,
                         [window = &window_, handler = entry.handler] { window->runCommand(handler); });
        // Stores the action in the member the entry names, for instance ActionOpen for the first
        // entry. The code below the loop relies on these pointers being set.
        this->*entry.control = action;
    }
    // Radio items of one group, of which none need be checked: the language
    // switch checks the one it applied, or none.
    LanguageGroup = new QActionGroup(&window_);
    LanguageGroup->setObjectName(QStringLiteral("LanguageGroup"));
    LanguageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : {EnglishMenuItem, JapaneseMenuItem, FrenchMenuItem}) {
        item->setCheckable(true);
        // Wraps the icon the loop has already given the action, so this has to come after the loop
        // and once per action.
        item->setIcon(CheckMarkedIcon(item->icon()));
        LanguageGroup->addAction(item);
    }
    // Toggles with a picture: the menu would show the picture alone.
    for (QAction* toggle : {ActionShowUntranslated, ActionShowPane}) {
        toggle->setCheckable(true);
        toggle->setIcon(CheckMarkedIcon(toggle->icon()));
    }
    // The pane starts as shown. Setting the state here emits `toggled` but not `triggered`, so
    // ActionShowPaneExecute does not run while the pane does not exist yet.
    ActionShowPane->setChecked(true);
}

// Lays out the menu bar from the actions already created. Menus get empty titles here and their
// texts in retranslate; the object names are fixed, independent of the language, so a control can
// be found by name.
void StringsFormUi::createMenus()
{
    QMenuBar* bar = window_.menuBar();
    FileMenuItem = bar->addMenu(QString());
    FileMenuItem->setObjectName(QStringLiteral("FileMenuItem"));
    FileMenuItem->addAction(GameDirectoryMenuItem);
    FileMenuItem->addSeparator()->setObjectName(QStringLiteral("Separator1"));
    FileMenuItem->addActions({ActionNew, ActionImport});
    FileMenuItem->addSeparator()->setObjectName(QStringLiteral("Separator2"));
    FileMenuItem->addActions({ActionOpen, ActionSave, SaveAsMenuItem});
    FileMenuItem->addSeparator()->setObjectName(QStringLiteral("SourceSeparator"));
    FileMenuItem->addActions({ActionOpenSource, ActionCloseSource});
    FileMenuItem->addAction(ActionComparePrevious);

    EditMenuItem = bar->addMenu(QString());
    EditMenuItem->setObjectName(QStringLiteral("EditMenuItem"));
    EditMenuItem->addActions({GoToItem, ActionInsert, ActionDelete, ActionMoveUp, ActionMoveDown, ActionFont,
                              ActionFindReplace});
    EditMenuItem->addSeparator()->setObjectName(QStringLiteral("TranslationSeparator"));
    EditMenuItem->addActions({ActionCopySource, ActionNextUntranslated, ActionPreviousUntranslated,
                              ActionNextProblem, ActionNextMisspelling, ActionShowUntranslated});
    EditMenuItem->addAction(ActionFillIdentical);
    EditMenuItem->addSeparator()->setObjectName(QStringLiteral("Separator3"));
    EditMenuItem->addActions({ActionUndo, ActionRedo});

    ViewMenu = bar->addMenu(QString());
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    ViewMenu->addAction(ActionShowPane);

    LanguageMenu = bar->addMenu(QString());
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    LanguageMenu->addActions({EnglishMenuItem, JapaneseMenuItem, FrenchMenuItem});
    LanguageMenu->addSeparator()->setObjectName(QStringLiteral("SpellingSeparator"));
    SpellingMenu = LanguageMenu->addMenu(QString());
    SpellingMenu->setObjectName(QStringLiteral("SpellingMenu"));
    // The submenu and its group are created empty here. The group belongs to the submenu and goes
    // away with it.
    SpellingGroup = new QActionGroup(SpellingMenu);
    SpellingGroup->setObjectName(QStringLiteral("SpellingGroup"));

    bar->addAction(AboutMenuItem);
    // In no menu: its shortcut works through the window.
    window_.addAction(ActionMenuBar);
}

// Builds a tool bar that stays where it is: it can be neither moved nor floated, and the ways to
// hide it are taken away below. The buttons share their actions with the menus, so enabling, icons
// and tooltips follow the action.
void StringsFormUi::createToolBar()
{
    ToolBar = window_.addToolBar(QString());
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A QMainWindow offers this action in its context menu to hide the bar. It is made invisible,
    // and the context menu itself is turned off on the next line.
    ToolBar->toggleViewAction()->setVisible(false);
    window_.setContextMenuPolicy(Qt::NoContextMenu);

    // A plain widget of fixed width serves as a margin before the first button, since a separator
    // would draw a line.
    auto* gap = new QWidget(ToolBar);
    gap->setObjectName(QStringLiteral("ToolButton4"));
    gap->setFixedWidth(kToolBarGap);
    ToolBar->addWidget(gap);

    // The tool bar creates the button when the action is added, so widgetForAction can return it
    // only after addAction. The name goes to the button, while the action keeps its own: ActionNew
    // sits on "NewButton".
    auto addButton = [this](QAction* action, const char* name) {
        ToolBar->addAction(action);
        ToolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    };
    addButton(ActionNew, "NewButton");
    addButton(ActionOpen, "OpenButton");
    addButton(ActionSave, "SaveButton");
    addButton(ReloadButton, "ReloadButton");
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton5"));
    addButton(ActionInsert, "InsertButton");
    addButton(ActionDelete, "DeleteButton");
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
    addButton(ActionFindReplace, "FindButton");
    addButton(ActionFont, "FontButton");
    ToolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton2"));
    // Comes last so that the code page controls stand to the right of the buttons, after the final
    // separator.
    createCodePageControls();
}

// Creates two views of the same setting: a spin box for the exact number and a combo box for its
// family. Both take their first value from the document before their signals are connected, so
// filling them in does not count as a change by the user.
void StringsFormUi::createCodePageControls()
{
    CodePageSpinEdit = new BoundedSpinBox(ToolBar);
    CodePageSpinEdit->setObjectName(QStringLiteral("CodePageSpinEdit"));
    // The range has to be set before the value. A QSpinBox starts with 0 to 99 and clamps what it
    // is given, so 932 would become 99.
    CodePageSpinEdit->setRange(kMinCodePage, kMaxCodePage);
    CodePageSpinEdit->setValue(window_.document().codePage());
    CodePageSpinEdit->setFont(PixelFont("Segoe UI", 29));
    ToolBar->addWidget(CodePageSpinEdit);
    // QSpinBox reports only real changes, as the handler expects.
    QObject::connect(CodePageSpinEdit, &QSpinBox::valueChanged, &window_,
                     [window = &window_] { window->CodePageSpinEditChange(); });

    CodePageComboBox = new QComboBox(ToolBar);
    CodePageComboBox->setObjectName(QStringLiteral("CodePageComboBox"));
    CodePageComboBox->setFont(PixelFont("Segoe UI", 16));
    // Adds one blank item per family and one for "Other", eight in all, hence the <=. The items
    // have to exist before an index is selected below; retranslate only replaces their texts.
    for (int i = 0; i <= kOtherItem; ++i)
        CodePageComboBox->addItem(QString());
    // A document with code page 932 selects item 1, and one whose code page has no family selects
    // "Other".
    CodePageComboBox->setCurrentIndex(FamilyItemOf(window_.document().codePage()));
    ToolBar->addWidget(CodePageComboBox);
    // `activated` comes only from the user's choice, never from the program.
    QObject::connect(CodePageComboBox, &QComboBox::activated, &window_, [window = &window_] {
        // Run under the window's guard, so an error raised by the handler is reported there and
        // does not travel out through Qt's signal delivery.
        window->RunGuarded([window] { window->CodePageComboBoxSelect(); });
    });
}

// Builds the grid, the models behind it and the pane below it, then connects the grid's signals.
// Two numberings meet here: model indexes count rows from 0, while the window's methods take rows
// counted from 1.
void StringsFormUi::createGrid()
{
    StringGrid = new StringGridView(&window_);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    // Created before the filter, which takes a reference to it.
    Status = new TranslationStatus(window_.document(), &window_);
    Filter = new UntranslatedFilterModel(window_.document(), *Status, &window_);
    // Has to come before the column settings and the connections below: the header has no sections
    // to move or hide without a model, and setting a model gives the view a new selection model,
    // which would leave a connection to the old one dead.
    StringGrid->setModel(Filter);
    StringGrid->setColumnWidth(StringTableModel::kNumberColumn, StringGridView::kNumberColumnWidth);
    // The source column stands between the numbers and the strings, and
    // shows only while a source is open.
    StringGrid->horizontalHeader()->moveSection(StringTableModel::kSourceColumn, StringTableModel::kTextColumn);
    // Hiding goes by the logical column, which the move above does not change; only the place on
    // the screen moved. Starting hidden also matters to showSourceColumn, which sets the column's
    // width when it turns from hidden to shown.
    StringGrid->setColumnHidden(StringTableModel::kSourceColumn, true);
    StringGrid->horizontalHeader()->setFont(TitleRowFont());
    // The grid over the translation pane; the grid takes what the window
    // gains in height.
    auto* splitter = new QSplitter(Qt::Vertical, &window_);
    splitter->setObjectName(QStringLiteral("GridSplitter"));
    // Dragging the handle cannot shrink the grid or the pane to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(StringGrid);
    Pane = new TranslationPane(splitter);
    splitter->addWidget(Pane);
    // Stretch factors go by position in the splitter, 0 for the grid and 1 for the pane, so both
    // widgets have to be added first.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    window_.setCentralWidget(splitter);

    TStringsForm* window = &window_;
    QObject::connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, window,
                     [window](const QModelIndex& current) {
                         // The current index is invalid when no cell is current, for instance when
                         // the filter leaves no rows, and there is then nothing to report. The row
                         // is asked of the window instead of read from the index, because a row in
                         // the filtered view need not be the same row in the table.
                         if (current.isValid())
                             window->StringGridSelection(current.column(), window->currentRow());
                     });
    QObject::connect(StringGrid, &QAbstractItemView::doubleClicked, window,
                     [window] { window->RunGuarded([window] { window->StringGridDblClick(); }); });
    // The handler gets the row counted from 1, so an edit at index row 0 arrives as row 1. The
    // number is copied into the inner lambda, which needs no index afterwards.
    QObject::connect(StringGrid, &StringGridView::editingDone, window, [window](const QModelIndex& edited) {
        window->RunGuarded([window, row = edited.row() + 1] { window->StringGridEditingDone(row); });
    });
    QObject::connect(StringGrid, &StringGridView::rowMoveRequested, window, [window](int from, int to) {
        // Both ends are converted to rows counted from 1: a request from 4 to 2 becomes a move
        // from 5 to 3.
        window->RunGuarded([window, from, to] { window->moveRowByDrag(from + 1, to + 1); });
    });
}

void StringsFormUi::createStatusBar()
{
    // Three panels, for the file name, the string number and the progress. The panel constants of
    // TStringsForm index into them, so a further panel needs a higher count here.
    StatusBar1 = new PanelStatusBar(3, &window_);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanelWidth(TStringsForm::kFileNamePanel, kInitialFileNamePanelWidth);
    StatusBar1->setPanelWidth(TStringsForm::kStringNumberPanel, kStringNumberPanelWidth);
    StatusBar1->setPanelWidth(TStringsForm::kProgressPanel, kProgressPanelWidth);
    window_.setStatusBar(StatusBar1);
}

void StringsFormUi::createDialogs()
{
    AboutForm = new TAboutForm(&window_);
    GoToForm = new TGoToForm(&window_);
    TStringsForm* window = &window_;
    // The dialog receives functions instead of values, because it is built once and the row count
    // and current row change afterwards. JumpTo counts strings from 0 while currentRow counts rows
    // from 1, so row 5 is string number 4.
    GoToForm->setGrid({
        // The grid's rows, those beyond the translation's end included.
        [window] { return window->document().model()->rowCount() + 1; },
        [window] { return window->currentRow(); },
        [window](int stringNumber) { window->JumpTo(stringNumber); },
    });
}

// Creates the dialog at the first request and returns the same one from then on, so its options
// and connections are set up once. The window owns it.
FindReplaceDialog* StringsFormUi::replaceDialog()
{
    if (replaceDialog_)
        return replaceDialog_;
    replaceDialog_ = new FindReplaceDialog(&window_);
    replaceDialog_->setOptions(FindReplaceDialog::frDown);
    TStringsForm* window = &window_;
    // Restored before searchInChanged is connected; in the other order a change made by restoring
    // could be written straight back through rememberSearchIn.
    window->restoreSearchIn(*replaceDialog_);
    QObject::connect(replaceDialog_, &FindReplaceDialog::searchInChanged, window,
                     [window] { window->RunGuarded([window] { window->rememberSearchIn(); }); });
    QObject::connect(replaceDialog_, &FindReplaceDialog::find, window,
                     [window] { window->runCommand(&TStringsForm::ReplaceDialogFind); });
    QObject::connect(replaceDialog_, &FindReplaceDialog::replace, window,
                     [window] { window->runCommand(&TStringsForm::ReplaceDialogReplace); });
    // Leads to the same handler as a single replace. The signal passes nothing on, so the handler
    // cannot learn from its arguments which of the two was asked for.
    QObject::connect(replaceDialog_, &FindReplaceDialog::replaceAll, window,
                     [window] { window->runCommand(&TStringsForm::ReplaceDialogReplace); });
    return replaceDialog_;
}

// Sets every text that depends on the language on controls that already exist. It needs the whole
// constructor to have run, as the captions are blank until then, and it may be repeated for each
// switch of language because it overwrites texts and adds no items.
void StringsFormUi::retranslate()
{
    // The "[*]" shows where the platform marks unsaved changes.
    window_.setWindowTitle(ApplicationTitle() + QStringLiteral("[*]"));
    //: The letter after & opens the menu with Alt.
    FileMenuItem->setTitle(TStringsForm::tr("&File"));
    EditMenuItem->setTitle(TStringsForm::tr("&Edit"));
    ViewMenu->setTitle(TStringsForm::tr("&View"));
    LanguageMenu->setTitle(TStringsForm::tr("&Language"));
    //: Submenu of the dictionaries that check the strings' spelling.
    SpellingMenu->setTitle(TStringsForm::tr("&Spelling"));

    // Hints show as tooltips only: a status tip would hide the two status
    // panels (the current file name and string number) while it shows.
    auto describe = [](QAction* action, const QString& caption, const QString& hint) {
        // An empty hint falls back to the caption, so Undo shows "Undo" as its tooltip while New
        // shows "New file".
        action->setText(caption);
        action->setToolTip(hint.isEmpty() ? caption : hint);
    };
    describe(ActionOpen, TStringsForm::tr("Open"), TStringsForm::tr("Open"));
    //: Hint of New, and title of the box that asks for the size of the new table.
    describe(ActionNew, TStringsForm::tr("New"), TStringsForm::tr("New file"));
    describe(ActionSave, TStringsForm::tr("Save"), TStringsForm::tr("Save"));
    describe(ActionInsert, TStringsForm::tr("Insert"), TStringsForm::tr("Insert"));
    describe(ActionDelete, TStringsForm::tr("Delete"), TStringsForm::tr("Delete"));
    describe(ActionFindReplace, TStringsForm::tr("Find and replace"), TStringsForm::tr("Find and replace"));
    describe(ActionFont, TStringsForm::tr("Font"), TStringsForm::tr("Font"));
    describe(ActionImport, TStringsForm::tr("Import from Script"), QString());
    describe(GameDirectoryMenuItem, TStringsForm::tr("Set game directory"), QString());
    describe(SaveAsMenuItem, TStringsForm::tr("Save As ..."), QString());
    describe(GoToItem, TStringsForm::tr("Go to..."), QString());
    describe(ReloadButton, TStringsForm::tr("Reload"), TStringsForm::tr("Reload"));
    // Each language by its own name, as desktop programs show them, so a
    // wrong switch can be undone without reading the language switched to.
    describe(EnglishMenuItem, QStringLiteral("English"), QString());
    describe(JapaneseMenuItem, QStringLiteral("日本語"), QString());
    describe(FrenchMenuItem, QStringLiteral("Français"), QString());
    describe(AboutMenuItem, TStringsForm::tr("About"), QString());
    describe(ActionUndo, TStringsForm::tr("Undo"), QString());
    describe(ActionRedo, TStringsForm::tr("Redo"), QString());
    describe(ActionOpenSource, TStringsForm::tr("Open Source..."),
             TStringsForm::tr("Open a file to translate from, shown beside the strings"));
    describe(ActionCloseSource, TStringsForm::tr("Close Source"), QString());
    describe(ActionCopySource, TStringsForm::tr("Copy Source to Text"), QString());
    describe(ActionNextUntranslated, TStringsForm::tr("Next untranslated"), QString());
    describe(ActionPreviousUntranslated, TStringsForm::tr("Previous untranslated"), QString());
    //: Goes to the next string with a problem the translation checks found.
    describe(ActionNextProblem, TStringsForm::tr("Next problem"),
             TStringsForm::tr("Next string with a problem"));
    describe(ActionShowUntranslated, TStringsForm::tr("Show only untranslated and changed"),
             TStringsForm::tr("Show only the strings left to translate and those whose source changed"));
    describe(ActionShowPane, TStringsForm::tr("Translation pane"),
             TStringsForm::tr("Show the current string's source and translation below the grid"));
    // The pane holds texts of its own and renews them itself.
    Pane->retranslate();
    describe(ActionNextMisspelling, TStringsForm::tr("Next misspelling"),
             TStringsForm::tr("Next string with a misspelt word"));
    window_.retranslateSpellingMenu();
    describe(ActionMoveUp, TStringsForm::tr("Move Up"), TStringsForm::tr("Move the current string up"));
    describe(ActionMoveDown, TStringsForm::tr("Move Down"), TStringsForm::tr("Move the current string down"));
    describe(ActionMenuBar, TStringsForm::tr("Menu bar"), QString());
    describe(ActionComparePrevious, TStringsForm::tr("Compare with Previous Source..."),
             TStringsForm::tr("Open the source the translation was made against, to mark what changed"));
    describe(ActionFillIdentical, TStringsForm::tr("Fill Identical Sources"),
             TStringsForm::tr("Give every untranslated string with the same source text this string's translation"));

    CodePageSpinEdit->setToolTip(TStringsForm::tr("Code page number"));
    CodePageComboBox->setToolTip(TStringsForm::tr("Code page"));
    // Changes the texts in place instead of refilling the box, so the selected item stays
    // selected. The index i matches the item because the box was filled in the order of the table.
    for (size_t i = 0; i < kCodePageFamilies.size(); ++i)
        CodePageComboBox->setItemText(static_cast<int>(i), TStringsForm::tr(kCodePageFamilies[i].caption));
    CodePageComboBox->setItemText(kOtherItem, TStringsForm::tr(kOtherCaption));

    //: Title of the string column.
    model_.setTextColumnTitle(TStringsForm::tr("Text"));
    //: Title of the column of the strings translated from.
    model_.setSourceColumnTitle(TStringsForm::tr("Source"));
    // The progress panel's text is composed from translated pieces, so it is composed anew in the
    // new language. This goes through the window's pointer to this object, which is why
    // retranslate has to wait until that pointer is set.
    window_.showProgress();
}

}  // namespace ghs
