// Feeds arbitrary bytes to the XLSX reader as a workbook file, whole and as the import dialog's
// preview.
#include "WorkbookFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace morvane;
    const QString path = fuzz::inputFile(bytes, size, ".xlsx");
    fuzz::check(Workbook::readXlsx(path));
    fuzz::check(Workbook::readXlsx(path, 2));
    return 0;
}
