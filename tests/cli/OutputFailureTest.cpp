// Every kind of output of the real program onto a disk that is nearly full: the command fails,
// says so, and the old file keeps its bytes.
#include "ProgramProcess.h"
#include "support/FullDisk.h"
#include "support/TestPaths.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr int skipped = 77;
// Room left on the disk: more than a temporary file's name needs, less than any output.
constexpr off_t roomLeft = 8192;
const std::string oldBytes = "the old file\n";

enum class FullDisk {
    SizeLimit, // files may not grow beyond the room left (RLIMIT_FSIZE), as on any machine
    Tmpfs,     // a real filesystem of 1 MB, filled up, in a mount namespace of its own
};

// Inputs large enough that their conversions and drawings (a PICT of every point) do not fit in
// the room left.
void writeLargeInputs(const fs::path& folder) {
    std::ofstream measurements(folder / "many.txt");
    std::ofstream table(folder / "many.csv");
    measurements << "Nr\tSiO2\tAl2O3\tFeO\tMgO\n";
    table << "SiO2;Al2O3;FeO;MgO\n";
    for (int i = 1; i <= 3000; ++i) {
        measurements << i << '\t' << 40 + i % 31 << '\t' << 10 + i % 17 << '\t' << 5 + i % 13
                     << '\t' << 2 + i % 7 << '\t' << i % 16 << '\n';
        table << "48,2;15,1;8,9;" << i % 100 << ",4\n";
    }
}

// Runs the program with `args` (its standard output and error going to files in `log`) on a
// full disk, and returns its exit code (128 + the signal that ended it).
int runProgram(FullDisk disk, const std::vector<std::string>& args, const fs::path& log) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open((log / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open((log / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (disk == FullDisk::SizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails with EFBIG instead
            const rlimit limit{roomLeft, roomLeft};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        test::execProgram(args);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What became of the disk: the program's exit code, the old file's bytes and the names left.
void record(int code, const fs::path& disk, const fs::path& target, const fs::path& log) {
    std::ofstream(log / "code") << code;
    std::ofstream(log / "old", std::ios::binary) << test::readBytes(target);
    std::ofstream names(log / "names");
    for (const fs::directory_entry& entry : fs::directory_iterator(disk)) {
        if (entry.path().filename() != ".filler") {
            names << entry.path().filename().string() << '\n';
        }
    }
}

// In a child process, which owns the mount of the tmpfs: the old file, the full disk, the
// program run, and the record of what happened, written to `log` outside the disk.
int runOnFullDisk(FullDisk disk, const fs::path& folder, const std::string& name,
                  const std::vector<std::string>& args, const fs::path& log) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (disk == FullDisk::Tmpfs && !test::privateTmpfs(folder)) {
            ::_exit(skipped);
        }
        test::writeBytes(folder / name, oldBytes);
        if (disk == FullDisk::Tmpfs && !test::fillUp(folder, roomLeft)) {
            ::_exit(1);
        }
        record(runProgram(disk, args, log), folder, folder / name, log);
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

class OutputOnFullDisk : public testing::TestWithParam<FullDisk> {};

TEST_P(OutputOnFullDisk, EveryOutputFailsAndKeepsTheOldFile) {
    const test::TemporaryFolder folder;
    writeLargeInputs(folder.path());
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    struct Case {
        std::string name;
        std::vector<std::string> args; // the output file follows
    };
    // The example's pictures (15 to 30 KB) fit into the buffer of Qt's file classes: their
    // failure shows only when the buffer is flushed.
    const std::string example = (test::examplesDir() / "gesteine.txt").string();
    const std::string many = (folder / "many.txt").string();
    const std::vector<std::string> render3d{"render", example, "--3d", "-o"};
    const Case cases[] = {
        {"old.png", render3d},
        {"old.jpg", render3d},
        {"old.tif", render3d},
        {"old.bmp", render3d},
        {"old.pdf", render3d},
        {"old.svg", render3d},
        {"old.pict", {"render", many, "--3d", "-o"}},
        {"old2d.svg", {"render", example, "--2d", "-o"}},
        {"old2d.pict", {"render", many, "--2d", "-o"}},
        {"old.txt", {"convert", many}},
        {"imported.txt",
         {"import", (folder / "many.csv").string(), "--components", "SiO2,Al2O3,FeO,MgO", "-o"}},
        {"old.mp4", {"movie", many, "--keys", "0,0,0:55,45,90", "--frames", "3", "-o"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.push_back((disk / c.name).string());
        const int run = runOnFullDisk(GetParam(), disk, c.name, args, folder.path());
        if (run == skipped) {
            GTEST_SKIP() << "no mount namespace for a tmpfs here";
        }
        ASSERT_EQ(run, 0) << "the full disk could not be set up";
        EXPECT_EQ(test::readBytes(folder / "code"), "1");
        EXPECT_EQ(test::readBytes(folder / "out").find("wrote"), std::string::npos);
        EXPECT_NE(test::readBytes(folder / "err").find("cannot write"), std::string::npos)
            << test::readBytes(folder / "err");
        EXPECT_EQ(test::readBytes(folder / "old"), oldBytes);
        EXPECT_EQ(test::readBytes(folder / "names"), c.name + "\n");
        fs::remove(disk / c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, OutputOnFullDisk,
                         testing::Values(FullDisk::SizeLimit, FullDisk::Tmpfs),
                         [](const testing::TestParamInfo<FullDisk>& param) {
                             return param.param == FullDisk::SizeLimit ? "SizeLimit" : "Tmpfs";
                         });

} // namespace
} // namespace morvane
