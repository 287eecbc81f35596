/*
 * Small XML helpers shared by the workbook readers, built so that loops over a QXmlStreamReader
 * end on the first error instead of going on.
 */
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

bool readOn(QXmlStreamReader& xml) {
    if (xml.atEnd() || xml.hasError()) {
        return false;
    }
    xml.readNext();
    return !xml.hasError();
}

QString elementText(QXmlStreamReader& xml) {
    QString text;
    // Depth starts at 1 for the element already open. Nested starts raise it, and the loop ends at
    // the element's own end tag or on any error.
    int depth = 1;
    while (depth > 0 && readOn(xml)) {
        if (xml.isCharacters() || xml.isEntityReference()) {
            text += xml.text();
        } else if (xml.isStartElement()) {
            ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

} // namespace morvane::Workbook
