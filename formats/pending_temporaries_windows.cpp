#include "formats/pending_temporaries.h"

#include "base/wide_text_windows.h"

#include <windows.h>

#include <bcrypt.h>

#include <atomic>
#include <cstring>
#include <cwchar>

namespace ghs {
namespace {

// As on POSIX: a few slots, each the whole path of one temporary file, for
// the console's Ctrl+C or close handler, which Windows runs on a thread of
// its own while saves go on.
constexpr int kSlotCount = 8;
constexpr size_t kPathCapacity = 4096;

enum SlotState : int { kFree, kFilling, kRecorded };

struct Slot {
    std::atomic<int> state{kFree};
    wchar_t path[kPathCapacity] = {};
};

Slot slots[kSlotCount];

constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kNamePrefix[] = ".ghs-";

void fillRandom(unsigned char* bytes, size_t count)
{
    if (BCryptGenRandom(nullptr, bytes, static_cast<ULONG>(count), BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0)
        return;
    static std::atomic<unsigned long long> counter{0};
    unsigned long long mix = GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                             (counter++ * 0x9E3779B97F4A7C15ull);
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
    std::wstring path;
    try {
        path = WideFromUtf8(folder.path) + L"\\" + WideFromUtf8(name.text);
    } catch (...) {
        return;
    }
    if (path.size() >= kPathCapacity)
        return;
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::wmemcpy(slots[i].path, path.c_str(), path.size() + 1);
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
            DeleteFileW(slot.path);
}

}  // namespace ghs
