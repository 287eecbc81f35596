/*
 * Turns a sheet's first row into unique column names and looks names up among them. names trims
 * each heading, fills blank headings with a numbered default and numbers any repeats. find matches
 * exactly first, then ignoring case, and refuses an ambiguous match. closest ranks all names by
 * edit distance on case-folded text, for use as suggestions. numberCount counts the cells below
 * the heading that parse as numbers.
 */
#include "tables/TableColumns.h"

#include "tables/CellNumber.h"

#include <QString>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace morvane::TableColumns {
namespace {

// Only spaces, tabs, CR and LF are trimmed from either end; other whitespace stays.
std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' ||
                             text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r')) {
        text.remove_suffix(1);
    }
    std::string name(text);
    // A heading broken over lines in the spreadsheet reads as one line.
    std::replace(name.begin(), name.end(), '\n', ' ');
    std::replace(name.begin(), name.end(), '\r', ' ');
    std::replace(name.begin(), name.end(), '\t', ' ');
    return name;
}

// Case folding makes "MgO" and "mgo" compare equal in find and closest.
QString folded(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toCaseFolded();
}

// Levenshtein distance over UTF-16 code units, keeping only two rows of the table; e.g. "na20" to
// "na2o" is 1, and "k2o" to "na2o" is 2.
std::size_t editDistance(const QString& from, const QString& to) {
    std::vector<std::size_t> previous(static_cast<std::size_t>(to.size()) + 1);
    std::vector<std::size_t> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j) {
        previous[j] = j;
    }
    for (qsizetype i = 0; i < from.size(); ++i) {
        current[0] = static_cast<std::size_t>(i) + 1;
        for (qsizetype j = 0; j < to.size(); ++j) {
            const std::size_t k = static_cast<std::size_t>(j);
            const std::size_t change = previous[k] + (from[i] == to[j] ? 0 : 1);
            current[k + 1] = std::min({previous[k + 1] + 1, current[k] + 1, change});
        }
        std::swap(previous, current);
    }
    // After the final swap, previous holds the last row; with an empty from it is still the first
    // row, which gives the length of to.
    return previous.back();
}

} // namespace

std::vector<std::string> names(const Sheet& sheet) {
    std::vector<std::string> result;
    result.reserve(sheet.columnCount());
    std::unordered_set<std::string> taken;
    // The number each heading tries next: names only ever get taken, so a number that was taken
    // once stays taken, and a hundred thousand equal headings cost no more than as many others.
    std::unordered_map<std::string, std::size_t> nextNumber;
    for (std::size_t column = 0; column < sheet.columnCount(); ++column) {
        std::string name = trimmed(sheet.cell(0, column));
        if (name.empty()) {
            // A blank heading takes its 1-based column number; e.g. a blank third column gets
            // "Spalte 3".
            name = "Spalte " + std::to_string(column + 1);
        }
        std::string unique = name;
        // e.g. the headings MgO, MgO, "MgO (2)", MgO become MgO, "MgO (2)", "MgO (2) (2)" and "MgO
        // (3)".
        if (taken.contains(unique)) {
            std::size_t& n = nextNumber.try_emplace(name, 2).first->second;
            do {
                unique = name + " (" + std::to_string(n++) + ")";
            } while (taken.contains(unique));
        }
        taken.insert(unique);
        result.push_back(std::move(unique));
    }
    return result;
}

std::optional<std::size_t> find(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    // An exact match wins even when other names differ from it only in case.
    const QString wanted = folded(name);
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (folded(names[i]) == wanted) {
            if (found) {
                return std::nullopt; // "MgO" and "mgo": ambiguous
            }
            found = i;
        }
    }
    return found;
}

std::vector<std::string> closest(const std::vector<std::string>& names, std::string_view name,
                                 std::size_t count) {
    const QString wanted = folded(name);
    std::vector<std::pair<std::size_t, std::size_t>> ranked;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ranked.emplace_back(editDistance(wanted, folded(names[i])), i);
    }
    // Pairs sort by distance and then by column index, so equal distances keep column order.
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> result;
    // Fewer names come back when the sheet has fewer than count.
    for (std::size_t i = 0; i < std::min(count, ranked.size()); ++i) {
        result.push_back(names[ranked[i].second]);
    }
    return result;
}

std::size_t numberCount(const Sheet& sheet, std::size_t column, CellNumber::Decimal decimal) {
    std::size_t count = 0;
    // Starts at row 1, skipping the heading; cells past the end of a short row are passed as empty
    // text.
    for (std::size_t row = 1; row < sheet.rowCount(); ++row) {
        count += CellNumber::parse(sheet.cell(row, column), decimal).has_value();
    }
    return count;
}

} // namespace morvane::TableColumns
