#include "data/MeasurementFile.h"

#include "base/FileDescriptor.h"
#include "base/FileWriting.h"
#include "data/MeasurementParser.h"
#include "data/NumberText.h"
#include "data/TabFields.h"
#include "data/TextCodec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace morvane::MeasurementFile {
namespace {

// The reader holds two blocks: large enough that a thread for each costs little, small enough
// that reading takes 4 MB of memory beside the rows.
constexpr std::size_t readChunkSize = 2 << 20;

std::string systemReason(int error) {
    return std::strerror(error);
}

std::string_view lineEndText(LineEnd lineEnd) {
    switch (lineEnd) {
    case LineEnd::CRLF:
        return "\r\n";
    case LineEnd::CR:
        return "\r";
    case LineEnd::LF:
        break;
    }
    return "\n";
}

// Text saved as UTF-16 (a spreadsheet's "Unicode text") has a NUL byte beside every character:
// read byte by byte it would give no rows and names full of NULs, so it is refused with a reason.
bool startsWithUtf16Mark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// Reads a file block by block into two buffers in turn, so that a block can be parsed while the
// next one is read.
class BlockReader {
public:
    // fileSize: the expected size, so that a small file gets small buffers (0 if unknown).
    BlockReader(int fd, std::size_t fileSize)
        : m_fd(fd), m_capacity(std::clamp<std::size_t>(fileSize + 1, 64 << 10, readChunkSize)) {}

    // Fills the other buffer with `carried` (bytes of the current block, which stays untouched)
    // and as many bytes of the file as fit after it, and makes that the current block. False on
    // a read error (see error()).
    bool readNext(std::string_view carried) {
        std::unique_ptr<char[]>& buffer = m_buffers[1 - m_current];
        if (!buffer) {
            buffer = std::make_unique_for_overwrite<char[]>(m_capacity);
        }
        if (!carried.empty()) {
            std::memcpy(buffer.get(), carried.data(), carried.size());
        }
        for (;;) {
            const ssize_t count =
                ::read(m_fd, buffer.get() + carried.size(), m_capacity - carried.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                m_error = errno;
                return false;
            }
            m_current = 1 - m_current;
            m_size = carried.size() + static_cast<std::size_t>(count);
            m_readMore = count > 0;
            return true;
        }
    }
    std::string_view block() const { return {m_buffers[m_current].get(), m_size}; }
    // False once the file is at its end: the block then holds only bytes carried over.
    bool readMore() const { return m_readMore; }
    int error() const { return m_error; }

private:
    int m_fd;
    std::size_t m_capacity;
    std::unique_ptr<char[]> m_buffers[2];
    int m_current = 0;
    std::size_t m_size = 0;
    bool m_readMore = false;
    int m_error = 0;
};

void appendInteger(std::string& out, std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The header of a file with names: the first six fields as read, then the names' headings.
std::string namedHeadline(std::string_view headline) {
    std::array<std::string_view, 6> fields{};
    splitTabFields(headline, fields);
    std::string named(fields[0]);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        named += '\t';
        named += fields[i];
    }
    return named + "\tKlasse\tProbe";
}

// A name as a field: a tab or line end inside it would split the line, so it becomes a blank.
void appendName(std::string& out, std::string_view name, TextEncoding encoding) {
    out += '\t';
    const std::size_t start = out.size();
    out += TextCodec::encode(name, encoding);
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

// Produces the file's bytes in blocks of about a megabyte and hands each to `flush`, which
// returns false to stop on a write error.
template <typename Flush>
bool writeLines(const Dataset& data, Flush&& flush) {
    constexpr std::size_t blockSize = 1 << 20;
    const std::string_view lineEnd = lineEndText(data.format.lineEnd);
    std::string block;
    block.reserve(blockSize + 256 + data.headline.size());
    if (data.format.encoding == TextEncoding::Utf8WithBom) {
        block += "\xEF\xBB\xBF";
    }
    const bool named = data.hasNames();
    block += TextCodec::encode(named ? namedHeadline(data.headline) : data.headline,
                               data.format.encoding);
    block += lineEnd;
    for (std::int32_t i = 1; i <= data.anzahl(); ++i) {
        const datarow& row = data.row(i);
        appendInteger(block, row.anr);
        for (double value : {row.a, row.b, row.c, row.d}) {
            char text[NumberText::maxFormattedValueLength + 1];
            text[0] = '\t';
            block.append(text, NumberText::formatValue(value, text + 1));
        }
        block += '\t';
        appendInteger(block, row.farbe);
        if (named) {
            appendName(block, data.className(row.farbe), data.format.encoding);
            appendName(block, data.sampleName(i), data.format.encoding);
        }
        block += lineEnd;
        if (block.size() >= blockSize) {
            if (!flush(std::string_view(block))) {
                return false;
            }
            block.clear();
        }
    }
    return block.empty() || flush(std::string_view(block));
}

} // namespace

std::shared_ptr<Dataset> parse(std::string_view bytes) {
    MeasurementParser parser(bytes.size());
    parser.feed(bytes);
    return parser.finish();
}

namespace {

LoadResult loadUnguarded(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return {nullptr, "is a folder, not a measurement file"};
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return {nullptr, systemReason(errno)};
    }
    struct stat info {};
    const std::size_t sizeHint =
        ::fstat(fd.get(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    MeasurementParser parser(sizeHint);
    // Blocks of whole lines go to the parser (which reads large ones on two threads) while the
    // next block is read into the other buffer; the unfinished last line of a block goes to the
    // front of the other buffer, before the rest of it.
    BlockReader reader(fd.get(), sizeHint);
    if (!reader.readNext({})) {
        return {nullptr, systemReason(reader.error())};
    }
    if (startsWithUtf16Mark(reader.block())) {
        return {nullptr, "UTF-16 text, which is not read: save the file as UTF-8 or Windows "
                         "text (tab-separated)"};
    }
    while (reader.readMore()) {
        const std::string_view block = reader.block();
        const std::size_t lastLineFeed = block.rfind('\n');
        if (lastLineFeed == std::string_view::npos) {
            parser.feed(block); // lone CR line ends: the parser keeps the unfinished line
            if (!reader.readNext({})) {
                return {nullptr, systemReason(reader.error())};
            }
            continue;
        }
        const std::string_view rest = block.substr(lastLineFeed + 1);
        bool read = false;
        parser.feedWholeLines(block.substr(0, lastLineFeed + 1),
                              [&] { read = reader.readNext(rest); });
        if (!read) {
            return {nullptr, systemReason(reader.error())};
        }
    }
    parser.feed(reader.block());
    std::shared_ptr<Dataset> data = parser.finish();
    data->file = path;
    return {std::move(data), {}};
}

} // namespace

LoadResult load(const std::filesystem::path& path) {
    // Rows take ten times the bytes of their lines: a file that still asks for more memory than
    // there is gets an answer instead of ending the program.
    try {
        return loadUnguarded(path);
    } catch (const std::bad_alloc&) {
        return {nullptr, "too large for memory"};
    }
}

std::string serialise(const Dataset& data) {
    std::string out;
    writeLines(data, [&](std::string_view block) {
        out += block;
        return true;
    });
    return out;
}

SaveResult save(Dataset& data, const std::filesystem::path& path) {
    const FileWriting::Result written = FileWriting::write(
        path, [&data](const FileWriting::Sink& sink) { return writeLines(data, sink); });
    if (!written) {
        return {false, written.error};
    }
    data.changed = 0;
    data.file = path;
    return {true, {}};
}

} // namespace morvane::MeasurementFile
