/*
 * Turns each data row of a sheet into one Dataset row through an Importer that run builds for each
 * call. prepare parses the four component expressions and looks up the number and colour columns;
 * it fails with a message in Result::error before any row is read. Only then does importRows walk
 * the rows from 1 on, counting imported and skipped rows. Left-out rows and odd colours are
 * tallied per reason and column in Result::reasons, and classes collect their colours in
 * Result::classes as they first appear. Without withData the same counts are made, but no Dataset
 * is built.
 */
#include "tables/TableImport.h"

#include "tables/TableColumns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane::TableImport {
namespace {

constexpr std::array<const char*, 4> componentLetters{"A", "B", "C", "D"};

// Strips blanks and tabs at the front, and also line ends at the back, so a heading or class name
// read with a stray "\r" still matches.
std::string trimmedText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// What one row gives, or the reason it gives nothing.
struct RowOutcome {
    std::optional<Reason> reason;
    // For the other reasons this is a sheet column index, so note can name it from the headings.
    std::size_t column = 0; // the component's index (0 to 3) for NotFinite
};

class Importer {
public:
    Importer(const Sheet& sheet, const Settings& settings, Result& result)
        : m_sheet(sheet), m_settings(settings), m_result(result),
          m_names(TableColumns::names(sheet)) {}

    // Order matters: numbersAreNames needs the number column, and the first unusable setting stops
    // with its message, so later settings are not checked.
    bool prepare() {
        for (std::size_t i = 0; i < 4; ++i) {
            m_expressions[i] =
                ComponentExpression::parse(m_settings.components[i].expression, m_names);
            if (!m_expressions[i].ok()) {
                return fail(std::string("component ") + componentLetters[i] + ", " +
                            m_expressions[i].errorText());
            }
        }
        if (m_settings.numberColumn && !column(*m_settings.numberColumn, m_numberColumn)) {
            return false;
        }
        m_result.numbersAreNames = m_numberColumn && holdsTextIds(*m_numberColumn);
        if (m_settings.colourSource != ColourSource::None &&
            !column(m_settings.colourColumn, m_colourColumn)) {
            return false;
        }
        return true;
    }

    void importRows(bool withData) {
        std::shared_ptr<Dataset> data;
        if (withData) {
            data = std::make_shared<Dataset>();
            data->reihen().reserve(m_sheet.rowCount());
        }
        // Row 0 holds the headings, so data starts at row 1.
        for (std::size_t row = 1; row < m_sheet.rowCount(); ++row) {
            datarow values;
            const RowOutcome outcome = read(row, values);
            if (outcome.reason) {
                note(*outcome.reason, outcome.column, row);
                ++m_result.skipped;
                continue;
            }
            ++m_result.imported;
            // Rows keep their own number only when it comes from a numeric number column.
            // Otherwise each row is numbered by how many rows were imported so far, capped at the
            // int32 maximum: the third imported row gets 3 even if rows were skipped before it.
            values.anr = m_numberColumn && !m_result.numbersAreNames
                             ? values.anr
                             : static_cast<std::int32_t>(std::min<std::size_t>(
                                   m_result.imported, std::numeric_limits<std::int32_t>::max()));
            if (data && m_result.numbersAreNames) {
                // With text IDs, the trimmed cell of the number column becomes the sample's name.
                data->addrow(values, trimmedText(m_sheet.cell(row, *m_numberColumn)));
            } else if (data) {
                data->addrow(values);
            }
        }
        if (data) {
            finish(*data);
            m_result.dataset = std::move(data);
        }
    }

private:
    // IDs such as "26_1" or "UNIQUE_ID" name samples rather than number them: a column whose
    // cells are mostly no numbers gives names, one with a few stray words stays a number column.
    bool holdsTextIds(std::size_t column) const {
        std::size_t filled = 0;
        std::size_t text = 0;
        for (std::size_t row = 1; row < m_sheet.rowCount(); ++row) {
            const std::string_view cell = m_sheet.cell(row, column);
            if (!CellNumber::isBlank(cell)) {
                ++filled;
                text += CellNumber::parse(cell, m_settings.decimal) ? 0 : 1;
            }
        }
        // Text must fill more than half the filled cells. With 10 filled and 6 text, 12 > 10 gives
        // names; with 5 text, 10 > 10 fails and it stays a number column. A column with no filled
        // cell never gives names.
        return text * 2 > filled;
    }

