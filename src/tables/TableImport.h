#pragma once

#include "data/Dataset.h"
#include "tables/CellNumber.h"
#include "tables/ComponentExpression.h"
#include "tables/Sheet.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Turns the rows of a sheet into a measurement data set: four components computed from
// columns, a sample number, a colour index.
namespace morvane::TableImport {

inline constexpr int classColourCount = 15; // classes get the colour indices 1 to 15

struct Component {
    std::string expression; // see ComponentExpression
    std::string name;       // heading in the data set; empty: the expression
};

enum class ColourSource { None, Column, Class };
enum class EmptyCells { Skip, Zero };

struct Settings {
    std::array<Component, 4> components;
    // None: numbered 1, 2, 3 ... in table order. A column of text IDs (mostly no numbers) gives
    // the sample names, and the rows running numbers.
    std::optional<std::string> numberColumn;
    ColourSource colourSource = ColourSource::None;
    std::string colourColumn; // of colour indices (Column) or of class names (Class)
    // Colours the user chose for classes, by class name; the others keep their given colour.
    std::map<std::string, int> classColours;
    EmptyCells emptyCells = EmptyCells::Skip;
    CellNumber::Decimal decimal = CellNumber::Decimal::Point;
};

// Why rows were left out (or, for colours, read otherwise), counted per kind and column.
enum class Reason {
    EmptyComponent, // an empty cell in a component's column
    TextComponent,  // a cell that is no number in a component's column
    BadNumber,      // the sample number is no whole number greater than 0
    BadColour,      // not a whole number 0 to 15: the row was imported with colour 0
    NotFinite,      // a component's sum is infinite or no number (huge factors): no point
};

struct ReasonCount {
    Reason reason;
    std::string column; // for NotFinite: the component's name (componentName)
    std::size_t rows = 0;
    std::size_t firstRow = 0; // the first such row, counted as the spreadsheet does (heading 1)
};

struct ClassColour {
    std::string name;
    int colour = 0; // 1 to 15; 0 for the classes beyond the fifteenth
    std::size_t rows = 0;
};

struct Result {
    std::shared_ptr<Dataset> dataset; // none when the settings are unusable (see error)
    std::string error;                // e.g. "component B, position 3: unknown column ..."
    std::size_t imported = 0;
    std::size_t skipped = 0;
    std::vector<ReasonCount> reasons; // in the order they first occurred
    std::vector<ClassColour> classes; // in order of first appearance
    std::size_t classesWithoutColour = 0;
    bool numbersAreNames = false; // the number column held text IDs: they became sample names
};

// Imports every data row (the rows after the first). `withData` false only counts: the result
// then holds no data set, for a quick summary while the settings change.
Result run(const Sheet& sheet, const Settings& settings, bool withData = true);

// The component's name in the data set: its own name, else its expression (trimmed, tabs
// replaced by blanks).
std::string componentName(const Component& component);

// The class names of a data set by colour index (16 entries; several classes that share a
// colour are joined by ", "; classes left at colour 0 are not named), as the legend of a movie
// would show them.
std::vector<std::string> classNamesByColour(const std::vector<ClassColour>& classes);

} // namespace morvane::TableImport
