/*
 * Reads an XLSX workbook from its zip archive into a table, one sheet at a time. XlsxBook first
 * reads the workbook list and its relations whole, plus the shared strings when present. It then
 * maps each sheet's relation id to its part path and streams that part through SheetXml, which
 * appends cells and rows to a Sheet. One inflated-byte counter is shared by every part of the
 * book, and the CellBudget built on it limits the cells all sheets together may add.
 * Workbook::read opens the archive only to see which parts it holds, then hands the path to the
 * matching reader.
 */
#include "tables/CellBudget.h"
#include "tables/Workbook.h"
#include "tables/WorkbookXml.h"
#include "tables/ZipMember.h"

#include <QXmlStreamReader>
#include <map>
#include <quazip/quazip.h>

namespace morvane::Workbook {
namespace {

// A part held whole. False when it is missing (`failure` empty) or cannot be unpacked.
bool readPart(QuaZip& zip, std::size_t& inflated, const QString& name, QByteArray& bytes,
              std::string& failure) {
    // Parts other than sheets are limited to maximumPartBytes unpacked, and what they unpack is
    // added to the running inflated count.
    ZipMember member(zip, inflated, maximumPartBytes);
    if (!member.openPart(name)) {
        failure = member.failure();
        return false;
    }
    bytes = member.readWhole();
    failure = member.failure();
    return failure.empty();
}

// The text of every <t> below the current element (rich text runs joined; phonetic hints left
// out), up to the element's end.
std::string collectText(QXmlStreamReader& xml) {
    // The element's own name is kept to know which end tag closes it, since <t> elements and runs
    // lie inside it.
    const QString element = xml.name().toString();
    QString text;
    // A depth counter rather than a flag, so a <t> anywhere inside an rPh hint is left out even
    // when hints nest.
    int phonetic = 0;
    while (readOn(xml)) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh") {
                ++phonetic;
            } else if (xml.name() == u"t" && phonetic == 0) {
                text += elementText(xml);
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
    while (readOn(xml)) {
        if (xml.isStartElement() && xml.name() == u"si") {
            strings.push_back(collectText(xml));
        }
    }
    return strings;
}

// "BC12" -> 54 (0-based column); no letters gives -1. Counting stops past the last column a
// sheet may have, which is all the caller needs to know of larger ones.
long long columnOfReference(QStringView reference) {
    // Letters count in base 26 with A as 1: "BC12" gives 2 × 26 + 3 = 55, which is 54 counted from
    // 0. Stopping once the value exceeds maximumColumns keeps long letter runs from overflowing,
    // and the result still trips the caller's limit check.
    long long column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && column <= maximumColumns; ++i) {
        const QChar c = reference[i];
        if (c >= u'A' && c <= u'Z') {
            column = column * 26 + (c.unicode() - u'A' + 1);
        } else if (c >= u'a' && c <= u'z') {
            column = column * 26 + (c.unicode() - u'a' + 1);
        } else {
            break;
        }
    }
    return i == 0 ? -1 : column - 1;
}

class SheetXml {
public:
    SheetXml(ZipMember& member, const std::vector<std::string>& strings, Sheet& sheet,
             CellBudget& budget, std::size_t rowLimit)
        : m_member(member), m_xml(&member), m_strings(strings), m_sheet(sheet), m_budget(budget),
          m_rowLimit(rowLimit) {}

    // Why the sheet could not be read; empty when it could.
    std::string read() {
        // With a row limit, the loop stops once the sheet has that many rows, and the rest of the
        // part is left unread.
        while ((m_rowLimit == 0 || m_sheet.rowCount() < m_rowLimit) && readOn(m_xml)) {
            if (m_xml.isStartElement() && m_xml.name() == u"row") {
                row();
            }
        }
        // An unpacking failure is reported first, then a problem found here, and only then the
        // reader's own error. This order matters because stop also raises an error in the reader.
        if (!m_member.failure().empty()) {
            return m_member.failure();
        }
        if (!m_problem.empty()) {
            return m_problem;
        }
        return m_xml.hasError()
                   ? "sheet \"" + m_sheet.name + "\" is damaged: " + utf8(m_xml.errorString())
                   : std::string();
    }

private:
    void row() {
        // next is the column the next cell would take. A cell whose reference is missing or lies
        // behind next is placed at next, and a gap is filled with empty cells. After A1, a cell at
        // D1 adds two blanks and then the cell, and next becomes 4.
        long long next = 0;
        while (readOn(m_xml)) {
            if (m_xml.isStartElement() && m_xml.name() == u"c") {
                const long long column = columnOfReference(attribute(m_xml, u"r"));
                const long long at = column >= next ? column : next;
                // Returning here or after a failed add skips endRow, but stop has raised an error,
                // so read's loop ends too.
                if (at >= maximumColumns) {
                    return stop(" has a cell beyond column XFD (16,384), the last a spreadsheet "
                                "has");
                }
                if (!add({}, static_cast<std::size_t>(at - next))) {
                    return;
                }
                next = at;
                if (!add(cell(), 1)) {
                    return;
                }
                ++next;
            } else if (m_xml.isEndElement() && m_xml.name() == u"row") {
                break;
            }
        }
        m_sheet.endRow();
    }

    // `count` cells of that text, if the budget allows them.
    bool add(std::string_view text, std::size_t count) {
        // The budget is asked for the text bytes times count and for count cells together, before
        // any cell is added.
        if (!m_budget.spend(text.size() * count, count)) {
            stop(" is too large for memory: its cells would take far more room than the file "
                 "holds");
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            m_sheet.addCell(text);
        }
        return true;
    }

    void stop(const std::string& why) {
        m_problem = "sheet \"" + m_sheet.name + "\"" + why;
        // Raising the error makes every later readOn fail, which ends the loops of row, cell and
        // read.
        m_xml.raiseError(QString::fromStdString(m_problem));
    }

