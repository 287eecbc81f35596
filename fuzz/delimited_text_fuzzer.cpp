// Feeds arbitrary bytes to the text table reader as a file's bytes, with the separator found
// and with each one given, and names the columns of what it reads: every input must end with a
// sheet or an answer, within the fuzzer's memory and time.
#include "tables/TableColumns.h"
#include "tables/TableFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace morvane;
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    for (const char separator : {'\0', ',', ';', '\t'}) {
        const TableReadResult read = TableFile::readText(input, separator);
        if (!read) {
            if (read.error.empty()) {
                std::abort();
            }
            continue;
        }
        const Sheet& sheet = read.table.sheets.front();
        if (TableColumns::names(sheet).size() != sheet.columnCount()) {
            std::abort();
        }
    }
    return 0;
}
