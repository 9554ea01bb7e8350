/*
 * Spreads work over threads and joins them before returning. Count settles how many are worth
 * starting, Run starts them with the calling thread as worker 0, and ForEach lets the workers of
 * one Run draw blocks from a shared counter.
 */
#include "hands/HandWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace potflow {

unsigned CHandWorkers::Count(std::size_t items, std::size_t least, unsigned asked)
{
    unsigned threads = asked ? asked : std::max(1u, std::thread::hardware_concurrency());
    // Rounds down: 5 items at 2 each allow 2 threads, and 1 item still gives 1.
    const std::size_t byWork = std::max<std::size_t>(1, items / std::max<std::size_t>(1, least));
    return static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(threads, byWork)));
}

void CHandWorkers::Run(unsigned threads, const std::function<void(unsigned worker)>& work)
{
    if (threads <= 1) {
        work(0);
        return;
    }
    std::exception_ptr failure;
    std::mutex guard;
    auto guarded = [&](unsigned worker) {
        try {
            work(worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(guard);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    try {
        // A failed start must not escape: destroying a pool with unjoined threads would end the
        // program.
        for (unsigned k = 1; k < threads; ++k) pool.emplace_back(guarded, k);
    } catch (...) {
        // No thread to be had: what could not start is done here.
        for (unsigned k = static_cast<unsigned>(pool.size()) + 1; k < threads; ++k) guarded(k);
    }
    guarded(0);
    // Joined before rethrowing, because the threads use this function's locals.
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

void CHandWorkers::ForEach(unsigned threads, std::size_t count, std::size_t block,
                           const std::function<void(std::size_t begin, std::size_t end)>& work)
{
    block = std::max<std::size_t>(1, block);
    std::atomic<std::size_t> next{0};
    Run(threads, [&](unsigned) {
        for (;;) {
            // With count 10 and block 4 the workers draw 0, 4 and 8; the last block is cut to [8,
            // 10), and a draw of 12 ends its worker.
            const std::size_t begin = next.fetch_add(block);
            if (begin >= count) return;
            work(begin, std::min(count, begin + block));
        }
    });
}

} // namespace potflow
