#include "formats/pending_temporaries.h"

#include "base/wide_text_windows.h"

#include <windows.h>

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

}  // namespace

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
