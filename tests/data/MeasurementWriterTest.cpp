/*
 * Checks writing a Dataset back as text: serialise turns the set into bytes, save writes them to a
 * path, and load reads them again. The tests fix the row layout, and require that line ends,
 * encoding and header bytes come back unchanged. They also fix what save does on success and on
 * each kind of failure: the target keeps its old bytes, changed and file stay as they were, and no
 * second entry is left in the folder. Permission cases run as an ordinary user, in a forked child
 * when the tests run as root.
 */
#include "data/MeasurementFile.h"
#include "support/TestPaths.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Every field that the file carries, compared bit for bit (NaN equals NaN).
void expectSameData(const Dataset& left, const Dataset& right, const std::string& context) {
    EXPECT_EQ(left.headline, right.headline) << context;
    EXPECT_EQ(left.format, right.format) << context;
    ASSERT_EQ(left.anzahl(), right.anzahl()) << context;
    for (int i = 1; i <= left.anzahl(); ++i) {
        const datarow& l = left.row(i);
        const datarow& r = right.row(i);
        EXPECT_EQ(l.anr, r.anr) << context << " row " << i;
        EXPECT_EQ(l.farbe, r.farbe) << context << " row " << i;
        const double lv[] = {l.a, l.b, l.c, l.d};
        const double rv[] = {r.a, r.b, r.c, r.d};
        EXPECT_EQ(std::memcmp(lv, rv, sizeof lv), 0) << context << " row " << i;
    }
}

