// Undo of Replace all in the editor window on a large game strings file:
//
//   ui_undo_bench SOURCE PREPARED
//
// reads SOURCE (a game strings file, code page 850, as dat_bench generates
// it), appends the word "shadow" in some mix of letter case to every third
// string and writes the result to PREPARED, which it then opens in the real
// main window. There it replaces "SHADOW" by "Gloom" ignoring case in every
// string, undoes that and redoes it, and prints, in milliseconds and
// megabytes: each command with the repaint that follows, the table's own
// size, the bytes the Replace all step keeps, and the growth of the resident
// memory over the Replace all; then the undo of the Open, and a Delete of
// 1,000 scattered rows with its undo. The targets are in
// bench/ui_undo_bench.sh.

#include "formats/dat_file.h"
#include "table/string_table.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/document/table_history.h"
#include "ui/grid/string_grid.h"
#include "ui/main_window/strings_form.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelection>
#include <QUndoStack>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr int kCodePage = 850;
const char* const kShadow[] = {" The shadow moves.", " A Shadow falls.", " SHADOW", " sHaDoW!"};

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Megabytes(size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The resident memory now, as the system counts it.
size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void Prepare(const std::string& source, const std::string& prepared)
{
    ghs::StringTable table;
    ghs::ReadReport report;
    ghs::LoadDatFile(table, source, kCodePage, report);
    for (int row = 1; row < table.rowCount(); row += 3)
        table.setText(row, std::string(table.text(row)) + kShadow[(row / 3) % 4]);
    ghs::SaveDatFile(table, prepared, kCodePage);
}

// A fingerprint of every cell, to tell that undo gave the table back.
uint64_t Fingerprint(const ghs::StringTable& table)
{
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::string_view bytes) {
        for (char c : bytes)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ 0xFF) * 1099511628211ull;
    };
    for (int row = 1; row < table.rowCount(); ++row) {
        mix(table.text(row));
        mix(table.number(row));
    }
    return hash;
}

ghs::StringGridView* Grid(const ghs::TStringsForm& form)
{
    return form.findChild<ghs::StringGridView*>(QStringLiteral("StringGrid"));
}

