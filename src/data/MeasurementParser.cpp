#include "data/MeasurementParser.h"

#include "base/TwoHalves.h"
#include "data/NumberText.h"
#include "data/QuickNumber.h"
#include "data/TabFields.h"
#include "data/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sys/mman.h>

namespace morvane {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// What is kept of a line: a measurement line is a few dozen bytes and a header a few hundred,
// so only a hostile file has longer ones, whose rest could otherwise fill the memory.
constexpr std::size_t maximumLineBytes = 1 << 20;

void appendCut(std::string& kept, std::string_view bytes) {
    if (kept.size() < maximumLineBytes) {
        kept.append(bytes.substr(0, maximumLineBytes - kept.size()));
    }
}

// The quick number of a field that starts at p, and where it ends: at a byte before `end`, which
// the caller checks. nullptr when the field is no quick number or runs to `end`.
[[gnu::always_inline]] inline const char* quickField(const char* p, const char* end,
                                                     bool acceptComma, double& value) {
    p = NumberText::readQuickNumber(p, end, acceptComma, value);
    return p == end ? nullptr : p;
}

// A data line as nearly every file has it: a sample number above 0, four values and a colour
// index (or none), every field a quick number (NumberText::readQuickNumber) that the next tab or
// the line end follows at once, and a line end before `end`. Fills the row's read fields as the
// general way does and returns the start of the next line; nullptr for any other line, which
// then goes the general way. Such a line is ASCII and so valid UTF-8.
const char* readQuickRow(const char* p, const char* end, datarow& row) {
    double number = 0;
    p = quickField(p, end, true, number);
    const std::optional<std::int32_t> anr = NumberText::truncateToInt32(number);
    if (p == nullptr || *p != '\t' || !anr || *anr <= 0) {
        return nullptr;
    }
    row.anr = *anr;
    p = quickField(p + 1, end, true, row.a);
    if (p == nullptr || *p != '\t') {
        return nullptr;
    }
    p = quickField(p + 1, end, true, row.b);
    if (p == nullptr || *p != '\t') {
        return nullptr;
    }
    p = quickField(p + 1, end, true, row.c);
    if (p == nullptr || *p != '\t') {
        return nullptr;
    }
    p = quickField(p + 1, end, true, row.d);
    if (p == nullptr) {
        return nullptr;
    }
    if (*p == '\t') {
        p = quickField(p + 1, end, false, number);
        if (p == nullptr) {
            return nullptr;
        }
        row.farbe = NumberText::saturateToInt32(number);
    }
    if (*p == '\n') {
        return p + 1;
    }
    // A CR as the last byte may be the first half of a CRLF that the next block completes.
    if (*p != '\r' || p + 1 == end) {
        return nullptr;
    }
    return p[1] == '\n' ? p + 2 : p + 1;
}

// Rows are written once, front to back, into fresh memory: a million of them touch 27,000 pages
// of 4 KB, and setting those up costs the system more than reading the file. Large pages of
// 2 MB need 500 times fewer page faults; the system gives them where it can.
void adviseLargePages(datarow* rows, std::size_t count) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t largePage = 2 << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(rows);
    const std::uintptr_t end = begin + count * sizeof(datarow);
    const std::uintptr_t first = (begin + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t last = end & ~(largePage - 1);
    if (first < last) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)rows;
    (void)count;
#endif
}

} // namespace

MeasurementParser::MeasurementParser(std::size_t sizeHint)
    : MeasurementParser(Role::WholeFile, sizeHint) {}

MeasurementParser::MeasurementParser(Role role, std::size_t sizeHint)
    : m_data(std::make_shared<Dataset>()), m_headerDone(role == Role::DataLinesOnly),
      m_rowsReserved(role == Role::DataLinesOnly), m_lineEndsNoted(role == Role::WholeFile),
      m_sizeHint(sizeHint) {}

