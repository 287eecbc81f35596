#include "base/FileWriting.h"

#include "base/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace morvane::FileWriting {
namespace {

constexpr long procSuperMagic = 0x9fa0; // PROC_SUPER_MAGIC of <linux/magic.h>
constexpr int mostLinks = 40;           // as the kernel's own limit of links in a path

Result failure(int error) {
    return {false, error != 0 ? std::strerror(error) : "the contents could not be made"};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// A sink into `fd` that keeps the reason of its first failure in `error`.
Sink sinkInto(int fd, int& error) {
    return [fd, &error](std::string_view block) {
        if (error == 0 && !writeAll(fd, block)) {
            error = errno;
        }
        return error == 0;
    };
}

// The permissions of a new file: read and write for all, less the umask (mkstemp gives 0600).
// The umask can only be read by setting it; it is 077 for that moment, so that a file another
// thread creates meanwhile comes out private rather than open.
mode_t newFileMode() {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

bool onProcFilesystem(const std::filesystem::path& folder) {
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == procSuperMagic;
}

// Pipes, terminals and /dev/null take no fsync; that is no failure of the writing.
bool flushed(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

Result writeThrough(const std::filesystem::path& target, const Producer& produce) {
    struct stat info {};
    const bool regular = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // A file reached through a process's descriptor (a redirected standard output) is added to,
    // as writing into that descriptor would.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? O_APPEND : 0);
    FileDescriptor fd(::open(target.c_str(), flags));
    if (fd.get() < 0) {
        return failure(errno);
    }
    int error = 0;
    if (!produce(sinkInto(fd.get(), error))) {
        return failure(error);
    }
    if (!flushed(fd.get()) || ::close(fd.release()) != 0) {
        return failure(errno);
    }
    return {true, {}};
}

// Whether the file may grow from `oldSize` to `newSize` bytes: the space is reserved beyond its
// end without changing it, or (where the filesystem reserves nothing) measured.
bool roomFor(int fd, off_t oldSize, off_t newSize) {
    if (newSize <= oldSize) {
        return true;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(newSize) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0) {
        return true;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        return false;
    }
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) != 0) {
        return false;
    }
    if (static_cast<unsigned long long>(newSize - oldSize) >
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// The old bytes, to put back should the new ones fail half-way; empty for a file the user may
// write but not read.
std::string oldContents(int fd, off_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return {};
        }
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

// Read as well, if the user may, so that the old bytes can be put back.
int openForRewrite(const std::filesystem::path& target) {
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    return fd >= 0 || errno != EACCES ? fd : ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
}

Result rewriteInPlace(const std::filesystem::path& target, const Producer& produce) {
    std::string bytes;
    const bool made = produce([&bytes](std::string_view block) {
        bytes.append(block);
        return true;
    });
    if (!made) {
        return failure(0);
    }
    FileDescriptor fd(openForRewrite(target));
    if (fd.get() < 0) {
        return failure(errno);
    }
    struct stat info {};
    const auto newSize = static_cast<off_t>(bytes.size());
    if (::fstat(fd.get(), &info) != 0 || !roomFor(fd.get(), info.st_size, newSize)) {
        return failure(errno);
    }
    const std::string old = oldContents(fd.get(), info.st_size);
    if (!writeAllAt(fd.get(), bytes, 0) || ::ftruncate(fd.get(), newSize) != 0 ||
        ::fsync(fd.get()) != 0) {
        const int error = errno;
        if (old.size() == static_cast<std::size_t>(info.st_size) && writeAllAt(fd.get(), old, 0)) {
            [[maybe_unused]] const int restored = ::ftruncate(fd.get(), info.st_size);
        }
        return failure(error);
    }
    if (::close(fd.release()) != 0) {
        return failure(errno);
    }
    return {true, {}};
}

// A temporary name beside the target, hidden from folder listings.
std::string temporaryBeside(const std::filesystem::path& target) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // Built step by step: GCC 12 warns falsely (-Wrestrict) on the chained concatenation.
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    return (folder / name).string();
}

Result replace(const std::filesystem::path& target, const Producer& produce) {
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        return failure(EISDIR);
    }
    // Renaming over a file needs no right to write it: refuse a write-protected file as writing
    // into it would.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        return failure(errno);
    }
    std::string temporary = temporaryBeside(target);
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        const int error = errno;
        if (replacing && (error == EACCES || error == EPERM)) {
            return rewriteInPlace(target, produce);
        }
        return failure(error);
    }
    // A filesystem without permissions (FAT) refuses this; the file is whole all the same.
    [[maybe_unused]] const int moded =
        ::fchmod(fd.get(), replacing ? (old.st_mode & 07777) : newFileMode());
    int error = 0;
    const bool written = produce(sinkInto(fd.get(), error));
    if (!written || ::fsync(fd.get()) != 0 || ::close(fd.release()) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (written) {
            error = errno;
        }
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return {true, {}};
}

} // namespace

std::optional<Destination> destinationOf(const std::filesystem::path& path, std::string& error) {
    std::filesystem::path current = path;
    for (int links = 0; links <= mostLinks; ++links) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            struct stat target {};
            const bool special = ::stat(current.c_str(), &target) == 0 &&
                                 !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
            return Destination{current, special};
        }
        const std::filesystem::path folder =
            current.has_parent_path() ? current.parent_path() : std::filesystem::path(".");
        // The links of /proc/PID/fd lead to open files, not to names: "pipe:[1234]".
        if (onProcFilesystem(folder)) {
            return Destination{current, true};
        }
        std::error_code reading;
        const std::filesystem::path next = std::filesystem::read_symlink(current, reading);
        if (reading) {
            error = reading.message();
            return std::nullopt;
        }
        current = next.is_absolute() ? next : folder / next;
    }
    error = std::strerror(ELOOP);
    return std::nullopt;
}

Result write(const std::filesystem::path& path, const Producer& produce) {
    std::string error;
    const std::optional<Destination> destination = destinationOf(path, error);
    if (!destination) {
        return {false, error};
    }
    return destination->writtenThrough ? writeThrough(destination->path, produce)
                                       : replace(destination->path, produce);
}

Result write(const std::filesystem::path& path, std::string_view bytes) {
    return write(path, [bytes](const Sink& sink) { return sink(bytes); });
}

bool commitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                     std::string& error) {
    FileDescriptor fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0 || ::close(fd.release()) != 0 ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace morvane::FileWriting
