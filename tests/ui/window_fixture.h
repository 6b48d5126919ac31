#pragma once

// The real main window on a document of its own, with scripted dialogs, and
// the helpers the window tests share: controls found by their object names,
// the table read back as text, files written and read.

#include "fake_dialogs.h"

#include "ui/app/program_environment.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_history.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/string_grid.h"
#include "ui/main_window/strings_form.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWindow>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

// A control of `window` by its object name. A name the window lacks ends
// the test program: every later step would test nothing.
template <typename T = QAction>
T* Control(const QObject& window, const char* name)
{
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("the window has no %s named %s", T::staticMetaObject.className(), name);
    return control;
}

inline ghs::StringGridView* Grid(const QObject& window)
{
    return Control<ghs::StringGridView>(window, "StringGrid");
}

inline ghs::PanelStatusBar* StatusBar(const QObject& window)
{
    return Control<ghs::PanelStatusBar>(window, "StatusBar1");
}

// The grid model's columns, by name.
inline constexpr int kNumberColumn = ghs::StringTableModel::kNumberColumn;
inline constexpr int kTextColumn = ghs::StringTableModel::kTextColumn;
inline constexpr int kSourceColumn = ghs::StringTableModel::kSourceColumn;

// The grid's own index of the grid model's cell at `modelRow` (0 is the
// first string) and `column`: what the view's selection, geometry and
// editors take, since the view shows the model through a filter. Invalid
// when the filter hides the row.
inline QModelIndex GridCell(const ghs::TStringsForm& form, int modelRow, int column = kTextColumn)
{
    return Grid(form)->viewIndex(form.document().model()->index(modelRow, column));
}

inline void Trigger(const QObject& window, const char* action)
{
    Control<QAction>(window, action)->trigger();
}

// The title as the platform shows it: the "[*]" placeholder becomes "*"
// while the document has unsaved changes and disappears otherwise. Qt's
// desktop platforms (xcb, Wayland, Windows) then append the application
// display name, when the program set one, to every title that does not end
// with it, and show the application's name for an empty title
// (QPlatformWindow::formatWindowTitle). The offscreen platform the tests run
// on does neither, so the same rule is applied here.
inline QString ShownTitle(QWidget& window)
{
    window.winId();  // the platform window carries the title
    const QString title = window.windowHandle()->title();
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName != QCoreApplication::applicationName() && !title.endsWith(displayName))
        return title.isEmpty() ? displayName : title + QStringLiteral(" \u2014 ") + displayName;
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// While it lives, the program runs as if its executable lay in a folder of
// its own and was started without arguments: a shown window reads no
// settings and no command line of the test's, and nothing it writes lands
// beside the test binary. A program a test put in place itself stays.
struct IsolatedProgram {
    QTemporaryDir folder;
    std::optional<ghs::ProgramEnvironmentOverride> program;

    IsolatedProgram()
    {
        if (ghs::RunningProgram().directory == QCoreApplication::applicationDirPath())
            program.emplace(ghs::ProgramEnvironment{folder.path(), QStringLiteral("ghstrings"),
                                                    QStringList{QStringLiteral("ghstrings")}});
    }
};

// The document first: the window shows it and goes before it. Unless the
// test has put a program of its own in place (`Window(Window::kAsRunning)`),
// the program runs as if its executable lay in a temporary folder, so the
// settings the window stores (a source file, a font) go there, never
// beside the test.
struct Window {
    enum Program { kInTemporaryFolder, kAsRunning };

    QTemporaryDir programFolder;
    std::optional<ghs::ProgramEnvironmentOverride> program;
    std::unique_ptr<ghs::StringDocument> document;
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<ghs::TStringsForm> form;

    explicit Window(Program where = kInTemporaryFolder)
    {
        if (where == kInTemporaryFolder)
            program.emplace(ghs::ProgramEnvironment{programFolder.path(), QStringLiteral("ghstrings"),
                                                    QStringList{QStringLiteral("ghstrings")}});
        document = std::make_unique<ghs::StringDocument>();
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        form = std::make_unique<ghs::TStringsForm>(*document, std::move(fake));
    }
    ~Window()
    {
        form.reset();
        document.reset();
    }
    ghs::TStringsForm* operator->() const { return form.get(); }
    ghs::StringDocument& doc() const { return *document; }
    ghs::StringTableModel* model() const { return document->model(); }
};

inline QString TextOfRow(const ghs::StringDocument& document, int row)
{
    const std::string_view text = document.table().text(row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList Texts(const ghs::StringDocument& document)
{
    QStringList texts;
    for (int row = 1; row < document.table().rowCount(); ++row)
        texts << TextOfRow(document, row);
    return texts;
}

inline QStringList Numbers(const ghs::StringDocument& document)
{
    QStringList numbers;
    for (int row = 1; row < document.table().rowCount(); ++row)
        numbers << QString::fromStdString(document.table().number(row));
    return numbers;
}

inline QStringList Sequence(int first, int last)
{
    QStringList numbers;
    for (int n = first; n <= last; ++n)
        numbers << QString::number(n);
    return numbers;
}

// The document holds the strings given, as if just loaded.
inline void SetStrings(ghs::StringDocument& document, const QStringList& strings)
{
    ghs::StringTable table;
    for (const QString& text : strings)
        table.appendRow(text.toStdString());
    document.reset(std::move(table), document.fileName());
}

// Strings "s0", "s1", ... numbered from 0.
inline QStringList Strings(std::initializer_list<int> numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QStringLiteral("s%1").arg(n);
    return texts;
}

inline void FillStrings(ghs::StringDocument& document, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("s%1").arg(i);
    SetStrings(document, texts);
}

inline void SetCurrentRow(const ghs::TStringsForm& form, int row)
{
    Grid(form)->selectionModel()->setCurrentIndex(GridCell(form, row - 1),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

inline int StepCount(const ghs::StringDocument& document)
{
    return document.history().stepCount();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
