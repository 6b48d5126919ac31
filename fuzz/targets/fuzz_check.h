#pragma once

// What every fuzz target checks besides "no crash": a violated property
// aborts with a message, which libFuzzer records as a finding.

#include "encoding/codepage.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "property violated: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                    \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

namespace fuzz {

// A code page the build converts, picked by the input's first two bytes
// among all of them (the game's glyph sets, UTF-8 and every Windows code
// page), which are then taken off the input.
inline int pickCodePage(std::string_view& data)
{
    static const std::vector<int> codePages = ghs::SupportedCodePages();
    if (data.size() < 2)
        return ghs::kDefaultCodePage;
    const auto pick = static_cast<size_t>(static_cast<unsigned char>(data[0]) << 8 | static_cast<unsigned char>(data[1]));
    data.remove_prefix(2);
    return codePages[pick % codePages.size()];
}

}  // namespace fuzz
