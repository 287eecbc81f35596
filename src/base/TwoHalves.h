#pragma once

#include <cstddef>
#include <exception>
#include <thread>

namespace morvane {

// Work of a million rows repays a second thread; a few thousand do not.
inline constexpr std::size_t worthASecondThread = 65'536;

// Runs first() here and second() on a thread of its own at the same time (one after the other
// on a single processor). The two must not touch the same data. What second() throws (memory
// running out, say) is thrown here once both are done, as it would be without the thread.
template <typename First, typename Second>
void bothAtOnce(First&& first, Second&& second) {
    if (std::thread::hardware_concurrency() < 2) {
        first();
        second();
        return;
    }
    std::exception_ptr failure;
    {
        std::jthread other([&second, &failure] {
            try {
                second();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        first();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Runs work(begin, end) over 0 .. count in two halves at the same time when count is at least
// worthASecondThread; otherwise in one piece on the calling thread. The halves must not touch
// the same data.
template <typename Work>
void inTwoHalves(std::size_t count, Work&& work) {
    if (count < worthASecondThread) {
        work(std::size_t{0}, count);
        return;
    }
    const std::size_t middle = count / 2;
    bothAtOnce([&work, middle] { work(std::size_t{0}, middle); },
               [&work, middle, count] { work(middle, count); });
}

} // namespace morvane
