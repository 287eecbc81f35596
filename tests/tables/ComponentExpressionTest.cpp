/*
 * Checks ComponentExpression::parse against one fixed column list. Successful parses are compared
 * term by term: the summed factor, and the column as a zero-based index into columns. Failures are
 * compared by their exact message, which begins with a position counted from 1.
 */
#include "tables/ComponentExpression.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The names hold blanks, dots, a percent sign, a hyphen and digits. This covers bracketed names,
// names parsed without brackets, and a name that reads like a subtraction.
const std::vector<std::string> columns{"Sample",        "Na2O",    "K2O",   "FeO", "Fe2O3",
                                       "Img. Ref. No.", "MgO wt%", "La-Yb", "CaO"};

struct Parsed {
    std::string text;
    // The second member is the index into columns: "Na2O" is 1 and "CaO" is 8.
    std::vector<std::pair<double, std::size_t>> terms; // factor, column
};

TEST(ComponentExpression, SumsFactorsAndOddNames) {
    const std::vector<Parsed> cases{
        {"Na2O", {{1, 1}}},
        {"Na2O + K2O", {{1, 1}, {1, 2}}},
        {"FeO + 0.8998*Fe2O3", {{1, 3}, {0.8998, 4}}},
        {"Fe2O3 * 0.8998 - 2*FeO", {{0.8998, 4}, {-2, 3}}},
        {"-CaO+K2O", {{-1, 8}, {1, 2}}},
        {"[Img. Ref. No.] + 1e-3 * [K2O]", {{1, 5}, {0.001, 2}}},
        {"MgO wt% + na2o", {{1, 6}, {1, 1}}}, // blanks inside a name, case ignored
        {"La-Yb", {{1, 7}}},                  // a column's exact name wins over the sign
        {" 2 * 3 * CaO ", {{6, 8}}},
    };
    for (const Parsed& expected : cases) {
        const ComponentExpression parsed = ComponentExpression::parse(expected.text, columns);
        ASSERT_TRUE(parsed.ok()) << expected.text << ": " << parsed.errorText();
        ASSERT_EQ(parsed.terms().size(), expected.terms.size()) << expected.text;
        for (std::size_t i = 0; i < expected.terms.size(); ++i) {
            EXPECT_DOUBLE_EQ(parsed.terms()[i].factor, expected.terms[i].first) << expected.text;
            EXPECT_EQ(parsed.terms()[i].column, expected.terms[i].second) << expected.text;
        }
    }
}

TEST(ComponentExpression, ErrorsSayWhatAndWhere) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Na2O + Na20", "position 8: unknown column \"Na20\" (closest: Na2O, K2O, CaO)"},
        {"", "position 1: empty: name a column"},
        {"Na2O +", "position 7: expected a column name"},
        {"FeO * ", "position 7: expected a factor after *"},
        {"2 * ", "position 5: expected a column name"},
        {"0.5", "position 4: a number alone: name the column it multiplies"},
        {"FeO * K2O", "position 7: two columns multiplied: only factors may multiply a column"},
        {"[Img. Ref. No. + K2O", "position 1: [ without ]"},
    };
    // Positions count characters from 1. In "Na2O + Na20", Na20 starts at character 8. "0.5"
    // reports position 4, one past its last character.
    for (const auto& [text, message] : cases) {
        const ComponentExpression parsed = ComponentExpression::parse(text, columns);
        EXPECT_FALSE(parsed.ok()) << text;
        EXPECT_EQ(parsed.errorText(), message) << text;
    }
}

} // namespace
} // namespace morvane
