// Feeds arbitrary text to the component expressions: the first line holds column headings
// separated by tabs, the rest is the expression. A parsed expression is imported from a sheet
// of those headings above rows of ordinary, huge and tiny numbers: every row must be imported
// with finite components or skipped with a reason.
#include "tables/ComponentExpression.h"
#include "tables/TableColumns.h"
#include "tables/TableImport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

morvane::Sheet sheetUnder(std::string_view headings) {
    morvane::Sheet sheet;
    std::size_t columns = 0;
    for (std::size_t at = 0; at <= headings.size(); ++columns) {
        const std::size_t tab = std::min(headings.find('\t', at), headings.size());
        sheet.addCell(headings.substr(at, tab - at));
        at = tab + 1;
    }
    sheet.endRow();
    for (const std::string_view value : {"1", "1e308", "-1e308", "4.9e-324", "", "x"}) {
        for (std::size_t column = 0; column < columns; ++column) {
            sheet.addCell(value);
        }
        sheet.endRow();
    }
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace morvane;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const Sheet sheet = sheetUnder(input.substr(0, lineEnd));
    const std::string_view text = input.substr(std::min(lineEnd + 1, input.size()));
    const std::vector<std::string> names = TableColumns::names(sheet);
    const ComponentExpression expression = ComponentExpression::parse(text, names);
    if (!expression.ok()) {
        if (expression.error().position > text.size() || expression.error().message.empty()) {
            std::abort();
        }
        return 0;
    }
    TableImport::Settings settings;
    settings.emptyCells =
        size % 2 == 0 ? TableImport::EmptyCells::Skip : TableImport::EmptyCells::Zero;
    for (TableImport::Component& component : settings.components) {
        component.expression = std::string(text);
    }
    const TableImport::Result result = TableImport::run(sheet, settings);
    if (!result.dataset || result.imported + result.skipped + 1 != sheet.rowCount()) {
        std::abort();
    }
    for (std::int32_t i = 1; i <= result.dataset->anzahl(); ++i) {
        const datarow& row = result.dataset->row(i);
        if (!std::isfinite(row.a) || !std::isfinite(row.b) || !std::isfinite(row.c) ||
            !std::isfinite(row.d)) {
            std::abort();
        }
    }
    return 0;
}
