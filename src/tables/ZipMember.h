#pragma once

#include <QIODevice>
#include <quazip/quazipfile.h>
#include <string>

class QuaZip;

namespace morvane::Workbook {

// One part of a workbook's zip archive, unpacked as it is read. A damaged deflate stream, a
// checksum that does not match or more bytes than `limit` end the reading with an error, where
// the plain archive file would keep answering "not at the end yet" to a reader that waits for
// the rest of its XML.
class ZipMember : public QIODevice {
public:
    // inflatedTotal counts the bytes unpacked from every part of the archive, so that what the
    // cells may spread out into can grow with what the file really holds.
    ZipMember(QuaZip& zip, std::size_t& inflatedTotal, qint64 limit);
    ~ZipMember() override;

    // False when the archive has no such part (failure() then stays empty) or it cannot be
    // unpacked (failure() says why).
    bool openPart(const QString& name);
    // Everything at once, for the small parts; empty with a failure() when that went wrong.
    QByteArray readWhole();
    // Why reading stopped early, e.g. "xl/sharedStrings.xml unpacks to more than 256 MiB: too
    // large"; empty while all is well.
    const std::string& failure() const { return m_failure; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    qint64 fail(const std::string& why);
    qint64 finish();

    QuaZipFile m_file;
    QString m_name;
    std::size_t& m_inflatedTotal;
    qint64 m_limit;
    qint64 m_read = 0;
    bool m_finished = false;
    std::string m_failure;
};

} // namespace morvane::Workbook