void MeasurementParser::feedWholeLines(std::string_view lines,
                                       const std::function<void()>& alongside) {
    // Below this a second thread costs more than it saves.
    constexpr std::size_t worthSplitting = 256 * 1024;
    if (!m_headerDone && m_partial.empty() && !m_pendingCR && !lines.empty()) {
        const std::size_t headerEnd = lines.find('\n');
        if (headerEnd != std::string_view::npos) {
            feed(lines.substr(0, headerEnd + 1)); // the header (and any lines before the LF)
            lines.remove_prefix(headerEnd + 1);
        }
    }
    if (!m_headerDone || !m_partial.empty() || m_pendingCR || lines.size() < worthSplitting ||
        lines.back() != '\n') {
        feed(lines);
        if (alongside) {
            alongside();
        }
        return;
    }
    // Besides its part, the calling thread does `alongside` (reading the next block) and appends
    // the helper's rows, about as much work as parsing another fifth of the block: with 60 % of
    // the lines the other thread finishes at about the same time.
    const std::size_t split = lines.find('\n', lines.size() / 10 * 6) + 1;
    if (!m_helper) {
        m_helper =
            std::unique_ptr<MeasurementParser>(new MeasurementParser(Role::DataLinesOnly, 0));
        // Room for more rows than a part of that size holds in practice (10 bytes a line).
        m_helper->m_data->reihen().reserve((lines.size() - split) / 10 + 16);
    }
    MeasurementParser& helper = *m_helper;
    helper.m_classField = m_classField;
    helper.m_sampleField = m_sampleField;
    bothAtOnce(
        [&] {
            helper.feed(lines.substr(split));
            if (alongside) {
                alongside();
            }
        },
        [&] { feed(lines.substr(0, split)); });
    std::vector<datarow>& helperRows = helper.m_data->reihen();
    takeHelperNames(m_data->reihen().size());
    m_data->reihen().insert(m_data->reihen().end(), helperRows.begin() + 1, helperRows.end());
    helperRows.resize(1);
    m_validUtf8 = m_validUtf8 && helper.m_validUtf8;
}

void MeasurementParser::feed(std::string_view chunk) {
    if (chunk.empty()) {
        return;
    }
    if (m_pendingCR) {
        m_pendingCR = false;
        noteLineEnd(chunk.front() == '\n' ? LineEnd::CRLF : LineEnd::CR);
        if (chunk.front() == '\n') {
            chunk.remove_prefix(1);
        }
    }
    const char* const begin = chunk.data();
    const char* const end = begin + chunk.size();
    const char* cursor = begin;
    // Next LF and next CR, each found with memchr and kept until passed.
    const char* nextLF = nullptr;
    const char* nextCR = nullptr;
    while (cursor < end) {
        if (m_partial.empty() && m_rowsReserved && (m_lineEnd || !m_lineEndsNoted)) {
            cursor = quickRows(cursor, end);
            if (cursor == end) {
                return;
            }
        }
        if (nextLF == nullptr || nextLF < cursor) {
            nextLF = static_cast<const char*>(std::memchr(cursor, '\n', end - cursor));
            if (nextLF == nullptr) {
                nextLF = end;
            }
        }
        if (nextCR == nullptr || nextCR < cursor) {
            nextCR = static_cast<const char*>(std::memchr(cursor, '\r', end - cursor));
            if (nextCR == nullptr) {
                nextCR = end;
            }
        }
        const char* const lineEnd = std::min(nextLF, nextCR);
        if (lineEnd == end) {
            appendCut(m_partial, std::string_view(cursor, static_cast<std::size_t>(end - cursor)));
            return;
        }
        std::string_view bytes(cursor, static_cast<std::size_t>(lineEnd - cursor));
        if (!m_partial.empty()) {
            appendCut(m_partial, bytes);
            bytes = m_partial;
        }
        line(bytes);
        m_partial.clear();
        if (*lineEnd == '\n') {
            noteLineEnd(LineEnd::LF);
            cursor = lineEnd + 1;
        } else if (lineEnd + 1 == end) {
            m_pendingCR = true; // CR or CRLF: decided by the next chunk
            cursor = end;
        } else {
            const bool crlf = lineEnd[1] == '\n';
            noteLineEnd(crlf ? LineEnd::CRLF : LineEnd::CR);
            cursor = lineEnd + (crlf ? 2 : 1);
        }
    }
}

// Once the first line end is known (or another parser keeps it) and the row array reserved, a
// line of the common form changes nothing but the rows.
const char* MeasurementParser::quickRows(const char* cursor, const char* end) {
    std::vector<datarow>& rows = m_data->reihen();
    while (cursor < end) {
        datarow& row = rows.emplace_back();
        const char* const next = readQuickRow(cursor, end, row);
        if (next == nullptr) {
            rows.pop_back();
            return cursor;
        }
        row.calc();
        cursor = next;
    }
    return cursor;
}

void MeasurementParser::noteLineEnd(LineEnd lineEnd) {
    if (!m_lineEnd) {
        m_lineEnd = lineEnd;
    }
}

void MeasurementParser::line(std::string_view bytes) {
    if (m_validUtf8 && !TextCodec::isValidUtf8(bytes)) {
        m_validUtf8 = false;
    }
    if (!m_headerDone) {
        m_headerDone = true;
        m_headerBytes.assign(bytes.substr(0, maximumLineBytes));
        noteNameFields(m_headerBytes);
        return;
    }
    reserveRows(bytes);
    dataLine(bytes);
}

