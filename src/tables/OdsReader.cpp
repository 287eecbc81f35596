/*
 * Reads the sheets of an ODS workbook from the content.xml member of its zip archive with a
 * streaming XML reader. readOds opens the archive and that member, then ContentXml walks the XML.
 * Each table element becomes a Sheet, and each row's cells are collected, widened by their repeat
 * counts and copied into the sheet once per repeated row. One CellBudget is charged for every cell
 * kept and every copy made. Any overrun, any cell past the last column and any XML error becomes
 * the error, and all sheets are then discarded. A rowLimit above zero caps the rows kept in each
 * sheet for a preview.
 */
#include "tables/CellBudget.h"
#include "tables/Workbook.h"
#include "tables/WorkbookXml.h"
#include "tables/ZipMember.h"

#include <QXmlStreamReader>
#include <quazip/quazip.h>

namespace morvane::Workbook {
namespace {

// Repetitions beyond this are the formatting of a whole column or row to the sheet's end,
// never data; they are cut here so that a stray format cannot make millions of cells.
constexpr long long maximumRepeat = 1'048'576;

// Missing, non-numeric, zero or negative counts mean one; e.g. 16384 passes as it is, and 5000000
// becomes 1048576.
long long repeatOf(const QXmlStreamReader& xml, QStringView localName) {
    bool ok = false;
    const long long count = attribute(xml, localName).toLongLong(&ok);
    return ok && count > 1 ? std::min(count, maximumRepeat) : 1;
}

class ContentXml {
public:
    // The XML reader takes the member itself as its device; the sheets and the budget belong to
    // the caller and are filled in place.
    ContentXml(ZipMember& member, std::vector<Sheet>& sheets, CellBudget& budget,
               std::size_t rowLimit)
        : m_member(member), m_xml(&member), m_sheets(sheets), m_budget(budget),
          m_rowLimit(rowLimit) {}

