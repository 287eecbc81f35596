/*
 * Test helpers that run a child process on a small private tmpfs and fill it, so that writes fail
 * for lack of space.
 */
#include "support/FullDisk.h"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace morvane::test {
namespace {

// Each map file gets its text in a single write; a short write or a failing close counts as
// failure.
bool writeMapping(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

} // namespace

bool privateTmpfs(const std::filesystem::path& folder) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    // Root only needs its own mount namespace. Others get a user namespace mapping their uid and
    // gid to 0, and setgroups must be denied before gid_map may be written.
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
    } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
               !writeMapping("/proc/self/setgroups", "deny") ||
               !writeMapping("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
               !writeMapping("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        return false;
    }
    // Making every mount private keeps the tmpfs from reaching the parent's namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
}

bool fillUp(const std::filesystem::path& folder, off_t roomLeft) {
    const int fd = ::open((folder / ".filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string block(4096, 'f');
    off_t size = 0;
    ssize_t written = 0;
    while ((written = ::write(fd, block.data(), block.size())) > 0) {
        size += written;
    }
    // The loop of 4 KB blocks ends at a failed write, and only ENOSPC counts as a full disk.
    const bool full = written < 0 && errno == ENOSPC;
    // Shrinking the filler by `roomLeft` frees that many bytes.
    return full && ::ftruncate(fd, size - roomLeft) == 0 && ::close(fd) == 0;
}

} // namespace morvane::test
