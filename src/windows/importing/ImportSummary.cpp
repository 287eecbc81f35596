/*
 * Turns the counts of a TableImport evaluation into the German sentences the import dialog shows.
 * rows() gives the imported and skipped rows with one line per skip reason, or the error alone,
 * and classes() warns when there are more classes than colours. Singular or plural is chosen from
 * the count.
 */
#include "windows/importing/ImportSummary.h"

namespace morvane::ImportSummary {
namespace {

QString quoted(const std::string& name) {
    return QString::fromUtf8("„%1“").arg(QString::fromStdString(name));
}

QString lines(std::size_t count) {
    // Picks the singular for exactly one: lines(1) is "1 Zeile", lines(3) is "3 Zeilen".
    return count == 1 ? QString::fromUtf8("1 Zeile") : QString::fromUtf8("%1 Zeilen").arg(count);
}

QString reasonText(const TableImport::ReasonCount& reason) {
    using TableImport::Reason;
    QString what;
    switch (reason.reason) {
    case Reason::EmptyComponent:
        what = QString::fromUtf8("mit leerer Zelle in %1");
        break;
    case Reason::TextComponent:
        what = QString::fromUtf8("ohne Zahl in %1");
        break;
    case Reason::BadNumber:
        what = QString::fromUtf8("ohne ganze Probennummer über 0 in %1");
        break;
    case Reason::BadColour:
        what = QString::fromUtf8("mit Farbe außerhalb 0 bis 15 in %1 (erhalten Farbe 0)");
        break;
    case Reason::NotFinite:
        what = QString::fromUtf8("ohne endliches Ergebnis (inf oder nan) für %1");
        break;
    }
    // The two-argument arg fills %1 and %2 in one pass and leaves %3 for the first row number;
    // what has already had its own %1 replaced by the quoted column.
    return QString::fromUtf8("%1 %2, zuerst Zeile %3")
        .arg(lines(reason.rows), what.arg(quoted(reason.column)))
        .arg(reason.firstRow);
}

} // namespace

QString rows(const TableImport::Result& result) {
    if (!result.error.empty()) {
        return QString::fromUtf8("Nicht importierbar: %1")
            .arg(QString::fromStdString(result.error));
    }
    QString text = QString::fromUtf8("%1 werden importiert").arg(lines(result.imported));
    // lines(1) would read "1 Zeile werden", so a single row gets the singular verb as well.
    if (result.imported == 1) {
        text = QString::fromUtf8("1 Zeile wird importiert");
    }
    text += result.skipped == 0 ? QString::fromUtf8(", keine übersprungen.")
                                : QString::fromUtf8(", %1 übersprungen.").arg(result.skipped);
    for (const TableImport::ReasonCount& reason : result.reasons) {
        text += "\n" + reasonText(reason);
    }
    return text;
}

QString classes(const TableImport::Result& result) {
    if (result.classesWithoutColour == 0) {
        return {};
    }
    QStringList left;
    for (const TableImport::ClassColour& entry : result.classes) {
        // Names at most five of the classes left at colour 0; if there are more, "..." follows, so
        // eight such classes give five names and "...".
        if (entry.colour == 0 && left.size() < 5) {
            left << QString::fromStdString(entry.name);
        }
    }
    if (left.size() < static_cast<qsizetype>(result.classesWithoutColour)) {
        left << "...";
    }
    const QString without =
        result.classesWithoutColour == 1
            ? QString::fromUtf8("1 Klasse erhält")
            : QString::fromUtf8("%1 Klassen erhalten").arg(result.classesWithoutColour);
    return QString::fromUtf8("%1 Klassen, aber nur %2 Farben: %3 Farbe 0 (%4).")
        .arg(result.classes.size())
        .arg(TableImport::classColourCount)
        .arg(without, left.join(", "));
}

} // namespace morvane::ImportSummary