void Trigger(const ghs::TStringsForm& form, const char* action)
{
    form.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// The grid's index of the text cell of model row `row`.
QModelIndex TextCell(const ghs::TStringsForm& form, int row)
{
    return Grid(form)->viewIndex(form.document().model()->index(row, ghs::StringTableModel::kTextColumn));
}

void SelectSpreadRows(ghs::TStringsForm& form, int count)
{
    const int rows = form.document().model()->rowCount();
    QItemSelection selection;
    for (int i = 0; i < count; ++i) {
        const int row = static_cast<int>(static_cast<long long>(i) * rows / count);
        const QModelIndex cell = TextCell(form, row);
        selection.select(cell, cell);
    }
    Grid(form)->selectionModel()->setCurrentIndex(TextCell(form, 0), QItemSelectionModel::NoUpdate);
    Grid(form)->selectionModel()->select(selection,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

template <typename Command>
double TimeWithRepaint(ghs::TStringsForm& form, Command command)
{
    QElapsedTimer timer;
    timer.start();
    command();
    Grid(form)->viewport()->repaint();
    return Milliseconds(timer);
}

// Replace all of "SHADOW" by "Gloom" ignoring case, its undo and its redo.
struct ReplaceAllFigures {
    double replaceMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    size_t stepBytes = 0;
    size_t residentGrowth = 0;
    int changed = 0;
    bool undone = false;
    bool redone = false;
};

ReplaceAllFigures MeasureReplaceAll(ghs::TStringsForm& form)
{
    const ghs::StringDocument& document = form.document();
    ReplaceAllFigures figures;
    const uint64_t original = Fingerprint(document.table());
    const size_t historyBefore = document.history().byteSize();
    const size_t residentBefore = ResidentBytes();
    figures.replaceMs = TimeWithRepaint(form, [&] { form.replaceInAllRows("SHADOW", "Gloom", false); });
    figures.residentGrowth = ResidentBytes() - residentBefore;
    figures.stepBytes = document.history().byteSize() - historyBefore;
    const uint64_t replaced = Fingerprint(document.table());
    for (int row = 1; row < document.table().rowCount(); ++row)
        figures.changed += document.table().text(row).find("Gloom") != std::string_view::npos ? 1 : 0;

    figures.undoMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionUndo"); });
    figures.undone = Fingerprint(document.table()) == original;
    figures.redoMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionRedo"); });
    figures.redone = Fingerprint(document.table()) == replaced;
    return figures;
}

// Delete of 1,000 rows spread over the table, and its undo, which puts them
// back in one pass.
struct DeleteFigures {
    double deleteMs = 0;
    double undoMs = 0;
    bool undone = false;
};

DeleteFigures MeasureDelete(ghs::TStringsForm& form)
{
    DeleteFigures figures;
    const uint64_t beforeDelete = Fingerprint(form.document().table());
    SelectSpreadRows(form, 1000);
    figures.deleteMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionDelete"); });
    figures.undoMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionUndo"); });
    figures.undone = Fingerprint(form.document().table()) == beforeDelete;
    return figures;
}

const char* Verdict(bool right, const char* what)
{
    return right ? what : "WRONG";
}

}  // namespace

int main(int argc, char** argv)
{
    // The window sees no arguments, so start-up opens no file of its own.
    int windowArgc = 1;
    QApplication application(windowArgc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui_undo_bench SOURCE PREPARED\n");
        return 2;
    }
    Prepare(argv[1], argv[2]);

    ghs::StringDocument document;
    ghs::TStringsForm form(document);
    form.show();
    QApplication::processEvents();
    const uint64_t beforeOpen = Fingerprint(document.table());
    const QString fileBeforeOpen = document.fileName();
    bool loaded = false;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const double openMs = TimeWithRepaint(form, [&] { form.RunGuarded([&] { loaded = form.LoadFile(path); }); });
    if (!loaded) {
        std::fprintf(stderr, "ui_undo_bench: %s did not load\n", argv[2]);
        return 1;
    }
    const size_t tableBytes = document.table().byteSize();
    const auto share = [tableBytes](size_t bytes) { return static_cast<double>(bytes) / static_cast<double>(tableBytes); };
    std::printf("strings:                            %d\n", document.table().stringCount());
    std::printf("open until painted:                 %.1f ms\n", openMs);
    std::printf("table size:                         %.1f MB\n", Megabytes(tableBytes));

    const ReplaceAllFigures replace = MeasureReplaceAll(form);
    std::printf("replace all, ignoring case:         %.1f ms, %d strings changed\n", replace.replaceMs, replace.changed);
    std::printf("  step kept by the history:         %.1f MB (%.2f x the table)\n", Megabytes(replace.stepBytes),
                share(replace.stepBytes));
    std::printf("  resident memory growth:           %.1f MB (%.2f x the table)\n", Megabytes(replace.residentGrowth),
                share(replace.residentGrowth));
    std::printf("undo of replace all:                %.1f ms (%s)\n", replace.undoMs,
                Verdict(replace.undone, "table as before"));
    std::printf("redo of replace all:                %.1f ms (%s)\n", replace.redoMs,
                Verdict(replace.redone, "table as after"));

    // Back past the Replace all to the table before the Open: a swap.
    Trigger(form, "ActionUndo");
    const double undoOpenMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionUndo"); });
    const bool openUndone = Fingerprint(document.table()) == beforeOpen && document.fileName() == fileBeforeOpen;
    std::printf("undo of the open:                   %.1f ms (%s)\n", undoOpenMs,
                Verdict(openUndone, "table and file name as before"));

    Trigger(form, "ActionRedo");
    const DeleteFigures deletion = MeasureDelete(form);
    std::printf("delete of 1,000 scattered rows:     %.1f ms\n", deletion.deleteMs);
    std::printf("undo of that delete:                %.1f ms (%s)\n", deletion.undoMs,
                Verdict(deletion.undone, "table as before"));
    return replace.undone && replace.redone && openUndone && deletion.undone ? 0 : 1;
}
