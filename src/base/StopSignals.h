#pragma once

namespace morvane {

// While one of these lives, SIGINT, SIGTERM and SIGHUP no longer end the program on the spot:
// the signal is only noted (the handler sets a flag, nothing else), so that a long job sees it
// at its next step, removes what it left half-done and ends with a failure. Further objects
// share the handlers; the last one gone puts the previous handlers back. A signal noted stays
// noted until the handlers are put up anew.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal noted, or 0. Safe from any thread, also after the handlers are gone.
    static int caught();
    // "SIGTERM" and the like, for messages.
    static const char* name(int signal);
};

} // namespace morvane
