/*
 * Tests the window's state once when the event loop starts and again after progress signals; the
 * first test that passes paints, prints the elapsed time and quits.
 */
#include "app/quit_when_ready.h"

#include "app/process_start.h"
#include "ui/document/string_document.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace ghs {

void QuitWhenReadyIfAsked(TStringsForm& window)
{
    const int waitFor = qEnvironmentVariableIntValue("GHS_BENCH_QUIT_WHEN_READY");
    // An unset or non-numeric variable reads as 0, so an ordinary run ends here.
    if (waitFor != 1 && waitFor != 2)
        return;
    const TranslationStatus* status = window.findChild<TranslationStatus*>();
    auto quitWhenReady = [&window, status, waitFor] {
        static bool done = false;
        if (done || status->isCounting() || (waitFor == 2 && status->isChecking()) ||
            !window.document().source().isOpen())
            return;
        done = true;
        // repaint() paints before it returns, where update() would only queue it, so the time
        // printed includes the painting.
        window.repaint();
        std::printf("painted with %s %.0f ms after the process started\n", waitFor == 1 ? "progress" : "marks",
                    MillisecondsSinceProcessStart());
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    QObject::connect(status, &TranslationStatus::progressChanged, &window, quitWhenReady, Qt::QueuedConnection);
    // Covers a window that is ready before any signal arrives.
    QTimer::singleShot(0, &window, quitWhenReady);
}

}  // namespace ghs
