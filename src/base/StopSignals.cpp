#include "base/StopSignals.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>

namespace morvane {
namespace {

constexpr std::array<int, 3> stopSignals{SIGINT, SIGTERM, SIGHUP};

// Lock-free, so that the handler may set it.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::mutex installing;
int holders = 0;
std::array<struct sigaction, stopSignals.size()> previous{};

extern "C" void note(int signal) {
    noted.store(signal);
}

} // namespace

StopSignals::StopSignals() {
    const std::lock_guard lock(installing);
    if (holders++ > 0) {
        return;
    }
    noted.store(0); // a job of its own: an earlier signal was dealt with by the earlier job
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // writes under way go on rather than fail with EINTR
    for (std::size_t i = 0; i < stopSignals.size(); ++i) {
        sigaction(stopSignals[i], &action, &previous[i]);
    }
}

StopSignals::~StopSignals() {
    const std::lock_guard lock(installing);
    if (--holders > 0) {
        return;
    }
    for (std::size_t i = 0; i < stopSignals.size(); ++i) {
        sigaction(stopSignals[i], &previous[i], nullptr);
    }
}

int StopSignals::caught() {
    return noted.load();
}

const char* StopSignals::name(int signal) {
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace morvane
