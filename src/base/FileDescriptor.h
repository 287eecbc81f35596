#pragma once

#include <unistd.h>
#include <utility>

namespace morvane {

// Owns a POSIX file descriptor and closes it when it goes, unless it was released: a close whose
// result matters (after writing) is done by the owner with release().
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace morvane
