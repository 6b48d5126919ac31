#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ghs {

// Runs work(begin, end) over every range of `chunk` numbers below `count`,
// the ranges taken in turn by a thread on each core (a core that other work
// holds takes fewer), and rethrows the first exception a thread met. Work
// that fits in one chunk runs on the calling thread alone.
template <typename Work>
void ForChunksOnEveryCore(size_t count, size_t chunk, Work work)
{
    std::atomic<size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&] {
        try {
            for (size_t first = next.fetch_add(chunk); first < count; first = next.fetch_add(chunk))
                work(first, std::min(first + chunk, count));
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    };
    const size_t chunks = (count + chunk - 1) / chunk;
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), chunks);
    {
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(run);
        run();
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace ghs
