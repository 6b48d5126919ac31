// The editor translating beside a source, on large files:
//
//   ui_translate_bench translation SOURCE OUT    writes OUT, a translation of
//                                                the game strings file SOURCE
//   ui_translate_bench TRANSLATION SOURCE        opens both and times the work
//
// The translation keeps a third of the source's strings as they are (left
// to do), changes a third, empties a third, and puts a character code page
// 437 lacks ("Ø") into one string in a hundred. The timing run opens
// TRANSLATION, then SOURCE beside it, in the real main window (offscreen or
// on any display) and prints, in milliseconds, each until the grid is
// painted and until the checks it starts on the worker thread are done and
// painted too: both opened; a change of code page to
// 437, which checks every string again (progress and marks); an edit, an
// insertion and a deletion, which check only what they change; "Show only
// untranslated" on and off; Next untranslated and Next problem; a scroll to
// the end; a deletion of 1,000 scattered strings; and the peak resident
// memory. The targets are in bench/ui_translate_bench.sh.

#include "formats/dat_file.h"
#include "formats/read_report.h"
#include "table/string_table.h"
#include "ui/app/program_environment.h"
#include "ui/document/string_document.h"
#include "ui/document/string_table_model.h"
#include "ui/grid/panel_status_bar.h"
#include "ui/grid/string_grid.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kCodePage = 850;
constexpr int kCheckedCodePage = 437;

int WriteTranslation(const char* sourcePath, const char* outPath)
{
    ghs::StringTable source;
    ghs::ReadReport report;
    if (!ghs::LoadDatFile(source, sourcePath, kCodePage, report)) {
        std::fprintf(stderr, "ui_translate_bench: %s holds no strings\n", sourcePath);
        return 1;
    }
    ghs::StringTable translation;
    translation.reserve(source.stringCount(), 0);
    for (int row = 1; row < source.rowCount(); ++row) {
        std::string text(source.text(row));
        if (row % 3 == 1)
            text = "\xC2\xAB" + text + "\xC2\xBB";  // «...»: changed
        else if (row % 3 == 2)
            text.clear();
        if (row % 100 == 0)
            text += "\xC3\x98";  // Ø
        translation.appendRow(text);
    }
    ghs::SaveDatFile(translation, outPath, kCodePage);
    return 0;
}

ghs::StringGridView* Grid(const ghs::TStringsForm& form)
{
    return form.findChild<ghs::StringGridView*>(QStringLiteral("StringGrid"));
}

void PaintNow(ghs::TStringsForm& form)
{
    QApplication::processEvents();
    Grid(form)->viewport()->repaint();
}

QString Progress(const ghs::TStringsForm& form)
{
    return form.findChild<ghs::PanelStatusBar*>(QStringLiteral("StatusBar1"))
        ->panelText(ghs::TStringsForm::kProgressPanel);
}

// The work until the grid is painted (what the window thread takes before
// it takes keys again), and until the checks it started on the worker
// thread are done and their marks and progress painted.
struct Times {
    double painted = 0;
    double checked = 0;
};

Times Time(ghs::TStringsForm& form, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    form.RunGuarded(work);
    PaintNow(form);
    Times times;
    times.painted = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const auto* status = form.findChild<ghs::TranslationStatus*>();
    while (status->isChecking())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PaintNow(form);
    times.checked = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    return times;
}

void PrintTimes(const char* caption, const Times& times, const QString& after = {})
{
    std::printf("%-36s%.1f ms painted, %.1f ms checked%s\n", caption, times.painted, times.checked,
                qPrintable(after.isEmpty() ? after : QStringLiteral(" (") + after + QLatin1Char(')')));
}

// Every thousandth string of the table, a thousand of them.
std::vector<int> ScatteredRows(const ghs::StringDocument& document)
{
    std::vector<int> rows;
    const int step = std::max(1, document.table().stringCount() / 1000);
    for (int row = 1; rows.size() < 1000 && row < document.table().rowCount(); row += step)
        rows.push_back(row);
    return rows;
}

