#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Every file the program writes goes through here, so that it is written whole or not at all and
// never in place of something that is not a file.
namespace morvane::FileWriting {

struct Result {
    bool ok = false;
    std::string error; // the system's reason ("No space left on device") when !ok

    explicit operator bool() const { return ok; }
};

// Takes the next block of the file; false once writing has failed, after which the producer
// stops and returns false.
using Sink = std::function<bool(std::string_view)>;
// Hands the file's bytes to the sink block by block; false when it stopped early.
using Producer = std::function<bool(const Sink&)>;

// Where the bytes written to a path end up.
struct Destination {
    std::filesystem::path path; // symbolic links followed
    // A device, FIFO or socket, or a file open in a process (/dev/stdout is a link into
    // /proc): written into as it is, never replaced by a new file.
    bool writtenThrough = false;
};

// The destination of `path`; none, with the reason in `error`, for links that go round in
// circles or cannot be read.
std::optional<Destination> destinationOf(const std::filesystem::path& path, std::string& error);

// Writes the file. A regular file (or a new one) is written to a temporary file beside it, which
// is flushed to disk and renamed over it only when every write, the flush and the close
// succeeded; on any failure the old file keeps its bytes and the temporary file is removed. A
// replaced file keeps its permissions, a new one gets what the umask allows; a write-protected
// file is refused. When the folder takes no new file (a writable file in a folder the user may
// not write), the file is overwritten where it is, but only after its whole new content was
// made in memory and the disk space for it was reserved: it is never cut short. Symbolic links
// are followed and stay links; anything else than a regular file is written through.
Result write(const std::filesystem::path& path, const Producer& produce);
Result write(const std::filesystem::path& path, std::string_view bytes);

// For writers that make their file themselves under a temporary name: flushes `temporary` to
// disk and renames it over `target`. False with the reason in `error`; the temporary file stays.
bool commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                     std::string& error);

} // namespace morvane::FileWriting
