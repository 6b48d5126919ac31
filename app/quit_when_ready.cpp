#include "app/quit_when_ready.h"

#include "ui/document/string_document.h"
#include "ui/grid/translation_status.h"
#include "ui/main_window/strings_form.h"

#include <QCoreApplication>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace ghs {

namespace {

// The system's clock ticks since boot at the process's start: field 22 of
// /proc/self/stat, after the command name in parentheses.
double MillisecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number < 22; ++number)
        fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - static_cast<double>(startTicks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

void QuitWhenReadyIfAsked(TStringsForm& window)
{
    const int waitFor = qEnvironmentVariableIntValue("GHS_BENCH_QUIT_WHEN_READY");
    if (waitFor != 1 && waitFor != 2)
        return;
    const TranslationStatus* status = window.findChild<TranslationStatus*>();
    auto quitWhenReady = [&window, status, waitFor] {
        static bool done = false;
        if (done || status->isCounting() || (waitFor == 2 && status->isChecking()) ||
            !window.document().source().isOpen())
            return;
        done = true;
        window.repaint();
        std::printf("painted with %s %.0f ms after the process started\n", waitFor == 1 ? "progress" : "marks",
                    MillisecondsSinceProcessStart());
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    QObject::connect(status, &TranslationStatus::progressChanged, &window, quitWhenReady, Qt::QueuedConnection);
    QTimer::singleShot(0, &window, quitWhenReady);
}

}  // namespace ghs