void Trigger(ghs::TStringsForm& form, const char* action)
{
    form.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

int Run(const QString& translationPath, const QString& sourcePath)
{
    // Settings of its own: what an earlier run remembered (the source to
    // offer again at start-up) stays out of it.
    const QTemporaryDir settingsFolder;
    const ghs::ProgramEnvironmentOverride program(
        ghs::ProgramEnvironment{settingsFolder.path(), QStringLiteral("ghstrings"), {QStringLiteral("ghstrings")}});
    ghs::StringDocument document;
    ghs::TStringsForm form(document);
    form.show();
    PaintNow(form);

    bool opened = false;
    // As start-up does with a source on the command line: the source is
    // read beside the translation.
    const Times openMs = Time(form, [&] {
        form.document().prefetchSource(sourcePath);
        opened = form.LoadFile(translationPath);
    });
    const Times sourceMs = Time(form, [&] { opened = opened && form.OpenSource(sourcePath); });
    if (!opened) {
        std::fprintf(stderr, "ui_translate_bench: the files did not open\n");
        return 1;
    }
    const QString progress = Progress(form);
    const Times codePageMs = Time(form, [&] { document.setCodePage(kCheckedCodePage); });
    const int middle = document.table().stringCount() / 2;
    form.JumpTo(middle);
    PaintNow(form);
    const Times editMs = Time(form, [&] { document.editString(middle + 1, "\xC5\x91 edited"); });
    // Through the document: the window's Insert and Delete first ask
    // whether the later strings may change their numbers against the source.
    const Times insertMs = Time(form, [&] { document.insertStrings(form.currentRow()); });
    const Times deleteMs = Time(form, [&] { document.deleteStrings({form.currentRow()}); });
    const Times filterOnMs = Time(form, [&] { Trigger(form, "ActionShowUntranslated"); });
    const int shownRows = Grid(form)->model()->rowCount();
    const Times filterOffMs = Time(form, [&] { Trigger(form, "ActionShowUntranslated"); });
    form.JumpTo(0);
    const Times nextMs = Time(form, [&] { Trigger(form, "ActionNextUntranslated"); });
    const Times problemMs = Time(form, [&] { Trigger(form, "ActionNextProblem"); });

    // Last: every later string then pairs with another source string.
    const Times scrollMs = Time(form, [&] { Grid(form)->scrollToBottom(); });
    const Times deleteManyMs = Time(form, [&] { document.deleteStrings(ScatteredRows(document)); });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("strings, source strings:            %d, %d\n", document.table().stringCount(),
                document.source().strings().stringCount());
    PrintTimes("open the translation:", openMs);
    PrintTimes("open the source:", sourceMs);
    PrintTimes("both:", {openMs.painted + sourceMs.painted, openMs.checked + sourceMs.checked});
    std::printf("progress after opening:             %s\n", qPrintable(progress));
    PrintTimes("code page 437, every row checked:", codePageMs, Progress(form));
    PrintTimes("edit one string:", editMs);
    PrintTimes("insert one string:", insertMs);
    PrintTimes("delete one string:", deleteMs);
    PrintTimes("scroll to the end:", scrollMs);
    PrintTimes("delete 1,000 scattered strings:", deleteManyMs);
    PrintTimes("show only untranslated:", filterOnMs, QString::number(shownRows) + QStringLiteral(" rows shown"));
    PrintTimes("show every row again:", filterOffMs);
    PrintTimes("next untranslated:", nextMs);
    PrintTimes("next problem:", problemMs);
    std::printf("peak resident memory:               %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "translation")
        return WriteTranslation(argv[2], argv[3]);
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui_translate_bench translation SOURCE OUT\n"
                             "       ui_translate_bench TRANSLATION SOURCE\n");
        return 2;
    }
    return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
}
