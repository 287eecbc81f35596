#pragma once

#include <QStringView>
#include <string>

class QXmlStreamReader;

// What the XLSX and ODS readers both need of their XML.
namespace morvane::Workbook {

// The most columns a sheet may have, as in the spreadsheets themselves (XFD): a cell beyond is
// no data a spreadsheet wrote.
inline constexpr long long maximumColumns = 16'384;

// Unpacked size limits: a sheet is read as it is unpacked, the other parts are held whole.
inline constexpr long long maximumSheetBytes = 2LL << 30;
inline constexpr long long maximumPartBytes = 256LL << 20;

std::string utf8(QStringView text);

// The value of the current element's attribute with this local name (any namespace), or empty.
QStringView attribute(const QXmlStreamReader& xml, QStringView localName);

// Moves to the next token; false at the end of the document and on any error, including a
// part that could not be unpacked further (where the reader itself would wait for more bytes).
bool readOn(QXmlStreamReader& xml);

// The text of the current element and all within it, up to its end; without recursion, so that
// deeply nested elements cannot exhaust the stack.
QString elementText(QXmlStreamReader& xml);

} // namespace morvane::Workbook
