/*
 * Checks how start arguments are split into files and options, and when the arguments choose a Qt
 * platform.
 */
#include "app/StartArguments.h"

#include <gtest/gtest.h>

namespace morvane {

TEST(StartArguments, SortsFilesFromOptionsUntilTheMark) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> files;
        std::vector<std::string> options;
    };
    // A "-psn_" argument is dropped, neither file nor option, while "-" and "./list" count as
    // files. After the first "--", every argument is a file, even a later "--" or "-psn_0_1".
    const Case cases[] = {
        {{}, {}, {}},
        {{"a.txt", "b.txt"}, {"a.txt", "b.txt"}, {}},
        {{"-psn_0_1234567", "a.txt"}, {"a.txt"}, {}},
        {{"--bogus", "a.txt", "-x"}, {"a.txt"}, {"--bogus", "-x"}},
        {{"./list", "-"}, {"./list", "-"}, {}},
        {{"a.txt", "--", "list", "--help", "--", "-psn_0_1"},
         {"a.txt", "list", "--help", "--", "-psn_0_1"},
         {}},
    };
    for (const Case& c : cases) {
        const StartArguments sorted = startArguments(c.args);
        EXPECT_EQ(sorted.files, c.files);
        EXPECT_EQ(sorted.options, c.options);
    }
}

TEST(StartArguments, APlatformCanBeChosenWithoutADisplay) {
    EXPECT_TRUE(choosesPlatform(std::vector<std::string>{"-platform", "offscreen", "a.txt"}));
    EXPECT_TRUE(choosesPlatform(std::vector<std::string>{"--platform", "vnc"}));
    EXPECT_FALSE(choosesPlatform(std::vector<std::string>{"a.txt"}));
    // A "-platform" after "--" is a file name, so it chooses no platform.
    EXPECT_FALSE(choosesPlatform(std::vector<std::string>{"--", "-platform"}));
}

} // namespace morvane
