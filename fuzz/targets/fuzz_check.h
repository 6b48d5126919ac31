#pragma once

// What every fuzz target checks besides "no crash": a violated property
// aborts with a message, which libFuzzer records as a finding.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "property violated: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                    \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

namespace fuzz {

// The code pages the game strings file targets cover, picked by one byte.
inline constexpr int kCodePages[] = {-1, 852, 949, 850, 932, 65001};

inline int pickCodePage(std::string_view& data)
{
    if (data.empty())
        return 850;
    const int cp = kCodePages[static_cast<unsigned char>(data.front()) % std::size(kCodePages)];
    data.remove_prefix(1);
    return cp;
}

}  // namespace fuzz
