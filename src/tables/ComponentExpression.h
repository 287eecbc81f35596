#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// A component computed from table columns: a sum of columns, each with a factor, written as
// "Na2O + K2O", "FeO + 0.8998*Fe2O3", "2 * [Img. Ref. No.] - MnO". A name runs up to the next
// +, - or * (inner blanks belong to it: "MgO wt%"); a name with signs in it goes in square
// brackets. Factors use the decimal point. A text that is exactly a column's name is that
// column, whatever signs it holds.
class ComponentExpression {
public:
    struct Term {
        double factor = 1;
        std::size_t column = 0;
    };

    struct Error {
        std::size_t position = 0; // 0-based character position in the text
        std::string message;      // e.g. "unknown column \"Na20\" (closest: Na2O, K2O, MnO)"
    };

    // Parses the text against the column names; on failure `error` says what and where.
    static ComponentExpression parse(std::string_view text, const std::vector<std::string>& names);

    bool ok() const { return m_error.message.empty(); }
    const Error& error() const { return m_error; }
    const std::vector<Term>& terms() const { return m_terms; }
    // "position 7: unknown column ..." for messages.
    std::string errorText() const;

private:
    std::vector<Term> m_terms;
    Error m_error;
};

} // namespace morvane