// Takes the regular files directly inside the example folder and the fixture files folder, without
// descending into subfolders.
std::vector<fs::path> exampleAndFixtureFiles() {
    std::vector<fs::path> files;
    for (const fs::path& folder : {test::examplesDir(), test::fixturesDir() / "files"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    return files;
}

// Runs `check` with the rights of an ordinary user and returns its answer. Root may write any
// file, so a test run as root asks a child process that has given up root (for the user nobody).
bool asOrdinaryUser(const std::function<bool()>& check) {
    // Without root, the check runs in this process.
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is given up before the user, because once the user id is dropped the process
        // may no longer change its group; the exit status carries the answer, and _exit skips exit
        // handlers and stdio flushing copied from the parent.
        const bool ordinary = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(ordinary && check() ? 0 : 1);
    }
    int status = 0;
    // A failed fork (child < 0) or a child that did not exit normally counts as false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

} // namespace

TEST(MeasurementWriter, WritesSixFieldsPerRowWithDecimalComma) {
    auto data = MeasurementFile::parse("Nr\tA\tB\tC\tD\n"
                                       "1\t1,50\t2\t3\t4\t5\t6\t7\n"
                                       "0\t1\t1\t1\t1\n"
                                       "2\t0,1\t1e3\t-0\t1e-7\n");
    // Each row is written as sample number, four components and colour: the eight-field row loses
    // its extras, the row with sample 0 was never read, and a missing colour is written as 0.
    // Numbers take a short form, as 1,50 becomes 1,5 and 1e3 becomes 1000, while -0 keeps its
    // sign.
    EXPECT_EQ(MeasurementFile::serialise(*data), "Nr\tA\tB\tC\tD\n"
                                                 "1\t1,5\t2\t3\t4\t5\n"
                                                 "2\t0,1\t1000\t-0\t1e-07\t0\n");
}

TEST(MeasurementWriter, KeepsLineEndsAndHeaderBytes) {
    for (const std::string& bytes :
         {std::string("Nr\tW\x8Arme\r1\t1\t1\t1\t1\t2\r"),
          std::string("Nr\tW\xE4rme\x81\r\n1\t1\t1\t1\t1\t2\r\n"),
          std::string("\xEF\xBB\xBFNr\tW\xC3\xA4rme\n1\t1\t1\t1\t1\t2\n")}) {
        EXPECT_EQ(MeasurementFile::serialise(*MeasurementFile::parse(bytes)), bytes);
    }
}

TEST(MeasurementWriter, SavedRowsKeepTheFileOrderWhateverTheDrawingOrder) {
    const std::string text = "h\n1\t1\t1\t1\t1\t1\n2\t1\t1\t1\t1\t1\n";
    auto data = MeasurementFile::parse(text);
    data->row(1).y = 5;
    data->row(2).y = -5;
    data->sorty();
    // The depths 5 and -5 put sample 2 first in the drawing order, yet serialise still writes
    // sample 1 first.
    ASSERT_EQ(data->drawn(1).anr, 2);
    EXPECT_EQ(MeasurementFile::serialise(*data), text);
}

TEST(MeasurementWriter, RoundTripOfEveryExampleAndFixtureGivesTheSameData) {
    test::TemporaryFolder folder;
    for (const fs::path& file : exampleAndFixtureFiles()) {
        const auto original = MeasurementFile::load(file);
        ASSERT_TRUE(original) << file;
        const fs::path copy = folder / file.filename().string();
        // The copy takes the file's own name inside the temporary folder.
        ASSERT_TRUE(MeasurementFile::save(*original.dataset, copy)) << file;
        const auto reread = MeasurementFile::load(copy);
        ASSERT_TRUE(reread) << copy;
        expectSameData(*original.dataset, *reread.dataset, file.string());
        // Writing again changes nothing at all.
        EXPECT_EQ(MeasurementFile::serialise(*reread.dataset), test::readBytes(copy)) << file;
    }
}

TEST(MeasurementWriter, SuccessfulSaveMarksTheSetUnchangedAndRemembersTheFile) {
    test::TemporaryFolder folder;
    auto data = MeasurementFile::parse("h\n1\t1\t1\t1\t1\t1\n");
    data->changed = 2;
    const fs::path target = folder / "neu.txt";
    ASSERT_TRUE(MeasurementFile::save(*data, target));
    // A successful save resets changed to 0 and makes the target the set's file.
    EXPECT_EQ(data->changed, 0);
    EXPECT_EQ(data->file, target);
    EXPECT_EQ(test::readBytes(target), "h\n1\t1\t1\t1\t1\t1\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(MeasurementWriter, FailedWriteKeepsTheOldFileAndTheChangeState) {
    // A file size limit makes the write fail half-way, as a full disk would (also for root).
    test::TemporaryFolder folder;
    const fs::path target = folder / "alt.txt";
    test::writeBytes(target, "old contents\n");
    auto data = MeasurementFile::parse("h\n");
    // 5000 rows give well over the 4096 bytes the limit below allows.
    for (int i = 1; i <= 5000; ++i) {
        datarow row;
        row.anr = i;
        row.a = i * 0.125;
        data->addrow(row);
    }
    data->changed = 2;
    data->file = folder / "elsewhere.txt";

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    // SIGXFSZ is ignored so that going over the limit makes the write fail with an error instead
    // of ending the process; the limit and the handler are restored right after the save.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    const auto result = MeasurementFile::save(*data, target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "File too large");
    // The old bytes, the change state and the remembered file are all untouched, and the folder
    // holds only the target.
    EXPECT_EQ(test::readBytes(target), "old contents\n");
    EXPECT_EQ(data->changed, 2);
    EXPECT_EQ(data->file, folder / "elsewhere.txt");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(MeasurementWriter, AFolderInTheWayIsReportedAndLeftAlone) {
    test::TemporaryFolder folder;
    const fs::path target = folder / "ordner.txt";
    // The target is a folder that is not empty.
    fs::create_directories(target / "inhalt");
    auto data = MeasurementFile::parse("h\n");
    const auto result = MeasurementFile::save(*data, target);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inhalt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(MeasurementWriter, SaveIntoAMissingFolderFailsWithAReason) {
    test::TemporaryFolder folder;
    auto data = MeasurementFile::parse("h\n");
    data->changed = 1;
    const auto result = MeasurementFile::save(*data, folder / "gone" / "x.txt");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "No such file or directory");
    // The missing parent folder leaves the change state as it was.
    EXPECT_EQ(data->changed, 1);
}

TEST(MeasurementWriter, AWriteProtectedFileIsNotReplaced) {
    test::TemporaryFolder folder;
    fs::permissions(folder.path(), fs::perms::all); // the folder itself is open to everyone
    const fs::path target = folder / "geschuetzt.txt";
    test::writeBytes(target, "old\n");
    // The target is readable by all and writable by none.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The open folder would allow a new file next to the target, yet the save must refuse because
    // the target itself is not writable.
    const bool refused = asOrdinaryUser([&] {
        auto data = MeasurementFile::parse("h\n1\t1\t1\t1\t1\t1\n");
        data->changed = 2;
        const auto result = MeasurementFile::save(*data, target);
        return !result && result.error == "Permission denied" && data->changed == 2 &&
               !data->file.has_value();
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(test::readBytes(target), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(MeasurementWriter, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    test::TemporaryFolder folder;
    const fs::path target = folder / "offen.txt";
    test::writeBytes(target, "h\n1\t1\t1\t1\t1\t1\n2\t2\t2\t2\t2\t2\n3\t3\t3\t3\t3\t3\n");
    // The target is writable by everyone.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write | fs::perms::others_read |
                                fs::perms::others_write);
    const fs::path newFile = folder / "neu.txt";
    constexpr fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec;
    // The folder can be listed and entered, but nothing can be created in it.
    fs::permissions(folder.path(), readOnlyFolder);

    // No new file can be made in the folder, so the save must succeed by writing into the existing
    // target.
    const bool saved = asOrdinaryUser([&] {
        auto data = MeasurementFile::parse("h\n7\t0,5\t1\t1\t1\t9\n");
        data->changed = 2;
        const auto result = MeasurementFile::save(*data, target);
        return result && data->changed == 0 && data->file == target;
    });
    // A file that does not exist yet cannot be made there at all.
    const bool refused = asOrdinaryUser([&] {
        auto data = MeasurementFile::parse("h\n");
        data->changed = 2;
        const auto result = MeasurementFile::save(*data, newFile);
        return !result && result.error == "Permission denied" && data->changed == 2;
    });
    // The folder is made writable again before the checks.
    fs::permissions(folder.path(), fs::perms::all);

    EXPECT_TRUE(saved);
    EXPECT_EQ(test::readBytes(target), "h\n7\t0,5\t1\t1\t1\t9\n"); // the old tail is gone
    EXPECT_TRUE(refused);
    EXPECT_FALSE(fs::exists(newFile));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(MeasurementWriter, ANewFileGetsThePermissionsTheUmaskAllows) {
    test::TemporaryFolder folder;
    auto data = MeasurementFile::parse("h\n");
    // umask 027 takes write from the group and every right from others, so the new file is
    // expected to have owner read and write and group read, that is 0640.
    const mode_t previous = ::umask(027);
    const auto result = MeasurementFile::save(*data, folder / "privat.txt");
    ::umask(previous);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(fs::status(folder / "privat.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(MeasurementWriter, SaveKeepsPermissionsAndFollowsSymbolicLinks) {
    test::TemporaryFolder folder;
    const fs::path real = folder / "real.txt";
    test::writeBytes(real, "old\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder / "link.txt";
    fs::create_symlink(real, link);

    auto data = MeasurementFile::parse("h\n");
    ASSERT_TRUE(MeasurementFile::save(*data, link));
    // Saving through the link writes the real file, and the link stays a link.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::readBytes(real), "h\n");
    // The real file keeps its 0640 permissions after being rewritten.
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace morvane
