#include "formats/pending_temporaries.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace ghs {
namespace {

// Saves run one at a time on the window's worker and the settings on the
// interface thread; a few slots are plenty. A save that finds none taken
// free still works, only without the clean-up on a signal.
constexpr int kSlotCount = 8;

enum SlotState : int { kFree, kFilling, kRecorded };

struct Slot {
    std::atomic<int> state{kFree};
    int directoryFd = -1;
    char name[TemporaryName::kLength + 1] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the slots");

Slot slots[kSlotCount];

constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kNamePrefix[] = ".ghs-";

// Random bytes from the kernel; where it has none to give at once, a mix of
// the time, the process and a counter, which only has to differ from the
// names already in the directory.
void fillRandom(unsigned char* bytes, size_t count)
{
    if (getrandom(bytes, count, GRND_NONBLOCK) == static_cast<ssize_t>(count))
        return;
    static std::atomic<unsigned long long> counter{0};
    unsigned long long mix = static_cast<unsigned long long>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             (static_cast<unsigned long long>(getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ull);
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

void PendingTemporary::record(const TemporaryFolder& folder, const TemporaryName& name) noexcept
{
    forget();
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        slots[i].directoryFd = folder.descriptor;
        std::memcpy(slots[i].name, name.text, sizeof slots[i].name);
        slots[i].state.store(kRecorded);
        slot_ = i;
        return;
    }
}

void PendingTemporary::forget() noexcept
{
    if (slot_ < 0)
        return;
    slots[slot_].state.store(kFree);
    slot_ = -1;
}

void RemovePendingTemporaryFiles() noexcept
{
    for (Slot& slot : slots)
        if (slot.state.load() == kRecorded)
            unlinkat(slot.directoryFd, slot.name, 0);
}

}  // namespace ghs
