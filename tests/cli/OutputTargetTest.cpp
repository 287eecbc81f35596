// Outputs of the real program onto what is not a regular file, and a movie stopped by a signal.
#include "ProgramProcess.h"
#include "support/TestPaths.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

std::string example() {
    return (test::examplesDir() / "gesteine.txt").string();
}

mode_t kindAt(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

struct ProgramRun {
    int code = -1; // 128 + the signal that ended it
    std::string out;
};

int exitCode(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The program run with its standard output into a pipe, read to the end.
ProgramRun runProgram(const std::vector<std::string>& args) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        test::execProgram(args);
    }
    ::close(ends[1]);
    ProgramRun run;
    char buffer[4096];
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(ends[0]);
    run.code = child > 0 ? exitCode(child) : -1;
    return run;
}

// Devices, FIFOs and links to them are written into and stay what they are.
TEST(OutputTarget, WritesThroughDevicesFifosAndLinksToThem) {
    const test::TemporaryFolder folder;
    const fs::path fifo = folder / "fifo.svg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", folder / "null.mp4");
    fs::create_symlink("/dev/null", folder / "null.pict");
    std::string fromFifo;
    std::thread reader([&] { fromFifo = test::readBytes(fifo); });

    struct Case {
        std::vector<std::string> args;
        fs::path target;
        mode_t kind;
    };
    const Case cases[] = {
        {{"convert", example(), "/dev/null"}, "/dev/null", S_IFCHR},
        {{"render", example(), "--3d", "-o", fifo.string()}, fifo, S_IFIFO},
        {{"render", example(), "--2d", "-o", (folder / "null.pict").string()},
         folder / "null.pict",
         S_IFLNK},
        {{"movie", example(), "--keys", "0,0,0:55,45,90", "--frames", "2", "--scale", "1:4", "-o",
          (folder / "null.mp4").string()},
         folder / "null.mp4",
         S_IFLNK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.target.string());
        const ProgramRun run = runProgram(c.args);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(kindAt(c.target), c.kind);
    }
    reader.join();
    EXPECT_TRUE(fromFifo.starts_with("<?xml")) << fromFifo.substr(0, 100);
    EXPECT_NE(fromFifo.find("</svg>"), std::string::npos);
    EXPECT_EQ(kindAt("/dev/null"), S_IFCHR);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

// /dev/stdout leads through /proc to the pipe of this test: the file comes out there.
TEST(OutputTarget, ConvertOntoStandardOutputWritesIntoThePipe) {
    const test::TemporaryFolder folder;
    const ProgramRun toFile = runProgram({"convert", example(), (folder / "plain.txt").string()});
    ASSERT_EQ(toFile.code, 0);
    const ProgramRun toPipe = runProgram({"convert", example(), "/dev/stdout"});
    EXPECT_EQ(toPipe.code, 0);
    const std::string converted = test::readBytes(folder / "plain.txt");
    ASSERT_FALSE(converted.empty());
    EXPECT_TRUE(toPipe.out.starts_with(converted)) << toPipe.out.substr(0, 200);
    EXPECT_EQ(kindAt("/dev/stdout"), S_IFLNK);
}

TEST(OutputTarget, AFullDeviceIsReportedAsAFailure) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // /dev/full has no picture suffix: it is reached through a link that has one.
    const test::TemporaryFolder folder;
    fs::create_symlink("/dev/full", folder / "full.svg");
    const ProgramRun linked =
        runProgram({"render", example(), "--3d", "-o", (folder / "full.svg").string()});
    EXPECT_EQ(linked.code, 1);
    EXPECT_EQ(linked.out.find("wrote"), std::string::npos);
    EXPECT_EQ(kindAt("/dev/full"), S_IFCHR);
}

// A movie stopped by SIGINT or SIGTERM fails and leaves neither the movie nor its .part file.
TEST(OutputTarget, AMovieStoppedByASignalLeavesNoFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const test::TemporaryFolder folder;
        const fs::path movie = folder / "long.mp4";
        const fs::path part = folder / "long.mp4.part";
        const pid_t child = ::fork();
        if (child == 0) {
            test::execProgram({"movie", example(), "--keys", "0,0,0:55,45,90", "--frames",
                               "1000000", "--scale", "1:4", "-o", movie.string()});
        }
        ASSERT_GT(child, 0);
        bool running = true;
        while (running && !fs::exists(part)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            running = ::waitpid(child, nullptr, WNOHANG) == 0;
        }
        ASSERT_TRUE(running) << "the movie ended before it began";
        ASSERT_EQ(::kill(child, signal), 0);
        EXPECT_EQ(exitCode(child), 128 + signal);
        EXPECT_FALSE(fs::exists(part));
        EXPECT_FALSE(fs::exists(movie));
    }
}

} // namespace
} // namespace morvane
