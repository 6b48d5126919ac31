/*
 * Finds the wide original of each argument by converting the wide ones to the ANSI code page and
 * comparing them with argv.
 */
#include "base/program_arguments.h"

#include "base/wide_text_windows.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace ghs {
namespace {

std::string ansiFromWide(const wchar_t* wide)
{
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    // The length counts the closing NUL, which std::string keeps for itself.
    std::string ansi(static_cast<size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, const char* const* argv)
{
    int wideCount = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    std::vector<std::string> arguments;
    // Only moves forward, so repeated arguments match successive wide ones. With a, -x, b wide and
    // a, b in argv, -x is passed over.
    int w = 0;
    for (int i = 0; i < argc; ++i) {
        // The wide argument that the ANSI one was made from.
        while (wide && w < wideCount && ansiFromWide(wide[w]) != argv[i])
            ++w;
        // With no wide list, or none left in it, the argument stays as argv has it.
        if (wide && w < wideCount)
            arguments.push_back(Utf8FromWide(wide[w++]));
        else
            arguments.emplace_back(argv[i]);
    }
    if (wide)
        LocalFree(wide);
    return arguments;
}

void UseUtf8StandardStreams()
{
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

}  // namespace ghs
