#pragma once

#include "data/Dataset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Streaming reader of a measurement file: feed() takes the bytes in chunks of any size (a line
// may span chunks), finish() returns the data set. Lines end in LF, CRLF or a lone CR; the first
// line end seen is remembered for writing. Data lines are parsed as bytes (numbers are ASCII);
// the header is decoded at the end, once the whole file is known to be UTF-8 or not.
class MeasurementParser {
public:
    // sizeHint: the expected total size in bytes, used to reserve room for the rows.
    explicit MeasurementParser(std::size_t sizeHint = 0);

    void feed(std::string_view chunk);
    // As feed, for a block that ends with a line feed: a large one is read on two threads, its
    // first 60 % (up to a line end) into this parser's rows on another thread, the rest by a
    // helper on the calling thread, whose rows are then appended. `alongside` (if any) runs on
    // the calling thread meanwhile and must not touch the block: reading the next one into
    // another buffer, for example.
    void feedWholeLines(std::string_view lines, const std::function<void()>& alongside = {});
    std::shared_ptr<Dataset> finish();

private:
    enum class Role { WholeFile, DataLinesOnly };
    MeasurementParser(Role role, std::size_t sizeHint);

    const char* quickRows(const char* cursor, const char* end);
    void line(std::string_view bytes);
    void dataLine(std::string_view bytes);
    void noteLineEnd(LineEnd lineEnd);
    void reserveRows(std::string_view firstBytes);
    void noteNameFields(std::string_view header);
    void nameClass(std::int32_t colour, std::string_view name);
    void takeHelperNames(std::size_t rowsBefore);
    void decodeNames(TextEncoding encoding);

    static constexpr std::int32_t classNameCount = 16; // colour indices 0 to 15

    std::shared_ptr<Dataset> m_data;
    std::string m_partial;     // bytes of a line that continues in the next chunk
    std::string m_headerBytes; // raw bytes of the first line
    bool m_headerDone = false;
    bool m_pendingCR = false; // the previous chunk ended in CR: is the next byte LF?
    bool m_validUtf8 = true;
    bool m_rowsReserved = false;
    bool m_classField = false;  // field 7 holds class names (the header says so)
    bool m_sampleField = false; // field 8 holds sample names
    bool m_lineEndsNoted;       // false for a helper: the parser it helps keeps the first line end
    std::optional<LineEnd> m_lineEnd;
    std::size_t m_sizeHint;
    std::unique_ptr<MeasurementParser> m_helper; // reads the last part of large blocks
};

} // namespace morvane
