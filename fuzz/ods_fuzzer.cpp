// Feeds arbitrary bytes to the ODS reader as a workbook file, whole and as the import dialog's
// preview.
#include "WorkbookFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace morvane;
    const QString path = fuzz::inputFile(bytes, size, ".ods");
    fuzz::check(Workbook::readOds(path));
    fuzz::check(Workbook::readOds(path, 2));
    return 0;
}
