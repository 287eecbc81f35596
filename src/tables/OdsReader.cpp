#include "tables/Workbook.h"
#include "tables/WorkbookXml.h"

#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace morvane::Workbook {
namespace {

// Repetitions beyond this are the formatting of a whole column or row to the sheet's end,
// never data; they are cut here so that a stray format cannot make millions of cells.
constexpr long long maximumRepeat = 1'048'576;

long long repeatOf(const QXmlStreamReader& xml, QStringView localName) {
    bool ok = false;
    const long long count = attribute(xml, localName).toLongLong(&ok);
    return ok && count > 1 ? std::min(count, maximumRepeat) : 1;
}

class ContentXml {
public:
    ContentXml(QIODevice* device, std::vector<Sheet>& sheets, std::size_t rowLimit)
        : m_xml(device), m_sheets(sheets), m_rowLimit(rowLimit) {}

    QString read() {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == u"table") {
                table();
            }
        }
        return m_xml.hasError() ? m_xml.errorString() : QString();
    }

private:
    void table() {
        Sheet sheet;
        sheet.name = utf8(attribute(m_xml, u"name"));
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == u"table-row") {
                if (m_rowLimit > 0 && sheet.rowCount() >= m_rowLimit) {
                    m_xml.skipCurrentElement();
                    continue;
                }
                row(sheet);
            } else if (m_xml.isStartElement() && m_xml.name() == u"table") {
                m_xml.skipCurrentElement(); // a sub-table inside a cell
            } else if (m_xml.isEndElement() && m_xml.name() == u"table") {
                break;
            }
        }
        m_sheets.push_back(std::move(sheet));
    }

    void row(Sheet& sheet) {
        const long long rows = repeatOf(m_xml, u"number-rows-repeated");
        std::vector<std::string> cells;
        long long pendingEmpty = 0;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() &&
                (m_xml.name() == u"table-cell" || m_xml.name() == u"covered-table-cell")) {
                const long long repeat = repeatOf(m_xml, u"number-columns-repeated");
                std::string text = cell();
                if (text.empty()) {
                    pendingEmpty += repeat;
                    continue;
                }
                // Empty cells count only when something follows them.
                cells.resize(cells.size() + static_cast<std::size_t>(pendingEmpty));
                pendingEmpty = 0;
                for (long long i = 0; i < repeat; ++i) {
                    cells.push_back(text);
                }
            } else if (m_xml.isEndElement() && m_xml.name() == u"table-row") {
                break;
            }
        }
        if (cells.empty()) {
            return; // empty rows, however many, are left out
        }
        for (long long r = 0; r < rows; ++r) {
            for (const std::string& text : cells) {
                sheet.addCell(text);
            }
            sheet.endRow();
        }
    }

    // The cell's value: the stored number of numeric cells in full precision, the text of
    // every other kind (paragraphs joined by line breaks).
    std::string cell() {
        const QStringView type = attribute(m_xml, u"value-type");
        std::string value;
        if (type == u"float" || type == u"percentage" || type == u"currency") {
            value = utf8(attribute(m_xml, u"value"));
        } else if (type == u"date") {
            value = utf8(attribute(m_xml, u"date-value"));
        } else if (type == u"time") {
            value = utf8(attribute(m_xml, u"time-value"));
        } else if (type == u"boolean") {
            value = attribute(m_xml, u"boolean-value") == u"true" ? "TRUE" : "FALSE";
        }
        const QString text = paragraphs();
        return value.empty() ? utf8(text) : value;
    }

    QString paragraphs() {
        QString text;
        bool first = true;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == u"p") {
                if (!first) {
                    text += '\n';
                }
                first = false;
                paragraph(text);
            } else if (m_xml.isStartElement() && m_xml.name() == u"annotation") {
                m_xml.skipCurrentElement(); // a comment is not the cell's value
            } else if (m_xml.isEndElement() &&
                       (m_xml.name() == u"table-cell" || m_xml.name() == u"covered-table-cell")) {
                break;
            }
        }
        return text;
    }

    void paragraph(QString& text) {
        int depth = 1;
        while (!m_xml.atEnd() && depth > 0) {
            m_xml.readNext();
            if (m_xml.isCharacters()) {
                text += m_xml.text();
            } else if (m_xml.isStartElement()) {
                ++depth;
                if (m_xml.name() == u"s") {
                    bool ok = false;
                    const int count = attribute(m_xml, u"c").toInt(&ok);
                    text += QString(ok && count > 0 ? std::min(count, 1000) : 1, u' ');
                } else if (m_xml.name() == u"tab") {
                    text += u'\t';
                } else if (m_xml.name() == u"line-break") {
                    text += u'\n';
                } else if (m_xml.name() == u"note") {
                    m_xml.skipCurrentElement();
                    --depth;
                }
            } else if (m_xml.isEndElement()) {
                --depth;
            }
        }
    }

    QXmlStreamReader m_xml;
    std::vector<Sheet>& m_sheets;
    std::size_t m_rowLimit;
};

} // namespace

TableReadResult readOds(const QString& path, std::size_t rowLimit) {
    TableReadResult result;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        result.error = "the workbook cannot be opened as a zip archive";
        return result;
    }
    if (!zip.setCurrentFile("content.xml")) {
        result.error = "no ODS workbook (content.xml is missing)";
        return result;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = "content.xml cannot be unpacked";
        return result;
    }
    const QString error = ContentXml(&file, result.table.sheets, rowLimit).read();
    if (!error.isEmpty()) {
        result.error = "the workbook's content is damaged: " + utf8(error);
        return result;
    }
    if (result.table.sheets.empty()) {
        result.error = "the workbook holds no sheet";
    }
    result.table.description = "ODS workbook";
    return result;
}

} // namespace morvane::Workbook
