#include "base/FileWriting.h"

#include "support/FullDisk.h"
#include "support/TestPaths.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr int skipped = 77;
const std::string contents = "Nr\tA\tB\tC\tD\n1\t1\t2\t3\t4\t5\n";

// What stands at a path itself, links not followed.
mode_t kindAt(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

enum class FileSize { Limited, Free };

// The check, in a child process, as an ordinary user when this runs as root, and with files
// that may not grow beyond 4 KB (a full disk, also for root) unless they are free to.
bool inChild(const std::function<bool()>& check, FileSize size = FileSize::Limited) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        const bool ordinary = ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
        const bool limited = size == FileSize::Free || ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        ::_exit(ordinary && limited && check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Devices, FIFOs and links to them are written into and stay what they are; a link to a file
// stays a link and the file gets the bytes.
TEST(FileWriting, WritesThroughWhatIsNotARegularFile) {
    const test::TemporaryFolder folder;
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", folder / "null-link");
    test::writeBytes(folder / "real.txt", "old");
    fs::create_symlink("real.txt", folder / "link.txt");
    fs::create_symlink("link.txt", folder / "link-to-link.txt");

    std::string fromFifo;
    std::thread reader([&] { fromFifo = test::readBytes(fifo); });
    struct Case {
        fs::path path;
        mode_t kind; // what stands there before and after
    };
    const Case cases[] = {{"/dev/null", S_IFCHR},
                          {fifo, S_IFIFO},
                          {folder / "null-link", S_IFLNK},
                          {folder / "link-to-link.txt", S_IFLNK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        ASSERT_EQ(kindAt(c.path), c.kind);
        const FileWriting::Result written = FileWriting::write(c.path, contents);
        EXPECT_TRUE(written) << written.error;
        EXPECT_EQ(kindAt(c.path), c.kind);
    }
    reader.join();
    EXPECT_EQ(fromFifo, contents);
    EXPECT_EQ(kindAt(folder / "link.txt"), S_IFLNK);
    EXPECT_EQ(test::readBytes(folder / "real.txt"), contents);
    EXPECT_EQ(kindAt("/dev/null"), S_IFCHR);
}

// Standard output is a link into /proc that leads to a pipe, not to a name.
TEST(FileWriting, WritesIntoAnOpenPipeThroughItsDescriptorsLink) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const fs::path link = "/proc/self/fd/" + std::to_string(ends[1]);
    std::string error;
    const std::optional<FileWriting::Destination> destination =
        FileWriting::destinationOf(link, error);
    ASSERT_TRUE(destination) << error;
    EXPECT_TRUE(destination->writtenThrough);
    const FileWriting::Result written = FileWriting::write(link, contents);
    ::close(ends[1]);
    std::string piped(contents.size() + 1, '\0');
    piped.resize(static_cast<std::size_t>(
        std::max<ssize_t>(0, ::read(ends[0], piped.data(), piped.size()))));
    ::close(ends[0]);
    EXPECT_TRUE(written) << written.error;
    EXPECT_EQ(piped, contents);
}

TEST(FileWriting, ADeviceThatIsFullIsReportedAndStaysADevice) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const FileWriting::Result written = FileWriting::write("/dev/full", contents);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, "No space left on device");
    EXPECT_EQ(kindAt("/dev/full"), S_IFCHR);
}

// A producer that fails half-way (the disk is full) leaves the old file and no temporary one.
TEST(FileWriting, AWriteThatFailsHalfWayKeepsTheOldFile) {
    const test::TemporaryFolder folder;
    fs::permissions(folder.path(), fs::perms::all);
    const fs::path target = folder / "old.txt";
    test::writeBytes(target, "old");
    fs::permissions(target, fs::perms::all);
    const bool failed = inChild([&] {
        const FileWriting::Result written =
            FileWriting::write(target, [](const FileWriting::Sink& sink) {
                const std::string block(1000, 'x');
                for (int i = 0; i < 100; ++i) {
                    if (!sink(block)) {
                        return false;
                    }
                }
                return true;
            });
        return !written && written.error == "File too large";
    });
    EXPECT_TRUE(failed);
    EXPECT_EQ(test::readBytes(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// In a folder that takes no new file the file is rewritten where it is: only once the new bytes
// have room, so that it is never cut short.
TEST(FileWriting, AFileRewrittenInPlaceIsNeverCutShort) {
    const test::TemporaryFolder folder;
    const fs::path target = folder / "offen.txt";
    test::writeBytes(target, "the old contents\n");
    fs::permissions(target, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                ~fs::perms::others_exec);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        std::size_t size;
        bool written;
    };
    for (const Case c : {Case{100000, false}, Case{3000, true}}) {
        SCOPED_TRACE(c.size);
        const std::string bytes(c.size, 'n');
        const bool asExpected = inChild([&] {
            const FileWriting::Result written = FileWriting::write(target, bytes);
            return written.ok == c.written && (c.written || written.error == "File too large");
        });
        EXPECT_TRUE(asExpected);
        EXPECT_EQ(test::readBytes(target), c.written ? bytes : "the old contents\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                  1);
    }
    fs::permissions(folder.path(), fs::perms::all);
}

// The same on a real disk that is full: a tmpfs of its own, where a second user may write the
// file but not the folder. Root only: it takes that second user.
TEST(FileWriting, AFileRewrittenInPlaceOnAFullDiskKeepsItsBytes) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root for a second user on a tmpfs of its own";
    }
    const test::TemporaryFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        if (!test::privateTmpfs(folder.path())) {
            ::_exit(skipped);
        }
        const fs::path locked = folder / "locked";
        const fs::path target = locked / "offen.txt";
        fs::create_directory(locked);
        test::writeBytes(target, "the old contents\n");
        fs::permissions(target, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                    ~fs::perms::others_exec);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        if (!test::fillUp(folder.path(), 8192)) {
            ::_exit(1);
        }
        const bool refused = inChild(
            [&] {
                const FileWriting::Result written =
                    FileWriting::write(target, std::string(50000, 'n'));
                return !written && written.error == "No space left on device";
            },
            FileSize::Free);
        ::_exit(refused && test::readBytes(target) == "the old contents\n" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == skipped) {
        GTEST_SKIP() << "no mount namespace for a tmpfs here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the file was cut short or the failure not reported";
}

TEST(FileWriting, LinksInACircleAreRefused) {
    const test::TemporaryFolder folder;
    fs::create_symlink("b", folder / "a");
    fs::create_symlink("a", folder / "b");
    const FileWriting::Result written = FileWriting::write(folder / "a", contents);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, "Too many levels of symbolic links");
    EXPECT_EQ(kindAt(folder / "a"), S_IFLNK);
}

} // namespace
} // namespace morvane
