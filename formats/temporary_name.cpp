#include "formats/pending_temporaries.h"

#include "base/system_random.h"

#include <atomic>
#include <chrono>
#include <cstring>

namespace ghs {
namespace {

constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kNamePrefix[] = ".ghs-";

// Random bytes from the system; where it has none to give at once, a mix of
// the time, the process and a counter, which only has to differ from the
// names already in the directory.
void fillRandom(unsigned char* bytes, size_t count)
{
    if (SystemRandomBytes(bytes, count))
        return;
    static std::atomic<unsigned long long> counter{0};
    unsigned long long mix = static_cast<unsigned long long>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             (ProcessNumber() << 32) ^ (counter++ * 0x9E3779B97F4A7C15ull);
    for (size_t i = 0; i < count; ++i) {
        mix ^= mix >> 29;
        mix *= 0xBF58476D1CE4E5B9ull;
        bytes[i] = static_cast<unsigned char>(mix >> 56);
    }
}

}  // namespace

void TemporaryName::draw()
{
    constexpr size_t prefixLength = sizeof kNamePrefix - 1;
    constexpr size_t randomLength = kLength - prefixLength;
    unsigned char random[randomLength];
    fillRandom(random, randomLength);
    std::memcpy(text, kNamePrefix, prefixLength);
    for (size_t i = 0; i < randomLength; ++i)
        text[prefixLength + i] = kNameCharacters[random[i] % (sizeof kNameCharacters - 1)];
    text[kLength] = '\0';
}

}  // namespace ghs
