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
#include "ui/string_document.h"
#include "ui/string_grid.h"
#include "ui/string_table_model.h"
#include "ui/strings_form.h"
#include "ui/table_history.h"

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

void SelectSpreadRows(ghs::TStringsForm& form, int count)
{
    const int rows = form.document().model()->rowCount();
    QItemSelection selection;
    for (int i = 0; i < count; ++i) {
        const QModelIndex cell = form.document().model()->index(static_cast<int>(static_cast<long long>(i) * rows / count), 1);
        selection.select(cell, cell);
    }
    Grid(form)->selectionModel()->setCurrentIndex(form.document().model()->index(0, 1), QItemSelectionModel::NoUpdate);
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
    const uint64_t beforeOpen = Fingerprint(form.document().table());
    const QString fileBeforeOpen = form.document().fileName();
    bool loaded = false;
    const double openMs =
        TimeWithRepaint(form, [&] { form.RunGuarded([&] { loaded = form.LoadFile(QString::fromLocal8Bit(argv[2])); }); });
    if (!loaded) {
        std::fprintf(stderr, "ui_undo_bench: %s did not load\n", argv[2]);
        return 1;
    }
    const int strings = form.document().table().stringCount();
    const size_t tableBytes = form.document().table().byteSize();
    const uint64_t original = Fingerprint(form.document().table());

    const size_t historyBefore = form.document().history().byteSize();
    const size_t residentBefore = ResidentBytes();
    const double replaceMs = TimeWithRepaint(form, [&] { form.replaceInAllRows("SHADOW", "Gloom", false); });
    const size_t residentGrowth = ResidentBytes() - residentBefore;
    const size_t stepBytes = form.document().history().byteSize() - historyBefore;
    const uint64_t replaced = Fingerprint(form.document().table());
    int changed = 0;
    for (int row = 1; row < form.document().table().rowCount(); ++row)
        changed += form.document().table().text(row).find("Gloom") != std::string_view::npos ? 1 : 0;

    const double undoMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionUndo"); });
    const bool undone = Fingerprint(form.document().table()) == original;
    const double redoMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionRedo"); });
    const bool redone = Fingerprint(form.document().table()) == replaced;
    // Back past the Replace all to the table before the Open: a swap.
    Trigger(form, "ActionUndo");
    const double undoOpenMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionUndo"); });
    const bool tableBeforeOpen = Fingerprint(form.document().table()) == beforeOpen && form.document().fileName() == fileBeforeOpen;

    // Delete of 1,000 rows spread over the table, and its undo, which puts
    // them back in one pass.
    Trigger(form, "ActionRedo");
    const uint64_t beforeDelete = Fingerprint(form.document().table());
    SelectSpreadRows(form, 1000);
    const double deleteMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionDelete"); });
    const double undoDeleteMs = TimeWithRepaint(form, [&] { Trigger(form, "ActionUndo"); });
    const bool deleteUndone = Fingerprint(form.document().table()) == beforeDelete;

    std::printf("strings:                            %d\n", strings);
    std::printf("open until painted:                 %.1f ms\n", openMs);
    std::printf("table size:                         %.1f MB\n", Megabytes(tableBytes));
    std::printf("replace all, ignoring case:         %.1f ms, %d strings changed\n", replaceMs, changed);
    std::printf("  step kept by the history:         %.1f MB (%.2f x the table)\n", Megabytes(stepBytes),
                static_cast<double>(stepBytes) / static_cast<double>(tableBytes));
    std::printf("  resident memory growth:           %.1f MB (%.2f x the table)\n", Megabytes(residentGrowth),
                static_cast<double>(residentGrowth) / static_cast<double>(tableBytes));
    std::printf("undo of replace all:                %.1f ms (%s)\n", undoMs, undone ? "table as before" : "WRONG");
    std::printf("redo of replace all:                %.1f ms (%s)\n", redoMs, redone ? "table as after" : "WRONG");
    std::printf("undo of the open:                   %.1f ms (%s)\n", undoOpenMs,
                tableBeforeOpen ? "table and file name as before" : "WRONG");
    std::printf("delete of 1,000 scattered rows:     %.1f ms\n", deleteMs);
    std::printf("undo of that delete:                %.1f ms (%s)\n", undoDeleteMs,
                deleteUndone ? "table as before" : "WRONG");
    return undone && redone && tableBeforeOpen && deleteUndone ? 0 : 1;
}
