#pragma once
// The threads that read the hands of a big file side by side. The work is cut into pieces by the
// caller and put back together in file order, so that what comes out does not depend on how many
// threads there were.

#include <cstddef>
#include <functional>

namespace potflow {

class CHandWorkers {
public:
    // The threads for `items` pieces of work of which each thread should take at least `least`:
    // `asked` when given (not 0), else as many as the machine runs at once; never more than the
    // pieces allow, and at least 1.
    static unsigned Count(std::size_t items, std::size_t least, unsigned asked);

    // Runs work(0) ... work(threads - 1), on the calling thread too, and returns when all are done.
    // An exception out of one of them is thrown again here, after the others have ended.
    static void Run(unsigned threads, const std::function<void(unsigned worker)>& work);

    // Pieces [0, count) handed out to `threads` threads in blocks of `block`, as each is free:
    // work(begin, end) for each block.
    static void ForEach(unsigned threads, std::size_t count, std::size_t block,
                        const std::function<void(std::size_t begin, std::size_t end)>& work);
};

} // namespace potflow
