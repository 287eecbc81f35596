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

Sheet parse(std::string_view text, char separator) {
    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
    csv_init(parser.get(), 0);
    csv_set_delim(parser.get(), static_cast<unsigned char>(separator));
    Builder builder;
    // Room for the text and a guess at the cells, so the buffers seldom grow.
    builder.sheet.reserve(text.size(), text.size() / 8 + 16);
    csv_parse(parser.get(), text.data(), text.size(), fieldDone, rowDone, &builder);
    csv_fini(parser.get(), fieldDone, rowDone, &builder);
    return std::move(builder.sheet);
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
