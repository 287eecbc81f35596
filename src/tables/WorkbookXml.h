#pragma once

#include <QStringView>
#include <string>

class QXmlStreamReader;

// What the XLSX and ODS readers both need of their XML.
namespace morvane::Workbook {

std::string utf8(QStringView text);

// The value of the current element's attribute with this local name (any namespace), or empty.
QStringView attribute(const QXmlStreamReader& xml, QStringView localName);

} // namespace morvane::Workbook
