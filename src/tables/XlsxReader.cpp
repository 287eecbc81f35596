#include "tables/Workbook.h"
#include "tables/WorkbookXml.h"

#include <QXmlStreamReader>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace morvane::Workbook {
namespace {

bool readEntry(QuaZip& zip, const QString& name, QByteArray& bytes) {
    if (!zip.setCurrentFile(name)) {
        return false;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    bytes = file.readAll();
    return file.getZipError() == UNZ_OK;
}

// The text of every <t> below the current element (rich text runs joined; phonetic hints left
// out), up to the element's end.
std::string collectText(QXmlStreamReader& xml) {
    const QString element = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh") {
                ++phonetic;
            } else if (xml.name() == u"t" && phonetic == 0) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh") {
                --phonetic;
            } else if (xml.name() == element) {
                break;
            }
        }
    }
    return utf8(text);
}

std::vector<std::string> sharedStrings(const QByteArray& bytes) {
    std::vector<std::string> strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            strings.push_back(collectText(xml));
        }
    }
    return strings;
}

// "BC12" -> 54 (0-based column); no letters gives -1.
long long columnOfReference(QStringView reference) {
    long long column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const QChar c = reference[i];
        if (c >= u'A' && c <= u'Z') {
            column = column * 26 + (c.unicode() - u'A' + 1);
        } else if (c >= u'a' && c <= u'z') {
            column = column * 26 + (c.unicode() - u'a' + 1);
        } else {
            break;
        }
        if (column > 1'000'000) {
            return -1;
        }
    }
    return i == 0 ? -1 : column - 1;
}

class SheetXml {
public:
    SheetXml(QIODevice* device, const std::vector<std::string>& strings, Sheet& sheet,
             std::size_t rowLimit)
        : m_xml(device), m_strings(strings), m_sheet(sheet), m_rowLimit(rowLimit) {}

    QString read() {
        while (!m_xml.atEnd() && (m_rowLimit == 0 || m_sheet.rowCount() < m_rowLimit)) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == u"row") {
                row();
            }
        }
        return m_xml.hasError() ? m_xml.errorString() : QString();
    }

private:
    void row() {
        long long next = 0;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.name() == u"c") {
                const long long column = columnOfReference(attribute(m_xml, u"r"));
                const long long at = column >= next ? column : next;
                for (; next < at; ++next) {
                    m_sheet.addCell({});
                }
                m_sheet.addCell(cell());
                ++next;
            } else if (m_xml.isEndElement() && m_xml.name() == u"row") {
                break;
            }
        }
        m_sheet.endRow();
    }

    std::string cell() {
        const QString type = attribute(m_xml, u"t").toString(); // the reader moves on below
        std::string value;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                if (m_xml.name() == u"v") {
                    value = utf8(m_xml.readElementText());
                } else if (m_xml.name() == u"is") {
                    value = collectText(m_xml);
                } else if (m_xml.name() == u"f") {
                    m_xml.skipCurrentElement();
                }
            } else if (m_xml.isEndElement() && m_xml.name() == u"c") {
                break;
            }
        }
        if (type == u"s") {
            bool ok = false;
            const unsigned long index = QString::fromStdString(value).toULong(&ok);
            return ok && index < m_strings.size() ? m_strings[index] : std::string();
        }
        if (type == u"b") {
            return value == "1" ? "TRUE" : "FALSE";
        }
        return value;
    }

    QXmlStreamReader m_xml;
    const std::vector<std::string>& m_strings;
    Sheet& m_sheet;
    std::size_t m_rowLimit;
};

struct SheetEntry {
    QString name;
    QString relation;
};

std::vector<SheetEntry> workbookSheets(const QByteArray& bytes) {
    std::vector<SheetEntry> sheets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
            sheets.push_back(
                {attribute(xml, u"name").toString(), attribute(xml, u"id").toString()});
        }
    }
    return sheets;
}

std::map<QString, QString> relationTargets(const QByteArray& bytes) {
    std::map<QString, QString> targets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            QString target = attribute(xml, u"Target").toString();
            target = target.startsWith('/') ? target.mid(1) : "xl/" + target;
            targets[attribute(xml, u"Id").toString()] = target;
        }
    }
    return targets;
}

} // namespace

TableReadResult readXlsx(const QString& path, std::size_t rowLimit) {
    TableReadResult result;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        result.error = "the workbook cannot be opened as a zip archive";
        return result;
    }
    QByteArray workbook;
    QByteArray relations;
    if (!readEntry(zip, "xl/workbook.xml", workbook) ||
        !readEntry(zip, "xl/_rels/workbook.xml.rels", relations)) {
        result.error = "no XLSX workbook (xl/workbook.xml is missing)";
        return result;
    }
    QByteArray stringBytes;
    std::vector<std::string> strings;
    if (readEntry(zip, "xl/sharedStrings.xml", stringBytes)) {
        strings = sharedStrings(stringBytes);
    }
    const std::map<QString, QString> targets = relationTargets(relations);
    for (const SheetEntry& entry : workbookSheets(workbook)) {
        const auto target = targets.find(entry.relation);
        if (target == targets.end() || !zip.setCurrentFile(target->second)) {
            continue; // a chart sheet or a missing part: nothing to read
        }
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        Sheet sheet;
        sheet.name = utf8(entry.name);
        const QString error = SheetXml(&file, strings, sheet, rowLimit).read();
        if (!error.isEmpty()) {
            result.error = "sheet \"" + sheet.name + "\" is damaged: " + utf8(error);
            return result;
        }
        result.table.sheets.push_back(std::move(sheet));
    }
    if (result.table.sheets.empty()) {
        result.error = "the workbook holds no sheet with cells";
    }
    result.table.description = "XLSX workbook";
    return result;
}

TableReadResult read(const QString& path, std::size_t rowLimit) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        return {{}, "the workbook cannot be opened as a zip archive"};
    }
    const bool ods = zip.setCurrentFile("content.xml");
    const bool xlsx = zip.setCurrentFile("xl/workbook.xml");
    zip.close();
    if (xlsx) {
        return readXlsx(path, rowLimit);
    }
    if (ods) {
        return readOds(path, rowLimit);
    }
    return {{}, "a zip archive that is neither an XLSX nor an ODS workbook"};
}

bool isZipArchive(std::string_view firstBytes) {
    return firstBytes.starts_with("PK\x03\x04");
}

} // namespace morvane::Workbook
