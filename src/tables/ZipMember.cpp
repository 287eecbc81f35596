#include "tables/ZipMember.h"

#include "tables/WorkbookXml.h"

#include <algorithm>
#include <quazip/quazip.h>

namespace morvane::Workbook {

ZipMember::ZipMember(QuaZip& zip, std::size_t& inflatedTotal, qint64 limit)
    : m_file(&zip), m_inflatedTotal(inflatedTotal), m_limit(limit) {}

ZipMember::~ZipMember() {
    if (m_file.isOpen()) {
        m_file.close();
    }
}

bool ZipMember::openPart(const QString& name) {
    m_name = name;
    QuaZip* const zip = m_file.getZip();
    if (!zip->setCurrentFile(name)) {
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(" cannot be unpacked: the archive is damaged");
        return false;
    }
    return QIODevice::open(QIODevice::ReadOnly);
}

QByteArray ZipMember::readWhole() {
    QByteArray bytes = readAll();
    if (!m_failure.empty()) {
        return {};
    }
    return bytes;
}

qint64 ZipMember::readData(char* data, qint64 maxSize) {
    if (!m_failure.empty()) {
        return -1;
    }
    if (m_finished) {
        return 0;
    }
    // One byte past the limit tells a part of exactly that size from a larger one.
    const qint64 wanted = std::min(maxSize, m_limit + 1 - m_read);
    const qint64 count = m_file.read(data, wanted);
    if (count < 0 || m_file.getZipError() != UNZ_OK) {
        return fail(" cannot be unpacked: the archive is damaged");
    }
    m_read += count;
    m_inflatedTotal += static_cast<std::size_t>(count);
    if (m_read > m_limit) {
        return fail(" unpacks to more than " + std::to_string(m_limit >> 20) + " MiB: too large");
    }
    if (count == 0 && wanted > 0) {
        return finish();
    }
    return count;
}

// The checksum is compared when the part is closed after its last byte, but only when as many
// bytes came out as the archive declares.
qint64 ZipMember::finish() {
    m_finished = true;
    if (m_read != m_file.usize()) {
        return fail(" cannot be unpacked: it holds another size than the archive declares");
    }
    m_file.close();
    if (m_file.getZipError() != UNZ_OK) {
        return fail(" cannot be unpacked: its checksum does not match");
    }
    return 0;
}

qint64 ZipMember::writeData(const char*, qint64) {
    return -1;
}

qint64 ZipMember::fail(const std::string& why) {
    if (m_failure.empty()) {
        m_failure = "the workbook's part " + utf8(m_name) + why;
    }
    return -1;
}

} // namespace morvane::Workbook
