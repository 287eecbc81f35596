/*
 * Wraps a CLI11 App so that every command reads its arguments alike and reports a mistake as one
 * line. The constructor looks the command up in the command table. A command then declares its
 * options, attaches messages with explain and explainExtraArgument, and calls parse. parse turns
 * CLI11's help request into printHelp, and any other parse error into fail with the line that
 * messageFor picks.
 */
#include "cli/CommandLine.h"

#include "cli/Command.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace morvane::cli {
namespace {

const Command& commandNamed(std::string_view name) {
    const std::vector<Command>& all = commands();
    const auto found = std::find_if(
        all.begin(), all.end(), [name](const Command& command) { return command.name == name; });
    // Throws for a name missing from the table; the constructor calls this twice, and both calls
    // find the same entry.
    if (found == all.end()) {
        throw std::logic_error("no command " + std::string(name));
    }
    return *found;
}

// CLI11 names the option at the start of its messages ("--size: 1 required TEXT missing",
// "FILE is required"), except for conversions ("Could not convert: --size = 0").
bool concerns(const CLI::ParseError& error, const CLI::Option& option) {
    const std::string_view what = error.what();
    const std::string name = option.get_name();
    if (what.starts_with("Could not convert: ")) {
        // 19 is the length of "Could not convert: ", so "Could not convert: --size = 0" is matched
        // by the name followed by " =".
        return what.substr(19).starts_with(name + " =");
    }
    // The character after the name must end it, so a message about "--sizes" does not count for
    // "--size".
    return what.starts_with(name) &&
           (what.size() == name.size() || what[name.size()] == ':' || what[name.size()] == ' ');
}

} // namespace

CommandLine::CommandLine(std::string_view name)
    : app(std::string(commandNamed(name).summary), "morvane " + std::string(name)),
      m_command(commandNamed(name)) {
    // Like most programs, a later value of the same option replaces an earlier one.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* CommandLine::explain(CLI::Option* option, std::string message) {
    // Kept in the order given; messageFor returns the first one whose option the error concerns.
    m_explanations.emplace_back(option, std::move(message));
    return option;
}

void CommandLine::explainExtraArgument(std::function<std::string(const std::string&)> message) {
    m_extraArgument = std::move(message);
}

std::optional<int> CommandLine::parse(std::span<const std::string> args, std::ostream& out,
                                      std::ostream& err) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        printHelp(out);
        return 0;
    } catch (const CLI::ParseError& error) {
        return fail(err, messageFor(error));
    }
    return std::nullopt;
}

std::string CommandLine::messageFor(const CLI::ParseError& error) const {
    // For arguments left over, an extra that is longer than one character and starts with '-' is
    // reported first, as an unknown option, even when a plain extra comes before it; a lone "-"
    // counts as a plain argument.
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::vector<std::string> extras = app.remaining();
        const auto option = std::find_if(extras.begin(), extras.end(), [](const std::string& arg) {
            return arg.size() > 1 && arg.starts_with('-');
        });
        if (option != extras.end()) {
            return "unknown option " + *option;
        }
        if (!extras.empty()) {
            return m_extraArgument ? m_extraArgument(extras.front())
                                   : "unexpected argument " + extras.front();
        }
    }
    for (const auto& [option, message] : m_explanations) {
        if (concerns(error, *option)) {
            return message;
        }
    }
    // When no explanation fits, or an extras error has nothing left over, CLI11's own message is
    // used.
    return error.what();
}

int CommandLine::fail(std::ostream& err, std::string_view message) const {
    err << "morvane " << m_command.name << ": " << message << '\n';
    // Exit code 2 for mistakes in the arguments, the same code parse returns for them.
    return 2;
}

const CLI::Option*
CommandLine::firstGiven(std::initializer_list<const CLI::Option*> options) const {
    // Walks the options in the order the parse met them and returns the first one in the list;
    // nullptr when none was given.
    for (const CLI::Option* given : app.parse_order()) {
        if (std::find(options.begin(), options.end(), given) != options.end()) {
            return given;
        }
    }
    return nullptr;
}

void CommandLine::printHelp(std::ostream& out) const {
    out << "Usage: morvane " << m_command.usage << "\n\n" << m_command.summary << '\n';
}

CLI::Validator wholeNumber(int min, int max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            int value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // Refused when from_chars fails, the value overflows int, parsing stops early or the
            // value is out of range: "+5" fails at once and "7a" stops at 'a'.
            if (error != std::errc() || end != text.data() + text.size() || value < min ||
                value > max) {
                return "needs a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max);
            }
            text = std::to_string(value);
            // An empty string tells CLI11 that the value is accepted.
            return {};
        },
        "");
}

} // namespace morvane::cli