    RowOutcome read(std::size_t row, datarow& values) {
        double* const targets[] = {&values.a, &values.b, &values.c, &values.d};
        for (std::size_t i = 0; i < 4; ++i) {
            double sum = 0;
            for (const ComponentExpression::Term& term : m_expressions[i].terms()) {
                const std::string_view cell = m_sheet.cell(row, term.column);
                const std::optional<double> number = CellNumber::parse(cell, m_settings.decimal);
                // Under Skip, the first cell that is no number ends the row and is reported under
                // that term's column. Under Zero, such a cell, blank or text, adds 0.
                if (!number && m_settings.emptyCells == EmptyCells::Skip) {
                    return {CellNumber::isBlank(cell) ? Reason::EmptyComponent
                                                      : Reason::TextComponent,
                            term.column};
                }
                sum += term.factor * number.value_or(0.0);
            }
            // Large factors can overflow the sum, e.g. 1e300 times a cell of 1e10 gives infinity.
            // The row is left out and noted under the component's index.
            if (!std::isfinite(sum)) {
                return {Reason::NotFinite, i};
            }
            *targets[i] = sum;
        }
        if (m_numberColumn && !m_result.numbersAreNames) {
            const std::optional<double> number =
                CellNumber::parse(m_sheet.cell(row, *m_numberColumn), m_settings.decimal);
            // The number must be a whole number from 1 to the int32 maximum, so "0" and "12.5" are
            // both rejected.
            if (!number || *number < 1 || *number > std::numeric_limits<std::int32_t>::max() ||
                std::floor(*number) != *number) {
                return {Reason::BadNumber, *m_numberColumn};
            }
            values.anr = static_cast<std::int32_t>(*number);
        }
        // The colour is read last, so a BadColour note is made only for a row that is imported.
        values.farbe = colour(row);
        return {};
    }

    std::int32_t colour(std::size_t row) {
        if (m_settings.colourSource == ColourSource::None) {
            return 0;
        }
        const std::string_view cell = m_sheet.cell(row, *m_colourColumn);
        if (m_settings.colourSource == ColourSource::Column) {
            if (CellNumber::isBlank(cell)) {
                return 0;
            }
            const std::optional<double> number = CellNumber::parse(cell, m_settings.decimal);
            // A blank cell gives colour 0 without a note. A bad value is noted, but the row stays
            // imported and does not count as skipped.
            if (!number || *number < 0 || *number > 15 || std::floor(*number) != *number) {
                note(Reason::BadColour, *m_colourColumn, row);
                return 0;
            }
            return static_cast<std::int32_t>(*number);
        }
        return classColour(cell);
    }

    std::int32_t classColour(std::string_view cell) {
        const std::string name = trimmedText(cell);
        if (name.empty()) {
            return 0;
        }
        auto found = m_classIndex.find(name);
        if (found == m_classIndex.end()) {
            ClassColour entry{name, 0, 0};
            // Colours are handed out in order of first appearance: the first class gets 1 and the
            // fifteenth 15. From the sixteenth on, 0 is given and counted in classesWithoutColour.
            // A colour the user chose then overrides this, clamped to 0 to 15.
            const auto given = static_cast<int>(m_result.classes.size()) + 1;
            if (given <= classColourCount) {
                entry.colour = given;
            } else {
                ++m_result.classesWithoutColour;
            }
            if (const auto chosen = m_settings.classColours.find(name);
                chosen != m_settings.classColours.end()) {
                entry.colour = std::clamp(chosen->second, 0, 15);
            }
            m_result.classes.push_back(entry);
            // The map stores the class's position in m_result.classes, so later rows find the same
            // entry and raise its row count.
            found = m_classIndex.emplace(name, m_result.classes.size() - 1).first;
        }
        ClassColour& entry = m_result.classes[found->second];
        ++entry.rows;
        return entry.colour;
    }

