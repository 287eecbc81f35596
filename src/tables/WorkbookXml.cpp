#include "tables/WorkbookXml.h"

#include <QXmlStreamReader>

namespace morvane::Workbook {

std::string utf8(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QStringView attribute(const QXmlStreamReader& xml, QStringView localName) {
    for (const QXmlStreamAttribute& attr : xml.attributes()) {
        if (attr.name() == localName) {
            return attr.value();
        }
    }
    return {};
}

} // namespace morvane::Workbook
