#pragma once

#include <cstddef>
#include <string>

namespace ghs {

// The name of a temporary file beside a save's target: ".ghs-" and six
// letters or digits. It has a fixed, short length, so that a target whose
// name is as long as the file system allows can still be saved.
struct TemporaryName {
    static constexpr size_t kLength = 11;
    char text[kLength + 1] = {};

    // Draws a fresh random name.
    void draw();
};

// The folder a temporary file is made in: on POSIX a descriptor of the
// folder, which keeps naming it however its path changes; on Windows, which
// removes files by name, its path (UTF-8).
struct TemporaryFolder {
    int descriptor = -1;
    std::string path = {};
};

// A named temporary file of a save in progress, recorded for the moment it
// exists so that a signal that ends the process can remove it. Recording
// and removing are lock-free, so a signal handler may remove while any
// thread records.
class PendingTemporary {
public:
    PendingTemporary() = default;
    ~PendingTemporary() { forget(); }
    PendingTemporary(const PendingTemporary&) = delete;
    PendingTemporary& operator=(const PendingTemporary&) = delete;

    // Records `name` in `folder`; call it before the file is created, so
    // that no moment passes with the file unrecorded. A folder's descriptor
    // must stay open until forget().
    void record(const TemporaryFolder& folder, const TemporaryName& name) noexcept;
    // The file was renamed or removed.
    void forget() noexcept;

private:
    int slot_ = -1;
};

// Removes the temporary files of every save in progress. Async-signal-safe
// on POSIX: meant for the handler of a signal (on Windows, of a console
// event) that ends the process.
void RemovePendingTemporaryFiles() noexcept;

}  // namespace ghs