    std::string cell() {
        // The attribute is copied because its view is valid only until the reader moves on.
        const QString type = attribute(m_xml, u"t").toString(); // the reader moves on below
        std::string value;
        while (readOn(m_xml)) {
            if (m_xml.isStartElement()) {
                if (m_xml.name() == u"v") {
                    value = utf8(m_xml.readElementText());
                } else if (m_xml.name() == u"is") {
                    value = collectText(m_xml);
                } else if (m_xml.name() == u"f") {
                    // Formula text is skipped; the value kept is the cached result in <v>.
                    m_xml.skipCurrentElement();
                }
            } else if (m_xml.isEndElement() && m_xml.name() == u"c") {
                break;
            }
        }
        // Type "s" makes the value an index into the shared strings. A value that is no number, or
        // an index past the list, gives an empty cell.
        if (type == u"s") {
            bool ok = false;
            const unsigned long index = QString::fromStdString(value).toULong(&ok);
            return ok && index < m_strings.size() ? m_strings[index] : std::string();
        }
        // Any value but "1" reads as FALSE; types other than "s" and "b" keep the text as written.
        if (type == u"b") {
            return value == "1" ? "TRUE" : "FALSE";
        }
        return value;
    }

    ZipMember& m_member;
    QXmlStreamReader m_xml;
    const std::vector<std::string>& m_strings;
    Sheet& m_sheet;
    CellBudget& m_budget;
    std::size_t m_rowLimit;
    std::string m_problem;
};

struct SheetEntry {
    QString name;
    QString relation;
};

std::vector<SheetEntry> workbookSheets(const QByteArray& bytes) {
    std::vector<SheetEntry> sheets;
    QXmlStreamReader xml(bytes);
    while (readOn(xml)) {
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
    while (readOn(xml)) {
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            QString target = attribute(xml, u"Target").toString();
            // A target starting with '/' is relative to the archive root; any other is relative to
            // the xl folder, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            target = target.startsWith('/') ? target.mid(1) : "xl/" + target;
            targets[attribute(xml, u"Id").toString()] = target;
        }
    }
    return targets;
}

class XlsxBook {
public:
    XlsxBook(QuaZip& zip, std::size_t rowLimit) : m_zip(zip), m_rowLimit(rowLimit) {}

    TableReadResult read() {
        QByteArray workbook;
        QByteArray relations;
        // Both parts are required. The general message is used only when readPart left no error of
        // its own, since failed keeps an existing error.
        if (!readPart(m_zip, m_inflated, "xl/workbook.xml", workbook, m_result.error) ||
            !readPart(m_zip, m_inflated, "xl/_rels/workbook.xml.rels", relations, m_result.error)) {
            return failed("no XLSX workbook (xl/workbook.xml is missing)");
        }
        QByteArray stringBytes;
        // Shared strings are optional: a missing part leaves the list empty, but a part that fails
        // to unpack stops the read.
        if (readPart(m_zip, m_inflated, "xl/sharedStrings.xml", stringBytes, m_result.error)) {
            m_strings = sharedStrings(stringBytes);
        } else if (!m_result.error.empty()) {
            return std::move(m_result);
        }
        const std::map<QString, QString> targets = relationTargets(relations);
        for (const SheetEntry& entry : workbookSheets(workbook)) {
            const auto target = targets.find(entry.relation);
            // A sheet whose relation id has no target is passed over without a message.
            if (target != targets.end() && !sheet(entry, target->second)) {
                return std::move(m_result);
            }
        }
        if (m_result.table.sheets.empty()) {
            m_result.error = "the workbook holds no sheet with cells";
        }
        m_result.table.description = "XLSX workbook";
        return std::move(m_result);
    }

private:
    TableReadResult failed(const std::string& otherwise) {
        if (m_result.error.empty()) {
            m_result.error = otherwise;
        }
        return std::move(m_result);
    }

    // False when reading must stop; a chart sheet or a missing part is passed over.
    bool sheet(const SheetEntry& entry, const QString& part) {
        ZipMember member(m_zip, m_inflated, maximumSheetBytes);
        // An empty failure means the part is missing, e.g. for a chart sheet, and the next sheet
        // is tried.
        if (!member.openPart(part)) {
            m_result.error = member.failure();
            return m_result.error.empty();
        }
        Sheet sheet;
        sheet.name = utf8(entry.name);
        m_result.error = SheetXml(member, m_strings, sheet, m_budget, m_rowLimit).read();
        if (!m_result.error.empty()) {
            return false;
        }
        m_result.table.sheets.push_back(std::move(sheet));
        return true;
    }

    QuaZip& m_zip;
    std::size_t m_rowLimit;
    std::size_t m_inflated = 0;
    // m_budget is declared after m_inflated, so the counter exists before the budget is built on
    // it; reordering these members would break that.
    CellBudget m_budget{m_inflated};
    std::vector<std::string> m_strings;
    TableReadResult m_result;
};

} // namespace

TableReadResult readXlsx(const QString& path, std::size_t rowLimit) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        return {{}, "the workbook cannot be opened as a zip archive"};
    }
    return XlsxBook(zip, rowLimit).read();
}

TableReadResult read(const QString& path, std::size_t rowLimit) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        return {{}, "the workbook cannot be opened as a zip archive"};
    }
    // Both parts are looked up, and when both exist the XLSX reader wins. The archive is closed
    // before the chosen reader opens the file again.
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

// Only the first four bytes are compared, so input shorter than four bytes never matches.
bool isZipArchive(std::string_view firstBytes) {
    return firstBytes.starts_with("PK\x03\x04");
}

} // namespace morvane::Workbook