    void note(Reason reason, std::size_t column, std::size_t row) {
        // One entry is kept per reason and column. The first occurrence records the name and the
        // spreadsheet row (index + 1, since the heading is row 1); later ones only raise rows.
        const auto key = std::make_pair(static_cast<int>(reason), column);
        auto found = m_reasonIndex.find(key);
        if (found == m_reasonIndex.end()) {
            const std::string name = reason == Reason::NotFinite
                                         ? componentName(m_settings.components[column])
                                         : m_names[column];
            m_result.reasons.push_back({reason, name, 0, row + 1});
            found = m_reasonIndex.emplace(key, m_result.reasons.size() - 1).first;
        }
        ++m_result.reasons[found->second].rows;
    }

    void finish(Dataset& data) {
        std::string headline = "Nr";
        for (const Component& component : m_settings.components) {
            // The heading line is tab-separated, which is why componentName replaces tabs.
            headline += '\t' + componentName(component);
        }
        data.headline = headline + "\tFarbe";
        data.getmenunames();
        data.changed = 1; // a new set that no file holds yet
        if (m_settings.colourSource == ColourSource::Class) {
            data.classNames = classNamesByColour(m_result.classes);
        }
    }

    bool column(const std::string& name, std::optional<std::size_t>& index) {
        // The trimmed name is looked up, but suggestions are computed for the name as given, e.g.
        // unknown column "Hieght" (closest: Height, Weight).
        index = TableColumns::find(m_names, trimmedText(name));
        if (index) {
            return true;
        }
        std::string message = "unknown column \"" + name + "\"";
        const std::vector<std::string> near = TableColumns::closest(m_names, name);
        for (std::size_t i = 0; i < near.size(); ++i) {
            message += (i == 0 ? " (closest: " : ", ") + near[i];
        }
        return fail(near.empty() ? message : message + ")");
    }

    bool fail(std::string message) {
        m_result.error = std::move(message);
        return false;
    }

    const Sheet& m_sheet;
    const Settings& m_settings;
    Result& m_result;
    std::vector<std::string> m_names;
    std::array<ComponentExpression, 4> m_expressions;
    std::optional<std::size_t> m_numberColumn;
    std::optional<std::size_t> m_colourColumn;
    std::map<std::string, std::size_t, std::less<>> m_classIndex;
    std::map<std::pair<int, std::size_t>, std::size_t> m_reasonIndex;
};

} // namespace

// An empty sheet has not even a heading row. When prepare fails, the result carries only its error
// and zero counts.
Result run(const Sheet& sheet, const Settings& settings, bool withData) {
    Result result;
    if (sheet.rowCount() == 0) {
        result.error = "the sheet is empty";
        return result;
    }
    Importer importer(sheet, settings, result);
    if (importer.prepare()) {
        importer.importRows(withData);
    }
    return result;
}

std::string componentName(const Component& component) {
    std::string name = trimmedText(component.name.empty() ? component.expression : component.name);
    std::replace(name.begin(), name.end(), '\t', ' ');
    return name;
}

std::vector<std::string> classNamesByColour(const std::vector<ClassColour>& classes) {
    // Index 0 stays empty, since colour 0 names no class. Two classes on colour 3, "oak" and then
    // "elm", give entry 3 "oak, elm".
    std::vector<std::string> names(16);
    for (const ClassColour& entry : classes) {
        if (entry.colour < 1 || entry.colour > 15) {
            continue;
        }
        std::string& name = names[static_cast<std::size_t>(entry.colour)];
        name += (name.empty() ? "" : ", ") + entry.name;
    }
    return names;
}

} // namespace morvane::TableImport