// A million-row file should not grow its row array by doubling (peak 1.5x to 2x of the rows):
// estimate the row count from the first data line's length and the file size.
void MeasurementParser::reserveRows(std::string_view firstBytes) {
    if (m_rowsReserved) {
        return;
    }
    m_rowsReserved = true;
    const std::size_t lineLength = std::max<std::size_t>(firstBytes.size() + 1, 12);
    const std::size_t estimate = m_sizeHint / lineLength;
    std::vector<datarow>& rows = m_data->reihen();
    rows.reserve(std::min<std::size_t>(estimate + estimate / 8 + 16, 50'000'000));
    adviseLargePages(rows.data() + rows.size(), rows.capacity() - rows.size());
}

void MeasurementParser::dataLine(std::string_view bytes) {
    std::array<std::string_view, 8> fields{};
    const std::size_t fieldCount = splitTabFields(bytes, fields);
    if (fieldCount <= 4) {
        return;
    }
    const std::optional<std::int32_t> anr =
        NumberText::truncateToInt32(NumberText::parseValue(fields[0]));
    if (!anr || *anr <= 0) {
        return;
    }
    datarow row;
    row.anr = *anr;
    row.a = NumberText::parseValue(fields[1]);
    row.b = NumberText::parseValue(fields[2]);
    row.c = NumberText::parseValue(fields[3]);
    row.d = NumberText::parseValue(fields[4]);
    row.farbe = NumberText::saturateToInt32(NumberText::parsePlainNumber(fields[5]));
    if (m_classField) {
        nameClass(row.farbe, fields[6]);
    }
    m_data->addrow(row, m_sampleField ? std::string(fields[7]) : std::string());
}

// Older files may carry remarks of any kind after the colour, which were never names: only a
// header that says Klasse and Probe makes fields 7 and 8 names.
void MeasurementParser::noteNameFields(std::string_view header) {
    std::array<std::string_view, 8> fields{};
    splitTabFields(header, fields);
    m_classField = fields[6] == "Klasse";
    m_sampleField = m_classField && fields[7] == "Probe";
}

// Rows of one colour belong to one class: the first name given to the colour stays.
void MeasurementParser::nameClass(std::int32_t colour, std::string_view name) {
    if (name.empty() || colour < 0 || colour >= classNameCount) {
        return;
    }
    std::vector<std::string>& names = m_data->classNames;
    names.resize(classNameCount);
    std::string& entry = names[static_cast<std::size_t>(colour)];
    if (entry.empty()) {
        entry = name;
    }
}

// The helper read lines that follow this parser's: its names go after this parser's rows, and
// a class this parser has named keeps its name.
void MeasurementParser::takeHelperNames(std::size_t rowsBefore) {
    Dataset& helper = *m_helper->m_data;
    for (std::size_t colour = 0; colour < helper.classNames.size(); ++colour) {
        nameClass(static_cast<std::int32_t>(colour), helper.classNames[colour]);
    }
    helper.classNames.clear();
    if (!helper.sampleNames.empty()) {
        std::vector<std::string>& names = m_data->sampleNames;
        names.resize(rowsBefore);
        std::move(helper.sampleNames.begin() + 1, helper.sampleNames.end(),
                  std::back_inserter(names));
        helper.sampleNames.clear();
    }
}

// Names are kept as the file's bytes until the file is known to be UTF-8 or not.
void MeasurementParser::decodeNames(TextEncoding encoding) {
    Dataset& data = *m_data;
    if (!data.sampleNames.empty()) {
        data.sampleNames.resize(data.reihen().size());
    }
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithBom) {
        return;
    }
    for (std::vector<std::string>* names : {&data.classNames, &data.sampleNames}) {
        for (std::string& name : *names) {
            if (!name.empty()) {
                name = TextCodec::decode(name, encoding);
            }
        }
    }
}

std::shared_ptr<Dataset> MeasurementParser::finish() {
    if (m_pendingCR) {
        m_pendingCR = false;
        noteLineEnd(LineEnd::CR);
    }
    if (!m_partial.empty()) {
        const std::string last = std::move(m_partial);
        m_partial.clear();
        line(last);
    }
    Dataset& data = *m_data;
    data.format.lineEnd = m_lineEnd.value_or(LineEnd::LF);
    std::string_view header = m_headerBytes;
    if (m_validUtf8) {
        const bool bom = header.substr(0, byteOrderMark.size()) == byteOrderMark;
        data.format.encoding = bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;
        if (bom) {
            header.remove_prefix(byteOrderMark.size());
        }
    } else {
        data.format.encoding =
            data.format.lineEnd == LineEnd::CR ? TextEncoding::MacRoman : TextEncoding::Windows1252;
    }
    data.headline = TextCodec::decode(header, data.format.encoding);
    decodeNames(data.format.encoding);
    data.getmenunames();
    return std::move(m_data);
}

} // namespace morvane
