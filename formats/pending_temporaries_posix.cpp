#include "formats/pending_temporaries.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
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

}  // namespace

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