    // Why the content could not be read; empty when it could.
    std::string read() {
        while (readOn(m_xml)) {
            if (m_xml.isStartElement() && m_xml.name() == u"table") {
                table();
            }
        }
        // Checked in this order so that the most specific reason wins: stop() also raises an XML
        // error, so m_problem has to be read before hasError().
        if (!m_member.failure().empty()) {
            return m_member.failure();
        }
        if (!m_problem.empty()) {
            return m_problem;
        }
        return m_xml.hasError() ? "the workbook's content is damaged: " + utf8(m_xml.errorString())
                                : std::string();
    }

private:
    void table() {
        Sheet sheet;
        sheet.name = utf8(attribute(m_xml, u"name"));
        // Kept for stop(), which names the sheet in its message.
        m_sheetName = sheet.name;
        while (readOn(m_xml)) {
            if (m_xml.isStartElement() && m_xml.name() == u"table-row") {
                // Past the limit, rows are skipped without building any cells.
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
        // Pushed even when it has no rows, so the sheets keep the workbook's order and names.
        m_sheets.push_back(std::move(sheet));
    }

    void row(Sheet& sheet) {
        // Read before the cells, while the reader still stands on the row's start element.
        const long long rows = repeatOf(m_xml, u"number-rows-repeated");
        std::vector<std::string> cells;
        std::size_t textBytes = 0;
        long long pendingEmpty = 0;
        while (readOn(m_xml)) {
            if (m_xml.isStartElement() &&
                (m_xml.name() == u"table-cell" || m_xml.name() == u"covered-table-cell")) {
                const long long repeat = repeatOf(m_xml, u"number-columns-repeated");
                // Reading the cell moves the reader past the cell's end element, so the loop
                // continues with the next sibling.
                std::string text = cell();
                if (text.empty()) {
                    // Counted, not kept: most are the formatting of a row to the sheet's end.
                    pendingEmpty = std::min(pendingEmpty + repeat, maximumColumns);
                    continue;
                }
                // Pending empties before a filled cell become real cells; e.g. "A", then 3 empty
                // cells, then "B" gives A, "", "", "", B. Empties at a row's end never reach
                // cells.
                if (!widen(cells, pendingEmpty, text, repeat)) {
                    return;
                }
                // The text of one copy of the row, which is charged again for every repeated row
                // below.
                textBytes += text.size() * static_cast<std::size_t>(repeat);
                pendingEmpty = 0;
            } else if (m_xml.isEndElement() && m_xml.name() == u"table-row") {
                break;
            }
        }
        if (cells.empty()) {
            return; // empty rows, however many, are left out
        }
        // A preview needs no more copies than rows it shows.
        const long long copies =
            m_rowLimit == 0 ? rows
                            : std::min(rows, static_cast<long long>(m_rowLimit - sheet.rowCount()));
        for (long long r = 0; r < copies; ++r) {
            // Every copy is charged on top of the charge made while collecting. A failed charge
            // keeps the copies already made, but it sets the problem that makes readOds discard
            // all the sheets.
            if (!m_budget.spend(textBytes, cells.size())) {
                return tooLarge();
            }
            for (const std::string& text : cells) {
                sheet.addCell(text);
            }
            sheet.endRow();
        }
    }

    // Empty cells count only when something follows them.
    bool widen(std::vector<std::string>& cells, long long empty, const std::string& text,
               long long repeat) {
        // The cells the row would hold after this one; e.g. 10 kept, 5 pending empty and a repeat
        // of 3 give 18.
        const auto at = static_cast<long long>(cells.size()) + empty;
        if (at + repeat > maximumColumns) {
            stop(" has a cell beyond column 16,384, the last a spreadsheet has");
            return false;
        }
        const auto count = static_cast<std::size_t>(empty + repeat);
        if (!m_budget.spend(text.size() * static_cast<std::size_t>(repeat), count)) {
            tooLarge();
            return false;
        }
        // Grown only after both checks pass, so a rejected cell leaves cells unchanged.
        cells.resize(cells.size() + static_cast<std::size_t>(empty));
        cells.insert(cells.end(), static_cast<std::size_t>(repeat), text);
        return true;
    }

    void tooLarge() {
        stop(" is too large for memory: its repeated cells would take far more room than the "
             "file holds");
    }

    // raiseError puts the XML reader into an error state, which ends the reading loops; m_problem
    // keeps the wording for read().
    void stop(const std::string& why) {
        m_problem = "sheet \"" + m_sheetName + "\"" + why;
        m_xml.raiseError(QString::fromStdString(m_problem));
    }

    // The cell's value: the stored number of numeric cells in full precision, the text of
    // every other kind (paragraphs joined by line breaks).
    std::string cell() {
        const QStringView type = attribute(m_xml, u"value-type");
        std::string value;
        // e.g. a float cell displayed as 1.23 with a value of 1.2345678 gives "1.2345678".
        if (type == u"float" || type == u"percentage" || type == u"currency") {
            value = utf8(attribute(m_xml, u"value"));
        } else if (type == u"date") {
            value = utf8(attribute(m_xml, u"date-value"));
        } else if (type == u"time") {
            value = utf8(attribute(m_xml, u"time-value"));
        } else if (type == u"boolean") {
            value = attribute(m_xml, u"boolean-value") == u"true" ? "TRUE" : "FALSE";
        }
        // Read even when a typed value is used, so that the reader moves past the cell's end
        // element.
        const QString text = paragraphs();
        // Text cells and cells without a value-type fall back to the paragraph text, and so does a
        // typed cell whose value attribute is missing or empty.
        return value.empty() ? utf8(text) : value;
    }

    QString paragraphs() {
        QString text;
        bool first = true;
        while (readOn(m_xml)) {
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
        // Counts the open elements from the p itself, so nested spans add their characters and the
        // loop ends at the p's own end element.
        int depth = 1;
        while (depth > 0 && readOn(m_xml)) {
            if (m_xml.isCharacters()) {
                text += m_xml.text();
            } else if (m_xml.isStartElement()) {
                ++depth;
                if (m_xml.name() == u"s") {
                    bool ok = false;
                    const int count = attribute(m_xml, u"c").toInt(&ok);
                    // c is the number of spaces, at most 1000 per element; a missing or invalid
                    // count means a single space.
                    const int spaces = ok && count > 0 ? std::min(count, 1000) : 1;
                    // Spaces are charged as bytes, but not as cells.
                    if (!m_budget.spend(static_cast<std::size_t>(spaces), 0)) {
                        return tooLarge();
                    }
                    text += QString(spaces, u' ');
                } else if (m_xml.name() == u"tab") {
                    text += u'\t';
                } else if (m_xml.name() == u"line-break") {
                    text += u'\n';
                } else if (m_xml.name() == u"note") {
                    // skipCurrentElement consumes the note's end element as well, so depth is
                    // lowered here and not by an end event.
                    m_xml.skipCurrentElement();
                    --depth;
                }
            } else if (m_xml.isEndElement()) {
                --depth;
            }
        }
    }

    ZipMember& m_member;
    QXmlStreamReader m_xml;
    std::vector<Sheet>& m_sheets;
    CellBudget& m_budget;
    std::size_t m_rowLimit;
    std::string m_sheetName;
    std::string m_problem;
};

} // namespace

TableReadResult readOds(const QString& path, std::size_t rowLimit) {
    TableReadResult result;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        result.error = "the workbook cannot be opened as a zip archive";
        return result;
    }
    // The same counter is handed to the budget and to the member.
    std::size_t inflated = 0;
    CellBudget budget(inflated);
    ZipMember member(zip, inflated, maximumSheetBytes);
    if (!member.openPart("content.xml")) {
        // An empty failure means the archive opened but has no content.xml.
        result.error = member.failure().empty() ? "no ODS workbook (content.xml is missing)"
                                                : member.failure();
        return result;
    }
    result.error = ContentXml(member, result.table.sheets, budget, rowLimit).read();
    if (!result.error.empty()) {
        // On any error, no partial sheets are returned.
        result.table.sheets.clear();
        return result;
    }
    // A readable archive without any table element is also reported as an error, and the
    // description is still set.
    if (result.table.sheets.empty()) {
        result.error = "the workbook holds no sheet";
    }
    result.table.description = "ODS workbook";
    return result;
}

} // namespace morvane::Workbook
