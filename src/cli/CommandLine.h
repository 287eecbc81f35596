#pragma once

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::cli {

struct Command;

// The arguments of one `morvane NAME ...` command, read with CLI11. A command declares its
// options and positionals on `app` (add_option, add_flag, add_flag_callback), gives each the
// line to print when it is used wrongly (`explain`), and calls `parse`. Every command so gets
// the same behaviour: `morvane NAME --help` prints the usage and summary of the command table,
// and a mistake prints one line "morvane NAME: what is wrong" and ends with exit code 2.
class CommandLine {
public:
    // `name` must be in the command table.
    explicit CommandLine(std::string_view name);

    CLI::App app;

    // The line to print when `option` is missing while required, lacks its value, or its value
    // is refused by a check or cannot be converted. Returns the option for further settings.
    CLI::Option* explain(CLI::Option* option, std::string message);

    // The line for an argument left over after every positional was filled (FILE in `arg`).
    // Without one, the line is "unexpected argument ARG".
    void explainExtraArgument(std::function<std::string(const std::string& arg)> message);

    // Parses the arguments after the command name. Returns nothing when the command is to go
    // on, or the exit code after printing the help (0) or the error line (2).
    std::optional<int> parse(std::span<const std::string> args, std::ostream& out,
                             std::ostream& err);

    // Prints the error line of a mistake that only the command can see after parsing, such as
    // options that exclude each other; returns 2.
    int fail(std::ostream& err, std::string_view message) const;

    // The first of `options` in the order the user gave them, or none given.
    const CLI::Option* firstGiven(std::initializer_list<const CLI::Option*> options) const;

    // `morvane NAME --help`.
    void printHelp(std::ostream& out) const;

private:
    std::string messageFor(const CLI::ParseError& error) const;

    const Command& m_command;
    std::vector<std::pair<const CLI::Option*, std::string>> m_explanations;
    std::function<std::string(const std::string&)> m_extraArgument;
};

// A check for whole decimal numbers from `min` to `max`; it also writes the value back in plain
// decimal, so that "010" is ten and "0x10" is refused as it is no decimal number.
CLI::Validator wholeNumber(int min, int max);

} // namespace morvane::cli
