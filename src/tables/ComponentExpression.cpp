/*
 * Parses a component expression: a sum of terms, each one table column multiplied by any number of
 * factors, into (factor, column) terms. parse first takes the whole text as a column name if one
 * matches exactly. Otherwise the recursive-descent Parser reads terms split by + and -, each a
 * product of numbers and exactly one column looked up through TableColumns. On failure the terms
 * are cleared, and the error keeps the position and message, which errorText shows counted from 1.
 */
#include "tables/ComponentExpression.h"

#include "tables/TableColumns.h"

#include <charconv>

namespace morvane {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isOperator(char c) {
    return c == '+' || c == '-' || c == '*';
}

class Parser {
public:
    Parser(std::string_view text, const std::vector<std::string>& names)
        : m_text(text), m_names(names) {}

    // A sign before the first term is optional, and every later term needs one. The sign
    // multiplies whatever factor product gathered, so "a - 2*b" gives b the factor −2 times its
    // start.
    bool expression(std::vector<ComponentExpression::Term>& terms) {
        skipBlanks();
        if (atEnd()) {
            return fail("empty: name a column");
        }
        double sign = 1;
        if (peek() == '+' || peek() == '-') {
            sign = peek() == '-' ? -1 : 1;
            ++m_at;
        }
        while (true) {
            ComponentExpression::Term term;
            if (!product(term)) {
                return false;
            }
            term.factor *= sign;
            terms.push_back(term);
            skipBlanks();
            if (atEnd()) {
                return true;
            }
            if (peek() != '+' && peek() != '-') {
                return fail("expected + or - here");
            }
            sign = peek() == '-' ? -1 : 1;
            ++m_at;
        }
    }

    ComponentExpression::Error error() const { return m_error; }

private:
    // factor * ... * column * factor: exactly one column, any number of factors.
    bool product(ComponentExpression::Term& term) {
        // Factors and the column may come in any order: "2*a*0.5" multiplies a's factor by 2 and
        // by 0.5. A second column is refused, with the position set back to its start so the error
        // points at it.
        bool haveColumn = false;
        while (true) {
            skipBlanks();
            if (atEnd()) {
                return fail(haveColumn ? "expected a factor after *" : "expected a column name");
            }
            const std::size_t start = m_at;
            double number = 0;
            // A number is tried first, so text starting with digits is read as a column only when
            // the digits run into something other than an operator, a blank or the end: "2x" is a
            // column name.
            if (readNumber(number)) {
                term.factor *= number;
            } else {
                std::size_t column = 0;
                if (!readColumn(column)) {
                    return false;
                }
                if (haveColumn) {
                    m_at = start;
                    return fail("two columns multiplied: only factors may multiply a column");
                }
                haveColumn = true;
                term.column = column;
            }
            skipBlanks();
            if (atEnd() || peek() != '*') {
                break;
            }
            ++m_at;
        }
        if (!haveColumn) {
            return fail("a number alone: name the column it multiplies");
        }
        return true;
    }

    // A number that stands alone: followed by an operator, a blank or the end.
    bool readNumber(double& number) {
        // The scan takes digits, points, e or E, and a sign only right after e or E. from_chars
        // must then use every scanned character, so "1e" or "1..2" fail here and are tried as a
        // column.
        std::size_t end = m_at;
        while (end < m_text.size() &&
               ((m_text[end] >= '0' && m_text[end] <= '9') || m_text[end] == '.' ||
                m_text[end] == 'e' || m_text[end] == 'E' ||
                ((m_text[end] == '-' || m_text[end] == '+') && end > m_at &&
                 (m_text[end - 1] == 'e' || m_text[end - 1] == 'E')))) {
            ++end;
        }
        if (end == m_at ||
            (end < m_text.size() && !isBlank(m_text[end]) && !isOperator(m_text[end]))) {
            return false;
        }
        const auto [stop, code] =
            std::from_chars(m_text.data() + m_at, m_text.data() + end, number);
        if (code != std::errc() || stop != m_text.data() + end) {
            return false;
        }
        m_at = end;
        return true;
    }

    bool readColumn(std::size_t& column) {
        const std::size_t start = m_at;
        std::string name;
        if (peek() == '[') {
            // Within brackets, everything up to the first ']' is the name as it stands, blanks and
            // operators included, so "[a-b]" names a column a-b.
            const std::size_t close = m_text.find(']', m_at + 1);
            if (close == std::string_view::npos) {
                return fail("[ without ]");
            }
            name = m_text.substr(m_at + 1, close - m_at - 1);
            m_at = close + 1;
        } else if (peek() == ']') {
            return fail("] without [");
        } else {
            // Without brackets, the name runs up to an operator or a bracket, so names containing
            // +, - or * need brackets. Trailing blanks are dropped here; leading ones were skipped
            // before.
            std::size_t end = m_at;
            while (end < m_text.size() && !isOperator(m_text[end]) && m_text[end] != '[' &&
                   m_text[end] != ']') {
                ++end;
            }
            std::size_t last = end;
            while (last > m_at && isBlank(m_text[last - 1])) {
                --last;
            }
            name = m_text.substr(m_at, last - m_at);
            m_at = end;
        }
        if (const auto found = TableColumns::find(m_names, name)) {
            column = *found;
            return true;
        }
        // The position goes back to the name's start so the error points at it. The closest names
        // are listed in parentheses only when there are any.
        m_at = start;
        std::string message = "unknown column \"" + name + "\"";
        const std::vector<std::string> near = TableColumns::closest(m_names, name);
        for (std::size_t i = 0; i < near.size(); ++i) {
            message += (i == 0 ? " (closest: " : ", ") + near[i];
        }
        return fail(near.empty() ? message : message + ")");
    }

    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) {
            ++m_at;
        }
    }
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

    // Stores the current position with the message and returns false, so every caller can return
    // its result directly.
    bool fail(std::string message) {
        m_error = {m_at, std::move(message)};
        return false;
    }

    std::string_view m_text;
    const std::vector<std::string>& m_names;
    std::size_t m_at = 0;
    ComponentExpression::Error m_error;
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

ComponentExpression ComponentExpression::parse(std::string_view text,
                                               const std::vector<std::string>& names) {
    ComponentExpression result;
    // "Fe2O3 (total)" or "La-Yb" as they stand: a column of exactly that name.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Trimmed text that equals a name exactly wins before any parsing, so "La-Yb" is one
        // column, not La minus Yb. Blank text never matches, not even an empty name.
        if (!trimmed(text).empty() && names[i] == trimmed(text)) {
            result.m_terms.push_back({1, i});
            return result;
        }
    }
    Parser parser(text, names);
    if (!parser.expression(result.m_terms)) {
        // A failed parse leaves no partial terms behind.
        result.m_terms.clear();
        result.m_error = parser.error();
    }
    return result;
}

std::string ComponentExpression::errorText() const {
    // Positions are shown counted from 1: an error at index 0 reads "position 1: ...".
    return "position " + std::to_string(m_error.position + 1) + ": " + m_error.message;
}

} // namespace morvane
