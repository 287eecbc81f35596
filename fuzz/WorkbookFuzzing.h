#pragma once

#include "tables/TableColumns.h"
#include "tables/Workbook.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// The workbook readers open files: each input is written to this process's own file first.
namespace morvane::fuzz {

// Removed when the fuzzer ends.
class InputFile {
public:
    explicit InputFile(const char* extension)
        : m_path("/tmp/morvane-fuzz-" + std::to_string(::getpid()) + extension) {}
    ~InputFile() { std::remove(m_path.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    QString write(const std::uint8_t* bytes, std::size_t size) const {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return QString::fromStdString(m_path);
    }

private:
    std::string m_path;
};

inline QString inputFile(const std::uint8_t* bytes, std::size_t size, const char* extension) {
    static const InputFile file(extension);
    return file.write(bytes, size);
}

// Every read must end with sheets or an answer that says why not, and the sheets must name
// their columns.
inline void check(const TableReadResult& read) {
    if (!read) {
        if (read.error.empty()) {
            std::abort();
        }
        return;
    }
    for (const Sheet& sheet : read.table.sheets) {
        if (TableColumns::names(sheet).size() != sheet.columnCount()) {
            std::abort();
        }
    }
}

} // namespace morvane::fuzz
