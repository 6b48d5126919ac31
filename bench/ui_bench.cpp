// The editor window with a large game strings file:
//
//   ui_bench FILE
//
// opens FILE in the real main window (offscreen or on any display), then
// prints, in milliseconds: Open until the grid is painted, the longest time
// the window went without handling events during that load, scrolling to the
// end, and Delete of 1,000 selected rows (scattered, then one block), each
// with the repaint that follows; finally the peak resident memory. The
// targets are in bench/ui_bench.sh.

#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/string_grid.h"
#include "ui/main_window/strings_form.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelection>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

ghs::StringGridView* Grid(const ghs::TStringsForm& form)
{
    return form.findChild<ghs::StringGridView*>(QStringLiteral("StringGrid"));
}

void PaintNow(ghs::TStringsForm& form)
{
    Grid(form)->viewport()->repaint();
}

// The grid's index of the text cell of model row `row`.
QModelIndex TextCell(const ghs::TStringsForm& form, int row)
{
    return Grid(form)->viewIndex(form.document().model()->index(row, ghs::StringTableModel::kTextColumn));
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Selects `count` rows spread evenly over the table (or one block from
// `first` when `spread` is false) as separate selection ranges.
void SelectRows(ghs::TStringsForm& form, int count, bool spread, int first)
{
    const int rows = form.document().model()->rowCount();
    const int step = spread ? std::max(1, rows / count) : 1;
    QItemSelection selection;
    for (int i = 0; i < count; ++i) {
        const int row = first + i * step;
        if (row >= rows)
            break;
        const QModelIndex cell = TextCell(form, row);
        selection.select(cell, cell);
    }
    const QModelIndex current = TextCell(form, first);
    Grid(form)->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    Grid(form)->selectionModel()->select(selection,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

double TimeDelete(ghs::TStringsForm& form)
{
    QElapsedTimer timer;
    timer.start();
    form.findChild<QAction*>(QStringLiteral("ActionDelete"))->trigger();
    PaintNow(form);
    return Milliseconds(timer);
}

// Opens `path` in the window and returns the time until the grid is painted
// and the longest time the window went without handling events meanwhile,
// as a timer that should tick every 10 ms shows; false when nothing loaded.
bool TimeOpen(ghs::TStringsForm& form, const QString& path, double& openMs, qint64& longestGap)
{
    QElapsedTimer sinceTick;
    longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });

    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    ticker.start(10);
    bool loaded = false;
    form.RunGuarded([&] { loaded = form.LoadFile(path); });
    PaintNow(form);
    openMs = Milliseconds(timer);
    longestGap = std::max(longestGap, sinceTick.elapsed());
    return loaded;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_bench FILE\n");
        return 2;
    }

    ghs::StringDocument document;
    ghs::TStringsForm form(document);
    form.show();
    QApplication::processEvents();
    PaintNow(form);

    double openMs = 0;
    qint64 longestGap = 0;
    if (!TimeOpen(form, QString::fromLocal8Bit(argv[1]), openMs, longestGap)) {
        std::fprintf(stderr, "ui_bench: %s did not load\n", argv[1]);
        return 1;
    }
    const int strings = document.model()->rowCount();

    QElapsedTimer timer;
    timer.start();
    Grid(form)->scrollToBottom();
    PaintNow(form);
    const double scrollMs = Milliseconds(timer);

    SelectRows(form, 1000, true, 0);
    const double scatteredDeleteMs = TimeDelete(form);
    SelectRows(form, 1000, false, strings / 2);
    const double blockDeleteMs = TimeDelete(form);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("strings loaded:                     %d\n", strings);
    std::printf("open until painted:                 %.1f ms\n", openMs);
    std::printf("longest pause in event handling:    %lld ms\n", static_cast<long long>(longestGap));
    std::printf("scroll to the end and paint:        %.1f ms\n", scrollMs);
    std::printf("delete 1,000 scattered rows:        %.1f ms\n", scatteredDeleteMs);
    std::printf("delete 1,000 rows in one block:     %.1f ms\n", blockDeleteMs);
    std::printf("strings left:                       %d\n", document.model()->rowCount());
    std::printf("peak resident memory:               %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
