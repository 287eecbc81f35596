#include "tables/DelimitedText.h"

#include <array>
#include <csv.h>
#include <memory>
#include <vector>

namespace morvane::DelimitedText {
namespace {

constexpr std::size_t probedLines = 50;

// Separator counts of the first lines, outside quotes, for tab, semicolon and comma.
std::vector<std::array<int, 3>> countSeparators(std::string_view text) {
    std::vector<std::array<int, 3>> lines;
    std::array<int, 3> counts{};
    bool quoted = false;
    bool lineHasText = false;
    for (std::size_t i = 0; i < text.size() && lines.size() < probedLines; ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (lineHasText) {
                lines.push_back(counts);
            }
            counts = {};
            lineHasText = false;
            continue;
        } else if (!quoted) {
            counts[0] += c == '\t';
            counts[1] += c == ';';
            counts[2] += c == ',';
        }
        lineHasText = true;
    }
    if (lineHasText && lines.size() < probedLines) {
        lines.push_back(counts);
    }
    return lines;
}

struct Builder {
    Sheet sheet;
};

void fieldDone(void* field, std::size_t length, void* data) {
    static_cast<Builder*>(data)->sheet.addCell(
        std::string_view(static_cast<const char*>(field), length));
}

void rowDone(int, void* data) {
    static_cast<Builder*>(data)->sheet.endRow();
}

// The line (from 1) where a quoted field opens that the text never closes, following libcsv's
// lenient rules (a quote opens a field only at its start; a closing quote followed by anything
// but blanks, the separator or a line end continues the field); 0 when every quote closes.
std::size_t unclosedQuoteLine(std::string_view text, char separator) {
    enum class State { FieldNotBegun, Unquoted, Quoted, MightHaveEnded };
    State state = State::FieldNotBegun;
    bool blanksAfterQuote = false;
    std::size_t line = 1;
    std::size_t opened = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool fieldEnd = c == separator || c == '\n' || c == '\r';
        const bool blank = c == ' ' || c == '\t';
        if (state == State::FieldNotBegun && c == '"') {
            state = State::Quoted;
            opened = line;
        } else if (state == State::FieldNotBegun) {
            state = fieldEnd || blank ? state : State::Unquoted;
        } else if (state == State::Unquoted) {
            state = fieldEnd ? State::FieldNotBegun : state;
        } else if (state == State::Quoted && c == '"') {
            state = State::MightHaveEnded;
            blanksAfterQuote = false;
        } else if (state == State::MightHaveEnded) {
            if (fieldEnd) {
                state = State::FieldNotBegun;
            } else if (blank) {
                blanksAfterQuote = true;
            } else if (c != '"' || !blanksAfterQuote) {
                state = State::Quoted;
            }
        }
        line += c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    }
    return state == State::Quoted ? opened : 0;
}

struct ParserFree {
    void operator()(csv_parser* parser) const {
        csv_free(parser);
        delete parser;
    }
};

} // namespace

char detectSeparator(std::string_view text) {
    constexpr std::array<char, 3> candidates{'\t', ';', ','};
    const std::vector<std::array<int, 3>> lines = countSeparators(text);
    if (lines.empty()) {
        return ',';
    }
    char best = ',';
    std::size_t bestScore = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const int first = lines.front()[k];
        if (first == 0) {
            continue;
        }
        std::size_t score = 0;
        for (const auto& line : lines) {
            score += line[k] == first;
        }
        if (score > bestScore) {
            bestScore = score;
            best = candidates[k];
        }
    }
    return best;
}

Parsed parse(std::string_view text, char separator) {
    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
    csv_init(parser.get(), 0);
    csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
    Builder builder;
    // Room for the text and a guess at the cells, so the buffers seldom grow.
    builder.sheet.reserve(text.size(), text.size() / 8 + 16);
    Parsed parsed;
    if (csv_parse(parser.get(), text.data(), text.size(), fieldDone, rowDone, &builder) !=
        text.size()) {
        parsed.error = "too large for memory";
        return parsed;
    }
    // Still inside a quoted field at the end: rare enough for a second look at the whole text.
    if (parser->quoted != 0) {
        if (const std::size_t line = unclosedQuoteLine(text, separator); line > 0) {
            parsed.error = "line " + std::to_string(line) +
                           ": a quote opens a field that is never closed, so all the rest of "
                           "the file would be that one field";
            return parsed;
        }
    }
    csv_fini(parser.get(), fieldDone, rowDone, &builder);
    parsed.sheet = std::move(builder.sheet);
    return parsed;
}

std::string_view separatorName(char separator) {
    switch (separator) {
    case '\t':
        return "tab";
    case ';':
        return "semicolon";
    default:
        return "comma";
    }
}

} // namespace morvane::DelimitedText
